// The to-do list: the grid over the to-do table (headings, one row per slot
// in slot order, the date column's time rule) and the ways it opens the
// to-do editor: a click, a double click, Enter and "View Entry".

#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <cmath>

#include "store/cp1253.h"
#include "tests/gui/gui_test_support.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

human todo(const char* day, const char* month, const char* year, const char* hour,
           const char* minutes, const char* type, const std::string& descriptionUtf8 = {},
           const std::string& forWhomUtf8 = {}) {
  human r;
  r[1] = day;
  r[2] = month;
  r[3] = year;
  r[4] = hour;
  r[5] = minutes;
  r[6] = type;
  r[7] = cp1253::fromUtf8(descriptionUtf8).bytes;
  r[8] = cp1253::fromUtf8(forWhomUtf8).bytes;
  return r;
}

// Writes the to-dos (an empty record leaves its slot empty) and starts the
// program; a reminder for a date near today is answered "No".
bool startWith(Program& program, const std::vector<human>& todos) {
  Store store;
  for (const human& t : todos) {
    ++store.todoCount;
    if (!t.empty()) store.todos.setRecord(store.todoCount, t);
  }
  if (!test::writeInfoFile(store)) return false;
  ModalWatcher reminder(ModalWatcher::clickButton("BitBtn2"));
  return program.start();
}

void click(TForm1& form, const char* name) {
  QTest::mouseClick(almanox::test::control<QPushButton>(form, QLatin1String(name)), Qt::LeftButton);
}

QTableView* grid(TForm1& form) { return almanox::test::control<QTableView>(form, "StringGrid3"); }

QString cell(TForm1& form, int row, int column) {
  QAbstractItemModel* model = grid(form)->model();
  return model->data(model->index(row, column)).toString();
}

QPoint rowCentre(TForm1& form, int slot) {
  return grid(form)->visualRect(grid(form)->model()->index(slot - 1, 2)).center();
}

QString statusLine(TForm1& form) { return almanox::test::control<QLabel>(form, "Label34")->text(); }

QString editText(TForm1& form, const char* name) {
  return almanox::test::control<QLineEdit>(form, QLatin1String(name))->text();
}

std::vector<human> threeTodos() {
  return {todo("5", "3", "2010", "9", "30", "Call", "Ask about the chairs", "Bovarin Tobiah"),
          todo("6", "3", "2010", "", "", "Payment", "Λογαριασμός ρεύματος"),
          todo("7", "3", "2010", "18", "15", "Meeting", "Tile samples", "Thornquist Alva")};
}

}  // namespace

class TestTodoList : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void gridShowsEverySlotInSlotOrder();
  void dateColumnShowsTheTimeOnlyWithHourAndMinutes_data();
  void dateColumnShowsTheTimeOnlyWithHourAndMinutes();
  void noEntriesLeaveTheHeadingsOnly();
  void clickOnARowOpensItInTheEditor();
  void doubleClickAndEnterOpenTheCurrentRow_data();
  void doubleClickAndEnterOpenTheCurrentRow();
  void doubleClickLeavesTheOpenedEntryAsItWas();
  void viewEntryOpensTheCurrentToDoOnly();
  void newEntryAndCancel();
  void marksReadOnLightAndDarkPalettes();
  void aSeriesFromAServerIsMarkedRecurring();
};

void TestTodoList::gridShowsEverySlotInSlotOrder() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  // Slot 3 is empty, and the descriptions are not in any sorted order.
  std::vector<human> todos = threeTodos();
  todos.insert(todos.begin() + 2, human{});
  todos.push_back(todo("1", "1", "2011", "8", "00", "Deadline", "Accounts", "Αλεξίου Ρένα"));
  QVERIFY(startWith(program, todos));
  TForm1& form = program.form;
  click(form, "BitBtn33");
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox4")});
  auto* view = almanox::test::control<QGroupBox>(form, "GroupBox4");
  QCOMPARE(view->title(), QStringLiteral("To Do List"));

  QAbstractItemModel* model = grid(form)->model();
  QCOMPARE(model->columnCount(), 5);
  QCOMPARE(model->rowCount(), 5);
  QStringList headings;
  for (int column = 0; column < 5; ++column)
    headings << model->headerData(column, Qt::Horizontal).toString();
  QCOMPARE(headings, (QStringList{"Date", "Time", "Type", "For whom", "Description"}));
  // Row numbers are slot numbers.
  QCOMPARE(model->headerData(3, Qt::Vertical).toInt(), 4);

  const QList<QStringList> rows = {
      {"5/3/2010", "09:30", "Call", "Bovarin Tobiah", "Ask about the chairs"},
      {"6/3/2010", "", "Payment", "", "Λογαριασμός ρεύματος"},
      {"", "", "", "", ""},
      {"7/3/2010", "18:15", "Meeting", "Thornquist Alva", "Tile samples"},
      {"1/1/2011", "08:00", "Deadline", "Αλεξίου Ρένα", "Accounts"},
  };
  for (int row = 0; row < 5; ++row) {
    QStringList shown;
    for (int column = 0; column < 5; ++column) shown << cell(form, row, column);
    QCOMPARE(shown, rows[row]);
  }
  // Sorted by type, a column of its own now.
  QTest::mouseClick(grid(form)->horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(grid(form)->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
  QStringList types;
  for (int row = 0; row < 5; ++row) types << cell(form, row, 2);
  QCOMPARE(types, (QStringList{"", "Call", "Deadline", "Meeting", "Payment"}));
  QVERIFY(grid(form)->editTriggers() == QAbstractItemView::NoEditTriggers);
  QVERIFY(!grid(form)->isSortingEnabled());
}

void TestTodoList::dateColumnShowsTheTimeOnlyWithHourAndMinutes_data() {
  QTest::addColumn<QString>("hour");
  QTest::addColumn<QString>("minutes");
  QTest::addColumn<QString>("shown");
  QTest::newRow("both") << "9"
                        << "30"
                        << "09:30";
  QTest::newRow("a synced 09:00") << "9"
                                  << "0"
                                  << "09:00";
  QTest::newRow("hour only") << "9"
                             << ""
                             << "";
  QTest::newRow("minutes only") << ""
                                << "30"
                                << "";
  QTest::newRow("not a time") << "9"
                              << "75"
                              << "9:75";
}

void TestTodoList::dateColumnShowsTheTimeOnlyWithHourAndMinutes() {
  QFETCH(QString, hour);
  QFETCH(QString, minutes);
  QFETCH(QString, shown);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  const std::string h = hour.toStdString(), m = minutes.toStdString();
  QVERIFY(startWith(program, {todo("5", "3", "2010", h.c_str(), m.c_str(), "Call")}));
  click(program.form, "BitBtn33");
  QCOMPARE(cell(program.form, 0, 0), QStringLiteral("5/3/2010"));
  QCOMPARE(cell(program.form, 0, 1), shown);
}

void TestTodoList::noEntriesLeaveTheHeadingsOnly() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, {}));
  click(program.form, "BitBtn33");
  QCOMPARE(grid(program.form)->model()->rowCount(), 0);
  QVERIFY(grid(program.form)->horizontalHeader()->isVisible());
  // Nothing to view: the button is off, and pressing it opens nothing.
  auto* view = almanox::test::control<QPushButton>(program.form, "BitBtn12");
  QVERIFY(!view->isEnabled());
  click(program.form, "BitBtn12");
  QCOMPARE(test::visibleViews(program.form), QStringList{QStringLiteral("GroupBox4")});
}

void TestTodoList::clickOnARowOpensItInTheEditor() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, threeTodos()));
  TForm1& form = program.form;
  click(form, "BitBtn33");
  QCOMPARE(statusLine(form), QStringLiteral(" Contact:0/0  To Do:0/3"));

  QTest::mouseClick(grid(form)->viewport(), Qt::LeftButton, {}, rowCentre(form, 2));
  QCOMPARE(program.globals.store.currentTodo, 2);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox5")});
  QCOMPARE(editText(form, "Edit29"), QStringLiteral("Λογαριασμός ρεύματος"));
  QCOMPARE(editText(form, "Edit24"), QStringLiteral("6"));
  QCOMPARE(statusLine(form), QStringLiteral(" Contact:0/0  To Do:2/3"));

  // Back in the list, the row opened last is still the marked one.
  click(form, "BitBtn33");
  QCOMPARE(grid(form)->currentIndex().row(), 1);
}

void TestTodoList::doubleClickAndEnterOpenTheCurrentRow_data() {
  QTest::addColumn<bool>("byEnter");
  QTest::newRow("double click") << false;
  QTest::newRow("Enter") << true;
}

void TestTodoList::doubleClickAndEnterOpenTheCurrentRow() {
  QFETCH(bool, byEnter);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, threeTodos()));
  TForm1& form = program.form;
  click(form, "BitBtn33");
  QTableView* table = grid(form);
  if (byEnter) {
    // Down to the third row with the keyboard: the row becomes the current
    // to-do, but only Enter opens it.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(program.globals.store.currentTodo, 3);
    QCOMPARE(statusLine(form), QStringLiteral(" Contact:0/0  To Do:3/3"));
    QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox4")});
    QTest::keyClick(table, Qt::Key_Return);
  } else {
    // Through the window, as the mouse does it: press, release, press and
    // the double click, each to the widget under the pointer.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {},
                       table->viewport()->mapTo(&form, rowCentre(form, 3)));
    QCOMPARE(program.globals.store.currentTodo, 3);
  }
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox5")});
  QCOMPARE(editText(form, "Edit29"), QStringLiteral("Tile samples"));
  QCOMPARE(editText(form, "Edit35"), QStringLiteral("Thornquist Alva"));
}

void TestTodoList::doubleClickLeavesTheOpenedEntryAsItWas() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  std::vector<human> todos;
  for (int i = 1; i <= 30; ++i) {
    todos.push_back(todo("5", "3", "2010", "9", "30", "Call", "Entry " + std::to_string(i)));
  }
  QVERIFY(startWith(program, todos));
  TForm1& form = program.form;
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // Once open, so that the editor is laid out: where its controls lie.
  click(form, "BitBtn33");
  QTableView* table = grid(form);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowCentre(form, 1));
  auto* completed = almanox::test::control<QCheckBox>(form, "CheckBox1");
  QVERIFY(completed->isVisible());
  const QPoint spot = completed->mapTo(&form, completed->rect().center());

  // The row that lies under the editor's "Completed" box: the first click
  // of the double click opens the entry, and the second must not land on
  // the box that has appeared under the mouse.
  click(form, "BitBtn33");
  const QModelIndex row = table->indexAt(table->viewport()->mapFrom(&form, spot));
  QVERIFY(row.isValid());
  QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, spot);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox5")});
  QCOMPARE(program.globals.store.currentTodo, row.row() + 1);
  QCOMPARE(editText(form, "Edit29"), QStringLiteral("Entry %1").arg(row.row() + 1));
  QVERIFY(!completed->isChecked());
}

void TestTodoList::viewEntryOpensTheCurrentToDoOnly() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, threeTodos()));
  TForm1& form = program.form;
  click(form, "BitBtn33");
  auto* view = almanox::test::control<QPushButton>(form, "BitBtn12");
  QCOMPARE(view->text(), QStringLiteral("&View Entry"));
  QVERIFY(!view->isEnabled());  // no current to-do yet

  // The current to-do set elsewhere (a search result) is what it opens.
  click(form, "BitBtn13");
  program.globals.store.currentTodo = 1;
  click(form, "BitBtn33");
  QVERIFY(view->isEnabled());
  click(form, "BitBtn12");
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox5")});
  QCOMPARE(editText(form, "Edit29"), QStringLiteral("Ask about the chairs"));
}

void TestTodoList::newEntryAndCancel() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(startWith(program, threeTodos()));
  TForm1& form = program.form;
  click(form, "BitBtn33");
  QCOMPARE(almanox::test::control<QPushButton>(form, "BitBtn11")->text(),
           QStringLiteral("&New Entry"));
  click(form, "BitBtn11");
  QCOMPARE(program.globals.store.currentTodo, 4);
  QCOMPARE(program.globals.store.todoCount, 4);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox5")});

  // Left without a word typed, the new entry leaves no blank row behind;
  // one typed into stays until it is saved or discarded.
  click(form, "BitBtn33");
  QCOMPARE(program.globals.store.todoCount, 3);
  QCOMPARE(grid(form)->model()->rowCount(), 3);
  QCOMPARE(statusLine(form), QStringLiteral(" Contact:0/0  To Do:4/3"));
  click(form, "BitBtn11");
  QCOMPARE(program.globals.store.currentTodo, 4);
  QCOMPARE(program.globals.store.todoCount, 4);
  QTest::keyClicks(almanox::test::control<QLineEdit>(form, "Edit29"), QStringLiteral("Call"));
  {
    ModalWatcher keep(ModalWatcher::clickButton("stayButton"));
    click(form, "BitBtn33");
  }
  QCOMPARE(program.globals.store.todoCount, 4);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox5")});
  almanox::test::control<QLineEdit>(form, "Edit29")->clear();

  click(form, "BitBtn33");
  QCOMPARE(program.globals.store.todoCount, 3);
  QCOMPARE(almanox::test::control<QPushButton>(form, "BitBtn13")->text(),
           QStringLiteral("&Cancel"));
  click(form, "BitBtn13");
  QVERIFY(test::visibleViews(form).isEmpty());
  QCOMPARE(form.height(), 500);  // the list's cancel only hides the views
}

// The overdue red and the completed grey, on the palette's own list
// background, at the 4.5:1 asked of text, light or dark.
void TestTodoList::marksReadOnLightAndDarkPalettes() {
  auto luminance = [](const QColor& c) {
    auto channel = [](double v) {
      v /= 255.0;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
  };
  auto contrast = [&](const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  };
  const QPalette saved = QApplication::palette();
  QPalette dark = saved;
  dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
  QPalette light = saved;
  light.setColor(QPalette::Base, Qt::white);
  light.setColor(QPalette::Text, Qt::black);
  WorkDir work;
  QVERIFY(work.ok());
  human done = todo("1", "1", "2000", "", "", "Call", "Done");
  done[9] = "YES";
  Program program;
  QVERIFY(startWith(program, {todo("1", "1", "2000", "", "", "Call", "Late"), done}));
  for (const QPalette& palette : {light, dark}) {
    QApplication::setPalette(palette);
    click(program.form, "BitBtn33");
    QAbstractItemModel* model = grid(program.form)->model();
    for (int row = 0; row < 2; ++row) {
      const QColor shown =
          model->data(model->index(row, 0), Qt::ForegroundRole).value<QBrush>().color();
      const double ratio = contrast(shown, palette.color(QPalette::Base));
      QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("row %1: %2 on %3, %4:1")
                                            .arg(row)
                                            .arg(shown.name(), palette.color(QPalette::Base).name())
                                            .arg(ratio)));
    }
    // Overdue still reads as red.
    const QColor late = model->data(model->index(0, 0), Qt::ForegroundRole).value<QBrush>().color();
    QVERIFY(late.red() > late.green() + 40);
  }
  QApplication::setPalette(saved);
}

void TestTodoList::aSeriesFromAServerIsMarkedRecurring() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  std::vector<human> todos = threeTodos();
  todos[1][10] = "FREQ=WEEKLY;BYDAY=MO";  // as the sync writes a series
  todos[2][10] = "kept as read";          // anything else in field 10 is no mark
  QVERIFY(startWith(program, todos));
  TForm1& form = program.form;
  click(form, "BitBtn33");
  QCOMPARE(cell(form, 0, 2), QStringLiteral("Call"));
  QCOMPARE(cell(form, 1, 2), QStringLiteral("\u21BB Payment"));
  QCOMPARE(cell(form, 2, 2), QStringLiteral("Meeting"));
  QAbstractItemModel* model = grid(form)->model();
  QCOMPARE(model->data(model->index(1, 2), Qt::ToolTipRole).toString(),
           QStringLiteral("Overdue\nRecurring: the next one of a series"));
}

ALMANOX_GUI_TEST_MAIN(TestTodoList)
#include "test_todo_list.moc"
