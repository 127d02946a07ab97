#include "app/artwork.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadialGradient>
#include <cmath>

#include "app/artwork_paint.h"

namespace almanox::gui {
namespace {

QPixmap renderCalendar(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  paintCalendar(p, size);
  return pm;
}

void paintGlyph(QPainter& p, Glyph glyph) {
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
    case Glyph::resize:
      p.setPen(Qt::NoPen);
      p.setBrush(kInk);
      p.drawPolygon(QPolygonF({QPointF(12, 2), QPointF(19, 9), QPointF(5, 9)}));
      p.drawPolygon(QPolygonF({QPointF(12, 22), QPointF(19, 15), QPointF(5, 15)}));
      break;
    case Glyph::exit:
      p.setPen(QPen(kRed, 2.6, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(QRectF(4, 4.5, 16, 16), 120 * 16, 300 * 16);
      p.drawLine(QPointF(12, 2.5), QPointF(12, 11));
      break;
  }
}

// The application icon, rendered once for the program, the main window and
// the reminder alike. The application object owns it, so that its pixmaps
// go while the application still exists, as pixmaps must.
class AppIconHolder : public QObject {
 public:
  explicit AppIconHolder(QObject* application) : QObject(application) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) icon.addPixmap(renderCalendar(size));
  }
  QIcon icon;
};

}  // namespace

QIcon appIcon() {
  static QPointer<AppIconHolder> holder;
  if (!holder) holder = new AppIconHolder(QCoreApplication::instance());
  return holder->icon;
}

QPixmap introPicture() {
  // Painted at build time. The image only refers to the program's own copy,
  // and so does the pixmap made of it until something paints on it.
  const QImage image(reinterpret_cast<const uchar*>(kIntroPixels), kIntroWidth, kIntroHeight,
                     kIntroWidth * 4, QImage::Format_RGB32);
  return QPixmap::fromImage(image, Qt::NoFormatConversion);
}

QPixmap picturePicture() {
  QPixmap pm(240, 160);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient glow(120, 80, 140);
  glow.setColorAt(0, QColor(0x2a, 0x7f, 0x9e));
  glow.setColorAt(1, QColor(0x14, 0x2d, 0x4c));
  p.fillRect(pm.rect(), glow);
  p.translate(70, 30);
  paintCalendar(p, 100);
  return pm;
}

QIcon glyphIcon(Glyph glyph) {
  QIcon icon;
  for (int scale : {1, 2}) {
    QPixmap pm(24 * scale, 24 * scale);
    pm.fill(Qt::transparent);
    pm.setDevicePixelRatio(scale);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paintGlyph(p, glyph);
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

}  // namespace almanox::gui
