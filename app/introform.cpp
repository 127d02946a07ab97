#include "app/introform.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <cmath>

#include "app/artwork.h"

Tintro::Tintro(almanox::Globals& globals, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), globals_(globals) {
  setObjectName(QStringLiteral("intro"));
  setWindowTitle(QStringLiteral("Portable Almanox"));
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(almanox::gui::introPicture());

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &Tintro::Timer1Timer);
  setFocusPolicy(Qt::StrongFocus);
}

void Tintro::showEvent(QShowEvent* event) {
  // Prepared on showing rather than on activation: a window manager need not
  // activate a borderless window, and the hand-over must come regardless.
  if (!event->spontaneous()) FormShow();
  QWidget::showEvent(event);
}

void Tintro::FormShow() {
  globals_.introTicks = 0;
  Image1->move(0, 0);
  Image1->adjustSize();
  setFixedSize(Image1->size());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->geometry();
    int left = static_cast<int>(std::lround((area.width() - width()) / 2.0));
    int top = static_cast<int>(std::lround((area.height() - height()) / 2.0));
    move(area.x() + left, area.y() + top);
  }
  if (!handedOver_) Timer1->start();
  // Ask for the keyboard, so that Enter reaches the intro without a click
  // first; once the window is mapped, when the request can be granted.
  QTimer::singleShot(0, this, [this] {
    if (isVisible()) activateWindow();
  });
}

void Tintro::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // Queued, so that the picture on top is painted too before the intro goes.
  if (waitSkipped_ && !handedOver_) QTimer::singleShot(0, this, &Tintro::handOver);
}

void Tintro::Timer1Timer() {
  globals_.introTicks += 1;
  if (globals_.introTicks > 10) handOver();
}

void Tintro::keyPressEvent(QKeyEvent* event) {
  FormKeyPress(event->key());
  QWidget::keyPressEvent(event);
}

void Tintro::FormKeyPress(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) handOver();
}

void Tintro::handOver() {
  Timer1->stop();
  if (handedOver_) return;
  handedOver_ = true;
  hide();
  // It never comes back, so its picture and the window's buffer go now,
  // before the data file is loaded.
  Image1->clear();
  destroy();
  almanox::gui::releaseIntroPicture();
  if (mainWindow_) {
    mainWindow_->setWindowModality(Qt::ApplicationModal);
    mainWindow_->show();
  }
}
