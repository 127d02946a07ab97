#pragma once

// Only the windows read the clock; the core is given the date.

#include <QDateTime>
#include <QLocale>
#include <QString>

#include "store/date.h"

namespace almanox::gui {

inline Date toDate(const QDate& date) { return Date{date.year(), date.month(), date.day()}; }

inline Date today() { return toDate(QDate::currentDate()); }

// A moment in the system's short date and long time format, the form every
// stamp shown to the user takes.
inline QString stampText(const QDateTime& moment) {
  const QLocale locale = QLocale::system();
  return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         locale.toString(moment.time(), QLocale::LongFormat);
}

inline QString nowStamp() { return stampText(QDateTime::currentDateTime()); }

}  // namespace almanox::gui
