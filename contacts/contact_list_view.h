#pragma once

// The contact list: the contact table in a grid, one row per slot. The grid
// arrives with the contact list's own change; until then the view is the
// empty frame the navigation opens.

#include <QGroupBox>

namespace almanox::gui {

class ContactListView : public QGroupBox {
  Q_OBJECT

 public:
  explicit ContactListView(QWidget* parent = nullptr);
};

}  // namespace almanox::gui
