#include "app/artwork.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <cstdint>

#include "app/artwork_paint.h"

namespace almanox::gui {
namespace {

// A pixmap of pixels painted at build time. Neither the image nor the pixmap
// copies them: they stay in the program's own read-only pages, of which only
// those shown are ever read.
QPixmap builtPixmap(const quint32* pixels, int width, int height, QImage::Format format,
                    int scale = 1) {
  QImage image(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, format);
  image.setDevicePixelRatio(scale);
  return QPixmap::fromImage(image, Qt::NoFormatConversion);
}

}  // namespace

QIcon appIcon() {
  QIcon icon;
  const quint32* pixels = kAppIconPixels;
  for (int size : kAppIconSizes) {
    icon.addPixmap(builtPixmap(pixels, size, size, QImage::Format_ARGB32_Premultiplied));
    pixels += size * size;
  }
  return icon;
}

QPixmap introPicture() {
  return builtPixmap(kIntroPixels, kIntroWidth, kIntroHeight, QImage::Format_RGB32);
}

void releaseIntroPicture() {
  // The pixels lie in the program's read-only pages, mapped from its file:
  // dropping them frees the memory, and reading them again maps them anew.
  // Only the pages that lie wholly inside the picture are dropped.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(kIntroPixels);
  const auto end = begin + sizeof kIntroPixels;
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t last = end / page * page;
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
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
  const quint32* pixels = kGlyphPixels + static_cast<int>(glyph) * kGlyphPixelsEach;
  for (int scale : kGlyphScales) {
    const int size = kGlyphSize * scale;
    icon.addPixmap(builtPixmap(pixels, size, size, QImage::Format_ARGB32_Premultiplied, scale));
    pixels += size * size;
  }
  return icon;
}

}  // namespace almanox::gui
