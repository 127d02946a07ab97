#pragma once

// The contact editor: one slot of the contact table in its edits. Its edits,
// labels and buttons arrive with the contact editor's own change; until then
// the view is the empty frame the navigation opens.

#include <QGroupBox>

namespace almanox::gui {

class ContactEditorView : public QGroupBox {
  Q_OBJECT

 public:
  explicit ContactEditorView(QWidget* parent = nullptr);
};

}  // namespace almanox::gui
