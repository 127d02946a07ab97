// The window's sync and another program that changes the data file while
// it runs: the change is kept, nothing is written over it, and the window
// offers to read the file again (real radicale, started by the test).

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "store/datafile.h"
#include "tests/gui/gui_test_support.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("Gui-Pa55");

// A helper process that prints "port N" once it listens, and ends when its
// standard input closes.
class Helper {
 public:
  explicit Helper(const QStringList& args) {
    process_.setProgram(QStringLiteral("/usr/bin/python3"));
    process_.setArguments(args);
    process_.start();
    while (!process_.canReadLine() && process_.waitForReadyRead(30000)) {
    }
    const QByteArray line = process_.readLine().trimmed();
    if (line.startsWith("port ")) port_ = line.mid(5).toInt();
  }
  QByteArray errors() { return process_.readAllStandardError(); }
  ~Helper() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000)) process_.kill();
  }
  int port() const { return port_; }
  QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

 private:
  QProcess process_;
  int port_ = 0;
};

QStringList lastNames(const Store& store) {
  QStringList names;
  for (int slot = 1; slot <= store.contactCount; ++slot) {
    names << QString::fromStdString(std::string(store.contacts.field(slot, 1)));
  }
  return names;
}

}  // namespace

class TestSyncDataSafety : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void aChangeMadeDuringTheSyncIsKeptAndReloadIsOffered();
};

void TestSyncDataSafety::aChangeMadeDuringTheSyncIsKeptAndReloadIsOffered() {
  WorkDir work;
  QVERIFY(work.ok());
  QTemporaryDir storage;
  Helper server({QStringLiteral(ALMANOX_RADICALE_HELPER), storage.path(), kUser, kPassword});
  QVERIFY(server.port() > 0);
  qputenv("ALMANOX_DAV_URL", server.url().toUtf8());
  qputenv("ALMANOX_DAV_USER", kUser.toUtf8());
  qputenv("ALMANOX_DAV_PASSWORD", kPassword.toUtf8());
  const QString settings = work.file(QStringLiteral("almanox.conf"));
  test::writeFile(settings, "");
  qputenv("ALMANOX_SETTINGS_FILE", settings.toUtf8());
  Store own;
  test::putContact(own, test::contact("Own", "Olga"));
  QVERIFY(test::writeInfoFile(own));

  Program program;
  QVERIFY(program.start());
  QTest::mouseClick(program.form.findChild<QPushButton*>(QStringLiteral("BitBtn31")),
                    Qt::LeftButton);
  auto* result = almanox::test::control<QLabel>(program.form, QStringLiteral("syncResult"));
  QVERIFY(result);
  auto* syncButton = program.form.findChild<QPushButton*>(QStringLiteral("syncButton"));
  QTest::mouseClick(syncButton, Qt::LeftButton);
  QTRY_VERIFY2_WITH_TIMEOUT(result->text().startsWith(QLatin1String("Synced")),
                            qPrintable(result->text()), 30000);

  // A phone adds a card, to be fetched by the next sync, which goes through
  // a relay that holds its first request until the other program is done.
  const QString card = work.file(QStringLiteral("phone.vcf"));
  test::writeFile(card,
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:phone-1\r\nN:Phone;Pia;;;\r\nFN:Pia Phone\r\n"
                  "TEL;TYPE=CELL:6970000000\r\nEND:VCARD\r\n");
  QProcess peer;
  peer.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral(ALMANOX_DAV_PEER), server.url(), kUser, kPassword,
              QStringLiteral("put"), QStringLiteral("/alice/almanox/phone-1.vcf"), card});
  QVERIFY(peer.waitForFinished(30000));
  QCOMPARE(peer.exitCode(), 0);

  QTemporaryDir gateDir;
  const QString held = gateDir.filePath(QStringLiteral("held"));
  const QString go = gateDir.filePath(QStringLiteral("go"));
  Helper gate({QStringLiteral(ALMANOX_GATE_PROXY), QString::number(server.port()), held, go});
  QVERIFY2(gate.port() > 0, gate.errors().constData());
  qputenv("ALMANOX_DAV_URL", gate.url().toUtf8());

  // The progress dialog is left to the sync; the question is answered.
  ModalWatcher watcher([](QWidget* dialog) {
    if (auto* reload = dialog->findChild<QPushButton*>(QStringLiteral("reload"))) {
      QTest::mouseClick(reload, Qt::LeftButton);
    }
  });
  result->clear();
  QTest::mouseClick(syncButton, Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(held), 30000);
  Store other = own;
  test::putContact(other, test::contact("Other", "Otto"));
  QVERIFY(test::writeInfoFile(other));
  test::writeFile(go, "");

  QTRY_VERIFY_WITH_TIMEOUT(watcher.names().contains(QStringLiteral("dataFileChanged")), 15000);
  QCOMPARE(watcher.names().count(QStringLiteral("dataFileChanged")), 1);
  const QString told = watcher.texts().value(watcher.names().indexOf("dataFileChanged"));
  QVERIFY2(told.contains(QLatin1String("during the sync")), qPrintable(told));
  Store onDisk;
  QVERIFY(loadDataFile(kDataFileName, onDisk).loaded());
  QCOMPARE(lastNames(onDisk), (QStringList{"Own", "Other"}));
  // Reloaded: the window holds what the other program wrote.
  QCOMPARE(lastNames(program.globals.store), (QStringList{"Own", "Other"}));

  // The next sync takes everything up.
  qputenv("ALMANOX_DAV_URL", server.url().toUtf8());
  result->clear();
  QTest::mouseClick(syncButton, Qt::LeftButton);
  QTRY_VERIFY2_WITH_TIMEOUT(result->text().startsWith(QLatin1String("Synced")),
                            qPrintable(result->text()), 30000);
  QCOMPARE(program.globals.store.contactCount, 3);
}

ALMANOX_GUI_TEST_MAIN(TestSyncDataSafety)
#include "test_sync_data_safety.moc"
