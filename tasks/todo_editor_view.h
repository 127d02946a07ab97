#pragma once

// The to-do editor: one slot of the to-do table in its edits. Its edits arrive
// with the to-do editor's own change; until then the view is the empty frame
// the navigation opens.

#include <QGroupBox>

namespace almanox::gui {

class TodoEditorView : public QGroupBox {
  Q_OBJECT

 public:
  explicit TodoEditorView(QWidget* parent = nullptr);
};

}  // namespace almanox::gui
