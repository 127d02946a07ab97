#include "tasks/todo_list_view.h"

namespace almanox::gui {

TodoListView::TodoListView(Globals& globals, Navigator& navigator, QWidget* parent)
    : QGroupBox(QStringLiteral("To Do List"), parent), globals_(globals), navigator_(navigator) {
  setObjectName(QStringLiteral("GroupBox4"));
}

void TodoListView::refill() {
  // FIXME: arrives with this view's own change.
}

}  // namespace almanox::gui
