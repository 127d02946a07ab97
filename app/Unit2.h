#pragma once

// The picture window: a borderless picture that closes itself after five
// seconds or on any key. It is built with the other windows and kept hidden;
// nothing in the program shows it today.

#include <QWidget>

#include "ui/globals.h"

class QLabel;
class QTimer;

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(almanox::Globals& globals, QWidget* parent = nullptr);

  QLabel* Image1;
  QTimer* Timer1;  // 1000 ms

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private slots:
  void FormActivate();
  void Timer1Timer();
  void FormKeyPress();

 private:
  almanox::Globals& globals_;
};
