#pragma once

// Everything the program keeps process-wide lives in one object that the
// program owns and passes by reference, so that every test builds its own:
// the record store of the core, and beside it what belongs to the windows
// (the frame's size and idle count, the yes/no answers). The online
// services' state is not here: it sits above the views, owned with the
// program's windows (app/program_windows.h) and handed to the two views that
// use it.

#include <string>

#include "store/records.h"

namespace almanox {

struct Globals {
  Store store;

  // Main window frame.
  int sizeMode = 1;    // 1 = collapsed bar, 2 = full window
  int idleTicks = 0;   // clock ticks since the last view switch or resize
  int daysAround = 4;  // day count of the search around today
  int introTicks = 0;  // ticks of the intro window's timer

  // Answers of the yes/no windows; each is written only by its own window.
  bool confirmAnswer = false;
  bool reminderAnswer = false;
  bool alarmAnswer = false;  // the alarm window's: open the entry
  int pictureTicks = 0;

  int selectedResult = 0;  // results grid row last clicked

  // Whether the reminder also counts the contacts the name-day calendar has
  // celebrating today (those whose name-day fields are empty). The calendar
  // follows the real date, so a test that is not about it turns it off.
  bool calendarNameDays = true;
};

}  // namespace almanox
