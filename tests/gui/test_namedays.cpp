// The name-day calendar in the windows, on Monday 3 May 2027 (the clock is
// pinned by libfaketime, see CMakeLists.txt): Easter fell on 2 May, so
// George's feast of 23 April moved to this Easter Monday. The reminder
// counts the calendar's celebrants on a line of its own, the search view
// lists them beside the typed name days without changing today's search,
// and the contact editor suggests the day but writes only a fixed one, and
// only when asked, and never beside a typed field.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/allertunit.h"
#include "search/date_search.h"
#include "tests/gui/contact_test_support.h"
#include "ui/clock.h"
#include "ui/qt_text.h"

using namespace almanox;
using almanox::test::click;
using almanox::test::control;
using almanox::test::editOf;
using almanox::test::ModalWatcher;
using almanox::test::person;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

const QDate kPinnedDay(2027, 5, 3);
const QString kGeorgeRule =
    QStringLiteral("23/4, or Easter Monday when 23/4 falls on or before Easter Sunday");

// In slot order, which is last-name order, so that a save keeps the slots.
//   1 Ardanel Mirela        birthday today; the calendar does not know her
//   2 Thornquist Alva       typed name day 4/5 (found by today's search)
//   3 Ζαφειρίου Ελένη       typed name day 3/5
// (without `typedNearToday` those two are in June, and nothing is due).
//   4 Ιωάννου Γεωργία       typed name day 1/5: the calendar keeps quiet
//   5 Λ. Νίκος              nothing typed; a fixed feast, 6/12
//   6 Παπαδόπουλος Γιώργος  nothing typed; George, moved to today
Store fixture(bool withBirthday, bool typedNearToday = true) {
  const std::string month = typedNearToday ? "5" : "6";
  Store store;
  human mirela = person({{1, "Ardanel"}, {2, "Mirela"}});
  if (withBirthday) {
    mirela[10] = '3';
    mirela[11] = '5';
    mirela[12] = "1980";
  }
  test::putContact(store, mirela);
  test::putContact(store, person({{1, "Thornquist"}, {2, "Alva"}, {13, "4"}, {14, month}}));
  test::putContact(store, person({{1, "Ζαφειρίου"}, {2, "Ελένη"}, {13, "3"}, {14, month}}));
  test::putContact(store, person({{1, "Ιωάννου"}, {2, "Γεωργία"}, {13, "1"}, {14, "5"}}));
  test::putContact(store, person({{1, "Λ."}, {2, "Νίκος"}}));
  test::putContact(store, person({{1, "Παπαδόπουλος"}, {2, "Γιώργος"}}));
  return store;
}

// Where a save's sort put the contact of that last name.
int slotNamed(const Store& store, const char* lastUtf8) {
  for (int slot = 1; slot <= store.contactCount; ++slot) {
    if (test::fieldText(store, slot, 1) == QString::fromUtf8(lastUtf8)) return slot;
  }
  return 0;
}

QStringList gridTexts(TForm1& form) {
  auto* grid = control<QTableWidget>(form, "StringGrid2");
  QStringList texts;
  if (!grid->isVisible()) return texts;
  for (int row = 0; row < grid->rowCount(); ++row) texts << grid->item(row, 0)->text();
  return texts;
}

QStringList coreRows(const Store& store) {
  QStringList texts;
  for (int row = 1; row <= store.resultCount; ++row)
    texts << gui::fromTable(store.result(row).text1);
  return texts;
}

}  // namespace

class TestNameDays : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void theClockIsPinned();
  void reminderCountsTheCalendarOnALineOfItsOwn_data();
  void reminderCountsTheCalendarOnALineOfItsOwn();
  void searchViewListsTypedAndCalendarNameDays();
  void editorSuggestsAMovingFeastButNeverWritesIt();
  void editorFillsAFixedDayOnlyWhenAsked();
  void editorSaysNothingBesideATypedField();
  void editorFollowsTheFirstNameAsTyped();
  void editorHintMovesNoFieldAndIsNotCut_data();
  void editorHintMovesNoFieldAndIsNotCut();

 private:
  void start(const Store& store, bool calendar);
  void open(int slot);

  std::unique_ptr<WorkDir> work_;
  std::unique_ptr<Program> program_;
};

void TestNameDays::init() {
  work_ = std::make_unique<WorkDir>();
  QVERIFY(work_->ok());
}

void TestNameDays::cleanup() {
  program_.reset();
  work_.reset();
}

void TestNameDays::start(const Store& store, bool calendar) {
  QVERIFY(test::writeInfoFile(store));
  program_ = std::make_unique<Program>();
  program_->globals.calendarNameDays = calendar;
  // The typed name days around today raise the reminder: "No".
  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn2"));
  QVERIFY(program_->start());
  QCOMPARE(watcher.names(), QStringList{QStringLiteral("allert")});
  almanox::test::control<QTimer>(program_->form, "Timer1")->stop();
}

void TestNameDays::open(int slot) {
  click(program_->form, "BitBtn27");
  test::doubleClickRow(program_->form, slot - 1);
  QCOMPARE(program_->globals.store.currentContact, slot);
  QCOMPARE(test::visibleViews(program_->form), QStringList{"GroupBox1"});
}

void TestNameDays::theClockIsPinned() {
  // Everything below depends on the day; without libfaketime it is not it.
  QCOMPARE(QDate::currentDate(), kPinnedDay);
}

void TestNameDays::reminderCountsTheCalendarOnALineOfItsOwn_data() {
  QTest::addColumn<bool>("birthday");
  QTest::addColumn<bool>("typedNearToday");
  QTest::addColumn<QString>("firstLine");
  QTest::addColumn<QStringList>("results");
  const QString george =
      QStringLiteral("3/5         Nameday (calendar):Παπαδόπουλος Γιώργος - ") + kGeorgeRule;
  QTest::newRow("with obligations")
      << true << true << QStringLiteral(" You have 3 obligations Today!")
      << QStringList{QStringLiteral("3/5/1980 Birthday:Ardanel Mirela"),
                     QStringLiteral("4/5         Nameday:Thornquist Alva"),
                     QStringLiteral("3/5         Nameday:Ζαφειρίου Ελένη"), george};
  QTest::newRow("typed name days and the calendar")
      << false << true << QStringLiteral(" You have 2 obligations Today!")
      << QStringList{QStringLiteral("4/5         Nameday:Thornquist Alva"),
                     QStringLiteral("3/5         Nameday:Ζαφειρίου Ελένη"), george};
  // Nothing due: the calendar alone brings the reminder up.
  // No line of "0 obligations" above it.
  QTest::newRow("the calendar alone")
      << false << false << QStringLiteral("1 contact has a name day today by the calendar.")
      << QStringList{george};
}

void TestNameDays::reminderCountsTheCalendarOnALineOfItsOwn() {
  QFETCH(bool, birthday);
  QFETCH(bool, typedNearToday);
  QFETCH(QString, firstLine);
  QFETCH(QStringList, results);
  QString line1, line2;
  QVERIFY(test::writeInfoFile(fixture(birthday, typedNearToday)));
  program_ = std::make_unique<Program>();
  program_->globals.calendarNameDays = true;
  ModalWatcher watcher([&](QWidget* dialog) {
    line1 = dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text();
    auto* second = dialog->findChild<QLabel*>(QStringLiteral("Label2"));
    line2 = second->isVisible() ? second->text() : QString();
    // The watcher answers only once the window is active, so the click is not wiped.
    ModalWatcher::clickButton("BitBtn1")(dialog);
  });
  QVERIFY(program_->start());
  QCOMPARE(watcher.names(), QStringList{QStringLiteral("allert")});
  QCOMPARE(line1, firstLine);
  QCOMPARE(line2,
           firstLine.startsWith(QLatin1String(" You have"))
               ? QStringLiteral("1 contact has a name day today by the calendar.\nShow them?")
               : QStringLiteral("Show them?"));
  QCOMPARE(gridTexts(program_->form), results);

  // The same program without the calendar: the obligations' rows, exactly.
  Store plain = fixture(birthday, typedNearToday);
  dateSearch(plain, gui::today(), 1, 1);
  QCOMPARE(gridTexts(program_->form).mid(0, plain.resultCount), coreRows(plain));
  QCOMPARE(gridTexts(program_->form).size(), plain.resultCount + 1);
}

void TestNameDays::searchViewListsTypedAndCalendarNameDays() {
  start(fixture(false), false);
  TForm1& form = program_->form;
  click(form, "BitBtn32");
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox3"});

  // Today's search is the date search as it always was: no calendar rows.
  click(form, "BitBtn15");
  Store plain = fixture(false);
  dateSearch(plain, gui::today(), 1, 1);
  QCOMPARE(gridTexts(form), coreRows(plain));
  for (const QString& row : gridTexts(form)) QVERIFY(!row.contains(QLatin1String("calendar")));

  // The name days of today: the typed one, then the calendar's, marked.
  auto* nameDays = control<QPushButton>(form, "BitBtnNameDays");
  QVERIFY(nameDays->isVisible());
  QCOMPARE(nameDays->text(), QStringLiteral("&Name days today"));
  click(form, "BitBtnNameDays");
  QCOMPARE(gridTexts(form),
           (QStringList{QStringLiteral("3/5         Nameday:Ζαφειρίου Ελένη"),
                        QStringLiteral("3/5         Nameday (calendar):Παπαδόπουλος Γιώργος - ") +
                            kGeorgeRule}));
  QCOMPARE(control<QLineEdit>(form, "Edit23")->text(), QStringLiteral("  2 Results found"));

  // A calendar row opens its contact like any other row.
  auto* grid = control<QTableWidget>(form, "StringGrid2");
  const QPoint at = grid->visualItemRect(grid->item(1, 0)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at,
                    QApplication::doubleClickInterval() + 10);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(program_->globals.store.currentContact, 6);
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox1"});
  QCOMPARE(editOf(form, 2)->text(), QStringLiteral("Γιώργος"));
}

void TestNameDays::editorSuggestsAMovingFeastButNeverWritesIt() {
  start(fixture(false), false);
  TForm1& form = program_->form;
  open(6);
  auto* hint = control<QLabel>(form, "LabelNameDay");
  auto* fill = control<QPushButton>(form, "BitBtnNameDay");
  QVERIFY(hint->isVisible());
  QCOMPARE(hint->text(), QStringLiteral("Name day by the calendar (Γεώργιος): 3/5 in 2027 (") +
                             kGeorgeRule + QStringLiteral(")"));
  // A moving feast has no day to write: no button, and nothing written.
  QVERIFY(!fill->isVisible());
  QCOMPARE(editOf(form, 13)->text(), QString());
  QCOMPARE(editOf(form, 14)->text(), QString());
  click(form, "BitBtn3");
  auto stored = test::readBack();
  const int george = slotNamed(*stored, "Παπαδόπουλος");
  QVERIFY(george > 0);
  QCOMPARE(test::fieldText(*stored, george, 13), QString());
  QCOMPARE(test::fieldText(*stored, george, 14), QString());
  // Everything the editor shows fits inside it.
  auto* view = almanox::test::control<QWidget>(form, QStringLiteral("GroupBox1"));
  QVERIFY(view->rect().contains(hint->geometry()));
}

void TestNameDays::editorFillsAFixedDayOnlyWhenAsked() {
  start(fixture(false), false);
  TForm1& form = program_->form;
  open(5);
  auto* hint = control<QLabel>(form, "LabelNameDay");
  auto* fill = control<QPushButton>(form, "BitBtnNameDay");
  QVERIFY(hint->isVisible());
  QCOMPARE(hint->text(), QStringLiteral("Name day by the calendar (Νικόλαος): 6/12"));
  QVERIFY(fill->isVisible());
  QCOMPARE(fill->text(), QStringLiteral("Fill in 6/12"));
  // Shown is not written: the slot keeps its empty fields until the click.
  QCOMPARE(program_->globals.store.contacts.field(5, 13), std::string_view());

  click(form, "BitBtnNameDay");
  QCOMPARE(editOf(form, 13)->text(), QStringLiteral("6"));
  QCOMPARE(editOf(form, 14)->text(), QStringLiteral("12"));
  // The fields speak now; the suggestion goes.
  QVERIFY(!hint->isVisible());
  QVERIFY(!fill->isVisible());
  click(form, "BitBtn3");
  auto stored = test::readBack();
  const int nikos = slotNamed(*stored, "Λ.");
  QVERIFY(nikos > 0);
  QCOMPARE(test::fieldText(*stored, nikos, 13), QStringLiteral("6"));
  QCOMPARE(test::fieldText(*stored, nikos, 14), QStringLiteral("12"));
  QCOMPARE(test::fieldText(*stored, nikos, 2), QStringLiteral("Νίκος"));
}

void TestNameDays::editorSaysNothingBesideATypedField() {
  start(fixture(false), false);
  TForm1& form = program_->form;
  // Γεωργία's fields say 1/5, not the calendar's 3/5: they are left alone.
  open(4);
  auto* hint = control<QLabel>(form, "LabelNameDay");
  auto* fill = control<QPushButton>(form, "BitBtnNameDay");
  QVERIFY(!hint->isVisible());
  QVERIFY(!fill->isVisible());
  QCOMPARE(editOf(form, 13)->text(), QStringLiteral("1"));
  QCOMPARE(editOf(form, 14)->text(), QStringLiteral("5"));
  // Emptying one field is not enough; emptying both brings the suggestion.
  test::type(editOf(form, 14), QString());
  QVERIFY(!hint->isVisible());
  test::type(editOf(form, 13), QString());
  QVERIFY(hint->isVisible());
  test::type(editOf(form, 13), QStringLiteral("9"));
  QVERIFY(!hint->isVisible());
  QCOMPARE(editOf(form, 13)->text(), QStringLiteral("9"));
  QCOMPARE(editOf(form, 14)->text(), QString());
}

void TestNameDays::editorFollowsTheFirstNameAsTyped() {
  start(fixture(false), false);
  TForm1& form = program_->form;
  click(form, "BitBtn28");  // a new contact
  auto* hint = control<QLabel>(form, "LabelNameDay");
  auto* fill = control<QPushButton>(form, "BitBtnNameDay");
  QVERIFY(!hint->isVisible());
  struct Case {
    const char* typed;
    QString hint;  // empty: no suggestion
    QString fill;  // empty: no button
  };
  const Case cases[] = {
      {"ΘΩΜΑΣ",
       QStringLiteral("Name day by the calendar (Θωμάς): 9/5 in 2027 (Sunday after "
                      "Easter); 6/10"),
       QStringLiteral("Fill in 6/10")},
      {"θανάσης", QStringLiteral("Name day by the calendar (Αθανάσιος): 18/1; 2/5"),
       QStringLiteral("Fill in 18/1")},
      {"Λάζαρος",
       QStringLiteral("Name day by the calendar (Λάζαρος): 24/4 in 2027 (Saturday before Palm "
                      "Sunday)"),
       QString()},
      {"Mirela", QString(), QString()},
  };
  for (const Case& c : cases) {
    test::type(editOf(form, 2), QString::fromUtf8(c.typed));
    QCOMPARE(hint->isVisible(), !c.hint.isEmpty());
    if (!c.hint.isEmpty()) QCOMPARE(hint->text(), c.hint);
    QCOMPARE(fill->isVisible(), !c.fill.isEmpty());
    if (!c.fill.isEmpty()) QCOMPARE(fill->text(), c.fill);
  }
}

void TestNameDays::editorHintMovesNoFieldAndIsNotCut_data() {
  QTest::addColumn<bool>("greek");
  QTest::newRow("English") << false;
  QTest::newRow("Greek") << true;
}

// The suggestion comes and goes without moving a field or a button of the
// form, and its longest text (a moving feast) is shown whole.
void TestNameDays::editorHintMovesNoFieldAndIsNotCut() {
  QFETCH(bool, greek);
  start(fixture(false), false);
  TForm1& form = program_->form;
  if (greek) {
    click(form, "BitBtn31");
    click(form, "BitBtn14");
  }
  open(1);  // Mirela: the calendar does not know her
  auto* hint = control<QLabel>(form, "LabelNameDay");
  QVERIFY(!hint->isVisible());
  QWidget* view = control<QWidget>(form, "GroupBox1");
  QApplication::processEvents();
  auto geometries = [view] {
    QStringList where;
    for (QWidget* w : view->findChildren<QWidget*>()) {
      // The notes column, which gives the suggestion its room, and what
      // the suggestion is made of.
      const QString name = w->objectName();
      if (name == "LabelNameDay" || name == "BitBtnNameDay" || name == "Memo1" ||
          name == "Label19" || view->findChild<QWidget*>("Memo1")->isAncestorOf(w) ||
          !w->isVisibleTo(view)) {
        continue;
      }
      const QRect r = w->geometry();
      where << QStringLiteral("%1 %2,%3 %4x%5")
                   .arg(w->objectName())
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height());
    }
    where.sort();
    return where;
  };
  const QStringList without = geometries();
  QVERIFY(without.size() > 30);
  for (int slot = 1; slot < 6; ++slot) click(form, "BitBtn25");  // on to George
  QCOMPARE(program_->globals.store.currentContact, 6);
  QApplication::processEvents();
  QVERIFY(hint->isVisible());
  QCOMPARE(hint->text().startsWith(greek ? QStringLiteral("Γιορτή κατά το εορτολόγιο")
                                         : QStringLiteral("Name day by the calendar")),
           true);
  QCOMPARE(geometries(), without);
  // Whole: as tall as its lines need at its width, and inside the view.
  QVERIFY2(hint->height() >= hint->heightForWidth(hint->width()),
           qPrintable(QStringLiteral("%1 of %2 px")
                          .arg(hint->height())
                          .arg(hint->heightForWidth(hint->width()))));
  const QRect inView(hint->mapTo(view, QPoint(0, 0)), hint->size());
  QVERIFY(view->rect().contains(inView));
  // The notes keep room for a few lines under it.
  auto* notes = control<QWidget>(form, "Memo1");
  QVERIFY(notes->height() >= 3 * notes->fontMetrics().lineSpacing());
}

ALMANOX_GUI_TEST_MAIN(TestNameDays)
#include "test_namedays.moc"
