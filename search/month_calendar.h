#pragma once

// One month as a calendar shows it: for each day, whose birthday and name
// day it is, which names the calendar celebrates, the public holidays, and
// the to-dos due. Built in one pass over the contacts and one over the
// to-dos, so that paging through months stays quick with full tables.
//
// Unlike the date searches, which never compare years, a month here is of
// one year: a to-do with a year shows in that year only; one without a
// year, a birthday and a name day show every year. A 29 February that the
// year lacks is shown on 28 February. A to-do whose month is this one but
// whose day is not a day of it (31/2, a word) is listed under the first day
// with `notADate` set, so that it is not lost from sight.

#include <optional>
#include <vector>

#include "lang/holidays.h"
#include "lang/namedays.h"
#include "search/nameday_search.h"
#include "store/date.h"
#include "store/records.h"

namespace almanox {

enum class TodoMark { due, overdue, completed };

struct MonthBirthday {
  int slot = 0;
  std::optional<int> age;  // when the year of birth is known and not later
};

struct MonthTodo {
  int slot = 0;
  TodoMark mark = TodoMark::due;
  bool yearless = false;
  bool notADate = false;  // listed under day 1: its day is not one of the month's
};

struct MonthDay {
  Date date;
  int weekday = 0;  // 0 = Sunday .. 6 = Saturday
  std::vector<MonthBirthday> birthdays;
  std::vector<int> nameDays;                      // contacts whose own fields say so
  std::vector<CalendarNameDay> calendarNameDays;  // contacts the calendar finds
  std::vector<const namedays::Name*> celebrated;  // every name the calendar has today
  std::vector<Holiday> holidays;
  std::vector<MonthTodo> todos;

  int count(TodoMark mark) const;
  bool empty() const;  // nothing but the calendar's names
};

struct MonthOptions {
  bool holidays = true;
  bool calendar = true;  // the name-day calendar's names and matches
};

// The days 1..last of `month` (1..12) of `year`; `today` decides which
// to-dos are overdue.
std::vector<MonthDay> buildMonth(const Store& store, int year, int month, const Date& today,
                                 const MonthOptions& options = {});

int daysInMonth(int year, int month);

}  // namespace almanox
