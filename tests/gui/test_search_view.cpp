// The search view as a user meets it: the reminder at start-up, the search
// buttons, the day spinner, the word edit, the field look-up, the results
// grid and what a click and a double click on a row do.

#include <QApplication>
#include <QBrush>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "search/search_results_view.h"
#include "store/cp1253.h"
#include "tests/gui/gui_test_support.h"
#include "ui/clock.h"
#include "ui/qt_text.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

template <typename T>
T* find(QWidget& parent, const char* name) {
  auto* form = qobject_cast<TForm1*>(&parent);
  T* widget = form ? almanox::test::control<T>(*form, QLatin1String(name))
                   : parent.findChild<T*>(QLatin1String(name));
  if (!widget) qWarning("no widget named %s", name);
  return widget;
}

void click(QWidget& parent, const char* name) {
  QTest::mouseClick(find<QPushButton>(parent, name), Qt::LeftButton);
}

// Types `text` as a keyboard would, one character after the other; QTest's
// own keyClicks knows only ASCII.
void typeText(QWidget* widget, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &release);
  }
}

// The texts the grid shows, or nothing when it is hidden.
QStringList gridTexts(QWidget& parent) {
  auto* grid = find<QTableWidget>(parent, "StringGrid2");
  QStringList texts;
  if (!grid->isVisible()) return texts;
  for (int row = 0; row < grid->rowCount(); ++row) texts << grid->item(row, 0)->text();
  return texts;
}

QPoint rowCentre(QTableWidget* grid, int row) {
  return grid->visualItemRect(grid->item(row, 0)).center();
}

// Each click comes later than a double-click interval after the last one,
// so that two clicks on different rows never make a double click.
int pause() { return QApplication::doubleClickInterval() + 10; }

void clickRow(QWidget& parent, int row) {
  auto* grid = find<QTableWidget>(parent, "StringGrid2");
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowCentre(grid, row), pause());
}

// As the mouse sends it: a click, then the second press as a double click,
// then its release. QTest's mouseDClick alone sends only the middle event.
void doubleClickRow(QWidget& parent, int row) {
  auto* grid = find<QTableWidget>(parent, "StringGrid2");
  const QPoint at = rowCentre(grid, row);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at, pause());
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
}

std::string dayPlus(const Date& today, int days) { return std::to_string(today.day + days); }

// A small organiser dated from today. Day numbers past the end of the month
// are still whole numbers, and the searches compare them as such.
//   contact 1  birthday today                  contact 2  name day in 3 days
//   contact 3  no dates
//   to-do 1    today, open                     to-do 2    today, completed
//   to-do 3    in 2 days                       to-do 4    in 5 days
void writeOrganiser(const Date& today) {
  const std::string month = std::to_string(today.month);
  Store store;
  human first = test::contact("Δροσοβάλτη", "Φοίβη");
  first[10] = dayPlus(today, 0);
  first[11] = month;
  first[12] = "1980";
  test::putContact(store, first);
  human second = test::contact("Σαββίδου", "άννα");
  second[13] = dayPlus(today, 3);
  second[14] = month;
  test::putContact(store, second);
  test::putContact(store, test::contact("Σαββίδου", "Άννα"));
  auto todo = [&](int days, const char* type, const char* what, const char* forWhom,
                  const char* done) {
    human t;
    t[1] = dayPlus(today, days);
    t[2] = month;
    t[3] = std::to_string(today.year);  // a year of its own would be compared
    t[6] = type;
    t[7] = what;
    t[8] = cp1253::fromUtf8(forWhom).bytes;
    t[9] = done;
    test::putTodo(store, t);
  };
  todo(0, "Call", "Bank", "Φοίβη", "NO");
  todo(0, "Payment", "Rent", "", "YES");
  todo(2, "Meeting", "Review", "", "NO");
  todo(5, "Deadline", "Report", "", "NO");
  QVERIFY(test::writeInfoFile(store));
}

// The row texts of that organiser.
struct Rows {
  QString birthday, nameDay, call, rent, review, report, overdueCall, wordContact, wordCall, anna;
};

Rows rows(const Date& today) {
  const QString d = QString::number(today.day);
  const QString m = QString::number(today.month);
  const QString y = QString::number(today.year);
  auto plus = [&](int days) { return QString::number(today.day + days); };
  return Rows{
      d + "/" + m + "/1980 Birthday:Δροσοβάλτη Φοίβη",
      plus(3) + "/" + m + "         Nameday:Σαββίδου άννα",
      d + "/" + m + "/" + y + " Call:Bank-Φοίβη",
      d + "/" + m + "/" + y + " Payment:Rent-",
      plus(2) + "/" + m + "/" + y + " Meeting:Review-",
      plus(5) + "/" + m + "/" + y + " Deadline:Report-",
      d + "/" + m + "/" + y + " To Do:Call Bank Φοίβη",
      QStringLiteral("Contact:Δροσοβάλτη Φοίβη"),
      " To Do :" + d + "/" + m + "/" + y + " Call:Bank Φοίβη",
      QStringLiteral("Contact:Σαββίδου άννα"),
  };
}

// A navigator that only records what the view asked of it, for the one test
// that looks at the view on its own.
class RecordingNavigator : public gui::Navigator {
 public:
  explicit RecordingNavigator(Store& store) : store_(store) {}
  void setSize(int mode) override { calls << QStringLiteral("setSize %1").arg(mode); }
  void hideAllViews() override { calls << QStringLiteral("hideAllViews"); }
  void showView(int n) override { calls << QStringLiteral("showView %1").arg(n); }
  void refreshStatusLine() override { calls << QStringLiteral("refreshStatusLine"); }
  bool saveData() override { return false; }
  bool confirm(const QString&) override { return false; }
  void loadContactEditor() override {
    calls << QStringLiteral("loadContactEditor %1").arg(store_.currentContact);
  }
  void refillContactGrid() override {}
  void loadTodoEditor() override {
    calls << QStringLiteral("loadTodoEditor %1").arg(store_.currentTodo);
  }
  void refillTodoGrid() override {}
  void newTodo() override {}
  void newTodoForCurrentContact() override {}
  bool mayLeaveEditors() override { return true; }
  void lookUp(const QString&) override {}
  void countObligations() override {}
  void applyCaptions(Language) override {}

  QStringList calls;

 private:
  Store& store_;
};

}  // namespace

class TestSearchView : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void reminderAnsweredYesShowsItsRows();
  void searchButtonsFillTheGrid_data();
  void searchButtonsFillTheGrid();
  void upDown1ChangesTheCaptionAndSearches();
  void clickSelectsAndDoubleClickOpensTheRecord();
  void doubleClickAsksTheNavigatorForTheEditor();
  void aCountAnsweredNoStillShowsTodaysResults();
  void lookUpShowsTheViewAndSearchesTheText();
  void moreThan200ResultsAreCountedNotShown();
  void aWordTheCodePageCannotHoldIsRefused();
  void obligationsFromTheToolsView_data();
  void obligationsFromTheToolsView();
  void closeButtonFoldsTheWindow();
  void overdueGoesByTheYearAndTheListAgrees();
};

void TestSearchView::reminderAnsweredYesShowsItsRows() {
  WorkDir work;
  QVERIFY(work.ok());
  const Date today = gui::today();
  writeOrganiser(today);

  Program program;
  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn1"));
  QVERIFY(program.start());
  TForm1& form = program.form;

  QCOMPARE(watcher.names(), QStringList{QStringLiteral("allert")});
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox3")});
  QCOMPARE(form.height(), 500);
  const Rows r = rows(today);
  QCOMPARE(gridTexts(form), (QStringList{r.birthday, r.call, r.rent}));
  QCOMPARE(find<QLineEdit>(form, "Edit23")->text(), QStringLiteral("  3 Results found"));
  auto* grid = find<QTableWidget>(form, "StringGrid2");
  QCOMPARE(grid->columnCount(), 1);
  QCOMPARE(grid->columnWidth(0), 550);
  QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Description"));
  QCOMPARE(find<QSpinBox>(form, "UpDown1")->value(), 4);
}

void TestSearchView::searchButtonsFillTheGrid_data() {
  QTest::addColumn<QString>("action");  // a button, or "Enter" in Edit34
  QTest::addColumn<QString>("word");    // typed into Edit34 first
  QTest::addColumn<QStringList>("shown");
  QTest::addColumn<QString>("count");
  const Rows r = rows(gui::today());
  QTest::newRow("BitBtn15: today, one day either side")
      << "BitBtn15"
      << "" << QStringList{r.birthday, r.call, r.rent} << "  3 Results found";
  QTest::newRow("BitBtn24: four days either side")
      << "BitBtn24"
      << "" << QStringList{r.birthday, r.nameDay, r.call, r.rent, r.review} << "  5 Results found";
  QTest::newRow("BitBtn23: overdue and not completed")
      << "BitBtn23"
      << "" << QStringList{r.overdueCall} << "  1 Results found";
  QTest::newRow("BitBtn16: a word without accents")
      << "BitBtn16"
      << "φοιβη" << QStringList{r.wordContact, r.wordCall} << "  2 Results found";
  QTest::newRow("Enter: capitals, not the accented capital")
      << "Enter"
      << "ΑΝΝΑ" << QStringList{r.anna} << "  1 Results found";
  QTest::newRow("nothing found") << "BitBtn16"
                                 << "zzz" << QStringList{} << " No results found!";
  QTest::newRow("Enter on an empty edit") << "Enter"
                                          << "" << QStringList{} << " No results found!";
}

void TestSearchView::searchButtonsFillTheGrid() {
  QFETCH(QString, action);
  QFETCH(QString, word);
  QFETCH(QStringList, shown);
  QFETCH(QString, count);
  WorkDir work;
  QVERIFY(work.ok());
  writeOrganiser(gui::today());
  Program program;
  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn2"));
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn32");
  // The reminder was answered "No": the view was not opened, but it shows
  // today's obligations all the same.
  {
    const Rows r = rows(gui::today());
    QCOMPARE(gridTexts(form), (QStringList{r.birthday, r.call, r.rent}));
  }

  auto* edit = find<QLineEdit>(form, "Edit34");
  edit->clear();
  typeText(edit, word);
  if (action == QLatin1String("Enter")) {
    QTest::keyClick(edit, Qt::Key_Return);
  } else {
    click(form, action.toLatin1().constData());
  }

  QCOMPARE(gridTexts(form), shown);
  QCOMPARE(find<QTableWidget>(form, "StringGrid2")->isVisible(), !shown.isEmpty());
  QCOMPARE(find<QLineEdit>(form, "Edit23")->text(), count);
  QCOMPARE(watcher.count(), 1);  // only the reminder
}

void TestSearchView::upDown1ChangesTheCaptionAndSearches() {
  WorkDir work;
  QVERIFY(work.ok());
  const Date today = gui::today();
  writeOrganiser(today);
  Program program;
  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn2"));
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn32");
  // Setting the spinner at start-up did not search: the rows are today's
  // obligations of the start-up's count.
  QCOMPARE(gridTexts(form).size(), 3);

  auto* upDown = find<QSpinBox>(form, "UpDown1");
  auto* around = find<QPushButton>(form, "BitBtn24");
  const Rows r = rows(today);
  QTest::keyClick(upDown, Qt::Key_Up);
  QCOMPARE(upDown->value(), 5);
  QCOMPARE(program.globals.daysAround, 5);
  QCOMPARE(around->text(), QStringLiteral("Search 5 days Arround"));
  QCOMPARE(gridTexts(form),
           (QStringList{r.birthday, r.nameDay, r.call, r.rent, r.review, r.report}));

  QTest::keyClick(upDown, Qt::Key_Down);
  QTest::keyClick(upDown, Qt::Key_Down);
  QCOMPARE(around->text(), QStringLiteral("Search 3 days Arround"));
  QCOMPARE(gridTexts(form), (QStringList{r.birthday, r.nameDay, r.call, r.rent, r.review}));

  // A typed position counts once it is entered.
  upDown->selectAll();
  QTest::keyClicks(upDown, QStringLiteral("1"));
  QCOMPARE(around->text(), QStringLiteral("Search 3 days Arround"));
  QTest::keyClick(upDown, Qt::Key_Return);
  QCOMPARE(program.globals.daysAround, 1);
  QCOMPARE(around->text(), QStringLiteral("Search 1 days Arround"));
  QCOMPARE(gridTexts(form), (QStringList{r.birthday, r.call, r.rent}));

  // The around button searches with the spinner's days.
  click(form, "BitBtn23");
  click(form, "BitBtn24");
  QCOMPARE(gridTexts(form), (QStringList{r.birthday, r.call, r.rent}));
}

void TestSearchView::clickSelectsAndDoubleClickOpensTheRecord() {
  WorkDir work;
  QVERIFY(work.ok());
  writeOrganiser(gui::today());
  Program program;
  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn2"));
  QVERIFY(program.start());
  TForm1& form = program.form;
  Store& store = program.globals.store;
  click(form, "BitBtn32");
  click(form, "BitBtn24");  // birthday 1, name day 2, to-dos 1, 2, 3
  QCOMPARE(gridTexts(form).size(), 5);
  QCOMPARE(store.currentContact, 1);
  QCOMPARE(store.currentTodo, 0);
  auto* status = find<QLabel>(form, "Label34");

  clickRow(form, 2);
  QCOMPARE(program.globals.selectedResult, 3);
  QCOMPARE(store.currentContact, 1);  // a click only selects
  QCOMPARE(store.currentTodo, 0);

  doubleClickRow(form, 1);  // the name day of contact 2
  QCOMPARE(program.globals.selectedResult, 2);
  QCOMPARE(store.currentContact, 2);
  QCOMPARE(store.currentTodo, 0);
  QCOMPARE(status->text(), QStringLiteral(" Contact:2/3  To Do:0/4"));
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox1")});
  QCOMPARE(find<QLineEdit>(form, "Edit1")->text(), gui::fromTable(store.contacts.field(2, 1)));

  // The contact editor has taken the place of the search view; the grid is
  // still there to be reached again.
  click(form, "BitBtn32");
  doubleClickRow(form, 4);  // to-do 3
  QCOMPARE(program.globals.selectedResult, 5);
  QCOMPARE(store.currentTodo, 3);
  QCOMPARE(store.currentContact, 2);
  QCOMPARE(status->text(), QStringLiteral(" Contact:2/3  To Do:3/4"));
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox5")});
  QCOMPARE(find<QLineEdit>(form, "Edit29")->text(), gui::fromTable(store.todos.field(3, 7)));
}

void TestSearchView::doubleClickAsksTheNavigatorForTheEditor() {
  Globals globals;
  Store& store = globals.store;
  store.contacts.setField(7, 1, "Kappa");
  store.contactCount = 7;
  store.todos.setField(4, 7, "Call Kappa");
  store.todoCount = 4;
  RecordingNavigator navigator(store);
  gui::SearchResultsView view(globals, navigator);
  view.resize(640, 450);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));

  QTest::keyClicks(view.Edit34, QStringLiteral("kappa"));
  QTest::keyClick(view.Edit34, Qt::Key_Enter);
  QCOMPARE(gridTexts(view), (QStringList{"Contact:Kappa ", " To Do :// :Call Kappa "}));
  QVERIFY(navigator.calls.isEmpty());

  doubleClickRow(view, 0);
  doubleClickRow(view, 1);
  QCOMPARE(navigator.calls, (QStringList{"loadContactEditor 7", "refreshStatusLine",
                                         "loadTodoEditor 4", "refreshStatusLine"}));
  QCOMPARE(store.currentContact, 7);
  QCOMPARE(store.currentTodo, 4);
}

void TestSearchView::aCountAnsweredNoStillShowsTodaysResults() {
  WorkDir work;
  QVERIFY(work.ok());
  writeOrganiser(gui::today());
  Program program;
  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn2"));
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn32");
  find<QLineEdit>(form, "Edit34")->setText(QStringLiteral("ΑΝΝΑ"));
  click(form, "BitBtn16");
  QCOMPARE(gridTexts(form), QStringList{rows(gui::today()).anna});

  // The obligations count from the tools view, answered "No": the view is
  // not opened, but it no longer shows the earlier word search.
  click(form, "BitBtn31");
  click(form, "BitBtn20");
  QCOMPARE(watcher.count(), 2);
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox6"});

  click(form, "BitBtn32");
  const Rows r = rows(gui::today());
  QCOMPARE(gridTexts(form), (QStringList{r.birthday, r.call, r.rent}));
  QCOMPARE(find<QLineEdit>(form, "Edit23")->text(), QStringLiteral("  3 Results found"));
  doubleClickRow(form, 0);
  QCOMPARE(program.globals.store.currentContact, 1);
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox1"});
}

void TestSearchView::lookUpShowsTheViewAndSearchesTheText() {
  WorkDir work;
  QVERIFY(work.ok());
  writeOrganiser(gui::today());
  Program program;
  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn2"));
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn27");

  form.lookUp(QStringLiteral("Φοίβη"));
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox3")});
  QCOMPARE(find<QLineEdit>(form, "Edit34")->text(), QStringLiteral("Φοίβη"));
  const Rows r = rows(gui::today());
  QCOMPARE(gridTexts(form), (QStringList{r.wordContact, r.wordCall}));
  QCOMPARE(find<QLineEdit>(form, "Edit23")->text(), QStringLiteral("  2 Results found"));
}

void TestSearchView::moreThan200ResultsAreCountedNotShown() {
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  for (int i = 1; i <= 250; ++i)
    test::putContact(store, test::contact("Common", std::to_string(i)));
  QVERIFY(test::writeInfoFile(store));
  Program program;
  ModalWatcher watcher(ModalWatcher::reject());
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn32");

  form.lookUp(QStringLiteral("common"));
  const QStringList shown = gridTexts(form);
  QCOMPARE(shown.size(), 200);
  QCOMPARE(shown.first(), QStringLiteral("Contact:Common 1"));
  QCOMPARE(shown.last(), QStringLiteral("Contact:Common 200"));
  QCOMPARE(find<QLineEdit>(form, "Edit23")->text(),
           QStringLiteral("200 Results found (250 in all, more not shown)"));
  QCOMPARE(watcher.count(), 0);
}

void TestSearchView::aWordTheCodePageCannotHoldIsRefused() {
  WorkDir work;
  QVERIFY(work.ok());
  writeOrganiser(gui::today());
  Program program;
  ModalWatcher watcher(ModalWatcher::reject());
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn32");
  click(form, "BitBtn23");
  const QStringList before = gridTexts(form);
  QCOMPARE(before.size(), 1);

  auto* edit = find<QLineEdit>(form, "Edit34");
  edit->setText(QStringLiteral("Φοίβη 中"));
  click(form, "BitBtn16");
  QCOMPARE(watcher.count(), 2);  // the reminder, then the refusal
  QVERIFY2(watcher.texts().value(1).contains(QStringLiteral("中")),
           qPrintable(watcher.texts().value(1)));
  QCOMPARE(gridTexts(form), before);
  QCOMPARE(edit->text(), QStringLiteral("Φοίβη 中"));  // kept, to be corrected
}

void TestSearchView::obligationsFromTheToolsView_data() {
  QTest::addColumn<QByteArray>("answer");
  QTest::addColumn<bool>("opensResults");
  QTest::newRow("yes") << QByteArray("BitBtn1") << true;
  QTest::newRow("no") << QByteArray("BitBtn2") << false;
}

void TestSearchView::obligationsFromTheToolsView() {
  QFETCH(QByteArray, answer);
  QFETCH(bool, opensResults);
  WorkDir work;
  QVERIFY(work.ok());
  writeOrganiser(gui::today());
  Program program;
  ModalWatcher watcher(ModalWatcher::clickButton(answer.constData()));
  QVERIFY(program.start());
  TForm1& form = program.form;
  QCOMPARE(watcher.count(), 1);
  click(form, "BitBtn31");
  click(form, "BitBtn32");
  click(form, "BitBtn23");  // something else in the grid first
  click(form, "BitBtn31");

  auto* check = find<QPushButton>(form, "BitBtn20");
  QCOMPARE(check->text(), QStringLiteral("Check T&hnigs to do (if any)"));
  click(form, "BitBtn20");
  QCOMPARE(watcher.names(), (QStringList{QStringLiteral("allert"), QStringLiteral("allert")}));
  QCOMPARE(test::visibleViews(form),
           QStringList{opensResults ? QStringLiteral("GroupBox3") : QStringLiteral("GroupBox6")});
  const Rows r = rows(gui::today());
  if (opensResults) QCOMPARE(gridTexts(form), (QStringList{r.birthday, r.call, r.rent}));
}

void TestSearchView::closeButtonFoldsTheWindow() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn32");
  QCOMPARE(form.height(), 500);
  click(form, "BitBtn5");
  QVERIFY(test::visibleViews(form).isEmpty());
  QCOMPARE(form.height(), 60);
  QCOMPARE(program.globals.sizeMode, 1);
}

// Last year's to-do of a later month is overdue, next year's of an earlier
// month is not (whatever today is, one of the two differs from a reckoning
// within the year), and the to-do list's red marks the same ones.
void TestSearchView::overdueGoesByTheYearAndTheListAgrees() {
  WorkDir work;
  QVERIFY(work.ok());
  const Date today = gui::today();
  Store store;
  auto todo = [&](int month, int year, const char* what) {
    human t;
    t[1] = "1";
    t[2] = std::to_string(month);
    t[3] = std::to_string(year);
    t[6] = "Payment";
    t[7] = what;
    test::putTodo(store, t);
  };
  todo(today.month % 12 + 1, today.year - 1, "Old bill");
  todo((today.month + 10) % 12 + 1, today.year + 1, "Next bill");
  QVERIFY(test::writeInfoFile(store));
  Program program;
  ModalWatcher watcher(ModalWatcher::reject());
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn32");
  click(form, "BitBtn23");
  const QString old = QStringLiteral("1/%1/%2 To Do:Payment Old bill ")
                          .arg(today.month % 12 + 1)
                          .arg(today.year - 1);
  QCOMPARE(gridTexts(form), QStringList{old});

  click(form, "BitBtn33");
  auto* list = find<QTableView>(form, "StringGrid3");
  QAbstractItemModel* model = list->model();
  QCOMPARE(model->rowCount(), 2);
  const QColor red = model->data(model->index(0, 0), Qt::ForegroundRole).value<QBrush>().color();
  QCOMPARE(model->data(model->index(0, 0), Qt::ToolTipRole).toString(), QStringLiteral("Overdue"));
  QVERIFY(red.red() > red.green() + 60);
  QVERIFY(!model->data(model->index(1, 0), Qt::ForegroundRole).isValid());
}

ALMANOX_GUI_TEST_MAIN(TestSearchView)
#include "test_search_view.moc"
