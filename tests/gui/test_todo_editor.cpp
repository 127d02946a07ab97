// The to-do editor: new entries and where they go, the date picker, loading
// and saving a slot (fields without an edit kept as they were), the
// completed box, deleting, a to-do for the current contact, and what the
// user is told when a save cannot happen.

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/confirmunit.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "tests/gui/gui_test_support.h"
#include "ui/clock.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

std::string cp(const std::string& utf8) { return cp1253::fromUtf8(utf8).bytes; }

human todo(const std::string& descriptionUtf8, const char* completed = "NO") {
  human r;
  r[1] = "5";
  r[2] = "3";
  r[3] = "2010";
  r[4] = "9";
  r[5] = "30";
  r[6] = "Call";
  r[7] = cp(descriptionUtf8);
  r[8] = "Bovarin Tobiah";
  r[9] = completed;
  r[20] = "02/03/2010 09:00:00";
  return r;
}

// A to-do with every one of its 21 fields set, 10 to 19 and 21 included.
human fullTodo() {
  human r = todo("Λογαριασμός ρεύματος", "YES");
  for (int f = 10; f <= 19; ++f) r[f] = cp("πεδίο " + std::to_string(f));
  r[21] = "kept as read";
  return r;
}

// Writes the contacts and to-dos (an empty to-do leaves its slot empty) and
// starts the program; a reminder for a date near today is answered "No".
bool startWith(Program& program, const std::vector<human>& todos,
               const std::vector<human>& contacts = {}) {
  Store store;
  for (const human& c : contacts) test::putContact(store, c);
  for (const human& t : todos) {
    ++store.todoCount;
    if (!t.empty()) store.todos.setRecord(store.todoCount, t);
  }
  if (!test::writeInfoFile(store)) return false;
  ModalWatcher reminder(ModalWatcher::clickButton("BitBtn2"));
  return program.start();
}

template <typename T = QWidget>
T* get(TForm1& form, const char* name) {
  T* widget = almanox::test::control<T>(form, QLatin1String(name));
  if (!widget) qWarning("no widget %s", name);
  return widget;
}

void click(TForm1& form, const char* name) {
  QTest::mouseClick(get<QPushButton>(form, name), Qt::LeftButton);
}

QLineEdit* edit(TForm1& form, const char* name) { return get<QLineEdit>(form, name); }

// Types `text` over what the edit holds, one key at a time; keyClicks()
// knows only ASCII, and the user types Greek too.
void typeOver(QLineEdit* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  for (QChar ch : text) {
    QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

void retype(TForm1& form, const char* name, const QString& text) {
  typeOver(edit(form, name), text);
}

// Opens a slot in the editor the way a user does: the list, then its row.
void open(TForm1& form, int slot) {
  click(form, "BitBtn33");
  auto* grid = get<QTableView>(form, "StringGrid3");
  const QRect row = grid->visualRect(grid->model()->index(slot - 1, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
}

QString statusLine(TForm1& form) { return get<QLabel>(form, "Label34")->text(); }

QStringList views(TForm1& form) { return test::visibleViews(form); }

const QStringList kEditor{QStringLiteral("GroupBox5")};

std::string field(const Store& store, int slot, int f) {
  return std::string(store.todos.field(slot, f));
}

}  // namespace

class TestTodoEditor : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void controlsCarryTheirLabels();
  void newEntryTakesTheFirstEmptySlot_data();
  void newEntryTakesTheFirstEmptySlot();
  void datePickerFillsDayMonthAndYear_data();
  void datePickerFillsDayMonthAndYear();
  void typedDateMovesThePicker_data();
  void typedDateMovesThePicker();
  void saveLeavesTheFocusInTheFirstField_data();
  void saveLeavesTheFocusInTheFirstField();
  void saveAndReloadKeepEveryField();
  void completedOnlyForYes_data();
  void completedOnlyForYes();
  void cancelLeavesTheSlotAsItWas();
  void deleteAsksAndMovesLaterSlotsDown_data();
  void deleteAsksAndMovesLaterSlotsDown();
  void deleteWithoutAnEntryDoesNothing();
  void newToDoForTheContactNamesIt_data();
  void newToDoForTheContactNamesIt();
  void newToDoWithoutAContactNameMakesNoEntry_data();
  void newToDoWithoutAContactNameMakesNoEntry();
  void refusedSaveKeepsTheEntry_data();
  void refusedSaveKeepsTheEntry();
  void readOnlyChangesNothing_data();
  void readOnlyChangesNothing();
  void fullListTakesNoNewEntry();
  void characterOutsideTheCodePageIsRefused_data();
  void characterOutsideTheCodePageIsRefused();
};

void TestTodoEditor::controlsCarryTheirLabels() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, {}));
  TForm1& form = program.form;
  click(form, "BitBtn34");
  QCOMPARE(get<QGroupBox>(form, "GroupBox5")->title(), QStringLiteral("To Do Information"));
  const std::pair<const char*, const char*> labelled[] = {
      {"Edit24", "Day"},         {"Edit25", "Month"},    {"Edit26", "Year"},
      {"Edit27", "Hour"},        {"Edit28", "Minutes"},  {"ComboBox1", "Type"},
      {"Edit29", "Description"}, {"Edit35", "For Whom"},
  };
  for (const auto& [name, label] : labelled) {
    QWidget* w = get(form, name);
    QVERIFY2(w, name);
    QCOMPARE(w->accessibleName(), QLatin1String(label));
    // The caption beside it says the same.
    bool captioned = false;
    for (QLabel* l : form.findChildren<QLabel*>())
      captioned |= l->buddy() == w && l->text() == label;
    QVERIFY2(captioned, name);
  }
  auto* type = get<QComboBox>(form, "ComboBox1");
  QVERIFY(type->isEditable());
  QStringList types;
  for (int i = 0; i < type->count(); ++i) types << type->itemText(i);
  QCOMPARE(types, (QStringList{"Reminder", "Meeting", "Payment", "Call", "Deadline", "Other"}));
  QCOMPARE(get<QCheckBox>(form, "CheckBox1")->text(), QStringLiteral("Completed"));
  QVERIFY(get<QDateEdit>(form, "DateTimePicker1")->calendarPopup());
  QCOMPARE(get(form, "BitBtn9")->toolTip(), QStringLiteral("Save changes"));
  QCOMPARE(get(form, "BitBtn10")->toolTip(), QStringLiteral("Cancel Changes"));
  QCOMPARE(get<QPushButton>(form, "BitBtn18")->text(), QStringLiteral("&New Entry"));
  QCOMPARE(get<QPushButton>(form, "BitBtn21")->text(), QStringLiteral("&Delete"));
}

void TestTodoEditor::newEntryTakesTheFirstEmptySlot_data() {
  QTest::addColumn<QByteArray>("route");  // buttons pressed in turn
  QTest::addColumn<int>("used");          // to-do slots in the file (0 = empty)
  QTest::addColumn<int>("gap");           // a slot left empty among them
  QTest::addColumn<int>("slot");
  QTest::addColumn<int>("count");
  QTest::newRow("BitBtn34, empty table") << QByteArray("BitBtn34") << 0 << 0 << 1 << 1;
  QTest::newRow("BitBtn11 of the list") << QByteArray("BitBtn33 BitBtn11") << 0 << 0 << 1 << 1;
  // The entry New made is empty until saved, so the next New takes it again.
  QTest::newRow("BitBtn18 after a New") << QByteArray("BitBtn34 BitBtn18") << 0 << 0 << 1 << 1;
  QTest::newRow("after the last") << QByteArray("BitBtn34") << 2 << 0 << 3 << 3;
  QTest::newRow("into a gap") << QByteArray("BitBtn34") << 4 << 3 << 3 << 4;
}

void TestTodoEditor::newEntryTakesTheFirstEmptySlot() {
  QFETCH(QByteArray, route);
  QFETCH(int, used);
  QFETCH(int, gap);
  QFETCH(int, slot);
  QFETCH(int, count);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  std::vector<human> todos;
  for (int s = 1; s <= used; ++s) todos.push_back(s == gap ? human{} : todo("entry"));
  QVERIFY(startWith(program, todos));
  TForm1& form = program.form;
  // What the type and the completed box showed before does not carry over:
  // the editor is built (shown once by the navigator) and left behind.
  form.showView(5);
  form.hideAllViews();
  auto* type = get<QComboBox>(form, "ComboBox1");
  auto* completed = get<QCheckBox>(form, "CheckBox1");
  type->setEditText(QStringLiteral("Payment"));
  completed->setChecked(true);
  edit(form, "Edit29")->setText(QStringLiteral("left over"));

  const QString before = gui::nowStamp();
  for (const QByteArray& name : route.split(' ')) click(form, name.constData());
  const QString after = gui::nowStamp();

  QCOMPARE(program.globals.store.currentTodo, slot);
  QCOMPARE(program.globals.store.todoCount, count);
  QVERIFY(program.globals.store.todos.isEmpty(slot));
  QCOMPARE(views(form), kEditor);
  QCOMPARE(statusLine(form), QStringLiteral(" Contact:0/0  To Do:%1/%2").arg(slot).arg(count));
  const QDate today = QDate::currentDate();
  QCOMPARE(edit(form, "Edit24")->text(), QString::number(today.day()));
  QCOMPARE(edit(form, "Edit25")->text(), QString::number(today.month()));
  QCOMPARE(edit(form, "Edit26")->text(), QString::number(today.year()));
  QCOMPARE(edit(form, "Edit27")->text(), QString());
  QCOMPARE(edit(form, "Edit28")->text(), QStringLiteral("00"));
  QCOMPARE(edit(form, "Edit29")->text(), QString());
  QCOMPARE(edit(form, "Edit35")->text(), QString());
  const QString stamp = get<QLabel>(form, "Label36")->text();
  QVERIFY2(stamp == before || stamp == after, qPrintable(stamp));
  // A new entry is open and of the first type, whatever was shown before.
  QCOMPARE(type->currentText(), QStringLiteral("Reminder"));
  QVERIFY(!completed->isChecked());
  QVERIFY(get(form, "BitBtn9")->isEnabled());
}

void TestTodoEditor::datePickerFillsDayMonthAndYear_data() {
  QTest::addColumn<QDate>("picked");
  QTest::addColumn<QString>("day");
  QTest::addColumn<QString>("month");
  QTest::addColumn<QString>("year");
  QTest::newRow("5 March 2010") << QDate(2010, 3, 5) << "5"
                                << "3"
                                << "2010";
  QTest::newRow("31 December 1999") << QDate(1999, 12, 31) << "31"
                                    << "12"
                                    << "1999";
  QTest::newRow("1 October 2030") << QDate(2030, 10, 1) << "1"
                                  << "10"
                                  << "2030";
}

void TestTodoEditor::datePickerFillsDayMonthAndYear() {
  QFETCH(QDate, picked);
  QFETCH(QString, day);
  QFETCH(QString, month);
  QFETCH(QString, year);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, {}));
  TForm1& form = program.form;
  click(form, "BitBtn34");
  retype(form, "Edit24", QStringLiteral("17"));
  // Chosen in the picker's calendar.
  auto* picker = get<QDateEdit>(form, "DateTimePicker1");
  picker->calendarWidget()->setSelectedDate(picked);
  QCOMPARE(picker->date(), picked);
  QCOMPARE(edit(form, "Edit24")->text(), day);
  QCOMPARE(edit(form, "Edit25")->text(), month);
  QCOMPARE(edit(form, "Edit26")->text(), year);
}

void TestTodoEditor::typedDateMovesThePicker_data() {
  QTest::addColumn<QString>("day");
  QTest::addColumn<QString>("month");
  QTest::addColumn<QString>("year");
  QTest::addColumn<QDate>("shown");  // what the picker shows; invalid: as it was
  QTest::newRow("a date") << "20"
                          << "12"
                          << "2026" << QDate(2026, 12, 20);
  QTest::newRow("with leading zeros") << "05"
                                      << "03"
                                      << "2010" << QDate(2010, 3, 5);
  QTest::newRow("no such day") << "31"
                               << "2"
                               << "2027" << QDate();
  QTest::newRow("no year") << "20"
                           << "12"
                           << "" << QDate();
  QTest::newRow("a word") << "20"
                          << "Dec"
                          << "2026" << QDate();
}

// What is typed shows in the picker at once, and the fields stay as typed.
void TestTodoEditor::typedDateMovesThePicker() {
  QFETCH(QString, day);
  QFETCH(QString, month);
  QFETCH(QString, year);
  QFETCH(QDate, shown);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, {}));
  TForm1& form = program.form;
  click(form, "BitBtn34");
  auto* picker = get<QDateEdit>(form, "DateTimePicker1");
  const QDate before = picker->date();
  // Emptied first: a date half typed moves nothing.
  for (const char* part : {"Edit24", "Edit25", "Edit26"}) {
    edit(form, part)->selectAll();
    QTest::keyClick(edit(form, part), Qt::Key_Delete);
  }
  QCOMPARE(picker->date(), before);
  retype(form, "Edit26", year);
  retype(form, "Edit24", day);
  retype(form, "Edit25", month);
  QCOMPARE(picker->date(), shown.isValid() ? shown : before);
  QCOMPARE(edit(form, "Edit24")->text(), day);
  QCOMPARE(edit(form, "Edit25")->text(), month);
  QCOMPARE(edit(form, "Edit26")->text(), year);
}

void TestTodoEditor::saveLeavesTheFocusInTheFirstField_data() {
  QTest::addColumn<bool>("byEnter");
  QTest::newRow("the Save button") << false;
  QTest::newRow("Enter in a field") << true;
}

void TestTodoEditor::saveLeavesTheFocusInTheFirstField() {
  QFETCH(bool, byEnter);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, {todo("Pay the rent")}));
  TForm1& form = program.form;
  open(form, 1);
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  retype(form, "Edit29", QStringLiteral("Pay the rent today"));
  if (byEnter) {
    QTest::keyClick(edit(form, "Edit29"), Qt::Key_Return);
  } else {
    click(form, "BitBtn9");
  }
  QCOMPARE(field(program.globals.store, 1, 7), std::string("Pay the rent today"));
  QCOMPARE(views(form), kEditor);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit(form, "Edit24")));
}

void TestTodoEditor::saveAndReloadKeepEveryField() {
  WorkDir work;
  QVERIFY(work.ok());
  const human original = fullTodo();
  {
    Program program;
    QVERIFY(startWith(program, {todo("first"), original}));
    TForm1& form = program.form;
    open(form, 2);
    QCOMPARE(views(form), kEditor);
    QCOMPARE(edit(form, "Edit29")->text(), QStringLiteral("Λογαριασμός ρεύματος"));
    QCOMPARE(get<QLabel>(form, "Label36")->text(), QStringLiteral("02/03/2010 09:00:00"));
    QVERIFY(get<QCheckBox>(form, "CheckBox1")->isChecked());

    retype(form, "Edit24", QStringLiteral("07"));
    retype(form, "Edit27", QStringLiteral("18"));
    retype(form, "Edit28", QStringLiteral("5"));
    auto* type = get<QComboBox>(form, "ComboBox1");
    typeOver(type->lineEdit(), QStringLiteral("Οδοντίατρος"));
    retype(form, "Edit29", QStringLiteral("Γενέθλια Φοίβης: δώρο"));
    retype(form, "Edit35", QStringLiteral("Δροσοβάλτη Φοίβη"));
    auto* completed = get<QCheckBox>(form, "CheckBox1");
    QTest::mouseClick(completed, Qt::LeftButton, {}, QPoint(8, completed->height() / 2));

    ModalWatcher watcher(ModalWatcher::reject());
    click(form, "BitBtn9");
    QCOMPARE(watcher.count(), 0);
    QCOMPARE(views(form), kEditor);
    // The list shows the saved entry.
    auto* grid = get<QTableView>(form, "StringGrid3");
    QCOMPARE(grid->model()->data(grid->model()->index(1, 0)).toString(),
             QStringLiteral("07/3/2010"));
    QCOMPARE(grid->model()->data(grid->model()->index(1, 1)).toString(), QStringLiteral("18:05"));
    QCOMPARE(grid->model()->data(grid->model()->index(1, 2)).toString(),
             QStringLiteral("Οδοντίατρος"));
    QCOMPARE(grid->model()->data(grid->model()->index(1, 4)).toString(),
             QStringLiteral("Γενέθλια Φοίβης: δώρο"));
  }

  Store saved;
  QCOMPARE(loadDataFile(kDataFileName, saved).outcome, LoadOutcome::loaded);
  QCOMPARE(saved.todoCount, 2);
  human expected = original;
  expected[1] = "07";
  expected[4] = "18";
  expected[5] = "5";
  expected[6] = cp("Οδοντίατρος");
  expected[7] = cp("Γενέθλια Φοίβης: δώρο");
  expected[8] = cp("Δροσοβάλτη Φοίβη");
  expected[9] = "NO";
  for (int f = 1; f <= kFields; ++f) {
    QVERIFY2(field(saved, 2, f) == expected[f], qPrintable(QString::number(f)));
  }
  QCOMPARE(field(saved, 1, 7), std::string("first"));

  // Started again, the editor shows what was saved.
  Program again;
  ModalWatcher reminder(ModalWatcher::clickButton("BitBtn2"));
  QVERIFY(again.start());
  open(again.form, 2);
  QCOMPARE(edit(again.form, "Edit29")->text(), QStringLiteral("Γενέθλια Φοίβης: δώρο"));
  QCOMPARE(get<QComboBox>(again.form, "ComboBox1")->currentText(), QStringLiteral("Οδοντίατρος"));
  QCOMPARE(edit(again.form, "Edit28")->text(), QStringLiteral("5"));
  QVERIFY(!get<QCheckBox>(again.form, "CheckBox1")->isChecked());
}

void TestTodoEditor::completedOnlyForYes_data() {
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<bool>("ticked");
  QTest::addColumn<QByteArray>("saved");
  QTest::newRow("YES") << QByteArray("YES") << true << QByteArray("YES");
  QTest::newRow("NO") << QByteArray("NO") << false << QByteArray("NO");
  QTest::newRow("yes") << QByteArray("yes") << false << QByteArray("NO");
  QTest::newRow("YES and a blank") << QByteArray("YES ") << false << QByteArray("NO");
  QTest::newRow("empty") << QByteArray() << false << QByteArray("NO");
  QTest::newRow("1") << QByteArray("1") << false << QByteArray("NO");
}

void TestTodoEditor::completedOnlyForYes() {
  QFETCH(QByteArray, stored);
  QFETCH(bool, ticked);
  QFETCH(QByteArray, saved);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, {todo("flag", stored.constData())}));
  TForm1& form = program.form;
  // What the box showed before must not matter: the editor is built (shown
  // once by the navigator) and left behind with the box set.
  form.showView(5);
  form.hideAllViews();
  auto* completed = get<QCheckBox>(form, "CheckBox1");
  completed->setChecked(!ticked);
  open(form, 1);
  QCOMPARE(completed->isChecked(), ticked);
  click(form, "BitBtn9");
  QCOMPARE(field(program.globals.store, 1, 9), saved.toStdString());
  Store reloaded;
  loadDataFile(kDataFileName, reloaded);
  QCOMPARE(field(reloaded, 1, 9), saved.toStdString());
}

void TestTodoEditor::cancelLeavesTheSlotAsItWas() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, {todo("as it was")}));
  TForm1& form = program.form;
  const QByteArray file = test::readFile(QStringLiteral("info.alx"));
  open(form, 1);
  retype(form, "Edit29", QStringLiteral("changed my mind"));
  click(form, "BitBtn10");
  QVERIFY(views(form).isEmpty());
  QCOMPARE(form.height(), 60);
  QCOMPARE(program.globals.sizeMode, 1);
  QCOMPARE(field(program.globals.store, 1, 7), std::string("as it was"));
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), file);
  click(form, "BitBtn35");
  open(form, 1);
  QCOMPARE(edit(form, "Edit29")->text(), QStringLiteral("as it was"));
}

void TestTodoEditor::deleteAsksAndMovesLaterSlotsDown_data() {
  QTest::addColumn<QByteArray>("answer");  // the confirmation's button, or none
  QTest::addColumn<bool>("deleted");
  QTest::newRow("Yes") << QByteArray("BitBtn1") << true;
  QTest::newRow("No") << QByteArray("BitBtn2") << false;
  QTest::newRow("window closed") << QByteArray() << false;
}

void TestTodoEditor::deleteAsksAndMovesLaterSlotsDown() {
  QFETCH(QByteArray, answer);
  QFETCH(bool, deleted);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(
      startWith(program, {todo("one"), todo("two"), todo("three"), todo("four"), todo("five")}));
  TForm1& form = program.form;
  const QByteArray file = test::readFile(QStringLiteral("info.alx"));
  open(form, 3);
  QCOMPARE(edit(form, "Edit29")->text(), QStringLiteral("three"));

  ModalWatcher watcher(answer.isEmpty() ? ModalWatcher::reject()
                                        : ModalWatcher::clickButton(answer.constData()));
  click(form, "BitBtn21");
  QCOMPARE(watcher.names(), QStringList{QStringLiteral("Confirm")});
  QCOMPARE(program.windows.confirm.Memo1->toPlainText(),
           QStringLiteral("Are you sure you want to delete?"));
  QCOMPARE(views(form), kEditor);  // the view stays either way

  const Store& store = program.globals.store;
  if (!deleted) {
    QCOMPARE(store.todoCount, 5);
    QCOMPARE(field(store, 3, 7), std::string("three"));
    QCOMPARE(edit(form, "Edit29")->text(), QStringLiteral("three"));
    QCOMPARE(test::readFile(QStringLiteral("info.alx")), file);
    return;
  }
  QCOMPARE(store.todoCount, 4);
  QCOMPARE(field(store, 3, 7), std::string("four"));
  QCOMPARE(field(store, 4, 7), std::string("five"));
  QVERIFY(store.todos.isEmpty(5));
  // The editor no longer shows the deleted entry, and cannot save it over
  // the one that took its slot.
  QCOMPARE(store.currentTodo, 0);
  QCOMPARE(edit(form, "Edit29")->text(), QString());
  QVERIFY(!get(form, "BitBtn9")->isEnabled());
  QCOMPARE(statusLine(form), QStringLiteral(" Contact:0/0  To Do:0/4"));
  QCOMPARE(get<QTableView>(form, "StringGrid3")->model()->rowCount(), 4);
  Store reloaded;
  loadDataFile(kDataFileName, reloaded);
  QCOMPARE(reloaded.todoCount, 4);
  QCOMPARE(field(reloaded, 3, 7), std::string("four"));
}

void TestTodoEditor::deleteWithoutAnEntryDoesNothing() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, {todo("one"), todo("two")}));
  TForm1& form = program.form;
  const QByteArray file = test::readFile(QStringLiteral("info.alx"));
  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn1"));
  // No entry opened since start-up: the button is off, and the handler
  // itself, however reached, asks nothing and deletes nothing.
  QCOMPARE(program.globals.store.currentTodo, 0);
  form.showView(5);
  QVERIFY(!get(form, "BitBtn21")->isEnabled());
  QVERIFY(QMetaObject::invokeMethod(get(form, "GroupBox5"), "BitBtn21Click"));
  QVERIFY(QMetaObject::invokeMethod(get(form, "GroupBox5"), "BitBtn9Click"));
  QCOMPARE(watcher.count(), 0);
  QCOMPARE(program.globals.store.todoCount, 2);
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), file);
}

void TestTodoEditor::newToDoForTheContactNamesIt_data() {
  QTest::addColumn<QString>("last");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("forWhom");
  QTest::newRow("Latin") << "Duzur"
                         << "Duriderireru"
                         << "Duzur Duriderireru";
  QTest::newRow("Greek") << "Δροσοβάλτη"
                         << "Φοίβη"
                         << "Δροσοβάλτη Φοίβη";
  QTest::newRow("last name only") << "Wendmoor"
                                  << ""
                                  << "Wendmoor ";
}

void TestTodoEditor::newToDoForTheContactNamesIt() {
  QFETCH(QString, last);
  QFETCH(QString, first);
  QFETCH(QString, forWhom);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, {todo("one")},
                    {test::contact("Ardanel", "Mirela"),
                     test::contact(last.toStdString(), first.toStdString())}));
  program.globals.store.currentContact = 2;
  // The contact editor's "New To Do" asks the main window for this.
  program.form.newTodoForCurrentContact();
  QCOMPARE(views(program.form), kEditor);
  QCOMPARE(program.globals.store.currentTodo, 2);
  QCOMPARE(program.globals.store.todoCount, 2);
  QCOMPARE(edit(program.form, "Edit35")->text(), forWhom);
  QCOMPARE(edit(program.form, "Edit29")->text(), QString());

  click(program.form, "BitBtn9");
  QCOMPARE(field(program.globals.store, 2, 8), cp(forWhom.toStdString()));
}

void TestTodoEditor::newToDoWithoutAContactNameMakesNoEntry_data() {
  QTest::addColumn<int>("currentContact");
  QTest::newRow("no current contact") << 0;
  QTest::newRow("a new contact not yet saved") << 2;
}

void TestTodoEditor::newToDoWithoutAContactNameMakesNoEntry() {
  QFETCH(int, currentContact);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, {todo("one")}, {test::contact("Ardanel", "Mirela")}));
  program.globals.store.currentContact = currentContact;
  ModalWatcher watcher(ModalWatcher::reject());
  program.form.newTodoForCurrentContact();
  QCOMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts().value(0).contains(QLatin1String("no contact")),
           qPrintable(watcher.texts().value(0)));
  QCOMPARE(program.globals.store.todoCount, 1);
  QCOMPARE(program.globals.store.currentTodo, 0);
  QVERIFY(views(program.form).isEmpty());
}

void TestTodoEditor::refusedSaveKeepsTheEntry_data() {
  QTest::addColumn<bool>("badChecksum");  // else the write fails
  QTest::addColumn<QString>("says");
  QTest::newRow("a contact's checksum") << true << "Problem Σταχτοπούλου - 2";
  QTest::newRow("the write fails") << false << "Your changes were not saved.";
}

void TestTodoEditor::refusedSaveKeepsTheEntry() {
  QFETCH(bool, badChecksum);
  QFETCH(QString, says);
  WorkDir work;
  QVERIFY(work.ok());
  {
    Store store;
    test::putContact(store, test::contact("Ardanel", "Mirela"));
    test::putContact(store, test::contact("Σταχτοπούλου", "Ιφιγένεια"));
    if (badChecksum) store.contacts.setField(2, kChecksumField, "1");
    test::putTodo(store, todo("before"));
    QVERIFY(test::writeInfoFile(store));
  }
  const QByteArray file = test::readFile(QStringLiteral("info.alx"));
  Program program;
  {
    ModalWatcher reminder(ModalWatcher::clickButton("BitBtn2"));
    QVERIFY(program.start());
  }
  TForm1& form = program.form;
  open(form, 1);
  retype(form, "Edit29", QStringLiteral("after"));

  ModalWatcher watcher(ModalWatcher::reject());
  {
    std::unique_ptr<test::FileSizeLimit> limit;
    if (!badChecksum) limit = std::make_unique<test::FileSizeLimit>(16);
    click(form, "BitBtn9");
  }
  QCOMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts().value(0).startsWith(says), qPrintable(watcher.texts().value(0)));
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), file);
  // In memory and on screen as typed, ready to be saved once the cause is
  // mended.
  QCOMPARE(field(program.globals.store, 1, 7), std::string("after"));
  QCOMPARE(views(form), kEditor);
  QCOMPARE(edit(form, "Edit29")->text(), QStringLiteral("after"));
  QCOMPARE(program.globals.store.currentTodo, 1);
}

void TestTodoEditor::readOnlyChangesNothing_data() {
  QTest::addColumn<QByteArray>("button");  // empty: a to-do for the current contact
  QTest::newRow("Save") << QByteArray("BitBtn9");
  QTest::newRow("Delete") << QByteArray("BitBtn21");
  QTest::newRow("New Entry") << QByteArray("BitBtn18");
  QTest::newRow("BitBtn34") << QByteArray("BitBtn34");
  QTest::newRow("for the contact") << QByteArray();
}

void TestTodoEditor::readOnlyChangesNothing() {
  QFETCH(QByteArray, button);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, {todo("one"), todo("two")}, {test::contact("Ardanel", "Mirela")}));
  TForm1& form = program.form;
  const QByteArray file = test::readFile(QStringLiteral("info.alx"));
  open(form, 2);
  retype(form, "Edit29", QStringLiteral("typed"));
  // As the start-up leaves it when the data file could not be read.
  Store& store = program.globals.store;
  store.readOnlyReason = "info.alx could not be read.";

  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn1"));
  if (button.isEmpty()) {
    form.newTodoForCurrentContact();
  } else {
    click(form, button.constData());
  }
  QCOMPARE(watcher.count(), 1);  // no confirmation is asked first
  QVERIFY2(watcher.texts().value(0).contains(QLatin1String("read-only")),
           qPrintable(watcher.texts().value(0)));
  QCOMPARE(store.todoCount, 2);
  QCOMPARE(store.currentTodo, 2);
  QCOMPARE(field(store, 2, 7), std::string("two"));
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), file);
  QCOMPARE(views(form), kEditor);
  QCOMPARE(edit(form, "Edit29")->text(), QStringLiteral("typed"));
}

void TestTodoEditor::fullListTakesNoNewEntry() {
  WorkDir work;
  QVERIFY(work.ok());
  {
    Store store;
    test::fillFull(store, gui::today());
    QVERIFY(test::writeInfoFile(store));
  }
  Program program;
  {
    ModalWatcher reminder(ModalWatcher::clickButton("BitBtn2"));
    QVERIFY(program.start());
  }
  TForm1& form = program.form;
  const Store& store = program.globals.store;
  QCOMPARE(store.todoCount, 5000);
  const int contact = store.currentContact;
  for (int round = 0; round < 2; ++round) {
    ModalWatcher watcher(ModalWatcher::reject());
    if (round == 0) {
      click(form, "BitBtn34");
    } else {
      form.newTodoForCurrentContact();
    }
    QCOMPARE(watcher.count(), 1);
    QVERIFY2(watcher.texts().value(0).startsWith(QLatin1String("The to-do list is full")),
             qPrintable(watcher.texts().value(0)));
    QCOMPARE(store.todoCount, 5000);
    QCOMPARE(store.currentTodo, 0);
    QCOMPARE(store.currentContact, contact);
    QVERIFY(views(form).isEmpty());
  }
}

void TestTodoEditor::characterOutsideTheCodePageIsRefused_data() {
  QTest::addColumn<QByteArray>("control");
  QTest::addColumn<QString>("label");
  QTest::newRow("Description") << QByteArray("Edit29") << "Description";
  QTest::newRow("For Whom") << QByteArray("Edit35") << "For Whom";
  QTest::newRow("Type") << QByteArray("ComboBox1") << "Type";
  QTest::newRow("Day") << QByteArray("Edit24") << "Day";
}

void TestTodoEditor::characterOutsideTheCodePageIsRefused() {
  QFETCH(QByteArray, control);
  QFETCH(QString, label);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, {todo("one")}));
  TForm1& form = program.form;
  const QByteArray file = test::readFile(QStringLiteral("info.alx"));
  open(form, 1);
  retype(form, "Edit27", QStringLiteral("11"));  // a change elsewhere, kept back too
  const QString typed = QStringLiteral("Жук");   // Cyrillic: not in the Greek code page
  QLineEdit* line = control == "ComboBox1" ? get<QComboBox>(form, "ComboBox1")->lineEdit()
                                           : edit(form, control.constData());
  typeOver(line, typed);

  ModalWatcher watcher(ModalWatcher::reject());
  click(form, "BitBtn9");
  QCOMPARE(watcher.count(), 1);
  const QString text = watcher.texts().value(0);
  QVERIFY2(text.contains(label + QStringLiteral(": ")) && text.contains(QStringLiteral("\"Ж\"")),
           qPrintable(text));
  QCOMPARE(field(program.globals.store, 1, 4), std::string("9"));
  QCOMPARE(field(program.globals.store, 1, 7), std::string("one"));
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), file);
  QCOMPARE(line->text(), typed);
  QCOMPARE(views(form), kEditor);
}

ALMANOX_GUI_TEST_MAIN(TestTodoEditor)
#include "test_todo_editor.moc"
