#pragma once

// The to-do list: the to-do table in a grid, one row per slot. The grid
// arrives with the to-do list's own change; until then the view is the empty
// frame the navigation opens.

#include <QGroupBox>

namespace almanox::gui {

class TodoListView : public QGroupBox {
  Q_OBJECT

 public:
  explicit TodoListView(QWidget* parent = nullptr);
};

}  // namespace almanox::gui
