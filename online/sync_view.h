#pragma once

// The sync block of the tools view: "Sync with server" (syncButton), its
// settings (syncSettingsButton, a dialog named "davSettingsDialog"), and a
// line with the result (syncResult) above the report (syncReport).
//
// The sync runs on a thread of its own over a copy of the tables, while a
// window-modal progress dialog ("syncProgress") counts the items and offers
// Cancel: the window keeps repainting, and nothing can be edited meanwhile,
// so the tables the sync gives back replace tables nobody changed. The
// sync's code is loaded on the first click (online/sync_module.h).

#include <QDialog>
#include <QWidget>
#include <atomic>
#include <memory>
#include <thread>

#include "sync/sync_run.h"
#include "ui/globals.h"
#include "ui/navigator.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressDialog;
class QPushButton;

namespace almanox {
class OpenDataFile;
}

namespace almanox::gui {

class SyncBlock : public QWidget {
  Q_OBJECT

 public:
  // `file` is the data file the window has open: the sync refuses to start
  // when another program changed it, and takes what it wrote for the
  // window's own.
  SyncBlock(Globals& globals, Navigator& navigator, OpenDataFile& file, QWidget* parent = nullptr);
  ~SyncBlock() override;

  QPushButton* syncButton;
  QPushButton* syncSettingsButton;
  QLabel* syncResult;
  QPlainTextEdit* syncReport;

  bool running() const { return worker_.joinable(); }

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void syncClick();
  void settingsClick();

 private:
  void start(bool allowEmptySide, bool restart);
  void finish(std::shared_ptr<sync::SyncOutcome> outcome, std::shared_ptr<Store> synced,
              bool changedMeanwhile);
  void showProgress(const QString& what, int done, int total);

  Globals& globals_;
  Navigator& navigator_;
  OpenDataFile& file_;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  QProgressDialog* progress_ = nullptr;
};

// The server address and login, written to the settings file.
class DavSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit DavSettingsDialog(QWidget* parent = nullptr);

  QLineEdit* davUrl;
  QLineEdit* davUser;
  QLineEdit* davPassword;  // never filled in: a password set is shown as such only
  QLabel* davNote;
  QPushButton* davSave;

 private slots:
  void saveClick();

 private:
  std::string file_;
};

}  // namespace almanox::gui
