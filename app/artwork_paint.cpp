#include "app/artwork_paint.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace almanox::gui {
namespace {

void drawGlyph(QPainter& p, Glyph glyph) {
  // Drawn on a 24 x 24 grid.
  const QPen ink(kInk, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(ink);
  p.setBrush(Qt::NoBrush);
  auto person = [&](qreal x, qreal y, qreal s) {
    p.setBrush(QColor(0x9f, 0xb3, 0xc8));
    p.drawEllipse(QRectF(x + 3 * s, y, 6 * s, 6 * s));
    p.drawRoundedRect(QRectF(x, y + 7 * s, 12 * s, 7 * s), 3 * s, 3 * s);
    p.setBrush(Qt::NoBrush);
  };
  auto plus = [&](qreal cx, qreal cy) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(cx, cy), 5.5, 5.5);
    p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx - 3, cy), QPointF(cx + 3, cy));
    p.drawLine(QPointF(cx, cy - 3), QPointF(cx, cy + 3));
    p.setPen(ink);
    p.setBrush(Qt::NoBrush);
  };
  auto checklist = [&]() {
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(3, 2, 16, 20), 2, 2);
    for (int i = 0; i < 3; ++i) {
      qreal y = 7 + i * 5;
      p.setPen(QPen(i == 0 ? kGreen : kInk, 1.8, Qt::SolidLine, Qt::RoundCap));
      if (i == 0) {
        p.drawLine(QPointF(6, y), QPointF(7.5, y + 1.5));
        p.drawLine(QPointF(7.5, y + 1.5), QPointF(10, y - 1.5));
      } else {
        p.drawPoint(QPointF(7.5, y));
      }
      p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(11.5, y), QPointF(16, y));
    }
    p.setPen(ink);
  };

  switch (glyph) {
    case Glyph::contacts:
      p.setBrush(kPaper);
      p.drawRoundedRect(QRectF(2, 3, 20, 18), 2, 2);
      p.setBrush(Qt::NoBrush);
      person(4.5, 6, 0.85);
      p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(16, 9), QPointF(19.5, 9));
      p.drawLine(QPointF(16, 13), QPointF(19.5, 13));
      p.drawLine(QPointF(16, 17), QPointF(19.5, 17));
      break;
    case Glyph::newContact:
      person(2, 4, 1.1);
      plus(18, 17);
      break;
    case Glyph::search:
      p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(QColor(0xdd, 0xea, 0xf6));
      p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
      p.drawLine(QPointF(15, 15), QPointF(21, 21));
      break;
    case Glyph::todoList:
      checklist();
      break;
    case Glyph::newTodo:
      checklist();
      plus(18, 18);
      break;
    case Glyph::tools: {
      p.setBrush(QColor(0x9f, 0xb3, 0xc8));
      QPainterPath gear;
      const int teeth = 8;
      for (int i = 0; i < teeth * 2; ++i) {
        qreal a = i * 3.14159265 / teeth;
        qreal r = (i % 2 == 0) ? 10.0 : 7.5;
        QPointF pt(12 + r * std::cos(a), 12 + r * std::sin(a));
        if (i == 0)
          gear.moveTo(pt);
        else
          gear.lineTo(pt);
      }
      gear.closeSubpath();
      gear.addEllipse(QPointF(12, 12), 3.2, 3.2);
      p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPath(gear);
      break;
    }
    case Glyph::news:
      p.setBrush(QColor(0x1e, 0x88, 0xe5));
      p.setPen(Qt::NoPen);
      p.drawEllipse(QRectF(2, 2, 20, 20));
      p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
      p.drawPoint(QPointF(12, 7));
      p.drawLine(QPointF(12, 11), QPointF(12, 17));
      break;
    case Glyph::message:
      p.setBrush(kPaper);
      p.drawRoundedRect(QRectF(2, 5, 20, 14), 2, 2);
      p.drawLine(QPointF(3, 6.5), QPointF(12, 13));
      p.drawLine(QPointF(21, 6.5), QPointF(12, 13));
      break;
    case Glyph::calendar:
      paintCalendar(p, kGlyphSize);
      break;
    case Glyph::resize:
      // A mid blue with a light rim: the blue reads on a light button, the
      // rim on a dark one, so the arrows read in light and dark themes.
      p.setPen(QPen(QColor(255, 255, 255, 230), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(QColor(0x1e, 0x88, 0xe5));
      p.drawPolygon(QPolygonF({QPointF(12, 2), QPointF(19.5, 9.5), QPointF(4.5, 9.5)}));
      p.drawPolygon(QPolygonF({QPointF(12, 22), QPointF(19.5, 14.5), QPointF(4.5, 14.5)}));
      break;
    case Glyph::exit:
      p.setPen(QPen(kRed, 2.6, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(4, 4.5, 16, 16), 120 * 16, 300 * 16);
      p.drawLine(QPointF(12, 2.5), QPointF(12, 11));
      break;
  }
}

}  // namespace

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

QPixmap paintAppIcon(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  paintCalendar(p, size);
  return pm;
}

QPixmap paintGlyph(Glyph glyph, int scale) {
  QPixmap pm(kGlyphSize * scale, kGlyphSize * scale);
  pm.fill(Qt::transparent);
  pm.setDevicePixelRatio(scale);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  drawGlyph(p, glyph);
  p.end();
  return pm;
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

  // Faint rings of days around the calendar, like a year turning. They stay
  // left of the title, which starts at x = 200, so that the text reads
  // clear: the rings are cut off before it, the dotted ring passes by it.
  p.save();
  p.setClipRect(QRectF(0, 0, 192, size.height()));
  p.setPen(QPen(QColor(255, 255, 255, 28), 1.2));
  for (int r = 40; r <= 200; r += 26) p.drawEllipse(QPointF(110, 130), r, r);
  p.restore();
  for (int i = 0; i < 36; ++i) {
    qreal a = i * 2 * 3.14159265 / 36;
    qreal rr = 80;
    p.setBrush(i % 9 == 0 ? QColor(0xff, 0x8a, 0x65) : QColor(255, 255, 255, 70));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(110 + rr * std::cos(a), 130 + rr * std::sin(a)), 2.6, 2.6);
  }

  p.save();
  p.translate(50, 70);
  paintCalendar(p, 120);
  p.restore();

  p.setPen(Qt::white);
  // A family of its own, not the application's font: that one is chosen
  // by the system for the user's language (a Japanese one under ja_JP, say),
  // and the picture painted at build time must be the one painted anywhere.
  // DejaVu Sans is installed with the program.
  QFont title(QStringLiteral("DejaVu Sans"));
  title.setStyleHint(QFont::SansSerif);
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
