#pragma once

// The calendar view: a month as a grid of days, weeks from Monday, each day
// with small marks for what it holds (birthdays, name days, to-dos due,
// overdue and completed, with their counts), holidays and Sundays set apart;
// below it the picked day's items in full. A double click on an item opens
// its contact or to-do (asking first about unsaved work); "New To Do on
// this day" opens the to-do editor with the date filled in. What the grid
// shows is the core's month (search/month_calendar.h), built again when the
// month, the tables, the language or the day changes.

#include <QGroupBox>
#include <vector>

#include "search/month_calendar.h"
#include "ui/globals.h"
#include "ui/navigator.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

namespace almanox::gui {

class MonthGrid;

class CalendarView : public QGroupBox {
  Q_OBJECT

 public:
  CalendarView(Globals& globals, Navigator& navigator, QWidget* parent = nullptr);

  // Shows the month of `day` with `day` picked.
  void pickDay(const Date& day);
  // Today's month, today picked.
  void goToToday();
  // Another month, the same day of it where it has one.
  void moveMonths(int months);
  // The tables changed (a save, an import, a sync): the month is built again.
  void tablesChanged();

  const Date& picked() const { return picked_; }
  const std::vector<MonthDay>& days() const { return days_; }
  // The picked day's items as the list shows them (for the tests, too).
  QStringList dayItemTexts() const;
  // What hovering over `day` shows.
  QString toolTipOf(const MonthDay& day) const;

  QLabel* CalendarTitle;
  QPushButton* CalendarPrevious;
  QPushButton* CalendarNext;
  QPushButton* CalendarToday;
  MonthGrid* CalendarGrid;
  QListWidget* CalendarDayItems;
  QPushButton* CalendarNewTodo;  // "New To Do on this day"
  QCheckBox* CalendarHolidays;   // show the public holidays
  QPushButton* CalendarPrint;    // "Print month"
  QPushButton* CalendarPdf;      // "Month as PDF"
  QLabel* CalendarSaid;          // what the last print did

  // What printing the month did, in the line under the buttons.
  void say(const QString& text);

 signals:
  void monthShown();
  // The print buttons: the window prints, since printing is its module's.
  void printMonthRequested();
  void pdfMonthRequested();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void retranslate();
  void rebuild();
  void fillDayItems();
  void openItem(QListWidgetItem* item);
  void newTodoOnPickedDay();
  void checkTheDay();
  QStringList itemTexts(const MonthDay& day, bool forToolTip) const;

  Globals& globals_;
  Navigator& navigator_;
  Date picked_;
  Date today_;
  std::vector<MonthDay> days_;
  QTimer* midnight_;
};

// The grid itself: 7 columns, a heading row and up to 6 weeks. It takes
// the keyboard: the arrows move the picked day, Page Up / Page Down the
// month, Home goes to today, Enter goes on to the picked day's items.
class MonthGrid : public QWidget {
  Q_OBJECT

 public:
  explicit MonthGrid(CalendarView& view, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // The day under a point of the grid, or 0.
  int dayAt(const QPoint& point) const;
  // Where `day` is drawn.
  QRect cellOf(int day) const;

 signals:
  void dayActivated();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  int headingHeight() const;
  CalendarView& view_;
};

}  // namespace almanox::gui
