#include "contacts/contact_editor_view.h"

namespace almanox::gui {

ContactEditorView::ContactEditorView(Globals& globals, Navigator& navigator, QWidget* parent)
    : QGroupBox(QStringLiteral("Contact Information"), parent),
      globals_(globals),
      navigator_(navigator) {
  setObjectName(QStringLiteral("GroupBox1"));
}

void ContactEditorView::loadEditor() {
  // FIXME: arrives with this view's own change.
}

void ContactEditorView::clearEditor() {
  // FIXME: arrives with this view's own change.
}

void ContactEditorView::newContact() {
  // FIXME: arrives with this view's own change; until then it opens the view.
  navigator_.showView(1);
}

void ContactEditorView::applyCaptions(Language language) {
  // FIXME: arrives with this view's own change.
  (void)language;
}

}  // namespace almanox::gui
