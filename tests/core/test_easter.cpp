// The Orthodox Easter of the name-day calendar, checked three ways: against
// the dates as the Church published them, against a second reckoning that
// shares no arithmetic with the program's (the old table of paschal full
// moons, Julian Day Numbers for the weekday and the change of calendar), and
// against the Western Easter, reckoned here by the Gregorian rule, in the
// years the two coincide.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "lang/easter.h"

namespace almanox {
namespace {

struct Known {
  int year;
  int month;
  int day;
};

// Orthodox Easter Sunday, Gregorian dates, 2000-2040.
constexpr Known kOrthodox[] = {
    {2000, 4, 30}, {2001, 4, 15}, {2002, 5, 5},  {2003, 4, 27}, {2004, 4, 11}, {2005, 5, 1},
    {2006, 4, 23}, {2007, 4, 8},  {2008, 4, 27}, {2009, 4, 19}, {2010, 4, 4},  {2011, 4, 24},
    {2012, 4, 15}, {2013, 5, 5},  {2014, 4, 20}, {2015, 4, 12}, {2016, 5, 1},  {2017, 4, 16},
    {2018, 4, 8},  {2019, 4, 28}, {2020, 4, 19}, {2021, 5, 2},  {2022, 4, 24}, {2023, 4, 16},
    {2024, 5, 5},  {2025, 4, 20}, {2026, 4, 12}, {2027, 5, 2},  {2028, 4, 16}, {2029, 4, 8},
    {2030, 4, 28}, {2031, 4, 13}, {2032, 5, 2},  {2033, 4, 24}, {2034, 4, 9},  {2035, 4, 29},
    {2036, 4, 20}, {2037, 4, 5},  {2038, 4, 25}, {2039, 4, 17}, {2040, 5, 6},
};

TEST(Easter, MatchesThePublishedDates2000To2040) {
  for (const Known& k : kOrthodox) {
    SCOPED_TRACE(k.year);
    auto easter = orthodoxEaster(k.year);
    ASSERT_TRUE(easter.has_value());
    EXPECT_EQ(easter->year, k.year);
    EXPECT_EQ(easter->month, k.month);
    EXPECT_EQ(easter->day, k.day);
    EXPECT_EQ(weekday(*easter), 0);
  }
}

// --- A second reckoning ------------------------------------------------------

// The Julian paschal full moon of each golden number 1..19 (month, day), as
// the old Easter tables give it.
constexpr int kPaschalFullMoon[19][2] = {
    {4, 5},  {3, 25}, {4, 13}, {4, 2},  {3, 22}, {4, 10}, {3, 30}, {4, 18}, {4, 7},  {3, 27},
    {4, 15}, {4, 4},  {3, 24}, {4, 12}, {4, 1},  {3, 21}, {4, 9},  {3, 29}, {4, 17},
};

long julianCalendarToJdn(int year, int month, int day) {
  const int a = (14 - month) / 12;
  const long y = year + 4800 - a;
  const int m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
}

Date jdnToGregorian(long jdn) {
  // Fliegel and Van Flandern.
  long l = jdn + 68569;
  const long n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  const long i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const long j = 80 * l / 2447;
  const int day = static_cast<int>(l - 2447 * j / 80);
  l = j / 11;
  const int month = static_cast<int>(j + 2 - 12 * l);
  const int year = static_cast<int>(100 * (n - 49) + i + l);
  return Date{year, month, day};
}

Date easterBySecondReckoning(int year) {
  const int* moon = kPaschalFullMoon[year % 19];
  const long fullMoon = julianCalendarToJdn(year, moon[0], moon[1]);
  // JDN 0 was a Monday: (jdn + 1) % 7 is 0 on a Sunday. Easter is the
  // Sunday after the full moon, a week later when the moon is on a Sunday.
  long sunday = fullMoon + 1;
  while ((sunday + 1) % 7 != 0) ++sunday;
  return jdnToGregorian(sunday);
}

TEST(Easter, AgreesWithASecondReckoningOverTheWholeRange) {
  for (int year = kFirstEasterYear; year <= kLastEasterYear; ++year) {
    SCOPED_TRACE(year);
    auto easter = orthodoxEaster(year);
    ASSERT_TRUE(easter.has_value());
    const Date other = easterBySecondReckoning(year);
    EXPECT_EQ(easter->year, other.year);
    EXPECT_EQ(easter->month, other.month);
    EXPECT_EQ(easter->day, other.day);
  }
}

// --- Where the Western Easter falls on the same day ----------------------------

Date westernEaster(int year) {
  // The Gregorian computus (the "anonymous" algorithm).
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int monthAndDay = h + l - 7 * m + 114;
  return Date{year, monthAndDay / 31, monthAndDay % 31 + 1};
}

TEST(Easter, FallsWithTheWesternEasterInTheKnownYears) {
  // The years 1990-2041 in which both Churches kept Easter on one day.
  const std::map<int, std::pair<int, int>> together = {
      {1990, {4, 15}}, {2001, {4, 15}}, {2004, {4, 11}}, {2007, {4, 8}},  {2010, {4, 4}},
      {2011, {4, 24}}, {2014, {4, 20}}, {2017, {4, 16}}, {2025, {4, 20}}, {2028, {4, 16}},
      {2031, {4, 13}}, {2034, {4, 9}},  {2037, {4, 5}},  {2038, {4, 25}}, {2041, {4, 21}},
  };
  std::vector<int> found;
  for (int year = 1990; year <= 2041; ++year) {
    auto orthodox = orthodoxEaster(year);
    ASSERT_TRUE(orthodox.has_value());
    const Date western = westernEaster(year);
    EXPECT_EQ(weekday(western), 0) << year;
    if (orthodox->month == western.month && orthodox->day == western.day) found.push_back(year);
    // The Orthodox Easter is never before the Western one.
    EXPECT_GE(daysSinceEpoch(*orthodox), daysSinceEpoch(western)) << year;
  }
  std::vector<int> expected;
  for (const auto& [year, date] : together) {
    expected.push_back(year);
    auto orthodox = orthodoxEaster(year);
    EXPECT_EQ(orthodox->month, date.first) << year;
    EXPECT_EQ(orthodox->day, date.second) << year;
  }
  EXPECT_EQ(found, expected);
}

TEST(Easter, IsNotGivenOutsideTheYearsItIsReckonedFor) {
  EXPECT_TRUE(orthodoxEaster(1900).has_value());
  EXPECT_TRUE(orthodoxEaster(2099).has_value());
  for (int year : {0, -5, 1, 1582, 1899, 2100, 3000}) {
    EXPECT_FALSE(orthodoxEaster(year).has_value()) << year;
  }
}

TEST(Easter, CalendarArithmeticCrossesMonthsYearsAndLeapDays) {
  struct Case {
    Date from;
    int days;
    Date to;
  };
  const Case cases[] = {
      {{2024, 2, 28}, 1, {2024, 2, 29}}, {{2023, 2, 28}, 1, {2023, 3, 1}},
      {{2000, 2, 28}, 1, {2000, 2, 29}}, {{1900, 2, 28}, 1, {1900, 3, 1}},
      {{2026, 12, 31}, 1, {2027, 1, 1}}, {{2027, 5, 2}, -48, {2027, 3, 15}},
      {{2027, 5, 2}, 39, {2027, 6, 10}}, {{1970, 1, 1}, 0, {1970, 1, 1}},
  };
  for (const Case& c : cases) {
    const Date got = addDays(c.from, c.days);
    EXPECT_EQ(isoDate(got), isoDate(c.to)) << isoDate(c.from) << " + " << c.days;
  }
  EXPECT_EQ(weekday(Date{1970, 1, 1}), 4);
  EXPECT_EQ(weekday(Date{2026, 12, 24}), 4);
  EXPECT_EQ(weekday(Date{1900, 1, 1}), 1);
}

}  // namespace
}  // namespace almanox
