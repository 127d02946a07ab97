#include "app/allertunit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "app/artwork.h"

Tallert::Tallert(almanox::Globals& globals, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      globals_(globals) {
  setObjectName(QStringLiteral("allert"));
  setWindowTitle(QStringLiteral("Reminder"));
  setFixedSize(271, 131);

  auto* picture = new QLabel(this);
  picture->setPixmap(almanox::gui::appIcon().pixmap(40, 40));
  picture->setGeometry(14, 22, 40, 40);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(58, 14, 207, 56);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  BitBtn1 = new QPushButton(QStringLiteral("Yes"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(40, 88, 90, 30);
  BitBtn2 = new QPushButton(QStringLiteral("No"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(141, 88, 90, 30);
  BitBtn1->setDefault(true);
  setTabOrder(BitBtn1, BitBtn2);

  connect(BitBtn1, &QPushButton::clicked, this, &Tallert::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &Tallert::BitBtn2Click);
}

void Tallert::showEvent(QShowEvent* event) {
  // Reset on showing as well as on activation: a window manager may show a
  // dialog without activating it.
  globals_.reminderAnswer = false;
  if (!event->spontaneous()) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect area = screen->availableGeometry();
      move(area.center() - rect().center());
    }
    BitBtn1->setFocus();
  }
  QDialog::showEvent(event);
}

bool Tallert::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QDialog::event(event);
}

void Tallert::FormActivate() { globals_.reminderAnswer = false; }

void Tallert::BitBtn1Click() {
  globals_.reminderAnswer = true;
  accept();
}

void Tallert::BitBtn2Click() { reject(); }

void Tallert::done(int result) {
  if (result != QDialog::Accepted) globals_.reminderAnswer = false;
  QDialog::done(result);
}
