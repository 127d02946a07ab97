#pragma once

// Searches by date. The year of a date is never compared and the window does
// not reach into the previous or next month. A day or month field that is not
// a whole number keeps its record out of every date search.

#include "store/date.h"
#include "store/records.h"

namespace almanox {

// Clears the search results and fills them with the birthdays, then the name
// days, then the to-dos whose day lies in [day - before, day + after] of
// today's month, each in slot order. Completed to-dos are found like the
// others. Keeps the first 200 and counts the rest (see search_results.h).
void dateSearch(Store& store, const Date& today, int before, int after);

// Clears the search results and fills them with the to-dos due before today
// or today (an earlier month of the year, or today's month up to today's
// day) that are not completed (field 9 is not "YES"), in slot order.
void overdueSearch(Store& store, const Date& today);

// The obligations count at start-up: dateSearch(today, 1, 1); returns the
// number of result rows.
int countObligations(Store& store, const Date& today);

// What the start-up reminder tells: the obligations count, and how many
// contacts the name-day calendar has celebrating today.
struct TodaysObligations {
  int count = 0;        // rows of dateSearch(today, 1, 1)
  int celebrating = 0;  // contacts found by the calendar (0 without it)
};

// countObligations(today), then, when `calendar` is set,
// addCalendarNameDays(today) (nameday_search.h): the same rows in the same
// order and the same counts, from one pass over the contacts.
TodaysObligations countTodaysObligations(Store& store, const Date& today, bool calendar);

// " You have " + count + " obligations Today!"
std::string obligationsMessage(int count);

}  // namespace almanox
