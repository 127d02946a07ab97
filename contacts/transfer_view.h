#pragma once

// Contacts in and out: the row of buttons that exports the contacts to a
// vCard file or an RFC 4180 CSV file and imports them from a vCard file.
// The tools view places it. The row also holds the two buttons of the
// to-dos' iCalendar export and import, whose work the tools view does (it
// knows the to-do list and the module that reads iCalendar).
//
// Each button asks for a file (a dialog named "transferFileDialog",
// starting in the copies' folder with the default name), and the tools
// view's feedback line says what was written or read and where. An import
// first shows what it would add and what it cannot hold (a box named
// "importPreview", buttons "importGoOn" and "importStop"); only "go on"
// adds and saves, all or nothing.

#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/globals.h"
#include "ui/navigator.h"

class QPushButton;

namespace almanox {
class OpenDataFile;
}

namespace almanox::gui {

class TransferBlock : public QWidget {
  // Its texts are the tools view's, where the block was born: they keep
  // their translations under that name.
  Q_DECLARE_TR_FUNCTIONS(almanox::gui::ToolsView)

 public:
  // What the block asks of the view that places it: the folder the copies
  // go to, and the line that says what was done.
  struct Host {
    std::function<QString()> copiesFolder;
    std::function<void(const QString&)> say;
  };

  TransferBlock(Globals& globals, Navigator& navigator, OpenDataFile& file, Host host,
                QWidget* parent = nullptr);

  QPushButton* exportVcardButton;   // "Export vCard..."
  QPushButton* importVcardButton;   // "Import vCard..."
  QPushButton* exportIcsButton;     // "Export iCalendar...": the placing view's work
  QPushButton* importIcsButton;     // "Import iCalendar..." (to-dos): the same
  QPushButton* exportCsvRfcButton;  // "Export CSV..." (RFC 4180)

  // A file name from the transfer dialog; empty when the user cancelled.
  // Exports start in the copies' folder, imports in the working directory.
  QString askFile(bool save, const QString& title, const char* defaultName, const QString& filter);
  // `path` as the user would read it back.
  static QString shown(const QString& path);

  void exportVcardClick();
  void importVcardClick();
  void exportCsvRfcClick();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  void showWriteFailure(const QString& what, const std::string& message);

  Globals& globals_;
  Navigator& navigator_;
  OpenDataFile& file_;
  Host host_;
};

}  // namespace almanox::gui
