#pragma once

// The painting behind the program's pictures (app/artwork.h). It is its own
// library because the intro picture is painted twice over: once at build
// time by almanox-render-intro, whose copy the program shows, since painting
// its large antialiased rings and its big text would be the costliest part
// of the start-up; and by the tests, which check that the copy is what this
// code paints.

#include <QColor>
#include <QPixmap>
#include <QtGlobal>

class QPainter;

namespace almanox::gui {

inline const QColor kInk(0x1f, 0x3a, 0x5f);
inline const QColor kRed(0xc6, 0x28, 0x28);
inline const QColor kGreen(0x2e, 0x7d, 0x32);
inline const QColor kPaper(0xfb, 0xfa, 0xf5);

// A calendar sheet in a square of `size` logical pixels at the origin.
void paintCalendar(QPainter& p, qreal size);

inline constexpr int kIntroWidth = 420;
inline constexpr int kIntroHeight = 260;

// The intro picture, painted now (a QGuiApplication must exist).
QPixmap paintIntroPicture();

// The intro picture as painted at build time: row after row, each pixel
// 0xffRRGGBB (QImage::Format_RGB32).
extern const quint32 kIntroPixels[kIntroWidth * kIntroHeight];

}  // namespace almanox::gui
