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

// "YYYY-MM-DD", checked to be a real calendar date.
std::optional<Date> parseIsoDate(std::string_view text);
std::string isoDate(const Date& date);

// Whole-number conversion of a typed field: optional leading blanks, an
// optional sign, decimal digits, nothing after. Anything else fails.
std::optional<int> parseInt(std::string_view text);

}  // namespace almanox
