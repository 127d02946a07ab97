#pragma once

// A calendar date passed into the core: only the windows and the command line
// read the clock.

#include <optional>
#include <string>
#include <string_view>

namespace almanox {

struct Date {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
};

inline bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Whether day and month name a real day; without a year (year 0), 29
// February does.
inline bool realDay(int year, int month, int day) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  int days = kDays[month - 1];
  if (month == 2 && year > 0 && !isLeap(year)) days = 28;
  return day <= days;
}

// "YYYY-MM-DD", checked to be a real calendar date.
std::optional<Date> parseIsoDate(std::string_view text);
std::string isoDate(const Date& date);

// What is wrong with a date or a time as typed into an editor, if anything.
// Every part may be left empty; one that is given must be a whole number
// without a sign in its range (day 1-31, month 1-12, year 1-9999, hour 0-23,
// minutes 0-59), and a day must exist in its month (29 February only in a
// leap year, or when the year is not given).
struct TypedDateFault {
  enum class Part { day, month, year, hour, minutes };
  enum class Reason {
    notANumber,  // not a whole number (letters, a sign, a fraction)
    outOfRange,  // outside low..high
    noSuchDay,   // the day is past the end of its month (high = its last day)
  };
  Part part;
  Reason reason;
  int low = 0;
  int high = 0;
};

std::optional<TypedDateFault> checkTypedDate(std::string_view day, std::string_view month,
                                             std::string_view year);
std::optional<TypedDateFault> checkTypedTime(std::string_view hour, std::string_view minutes);

// Whole-number conversion of a typed field: optional leading blanks, an
// optional sign, decimal digits, nothing after. Anything else fails.
std::optional<int> parseInt(std::string_view text);

}  // namespace almanox
