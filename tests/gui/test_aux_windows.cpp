// The yes/no windows (TConfirm, Tallert) and the hidden picture window
// (TForm2): captions, sizes, and the answer each leaves behind.

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "tests/gui/gui_test_support.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

enum class Window { confirm, allert };

double luminance(QColor c) {
  auto channel = [](double v) {
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(QColor a, QColor b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark palette as a desktop's dark theme gives it.
QPalette darkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
  p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
  p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
  p.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
  p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
  p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
  return p;
}
enum class Action { yes, no, escape, frame };

}  // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Action)

class TestAuxWindows : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void yesNoProtocol_data();
  void yesNoProtocol();
  void lateActivationKeepsTheAnswer_data();
  void lateActivationKeepsTheAnswer();
  void confirmationWindowLooks();
  void confirmationWindowReadsOnEveryPalette_data();
  void confirmationWindowReadsOnEveryPalette();
  void reminderWindowLooks();
  void pictureWindowStaysHiddenAndClosesItself();
};

void TestAuxWindows::yesNoProtocol_data() {
  QTest::addColumn<Window>("window");
  QTest::addColumn<Action>("action");
  QTest::addColumn<bool>("answer");
  for (Window window : {Window::confirm, Window::allert}) {
    const char* name = window == Window::confirm ? "TConfirm" : "Tallert";
    QTest::addRow("%s yes", name) << window << Action::yes << true;
    QTest::addRow("%s no", name) << window << Action::no << false;
    QTest::addRow("%s escape", name) << window << Action::escape << false;
    QTest::addRow("%s closed by its frame", name) << window << Action::frame << false;
  }
}

void TestAuxWindows::yesNoProtocol() {
  QFETCH(Window, window);
  QFETCH(Action, action);
  QFETCH(bool, answer);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QDialog* dialog = window == Window::confirm ? static_cast<QDialog*>(&program.windows.confirm)
                                              : static_cast<QDialog*>(&program.windows.allert);
  bool& flag =
      window == Window::confirm ? program.globals.confirmAnswer : program.globals.reminderAnswer;
  bool& other =
      window == Window::confirm ? program.globals.reminderAnswer : program.globals.confirmAnswer;
  // A "yes" left over from an earlier question must not answer this one.
  flag = true;
  other = true;

  bool resetWhenShown = false;
  ModalWatcher watcher([&](QWidget* shown) {
    resetWhenShown = !flag;
    switch (action) {
      case Action::yes:
        QTest::mouseClick(shown->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        break;
      case Action::no:
        QTest::mouseClick(shown->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
        break;
      case Action::escape:
        QTest::keyClick(shown, Qt::Key_Escape);
        break;
      case Action::frame:
        shown->close();
        break;
    }
  });
  dialog->exec();

  QCOMPARE(watcher.count(), 1);
  QVERIFY(resetWhenShown);
  QCOMPARE(flag, answer);
  QVERIFY(!dialog->isVisible());
  QVERIFY(other);  // each window writes its own answer only
}

void TestAuxWindows::lateActivationKeepsTheAnswer_data() {
  QTest::addColumn<Window>("window");
  QTest::newRow("TConfirm") << Window::confirm;
  QTest::newRow("Tallert") << Window::allert;
}

// The window system may deliver an activation after the window was answered
// and hidden; the "yes" must survive it, or a delete is not done.
void TestAuxWindows::lateActivationKeepsTheAnswer() {
  QFETCH(Window, window);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QDialog* dialog = window == Window::confirm ? static_cast<QDialog*>(&program.windows.confirm)
                                              : static_cast<QDialog*>(&program.windows.allert);
  bool& flag =
      window == Window::confirm ? program.globals.confirmAnswer : program.globals.reminderAnswer;

  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn1"));
  dialog->exec();
  QCOMPARE(watcher.count(), 1);
  QVERIFY(!dialog->isVisible());
  QCOMPARE(flag, true);
  QEvent late(QEvent::WindowActivate);
  QCoreApplication::sendEvent(dialog, &late);
  QCOMPARE(flag, true);

  // Shown, an activation is a new question and resets the answer.
  dialog->show();
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  flag = true;
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(dialog, &activate);
  QCOMPARE(flag, false);
  dialog->hide();
}

void TestAuxWindows::confirmationWindowLooks() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  TConfirm& confirm = program.windows.confirm;
  QCOMPARE(confirm.windowTitle(), QStringLiteral("Confirmation Form"));
  QVERIFY(!(confirm.windowFlags() & Qt::WindowCloseButtonHint));
  QVERIFY(!(confirm.windowFlags() & Qt::WindowSystemMenuHint));
  QCOMPARE(confirm.findChild<QPushButton*>("BitBtn1")->text(), QStringLiteral("&Yes"));
  QCOMPARE(confirm.findChild<QPushButton*>("BitBtn2")->text(), QStringLiteral("&No"));

  auto* memo = confirm.findChild<QPlainTextEdit*>("Memo1");
  memo->setPlainText(QStringLiteral("Are you sure you want to delete?"));
  // What the shown window looks like is noted first and checked after it
  // closed, so that a failed check cannot leave the modal window open.
  QRect geometry;
  int memoHeight = 0;
  ModalWatcher watcher([&](QWidget* shown) {
    geometry = shown->geometry();
    memoHeight = memo->viewport()->height();
    // Enter answers "No": a stray key press must not delete anything.
    QTest::keyClick(shown, Qt::Key_Return);
  });
  confirm.exec();
  QCOMPARE(watcher.count(), 1);
  QCOMPARE(program.globals.confirmAnswer, false);
  QCOMPARE(geometry.size(), QSize(247, 97));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Centred, give or take the pixel of a frame.
  QVERIFY(qAbs(geometry.center().x() - screen.center().x()) <= 2);
  QVERIFY(qAbs(geometry.center().y() - screen.center().y()) <= 2);
  // Three lines of text fit in the memo.
  QVERIFY(memoHeight >= 3 * memo->fontMetrics().lineSpacing());
}

void TestAuxWindows::confirmationWindowReadsOnEveryPalette_data() {
  QTest::addColumn<QPalette>("palette");
  QTest::newRow("light") << QPalette(QColor(0xef, 0xef, 0xef));
  QTest::newRow("dark") << darkPalette();
}

// The question window is an ordinary window of the desktop's palette, set
// before or after it was made, and its question reads on it.
void TestAuxWindows::confirmationWindowReadsOnEveryPalette() {
  QFETCH(QPalette, palette);
  WorkDir work;
  QVERIFY(work.ok());
  const QPalette before = QApplication::palette();
  struct Restore {
    QPalette palette;
    ~Restore() { QApplication::setPalette(palette); }
  } restore{before};
  for (bool setFirst : {true, false}) {
    if (setFirst) QApplication::setPalette(palette);
    Program program;
    if (!setFirst) QApplication::setPalette(palette);
    TConfirm& confirm = program.windows.confirm;
    auto* memo = confirm.findChild<QPlainTextEdit*>("Memo1");
    memo->setPlainText(QStringLiteral("Delete «Γαλανοπέτρου Ευδοξία»?"));
    QColor window, memoBack, memoText;
    ModalWatcher watcher([&](QWidget* shown) {
      window = shown->palette().color(QPalette::Window);
      memoBack = memo->viewport()->palette().color(memo->viewport()->backgroundRole());
      memoText = memo->palette().color(QPalette::Text);
      QTest::keyClick(shown, Qt::Key_Escape);
    });
    confirm.exec();
    QCOMPARE(watcher.count(), 1);
    QCOMPARE(window, palette.color(QPalette::Window));
    QCOMPARE(memoBack, window);
    QVERIFY2(contrast(memoText, memoBack) >= 4.5,
             qPrintable(memoText.name() + QStringLiteral(" on ") + memoBack.name()));
  }
}

void TestAuxWindows::reminderWindowLooks() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  Tallert& allert = program.windows.allert;
  QCOMPARE(allert.windowTitle(), QStringLiteral("Reminder"));
  QVERIFY(!(allert.windowFlags() & Qt::WindowCloseButtonHint));
  QCOMPARE(allert.findChild<QPushButton*>("BitBtn1")->text(), QStringLiteral("&Yes"));
  QCOMPARE(allert.findChild<QPushButton*>("BitBtn2")->text(), QStringLiteral("&No"));
  auto* label = allert.findChild<QLabel*>("Label1");
  label->setText(QStringLiteral(" You have 120 obligations Today!"));
  QSize size;
  ModalWatcher watcher([&](QWidget* shown) {
    size = shown->size();
    QTest::keyClick(shown, Qt::Key_Return);  // Enter answers "Yes"
  });
  allert.exec();
  QCOMPARE(watcher.count(), 1);
  QCOMPARE(program.globals.reminderAnswer, true);
  QCOMPARE(size, QSize(271, 131));
  // A three-digit count still fits the label.
  QVERIFY(label->heightForWidth(label->width()) <= label->height());
}

void TestAuxWindows::pictureWindowStaysHiddenAndClosesItself() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(program.start());
  TForm2& picture = program.windows.form2;
  QVERIFY(!picture.isVisible());

  // Nothing in the program shows it; shown by hand it closes on the fifth
  // tick of its one-second timer ...
  picture.show();
  auto* timer = picture.findChild<QTimer*>("Timer1");
  QCOMPARE(timer->interval(), 1000);
  timer->stop();
  auto* image = picture.findChild<QLabel*>("Image1");
  QVERIFY(!image->pixmap().isNull());
  QCOMPARE(picture.size(), image->size());
  QCOMPARE(picture.size(), image->pixmap().size());
  test::tick(timer, 4);
  QVERIFY(picture.isVisible());
  test::tick(timer);
  QVERIFY(!picture.isVisible());

  // ... or on any key, and counts afresh each time.
  picture.show();
  QCOMPARE(program.globals.pictureTicks, 0);
  QTest::keyClick(&picture, Qt::Key_A);
  QVERIFY(!picture.isVisible());
}

ALMANOX_GUI_TEST_MAIN(TestAuxWindows)
#include "test_aux_windows.moc"
