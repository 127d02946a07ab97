// The contact editor in the running program: loading with the shared fields
// marked, the notes' line breaks, saving in Greek, what is refused and why,
// a failed write, delete with its confirmation, stepping through the
// contacts, the web address, and the idle count while one types.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "contacts/contact_editor_view.h"
#include "tests/gui/contact_test_support.h"
#include "ui/clock.h"

using namespace almanox;
using almanox::test::click;
using almanox::test::control;
using almanox::test::editOf;
using almanox::test::ModalWatcher;
using almanox::test::person;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

QPlainTextEdit* memo(TForm1& form) { return control<QPlainTextEdit>(form, "Memo1"); }

bool isRed(QWidget* control) { return control->palette().color(QPalette::Base) == Qt::red; }

// Types notes into the memo line by line, pressing Return between lines.
void typeNotes(QPlainTextEdit* memo, const QString& text) {
  memo->setFocus();
  memo->clear();
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(memo, Qt::Key_Return);
    test::typeKeys(memo, lines[i]);
  }
}

std::string cp(const char* utf8) { return cp1253::fromUtf8(utf8).bytes; }

// Answers message boxes with OK and the confirmation as told.
ModalWatcher::Answer answerConfirmation(const QString& how) {
  return [how](QWidget* dialog) {
    if (qobject_cast<QMessageBox*>(dialog) || how == QLatin1String("reject")) {
      qobject_cast<QDialog*>(dialog)->reject();
    } else if (how == QLatin1String("Escape")) {
      QTest::keyClick(dialog, Qt::Key_Escape);
    } else if (how == QLatin1String("frame")) {
      dialog->close();
    } else {
      QTest::mouseClick(dialog->findChild<QPushButton*>(how), Qt::LeftButton);
    }
  };
}

}  // namespace

class TestContactEditor : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void notesSurviveSaveAndReload_data();
  void notesSurviveSaveAndReload();
  void notesWrittenElsewhereLoad_data();
  void notesWrittenElsewhereLoad();
  void sharedFieldsAreRed();
  void greekIsSavedAndShownAgain();
  void unrepresentableCharacterIsRefused_data();
  void unrepresentableCharacterIsRefused();
  void failedWriteKeepsTheEdit();
  void readOnlyRefusesBeforeChanging_data();
  void readOnlyRefusesBeforeChanging();
  void savingAboveTheCountRaisesIt();
  void lineBreakPastedIntoAnEditIsABlank();
  void nextAndPreviousStopAtBothEnds();
  void deleteAsksFirst_data();
  void deleteAsksFirst();
  void withoutContactsNothingHarmful();
  void newWhenFullSaysSo();
  void messagesShowNamesAsTyped();
  void webAddressDefaultOnEntry();
  void webAddressOpensOnlyWebSites_data();
  void webAddressOpensOnlyWebSites();
  void typingKeepsTheWindowOpen();
  void tabFromAFieldLandsOnAField();
  void saveLeavesTheFocusOnTheSavedRow_data();
  void saveLeavesTheFocusOnTheSavedRow();
  void telephonesShowALongNumberWhole_data();
  void telephonesShowALongNumberWhole();

 private:
  void start(const Store& store);
  // Opens contact `slot` from the list by a double click.
  void open(int slot);

  std::unique_ptr<WorkDir> work_;
  std::unique_ptr<Program> program_;
};

void TestContactEditor::init() {
  work_ = std::make_unique<WorkDir>();
  QVERIFY(work_->ok());
}

void TestContactEditor::cleanup() {
  program_.reset();
  work_.reset();
}

void TestContactEditor::start(const Store& store) {
  QVERIFY(test::writeInfoFile(store));
  program_ = std::make_unique<Program>();
  QVERIFY(program_->start());
  almanox::test::control<QTimer>(program_->form, "Timer1")->stop();
}

void TestContactEditor::open(int slot) {
  click(program_->form, "BitBtn27");
  test::doubleClickRow(program_->form, slot - 1);
  QCOMPARE(program_->globals.store.currentContact, slot);
  QCOMPARE(test::visibleViews(program_->form), QStringList{"GroupBox1"});
}

void TestContactEditor::notesSurviveSaveAndReload_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QByteArray>("stored");
  QTest::newRow("two lines") << "first line\nsecond line"
                             << QByteArray("first line%13%10second line");
  QTest::newRow("per cent") << "50% off, 100%" << QByteArray("50%% off, 100%%");
  QTest::newRow("blank line between") << "a\n\nb" << QByteArray("a%13%10%13%10b");
  QTest::newRow("looks escaped already") << "%13%10" << QByteArray("%%13%%10");
  QTest::newRow("Greek") << "Κλήση\nτην Τρίτη"
                         << QByteArray::fromStdString(cp("Κλήση%13%10την Τρίτη"));
}

void TestContactEditor::notesSurviveSaveAndReload() {
  QFETCH(QString, typed);
  QFETCH(QByteArray, stored);
  Store store;
  test::putContact(store, person({{1, "Quennell"}}));
  start(store);
  open(1);
  typeNotes(memo(program_->form), typed);
  QCOMPARE(memo(program_->form)->toPlainText(), typed);
  click(program_->form, "BitBtn3");

  auto saved = test::readBack();
  QCOMPARE(QByteArray::fromStdString(std::string(saved->contacts.field(1, 19))), stored);
  QCOMPARE(saved->contacts.field(1, 21), recordChecksum(saved->contacts, 1));

  // The next start shows the notes as they were typed.
  program_.reset();
  program_ = std::make_unique<Program>();
  QVERIFY(program_->start());
  open(1);
  QCOMPARE(memo(program_->form)->toPlainText(), typed);
}

void TestContactEditor::notesWrittenElsewhereLoad_data() {
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QByteArray>("savedAgain");
  QTest::newRow("CR LF") << QByteArray("a%13%10b") << "a\nb" << QByteArray("a%13%10b");
  // Saved without an edit, the notes stay byte for byte as they were.
  QTest::newRow("lone LF") << QByteArray("a%10b") << "a\nb" << QByteArray("a%10b");
  QTest::newRow("lone CR") << QByteArray("a%13b") << "a\nb" << QByteArray("a%13b");
  QTest::newRow("per cent") << QByteArray("5%%") << "5%" << QByteArray("5%%");
  QTest::newRow("a single % stays") << QByteArray("a%b") << "a%b" << QByteArray("a%b");
}

void TestContactEditor::notesWrittenElsewhereLoad() {
  QFETCH(QByteArray, stored);
  QFETCH(QString, shown);
  QFETCH(QByteArray, savedAgain);
  Store store;
  human record = person({{1, "Okonkwo"}});
  record[19] = stored.toStdString();
  test::putContact(store, record);
  start(store);
  open(1);
  QCOMPARE(memo(program_->form)->toPlainText(), shown);
  click(program_->form, "BitBtn3");
  QCOMPARE(QByteArray::fromStdString(std::string(test::readBack()->contacts.field(1, 19))),
           savedAgain);
}

// Red marks only what points to one person held twice (a telephone, the
// e-mail, the web address, the name with the first name); a company, a
// town, a birth month or notes many share are told in the hint alone.
void TestContactEditor::sharedFieldsAreRed() {
  Store store;
  test::putContact(store, person({{1, "Abelard"},
                                  {2, "Ann"},
                                  {4, "Larisa"},
                                  {8, "6944"},
                                  {11, "3"},
                                  {15, "Ostria"},
                                  {19, "x"}}));
  test::putContact(store, person({{1, "Brannigan"},
                                  {2, "Bea"},
                                  {4, "Volos"},
                                  {8, "6944"},
                                  {11, "3"},
                                  {15, "Ostria"},
                                  {19, "x"}}));
  test::putContact(store, person({{1, "Abelard"}, {2, "Ann"}, {4, "larisa"}, {9, "a@x.example"}}));
  test::putContact(store, person({{1, "Abelard"}, {2, "Cy"}, {9, "a@x.example"}}));
  start(store);
  TForm1& form = program_->form;
  struct Case {
    int slot;
    QList<int> red;
  };
  const QList<Case> cases = {
      {1, {1, 2, 8}},  // the mobile, and the whole name of slot 3
      {2, {8}},        // the mobile; the company, month and notes only in the hint
      {3, {1, 2, 9}},
      {4, {9}},  // the last name alone points to nobody
  };
  for (const Case& c : cases) {
    open(c.slot);
    QList<int> red;
    for (int field = 1; field <= 18; ++field) {
      if (isRed(editOf(form, field))) red << field;
    }
    QCOMPARE(red, c.red);
    QVERIFY(!isRed(memo(form)));
  }
  open(2);
  QVERIFY2(editOf(form, 15)->toolTip().contains(QLatin1String("Also shared by: Abelard Ann")),
           qPrintable(editOf(form, 15)->toolTip()));
  QVERIFY2(
      editOf(form, 8)->toolTip().contains(QLatin1String("The same value is held by: Abelard Ann")),
      qPrintable(editOf(form, 8)->toolTip()));
  // A new contact starts unmarked.
  click(form, "BitBtn2");
  QVERIFY(!isRed(editOf(form, 8)));
  QVERIFY(!editOf(form, 15)->toolTip().contains(QLatin1String("shared")));
}

void TestContactEditor::greekIsSavedAndShownAgain() {
  start(Store());
  TForm1& form = program_->form;
  click(form, "BitBtn28");
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox1"});
  const QString last = QStringLiteral("Παπαθανασίου");
  const QString first = QStringLiteral("Ευαγγελία");
  const QString city = QStringLiteral("Θεσσαλονίκη");
  test::type(editOf(form, 1), last);
  test::type(editOf(form, 2), first);
  test::type(editOf(form, 4), city);
  click(form, "BitBtn3");
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox2"});

  const QByteArray file = test::readFile(QStringLiteral("info.alx"));
  QVERIFY(file.contains(QByteArray::fromStdString("01[    1 1]" + cp("Παπαθανασίου") + "\r\n")));
  QVERIFY(file.contains(QByteArray::fromStdString("01[    1 4]" + cp("Θεσσαλονίκη") + "\r\n")));
  QCOMPARE(test::gridCell(form, 0, 0), last + QLatin1Char(' ') + first);

  program_.reset();
  program_ = std::make_unique<Program>();
  QVERIFY(program_->start());
  open(1);
  QCOMPARE(editOf(program_->form, 1)->text(), last);
  QCOMPARE(editOf(program_->form, 2)->text(), first);
  QCOMPARE(editOf(program_->form, 4)->text(), city);
}

void TestContactEditor::unrepresentableCharacterIsRefused_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("greek");
  QTest::addColumn<QString>("names");
  QTest::addColumn<QString>("character");
  QTest::newRow("emoji in the company")
      << 15 << QStringLiteral("Ostria \U0001F600") << false << "Company"
      << "\U0001F600";
  QTest::newRow("Cyrillic in the last name")
      << 1 << QStringLiteral("Иванова") << false << "Name Last/First"
      << "И";
  QTest::newRow("Cyrillic in the notes") << 19 << QStringLiteral("fine\nЖ") << false << "Varius"
                                         << "Ж";
  QTest::newRow("named in Greek when Greek is shown")
      << 15 << QStringLiteral("€ ok, ₽ not") << true << "Εταιρεία"
      << "₽";
}

void TestContactEditor::unrepresentableCharacterIsRefused() {
  QFETCH(int, field);
  QFETCH(QString, typed);
  QFETCH(bool, greek);
  QFETCH(QString, names);
  QFETCH(QString, character);
  Store store;
  test::putContact(store, person({{1, "Dunmore"}, {15, "Kyma"}}));
  start(store);
  TForm1& form = program_->form;
  if (greek) {
    click(form, "BitBtn31");
    click(form, "BitBtn14");
  }
  const QByteArray before = test::readFile(QStringLiteral("info.alx"));
  const human inTable = program_->globals.store.contacts.record(1);
  open(1);
  if (field == 19) {
    typeNotes(memo(form), typed);
  } else {
    test::type(editOf(form, field), typed);
  }
  ModalWatcher watcher(ModalWatcher::reject());
  click(form, "BitBtn3");

  QCOMPARE(watcher.count(), 1);
  const QString text = watcher.texts().value(0);
  QVERIFY2(text.startsWith(names + QLatin1Char(':')), qPrintable(text));
  QVERIFY2(text.contains(QLatin1Char('"') + character + QLatin1Char('"')), qPrintable(text));
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), before);
  QVERIFY(program_->globals.store.contacts.record(1).fields == inTable.fields);
  // The editor keeps what was typed, so it can be put right.
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox1"});
  const QString shown = field == 19 ? memo(form)->toPlainText() : editOf(form, field)->text();
  QCOMPARE(shown, typed);
}

void TestContactEditor::failedWriteKeepsTheEdit() {
  Store store;
  test::putContact(store, person({{1, "Ashdown"}}));
  test::putContact(store, person({{1, "Marchetti"}}));
  start(store);
  TForm1& form = program_->form;
  const QByteArray before = test::readFile(QStringLiteral("info.alx"));
  open(2);
  // Renamed so that the sort moves it to slot 1.
  test::type(editOf(form, 1), QStringLiteral("Aaberg"));
  ModalWatcher watcher(ModalWatcher::reject());
  {
    test::FileSizeLimit limit(16);
    click(form, "BitBtn3");
  }
  QCOMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts().value(0).startsWith(QLatin1String("Your changes were not saved.")),
           qPrintable(watcher.texts().value(0)));
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), before);
  // On screen and in the table, at the slot the sort gave it.
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox1"});
  QCOMPARE(editOf(form, 1)->text(), QStringLiteral("Aaberg"));
  Store& s = program_->globals.store;
  QCOMPARE(s.currentContact, 1);
  QCOMPARE(s.contacts.field(1, 1), std::string_view("Aaberg"));
  QCOMPARE(s.contacts.field(2, 1), std::string_view("Ashdown"));
  QCOMPARE(control<QLabel>(form, "Label18")->text(), QStringLiteral("1"));
  QCOMPARE(test::gridCell(form, 0, 0), QStringLiteral("Aaberg "));

  // Once the disk takes it, the same press saves it, over no other contact.
  click(form, "BitBtn3");
  QCOMPARE(watcher.count(), 1);
  auto saved = test::readBack();
  QCOMPARE(saved->contactCount, 2);
  QCOMPARE(test::fieldText(*saved, 1, 1), QStringLiteral("Aaberg"));
  QCOMPARE(test::fieldText(*saved, 2, 1), QStringLiteral("Ashdown"));
}

void TestContactEditor::readOnlyRefusesBeforeChanging_data() {
  QTest::addColumn<QByteArray>("button");
  QTest::newRow("save") << QByteArray("BitBtn3");
  QTest::newRow("save and new") << QByteArray("BitBtn7");
  QTest::newRow("delete") << QByteArray("BitBtn17");
}

void TestContactEditor::readOnlyRefusesBeforeChanging() {
  QFETCH(QByteArray, button);
  Store store;
  test::putContact(store, person({{1, "Zell"}}));
  test::putContact(store, person({{1, "Yoshida"}}));
  start(store);
  TForm1& form = program_->form;
  const QByteArray before = test::readFile(QStringLiteral("info.alx"));
  open(2);
  test::type(editOf(form, 1), QStringLiteral("Aalto"));
  Store& s = program_->globals.store;
  s.readOnlyReason = "info.alx could not be read.";
  const human slot1 = s.contacts.record(1);
  const human slot2 = s.contacts.record(2);

  ModalWatcher watcher(ModalWatcher::reject());
  click(form, button.constData());
  QCOMPARE(watcher.names(), QStringList{"QMessageBox"});  // no confirmation asked
  QVERIFY2(watcher.texts().value(0).contains(QLatin1String("read-only")),
           qPrintable(watcher.texts().value(0)));
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), before);
  QVERIFY(s.contacts.record(1).fields == slot1.fields);
  QVERIFY(s.contacts.record(2).fields == slot2.fields);
  QCOMPARE(s.contactCount, 2);
  QCOMPARE(s.currentContact, 2);
  QCOMPARE(editOf(form, 1)->text(), QStringLiteral("Aalto"));
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox1"});
}

void TestContactEditor::savingAboveTheCountRaisesIt() {
  Store store;
  test::putContact(store, person({{1, "Ibsen"}}));
  test::putContact(store, person({{1, "Jarvis"}}));
  start(store);
  TForm1& form = program_->form;
  // The editor on slot 3 while the count is 2, as a delete used to leave
  // it: the contact saved there must not be hidden from the list.
  Store& s = program_->globals.store;
  s.currentContact = 3;
  click(form, "BitBtn31");
  form.loadContactEditor();
  test::type(editOf(form, 1), QStringLiteral("Kowalczyk"));
  click(form, "BitBtn3");
  QCOMPARE(s.contactCount, 3);
  QCOMPARE(test::contactGrid(form)->model()->rowCount(), 3);
  QCOMPARE(test::gridCell(form, 2, 0), QStringLiteral("Kowalczyk "));
  QCOMPARE(test::readBack()->contactCount, 3);
}

void TestContactEditor::lineBreakPastedIntoAnEditIsABlank() {
  Store store;
  test::putContact(store, person({{1, "Lindgren"}}));
  start(store);
  TForm1& form = program_->form;
  open(1);
  // A line edit takes a pasted break as it is (and shows a blank).
  editOf(form, 3)->setText(QStringLiteral("Odos 1\r\nfloor 2\nback"));
  click(form, "BitBtn3");
  auto saved = test::readBack();
  QCOMPARE(test::fieldText(*saved, 1, 3), QStringLiteral("Odos 1 floor 2 back"));
  QCOMPARE(saved->contactCount, 1);
  QVERIFY(!test::readFile(QStringLiteral("info.alx.unread")).size());
}

void TestContactEditor::nextAndPreviousStopAtBothEnds() {
  Store store;
  for (const char* name : {"Ngata", "Oyelaran", "Pelletier"}) {
    test::putContact(store, person({{1, name}}));
  }
  start(store);
  TForm1& form = program_->form;
  auto* status = almanox::test::control<QLabel>(form, "Label34");
  open(1);
  click(form, "BitBtn6");
  QCOMPARE(program_->globals.store.currentContact, 1);
  QCOMPARE(editOf(form, 1)->text(), QStringLiteral("Ngata"));
  const struct {
    int slot;
    const char* name;
  } steps[] = {{2, "Oyelaran"}, {3, "Pelletier"}, {3, "Pelletier"}};
  for (const auto& step : steps) {
    click(form, "BitBtn25");
    QCOMPARE(program_->globals.store.currentContact, step.slot);
    QCOMPARE(editOf(form, 1)->text(), QLatin1String(step.name));
    QCOMPARE(control<QLabel>(form, "Label18")->text(), QString::number(step.slot));
    QCOMPARE(status->text(), QStringLiteral(" Contact:%1/3  To Do:0/0").arg(step.slot));
  }
  click(form, "BitBtn6");
  QCOMPARE(editOf(form, 1)->text(), QStringLiteral("Oyelaran"));
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox1"});
}

void TestContactEditor::deleteAsksFirst_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("deleted");
  QTest::newRow("Yes") << "BitBtn1" << true;
  QTest::newRow("No") << "BitBtn2" << false;
  QTest::newRow("Escape") << "Escape" << false;
  QTest::newRow("closed by its frame") << "frame" << false;
}

void TestContactEditor::deleteAsksFirst() {
  QFETCH(QString, answer);
  QFETCH(bool, deleted);
  Store store;
  for (const char* name : {"Quist", "Rahman", "Sorensen"}) {
    test::putContact(store, person({{1, name}}));
  }
  start(store);
  TForm1& form = program_->form;
  const QByteArray before = test::readFile(QStringLiteral("info.alx"));
  open(2);
  ModalWatcher watcher(answerConfirmation(answer));
  click(form, "BitBtn17");
  QCOMPARE(watcher.names(), QStringList{"Confirm"});
  // The question names the contact; "No" leaves the window as it was.
  QCOMPARE(program_->windows.confirm.Memo1->toPlainText(), QStringLiteral("Delete «Rahman»?"));
  QCOMPARE(form.height(), deleted ? 60 : 500);

  Store& s = program_->globals.store;
  if (!deleted) {
    QCOMPARE(test::visibleViews(form), QStringList{"GroupBox1"});
    QCOMPARE(editOf(form, 1)->text(), QStringLiteral("Rahman"));
    QCOMPARE(s.contactCount, 3);
    QCOMPARE(test::readFile(QStringLiteral("info.alx")), before);
    return;
  }
  QCOMPARE(s.contactCount, 2);
  auto saved = test::readBack();
  QCOMPARE(saved->contactCount, 2);
  QCOMPARE(test::fieldText(*saved, 2, 1), QStringLiteral("Sorensen"));
  QCOMPARE(test::contactGrid(form)->model()->rowCount(), 2);
  // The editor shows what slot 2 holds now, so a save from it cannot write
  // the deleted contact over the next one.
  QCOMPARE(editOf(form, 1)->text(), QStringLiteral("Sorensen"));
  click(form, "BitBtn35");
  click(form, "BitBtn3");
  QCOMPARE(test::fieldText(*test::readBack(), 2, 1), QStringLiteral("Sorensen"));
  QCOMPARE(test::readBack()->contactCount, 2);
}

void TestContactEditor::withoutContactsNothingHarmful() {
  start(Store());
  TForm1& form = program_->form;
  Store& s = program_->globals.store;
  click(form, "BitBtn28");
  QCOMPARE(s.currentContact, 1);
  {
    ModalWatcher watcher(answerConfirmation(QStringLiteral("BitBtn1")));
    click(form, "BitBtn17");
  }
  QCOMPARE(s.contactCount, 0);
  QCOMPARE(s.currentContact, 0);
  click(form, "BitBtn35");
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox1"});

  ModalWatcher watcher(ModalWatcher::reject());
  click(form, "BitBtn25");  // next: nowhere to go
  QCOMPARE(s.currentContact, 0);
  QCOMPARE(watcher.count(), 0);
  click(form, "BitBtn17");
  click(form, "BitBtn3");
  QCOMPARE(watcher.texts(), (QStringList{"There is no contact to delete.",
                                         "No contact is open in the editor; press New to start "
                                         "one."}));
  QCOMPARE(s.contactCount, 0);
  QVERIFY(s.contacts.isEmpty(1));
  click(form, "BitBtn6");  // previous: slot 1, empty
  QCOMPARE(s.currentContact, 1);
  QCOMPARE(editOf(form, 1)->text(), QString());
}

void TestContactEditor::newWhenFullSaysSo() {
  Store store;
  test::fillFull(store, gui::today());
  start(store);
  TForm1& form = program_->form;
  open(7);
  ModalWatcher watcher(ModalWatcher::reject());
  click(form, "BitBtn2");
  QCOMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts().value(0).startsWith(QLatin1String("The address book is full")),
           qPrintable(watcher.texts().value(0)));
  QCOMPARE(program_->globals.store.currentContact, 7);
  QCOMPARE(program_->globals.store.contactCount, 5000);
  QCOMPARE(editOf(form, 1)->text(), QStringLiteral("c7f1"));
  click(form, "BitBtn28");
  QCOMPARE(watcher.count(), 2);
}

void TestContactEditor::messagesShowNamesAsTyped() {
  Store store;
  human markup = person({{1, "<b>x</b>"}});
  markup[21] = "1";  // not its checksum
  store.contacts.setRecord(1, markup);
  store.contacts.setRecord(2, person({{1, "Tanaka"}}));
  store.contactCount = 2;
  start(store);
  TForm1& form = program_->form;
  open(2);
  QList<Qt::TextFormat> formats;
  ModalWatcher watcher([&formats](QWidget* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) formats << box->textFormat();
    qobject_cast<QDialog*>(dialog)->reject();
  });
  click(form, "BitBtn3");
  QCOMPARE(watcher.texts(), QStringList{"Problem <b>x</b> - 1"});
  QCOMPARE(formats, QList<Qt::TextFormat>{Qt::PlainText});
}

void TestContactEditor::webAddressDefaultOnEntry() {
  Store store;
  test::putContact(store, person({{1, "Udall"}}));
  test::putContact(store, person({{1, "Vance"}, {18, "http://vance.example"}}));
  start(store);
  TForm1& form = program_->form;
  open(1);
  QLineEdit* url = editOf(form, 18);
  QCOMPARE(url->text(), QString());
  QTest::mouseClick(url, Qt::LeftButton);
  QCOMPARE(url->text(), QStringLiteral("http\\\\www."));
  click(form, "BitBtn25");
  QTest::mouseClick(url, Qt::LeftButton);
  QCOMPARE(url->text(), QStringLiteral("http://vance.example"));
}

void TestContactEditor::webAddressOpensOnlyWebSites_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("opened");  // empty: nothing opened, and said so
  QTest::newRow("http") << "http://www.example.gr"
                        << "http://www.example.gr";
  QTest::newRow("https with a path") << "https://example.org/a?b=1"
                                     << "https://example.org/a?b=1";
  QTest::newRow("blanks around") << "  http://example.gr/ "
                                 << "http://example.gr/";
  QTest::newRow("the default") << "http\\\\www."
                               << "";
  QTest::newRow("empty") << ""
                         << "";
  QTest::newRow("no scheme") << "www.example.gr"
                             << "";
  QTest::newRow("a file") << "file:///etc/passwd"
                          << "";
  QTest::newRow("script") << "javascript:alert(1)"
                          << "";
  QTest::newRow("no host") << "http://"
                           << "";
  QTest::newRow("a program") << "/usr/bin/xterm"
                             << "";
}

void TestContactEditor::webAddressOpensOnlyWebSites() {
  QFETCH(QString, typed);
  QFETCH(QString, opened);
  Store store;
  test::putContact(store, person({{1, "Whitcombe"}}));
  start(store);
  TForm1& form = program_->form;
  QStringList asked;
  form.GroupBox1()->setUrlOpener([&asked](const QUrl& url) {
    asked << url.toString();
    return true;
  });
  open(1);
  editOf(form, 18)->setText(typed);
  ModalWatcher watcher(ModalWatcher::reject());
  QTest::mouseClick(control<QToolButton>(form, "BitBtn36"), Qt::LeftButton);
  if (opened.isEmpty()) {
    QCOMPARE(asked, QStringList());
    QCOMPARE(watcher.count(), 1);
    QVERIFY2(watcher.texts().value(0).contains(QLatin1String("Nothing was opened.")),
             qPrintable(watcher.texts().value(0)));
  } else {
    QCOMPARE(asked, QStringList{opened});
    QCOMPARE(watcher.count(), 0);
  }
}

// A space typed after Tab from the web address goes into the next field
// and opens nothing (the buttons beside the fields come after them all).
void TestContactEditor::tabFromAFieldLandsOnAField() {
  Store store;
  test::putContact(store, person({{1, "Whitcombe"}}));
  start(store);
  TForm1& form = program_->form;
  QStringList asked;
  form.GroupBox1()->setUrlOpener([&asked](const QUrl& url) {
    asked << url.toString();
    return true;
  });
  open(1);
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  ModalWatcher watcher(ModalWatcher::reject());
  editOf(form, 18)->setFocus();
  QTest::keyClicks(editOf(form, 18), QStringLiteral("https://omega.example"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QCOMPARE(asked, QStringList());
  QCOMPARE(QApplication::focusWidget(), editOf(form, 15));

  QCOMPARE(editOf(form, 15)->text(), QStringLiteral(" "));
  QCOMPARE(watcher.count(), 0);
}

void TestContactEditor::saveLeavesTheFocusOnTheSavedRow_data() {
  QTest::addColumn<bool>("byEnter");
  QTest::newRow("the Save button") << false;
  QTest::newRow("Enter in a field") << true;
}

// After Save the list is shown with the keyboard on the saved contact's row
// (where the sort put it), so that the arrows and Enter go on from there.
void TestContactEditor::saveLeavesTheFocusOnTheSavedRow() {
  QFETCH(bool, byEnter);
  Store store;
  for (const char* last : {"Adler", "Brandt", "Curie"})
    test::putContact(store, person({{1, last}}));
  start(store);
  TForm1& form = program_->form;
  open(2);
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  test::type(editOf(form, 1), QStringLiteral("Zweig"));
  if (byEnter) {
    QTest::keyClick(editOf(form, 1), Qt::Key_Return);
  } else {
    click(form, "BitBtn3");
  }
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox2"});
  QTableView* grid = test::contactGrid(form);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
  QCOMPARE(program_->globals.store.currentContact, 3);
  QCOMPARE(grid->currentIndex().row(), 2);
  QVERIFY(test::gridCell(form, 2, 0).startsWith(QStringLiteral("Zweig")));
  // The arrow goes on from there.
  QTest::keyClick(grid, Qt::Key_Up);
  QCOMPARE(grid->currentIndex().row(), 1);
}

void TestContactEditor::telephonesShowALongNumberWhole_data() {
  QTest::addColumn<bool>("greek");
  QTest::newRow("English") << false;
  QTest::newRow("Greek") << true;
}

// At the window's default size each telephone field shows the number whole:
// with the cursor at its end, the number's start is not scrolled away.
void TestContactEditor::telephonesShowALongNumberWhole() {
  QFETCH(bool, greek);
  // A desktop's usual font, larger than the test platform's own.
  const QFont before = QApplication::font();
  struct Restore {
    QFont font;
    ~Restore() { QApplication::setFont(font); }
  } restore{before};
  QFont desktop(QStringLiteral("DejaVu Sans"));
  desktop.setPointSizeF(10);
  QApplication::setFont(desktop);
  const std::string number = "+30 210 333 4444";
  Store store;
  test::putContact(store, person({{1, "Γαλανοπέτρου"},
                                  {2, "Ευδοξία"},
                                  {6, number},
                                  {7, number},
                                  {8, number},
                                  {17, number}}));
  start(store);
  TForm1& form = program_->form;
  if (greek) {
    click(form, "BitBtn31");
    click(form, "BitBtn14");
  }
  open(1);
  QCOMPARE(form.size(), QSize(TForm1::kWidth, TForm1::kFullHeight));
  QApplication::processEvents();
  for (int field : {6, 7, 8, 17}) {
    QLineEdit* phone = editOf(form, field);
    QCOMPARE(phone->text(), QString::fromStdString(number));
    auto cursorX = [phone](int position) {
      phone->setCursorPosition(position);
      // The edit scrolls its text when it paints.
      phone->repaint();
      return phone->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    const int end = cursorX(static_cast<int>(number.size()));
    const int begin = cursorX(0);
    const int wanted = phone->fontMetrics().horizontalAdvance(phone->text());
    QVERIFY2(end - begin >= wanted - 1,
             qPrintable(QStringLiteral("Edit%1: %2 of %3 px seen, %4 wide")
                            .arg(field)
                            .arg(end - begin)
                            .arg(wanted)
                            .arg(phone->width())));
    // And the field lies inside the view.
    QVERIFY(control<QWidget>(form, "GroupBox1")->rect().contains(phone->geometry()));
  }
  // Nothing of the form is squeezed below the size it needs.
  auto* view = control<QWidget>(form, "GroupBox1");
  QVERIFY2(view->minimumSizeHint().width() <= view->width(),
           qPrintable(
               QStringLiteral("%1 of %2").arg(view->minimumSizeHint().width()).arg(view->width())));
}

void TestContactEditor::typingKeepsTheWindowOpen() {
  start(Store());
  TForm1& form = program_->form;
  auto* timer = almanox::test::control<QTimer>(form, "Timer1");
  click(form, "BitBtn28");
  for (int round = 0; round < 3; ++round) {
    test::tick(timer, 4000);
    QTest::keyClicks(editOf(form, 1), QStringLiteral("ab"));
  }
  test::tick(timer, 4000);
  QTest::mouseClick(editOf(form, 3), Qt::LeftButton);
  test::tick(timer, 4000);
  QCOMPARE(form.height(), 500);
  // Left alone, it folds; the size button opens it with one press.
  test::tick(timer, 5001);
  QCOMPARE(form.height(), 60);
  click(form, "BitBtn35");
  QCOMPARE(form.height(), 500);
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox1"});
  QCOMPARE(editOf(form, 1)->text(), QStringLiteral("ababab"));
}

ALMANOX_GUI_TEST_MAIN(TestContactEditor)
#include "test_contact_editor.moc"
