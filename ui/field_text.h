#pragma once

// How an editor's one-line edit carries a table field. Two promises:
//  - what the user typed or pasted never puts a line break, a carriage
//    return or a NUL into a one-line field (each line of the data file is one
//    field, and a break would end it early);
//  - a field the user did not change is written back exactly as it was
//    stored, whatever the edit made of it: a value longer than an edit takes
//    (QLineEdit cuts at its maximum length), a bare CR, a NUL, a byte the
//    code page leaves undefined.

#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <string>
#include <string_view>

#include "ui/qt_text.h"

namespace almanox::gui {

// The longest text an editor shows for editing: QLineEdit's own maximum.
// A longer value is shown cut, read-only, and kept as it is.
inline constexpr int kLongestEditable = 32767;

// Pasted text on one line: each line break (CR LF, CR, LF, the Unicode line
// and paragraph separators) becomes the blank the edit showed for it; a NUL
// goes.
inline QString oneLineText(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String(" "));
  for (QChar breaking : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator),
                         QChar(QChar::ParagraphSeparator)}) {
    text.replace(breaking, QLatin1Char(' '));
  }
  text.remove(QChar(u'\0'));
  return text;
}

// A field as an editor was given it.
struct ShownField {
  std::string stored;  // the bytes as the table held them
  QString shown;       // what the control held right after it was given them
  bool cut = false;    // too long to edit: shown cut, and read-only

  // The bytes to write back for what the control holds now: the stored ones
  // when the user left it as it was shown, else `now` on one line.
  cp1253::EncodeResult forTable(const QString& now) const {
    if (now == shown) return cp1253::EncodeResult{stored, true, 0, {}};
    return toTable(oneLineText(now));
  }
};

// The text an editor shows for stored bytes: at most kLongestEditable
// characters of it (code page 1253 has one byte per character).
inline QString editableText(std::string_view stored, bool& cut) {
  cut = stored.size() > static_cast<std::size_t>(kLongestEditable);
  return fromTable(cut ? stored.substr(0, kLongestEditable) : stored);
}

// Why a field is read-only, for its tool tip and the message about it.
inline QString tooLongToEdit(const QString& field, std::size_t length) {
  return QCoreApplication::translate("FieldText",
                                     "%1 is %2 characters long, too long to edit here; it is kept "
                                     "as it is.")
      .arg(field)
      .arg(length);
}

// Puts stored bytes into a line edit; a value too long to edit there is shown
// cut and made read-only, with a tool tip that says why.
inline ShownField showInLineEdit(QLineEdit* edit, std::string_view stored, const QString& name) {
  // The edit's own hint comes back once it shows a value it can edit.
  static const char* const kHint = "almanoxHint";
  if (!edit->property(kHint).isValid()) edit->setProperty(kHint, edit->toolTip());
  ShownField field;
  field.stored.assign(stored);
  edit->setText(editableText(stored, field.cut));
  edit->setReadOnly(field.cut);
  edit->setToolTip(field.cut ? tooLongToEdit(name, stored.size())
                             : edit->property(kHint).toString());
  field.shown = edit->text();
  return field;
}

}  // namespace almanox::gui
