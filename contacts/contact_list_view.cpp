#include "contacts/contact_list_view.h"

namespace almanox::gui {

ContactListView::ContactListView(Globals& globals, Navigator& navigator, QWidget* parent)
    : QGroupBox(QStringLiteral("  Contacts  "), parent), globals_(globals), navigator_(navigator) {
  setObjectName(QStringLiteral("GroupBox2"));
}

void ContactListView::refill() {
  // FIXME: arrives with this view's own change.
}

void ContactListView::applyCaptions(Language language) {
  // FIXME: arrives with this view's own change.
  (void)language;
}

}  // namespace almanox::gui
