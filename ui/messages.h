#pragma once

// Every message box of the program goes through here. The text is always
// shown as plain text: much of it comes from the data (a last name, a file
// name), and QMessageBox would otherwise take "<b>x</b>" in a name for markup.

#include <QMessageBox>
#include <QString>

#include "store/datafile.h"
#include "ui/qt_text.h"

namespace almanox::gui {

enum class MessageKind { information, warning, failure };

inline void showMessage(QWidget* parent, MessageKind kind, const QString& text) {
  const QMessageBox::Icon icon = kind == MessageKind::information ? QMessageBox::Information
                                 : kind == MessageKind::warning   ? QMessageBox::Warning
                                                                  : QMessageBox::Critical;
  QMessageBox box(icon, QStringLiteral("Portable Almanox"), text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// While the data file could not be read nothing may change: says why and
// returns true, so that a handler stops before it touches the tables.
inline bool refusedWhileReadOnly(QWidget* parent, const Store& store) {
  const Status writable = checkWritable(store);
  if (writable.ok()) return false;
  showMessage(parent, MessageKind::failure, fromMessage(writable.message()));
  return true;
}

}  // namespace almanox::gui
