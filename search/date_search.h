#pragma once

// Searches by date. The year of a date is never compared and the window does
// not reach into the previous or next month.

#include "store/date.h"
#include "store/records.h"

namespace almanox {

// Clears the search results and fills them with the birthdays, then the name
// days, then the to-dos whose day lies in [day - before, day + after] of
// today's month, each in slot order. Stops adding at 200 rows.
void dateSearch(Store& store, const Date& today, int before, int after);

// The obligations count at start-up: dateSearch(today, 1, 1); returns the
// number of result rows.
int countObligations(Store& store, const Date& today);

// " You have " + count + " obligations Today!"
std::string obligationsMessage(int count);

}  // namespace almanox
