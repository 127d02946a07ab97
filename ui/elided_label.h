#pragma once

// A one-line label for a text that may be longer than its room, a file's
// full path above all: what does not fit is left out in the middle ("...")
// and the whole text is the label's tool tip. text() is always the whole
// text. It asks for no more width than a short text needs, so a long path
// never pushes the layout of a fixed view.

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace almanox::gui {

class ElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;

  void setFullText(const QString& text) {
    setText(text);
    setToolTip(text);
  }

  QSize sizeHint() const override {
    QSize size = QLabel::sizeHint();
    size.setWidth(std::min(size.width(), kNarrowest));
    return size;
  }
  QSize minimumSizeHint() const override {
    QSize size = QLabel::minimumSizeHint();
    size.setWidth(std::min(size.width(), kNarrowest));
    return size;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
    style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
  }

 private:
  static constexpr int kNarrowest = 80;
};

}  // namespace almanox::gui
