#pragma once

// Only the windows read the clock; the core is given the date.

#include <QDateTime>
#include <QLocale>
#include <QString>

#include "store/date.h"

namespace almanox::gui {

inline Date toDate(const QDate& date) { return Date{date.year(), date.month(), date.day()}; }

inline Date today() { return toDate(QDate::currentDate()); }

// A moment in the locale's short date and long time format, the form every
// stamp shown to the user takes (the contact's and the to-do's registration,
// the clock). Two things of that format are left out: the time-zone name
// ("UTC", "EET"), which says nothing to a user who lives in one zone; and any
// character code page 1253 cannot hold (Arabic digits, Chinese or Cyrillic
// words), because a stamp is stored in the data file. When the locale's form
// has such characters, the stamp is day/month/year hours:minutes:seconds.
// The locale is the application's default one, which is the system's unless
// a test pins another.
QString stampText(const QDateTime& moment, const QLocale& locale = QLocale());

inline QString nowStamp() { return stampText(QDateTime::currentDateTime()); }

}  // namespace almanox::gui
