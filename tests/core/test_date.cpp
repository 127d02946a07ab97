// Dates handed to the core and the whole-number conversion of typed fields.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "store/date.h"

namespace almanox {
namespace {

TEST(ParseInt, AcceptsOnlyWholeNumbers) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"0", 0},
      {"14", 14},
      {"007", 7},
      {"  5", 5},
      {"-3", -3},
      {"+3", 3},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-", std::nullopt},
      {"5 ", std::nullopt},
      {"1 2", std::nullopt},
      {"\t5", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
      {"\xB3", std::nullopt},  // superscript three in code page 1253
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(parseInt(text), expected) << '"' << text << '"';
}

TEST(IsoDate, ParsesRealCalendarDatesOnly) {
  struct Case {
    const char* text;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"2026-12-24", true},  {"2024-02-29", true},   {"2000-02-29", true},  {"0001-01-01", true},
      {"2026-02-29", false}, {"1900-02-29", false},  {"2026-04-31", false}, {"2026-13-01", false},
      {"2026-00-10", false}, {"2026-01-00", false},  {"0000-01-01", false}, {"2026-1-5", false},
      {"2026/12/24", false}, {"2026-12-24 ", false}, {"24-12-2026", false}, {"", false},
      {"2026-+1-01", false},
  };
  for (const auto& c : cases) EXPECT_EQ(parseIsoDate(c.text).has_value(), c.valid) << c.text;

  auto date = parseIsoDate("2026-12-24");
  ASSERT_TRUE(date);
  EXPECT_EQ(date->year, 2026);
  EXPECT_EQ(date->month, 12);
  EXPECT_EQ(date->day, 24);
  EXPECT_EQ(isoDate(*date), "2026-12-24");
  EXPECT_EQ(isoDate(Date{2027, 3, 7}), "2027-03-07");
}

// What the editors ask about before they save a date: "ok" or the part that
// is wrong and why.
TEST(TypedDate, ChecksEachPartAndTheDayOfItsMonth) {
  using Part = TypedDateFault::Part;
  using Reason = TypedDateFault::Reason;
  struct Case {
    const char* day;
    const char* month;
    const char* year;
    std::optional<std::pair<Part, Reason>> fault;
  };
  const std::vector<Case> cases = {
      {"", "", "", std::nullopt},  // nothing given is no date, and allowed
      {"5", "3", "2010", std::nullopt},
      {"05", "03", "", std::nullopt},
      {"  5", "3", "", std::nullopt},  // as the searches read it
      {"31", "12", "2026", std::nullopt},
      {"29", "2", "2024", std::nullopt},
      {"29", "2", "", std::nullopt},  // a name day or a birthday without year
      {"14", "", "", std::nullopt},
      {"", "", "1980", std::nullopt},
      {"45", "13", "abcd", std::pair{Part::day, Reason::outOfRange}},
      {"5", "13", "2026", std::pair{Part::month, Reason::outOfRange}},
      {"5", "3", "abcd", std::pair{Part::year, Reason::notANumber}},
      {"0", "3", "", std::pair{Part::day, Reason::outOfRange}},
      {"5", "0", "", std::pair{Part::month, Reason::outOfRange}},
      {"5", "3", "0", std::pair{Part::year, Reason::outOfRange}},
      {"31", "2", "", std::pair{Part::day, Reason::noSuchDay}},
      {"31", "2", "2026", std::pair{Part::day, Reason::noSuchDay}},
      {"29", "2", "2026", std::pair{Part::day, Reason::noSuchDay}},
      {"29", "2", "1900", std::pair{Part::day, Reason::noSuchDay}},
      {"31", "4", "", std::pair{Part::day, Reason::noSuchDay}},
      {"-3", "3", "", std::pair{Part::day, Reason::notANumber}},
      {"+3", "3", "", std::pair{Part::day, Reason::notANumber}},
      {"5 ", "3", "", std::pair{Part::day, Reason::notANumber}},
      {"1.5", "3", "", std::pair{Part::day, Reason::notANumber}},
      {"5", "III", "", std::pair{Part::month, Reason::notANumber}},
      {"5", "3", "99999", std::pair{Part::year, Reason::outOfRange}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.day) + "/" + c.month + "/" + c.year);
    const auto fault = checkTypedDate(c.day, c.month, c.year);
    ASSERT_EQ(fault.has_value(), c.fault.has_value());
    if (!fault) continue;
    EXPECT_EQ(fault->part, c.fault->first);
    EXPECT_EQ(fault->reason, c.fault->second);
  }
  const auto february = checkTypedDate("30", "2", "2024");
  ASSERT_TRUE(february);
  EXPECT_EQ(february->high, 29) << "the message names the month's last day";
}

TEST(TypedDate, ChecksHourAndMinutes) {
  using Part = TypedDateFault::Part;
  struct Case {
    const char* hour;
    const char* minutes;
    std::optional<Part> fault;
  };
  const std::vector<Case> cases = {
      {"", "", std::nullopt},     {"", "00", std::nullopt},     {"0", "0", std::nullopt},
      {"23", "59", std::nullopt}, {"9", "30", std::nullopt},    {"24", "00", Part::hour},
      {"25", "77", Part::hour},   {"12", "60", Part::minutes},  {"ab", "", Part::hour},
      {"", "-5", Part::minutes},  {"12", "3.5", Part::minutes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hour) + ":" + c.minutes);
    const auto fault = checkTypedTime(c.hour, c.minutes);
    ASSERT_EQ(fault.has_value(), c.fault.has_value());
    if (fault) {
      EXPECT_EQ(fault->part, *c.fault);
    }
  }
}

}  // namespace
}  // namespace almanox
