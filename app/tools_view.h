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

#include <QGroupBox>

#include "ui/globals.h"
#include "ui/navigator.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace almanox::gui {

class ToolsView : public QGroupBox {
  Q_OBJECT

 public:
  ToolsView(Globals& globals, Navigator& navigator, QWidget* parent = nullptr);

  QPushButton* BitBtn4;   // "Backup Almanox + date"
  QPushButton* BitBtn22;  // "Export to Excel "address.csv""
  QPushButton* BitBtn26;  // "Check Consistency"
  QPushButton* BitBtn1;   // "Switch Language to English"
  QPushButton* BitBtn14;  // "Switch Language to Greek"
  QPushButton* BitBtn20;  // "Check Thnigs to do (if any)": today's obligations
  QLabel* StaticText1;    // progress of the check: the contact slot reached
  QPlainTextEdit* Memo2;  // result of the check: the duplicate count

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void BitBtn4Click();
  void BitBtn22Click();
  void BitBtn26Click();
  void BitBtn1Click();
  void BitBtn14Click();
  void BitBtn20Click();

 private:
  void showWriteFailure(const QString& what, const std::string& message);
  void retranslate();

  QLabel* progressCaption_;
  QLabel* resultCaption_;

  Globals& globals_;
  Navigator& navigator_;
};

}  // namespace almanox::gui
