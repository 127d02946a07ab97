#pragma once

// The public holidays of Greece, reckoned for any year: the fixed ones, and
// those that move with the Orthodox Easter (Clean Monday, Good Friday,
// Easter Sunday and Monday, Whit Monday). Labour Day is a holiday on 1 May;
// when that day falls in Holy Week or in Easter week the state moves it by a
// decision taken that year, which no rule foretells, so it stays on 1 May
// with a note that says so. Outside the years whose Easter is known
// (lang/easter.h) only the fixed holidays are given.

#include <vector>

#include "store/date.h"

namespace almanox {

struct Holiday {
  Date date;
  const char* greek;    // UTF-8
  const char* english;  // UTF-8
  // Set for a holiday whose day may be moved that year (UTF-8), else null.
  const char* noteGreek = nullptr;
  const char* noteEnglish = nullptr;
};

// The holidays of `year`, in date order.
std::vector<Holiday> greekPublicHolidays(int year);

}  // namespace almanox
