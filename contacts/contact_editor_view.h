#pragma once

// The contact editor: one slot of the contact table in Edit1..Edit18 and
// Memo1 (fields 1..19), with the registration stamp (Label7, field 20), the
// checksum (Label17, field 21) and the slot number (Label18).
//
// Loading fills the edits from the current contact and marks in red every
// field whose value another contact holds too (the core finds them). Saving
// reads the edits back (notes escaped, a fresh checksum), sorts the table by
// last name, rewrites the data file through the navigator and follows the
// contact to the slot the sort gave it. Whatever is refused (a read-only
// data file, a character code page 1253 cannot hold) is refused before the
// table changes; a write that fails leaves the edit in the table and on
// screen, so that nothing typed is lost.

#include <QGroupBox>
#include <QStringList>
#include <QUrl>
#include <array>
#include <functional>

#include "lang/namedays.h"
#include "store/consistency.h"
#include "ui/field_text.h"
#include "ui/globals.h"
#include "ui/navigator.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace almanox::gui {

class ContactEditorView : public QGroupBox {
  Q_OBJECT

 public:
  // Opens a web address; returns false when it could not be opened.
  using UrlOpener = std::function<bool(const QUrl&)>;

  ContactEditorView(Globals& globals, Navigator& navigator, QWidget* parent = nullptr);

  // Shows the current contact.
  void loadEditor();
  // Fills the edits from the current contact (or empties them for a slot
  // that holds none) without touching the views; the state is then clean.
  void showCurrent();
  // Empties the edits for a new contact, stamped now.
  void clearEditor();
  // Takes the first empty slot and shows it empty. The slot counts as a
  // contact only once it is saved.
  void newContact();
  // Whether the edits differ from what was last loaded or saved.
  bool isDirty() const;
  // Asked before anything takes the editor's contact off the screen: true
  // when nothing is unsaved, or the user saved or discarded it; false when
  // the user stays (or the save failed), and the caller then does nothing.
  bool mayLeave();
  // "Doe Jane": the last and first name of the current contact.
  QString currentName() const;
  // Escape: back to the list, asking as mayLeave() does.
  void leave();
  // Ctrl+S: saves as the save button does.
  void saveFromKeyboard();
  void applyCaptions(Language language);

  // The desktop's browser unless replaced (the tests open nothing).
  void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

  // Edit1..Edit18 carry fields 1..18.
  QLineEdit* edit(int field) const { return edits_[static_cast<std::size_t>(field - 1)]; }

  QPlainTextEdit* Memo1;  // field 19, the notes, several lines
  QLabel* Label7;         // field 20, the registration stamp
  QLabel* Label17;        // field 21, the checksum
  QLabel* Label18;        // the slot number

  QPushButton* BitBtn3;   // save
  QPushButton* BitBtn7;   // save, then a new contact
  QPushButton* BitBtn2;   // new contact
  QPushButton* BitBtn17;  // delete
  QPushButton* BitBtn25;  // next
  QPushButton* BitBtn6;   // previous
  QPushButton* BitBtn8;   // view entry
  QToolButton* BitBtn36;  // open the web address of Edit18
  QPushButton* BitBtn19;  // a new to-do for this contact

  // Beside the name-day fields while both are empty and the calendar knows
  // the first name: its day (a moving feast with its date this year and its
  // rule), and a button that fills a fixed day into the fields.
  QLabel* LabelNameDay;
  QPushButton* BitBtnNameDay;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private slots:
  void BitBtn3Click();
  void BitBtn7Click();
  void BitBtn2Click();
  void BitBtn17Click();
  void BitBtn25Click();
  void BitBtn6Click();
  void BitBtn8Click();
  void BitBtn36Click();
  void BitBtn19Click();
  void BitBtnNameDayClick();
  void refreshNameDay();

 private:
  void buildLayout();
  void retranslate();
  void Edit18Enter();
  // Reads the edits into the current slot, sorts and follows the contact;
  // false (with the reason shown) when nothing was changed.
  bool writeBack();
  // Writes the editor back, saves and refills the list; true when saved.
  bool saveEditor();
  bool readEditor(human& record);
  // The contact's slot and checksum, as the labels show them.
  void showSlotLabels();
  void markShared(const SharedFields& shared);
  // What the user can change, for telling an edit from what was loaded.
  QStringList editorState() const;
  void takeSnapshot();
  // Asks about a birthday or name day typed into something that is no
  // date; false when the user goes back to correct it.
  bool datesAccepted();
  // The text of `field`, in code page 1253, offering a spelling the code
  // page holds when it cannot hold what was typed; false when refused.
  bool encodeField(int field, QWidget* control, const QString& text, std::string& bytes);
  void setMarked(QWidget* control, bool marked);
  void refreshAccessibleNames();
  QString fieldName(int field) const;
  QString easterDayText(int offset) const;
  QString feastText(const namedays::FeastRule& rule, int year) const;

  Globals& globals_;
  Navigator& navigator_;
  UrlOpener openUrl_;
  std::array<QLineEdit*, 18> edits_{};
  // The caption label beside each field's control, for its accessible name.
  std::array<QLabel*, kMarkedFields> labelOf_{};
  // Each control's own tooltip, to which a marked field adds who else holds
  // its value.
  std::array<QString, kMarkedFields> baseToolTip_{};
  QStringList snapshot_;
  // The control that saw the last mouse press, so that a double click is a
  // look-up only when both its clicks were on the same edit (see
  // eventFilter).
  QObject* lastPressed_ = nullptr;
  // The Greek caption set names the new-contact and view-entry buttons and
  // the English one does not: once it has been applied they keep its
  // captions.
  bool greekSetApplied_ = false;
  // Each field as it was shown, so that what the user left alone is
  // written back byte for byte.
  std::array<ShownField, 18> shown_{};
  ShownField shownNotes_;
  ShownField shownStamp_;
  // The contact last told of fields too long to edit, and what it was told.
  int tooLongSlot_ = 0;
  QString tooLongShown_;
};

}  // namespace almanox::gui
