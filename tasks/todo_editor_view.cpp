#include "tasks/todo_editor_view.h"

namespace almanox::gui {

TodoEditorView::TodoEditorView(Globals& globals, Navigator& navigator, QWidget* parent)
    : QGroupBox(QStringLiteral("To Do Information"), parent),
      globals_(globals),
      navigator_(navigator) {
  setObjectName(QStringLiteral("GroupBox5"));
}

void TodoEditorView::loadEditor() {
  // FIXME: arrives with this view's own change.
}

void TodoEditorView::clearEditor() {
  // FIXME: arrives with this view's own change.
}

void TodoEditorView::newEntry() {
  // FIXME: arrives with this view's own change; until then it opens the view.
  navigator_.showView(5);
}

void TodoEditorView::newEntryForCurrentContact() {
  // FIXME: arrives with this view's own change.
}

}  // namespace almanox::gui
