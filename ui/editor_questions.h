#pragma once

// The questions an editor asks before it throws work away or stores what
// the user may not have meant: unsaved changes when the editor is left, a
// spelling code page 1253 can hold for one it cannot, and a date that is no
// date. Each is a small modal dialog whose buttons carry object names, so
// that a test can answer them as a user would.

#include <QString>
#include <optional>
#include <string>

#include "store/date.h"

class QWidget;

namespace almanox::gui {

enum class LeaveAnswer { save, discard, stay };

// "Save", "Discard" or "Stay" (the default, also when the dialog is closed)
// for the unsaved changes `what` names ("the contact", "the to-do").
LeaveAnswer askBeforeLeaving(QWidget* parent, const QString& what);

// `text` of the field `fieldName` holds a character the code page cannot
// (`refusal` says which). Offers the nearest spelling it can hold in an edit
// the user may change; returns the text the user accepted, which the code
// page holds. Nothing when the user declines, or when there is no spelling
// to offer (the refusal is then shown as it stands).
std::optional<QString> offerSpelling(QWidget* parent, const QString& fieldName, const QString& text,
                                     const std::string& refusal);

// The date or time of `fieldName` (the part `fault` names, typed as `typed`)
// is not one. Says so and why; true when the user keeps it as typed, false
// (the default) to correct it.
bool keepDateAsTyped(QWidget* parent, const QString& fieldName, const QString& typed,
                     const TypedDateFault& fault);

}  // namespace almanox::gui
