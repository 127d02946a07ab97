#include "ui/todo_types.h"

#include <QCoreApplication>

#include "tasks/todo_texts.h"
#include "ui/language.h"
#include "ui/qt_text.h"

namespace almanox::gui {
namespace {

// The names as lupdate sees them; kTodoTypes holds the same six in the same
// order.
constexpr const char* kContext = "TodoType";
[[maybe_unused]] constexpr const char* kNames[] = {
    QT_TRANSLATE_NOOP("TodoType", "Reminder"), QT_TRANSLATE_NOOP("TodoType", "Meeting"),
    QT_TRANSLATE_NOOP("TodoType", "Payment"),  QT_TRANSLATE_NOOP("TodoType", "Call"),
    QT_TRANSLATE_NOOP("TodoType", "Deadline"), QT_TRANSLATE_NOOP("TodoType", "Other"),
};

// A name the code page cannot hold (never one of ours) falls back to the
// English one.
std::string bytesOf(const QString& text, const char* english) {
  cp1253::EncodeResult bytes = toTable(text);
  return bytes.ok && !bytes.bytes.empty() ? std::move(bytes.bytes) : std::string(english);
}

}  // namespace

TodoTypeNames::TodoTypeNames() {
  for (std::size_t i = 0; i < types_.size(); ++i) {
    const char* english = kTodoTypes[i];
    types_[i].english = english;
    types_[i].greek = bytesOf(greekTranslation(kContext, english), english);
    types_[i].shown = bytesOf(QCoreApplication::translate(kContext, english), english);
  }
}

std::string_view TodoTypeNames::shown(std::string_view stored) const {
  for (const Names& type : types_) {
    if (stored == type.english || stored == type.greek) return type.shown;
  }
  return stored;
}

std::string_view TodoTypeNames::stored(std::string_view typed) const {
  for (const Names& type : types_) {
    if (typed == type.english || typed == type.greek || typed == type.shown) return type.english;
  }
  return typed;
}

QStringList TodoTypeNames::shownList() const {
  QStringList list;
  for (const Names& type : types_) list << fromTable(type.shown);
  return list;
}

}  // namespace almanox::gui
