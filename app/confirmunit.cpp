#include "app/confirmunit.h"

#include <QPlainTextEdit>
#include <QPushButton>

// The question usually is whether to delete: Enter must not answer it with
// "Yes" by accident, so "No" is the default.
TConfirm::TConfirm(almanox::Globals& globals, QWidget* parent)
    : YesNoWindow(globals.confirmAnswer, Default::no, parent) {
  setObjectName(QStringLiteral("Confirm"));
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

  BitBtn1->setGeometry(8, 63, 90, 28);
  BitBtn2->setGeometry(149, 63, 90, 28);
  retranslate();
}

void TConfirm::retranslate() { setWindowTitle(tr("Confirmation Form")); }
