#include "contacts/contact_list_view.h"

namespace almanox::gui {

ContactListView::ContactListView(QWidget* parent)
    : QGroupBox(QStringLiteral("  Contacts  "), parent) {
  setObjectName(QStringLiteral("GroupBox2"));
}

}  // namespace almanox::gui
