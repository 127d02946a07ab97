#pragma once

// The to-do editor: one slot of the to-do table in its edits. Its edits arrive
// with the to-do editor's own change; until then the view is the empty frame
// the navigation opens.

#include <QGroupBox>

#include "app/globals.h"
#include "app/navigator.h"

namespace almanox::gui {

class TodoEditorView : public QGroupBox {
  Q_OBJECT

 public:
  TodoEditorView(Globals& globals, Navigator& navigator, QWidget* parent = nullptr);

  // Shows the current to-do.
  void loadEditor();
  void clearEditor();
  // Takes the first empty slot and shows it, dated today.
  void newEntry();
  void newEntryForCurrentContact();

 private:
  Globals& globals_;
  Navigator& navigator_;
};

}  // namespace almanox::gui
