#pragma once

// The contact list: the contact table in a grid, one row per slot. The grid
// arrives with the contact list's own change; until then the view is the
// empty frame the navigation opens.

#include <QGroupBox>

#include "app/globals.h"
#include "app/navigator.h"

namespace almanox::gui {

class ContactListView : public QGroupBox {
  Q_OBJECT

 public:
  ContactListView(Globals& globals, Navigator& navigator, QWidget* parent = nullptr);

  void refill();
  void applyCaptions(Language language);

 private:
  Globals& globals_;
  Navigator& navigator_;
};

}  // namespace almanox::gui
