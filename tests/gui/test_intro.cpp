// The intro window: its picture, centred, and the hand-over to the main
// window on the eleventh tick or on Enter.

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "tests/gui/gui_test_support.h"

using namespace almanox;
using almanox::test::Program;
using almanox::test::WorkDir;

class TestIntro : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void showsItsPictureCentred();
  void handsOverOnTheEleventhTick();
  void handsOverOnEnterOnly_data();
  void handsOverOnEnterOnly();
};

void TestIntro::showsItsPictureCentred() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  Tintro& intro = program.windows.intro;
  intro.show();
  QVERIFY(QTest::qWaitForWindowExposed(&intro));
  QVERIFY(intro.windowFlags() & Qt::FramelessWindowHint);
  auto* image = intro.findChild<QLabel*>("Image1");
  QVERIFY(image && !image->pixmap().isNull());
  QCOMPARE(image->pos(), QPoint(0, 0));
  QCOMPARE(intro.size(), image->pixmap().deviceIndependentSize().toSize());
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QVERIFY(qAbs(intro.geometry().center().x() - screen.center().x()) <= 1);
  QVERIFY(qAbs(intro.geometry().center().y() - screen.center().y()) <= 1);
  QCOMPARE(program.globals.introTicks, 0);
}

void TestIntro::handsOverOnTheEleventhTick() {
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  Tintro& intro = program.windows.intro;
  QSignalSpy finished(&program.form, &TForm1::activationFinished);
  intro.show();
  auto* timer = intro.findChild<QTimer*>("Timer1");
  QVERIFY(timer && timer->isActive());
  QCOMPARE(timer->interval(), 100);
  timer->stop();  // the test ticks by itself

  test::tick(timer, 10);
  QVERIFY(intro.isVisible());
  QVERIFY(!program.form.isVisible());
  test::tick(timer);
  QVERIFY(!intro.isVisible());
  QVERIFY(program.form.isVisible());
  QCOMPARE(program.form.windowModality(), Qt::ApplicationModal);
  // It never comes back, so it keeps neither its picture nor its window.
  QVERIFY(intro.findChild<QLabel*>("Image1")->pixmap().isNull());
  QVERIFY(!intro.windowHandle());
  QVERIFY(finished.wait(20000));
  QCOMPARE(finished.count(), 1);

  // Further ticks (a timer event already queued) change nothing.
  test::tick(timer, 5);
  QVERIFY(!intro.isVisible());
  QVERIFY(!intro.windowHandle());
  QVERIFY(!timer->isActive());
  QVERIFY(test::runQueuedEvents());
  QCOMPARE(finished.count(), 1);
  QVERIFY(program.form.isVisible());
}

void TestIntro::handsOverOnEnterOnly_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("handsOver");
  QTest::newRow("Return") << int(Qt::Key_Return) << true;
  QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << true;
  QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
  QTest::newRow("Space") << int(Qt::Key_Space) << false;
}

void TestIntro::handsOverOnEnterOnly() {
  QFETCH(int, key);
  QFETCH(bool, handsOver);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  Tintro& intro = program.windows.intro;
  intro.show();
  auto* timer = intro.findChild<QTimer*>("Timer1");
  test::tick(timer, 3);
  QTest::keyClick(&intro, Qt::Key(key));
  QCOMPARE(intro.isVisible(), !handsOver);
  QCOMPARE(program.form.isVisible(), handsOver);
  QCOMPARE(timer->isActive(), !handsOver);
  if (handsOver) {
    QSignalSpy finished(&program.form, &TForm1::activationFinished);
    QVERIFY(finished.wait(20000));
  }
}

ALMANOX_GUI_TEST_MAIN(TestIntro)
#include "test_intro.moc"
