#include "app/artwork_paint.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace almanox::gui {

void paintCalendar(QPainter& p, qreal size) {
  const qreal m = size * 0.08;
  QRectF sheet(m, m * 1.6, size - 2 * m, size - 2.4 * m);
  p.setPen(QPen(kInk, size / 32.0));
  p.setBrush(kPaper);
  p.drawRoundedRect(sheet, size * 0.08, size * 0.08);

  QRectF header(sheet.left(), sheet.top(), sheet.width(), sheet.height() * 0.28);
  QPainterPath headerPath;
  headerPath.addRoundedRect(header, size * 0.08, size * 0.08);
  headerPath.addRect(header.adjusted(0, header.height() / 2, 0, 0));
  p.fillPath(headerPath.simplified(), kRed);
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(sheet, size * 0.08, size * 0.08);

  // Rings of the binding.
  p.setPen(QPen(kInk, size / 18.0, Qt::SolidLine, Qt::RoundCap));
  for (qreal x : {0.3, 0.5, 0.7}) {
    p.drawLine(QPointF(size * x, m * 0.6), QPointF(size * x, sheet.top() + header.height() * 0.5));
  }

  // Days of the month, one of them marked.
  const int cols = 4, rows = 3;
  QRectF grid = sheet.adjusted(sheet.width() * 0.12, header.height() + sheet.height() * 0.1,
                               -sheet.width() * 0.12, -sheet.height() * 0.1);
  const qreal cw = grid.width() / cols, ch = grid.height() / rows;
  p.setPen(Qt::NoPen);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      QRectF cell(grid.left() + c * cw, grid.top() + r * ch, cw, ch);
      QRectF dot = cell.adjusted(cw * 0.22, ch * 0.22, -cw * 0.22, -ch * 0.22);
      p.setBrush(r == 1 && c == 2 ? kRed : QColor(0x9f, 0xb3, 0xc8));
      p.drawRoundedRect(dot, dot.width() * 0.2, dot.width() * 0.2);
    }
  }
}

QPixmap paintIntroPicture() {
  const QSize size(kIntroWidth, kIntroHeight);
  QPixmap pm(size);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  QLinearGradient sky(0, 0, size.width(), size.height());
  sky.setColorAt(0, QColor(0x14, 0x2d, 0x4c));
  sky.setColorAt(1, QColor(0x1f, 0x6f, 0x8b));
  p.fillRect(pm.rect(), sky);

  // Faint rings of days around the calendar, like a year turning.
  p.setPen(QPen(QColor(255, 255, 255, 28), 1.2));
  for (int r = 40; r <= 200; r += 26) p.drawEllipse(QPointF(110, 130), r, r);
  for (int i = 0; i < 36; ++i) {
    qreal a = i * 2 * 3.14159265 / 36;
    qreal rr = 96;
    p.setBrush(i % 9 == 0 ? QColor(0xff, 0x8a, 0x65) : QColor(255, 255, 255, 70));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(110 + rr * std::cos(a), 130 + rr * std::sin(a)), 2.6, 2.6);
  }

  p.save();
  p.translate(50, 70);
  paintCalendar(p, 120);
  p.restore();

  p.setPen(Qt::white);
  QFont title = p.font();
  title.setPixelSize(34);
  title.setBold(true);
  p.setFont(title);
  p.drawText(QRectF(200, 70, 210, 42), Qt::AlignLeft | Qt::AlignVCenter, "Portable");
  p.drawText(QRectF(200, 108, 210, 42), Qt::AlignLeft | Qt::AlignVCenter, "Almanox");

  QFont small = p.font();
  small.setPixelSize(14);
  small.setBold(false);
  p.setFont(small);
  p.setPen(QColor(0xcf, 0xe3, 0xf0));
  p.drawText(QRectF(202, 152, 210, 22), Qt::AlignLeft | Qt::AlignVCenter,
             "Contacts \u00b7 To do \u00b7 Reminders");
  p.drawText(QRectF(202, 174, 210, 22), Qt::AlignLeft | Qt::AlignVCenter, "Ver: 3.31");

  p.setPen(QPen(QColor(255, 255, 255, 90), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
  return pm;
}

}  // namespace almanox::gui
