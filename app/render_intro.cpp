// Paints the intro picture at build time and writes it as a C++ source that
// defines almanox::gui::kIntroPixels (see app/artwork_paint.h):
//   almanox-render-intro OUTPUT.cpp
// It always paints offscreen, so that no display is needed to build.

#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

#include "app/artwork_paint.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir runtime;  // the platform wants a runtime directory of mode 0700
  if (runtime.isValid()) qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  QGuiApplication app(argc, argv);

  const QImage image =
      almanox::gui::paintIntroPicture().toImage().convertToFormat(QImage::Format_RGB32);
  if (image.width() != almanox::gui::kIntroWidth || image.height() != almanox::gui::kIntroHeight) {
    std::fprintf(stderr, "%s: the picture is %dx%d, not %dx%d\n", argv[0], image.width(),
                 image.height(), almanox::gui::kIntroWidth, almanox::gui::kIntroHeight);
    return 1;
  }

  QByteArray text =
      "// Written by almanox-render-intro at build time; see app/artwork_paint.h.\n"
      "#include \"app/artwork_paint.h\"\n\n"
      "namespace almanox::gui {\n\n"
      "alignas(16) const quint32 kIntroPixels[kIntroWidth * kIntroHeight] = {\n";
  char cell[16];
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      std::snprintf(cell, sizeof cell, "0x%08x,%c", image.pixel(x, y), x % 8 == 7 ? '\n' : ' ');
      text += cell;
    }
    text += '\n';
  }
  text += "};\n\n}  // namespace almanox::gui\n";

  // Written whole or not at all, so that a failed build leaves no half picture.
  QSaveFile out(QString::fromLocal8Bit(argv[1]));
  if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1],
                 qPrintable(out.errorString()));
    return 1;
  }
  return 0;
}
