#include "app/yes_no_window.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "app/window_hints.h"

YesNoWindow::YesNoWindow(bool& answer, Default defaultButton, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), answer_(answer) {
  BitBtn1 = new QPushButton(this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = new QPushButton(this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  default_ = defaultButton == Default::yes ? BitBtn1 : BitBtn2;
  default_->setDefault(true);
  setTabOrder(default_, default_ == BitBtn1 ? BitBtn2 : BitBtn1);

  connect(BitBtn1, &QPushButton::clicked, this, &YesNoWindow::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &YesNoWindow::BitBtn2Click);
  retranslateButtons();
}

void YesNoWindow::retranslateButtons() {
  BitBtn1->setText(tr("&Yes"));
  BitBtn2->setText(tr("&No"));
}

void YesNoWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    retranslateButtons();
    retranslate();
  }
  QDialog::changeEvent(event);
}

void YesNoWindow::showEvent(QShowEvent* event) {
  // Reset here as well as on activation: a window manager may show a dialog
  // without activating it, and a stale "yes" must never survive a new question.
  answer_ = false;
  if (!event->spontaneous()) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect area = screen->availableGeometry();
      move(area.center() - rect().center());
    }
    default_->setFocus();
    // Before the window is mapped, when the window manager reads the hints.
    almanox::gui::askForNoSystemButtons(this);
  }
  QDialog::showEvent(event);
}

bool YesNoWindow::event(QEvent* event) {
  // An activation can arrive after the window was answered and hidden (the
  // window system delivers it late); resetting then would lose a "yes".
  if (event->type() == QEvent::WindowActivate && isVisible()) FormActivate();
  return QDialog::event(event);
}

void YesNoWindow::FormActivate() { answer_ = false; }

void YesNoWindow::BitBtn1Click() {
  answer_ = true;
  accept();
}

void YesNoWindow::BitBtn2Click() { reject(); }

void YesNoWindow::done(int result) {
  if (result != QDialog::Accepted) answer_ = false;
  QDialog::done(result);
}
