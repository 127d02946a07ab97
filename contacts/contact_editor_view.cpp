#include "contacts/contact_editor_view.h"

namespace almanox::gui {

ContactEditorView::ContactEditorView(QWidget* parent)
    : QGroupBox(QStringLiteral("Contact Information"), parent) {
  setObjectName(QStringLiteral("GroupBox1"));
}

}  // namespace almanox::gui
