#pragma once

// The to-do list: the to-do table in a grid, one row per slot. The grid
// arrives with the to-do list's own change; until then the view is the empty
// frame the navigation opens.

#include <QGroupBox>

#include "app/globals.h"
#include "app/navigator.h"

namespace almanox::gui {

class TodoListView : public QGroupBox {
  Q_OBJECT

 public:
  TodoListView(Globals& globals, Navigator& navigator, QWidget* parent = nullptr);

  void refill();

 private:
  Globals& globals_;
  Navigator& navigator_;
};

}  // namespace almanox::gui
