#include "app/confirmunit.h"

#include <QPlainTextEdit>
#include <QPushButton>

// The question usually is whether to delete: Enter must not answer it with
// "Yes" by accident, so "No" is the default.
//
// An ordinary question window of the desktop's palette: a fixed colour of
// its own (the old bright red) made the question hard to read and, on a
// dark palette, the text of the box unreadable.
TConfirm::TConfirm(almanox::Globals& globals, QWidget* parent)
    : YesNoWindow(globals.confirmAnswer, Default::no, parent) {
  setObjectName(QStringLiteral("Confirm"));
  setFixedSize(247, 97);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFocusPolicy(Qt::NoFocus);
  Memo1->setGeometry(8, 6, 231, 50);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The question reads as the window's text, not as a field to type in: no
  // frame, and the window's own background and text colours.
  Memo1->setFrameShape(QFrame::NoFrame);
  followPalette();

  BitBtn1->setGeometry(8, 63, 90, 28);
  BitBtn2->setGeometry(149, 63, 90, 28);
  retranslate();
}

void TConfirm::followPalette() {
  QPalette own = palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    own.setColor(group, QPalette::Base, own.color(group, QPalette::Window));
    own.setColor(group, QPalette::Text, own.color(group, QPalette::WindowText));
  }
  Memo1->setPalette(own);
}

void TConfirm::changeEvent(QEvent* event) {
  YesNoWindow::changeEvent(event);
  // A palette the desktop changes while the program runs (light to dark).
  if (event->type() == QEvent::PaletteChange && Memo1) followPalette();
}

void TConfirm::retranslate() { setWindowTitle(tr("Confirmation Form")); }
