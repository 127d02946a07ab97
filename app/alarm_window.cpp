#include "app/alarm_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/artwork.h"

AlarmWindow::AlarmWindow(almanox::Globals& globals, QWidget* parent)
    : YesNoWindow(globals.alarmAnswer, Default::yes, parent), globals_(globals) {
  setObjectName(QStringLiteral("alarmWindow"));
  setFixedSize(320, 131);
  setModal(false);

  auto* picture = new QLabel(this);
  picture->setPixmap(almanox::gui::appIcon().pixmap(40, 40));
  picture->setGeometry(14, 22, 40, 40);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(62, 10, 250, 68);
  Label1->setWordWrap(true);
  // The text comes from the data: never taken for markup.
  Label1->setTextFormat(Qt::PlainText);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  retranslate();
  BitBtn1->setGeometry(60, 88, 90, 30);
  BitBtn2->setGeometry(170, 88, 90, 30);

  connect(this, &QDialog::finished, this, [this] {
    std::function<void()> open = std::move(open_);
    open_ = nullptr;
    text_ = nullptr;
    if (globals_.alarmAnswer && open) open();
    // The next one once this one is gone, not inside its closing.
    QTimer::singleShot(0, this, &AlarmWindow::showNext);
  });
}

// Its buttons say what they do here, in place of "Yes" and "No".
void AlarmWindow::retranslate() {
  setWindowTitle(tr("Alarm"));
  BitBtn1->setText(tr("Open"));
  BitBtn2->setText(tr("Close"));
  if (text_) Label1->setText(text_());
}

void AlarmWindow::alert(Text text, std::function<void()> open) {
  pending_.push_back(Pending{std::move(text), std::move(open)});
  if (!isVisible()) showNext();
}

void AlarmWindow::showNext() {
  if (isVisible() || pending_.empty()) return;
  Pending next = std::move(pending_.front());
  pending_.pop_front();
  text_ = std::move(next.text);
  Label1->setText(text_());
  open_ = std::move(next.open);
  show();
  raise();
  activateWindow();
}
