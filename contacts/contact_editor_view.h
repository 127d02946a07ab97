#pragma once

// The contact editor: one slot of the contact table in its edits. Its edits,
// labels and buttons arrive with the contact editor's own change; until then
// the view is the empty frame the navigation opens.

#include <QGroupBox>

#include "app/globals.h"
#include "app/navigator.h"

namespace almanox::gui {

class ContactEditorView : public QGroupBox {
  Q_OBJECT

 public:
  ContactEditorView(Globals& globals, Navigator& navigator, QWidget* parent = nullptr);

  // Shows the current contact.
  void loadEditor();
  // Empties the edits for a new contact.
  void clearEditor();
  // Takes the first empty slot and shows it empty.
  void newContact();
  void applyCaptions(Language language);

 private:
  Globals& globals_;
  Navigator& navigator_;
};

}  // namespace almanox::gui
