#include "app/allertunit.h"

#include <QLabel>
#include <QPushButton>

#include "app/artwork.h"

Tallert::Tallert(almanox::Globals& globals, QWidget* parent)
    : YesNoWindow(globals.reminderAnswer, Default::yes, parent) {
  setObjectName(QStringLiteral("allert"));

  auto* picture = new QLabel(this);
  picture->setPixmap(almanox::gui::appIcon().pixmap(40, 40));
  picture->setGeometry(14, 22, 40, 40);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(58, 14, 207, 56);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(58, 72, 207, 44);
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setSecondLine(QString());
  retranslate();
}

void Tallert::setSecondLine(const QString& text) {
  Label2->setText(text);
  Label2->setVisible(!text.isEmpty());
  const int extra = text.isEmpty() ? 0 : 44;
  setFixedSize(271, 131 + extra);
  BitBtn1->setGeometry(40, 88 + extra, 90, 30);
  BitBtn2->setGeometry(141, 88 + extra, 90, 30);
}

void Tallert::retranslate() { setWindowTitle(tr("Reminder")); }
