#pragma once

// What a view may ask of the main window. The main window builds the views,
// hands each this interface, and routes every request to the view that owns
// the work, so that no view reaches into another view or into the main
// window's members.

#include <QString>

#include "lang/captions.h"
#include "store/date.h"

namespace almanox::gui {

class Navigator {
 public:
  // The frame: 2 opens the full window, 1 collapses it to the bar.
  virtual void setSize(int mode) = 0;
  virtual void hideAllViews() = 0;
  // Shows view n (1..8) alone and restarts the idle count.
  virtual void showView(int n) = 0;
  virtual void refreshStatusLine() = 0;

  // Checks the contacts' checksums and rewrites the data file. A refusal or
  // a failed write is shown to the user; true when the file was written.
  virtual bool saveData() = 0;
  // Names the change the next saveData writes, for undo ("Save Doe Jane");
  // `announcement`, when given, is shown for a few seconds after the save
  // with an Undo button beside it ("Deleted «Doe Jane»").
  virtual void nameNextChange(const QString& label, const QString& announcement = QString()) {
    (void)label;
    (void)announcement;
  }
  // Asks `question` in the confirmation window; true only for "Yes".
  virtual bool confirm(const QString& question) = 0;

  // The contact views: the editor shows the current contact.
  virtual void loadContactEditor() = 0;
  virtual void refillContactGrid() = 0;
  // The to-do views: the editor shows the current to-do.
  virtual void loadTodoEditor() = 0;
  virtual void refillTodoGrid() = 0;
  virtual void newTodo() = 0;
  virtual void newTodoForCurrentContact() = 0;
  // A new to-do with its date filled in.
  virtual void newTodoOn(const Date& day) {
    (void)day;
    newTodo();
  }

  // Asks the editors with unsaved changes whether to save or discard them;
  // false when the user stays, and the caller then leaves the view alone.
  virtual bool mayLeaveEditors() = 0;

  // The search view: shows view 3 and searches the word everywhere.
  virtual void lookUp(const QString& text) = 0;
  // Today's obligations, with the reminder when there are any.
  virtual void countObligations() = 0;

  // The caption set of the contact editor and the contact grid.
  virtual void applyCaptions(Language language) = 0;
  // Every window in `language`, with its caption sets, remembered for the
  // next start. A navigator that shows no windows of its own only applies
  // the caption sets.
  virtual void switchLanguage(Language language) { applyCaptions(language); }

 protected:
  ~Navigator() = default;
};

}  // namespace almanox::gui
