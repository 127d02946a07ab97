#pragma once

// The Orthodox Easter and the calendar arithmetic the moving feasts need.
// Easter is reckoned as the Orthodox Church reckons it, by the Julian
// computus (a 19-year cycle of moons, the equinox fixed on 21 March of the
// Julian calendar), and the Julian date is then moved to the Gregorian
// calendar the organiser shows. Between 1 March 1900 and 28 February 2100
// the two calendars are 13 days apart; outside 1900-2099 the date is not
// given rather than given wrong.

#include <optional>

#include "store/date.h"

namespace almanox {

inline constexpr int kFirstEasterYear = 1900;
inline constexpr int kLastEasterYear = 2099;

// Easter Sunday of `year` in the Gregorian calendar, for 1900..2099.
std::optional<Date> orthodoxEaster(int year);

// Days since 1 January 1970 of a Gregorian date, and back.
long daysSinceEpoch(const Date& date);
Date dateFromEpochDays(long days);

Date addDays(const Date& date, int days);

// 0 = Sunday, 1 = Monday .. 6 = Saturday.
int weekday(const Date& date);

}  // namespace almanox
