#pragma once

// The painting behind the program's pictures (app/artwork.h). The pictures
// shown at start-up (the application icon, the navigation glyphs and the
// intro picture) are painted once, at build time, by almanox-render-artwork,
// and the program shows those copies: painting them afresh, the intro's large
// antialiased rings and big text above all, was a good part of every start.
// The tests check that the copies are what this code paints.

#include <QColor>
#include <QPixmap>
#include <QtGlobal>
#include <array>

#include "app/artwork.h"

class QPainter;

namespace almanox::gui {

inline const QColor kInk(0x1f, 0x3a, 0x5f);
inline const QColor kRed(0xc6, 0x28, 0x28);
inline const QColor kGreen(0x2e, 0x7d, 0x32);
inline const QColor kPaper(0xfb, 0xfa, 0xf5);

// A calendar sheet in a square of `size` logical pixels at the origin.
void paintCalendar(QPainter& p, qreal size);

// A QGuiApplication must exist for these.
inline constexpr std::array<int, 8> kAppIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};
QPixmap paintAppIcon(int size);  // the calendar on a transparent square

inline constexpr int kGlyphCount = static_cast<int>(Glyph::exit) + 1;
inline constexpr int kGlyphSize = 24;  // logical pixels
inline constexpr std::array<int, 2> kGlyphScales = {1, 2};
QPixmap paintGlyph(Glyph glyph, int scale);  // at that device pixel ratio

inline constexpr int kIntroWidth = 420;
inline constexpr int kIntroHeight = 260;
QPixmap paintIntroPicture();

// The copies painted at build time, each pixel a quint32 of its QImage
// format, row after row: the icon's sizes in the order above
// (Format_ARGB32_Premultiplied), the glyphs in their enum's order with their
// scales in the order above (the same format), and the intro picture
// (Format_RGB32). The icon's two big sizes, which only a desktop that asks
// for a big window icon reads, are kept compressed (qCompress of the same
// pixels), so that they take no room in the memory of a start that does not.
inline constexpr int kAppIconPlainSizes = 6;  // the first sizes above, kept as pixels
inline constexpr int kAppIconPixelCount = [] {
  int sum = 0;
  for (int i = 0; i < kAppIconPlainSizes; ++i) sum += kAppIconSizes[i] * kAppIconSizes[i];
  return sum;
}();
extern const unsigned char kAppIconLargeCompressed[];
extern const int kAppIconLargeCompressedSize;
inline constexpr int kGlyphPixelsEach = [] {
  int sum = 0;
  for (int scale : kGlyphScales) sum += kGlyphSize * scale * kGlyphSize * scale;
  return sum;
}();
extern const quint32 kAppIconPixels[kAppIconPixelCount];
extern const quint32 kGlyphPixels[kGlyphCount * kGlyphPixelsEach];
extern const quint32 kIntroPixels[kIntroWidth * kIntroHeight];

}  // namespace almanox::gui
