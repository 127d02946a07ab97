#pragma once

// The reminder window: tells how many obligations fall on today and asks
// whether to see them. It leaves its answer in globals.reminderAnswer, which
// nothing else writes: false from the moment it is shown, true only when
// "Yes" closed it. The answer keeps its value until the window is shown again.

#include <QDialog>

#include "store/globals.h"

class QLabel;
class QPushButton;

class Tallert : public QDialog {
  Q_OBJECT

 public:
  explicit Tallert(almanox::Globals& globals, QWidget* parent = nullptr);

  QLabel* Label1;        // the message, set by the caller
  QPushButton* BitBtn1;  // "Yes"
  QPushButton* BitBtn2;  // "No"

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
