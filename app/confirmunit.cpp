#include "app/confirmunit.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

TConfirm::TConfirm(almanox::Globals& globals, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      globals_(globals) {
  setObjectName(QStringLiteral("Confirm"));
  setWindowTitle(QStringLiteral("Confirmation Form"));
  setFixedSize(247, 97);
  QPalette red = palette();
  red.setColor(QPalette::Window, QColor(0xff, 0x00, 0x00));
  setPalette(red);
  setAutoFillBackground(true);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFocusPolicy(Qt::NoFocus);
  Memo1->setGeometry(8, 6, 231, 50);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  BitBtn1 = new QPushButton(QStringLiteral("Yes"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(8, 63, 90, 28);
  BitBtn2 = new QPushButton(QStringLiteral("No"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(149, 63, 90, 28);
  // The question usually is whether to delete: Enter must not answer it
  // with "Yes" by accident.
  BitBtn2->setDefault(true);
  setTabOrder(BitBtn2, BitBtn1);

  connect(BitBtn1, &QPushButton::clicked, this, &TConfirm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TConfirm::BitBtn2Click);
}

void TConfirm::showEvent(QShowEvent* event) {
  // Reset here as well as on activation: a window manager may show a dialog
  // without activating it, and a stale "yes" must never survive a new question.
  globals_.confirmAnswer = false;
  if (!event->spontaneous()) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect area = screen->availableGeometry();
      move(area.center() - rect().center());
    }
    BitBtn2->setFocus();
  }
  QDialog::showEvent(event);
}

bool TConfirm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QDialog::event(event);
}

void TConfirm::FormActivate() { globals_.confirmAnswer = false; }

void TConfirm::BitBtn1Click() {
  globals_.confirmAnswer = true;
  accept();
}

void TConfirm::BitBtn2Click() { reject(); }

void TConfirm::done(int result) {
  if (result != QDialog::Accepted) globals_.confirmAnswer = false;
  QDialog::done(result);
}
