#pragma once

// The tools view: copies of the data (a dated backup, the contacts as
// "address.csv"), the consistency check and today's obligations (asked of
// the main window, which owns the reminder). Each handler reads nothing but
// the tables, calls the core, and shows what came of it; a write the core
// could not finish is shown in a message box, since a copy the user believes
// made but that is not there is worse than no copy. While the data file
// could not be read the tables are empty: the core refuses both copies, and
// the check is not run, since its count of 0 would read as "all is well".
// The two language buttons switch every window, the captions of the contact
// views included, and the choice is remembered.
//
// What a copy did is said in the feedback line at the bottom, with the full
// path of the file written; the copies go to the folder shown beside it,
// the data file's own unless the user chose another for this run. The
// address book and the to-do list are printed through the print preview
// (whose print button opens the print dialog), or saved as PDF.

#include <QGroupBox>
#include <string>
#include <vector>

#include "ui/globals.h"
#include "ui/navigator.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QString;
class QTableWidget;
class QWidget;

namespace almanox {
class OpenDataFile;
}

namespace almanox::gui {
class SyncBlock;
class TransferBlock;
}  // namespace almanox::gui

namespace almanox::gui {

class ElidedLabel;

class ToolsView : public QGroupBox {
  Q_OBJECT

 public:
  // `file` is the data file the window has open, which the imports and the
  // sync ask whether it was read again or changed meanwhile.
  ToolsView(Globals& globals, Navigator& navigator, OpenDataFile& file, QWidget* parent = nullptr);

  QPushButton* BitBtn4;        // "Backup Almanox + date"
  QPushButton* BitBtn22;       // "Export to Excel "address.csv""
  QPushButton* BitBtn26;       // "Check Consistency"
  QPushButton* doublesButton;  // "Find doubles...": likely doubles, and their merge
  QPushButton* BitBtn1;        // "Switch Language to English"
  QPushButton* BitBtn14;       // "Switch Language to Greek"
  QPushButton* BitBtn20;       // "Check Thnigs to do (if any)": today's obligations
  QLabel* StaticText1;         // progress of the check: the contact slot reached
  QPlainTextEdit* Memo2;       // result of the check: the duplicate count
  // Beside the count, which values are held twice and by whom: one row per
  // holder (name, field, value); a double click opens that contact.
  QTableWidget* SharedList;

  // --- Feedback, the copies' folder, printing --------------------------
  ElidedLabel* feedbackLine;        // what the last copy, print or PDF did
  ElidedLabel* copiesFolderLabel;   // where backups and exports go
  QPushButton* copiesFolderButton;  // "Choose Folder..."
  QPushButton* printContactsButton;
  QPushButton* printTodosButton;
  QPushButton* pdfContactsButton;
  QPushButton* pdfTodosButton;

  // The folder backups and exports go to: the chosen one, else the data
  // file's (an absolute path either way).
  QString copiesFolder() const;
  // An empty folder goes back to the data file's.
  void setCopiesFolder(const QString& folder);
  // Writes the PDF of the address book (contacts) or the to-do list to
  // `path` and says so in the feedback line; false when it was not written
  // (the reason shown in a message box).
  bool savePdf(bool contacts, const QString& path);

  // --- Contacts in and out (vCard, iCalendar, RFC 4180 CSV) ---------------
  // The contacts' block (contacts/transfer_view.h); its iCalendar buttons
  // export and import the to-dos here, in the same manner.
  TransferBlock* transferBlock;

  // --- Sync with a CardDAV/CalDAV server (online/sync_view.h) ---------------
  SyncBlock* syncBlock;

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void BitBtn4Click();
  void BitBtn22Click();
  void BitBtn26Click();
  void doublesButtonClick();
  void BitBtn1Click();
  void BitBtn14Click();
  void BitBtn20Click();
  void SharedListDblClick(int row, int column);
  void copiesFolderButtonClick();
  void printButtonClick(bool contacts);
  void pdfButtonClick(bool contacts);
  void exportIcsClick();
  void importIcsClick();

 private:
  void showWriteFailure(const QString& what, const std::string& message);
  void retranslate();

  QLabel* progressCaption_;
  QLabel* resultCaption_;
  QWidget* buildPrintBlock();
  void showCopiesFolder();
  void say(const QString& text);

  QString chosenFolder_;  // empty: beside the data file

  void showShared();
  void showSharedFieldNames();

  // What each row of SharedList names, to tell whether it still holds.
  struct SharedRow {
    int slot;
    int field;
    std::string value;
  };
  std::vector<SharedRow> sharedRows_;
  Globals& globals_;
  Navigator& navigator_;
  OpenDataFile& file_;
};

}  // namespace almanox::gui
