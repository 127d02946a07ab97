#pragma once

// Searches by date. The days-around window does not reach into the previous
// or next month, except across the year's end: December and January adjoin,
// a date of either taken in the year nearest to today; the year a record
// holds is not compared there. The overdue search compares a to-do's year
// when it has one. A day or month field that is not a whole number keeps its
// record out of every date search.

#include <optional>

#include "store/date.h"
#include "store/records.h"

namespace almanox {

// Clears the search results and fills them with the birthdays, then the name
// days, then the to-dos whose day lies in [day - before, day + after] of
// today's month (or across the year's end), each in slot order. Completed to-dos are found like the
// others. Keeps the first 200 and counts the rest (see search_results.h).
void dateSearch(Store& store, const Date& today, int before, int after);

// Whether a date is today or before: with a year, the whole date is
// compared; without one (nothing), the date is taken in the year that puts it
// nearest to today (so 20 December is past on 3 January, and 5 January still
// ahead on 30 December). A month outside 1..12 is compared within the year.
bool dueByToday(long day, int month, std::optional<int> year, const Date& today);

// Clears the search results and fills them with the to-dos due today or
// before (dueByToday, field 3 the year when it is a whole number) that are
// not completed (field 9 is not "YES"), in slot order.
void overdueSearch(Store& store, const Date& today);

// The obligations count at start-up: dateSearch(today, 1, 1); returns the
// number of result rows.
int countObligations(Store& store, const Date& today);

// What the start-up reminder tells: the obligations count, and how many
// contacts the name-day calendar has celebrating today.
struct TodaysObligations {
  int count = 0;        // rows of dateSearch(today, 1, 1)
  int completed = 0;    // of them, the to-dos that are completed
  int celebrating = 0;  // contacts found by the calendar (0 without it)
  // What is still to be done: the rows but the completed to-dos.
  int open() const { return count - completed; }
};

// countObligations(today), then, when `calendar` is set,
// addCalendarNameDays(today) (nameday_search.h): the same rows in the same
// order and the same counts, from one pass over the contacts.
TodaysObligations countTodaysObligations(Store& store, const Date& today, bool calendar);

// " You have " + count + " obligations Today!"
std::string obligationsMessage(int count);

}  // namespace almanox
