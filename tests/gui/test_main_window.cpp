// The main window's frame: the navigation buttons and the views they open,
// the two sizes, the size button, the idle collapse and the clock.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include "tests/gui/gui_test_support.h"
#include "ui/clock.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

QPushButton* button(TForm1& form, const char* name) {
  return almanox::test::control<QPushButton>(form, QLatin1String(name));
}

void click(TForm1& form, const char* name) {
  QTest::mouseClick(button(form, name), Qt::LeftButton);
}

}  // namespace

class TestMainWindow : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void navigationOpensItsView_data();
  void navigationOpensItsView();
  void buttonsWithoutAViewHaveTheirHints();
  void viewsFitTheFullWindow();
  void sizeButtonTogglesBothModes();
  void idleClockCollapsesTheWindow();
  void navigationRestartsTheIdleCount();
  void clockShowsNow();
  void messageButtonOpensTheMessageWindow();
  void tabGoesThroughTheBarInOrder();
  void eachControlHasItsOwnAccessibleName();

 private:
  std::unique_ptr<WorkDir> work_;
  std::unique_ptr<Program> program_;
};

void TestMainWindow::init() {
  work_ = std::make_unique<WorkDir>();
  QVERIFY(work_->ok());
  program_ = std::make_unique<Program>();
  QVERIFY(program_->start());
  // The tests tick the clock themselves.
  almanox::test::control<QTimer>(program_->form, "Timer1")->stop();
}

void TestMainWindow::cleanup() {
  program_.reset();
  work_.reset();
}

void TestMainWindow::navigationOpensItsView_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<int>("view");
  QTest::addColumn<QString>("hint");
  QTest::newRow("BitBtn27 contacts")
      << QByteArray("BitBtn27") << 2 << "View the list with Contacts";
  QTest::newRow("BitBtn28 new contact") << QByteArray("BitBtn28") << 1 << "Create a new Contact";
  QTest::newRow("BitBtn32 search") << QByteArray("BitBtn32") << 3 << "Search for anything";
  QTest::newRow("BitBtn33 to-do list") << QByteArray("BitBtn33") << 4 << "View to do List";
  QTest::newRow("BitBtn34 new to-do") << QByteArray("BitBtn34") << 5 << "Create a new task to do";
  QTest::newRow("BitBtn31 tools") << QByteArray("BitBtn31") << 6 << "Go to tools ";
  QTest::newRow("BitBtn29 about") << QByteArray("BitBtn29") << 7
                                  << "Info about almanox - what is new";
}

void TestMainWindow::navigationOpensItsView() {
  QFETCH(QByteArray, name);
  QFETCH(int, view);
  QFETCH(QString, hint);
  TForm1& form = program_->form;
  // The news button also asks the (unreachable) site; its message is
  // answered.
  ModalWatcher watcher(ModalWatcher::reject());
  QPushButton* b = button(form, name.constData());
  QVERIFY(b);
  QCOMPARE(b->toolTip(), hint);

  // From the bar, and again from another open view.
  for (const char* before : {"", "BitBtn31"}) {
    if (*before) click(form, before);
    click(form, name.constData());
    QCOMPARE(form.size(), QSize(660, 500));
    QCOMPARE(program_->globals.sizeMode, 2);
    QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox%1").arg(view)});
  }
}

void TestMainWindow::buttonsWithoutAViewHaveTheirHints() {
  TForm1& form = program_->form;
  QCOMPARE(button(form, "BitBtn37")->toolTip(), QStringLiteral("Send a message to  veltrosoft"));
  QCOMPARE(button(form, "BitBtn35")->toolTip(), QStringLiteral("Minimize/Maximize the form"));
  QCOMPARE(button(form, "BitBtn30")->toolTip(),
           QStringLiteral("Click here to exit the application"));
}

void TestMainWindow::viewsFitTheFullWindow() {
  TForm1& form = program_->form;
  const QStringList captions = {"Contact Information", "  Contacts  ",      "Search Results",
                                "To Do List",          "To Do Information", "  Tools  ",
                                "  About   "};
  const char* opens[] = {"BitBtn28", "BitBtn27", "BitBtn32", "BitBtn33",
                         "BitBtn34", "BitBtn31", "BitBtn29"};
  const QRect full(0, 0, 660, 500);
  ModalWatcher watcher(ModalWatcher::reject());
  for (int n = 1; n <= 7; ++n) {
    click(form, opens[n - 1]);
    auto* view = almanox::test::control<QGroupBox>(form, QStringLiteral("GroupBox%1").arg(n));
    QVERIFY(view->isVisible());
    QCOMPARE(view->title(), captions[n - 1]);
    QCOMPARE(view->pos(), QPoint(10, 40));
    QVERIFY(full.contains(view->geometry()));
    // Every control inside a view gets at least the room its text asks for.
    // (A view that scrolls has its controls on a page that may be larger
    // than the view: those are reached by scrolling.)
    for (QWidget* child : view->findChildren<QWidget*>()) {
      if (!child->isVisibleTo(view)) continue;
      bool scrolled = false;
      for (QWidget* up = child->parentWidget(); up && up != view; up = up->parentWidget()) {
        scrolled = scrolled || qobject_cast<QScrollArea*>(up) != nullptr;
      }
      if (!scrolled) {
        QVERIFY2(view->rect().contains(child->geometry()), qPrintable(child->objectName()));
      }
      if (qobject_cast<QLabel*>(child) || qobject_cast<QPushButton*>(child)) {
        QVERIFY2(child->width() >= child->sizeHint().width(), qPrintable(child->objectName()));
        QVERIFY2(child->height() >= child->minimumSizeHint().height(),
                 qPrintable(child->objectName()));
      }
    }
  }
  for (QWidget* label : {static_cast<QWidget*>(almanox::test::control<QLabel>(form, "Label2")),
                         static_cast<QWidget*>(almanox::test::control<QLabel>(form, "Label34"))}) {
    QVERIFY(QRect(0, 0, 660, 40).contains(label->geometry()));
  }
}

void TestMainWindow::sizeButtonTogglesBothModes() {
  TForm1& form = program_->form;
  // In the bar: opens the full window and shows no view.
  click(form, "BitBtn35");
  QCOMPARE(form.size(), QSize(660, 500));
  QCOMPARE(program_->globals.sizeMode, 2);
  QVERIFY(test::visibleViews(form).isEmpty());
  // At full size: back to the bar.
  click(form, "BitBtn35");
  QCOMPARE(form.size(), QSize(660, 60));
  QCOMPARE(program_->globals.sizeMode, 1);

  // Collapsing leaves an open view open underneath the bar.
  click(form, "BitBtn33");
  click(form, "BitBtn35");
  QCOMPARE(form.height(), 60);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox4")});
  click(form, "BitBtn35");
  QCOMPARE(form.height(), 500);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox4")});
}

void TestMainWindow::idleClockCollapsesTheWindow() {
  TForm1& form = program_->form;
  auto* timer = almanox::test::control<QTimer>(form, "Timer1");
  QCOMPARE(timer->interval(), 100);
  click(form, "BitBtn27");
  test::tick(timer, 5000);
  QCOMPARE(form.height(), 500);
  test::tick(timer);
  QCOMPARE(form.height(), 60);
  QCOMPARE(form.width(), 660);
  // The size mode stays, but the size button goes by the height: its first
  // press opens the folded window again, with the view it had.
  QCOMPARE(program_->globals.sizeMode, 2);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox2")});
  click(form, "BitBtn35");
  QCOMPARE(form.height(), 500);
  QCOMPARE(program_->globals.sizeMode, 2);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox2")});
  click(form, "BitBtn35");
  QCOMPARE(form.height(), 60);
  QCOMPARE(program_->globals.sizeMode, 1);
}

void TestMainWindow::navigationRestartsTheIdleCount() {
  TForm1& form = program_->form;
  auto* timer = almanox::test::control<QTimer>(form, "Timer1");
  for (const char* name : {"BitBtn27", "BitBtn32", "BitBtn33", "BitBtn35"}) {
    click(form, "BitBtn31");
    test::tick(timer, 3000);
    click(form, name);
    if (QLatin1String(name) == QLatin1String("BitBtn35")) click(form, "BitBtn35");
    test::tick(timer, 3000);
    QVERIFY2(form.height() == 500, name);
  }
}

void TestMainWindow::clockShowsNow() {
  TForm1& form = program_->form;
  auto* label = almanox::test::control<QLabel>(form, "Label2");
  QString before = QStringLiteral("Now:") + gui::nowStamp();
  test::tick(almanox::test::control<QTimer>(form, "Timer1"));
  QString after = QStringLiteral("Now:") + gui::nowStamp();
  QVERIFY2(label->text() == before || label->text() == after, qPrintable(label->text()));
}

void TestMainWindow::messageButtonOpensTheMessageWindow() {
  ModalWatcher watcher(ModalWatcher::reject());
  click(program_->form, "BitBtn37");
  QCOMPARE(watcher.names(), QStringList{QStringLiteral("contactmessage")});
  QVERIFY(program_->form.isVisible());
}

void TestMainWindow::tabGoesThroughTheBarInOrder() {
  TForm1& form = program_->form;
  QStringList chain;
  QWidget* w = button(form, "BitBtn27");
  for (int i = 0; i < 11; ++i, w = w->nextInFocusChain()) {
    while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible()) w = w->nextInFocusChain();
    chain << w->objectName();
  }
  QCOMPARE(chain,
           (QStringList{"BitBtn27", "BitBtn28", "BitBtn33", "BitBtn34", "BitBtn32", "BitBtn31",
                        "BitBtn29", "BitBtn37", "BitBtnCalendar", "BitBtn35", "BitBtn30"}));
}

// What a screen reader says of each field, list and spinner of the contact
// editor, the search view and the tools view (the sync's report shown):
// a name of its own, not the view's title and not its neighbour's.
void TestMainWindow::eachControlHasItsOwnAccessibleName() {
  TForm1& form = program_->form;
  ModalWatcher watcher(ModalWatcher::reject());
  for (const char* open : {"BitBtn28", "BitBtn32", "BitBtn31"}) {
    QTest::mouseClick(button(form, open), Qt::LeftButton);
    QWidget* view = nullptr;
    for (const QString& name : test::visibleViews(form)) {
      view = almanox::test::control<QWidget>(form, name);
    }
    QVERIFY(view);
    if (auto* report = view->findChild<QWidget*>(QStringLiteral("syncReport"))) report->show();
    QMap<QString, QString> named;  // accessible name -> control
    for (QWidget* child : view->findChildren<QWidget*>()) {
      const bool reads =
          qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractSpinBox*>(child) ||
          qobject_cast<QPlainTextEdit*>(child) || qobject_cast<QAbstractItemView*>(child);
      if (!reads || child->objectName().isEmpty() ||
          child->objectName().startsWith(QLatin1String("qt_")) || !child->isVisibleTo(view)) {
        continue;
      }
      const QString name = child->accessibleName().trimmed();
      QVERIFY2(!name.isEmpty(), qPrintable(child->objectName()));
      QVERIFY2(!qobject_cast<QGroupBox*>(view) ||
                   name != static_cast<QGroupBox*>(view)->title().trimmed(),
               qPrintable(child->objectName()));
      QVERIFY2(!named.contains(name), qPrintable(child->objectName() + QStringLiteral(" and ") +
                                                 named.value(name) + QStringLiteral(": ") + name));
      named.insert(name, child->objectName());
    }
  }
}

ALMANOX_GUI_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
