#include "app/artwork.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <cstdint>
#include <cstring>
#include <memory>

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

// The icon's small sizes straight from the program's pages; the big ones,
// kept compressed, are unpacked the first time something asks for a size
// that only they answer as a plain icon would (a request above the biggest
// small size), which on most desktops never happens.
class AppIconEngine : public QIconEngine {
 public:
  AppIconEngine() : icons_(std::make_shared<Icons>()) {
    const quint32* pixels = kAppIconPixels;
    for (int i = 0; i < kAppIconPlainSizes; ++i) {
      const int size = kAppIconSizes[static_cast<std::size_t>(i)];
      icons_->small.addPixmap(builtPixmap(pixels, size, size, QImage::Format_ARGB32_Premultiplied));
      pixels += size * size;
    }
  }

  // Each request is passed to the plain icon of pixmaps that answers it,
  // in device pixels (a device pixel ratio of 1), as a plain icon's own
  // engine is asked.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPaintDevice* device = painter->device();
    const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return iconFor(size).pixmap(size, 1.0, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return pixmap(size, mode, state).size();
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    // As a plain icon of added pixmaps answers: its sizes for the normal
    // mode and state it was given them in, none for the others.
    QList<QSize> sizes;
    if (mode != QIcon::Normal || state != QIcon::Off) return sizes;
    for (int size : kAppIconSizes) sizes << QSize(size, size);
    return sizes;
  }
  QIconEngine* clone() const override { return new AppIconEngine(*this); }
  QString key() const override { return QStringLiteral("AlmanoxAppIconEngine"); }

 private:
  struct Icons {
    QIcon small;
    QIcon all;  // null until a big size is asked for
  };

  const QIcon& iconFor(const QSize& size) {
    const int biggestSmall = kAppIconSizes[kAppIconPlainSizes - 1];
    if (size.width() <= biggestSmall && size.height() <= biggestSmall) return icons_->small;
    if (icons_->all.isNull()) {
      QIcon all = icons_->small;
      const QByteArray large = qUncompress(kAppIconLargeCompressed, kAppIconLargeCompressedSize);
      qsizetype at = 0;
      for (std::size_t i = kAppIconPlainSizes; i < kAppIconSizes.size(); ++i) {
        const int size = kAppIconSizes[i];
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < size && at + size * 4 <= large.size(); ++y, at += size * 4) {
          std::memcpy(image.scanLine(y), large.constData() + at,
                      static_cast<std::size_t>(size) * 4);
        }
        all.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
      }
      icons_->all = all;
    }
    return icons_->all;
  }

  // Shared by the engine's copies, so that the big sizes are unpacked once.
  std::shared_ptr<Icons> icons_;
};

QIcon appIcon() { return QIcon(new AppIconEngine); }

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
