// The update button against a stand-in for the maker's site on 127.0.0.1:
// the report to the contact script with the configured login, the download
// next to the program with the ".BAK" dance, the SHA-256 check, and the
// updater (a small shell script here) started only when it matches.

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "tests/gui/gui_test_support.h"
#include "tests/gui/local_site.h"

using namespace almanox;
using almanox::test::LocalSite;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::ScopedEnv;
using almanox::test::WorkDir;

namespace {

const QString kUpdaterPath = QStringLiteral("/downloads/almanox/AlmanoxUpdate.exe");
const QString kDigestPath = kUpdaterPath + QStringLiteral(".sha256");
const QString kContactPath = QStringLiteral("/controlcenter/contact_veltrosoft.php");
const QByteArray kUser = "tester";
const QByteArray kPassword = "pässwörd ü:1";  // UTF-8, with a colon
const QByteArray kOldUpdater = "the old updater";
// The updater's stand-in proves that it ran, and where.
const QByteArray kNewUpdater =
    "#!/bin/sh\n"
    "pwd > updater-ran\n";

// The peak of this process's resident memory since the last reset, in bytes
// (0 when the system does not say).
qint64 peakMemory() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
  }
  return 0;
}

// Starts the peak over from what is resident now.
bool resetPeakMemory() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

qint64 residentMemory() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
  }
  return 0;
}

QByteArray sha256(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

void click(TForm1& form, const char* name) {
  QTest::mouseClick(almanox::test::control<QPushButton>(form, QLatin1String(name)), Qt::LeftButton);
}

}  // namespace

class TestOnlineUpdate : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void anyOtherDigestRunsNothing_data();
  void anyOtherDigestRunsNothing();
  void missingUpdaterIsReported();
  void updaterFolderThatCannotBeWrittenIsShown();
  void leftOverUpdaterIsDeletedAtStartUp();
  void digestRedirectedToAnotherHostRunsNothing();
  void digestOverHttpRunsNothing();
  void endlessAnswersAreCutAtTheirCap_data();
  void endlessAnswersAreCutAtTheirCap();
  void slowUpdaterTimesOutNamingTheRealLimit();
  // Last: the program ends, and with it the application's event loop, which
  // no later test could use again.
  void matchingDigestStartsTheUpdater();

 private:
  // Starts the program and opens the news view with a newer version on the
  // site, so that the update button is there.
  bool openUpdateOffer();
  QString updates(const QString& name) const { return updates_->filePath(name); }
  QStringList updateFiles() const {
    return QDir(updates_->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }

  std::unique_ptr<WorkDir> work_;
  std::unique_ptr<QTemporaryDir> updates_;
  std::unique_ptr<LocalSite> site_;
  std::unique_ptr<ScopedEnv> env_;
  std::unique_ptr<Program> program_;
};

void TestOnlineUpdate::init() {
  work_ = std::make_unique<WorkDir>();
  QVERIFY(work_->ok());
  updates_ = std::make_unique<QTemporaryDir>();
  QVERIFY(updates_->isValid());
  // The updater's digest is taken only over https.
  site_ = std::make_unique<LocalSite>(LocalSite::Scheme::https);
  QVERIFY2(site_->start(), qPrintable(site_->error()));
  QVERIFY(site_->trustCertificate());
  QVERIFY(site_->put(QStringLiteral("/downloads/almanox/almanox.txt"), "New: 3.32"));
  QVERIFY(site_->put(QStringLiteral("/downloads/almanox/version.txt"), "3.32"));
  QVERIFY(site_->route(kContactPath, QJsonObject{{"body", "Thanks"}}));
  env_ = std::make_unique<ScopedEnv>();
  env_->set("ALMANOX_SITE", site_->url().toUtf8());
  env_->set("ALMANOX_UPDATE_DIR", QFile::encodeName(updates_->path()));
  env_->set("ALMANOX_CONTACT_USER", kUser);
  env_->set("ALMANOX_CONTACT_PASSWORD", kPassword);
}

void TestOnlineUpdate::cleanup() {
  program_.reset();
  env_.reset();
  site_.reset();
  updates_.reset();
  work_.reset();
}

bool TestOnlineUpdate::openUpdateOffer() {
  program_ = std::make_unique<Program>();
  if (!program_->start()) return false;
  // The updater of an earlier update, put there after the start-up routine
  // has cleared away what an earlier run left.
  if (!test::writeFile(updates(QStringLiteral("AlmanoxUpdate.exe")), kOldUpdater)) return false;
  click(program_->form, "BitBtn29");
  auto* button = almanox::test::control<QPushButton>(program_->form, QStringLiteral("BitBtn38"));
  return button->isVisible() && button->text() == QLatin1String("Update to version 3.32");
}

void TestOnlineUpdate::matchingDigestStartsTheUpdater() {
  QVERIFY(site_->put(kUpdaterPath, kNewUpdater));
  QVERIFY(site_->put(kDigestPath, sha256(kNewUpdater) + "  AlmanoxUpdate.exe\n"));
  QVERIFY(test::writeFile(updates(QStringLiteral("AlmanoxUpdate.BAK")), "a stale backup"));
  QVERIFY(openUpdateOffer());
  TForm1& form = program_->form;

  // The program ends for the updater, which runs in its own folder.
  ModalWatcher watcher(ModalWatcher::reject());
  QTimer::singleShot(0, &form, [&] { click(form, "BitBtn38"); });
  QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
  QCOMPARE(QCoreApplication::exec(), 0);
  QCOMPARE(watcher.texts(), QStringList());
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(updates(QStringLiteral("updater-ran"))), 10000);
  QTRY_COMPARE(test::readFile(updates(QStringLiteral("updater-ran"))).trimmed(),
               QFile::encodeName(QDir(updates_->path()).canonicalPath()));
  QVERIFY(!form.isVisible());
  QCOMPARE(test::readFile(updates(QStringLiteral("AlmanoxUpdate.exe"))), kNewUpdater);
  QVERIFY(QFile::permissions(updates(QStringLiteral("AlmanoxUpdate.exe"))) & QFile::ExeOwner);
  QCOMPARE(updateFiles(),
           (QStringList{QStringLiteral("AlmanoxUpdate.exe"), QStringLiteral("updater-ran")}));

  // First the report, with the configured login in UTF-8; then the updater
  // and its digest, each with the time stamp.
  const QList<test::SeenRequest> seen = site_->requests();
  QCOMPARE(seen.size(), 5);
  const test::SeenRequest& report = seen[2];
  QCOMPARE(report.path, kContactPath);
  QCOMPARE(report.authorization,
           QString::fromLatin1("Basic " + (kUser + ':' + kPassword).toBase64()));
  QCOMPARE(report.param("type"), QStringLiteral("Update"));
  QCOMPARE(report.param("content"), QStringLiteral("Auto Update"));
  QCOMPARE(report.param("email"), QStringLiteral("just updating to new version"));
  QCOMPARE(report.param("application"), QStringLiteral("Almanox"));
  QCOMPARE(report.param("version"), QStringLiteral("3.31"));
  QCOMPARE(report.param("appcode"), QStringLiteral("freeware"));
  QVERIFY2(report.query.contains(QLatin1String("&content=Auto+Update&")), qPrintable(report.query));
  QCOMPARE(seen[3].path, kUpdaterPath);
  QCOMPARE(seen[4].path, kDigestPath);
  for (const test::SeenRequest& download : {seen[3], seen[4]}) {
    QVERIFY2(download.query.startsWith(QLatin1String("ts=")), qPrintable(download.target));
    QCOMPARE(download.authorization, QString());  // the login is the contact script's alone
  }
}

void TestOnlineUpdate::anyOtherDigestRunsNothing_data() {
  QTest::addColumn<QString>("published");  // "" for no digest on the site
  QTest::addColumn<QString>("reason");
  QTest::newRow("digest of something else")
      << QString::fromLatin1(sha256("something else")) << "does not match the SHA-256 checksum";
  QTest::newRow("no digest published") << ""
                                       << "SHA-256 checksum could not be fetched";
  QTest::newRow("not a digest") << "<html>Not here</html>"
                                << "is not a SHA-256 digest";
}

void TestOnlineUpdate::anyOtherDigestRunsNothing() {
  QFETCH(QString, published);
  QFETCH(QString, reason);
  QVERIFY(site_->put(kUpdaterPath, kNewUpdater));
  if (!published.isEmpty()) QVERIFY(site_->put(kDigestPath, published.toLatin1()));
  QVERIFY(openUpdateOffer());
  TForm1& form = program_->form;

  ModalWatcher watcher(ModalWatcher::reject());
  click(form, "BitBtn38");
  QCOMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts()[0].contains(reason), qPrintable(watcher.texts()[0]));
  QVERIFY2(watcher.texts()[0].contains(QLatin1String("not started")),
           qPrintable(watcher.texts()[0]));

  // Nothing ran and nothing of the download is left; the old updater is
  // back under its name, and the program goes on. The updater is only ever
  // started inside the click, from the downloaded file made executable: had
  // anything been started, that file would be there now.
  QCOMPARE(updateFiles(), QStringList{QStringLiteral("AlmanoxUpdate.exe")});
  QVERIFY(!(QFile::permissions(updates(QStringLiteral("AlmanoxUpdate.exe"))) &
            (QFileDevice::ExeOwner | QFileDevice::ExeUser)));
  QCOMPARE(test::readFile(updates(QStringLiteral("AlmanoxUpdate.exe"))), kOldUpdater);
  QVERIFY(form.isVisible());
  QVERIFY(almanox::test::control<QPushButton>(form, QStringLiteral("BitBtn38"))->isEnabled());
}

void TestOnlineUpdate::missingUpdaterIsReported() {
  QVERIFY(openUpdateOffer());
  TForm1& form = program_->form;
  ModalWatcher watcher(ModalWatcher::reject());
  click(form, "BitBtn38");

  QCOMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts()[0].startsWith(QLatin1String(
               "The updater is not on the site, so nothing was updated; your old updater was "
               "kept. The maker has been told.\n")),
           qPrintable(watcher.texts()[0]));
  QCOMPARE(updateFiles(), QStringList{QStringLiteral("AlmanoxUpdate.exe")});
  QCOMPARE(test::readFile(updates(QStringLiteral("AlmanoxUpdate.exe"))), kOldUpdater);

  // The maker hears of it: the updater's address as the content.
  const QList<test::SeenRequest> reports = site_->requests(kContactPath);
  QCOMPARE(reports.size(), 2);
  QCOMPARE(reports[0].param("type"), QStringLiteral("Update"));
  QCOMPARE(reports[1].param("type"), QStringLiteral("UpdateError"));
  QCOMPARE(reports[1].param("content"), site_->url() + kUpdaterPath + "?ts=<timestamp>");
  QCOMPARE(reports[1].param("email"), QStringLiteral("Updater missing"));
  QCOMPARE(reports[1].authorization,
           QString::fromLatin1("Basic " + (kUser + ':' + kPassword).toBase64()));
  QCOMPARE(site_->requests(kDigestPath).size(), 0);
  QVERIFY(form.isVisible());
}

void TestOnlineUpdate::updaterFolderThatCannotBeWrittenIsShown() {
  QVERIFY(site_->put(kUpdaterPath, kNewUpdater));
  QVERIFY(site_->put(kDigestPath, sha256(kNewUpdater)));
  env_->set("ALMANOX_UPDATE_DIR", QFile::encodeName(updates(QStringLiteral("not-there"))));
  QVERIFY(openUpdateOffer());
  ModalWatcher watcher(ModalWatcher::reject());
  click(program_->form, "BitBtn38");
  QCOMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts()[0].contains(QLatin1String("The updater cannot be saved: the folder")),
           qPrintable(watcher.texts()[0]));
  QVERIFY(program_->form.isVisible());
  QCOMPARE(site_->requests(kUpdaterPath).size(), 0);
}

void TestOnlineUpdate::digestRedirectedToAnotherHostRunsNothing() {
  QVERIFY(site_->put(kUpdaterPath, kNewUpdater));
  // "localhost" is another host than 127.0.0.1, whatever it resolves to.
  QVERIFY(site_->route(
      kDigestPath,
      QJsonObject{
          {"status", 302},
          {"location", QStringLiteral("https://localhost:%1/evil.sha256").arg(site_->port())}}));
  QVERIFY(openUpdateOffer());
  ModalWatcher watcher(ModalWatcher::reject());
  click(program_->form, "BitBtn38");
  QCOMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts()[0].contains(QLatin1String("redirected to another site")) &&
               watcher.texts()[0].contains(QLatin1String("not started")),
           qPrintable(watcher.texts()[0]));
  QCOMPARE(site_->requests(QStringLiteral("/evil.sha256")).size(), 0);
  QCOMPARE(updateFiles(), QStringList{QStringLiteral("AlmanoxUpdate.exe")});
  QCOMPARE(test::readFile(updates(QStringLiteral("AlmanoxUpdate.exe"))), kOldUpdater);
  QVERIFY(program_->form.isVisible());
}

void TestOnlineUpdate::digestOverHttpRunsNothing() {
  LocalSite plain;
  QVERIFY2(plain.start(), qPrintable(plain.error()));
  QVERIFY(plain.put(QStringLiteral("/downloads/almanox/almanox.txt"), "New: 3.32"));
  QVERIFY(plain.put(QStringLiteral("/downloads/almanox/version.txt"), "3.32"));
  QVERIFY(plain.route(kContactPath, QJsonObject{{"body", "Thanks"}}));
  QVERIFY(plain.put(kUpdaterPath, kNewUpdater));
  QVERIFY(plain.put(kDigestPath, sha256(kNewUpdater)));
  env_->set("ALMANOX_SITE", plain.url().toUtf8());
  QVERIFY(openUpdateOffer());
  ModalWatcher watcher(ModalWatcher::reject());
  click(program_->form, "BitBtn38");
  QCOMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts()[0].contains(QLatin1String("over https")),
           qPrintable(watcher.texts()[0]));
  QCOMPARE(plain.requests(kUpdaterPath).size(), 0);
  QCOMPARE(plain.requests(kDigestPath).size(), 0);
  QCOMPARE(updateFiles(), QStringList{QStringLiteral("AlmanoxUpdate.exe")});
  QCOMPARE(test::readFile(updates(QStringLiteral("AlmanoxUpdate.exe"))), kOldUpdater);
}

void TestOnlineUpdate::endlessAnswersAreCutAtTheirCap_data() {
  QTest::addColumn<bool>("updater");
  QTest::addColumn<qint64>("cap");
  QTest::newRow("news, 1 MiB") << false << (qint64{1} << 20);
  QTest::newRow("updater, 64 MiB") << true << (qint64{64} << 20);
}

// A site that sends without end: the request stops at the cap, the site
// gets out little more than that, and memory grows by little more than the
// cap (the updater, streamed to its file, by far less).
void TestOnlineUpdate::endlessAnswersAreCutAtTheirCap() {
  QFETCH(bool, updater);
  QFETCH(qint64, cap);
  const QString path = updater ? kUpdaterPath : QStringLiteral("/downloads/almanox/almanox.txt");
  QVERIFY(site_->put(kDigestPath, sha256(kNewUpdater)));
  if (updater) {
    QVERIFY(site_->route(path, QJsonObject{{"endless", true}}));
    QVERIFY(openUpdateOffer());
  } else {
    program_ = std::make_unique<Program>();
    QVERIFY(program_->start());
    QVERIFY(site_->route(path, QJsonObject{{"endless", true}}));
  }
  const bool measured = resetPeakMemory();
  const qint64 before = residentMemory();
  ModalWatcher watcher(ModalWatcher::reject());
  // A window that is busy for a moment (painting, say) takes the bytes late;
  // what the site sends meanwhile must wait in the network, not pile up here.
  QTimer busy;
  QObject::connect(&busy, &QTimer::timeout, [&] {
    if (site_->requests(path).isEmpty()) return;
    busy.stop();
    QThread::msleep(1500);
  });
  busy.start(5);
  click(program_->form, updater ? "BitBtn38" : "BitBtn29");
  busy.stop();
  // The updater's failure is a message box; the news's is told in the view.
  const QString told =
      updater ? watcher.texts().value(0)
              : almanox::test::control<QPlainTextEdit>(program_->form, QStringLiteral("RichEdit1"))
                    ->toPlainText();
  QCOMPARE(watcher.count(), updater ? 1 : 0);
  const QString limit = updater ? QStringLiteral("64 MiB") : QStringLiteral("1 MiB");
  QVERIFY2(told.contains(QLatin1String("is larger than ") + limit), qPrintable(told));
  if (measured) {
    const qint64 grown = peakMemory() - before;
    QVERIFY2(grown < (updater ? qint64{32} << 20 : 4 * cap + (16 << 20)),
             qPrintable(QStringLiteral("memory grew by %1 bytes").arg(grown)));
  }
  QTRY_COMPARE(site_->sentEndlessly().size(), 1);
  const qint64 sent = site_->sentEndlessly()[0];
  QVERIFY2(sent > cap && sent < cap + (32 << 20), qPrintable(QString::number(sent)));
  if (updater) {
    QCOMPARE(updateFiles(), QStringList{QStringLiteral("AlmanoxUpdate.exe")});
    QCOMPARE(test::readFile(updates(QStringLiteral("AlmanoxUpdate.exe"))), kOldUpdater);
  }
}

void TestOnlineUpdate::slowUpdaterTimesOutNamingTheRealLimit() {
  // A second for each wait, so twenty seconds for the whole updater. The
  // site sends a byte every 50 ms, and the wait for the next part of the
  // answer (which also covers the connection and its TLS handshake) must
  // never run out before the whole limit does: with half a second for it
  // and a byte every 100 ms, a busy machine that held back the site, the
  // network thread or the window for 0.4 s made the program name the wait,
  // rightly for what it saw. A second against 50 ms leaves it 0.95 s.
  env_->set("ALMANOX_HTTP_TIMEOUT", "1");
  QVERIFY(site_->route(kUpdaterPath, QJsonObject{{"trickle", 0.05}, {"size", 100000}}));
  QVERIFY(openUpdateOffer());
  ModalWatcher watcher(ModalWatcher::reject());
  QElapsedTimer elapsed;
  elapsed.start();
  click(program_->form, "BitBtn38");
  QCOMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts()[0].contains(QLatin1String("did not answer in full within 20 s")),
           qPrintable(watcher.texts()[0]));
  // A coarse timer may end the wait up to 5 % early.
  QVERIFY2(elapsed.elapsed() >= 18000, qPrintable(QString::number(elapsed.elapsed())));
  QCOMPARE(updateFiles(), QStringList{QStringLiteral("AlmanoxUpdate.exe")});
  QCOMPARE(test::readFile(updates(QStringLiteral("AlmanoxUpdate.exe"))), kOldUpdater);
}

void TestOnlineUpdate::leftOverUpdaterIsDeletedAtStartUp() {
  // From an earlier update: gone from the updater's folder at the next
  // start; the backup of another name stays.
  QVERIFY(test::writeFile(updates(QStringLiteral("AlmanoxUpdate.exe")), kOldUpdater));
  QVERIFY(test::writeFile(updates(QStringLiteral("almanoxupdate.EXE.BAK")), "kept"));
  program_ = std::make_unique<Program>();
  QVERIFY(program_->start());
  QCOMPARE(updateFiles(), QStringList{QStringLiteral("almanoxupdate.EXE.BAK")});
  QVERIFY(site_->requests().isEmpty());  // start-up asks the site nothing
}

ALMANOX_GUI_TEST_MAIN(TestOnlineUpdate)
#include "test_online_update.moc"
