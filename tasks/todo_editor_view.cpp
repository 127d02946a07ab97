#include "tasks/todo_editor_view.h"

namespace almanox::gui {

TodoEditorView::TodoEditorView(QWidget* parent)
    : QGroupBox(QStringLiteral("To Do Information"), parent) {
  setObjectName(QStringLiteral("GroupBox5"));
}

}  // namespace almanox::gui
