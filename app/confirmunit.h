#pragma once

// The confirmation window: a yes/no question asked modally. It leaves its
// answer in globals.confirmAnswer, which nothing else writes: false from the
// moment it is shown, true only when "Yes" closed it. Closing it any other
// way (Esc, the frame) leaves false, so an unanswered question never deletes.

#include <QDialog>

#include "store/globals.h"

class QPlainTextEdit;
class QPushButton;

class TConfirm : public QDialog {
  Q_OBJECT

 public:
  explicit TConfirm(almanox::Globals& globals, QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;  // the question, set by the caller
  QPushButton* BitBtn1;   // "Yes"
  QPushButton* BitBtn2;   // "No"

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private slots:
  void FormActivate();
  void BitBtn1Click();
  void BitBtn2Click();

 private:
  almanox::Globals& globals_;
};
