#include "app/allertunit.h"

#include <QLabel>
#include <QPushButton>

#include "app/artwork.h"

Tallert::Tallert(almanox::Globals& globals, QWidget* parent)
    : YesNoWindow(globals.reminderAnswer, Default::yes, parent) {
  setObjectName(QStringLiteral("allert"));
  setFixedSize(271, 131);

  auto* picture = new QLabel(this);
  picture->setPixmap(almanox::gui::appIcon().pixmap(40, 40));
  picture->setGeometry(14, 22, 40, 40);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(58, 14, 207, 56);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  BitBtn1->setGeometry(40, 88, 90, 30);
  BitBtn2->setGeometry(141, 88, 90, 30);
  retranslate();
}

void Tallert::retranslate() { setWindowTitle(tr("Reminder")); }
