#include "ui/clock.h"

#include "ui/qt_text.h"

namespace almanox::gui {
namespace {

// A date or time format of the locale with the time-zone name taken out
// (every unquoted "t"), its brackets if it had any, and the blanks around
// it. Blanks of any kind become plain ones: some locales put a narrow
// no-break space before "AM", which the code page does not hold.
QString withoutZone(const QString& format) {
  QString out;
  out.reserve(format.size());
  bool quoted = false;
  for (QChar c : format) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (!quoted && c == QLatin1Char('t')) continue;
    out += c;
  }
  out.replace(QLatin1String("()"), QString());
  return out.simplified();
}

}  // namespace

QString stampText(const QDateTime& moment, const QLocale& locale) {
  const QString text =
      locale.toString(moment.date(), withoutZone(locale.dateFormat(QLocale::ShortFormat))) +
      QLatin1Char(' ') +
      locale.toString(moment.time(), withoutZone(locale.timeFormat(QLocale::LongFormat)));
  if (toTable(text).ok) return text;
  return QLocale::c().toString(moment, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

}  // namespace almanox::gui
