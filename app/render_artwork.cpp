// Paints the pictures the program shows at start-up and writes them as a C++
// source that defines the build-time copies of app/artwork_paint.h:
//   almanox-render-artwork OUTPUT.cpp
// It always paints offscreen, so that no display is needed to build.

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "app/artwork_paint.h"

namespace {

using namespace almanox::gui;

// Appends `name`'s definition: the pixels of every image, one after another.
bool appendPixels(QByteArray& text, const char* name, const char* count,
                  const std::vector<QImage>& images, QImage::Format format, qsizetype expected) {
  text += "alignas(16) const quint32 ";
  text += name;
  text += "[";
  text += count;
  text += "] = {\n";
  qsizetype written = 0;
  char cell[16];
  for (const QImage& painted : images) {
    const QImage image = painted.convertToFormat(format);
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        std::snprintf(cell, sizeof cell, "0x%08x,%c", row[x], ++written % 8 == 0 ? '\n' : ' ');
        text += cell;
      }
    }
  }
  text += "\n};\n\n";
  if (written != expected) {
    std::fprintf(stderr, "almanox-render-artwork: %s has %lld pixels, not %lld\n", name,
                 static_cast<long long>(written), static_cast<long long>(expected));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir runtime;  // the platform wants a runtime directory of mode 0700
  if (runtime.isValid()) qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  QGuiApplication app(argc, argv);

  std::vector<QImage> icon;
  QByteArray large;
  for (std::size_t i = 0; i < kAppIconSizes.size(); ++i) {
    const QImage image = paintAppIcon(kAppIconSizes[i])
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (static_cast<int>(i) < kAppIconPlainSizes) {
      icon.push_back(image);
    } else {
      for (int y = 0; y < image.height(); ++y) {
        large.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
      }
    }
  }
  const QByteArray compressed = qCompress(large, 9);
  std::vector<QImage> glyphs;
  for (int g = 0; g < kGlyphCount; ++g) {
    for (int scale : kGlyphScales) glyphs.push_back(paintGlyph(Glyph(g), scale).toImage());
  }
  const std::vector<QImage> intro = {paintIntroPicture().toImage()};

  QByteArray text =
      "// Written by almanox-render-artwork at build time; see app/artwork_paint.h.\n"
      "#include \"app/artwork_paint.h\"\n\n"
      "namespace almanox::gui {\n\n";
  const bool complete =
      appendPixels(text, "kAppIconPixels", "kAppIconPixelCount", icon,
                   QImage::Format_ARGB32_Premultiplied, kAppIconPixelCount) &&
      appendPixels(text, "kGlyphPixels", "kGlyphCount * kGlyphPixelsEach", glyphs,
                   QImage::Format_ARGB32_Premultiplied, kGlyphCount * kGlyphPixelsEach) &&
      appendPixels(text, "kIntroPixels", "kIntroWidth * kIntroHeight", intro, QImage::Format_RGB32,
                   kIntroWidth * kIntroHeight);
  if (!complete) return 1;
  text += "alignas(16) const unsigned char kAppIconLargeCompressed[] = {\n";
  char cell[8];
  for (qsizetype i = 0; i < compressed.size(); ++i) {
    std::snprintf(cell, sizeof cell, "%u,%c", static_cast<unsigned char>(compressed[i]),
                  (i + 1) % 16 == 0 ? '\n' : ' ');
    text += cell;
  }
  text += "\n};\nconst int kAppIconLargeCompressedSize = " + QByteArray::number(compressed.size()) +
          ";\n\n";
  text += "}  // namespace almanox::gui\n";

  // Written whole or not at all, so that a failed build leaves no half picture.
  QSaveFile out(QString::fromLocal8Bit(argv[1]));
  if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1],
                 qPrintable(out.errorString()));
    return 1;
  }
  return 0;
}
