// What the editors ask before they discard work or store what the user may
// not have meant, and what the keyboard does: a new contact left unsaved,
// unsaved changes when an editor is left, dates that are no dates, spellings
// code page 1253 cannot hold, and the shortcuts.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/Unit1.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "tests/gui/contact_test_support.h"
#include "tests/gui/gui_test_support.h"

using namespace almanox;
using almanox::test::click;
using almanox::test::editOf;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

// The watcher answers a dialog only once it has become the active window,
// as a user can only answer what is in front of them.
ModalWatcher::Answer answerOnceActive(const QByteArray& button) {
  return ModalWatcher::clickButton(button.constData());
}

// Three contacts, in last-name order, and two to-dos, none dated near today.
bool startOrganiser(Program& program) {
  Store store;
  test::putContact(store, test::person({{1, "Adams"}, {2, "Ann"}, {4, "Patra"}}));
  test::putContact(store, test::person({{1, "Baker"}, {2, "Bob"}, {10, "45"}, {11, "13"}}));
  test::putContact(store, test::person({{1, "Clark"}, {2, "Cleo"}}));
  human todo;
  todo[1] = "31";
  todo[2] = "2";
  todo[3] = "2020";
  todo[4] = "25";
  todo[5] = "77";
  todo[6] = "Call";
  todo[7] = "Bank";
  todo[9] = "NO";
  test::putTodo(store, todo);
  todo[7] = "Dentist";
  todo[1] = "3";
  todo[4] = "9";
  todo[5] = "30";
  test::putTodo(store, todo);
  if (!test::writeInfoFile(store)) return false;
  if (!program.start()) return false;
  program.form.activateWindow();
  return QTest::qWaitForWindowActive(&program.form);
}

void openContact(TForm1& form, int slot) {
  click(form, "BitBtn27");
  test::doubleClickRow(form, slot - 1);
}

void openTodo(TForm1& form, int slot) {
  click(form, "BitBtn33");
  auto* grid = test::control<QTableView>(form, "StringGrid3");
  const QRect row = grid->visualRect(grid->model()->index(slot - 1, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
}

QLineEdit* lineEdit(TForm1& form, const char* name) { return test::control<QLineEdit>(form, name); }

// Leaves the editor shown in one of the ways a user can.
void leaveBy(TForm1& form, const QString& how) {
  if (how == QLatin1String("Escape")) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  } else if (how == QLatin1String("Ctrl+Q")) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
  } else if (how == QLatin1String("close")) {
    form.close();
  } else {
    click(form, how.toLatin1().constData());
  }
}

QString onDisk(int slot, int field) { return test::fieldText(*test::readBack(), slot, field); }

}  // namespace

class TestEditorQuestions : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void aNewContactLeftUnsavedBlocksNoSave();
  void leavingWithChangesAsks_data();
  void leavingWithChangesAsks();
  void discardAndSaveDoWhatTheySay();
  void nothingChangedAsksNothing();
  void keyboard();
  void tabGoesThroughTheFieldsInReadingOrder_data();
  void tabGoesThroughTheFieldsInReadingOrder();
  void impossibleDatesAreAskedAbout_data();
  void impossibleDatesAreAskedAbout();
  void aSpellingIsOffered_data();
  void aSpellingIsOffered();
  void theWordSearchOffersASpellingToo();
};

void TestEditorQuestions::aNewContactLeftUnsavedBlocksNoSave() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startOrganiser(program));
  TForm1& form = program.form;
  Store& store = program.globals.store;

  click(form, "BitBtn28");  // New, then away without typing anything
  QCOMPARE(store.currentContact, 4);
  QCOMPARE(store.contactCount, 3);
  QCOMPARE(test::control<QLabel>(form, "Label34")->text(),
           QStringLiteral(" Contact:4/3  To Do:0/2"));
  ModalWatcher watcher(ModalWatcher::reject());
  click(form, "BitBtn34");
  test::type(lineEdit(form, "Edit29"), QStringLiteral("Call Clark"));
  click(form, "BitBtn9");
  QCOMPARE(watcher.count(), 0);  // no "Problem  - 4"
  QCOMPARE(test::readBack()->todos.field(3, 7), std::string("Call Clark"));

  openContact(form, 1);
  test::type(editOf(form, 3), QStringLiteral("Main Street 1"));
  click(form, "BitBtn3");
  QCOMPARE(watcher.count(), 0);
  QCOMPARE(onDisk(1, 3), QStringLiteral("Main Street 1"));
  QCOMPARE(test::readBack()->contactCount, 3);
  QCOMPARE(test::contactGrid(form)->model()->rowCount(), 3);
}

void TestEditorQuestions::leavingWithChangesAsks_data() {
  QTest::addColumn<bool>("contact");  // else the to-do editor
  QTest::addColumn<QString>("how");
  for (const char* how : {"BitBtn27", "BitBtn33", "BitBtn28", "BitBtn34", "BitBtn32", "BitBtn31",
                          "BitBtn29", "BitBtn35", "BitBtn30", "close", "Escape", "Ctrl+Q"}) {
    QTest::addRow("contact, %s", how) << true << QString::fromLatin1(how);
    QTest::addRow("to-do, %s", how) << false << QString::fromLatin1(how);
  }
  for (const char* how : {"BitBtn25", "BitBtn6", "BitBtn2", "BitBtn8", "BitBtn19"}) {
    QTest::addRow("contact, %s", how) << true << QString::fromLatin1(how);
  }
  QTest::addRow("to-do, BitBtn18") << false << QStringLiteral("BitBtn18");
}

void TestEditorQuestions::leavingWithChangesAsks() {
  QFETCH(bool, contact);
  QFETCH(QString, how);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startOrganiser(program));
  TForm1& form = program.form;
  const QByteArray before = test::readFile(QStringLiteral("info.alx"));
  const QString editor = contact ? QStringLiteral("GroupBox1") : QStringLiteral("GroupBox5");
  if (contact) {
    openContact(form, 2);
  } else {
    openTodo(form, 2);
  }
  QLineEdit* changed = contact ? editOf(form, 3) : lineEdit(form, "Edit29");
  test::type(changed, QStringLiteral("typed, not saved"));

  ModalWatcher watcher(answerOnceActive("stayButton"));
  leaveBy(form, how);
  QCOMPARE(watcher.names(), QStringList{QStringLiteral("LeaveQuestion")});
  // Staying keeps everything as it was, in the open window.
  QVERIFY(form.isVisible());
  QCOMPARE(form.height(), TForm1::kFullHeight);
  QCOMPARE(test::visibleViews(form), QStringList{editor});
  QCOMPARE(changed->text(), QStringLiteral("typed, not saved"));
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), before);
  QCOMPARE(program.globals.store.currentContact, contact ? 2 : 1);
}

void TestEditorQuestions::discardAndSaveDoWhatTheySay() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startOrganiser(program));
  TForm1& form = program.form;
  Store& store = program.globals.store;

  openContact(form, 1);
  test::type(editOf(form, 4), QStringLiteral("Volos"));
  {
    ModalWatcher watcher(answerOnceActive("discardButton"));
    click(form, "BitBtn25");  // next
    QCOMPARE(watcher.count(), 1);
  }
  QCOMPARE(store.currentContact, 2);
  QCOMPARE(editOf(form, 1)->text(), QStringLiteral("Baker"));
  QCOMPARE(onDisk(1, 4), QStringLiteral("Patra"));
  click(form, "BitBtn6");  // back: the change is gone, and nothing asks
  QCOMPARE(editOf(form, 4)->text(), QStringLiteral("Patra"));

  test::type(editOf(form, 4), QStringLiteral("Volos"));
  {
    ModalWatcher watcher(answerOnceActive("saveButton"));
    click(form, "BitBtn33");
    QCOMPARE(watcher.count(), 1);
  }
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox4")});
  QCOMPARE(onDisk(1, 4), QStringLiteral("Volos"));

  // The to-do editor the same way; a save that is refused keeps the user
  // in the editor.
  openTodo(form, 2);
  QCheckBox* completed = test::control<QCheckBox>(form, "CheckBox1");
  completed->setChecked(true);
  {
    ModalWatcher watcher(answerOnceActive("saveButton"));
    click(form, "BitBtn27");
    QCOMPARE(watcher.count(), 1);
  }
  QCOMPARE(test::readBack()->todos.field(2, 9), std::string("YES"));
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox2")});

  // A new contact with a name, discarded: nothing is stored or counted.
  click(form, "BitBtn28");
  test::type(editOf(form, 1), QStringLiteral("Dropped"));
  {
    ModalWatcher watcher(answerOnceActive("discardButton"));
    click(form, "BitBtn27");
  }
  QCOMPARE(store.contactCount, 3);
  QCOMPARE(test::readBack()->contactCount, 3);
  QCOMPARE(test::contactGrid(form)->model()->rowCount(), 3);
}

void TestEditorQuestions::nothingChangedAsksNothing() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startOrganiser(program));
  TForm1& form = program.form;
  ModalWatcher watcher(ModalWatcher::reject());
  openContact(form, 2);
  // Entering the web address fills its default: no change of the user's.
  editOf(form, 18)->setFocus();
  QCOMPARE(editOf(form, 18)->text(), QStringLiteral("http\\\\www."));
  for (const char* how : {"BitBtn25", "BitBtn6", "BitBtn8", "BitBtn35", "BitBtn35"}) {
    click(form, how);
  }
  click(form, "BitBtn28");
  click(form, "BitBtn33");
  openTodo(form, 1);
  click(form, "BitBtn18");
  click(form, "BitBtn31");
  QCOMPARE(watcher.count(), 0);
}

void TestEditorQuestions::keyboard() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startOrganiser(program));
  TForm1& form = program.form;
  Store& store = program.globals.store;
  ModalWatcher watcher(ModalWatcher::reject());
  auto key = [](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, static_cast<Qt::Key>(k), modifiers);
  };

  // Ctrl+N in the contact list starts a contact; Enter in a field saves it.
  click(form, "BitBtn27");
  key(Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox1")});
  QCOMPARE(store.currentContact, 4);
  QCOMPARE(QApplication::focusWidget(), editOf(form, 1));
  test::typeKeys(editOf(form, 1), QStringLiteral("Dimou"));
  key(Qt::Key_Return);
  QCOMPARE(onDisk(4, 1), QStringLiteral("Dimou"));
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox2")});

  // Ctrl+S saves what the editor shows; Alt and the underlined letter
  // press a button.
  openContact(form, 1);
  test::type(editOf(form, 5), QStringLiteral("26221"));
  key(Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(onDisk(1, 5), QStringLiteral("26221"));
  openContact(form, 1);
  test::type(editOf(form, 5), QStringLiteral("26222"));
  key(Qt::Key_S, Qt::AltModifier);  // the button is pressed as if by the mouse
  QTRY_COMPARE(onDisk(1, 5), QStringLiteral("26222"));

  // Ctrl+N in the to-do list starts a to-do; Ctrl+S saves it.
  click(form, "BitBtn33");
  key(Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox5")});
  QCOMPARE(store.currentTodo, 3);
  test::typeKeys(QApplication::focusWidget(), QStringLiteral("Pay rent"));
  key(Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(test::readBack()->todos.field(3, 7), std::string("Pay rent"));

  // Escape leaves an editor for its list.
  key(Qt::Key_Escape);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox4")});
  openContact(form, 2);
  editOf(form, 3)->setFocus();
  key(Qt::Key_Escape);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox2")});

  // Ctrl+F goes to the search box, from the folded bar too.
  click(form, "BitBtn35");
  QCOMPARE(form.height(), TForm1::kBarHeight);
  QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
  QCOMPARE(form.height(), TForm1::kFullHeight);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox3")});
  QCOMPARE(QApplication::focusWidget(), lineEdit(form, "Edit34"));
  QCOMPARE(watcher.count(), 0);
}

void TestEditorQuestions::tabGoesThroughTheFieldsInReadingOrder_data() {
  QTest::addColumn<bool>("contact");
  QTest::addColumn<QStringList>("order");
  QTest::newRow("contact editor") << true
                                  << QStringList{"Edit1",    "Edit2",    "Edit3",   "Edit4",
                                                 "Edit5",    "Edit6",    "Edit7",   "Edit8",
                                                 "Edit17",   "Edit9",    "Edit18",  "Edit15",
                                                 "Edit16",   "Edit10",   "Edit11",  "Edit12",
                                                 "Edit13",   "Edit14",   "Memo1",   "BitBtn36",
                                                 "BitBtn6",  "BitBtn25", "BitBtn8", "BitBtn2",
                                                 "BitBtn19", "BitBtn3",  "BitBtn7", "BitBtn17"};
  QTest::newRow("to-do editor") << false << QStringList{"Edit24",          "Edit25",  "Edit26",
                                                        "DateTimePicker1", "Edit27",  "Edit28",
                                                        "ComboBox1",       "Edit29",  "Edit35",
                                                        "CheckBox1",       "BitBtn9", "BitBtn10",
                                                        "BitBtn18",        "BitBtn21"};
}

void TestEditorQuestions::tabGoesThroughTheFieldsInReadingOrder() {
  QFETCH(bool, contact);
  QFETCH(QStringList, order);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startOrganiser(program));
  TForm1& form = program.form;
  if (contact) {
    openContact(form, 1);
  } else {
    openTodo(form, 1);
  }
  almanox::test::control<QWidget>(form, order.first())->setFocus(Qt::TabFocusReason);
  QStringList visited{order.first()};
  for (qsizetype i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    // The type box's text field has the focus on behalf of its box.
    while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
    const QString name = focus ? focus->objectName() : QStringLiteral("(nothing)");
    // The date picker's Tab goes through its day, month and year first.
    if (name == visited.last()) {
      --i;
      continue;
    }
    visited << name;
    if (visited.size() > 2 * order.size()) break;
  }
  QCOMPARE(visited, order);
}

void TestEditorQuestions::impossibleDatesAreAskedAbout_data() {
  QTest::addColumn<bool>("contact");
  QTest::addColumn<QStringList>("typed");  // edit name, text, ...
  QTest::addColumn<QString>("answer");     // correctButton, keepButton, or empty: no question
  QTest::addColumn<QString>("focus");      // where "correct" leaves the cursor
  QTest::addColumn<QString>("says");
  QTest::newRow("birthday 45/13/abcd, corrected")
      << true << QStringList{"Edit10", "45", "Edit11", "13", "Edit12", "abcd"} << "correctButton"
      << "Edit10"
      << "Birthday: the day 45 is not between 1 and 31.";
  QTest::newRow("birthday 45/13/abcd, kept")
      << true << QStringList{"Edit10", "45", "Edit11", "13", "Edit12", "abcd"} << "keepButton"
      << ""
      << "Birthday: the day 45 is not between 1 and 31.";
  QTest::newRow("name day 31/02") << true << QStringList{"Edit13", "31", "Edit14", "02"}
                                  << "correctButton"
                                  << "Edit13"
                                  << "Nameday: that month has no day 31; its last day is 29.";
  QTest::newRow("a good birthday asks nothing")
      << true << QStringList{"Edit10", "29", "Edit11", "2", "Edit12", "2024"} << ""
      << ""
      << "";
  QTest::newRow("unchanged dates from the file are not asked about")
      << true << QStringList{"Edit3", "Elsewhere"} << ""
      << ""
      << "";
  QTest::newRow("to-do on 31/02/2026")
      << false << QStringList{"Edit24", "31", "Edit25", "2", "Edit26", "2026"} << "correctButton"
      << "Edit24"
      << "Date: that month has no day 31; its last day is 28.";
  QTest::newRow("to-do at 26:77") << false << QStringList{"Edit27", "26", "Edit28", "77"}
                                  << "keepButton"
                                  << ""
                                  << "Time: the hour 26 is not between 0 and 23.";
  QTest::newRow("to-do with a wrong date read from the file, changed elsewhere")
      << false << QStringList{"Edit29", "Bank, again"} << ""
      << ""
      << "";
}

void TestEditorQuestions::impossibleDatesAreAskedAbout() {
  QFETCH(bool, contact);
  QFETCH(QStringList, typed);
  QFETCH(QString, answer);
  QFETCH(QString, focus);
  QFETCH(QString, says);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startOrganiser(program));
  TForm1& form = program.form;
  // Contact 2 and to-do 1 hold impossible dates in the file already.
  if (contact) {
    openContact(form, 2);
  } else {
    openTodo(form, 1);
  }
  for (qsizetype i = 0; i + 1 < typed.size(); i += 2) {
    test::type(lineEdit(form, typed[i].toLatin1().constData()), typed[i + 1]);
  }
  const QByteArray before = test::readFile(QStringLiteral("info.alx"));
  ModalWatcher watcher(answerOnceActive(answer.isEmpty() ? QByteArray("none") : answer.toLatin1()));
  click(form, contact ? "BitBtn3" : "BitBtn9");
  if (answer.isEmpty()) {
    QCOMPARE(watcher.count(), 0);
    QVERIFY(test::readFile(QStringLiteral("info.alx")) != before);
    return;
  }
  QCOMPARE(watcher.names(), QStringList{QStringLiteral("DateQuestion")});
  QCOMPARE(watcher.texts().value(0), says);
  if (answer == QLatin1String("correctButton")) {
    QCOMPARE(test::readFile(QStringLiteral("info.alx")), before);
    QCOMPARE(form.focusWidget(), lineEdit(form, focus.toLatin1().constData()));
    return;
  }
  // Kept as typed, as the editors always stored dates.
  QCOMPARE(watcher.count(), 1);
  const auto stored = test::readBack();
  for (qsizetype i = 0; i + 1 < typed.size(); i += 2) {
    const int field = typed[i].mid(4).toInt();
    const QString text = contact ? test::fieldText(*stored, 2, field)
                                 : QString::fromStdString(cp1253::toUtf8(
                                       stored->todos.field(1, field - 23)));  // Edit24 is field 1
    QCOMPARE(text, typed[i + 1]);
  }
}

void TestEditorQuestions::aSpellingIsOffered_data() {
  QTest::addColumn<bool>("contact");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("offered");
  QTest::addColumn<QString>("edited");  // what the user makes of the offer; empty: as offered
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<QString>("stored");
  QTest::newRow("Müller, accepted") << true << "Müller"
                                    << "Muller"
                                    << "" << true << "Muller";
  QTest::newRow("Jörg, edited") << true << "Jörg"
                                << "Jorg"
                                << "Joerg" << true << "Joerg";
  QTest::newRow("Øresund, declined") << true << "Øresund"
                                     << "Oresund"
                                     << "" << false << "";
  QTest::newRow("to-do, Straße") << false << "Straße 5"
                                 << "Strasse 5"
                                 << "" << true << "Strasse 5";
}

void TestEditorQuestions::aSpellingIsOffered() {
  QFETCH(bool, contact);
  QFETCH(QString, typed);
  QFETCH(QString, offered);
  QFETCH(QString, edited);
  QFETCH(bool, accepted);
  QFETCH(QString, stored);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startOrganiser(program));
  TForm1& form = program.form;
  if (contact) {
    openContact(form, 3);
  } else {
    openTodo(form, 2);
  }
  QLineEdit* field = contact ? editOf(form, 4) : lineEdit(form, "Edit29");
  test::type(field, typed);
  const QByteArray before = test::readFile(QStringLiteral("info.alx"));

  QString seen;
  ModalWatcher watcher([&](QWidget* dialog) {
    if (!QTest::qWaitForWindowActive(dialog)) qWarning("the dialog never became active");
    auto* spelling = dialog->findChild<QLineEdit*>(QStringLiteral("spellingEdit"));
    if (!spelling) {
      qobject_cast<QDialog*>(dialog)->reject();
      return;
    }
    seen = spelling->text();
    if (!edited.isEmpty()) test::type(spelling, edited);
    ModalWatcher::clickButton(accepted ? "useButton" : "backButton")(dialog);
  });
  click(form, contact ? "BitBtn3" : "BitBtn9");
  QCOMPARE(watcher.names(), QStringList{QStringLiteral("SpellingOffer")});
  QCOMPARE(seen, offered);
  if (!accepted) {
    // Nothing is stored changed without the user's word.
    QCOMPARE(test::readFile(QStringLiteral("info.alx")), before);
    QCOMPARE(field->text(), typed);
    return;
  }
  const auto back = test::readBack();
  QCOMPARE(contact ? test::fieldText(*back, 3, 4)
                   : QString::fromStdString(cp1253::toUtf8(back->todos.field(2, 7))),
           stored);
}

void TestEditorQuestions::theWordSearchOffersASpellingToo() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startOrganiser(program));
  TForm1& form = program.form;
  click(form, "BitBtn32");
  QLineEdit* word = lineEdit(form, "Edit34");
  test::type(word, QStringLiteral("Bäker"));
  ModalWatcher watcher(answerOnceActive("useButton"));
  QTest::keyClick(word, Qt::Key_Return);
  QCOMPARE(watcher.names(), QStringList{QStringLiteral("SpellingOffer")});
  QCOMPARE(word->text(), QStringLiteral("Baker"));
  QCOMPARE(lineEdit(form, "Edit23")->text(), QStringLiteral("  1 Results found"));
}

ALMANOX_GUI_TEST_MAIN(TestEditorQuestions)
#include "test_editor_questions.moc"
