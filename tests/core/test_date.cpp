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

}  // namespace
}  // namespace almanox
