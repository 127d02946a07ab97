#include "tasks/todo_list_view.h"

namespace almanox::gui {

TodoListView::TodoListView(QWidget* parent) : QGroupBox(QStringLiteral("To Do List"), parent) {
  setObjectName(QStringLiteral("GroupBox4"));
}

}  // namespace almanox::gui
