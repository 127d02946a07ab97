#include "app/Unit2.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "app/artwork.h"

TForm2::TForm2(almanox::Globals& globals, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), globals_(globals) {
  setObjectName(QStringLiteral("Form2"));
  // The picture is painted when the window is first shown, since nothing
  // shows it today and every start would pay for it.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
}

void TForm2::showEvent(QShowEvent* event) {
  // Sized and centred before it appears; the borderless window may never be
  // activated by a window manager, so showing, not activation, starts it.
  FormActivate();
  QWidget::showEvent(event);
}

void TForm2::hideEvent(QHideEvent* event) {
  // The timer only counts while the picture is up.
  Timer1->stop();
  QWidget::hideEvent(event);
}

void TForm2::FormActivate() {
  if (Image1->pixmap().isNull()) Image1->setPixmap(almanox::gui::picturePicture());
  Image1->move(0, 0);
  Image1->adjustSize();
  setFixedSize(Image1->size());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  globals_.pictureTicks = 0;
  Timer1->start();
}

void TForm2::Timer1Timer() {
  globals_.pictureTicks += 1;
  if (globals_.pictureTicks > 4) close();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  FormKeyPress();
  event->accept();
}

void TForm2::FormKeyPress() { close(); }
