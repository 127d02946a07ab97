#pragma once

// The tables hold code page 1253 bytes and the core's messages are UTF-8;
// these are the only two ways such text becomes a QString, so that no window
// ever guesses an encoding (Latin-1 would turn every Greek letter into junk).

#include <QString>
#include <string>
#include <string_view>

#include "store/cp1253.h"
#include "store/date.h"

namespace almanox::gui {

// Bytes of a table field or any other code page 1253 text.
inline QString fromTable(std::string_view bytes) {
  return QString::fromStdString(cp1253::toUtf8(bytes));
}

// A message of the core (Status::message() and friends) is already UTF-8;
// it is shown in the language of the interface (see ui/core_messages.h).
QString translatedCoreMessage(const QString& english);
inline QString fromMessage(const std::string& utf8) {
  return translatedCoreMessage(QString::fromStdString(utf8));
}

// What the user typed, for a table field. A character the code page cannot
// hold is refused by the core; the caller shows `message`.
inline cp1253::EncodeResult toTable(const QString& text) {
  return cp1253::fromUtf8(text.toStdString());
}

}  // namespace almanox::gui
