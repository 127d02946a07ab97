// The windows as a window manager meets them: the yes/no windows and the
// alarm window carry no system buttons, the main window is a bar of fixed
// size that opens to a window that may be resized and maximised and stays
// on the screen at any scale, and the fold arrows read on the buttons of a
// light theme and of a dark one.

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <cmath>

#include "app/artwork_paint.h"
#include "store/datafile.h"
#include "tests/gui/contact_test_support.h"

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
  void theOpenWindowResizesAndMaximises();
  void onAScreenTwiceAsDenseUnderAWindowManager();
  // Run only by the one above, in a program of its own on that screen.
  void underX11OpenedAtTwiceTheScale();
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

void TestDesktopWindows::theOpenWindowResizesAndMaximises() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  QVERIFY(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
  QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
  // The bar keeps its size; the window opens at its default size.
  QCOMPARE(form.minimumSize(), form.maximumSize());
  QTest::mouseClick(almanox::test::control<QPushButton>(form, "BitBtn27"), Qt::LeftButton);
  QCOMPARE(form.size(), QSize(TForm1::kWidth, TForm1::kFullHeight));
  QVERIFY(form.minimumSize() != form.maximumSize());

  // Made larger, the list and the view grow with it, and the size-and-exit
  // buttons stay at the right end of the bar.
  auto* view = almanox::test::control<QWidget>(form, "GroupBox2");
  auto* list = almanox::test::control<QWidget>(form, "StringGrid1");
  const QSize listBefore = list->size();
  form.resize(740, 540);
  QApplication::processEvents();
  QCOMPARE(view->geometry(), QRect(10, 40, 720, 490));
  QVERIFY(list->width() >= listBefore.width() + 60);
  QVERIFY(list->height() >= listBefore.height() + 30);
  auto* exit = almanox::test::control<QWidget>(form, "BitBtn30");
  QCOMPARE(exit->geometry().right(), 740 - 3);

  // Folded to the bar and opened again: the size the user gave it.
  QTest::mouseClick(almanox::test::control<QPushButton>(form, "BitBtn35"), Qt::LeftButton);
  QCOMPARE(form.size(), QSize(TForm1::kWidth, TForm1::kBarHeight));
  QCOMPARE(exit->geometry().right(), TForm1::kWidth - 3);
  QTest::mouseClick(almanox::test::control<QPushButton>(form, "BitBtn35"), Qt::LeftButton);
  QCOMPARE(form.size(), QSize(740, 540));

  // Maximised, it stays so; asked to maximise as the bar, it opens in full.
  form.setWindowState(form.windowState() | Qt::WindowMaximized);
  QTRY_VERIFY(form.windowState() & Qt::WindowMaximized);
  QTest::mouseClick(almanox::test::control<QPushButton>(form, "BitBtn35"), Qt::LeftButton);
  QTRY_COMPARE(form.size(), QSize(TForm1::kWidth, TForm1::kBarHeight));
  QVERIFY(!(form.windowState() & Qt::WindowMaximized));
  form.setWindowState(form.windowState() | Qt::WindowMaximized);
  QTRY_VERIFY(form.height() > TForm1::kBarHeight);
  QVERIFY(form.windowState() & Qt::WindowMaximized);
}

// The real windows on an X server of their own (Xvfb, 1600 x 1000) with a
// window manager (openbox), at twice the scale: the test runs its other half
// there, which prints what it found.
void TestDesktopWindows::onAScreenTwiceAsDenseUnderAWindowManager() {
  for (const char* tool : {"Xvfb", "openbox"}) {
    QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
  }
  // The program starts once the window manager has started in full: it
  // names itself (_NET_SUPPORTING_WM_CHECK) before it has read its menus and
  // fonts (longer in some languages, Japanese among them), and only then
  // gives the screen's free area (_NET_WORKAREA) and takes the windows
  // already mapped, each at the size and place it then has, whatever the
  // program asked meanwhile.
  const QString script = QStringLiteral(
      "openbox --sm-disable & wm=$!\n"
      "for i in $(seq 600); do xprop -root _NET_WORKAREA 2>/dev/null | grep -q = "
      "&& break; sleep 0.1; done\n"
      "\"$0\" underX11OpenedAtTwiceTheScale; status=$?\n"
      "kill $wm\n"
      "exit $status\n");
  QProcess x;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  env.insert(QStringLiteral("ALMANOX_TEST_UNDER_X11"), QStringLiteral("1"));
  x.setProcessEnvironment(env);
  x.setProcessChannelMode(QProcess::MergedChannels);
  x.start(QStringLiteral(ALMANOX_WITH_XVFB),
          {QStringLiteral("1600x1000x24"), QStringLiteral("bash"), QStringLiteral("-c"), script,
           QCoreApplication::applicationFilePath()});
  QVERIFY(x.waitForFinished(290000));
  const QString out = QString::fromLocal8Bit(x.readAll());
  QVERIFY2(x.exitCode() == 0 && out.contains(QLatin1String("PASS   : TestDesktopWindows::"
                                                           "underX11OpenedAtTwiceTheScale")),
           qPrintable(out));
}

void TestDesktopWindows::underX11OpenedAtTwiceTheScale() {
  if (qEnvironmentVariableIsEmpty("ALMANOX_TEST_UNDER_X11"))
    QSKIP("run under Xvfb by the test above");
  WorkDir work;
  QVERIFY(work.ok());
  QVERIFY(test::writeInfoFile(Store{}));
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  const QRect screen = form.screen()->availableGeometry();
  QCOMPARE(form.screen()->devicePixelRatio(), 2.0);
  form.move(screen.right() - 200, screen.bottom() - 200);  // near the corner, as a user may
  QTest::qWait(200);
  QTest::mouseClick(almanox::test::control<QPushButton>(form, "BitBtn31"), Qt::LeftButton);
  // The window manager frames it; the whole frame on the screen.
  auto where = [&form, &screen] {
    const QRect f = form.frameGeometry();
    return QStringLiteral("%1,%2 %3x%4 on %5,%6 %7x%8")
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height())
        .arg(screen.x())
        .arg(screen.y())
        .arg(screen.width())
        .arg(screen.height());
  };
  QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(form.frameGeometry()), qPrintable(where()), 20000);
  // Every button of the tools view at least as tall as it asks, the print
  // buttons and the sync's among them, and reachable by scrolling.
  auto* tools = almanox::test::control<QWidget>(form, "GroupBox6");
  for (QPushButton* button : tools->findChildren<QPushButton*>()) {
    if (!button->isVisibleTo(tools)) continue;
    QVERIFY2(button->height() >= button->minimumSizeHint().height(),
             qPrintable(button->objectName()));
    QVERIFY2(button->width() >= button->minimumSizeHint().width(),
             qPrintable(button->objectName()));
  }
  // The contact form at the default size: a long telephone is seen whole,
  // and the calendar's name day, shown for the first name typed, moves no
  // field.
  QTest::mouseClick(almanox::test::control<QPushButton>(form, "BitBtn28"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(almanox::test::control<QWidget>(form, "GroupBox1")->isVisible(), 20000);
  auto* phone = almanox::test::editOf(form, 6);
  phone->setText(QStringLiteral("+30 210 333 4444"));
  auto cursorX = [phone](int position) {
    phone->setCursorPosition(position);
    phone->repaint();
    return phone->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
  };
  const int end = cursorX(static_cast<int>(phone->text().size()));
  QVERIFY2(end - cursorX(0) >= phone->fontMetrics().horizontalAdvance(phone->text()) - 1,
           qPrintable(QString::number(phone->width())));
  auto fields = [&form] {
    QList<QRect> where;
    for (int field = 1; field <= 18; ++field)
      where << almanox::test::editOf(form, field)->geometry();
    return where;
  };
  const QList<QRect> before = fields();
  almanox::test::editOf(form, 2)->setFocus();
  almanox::test::typeKeys(almanox::test::editOf(form, 2), QStringLiteral("Γιώργος"));
  QTRY_VERIFY_WITH_TIMEOUT(almanox::test::control<QWidget>(form, "LabelNameDay")->isVisible(),
                           20000);
  QApplication::processEvents();
  QCOMPARE(fields(), before);
  auto* hint = almanox::test::control<QLabel>(form, "LabelNameDay");
  QVERIFY(hint->height() >= hint->heightForWidth(hint->width()));
  // Left unsaved: back to the tools view without a question.
  for (int field : {2, 6}) almanox::test::editOf(form, field)->clear();
  QTest::mouseClick(almanox::test::control<QPushButton>(form, "BitBtn31"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(tools->isVisible(), 20000);

  // Maximised by the window manager, the view fills the screen's width.
  form.showMaximized();
  QTRY_VERIFY_WITH_TIMEOUT(form.windowState() & Qt::WindowMaximized, 20000);
  QTRY_VERIFY_WITH_TIMEOUT(form.width() > TForm1::kWidth, 20000);
  QTRY_COMPARE_WITH_TIMEOUT(tools->width(), form.width() - 20, 20000);
  // (One pixel for the rounding of a frame measured in device pixels.)
  QTRY_VERIFY2_WITH_TIMEOUT(screen.adjusted(0, 0, 1, 1).contains(form.frameGeometry()),
                            qPrintable(where()), 20000);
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
  for (const char* tool : {"Xvfb", "xwininfo", "xprop"}) {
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
  // the wait ends when they are, when the program ends, or after 120 s, inside
  // the test function's own limit (QTEST_FUNCTION_TIMEOUT, 300 s), so that a
  // failure says what was seen and the X server is still cleared up.
  const QString script = QStringLiteral(
      "\"$0\" & pid=$!\n"
      "mapped() { [ -n \"$1\" ] && xwininfo -id \"$1\" 2>/dev/null | grep -q 'Map State: "
      "IsViewable'; }\n"
      "while kill -0 $pid 2>/dev/null && [ $SECONDS -lt 120 ]; do\n"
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
  x.start(QStringLiteral(ALMANOX_WITH_XVFB),
          {QStringLiteral("1280x1024x24"), QStringLiteral("bash"), QStringLiteral("-c"), script,
           QStringLiteral(ALMANOX_PROGRAM_PATH)});
  QVERIFY(x.waitForFinished(150000));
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
  // The main window may be maximised: it opens in full to be so.
  QVERIFY(main[1] & kFuncMaximize);
  QVERIFY(main[1] & kFuncMinimize);
  QVERIFY(main[1] & kFuncClose);
}

ALMANOX_GUI_TEST_MAIN(TestDesktopWindows)
#include "test_desktop_windows.moc"
