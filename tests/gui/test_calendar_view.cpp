// The month calendar as a user meets it: opened from the bar or with
// Ctrl+K, paged with the keys, a day picked with the mouse, its items
// opened, and a new to-do made on a day.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "app/calendar_printing.h"
#include "search/calendar_view.h"
#include "store/cp1253.h"
#include "tests/gui/gui_test_support.h"
#include "ui/clock.h"
#include "ui/language.h"

using namespace almanox;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

Date nextMonthDay(const Date& today, int day) {
  return today.month == 12 ? Date{today.year + 1, 1, day} : Date{today.year, today.month + 1, day};
}

void key(QWidget* widget, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(widget, static_cast<Qt::Key>(k), modifiers);
}

// The text of a PDF as pdftotext reads it, its line breaks made blanks.
QString pdfText(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
  return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

}  // namespace

class TestCalendarView : public QObject {
  Q_OBJECT

 private slots:
  void pagesPicksAndOpens();
  void newToDoOnThePickedDayIsShownOnceSaved();
  void theMonthOnPaperInBothLanguages();
};

void TestCalendarView::pagesPicksAndOpens() {
  WorkDir work;
  QVERIFY(work.ok());
  const Date today = gui::today();
  // Everything on the 10th of next month, so that no reminder comes up.
  const Date day = nextMonthDay(today, 10);
  Store store;
  human jane = test::contact("Doe", "Jane");
  jane[10] = "10";
  jane[11] = std::to_string(day.month);
  jane[12] = std::to_string(day.year - 40);
  test::putContact(store, jane);
  human todo;
  todo[1] = "10";
  todo[2] = std::to_string(day.month);
  todo[3] = std::to_string(day.year);
  todo[4] = '9';
  todo[5] = '5';
  todo[6] = "Call";
  todo[7] = "dentist";
  test::putTodo(store, todo);
  QVERIFY(test::writeInfoFile(store));

  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  key(&form, Qt::Key_K, Qt::ControlModifier);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox8")});
  auto* view = form.findChild<gui::CalendarView*>(QStringLiteral("GroupBox8"));
  QVERIFY(view);
  QVERIFY(view->CalendarGrid->hasFocus());
  QCOMPARE(view->picked().day, today.day);
  QCOMPARE(view->CalendarTitle->text(),
           QLocale().standaloneMonthName(today.month) + " " + QString::number(today.year));

  key(view->CalendarGrid, Qt::Key_PageDown);
  QCOMPARE(view->picked().month, day.month);
  QCOMPARE(view->picked().year, day.year);
  // Weeks from Monday: the 1st sits in its weekday's column.
  const QRect first = view->CalendarGrid->cellOf(1);
  QDate qFirst(day.year, day.month, 1);
  QCOMPARE(first.x() / (view->CalendarGrid->width() / 7), qFirst.dayOfWeek() - 1);

  QTest::mouseClick(view->CalendarGrid, Qt::LeftButton, {},
                    view->CalendarGrid->cellOf(10).center());
  QCOMPARE(view->picked().day, 10);
  QCOMPARE(view->dayItemTexts(),
           (QStringList{"Birthday: Doe Jane, 40 years", "To do 09:05 Call: dentist"}));
  QVERIFY(view->toolTipOf(view->days()[9]).contains("Birthday: Doe Jane, 40 years"));

  // The arrows move by a day and a week; Home goes back to today.
  key(view->CalendarGrid, Qt::Key_Right);
  QCOMPARE(view->picked().day, 11);
  key(view->CalendarGrid, Qt::Key_Up);
  QCOMPARE(view->picked().day, 4);
  key(view->CalendarGrid, Qt::Key_Home);
  QCOMPARE(view->picked().month, today.month);
  QCOMPARE(view->picked().day, today.day);
  key(view->CalendarGrid, Qt::Key_PageDown);
  QTest::mouseClick(view->CalendarGrid, Qt::LeftButton, {},
                    view->CalendarGrid->cellOf(10).center());

  // Enter goes on to the day's items; Enter there opens the contact.
  key(view->CalendarGrid, Qt::Key_Return);
  QVERIFY(view->CalendarDayItems->hasFocus());
  QCOMPARE(view->CalendarDayItems->currentRow(), 0);
  key(view->CalendarDayItems, Qt::Key_Return);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox1")});
  QCOMPARE(test::control<QLineEdit>(form, "Edit1")->text(), QStringLiteral("Doe"));

  // The to-do opens in its editor.
  key(&form, Qt::Key_K, Qt::ControlModifier);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox8")});
  view->CalendarDayItems->setCurrentRow(1);
  key(view->CalendarDayItems, Qt::Key_Return);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox5")});
  QCOMPARE(test::control<QLineEdit>(form, "Edit29")->text(), QStringLiteral("dentist"));
}

void TestCalendarView::newToDoOnThePickedDayIsShownOnceSaved() {
  WorkDir work;
  QVERIFY(work.ok());
  const Date today = gui::today();
  const Date day = nextMonthDay(today, 12);
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  QTest::mouseClick(test::control<QPushButton>(form, "BitBtnCalendar"), Qt::LeftButton);
  auto* view = form.findChild<gui::CalendarView*>(QStringLiteral("GroupBox8"));
  QVERIFY(view && view->isVisible());
  QTest::mouseClick(view->CalendarNext, Qt::LeftButton);
  QTest::mouseClick(view->CalendarGrid, Qt::LeftButton, {},
                    view->CalendarGrid->cellOf(12).center());
  QVERIFY(view->dayItemTexts().isEmpty());

  QTest::mouseClick(view->CalendarNewTodo, Qt::LeftButton);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox5")});
  QCOMPARE(test::control<QLineEdit>(form, "Edit24")->text(), QStringLiteral("12"));
  QCOMPARE(test::control<QLineEdit>(form, "Edit25")->text(), QString::number(day.month));
  QCOMPARE(test::control<QLineEdit>(form, "Edit26")->text(), QString::number(day.year));
  auto* description = test::control<QLineEdit>(form, "Edit29");
  description->setText(QStringLiteral("pay the rent"));
  key(&form, Qt::Key_S, Qt::ControlModifier);

  QTest::mouseClick(test::control<QPushButton>(form, "BitBtnCalendar"), Qt::LeftButton);
  QCOMPARE(view->picked().day, 12);
  QCOMPARE(view->dayItemTexts().size(), 1);
  QVERIFY2(view->dayItemTexts()[0].endsWith(": pay the rent"), qPrintable(view->dayItemTexts()[0]));
}

void TestCalendarView::theMonthOnPaperInBothLanguages() {
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  human george = test::contact("Παπάς", "Γιώργος");
  george[10] = '3';
  george[11] = '5';
  george[12] = "1980";
  test::putContact(store, george);
  human todo;
  todo[1] = "20";
  todo[2] = '5';
  todo[3] = "2027";
  todo[4] = '8';
  todo[5] = "30";
  todo[7] = cp1253::fromUtf8("Πληρωμή ΔΕΗ").bytes;
  test::putTodo(store, todo);
  QVERIFY(test::writeInfoFile(store));

  // almanox-cli, through the PDF writer without a display.
  QProcess cli;
  cli.start(QStringLiteral(ALMANOX_CLI_PATH),
            {"--today", "2027-05-01", "print-month", "2027-05", work.file("may.pdf")});
  QVERIFY(cli.waitForFinished(60000));
  QCOMPARE(cli.exitCode(), 0);
  const QString english = pdfText(work.file("may.pdf"));
  for (const char* expected : {"May 2027", "Monday", "Sunday", "Labour Day", "Easter Monday",
                               "Παπάς Γιώργος (47)", "08:30 Πληρωμή ΔΕΗ"}) {
    QVERIFY2(english.contains(QString::fromUtf8(expected)), expected);
  }

  // The window's, in Greek.
  gui::installLanguage(Language::greek);
  const QString said = gui::saveMonthPdfTo(nullptr, store, 2027, 5, work.file("μάιος.pdf"));
  gui::installLanguage(Language::english);
  QVERIFY2(said.contains(QStringLiteral("PDF")), qPrintable(said));
  const QString greek = pdfText(work.file("μάιος.pdf"));
  for (const char* expected : {"Μάιος 2027", "Δευτέρα", "Κυριακή", "Πρωτομαγιά",
                               "Δευτέρα του Πάσχα", "Παπάς Γιώργος (47)"}) {
    QVERIFY2(greek.contains(QString::fromUtf8(expected)), expected);
  }
}

ALMANOX_GUI_TEST_MAIN(TestCalendarView)
#include "test_calendar_view.moc"
