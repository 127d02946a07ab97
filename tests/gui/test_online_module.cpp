// The network part of the program is a module loaded on first use: the
// start-up loads no Qt Network, and without the module the program still
// runs, and going on line says why it cannot.

#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "tests/gui/gui_test_support.h"
#include "tests/gui/local_site.h"

using namespace almanox;
using almanox::test::LocalSite;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::ScopedEnv;
using almanox::test::WorkDir;

class TestOnlineModule : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void startUpLoadsNoNetworkLibrary();
  void missingModuleIsSaidSo();
};

void TestOnlineModule::startUpLoadsNoNetworkLibrary() {
  // The program proper, as a process, with the dynamic loader telling which
  // files it loads.
  WorkDir work;
  QVERIFY(work.ok());
  QProcess almanox;
  almanox.setWorkingDirectory(work.path());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ALMANOX_EXIT_AFTER_STARTUP"), QStringLiteral("1"));
  environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
  almanox.setProcessEnvironment(environment);
  almanox.start(QStringLiteral(ALMANOX_PROGRAM_PATH), QStringList());
  QVERIFY(almanox.waitForFinished(30000));
  QCOMPARE(almanox.exitCode(), 0);
  const QByteArray loaded = almanox.readAllStandardError();
  QVERIFY2(loaded.contains("libQt6Widgets"), "the loader's list of files was not seen");
  QVERIFY(!loaded.contains("libQt6Network"));
  QVERIFY(!loaded.contains("libalmanox_network"));
  // Nor the sync's libraries: they come with the first sync.
  QVERIFY(!loaded.contains("libcurl"));
  QVERIFY(!loaded.contains("libxml2"));
  QVERIFY(!loaded.contains("libalmanox_sync"));
}

void TestOnlineModule::missingModuleIsSaidSo() {
  WorkDir work;
  QVERIFY(work.ok());
  LocalSite site;
  QVERIFY2(site.start(), qPrintable(site.error()));
  ScopedEnv env;
  env.set("ALMANOX_SITE", site.url().toUtf8());
  env.set("ALMANOX_NETWORK_MODULE", work.file(QStringLiteral("no-such-module.so")).toUtf8());
  QVERIFY(site.put(QStringLiteral("/downloads/almanox/almanox.txt"), "The news"));

  Program program;
  QVERIFY(program.start());
  ModalWatcher watcher(ModalWatcher::reject());
  QTest::mouseClick(almanox::test::control<QPushButton>(program.form, QStringLiteral("BitBtn29")),
                    Qt::LeftButton);
  // Said once, where the news would have been.
  QCOMPARE(watcher.count(), 0);
  const QString message =
      almanox::test::control<QPlainTextEdit>(program.form, QStringLiteral("RichEdit1"))
          ->toPlainText();
  QVERIFY2(message.contains(QLatin1String("network part could not be loaded")),
           qPrintable(message));
  QVERIFY2(message.contains(QLatin1String("no-such-module.so")), qPrintable(message));
  QVERIFY(program.form.isVisible());
}

ALMANOX_GUI_TEST_MAIN(TestOnlineModule)

#include "test_online_module.moc"
