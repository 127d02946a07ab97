// The lists and the results as a new user meets them: the contact list in
// the order a Greek reader expects, result rows that open the record they
// name after a sort or a delete, the to-do list's sorting and marks, the
// consistency check's list of values held twice, and the names a screen
// reader gives the to-do editor's type box.

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "app/Unit1.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "tests/gui/contact_test_support.h"
#include "tests/gui/gui_test_support.h"
#include "ui/clock.h"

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

bool startWith(Program& program, const Store& store) {
  if (!test::writeInfoFile(store)) return false;
  ModalWatcher reminder(ModalWatcher::clickButton("BitBtn2"));
  return program.start();
}

QStringList column(QTableView* grid, int c) {
  QStringList texts;
  for (int r = 0; r < grid->model()->rowCount(); ++r) {
    texts << grid->model()->index(r, c).data().toString();
  }
  return texts;
}

void doubleClickCell(QTableWidget* grid, int row) {
  const QPoint at = grid->visualItemRect(grid->item(row, 0)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at,
                    QApplication::doubleClickInterval() + 10);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
}

human todo(int day, int month, int year, const char* what, const char* done = "NO") {
  human t;
  t[1] = std::to_string(day);
  t[2] = std::to_string(month);
  t[3] = std::to_string(year);
  t[6] = "Call";
  t[7] = what;
  t[9] = done;
  return t;
}

}  // namespace

class TestListsAndResults : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void contactsSortAsAGreekReaderExpects();
  void aResultOpensTheRecordItNames();
  void toDoListSortsAndMarks();
  void sharedValuesAreListedAndOpen();
  void typeBoxIsNamedType();
};

void TestListsAndResults::contactsSortAsAGreekReaderExpects() {
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  for (const char* name : {"Ωραιόπουλος", "Smith", "άννα", "Άλκηστις", "Βλάχος", "αλέξης"}) {
    test::putContact(store, test::person({{1, name}}));
  }
  Program program;
  QVERIFY(startWith(program, store));
  TForm1& form = program.form;
  // A save sorts the table.
  click(form, "BitBtn27");
  test::doubleClickRow(form, 0);
  test::type(editOf(form, 3), QStringLiteral("Odos 1"));
  click(form, "BitBtn3");
  QStringList names = column(test::contactGrid(form), 0);
  for (QString& n : names) n = n.trimmed();
  QCOMPARE(names, (QStringList{"αλέξης", "Άλκηστις", "άννα", "Βλάχος", "Ωραιόπουλος", "Smith"}));
  // The same order after the next start: the file keeps it.
  QCOMPARE(test::fieldText(*test::readBack(), 1, 1), QStringLiteral("αλέξης"));
  QCOMPARE(test::fieldText(*test::readBack(), 6, 1), QStringLiteral("Smith"));
}

void TestListsAndResults::aResultOpensTheRecordItNames() {
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  test::putContact(store, test::person({{1, "Alpha"}, {2, "Al"}}));
  test::putContact(store, test::person({{1, "Beta"}, {2, "Bob"}}));
  test::putContact(store, test::person({{1, "Gamma"}, {2, "Gus"}}));
  Program program;
  QVERIFY(startWith(program, store));
  TForm1& form = program.form;
  click(form, "BitBtn32");
  auto* results = test::control<QTableWidget>(form, "StringGrid2");
  test::type(test::control<QLineEdit>(form, "Edit34"), QStringLiteral("bob"));
  QTest::keyClick(test::control<QLineEdit>(form, "Edit34"), Qt::Key_Return);
  QCOMPARE(results->item(0, 0)->text(), QStringLiteral("Contact:Beta Bob"));

  // A new contact that sorts first moves Beta Bob from slot 2 to slot 3.
  click(form, "BitBtn28");
  test::type(editOf(form, 1), QStringLiteral("Aaron"));
  click(form, "BitBtn3");
  QCOMPARE(test::fieldText(program.globals.store, 3, 1), QStringLiteral("Beta"));
  click(form, "BitBtn32");
  QCOMPARE(results->rowCount(), 1);
  doubleClickCell(results, 0);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox1")});
  QCOMPARE(editOf(form, 1)->text(), QStringLiteral("Beta"));
  QCOMPARE(editOf(form, 2)->text(), QStringLiteral("Bob"));

  // Deleted, it is gone from the results too.
  {
    ModalWatcher watcher(answerOnceActive("BitBtn1"));
    click(form, "BitBtn17");
    QCOMPARE(watcher.count(), 1);
  }
  click(form, "BitBtn32");
  QVERIFY(!results->isVisible());
  QCOMPARE(test::control<QLineEdit>(form, "Edit23")->text(), QStringLiteral(" No results found!"));
}

void TestListsAndResults::toDoListSortsAndMarks() {
  WorkDir work;
  QVERIFY(work.ok());
  const Date today = gui::today();
  Store store;
  test::putTodo(store, todo(1, 1, today.year + 1, "next year"));
  test::putTodo(store, todo(1, 1, today.year - 1, "last year"));
  test::putTodo(store, todo(2, 1, today.year - 1, "done last year", "YES"));
  test::putTodo(store, todo(10, 12, today.year + 1, "late next year"));
  human undated;
  undated[7] = "undated";
  test::putTodo(store, undated);
  Program program;
  QVERIFY(startWith(program, store));
  TForm1& form = program.form;
  click(form, "BitBtn33");
  auto* grid = test::control<QTableView>(form, "StringGrid3");
  const QStringList entryOrder{"next year", "last year", "done last year", "late next year",
                               "undated"};
  QCOMPARE(column(grid, 4), entryOrder);

  QHeaderView* heading = grid->horizontalHeader();
  auto clickHeading = [&](int c) {
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(c) + 5, heading->height() / 2));
  };
  clickHeading(0);  // by date: the year counts, and "10/12" is after "1/1"
  QCOMPARE(column(grid, 4),
           (QStringList{"last year", "done last year", "next year", "late next year", "undated"}));
  clickHeading(0);
  QCOMPARE(column(grid, 4),
           (QStringList{"undated", "late next year", "next year", "done last year", "last year"}));
  // The view's order only: a row still opens its own entry, and the slots
  // stay where they are.
  const QRect row = grid->visualRect(grid->model()->index(1, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
  QCOMPARE(program.globals.store.currentTodo, 4);
  QCOMPARE(test::control<QLineEdit>(form, "Edit29")->text(), QStringLiteral("late next year"));
  QCOMPARE(program.globals.store.todos.field(1, 7), std::string("next year"));
  click(form, "BitBtn33");
  clickHeading(0);  // the third click: the order of entry again
  QCOMPARE(column(grid, 4), entryOrder);
  clickHeading(4);  // by description
  QCOMPARE(column(grid, 4),
           (QStringList{"done last year", "last year", "late next year", "next year", "undated"}));

  // Overdue stands out, completed is greyed; the others look as they did.
  auto mark = [&](const char* what) {
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
      if (grid->model()->index(r, 4).data().toString() == QLatin1String(what)) {
        return grid->model()->index(r, 0).data(Qt::ToolTipRole).toString();
      }
    }
    return QStringLiteral("(missing)");
  };
  QCOMPARE(mark("last year"), QStringLiteral("Overdue"));
  QCOMPARE(mark("done last year"), QStringLiteral("Completed"));
  QCOMPARE(mark("next year"), QString());
  QCOMPARE(mark("undated"), QString());
  for (int r = 0; r < grid->model()->rowCount(); ++r) {
    const QString what = grid->model()->index(r, 4).data().toString();
    const QVariant colour = grid->model()->index(r, 0).data(Qt::ForegroundRole);
    QCOMPARE(colour.isValid(),
             what == QLatin1String("last year") || what == QLatin1String("done last year"));
  }
}

void TestListsAndResults::sharedValuesAreListedAndOpen() {
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  test::putContact(store, test::person({{1, "Doe"}, {2, "Jane"}, {15, "Acme"}}));
  test::putContact(store, test::person({{1, "Roe"}, {2, "Rick"}, {15, "Acme"}}));
  test::putContact(store, test::person({{1, "Zorba"}, {2, "Jane"}}));
  Program program;
  QVERIFY(startWith(program, store));
  TForm1& form = program.form;
  click(form, "BitBtn31");
  click(form, "BitBtn26");
  QCOMPARE(test::control<QPlainTextEdit>(form, "Memo2")->toPlainText(), QStringLiteral("4"));
  auto* list = test::control<QTableWidget>(form, "SharedList");
  QStringList rows;
  for (int r = 0; r < list->rowCount(); ++r) {
    rows << list->item(r, 0)->text() + " | " + list->item(r, 1)->text() + " | " +
                list->item(r, 2)->text();
  }
  QCOMPARE(rows, (QStringList{"Doe Jane | First name | Jane", "Zorba Jane | First name | Jane",
                              "Doe Jane | Company | Acme", "Roe Rick | Company | Acme"}));

  doubleClickCell(list, 3);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox1")});
  QCOMPARE(program.globals.store.currentContact, 2);
  // The red field says who else holds its value.
  QVERIFY2(editOf(form, 15)->toolTip().contains(QLatin1String("Doe Jane")),
           qPrintable(editOf(form, 15)->toolTip()));
  QVERIFY(editOf(form, 1)->toolTip().isEmpty());

  // A row the contacts no longer bear out does not open someone else.
  test::type(editOf(form, 15), QStringLiteral("Other Ltd"));
  click(form, "BitBtn3");
  click(form, "BitBtn31");
  ModalWatcher watcher(answerOnceActive("none"));
  doubleClickCell(list, 3);
  QCOMPARE(watcher.count(), 1);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox6")});
  QCOMPARE(list->rowCount(), 2);  // checked again
}

void TestListsAndResults::typeBoxIsNamedType() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, Store()));
  click(program.form, "BitBtn34");
  auto* type = test::control<QComboBox>(program.form, "ComboBox1");
  QCOMPARE(type->currentText(), QStringLiteral("Reminder"));
  QCOMPARE(type->accessibleName(), QStringLiteral("Type"));
  QCOMPARE(type->lineEdit()->accessibleName(), QStringLiteral("Type"));
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(type->lineEdit());
  QVERIFY(field);
  QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Type"));
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(type);
  QVERIFY(box);
  QCOMPARE(box->role(), QAccessible::ComboBox);
  QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Type"));
  QCOMPARE(box->text(QAccessible::Value), QStringLiteral("Reminder"));
}

ALMANOX_GUI_TEST_MAIN(TestListsAndResults)
#include "test_lists_and_results.moc"
