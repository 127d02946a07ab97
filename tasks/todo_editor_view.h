#pragma once

// The to-do editor: one slot of the to-do table (the current to-do) in its
// edits, and the buttons that save, cancel, start a new entry and delete.
//
// What is typed goes into the slot only on Save, field by field in code page
// 1253; a character the code page cannot hold stops the save before anything
// changes, and so does a read-only organiser. Fields 10 to 19 and 21 of a
// slot belong to no edit and are written back exactly as they were read.

#include <QGroupBox>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

#include "ui/field_text.h"
#include "ui/globals.h"
#include "ui/navigator.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace almanox::gui {

class ElidedLabel;

class TodoEditorView : public QGroupBox {
  Q_OBJECT

 public:
  TodoEditorView(Globals& globals, Navigator& navigator, QWidget* parent = nullptr);

  // Shows the current to-do (and nothing but the editor).
  void loadEditor();
  // Fills the edits from the current to-do without touching the views.
  void showCurrent();
  // Empties the edits and stamps the entry with now; the type and the
  // completed box keep what they show.
  void clearEditor();
  // Takes the first empty slot and shows it, dated today. A full list is
  // said so and nothing changes.
  void newEntry();
  // A new entry that concerns the contact of the contact editor.
  void newEntryForCurrentContact();
  // A new entry with `day` as its date (a to-do made from the calendar).
  void newEntryOn(const Date& day);
  // Whether the edits differ from what was last loaded, started or saved.
  bool isDirty() const;
  // Asked before anything takes the entry off the screen: true when nothing
  // is unsaved or the user saved or discarded it; false when the user stays
  // (or the save failed), and the caller then does nothing.
  bool mayLeave();
  // Escape: back to the list, asking as mayLeave() does.
  void leave();
  // Ctrl+S: saves as the save button does, when that button may be pressed.
  void saveFromKeyboard();

  QLineEdit* Edit24;     // day
  QLineEdit* Edit25;     // month
  QLineEdit* Edit26;     // year
  QLineEdit* Edit27;     // hour
  QLineEdit* Edit28;     // minutes
  QComboBox* ComboBox1;  // type
  QLineEdit* Edit29;     // description
  QLineEdit* Edit35;     // for whom
  QCheckBox* CheckBox1;  // "Completed"
  QLabel* Label36;       // registration stamp
  QDateEdit* DateTimePicker1;
  QPushButton* BitBtn9;   // save
  QPushButton* BitBtn10;  // cancel
  QPushButton* BitBtn18;  // "New Entry"
  QPushButton* BitBtn21;  // "Delete"
  // What the last save did, with the full path of the file written; emptied
  // when another entry is shown.
  ElidedLabel* feedbackLine;

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void DateTimePicker1Change();
  void followTypedDate();
  void BitBtn9Click();
  void BitBtn10Click();
  void BitBtn18Click();
  void BitBtn21Click();

 private:
  // After leaving a new entry untouched: the count back below its slot.
  void dropUntouchedNewEntry();
  void retranslate();
  // What the type box's text is stored as: the loaded entry's type as it
  // was when it is shown unchanged, else one of the six types by its English
  // name, else the text as typed. Empty when the code page cannot hold it.
  std::string storedType(const QString& shown) const;
  bool startNewEntry();
  // Reads the edits into `slot`'s record; false (with the message shown)
  // when a field holds a character the code page cannot hold.
  bool readEditor(int slot, human& record);
  bool hasCurrentTodo() const;
  void updateButtons();
  // The line edit of each one-line field, nullptr for the others.
  QLineEdit* editOf(int field) const;
  QStringList editorState() const;
  void takeSnapshot();
  // Writes the edits into the slot and saves; true when the file was written.
  bool saveEntry();
  bool datesAccepted();

  QStringList snapshot_;
  Globals& globals_;
  Navigator& navigator_;
  struct Caption {
    QLabel* label;
    QWidget* buddy;
    const char* text;  // English; shown translated
  };
  std::vector<Caption> captions_;
  // The type of the entry last loaded, as stored and as shown.
  std::string loadedType_;
  std::string loadedShown_;
  // Each field as it was shown (fields 1..21 at 0..20), so that what the
  // user left alone is written back byte for byte.
  std::array<ShownField, kFields> shown_{};
  // The entry last told of fields too long to edit, and what it was told.
  int tooLongSlot_ = 0;
  QString tooLongShown_;
};

}  // namespace almanox::gui
