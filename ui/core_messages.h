#pragma once

// The core knows no Qt and writes its messages in English (UTF-8), built of
// sentences and of pieces it fills in (a file name, the system's reason, a
// count). The windows show them in the language of the interface: a message
// is matched against the forms the core builds, each piece that was filled
// in is translated the same way in turn (a reason, an error of the system),
// and the translated form is filled with the translated pieces. File names,
// numbers and the user's own texts match no form and stay as they are; a
// message the list does not know is shown in English.

#include <QString>

namespace almanox::gui {

QString translatedCoreMessage(const QString& english);

}  // namespace almanox::gui
