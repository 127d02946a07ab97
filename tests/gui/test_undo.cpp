// Undo and redo in the running program: Ctrl+Z after a save, a delete and a
// to-do's delete puts the data file back byte for byte, Ctrl+Shift+Z and
// Ctrl+Y do the change again, the Undo line after a delete, the context
// menu's named entries, a text field that keeps Ctrl+Z for its own typing,
// and the history ended by a change of another program or a sync.

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "tests/gui/contact_test_support.h"

using namespace almanox;
using almanox::test::click;
using almanox::test::control;
using almanox::test::editOf;
using almanox::test::ModalWatcher;
using almanox::test::person;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

QByteArray dataFile() { return test::readFile(QStringLiteral("info.alx")); }

// Presses a key where the focus is, as the user does.
void press(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : &form, key, modifiers);
}

void undoKey(TForm1& form) { press(form, Qt::Key_Z, Qt::ControlModifier); }

// The window active again (a modal window took it) and the focus in the
// contact list.
void focusList(TForm1& form) {
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  test::contactGrid(form)->setFocus();
}

QLabel* undoLineText(TForm1& form) { return form.findChild<QLabel*>("undoLineText"); }

// Answers the delete confirmation with Yes and any message box with OK.
ModalWatcher::Answer yes() {
  return [](QWidget* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      box->accept();
    } else {
      QTest::mouseClick(dialog->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    }
  };
}

// Answers the file dialog with `path` and the import preview with Import.
ModalWatcher::Answer importing(const QString& path) {
  return [path](QWidget* dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
      files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
      static_cast<QDialog*>(files)->done(QDialog::Accepted);
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(dialog);
    QPushButton* goOn = box ? box->findChild<QPushButton*>("importGoOn") : nullptr;
    if (goOn) {
      QTest::mouseClick(goOn, Qt::LeftButton);
    } else {
      qobject_cast<QDialog*>(dialog)->reject();
    }
  };
}

}  // namespace

class TestUndo : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void saveUndoneAndRedoneByKeys();
  void deleteOffersUndoOnALine();
  void todoDeleteUndone();
  void importUndoneFromTheLine();
  void textFieldKeepsItsOwnUndo();
  void menuNamesTheChange();
  void historyEndsWhenTheFileChangesElsewhere_data();
  void historyEndsWhenTheFileChangesElsewhere();

 private:
  void start();
  void open(int slot);
  // Types `last` as contact `slot`'s last name and saves it.
  void saveLastName(int slot, const QString& last);

  std::unique_ptr<WorkDir> work_;
  std::unique_ptr<Program> program_;
};

void TestUndo::init() {
  work_ = std::make_unique<WorkDir>();
  QVERIFY(work_->ok());
}

void TestUndo::cleanup() {
  program_.reset();
  work_.reset();
}

void TestUndo::start() {
  Store store;
  test::putContact(store, person({{1, "Doe"}, {2, "Jane"}, {8, "6912345678"}}));
  test::putContact(store, person({{1, "Rahman"}, {2, "Ali"}}));
  test::putContact(store, person({{1, "Sorensen"}, {2, "Όλγα"}}));
  test::putTodo(store, person({{1, "5"}, {2, "3"}, {3, "2030"}, {7, "Call the bank"}}));
  test::putTodo(store, person({{1, "6"}, {2, "3"}, {3, "2030"}, {7, "Pay rent"}}));
  QVERIFY(test::writeInfoFile(store));
  program_ = std::make_unique<Program>();
  QVERIFY(program_->start());
  control<QTimer>(program_->form, "Timer1")->stop();
}

void TestUndo::open(int slot) {
  click(program_->form, "BitBtn27");
  test::doubleClickRow(program_->form, slot - 1);
  QCOMPARE(program_->globals.store.currentContact, slot);
}

void TestUndo::saveLastName(int slot, const QString& last) {
  open(slot);
  test::type(editOf(program_->form, 1), last);
  click(program_->form, "BitBtn3");  // save, back to the list
  QCOMPARE(test::visibleViews(program_->form), QStringList{"GroupBox2"});
}

void TestUndo::saveUndoneAndRedoneByKeys() {
  start();
  TForm1& form = program_->form;
  const QByteArray original = dataFile();
  saveLastName(1, QStringLiteral("Dough"));
  const QByteArray first = dataFile();
  saveLastName(2, QStringLiteral("Rahmann"));
  const QByteArray second = dataFile();
  QVERIFY(first != original && second != first);

  test::contactGrid(form)->setFocus();
  undoKey(form);
  QCOMPARE(dataFile(), first);
  QCOMPARE(undoLineText(form)->text(), QStringLiteral("Undone: Save Rahmann Ali"));
  undoKey(form);
  QCOMPARE(dataFile(), original);
  // The tables follow the file: the list and the status line show it.
  QCOMPARE(test::gridCell(form, 0, 0), QStringLiteral("Doe Jane"));
  QCOMPARE(test::fieldText(program_->globals.store, 2, 1), QStringLiteral("Rahman"));
  undoKey(form);
  QCOMPARE(undoLineText(form)->text(), QStringLiteral("There is nothing to undo."));
  QCOMPARE(dataFile(), original);

  press(form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(dataFile(), first);
  press(form, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(dataFile(), second);
  QCOMPARE(test::fieldText(program_->globals.store, 2, 1), QStringLiteral("Rahmann"));

  // A new save after an undo drops what could have been redone.
  undoKey(form);
  saveLastName(3, QStringLiteral("Sorenson"));
  test::contactGrid(form)->setFocus();
  press(form, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(undoLineText(form)->text(), QStringLiteral("There is nothing to redo."));
  undoKey(form);
  QCOMPARE(dataFile(), first);
}

void TestUndo::deleteOffersUndoOnALine() {
  start();
  TForm1& form = program_->form;
  const QByteArray before = dataFile();
  open(2);
  {
    ModalWatcher watcher(yes());
    click(form, "BitBtn17");
    QCOMPARE(watcher.names(), QStringList{"Confirm"});
  }
  QCOMPARE(program_->globals.store.contactCount, 2);
  const QByteArray deleted = dataFile();
  QVERIFY(deleted != before);

  auto* line = form.findChild<QWidget*>("undoLine");
  QVERIFY(line && line->isVisible());
  QCOMPARE(undoLineText(form)->text(), QStringLiteral("Deleted «Rahman Ali» \u2014"));
  auto* undo = form.findChild<QPushButton*>("undoLineButton");
  QVERIFY(undo->isVisible());
  // Inside the window as it is now (the delete folds it to the bar).
  QVERIFY(form.rect().contains(line->geometry().center()));
  QTest::mouseClick(undo, Qt::LeftButton);
  QCOMPARE(dataFile(), before);
  QCOMPARE(program_->globals.store.contactCount, 3);
  QCOMPARE(test::fieldText(program_->globals.store, 2, 1), QStringLiteral("Rahman"));

  // Redone from the list; the line goes by itself.
  click(form, "BitBtn27");
  focusList(form);
  press(form, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(dataFile(), deleted);
  QTimer* timer = nullptr;
  for (QTimer* t : form.findChildren<QTimer*>()) {
    if (t->isSingleShot() && t->interval() == TForm1::kUndoLineMilliseconds) timer = t;
  }
  QVERIFY(timer && timer->isActive());
  QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
  QVERIFY(!line->isVisible());
}

void TestUndo::todoDeleteUndone() {
  start();
  TForm1& form = program_->form;
  const QByteArray before = dataFile();
  click(form, "BitBtn33");  // the to-do list
  QTableView* grid = control<QTableView>(form, "StringGrid3");
  grid->setCurrentIndex(grid->model()->index(0, 0));
  QTest::keyClick(grid, Qt::Key_Return);
  {
    ModalWatcher watcher(yes());
    click(form, "BitBtn21");
  }
  QCOMPARE(program_->globals.store.todoCount, 1);
  QCOMPARE(undoLineText(form)->text(), QStringLiteral("Deleted «Call the bank» \u2014"));
  QCOMPARE(QString::fromStdString(form.undoJournal().undoLabel()),
           QStringLiteral("Delete to-do Call the bank"));
  click(form, "BitBtn33");
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  grid->setFocus();
  undoKey(form);
  QCOMPARE(dataFile(), before);
  QCOMPARE(program_->globals.store.todoCount, 2);
}

void TestUndo::importUndoneFromTheLine() {
  start();
  TForm1& form = program_->form;
  const QString file = work_->file(QStringLiteral("phone.vcf"));
  QVERIFY(test::writeFile(file,
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ivanova;Olga;;;\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Abbott;Ben;;;\r\nEND:VCARD\r\n"));
  const QByteArray before = dataFile();
  click(form, "BitBtn31");  // the tools
  {
    ModalWatcher watcher(importing(file));
    click(form, "importVcardButton");
  }
  QCOMPARE(program_->globals.store.contactCount, 5);
  const QByteArray imported = dataFile();
  QCOMPARE(undoLineText(form)->text(), QStringLiteral("Imported from «phone.vcf» \u2014"));
  QTest::mouseClick(form.findChild<QPushButton*>("undoLineButton"), Qt::LeftButton);
  QCOMPARE(dataFile(), before);
  QCOMPARE(program_->globals.store.contactCount, 3);
  click(form, "BitBtn27");
  focusList(form);
  press(form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(dataFile(), imported);
  QCOMPARE(program_->globals.store.contactCount, 5);
}

void TestUndo::textFieldKeepsItsOwnUndo() {
  start();
  TForm1& form = program_->form;
  saveLastName(1, QStringLiteral("Dough"));
  const QByteArray saved = dataFile();
  open(2);
  QLineEdit* last = editOf(form, 1);
  test::type(last, QStringLiteral("Typed"));
  QCOMPARE(last->text(), QStringLiteral("Typed"));
  undoKey(form);  // the typing goes, the save stays
  QVERIFY(last->text() != QStringLiteral("Typed"));
  QCOMPARE(dataFile(), saved);
  QVERIFY(form.undoJournal().canUndo());

  // A field with nothing of its own to take back passes Ctrl+Z on; the
  // editor, with no unsaved edit left, shows the slot as it is then.
  while (last->isUndoAvailable()) last->undo();
  QCOMPARE(last->text(), QStringLiteral("Rahman"));
  editOf(form, 5)->setFocus();
  undoKey(form);
  QVERIFY(dataFile() != saved);
  QCOMPARE(test::fieldText(program_->globals.store, 1, 1), QStringLiteral("Doe"));
}

void TestUndo::menuNamesTheChange() {
  start();
  TForm1& form = program_->form;
  const QByteArray original = dataFile();
  QMenu* menu = form.changeMenu();
  QAction* undo = menu->findChild<QAction*>("undoAction");
  QAction* redo = menu->findChild<QAction*>("redoAction");
  QVERIFY(!undo->isEnabled() && !redo->isEnabled());

  saveLastName(1, QStringLiteral("Doe"));  // the same bytes: nothing to take back
  form.changeMenu();
  QVERIFY(!undo->isEnabled());
  open(1);
  test::type(editOf(form, 2), QStringLiteral("Joan"));
  click(form, "BitBtn3");
  form.changeMenu();
  QCOMPARE(undo->text(), QStringLiteral("Undo «Save Doe Joan»"));
  undo->trigger();
  QCOMPARE(dataFile(), original);
  form.changeMenu();
  QCOMPARE(redo->text(), QStringLiteral("Redo «Save Doe Joan»"));
  QVERIFY(!undo->isEnabled());

  // A right click in the list opens it.
  QTableView* grid = test::contactGrid(form);
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          grid->viewport()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(grid->viewport(), &event);
  QVERIFY(menu->isVisible());
  menu->hide();
}

void TestUndo::historyEndsWhenTheFileChangesElsewhere_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("said");
  QTest::newRow("another program") << "program"
                                   << "The changes cannot be undone: \"info.alx\" was changed by "
                                      "another program";
  QTest::newRow("sync") << "sync"
                        << "The changes cannot be undone: the data file was synced";
}

void TestUndo::historyEndsWhenTheFileChangesElsewhere() {
  QFETCH(QString, how);
  QFETCH(QString, said);
  start();
  TForm1& form = program_->form;
  saveLastName(1, QStringLiteral("Dough"));
  QByteArray theirs = dataFile();
  if (how == QLatin1String("program")) {
    auto other = test::readBack();
    other->contacts.setField(2, 1, "Rehman");
    other->contacts.setField(2, 21, recordChecksum(other->contacts, 2));
    QVERIFY(test::writeInfoFile(*other));
    theirs = dataFile();
  } else {
    form.dataFileWrittenElsewhere();
  }
  test::contactGrid(form)->setFocus();
  undoKey(form);
  QCOMPARE(undoLineText(form)->text(), said);
  QCOMPARE(dataFile(), theirs);
  if (how != QLatin1String("program")) return;

  // The next save offers to read their file; from there on the changes
  // are recorded again, and the one before the reload stays out of reach.
  open(3);
  test::type(editOf(form, 1), QStringLiteral("Sorenson"));
  {
    ModalWatcher watcher(ModalWatcher::clickButton("reload"));
    click(form, "BitBtn3");
    QCOMPARE(watcher.names(), QStringList{"dataFileChanged"});
  }
  QCOMPARE(dataFile(), theirs);
  QCOMPARE(test::fieldText(program_->globals.store, 2, 1), QStringLiteral("Rehman"));
  saveLastName(3, QStringLiteral("Sorenson"));
  focusList(form);
  undoKey(form);
  QCOMPARE(dataFile(), theirs);
  undoKey(form);
  QCOMPARE(undoLineText(form)->text(), said);
}

ALMANOX_GUI_TEST_MAIN(TestUndo)
#include "test_undo.moc"
