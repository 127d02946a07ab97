// The windows as a window manager meets them: the yes/no windows and the
// alarm window carry no system buttons, the main window cannot be
// maximised (its two sizes are fixed), and the fold arrows read on the
// buttons of a light theme and of a dark one.

#include <QDate>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <cmath>

#include "app/artwork_paint.h"
#include "store/datafile.h"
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
  void anX11WindowManagerIsAskedForNoButtons();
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

// The real program on an X server of its own (Xvfb): what the window manager
// is told, in the Motif hints it reads, of the reminder and the main window.
void TestDesktopWindows::anX11WindowManagerIsAskedForNoButtons() {
  for (const char* tool : {"xvfb-run", "xwininfo", "xprop"}) {
    QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
  }
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  human todo;
  const QDate today = QDate::currentDate();
  todo[1] = std::to_string(today.day());
  todo[2] = std::to_string(today.month());
  todo[7] = "Call the accountant";
  test::putTodo(store, todo);
  QVERIFY(test::writeInfoFile(store));

  // The hints are read once both windows are mapped (Qt sets them before it
  // maps a window), however long a busy machine takes to start the program:
  // the wait ends when they are, when the program ends, or after 45 s, inside
  // the test function's own limit (QTEST_FUNCTION_TIMEOUT, 60 s), so that a
  // failure says what was seen and xvfb-run still clears up after itself.
  const QString script = QStringLiteral(
      "\"$0\" & pid=$!\n"
      "mapped() { [ -n \"$1\" ] && xwininfo -id \"$1\" 2>/dev/null | grep -q 'Map State: "
      "IsViewable'; }\n"
      "while kill -0 $pid 2>/dev/null && [ $SECONDS -lt 45 ]; do\n"
      "  tree=$(xwininfo -root -tree)\n"
      "  reminder=$(echo \"$tree\" | awk '/\"Reminder\"/ {print $1; exit}')\n"
      "  main=$(echo \"$tree\" | awk '/\"Portable Almanox Ver/ {print $1; exit}')\n"
      "  mapped \"$reminder\" && mapped \"$main\" && break\n"
      "  sleep 0.1\n"
      "done\n"
      "echo reminder $(xprop -id \"$reminder\" _MOTIF_WM_HINTS)\n"
      "echo main $(xprop -id \"$main\" _MOTIF_WM_HINTS)\n"
      "kill $pid\n");
  QProcess x;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  x.setProcessEnvironment(env);
  x.start(QStringLiteral("xvfb-run"),
          {QStringLiteral("-a"), QStringLiteral("bash"), QStringLiteral("-c"), script,
           QStringLiteral(ALMANOX_PROGRAM_PATH)});
  QVERIFY(x.waitForFinished(55000));
  const QString out = QString::fromLocal8Bit(x.readAllStandardOutput());
  // flags, functions, decorations: "= 0x3, 0x4, 0xa, 0x0, 0x0"
  auto hints = [&out](const char* window) -> QList<uint> {
    const QRegularExpression line(QLatin1String(window) +
                                  QStringLiteral(" _MOTIF_WM_HINTS\\(_MOTIF_WM_HINTS\\) = (\\S+), "
                                                 "(\\S+), (\\S+),"));
    const QRegularExpressionMatch m = line.match(out);
    if (!m.hasMatch()) return {};
    return {m.captured(1).toUInt(nullptr, 16), m.captured(2).toUInt(nullptr, 16),
            m.captured(3).toUInt(nullptr, 16)};
  };
  constexpr uint kFunctions = 0x1, kDecorations = 0x2;
  constexpr uint kFuncMinimize = 0x8, kFuncMaximize = 0x10, kFuncClose = 0x20;
  constexpr uint kDecorMenu = 0x10, kDecorMinimize = 0x20, kDecorMaximize = 0x40;
  const QList<uint> reminder = hints("reminder");
  QVERIFY2(reminder.size() == 3, qPrintable(out));
  // Both parts are given, so that the window manager does not fall back on
  // its defaults (every button), and neither has a button or its function.
  QCOMPARE(reminder[0] & (kFunctions | kDecorations), kFunctions | kDecorations);
  QCOMPARE(reminder[1] & (kFuncMinimize | kFuncMaximize | kFuncClose), 0u);
  QCOMPARE(reminder[2] & (kDecorMenu | kDecorMinimize | kDecorMaximize), 0u);
  const QList<uint> main = hints("main");
  QVERIFY2(main.size() == 3, qPrintable(out));
  QCOMPARE(main[0] & (kFunctions | kDecorations), kFunctions | kDecorations);
  QCOMPARE(main[1] & kFuncMaximize, 0u);
  QCOMPARE(main[2] & kDecorMaximize, 0u);
  QVERIFY(main[1] & kFuncMinimize);
  QVERIFY(main[1] & kFuncClose);
}

ALMANOX_GUI_TEST_MAIN(TestDesktopWindows)
#include "test_desktop_windows.moc"
