#pragma once

// The intro window: the program's picture for about a second, then it steps
// aside for the main window. It hands over on the eleventh tick of its
// 100 ms timer or at once on Enter, and never twice; once it has handed
// over, it lets go of its picture and its window.

#include <QWidget>

#include "ui/globals.h"

class QLabel;
class QTimer;

class Tintro : public QWidget {
  Q_OBJECT

 public:
  explicit Tintro(almanox::Globals& globals, QWidget* parent = nullptr);

  // The window shown, application-modal, when the intro steps aside.
  void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
  // Hands over as soon as the picture has been painted once, instead of
  // after about a second; for timing the start-up.
  void skipWait() { waitSkipped_ = true; }

  QLabel* Image1;
  QTimer* Timer1;  // 100 ms

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private slots:
  void FormShow();
  void Timer1Timer();
  void FormKeyPress(int key);

 private:
  void handOver();

  almanox::Globals& globals_;
  QWidget* mainWindow_ = nullptr;
  bool handedOver_ = false;
  bool waitSkipped_ = false;
};
