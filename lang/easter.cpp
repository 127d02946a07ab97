#include "lang/easter.h"

namespace almanox {

long daysSinceEpoch(const Date& date) {
  // The proleptic Gregorian calendar counted in 400-year eras of 146097
  // days, the year taken to start on 1 March so that a leap day is last.
  const long y = date.year - (date.month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  const long m = date.month;
  const long dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

Date dateFromEpochDays(long days) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long dayOfEra = days - era * 146097;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long mp = (5 * dayOfYear + 2) / 153;
  Date date;
  date.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

Date addDays(const Date& date, int days) { return dateFromEpochDays(daysSinceEpoch(date) + days); }

int weekday(const Date& date) {
  // 1 January 1970 was a Thursday.
  const long w = (daysSinceEpoch(date) + 4) % 7;
  return static_cast<int>(w < 0 ? w + 7 : w);
}

std::optional<Date> orthodoxEaster(int year) {
  if (year < kFirstEasterYear || year > kLastEasterYear) return std::nullopt;
  // The Julian computus: d is the paschal full moon's distance from 21
  // March, e the days from there to the Sunday after it.
  const int a = year % 4;
  const int b = year % 7;
  const int c = year % 19;
  const int d = (19 * c + 15) % 30;
  const int e = (2 * a + 4 * b - d + 34) % 7;
  const int monthAndDay = d + e + 114;
  Date julian{year, monthAndDay / 31, monthAndDay % 31 + 1};
  // A Julian date in 1900-2099 is the Gregorian date 13 days later; the sum
  // is done in the Gregorian reckoning, which moves across month ends.
  return addDays(julian, 13);
}

}  // namespace almanox
