// The windows as a window manager meets them: the yes/no windows and the
// alarm window carry no system buttons, the main window cannot be
// maximised (its two sizes are fixed), and the fold arrows read on the
// buttons of a light theme and of a dark one.

#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>

#include "app/artwork_paint.h"
#include "tests/gui/gui_test_support.h"

using namespace almanox;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

constexpr Qt::WindowFlags kSystemButtons = Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                                           Qt::WindowSystemMenuHint |
                                           Qt::WindowContextHelpButtonHint;

double luminance(QColor c) {
  auto channel = [](double v) {
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The contrast (1 to 21) between the background and the pixel of the glyph,
// painted on it, that stands out most.
double strongestContrast(const QPixmap& glyph, QColor background) {
  QImage image(glyph.size(), QImage::Format_RGB32);
  image.fill(background);
  {
    QPainter p(&image);
    p.drawPixmap(0, 0, glyph);
  }
  const double back = luminance(background);
  double best = 1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double l = luminance(image.pixelColor(x, y));
      best = std::max(best, (std::max(l, back) + 0.05) / (std::min(l, back) + 0.05));
    }
  }
  return best;
}

}  // namespace

class TestDesktopWindows : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void theSmallWindowsCarryNoSystemButtons();
  void theMainWindowCannotBeMaximised();
  void theFoldArrowsReadInLightAndDarkThemes();
};

void TestDesktopWindows::theSmallWindowsCarryNoSystemButtons() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  for (QWidget* window : {static_cast<QWidget*>(&program.windows.confirm),
                          static_cast<QWidget*>(&program.windows.allert),
                          static_cast<QWidget*>(&program.windows.alarmWindow)}) {
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY2(!(flags & kSystemButtons), qPrintable(window->objectName()));
    // A title, and the flags say so on purpose: without CustomizeWindowHint
    // Qt would add the buttons back.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QCOMPARE(window->minimumSize(), window->maximumSize());
  }
}

void TestDesktopWindows::theMainWindowCannotBeMaximised() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  const Qt::WindowFlags flags = form.windowFlags();
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(flags & Qt::WindowMinimizeButtonHint);
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  // Asked to maximise all the same (a window manager's key, say), it goes
  // back to its own size.
  form.setWindowState(form.windowState() | Qt::WindowMaximized);
  QTRY_VERIFY(!(form.windowState() & Qt::WindowMaximized));
  QCOMPARE(form.size(), QSize(TForm1::kWidth, TForm1::kBarHeight));
}

void TestDesktopWindows::theFoldArrowsReadInLightAndDarkThemes() {
  // A light and a dark button face; 3 is the least contrast asked of the
  // parts of a control that must be seen.
  for (QColor face :
       {QColor(0xef, 0xef, 0xef), QColor(0x2b, 0x2b, 0x2b), QColor(0x31, 0x36, 0x3b)}) {
    const double contrast = strongestContrast(gui::paintGlyph(gui::Glyph::resize, 1), face);
    QVERIFY2(contrast >= 3.0, qPrintable(face.name() + QStringLiteral(": %1").arg(contrast)));
  }
}

ALMANOX_GUI_TEST_MAIN(TestDesktopWindows)
#include "test_desktop_windows.moc"
