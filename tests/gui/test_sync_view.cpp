// The Sync button and the sync settings of the tools view, against a real
// radicale started by the test: the window stays responsive and shows the
// count while the sync runs on its own thread, Cancel stops it with
// nothing lost, the result is shown in a line, and the settings dialog
// writes the settings file without ever showing the password.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <chrono>
#include <thread>

#include "online/dav_settings.h"
#include "online/sync_view.h"
#include "store/datafile.h"
#include "tests/gui/contact_test_support.h"
#include "tests/gui/gui_test_support.h"
#include "ui/language.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

const QString kUser = QStringLiteral("alice");
const QString kPassword = QStringLiteral("Gui-Pa55");

// radicale on 127.0.0.1 on a port free at run time, for one test function.
class Radicale {
 public:
  Radicale() {
    process_.setProgram(QStringLiteral("/usr/bin/python3"));
    process_.setArguments({QStringLiteral(ALMANOX_RADICALE_HELPER), dir_.path(), kUser, kPassword});
    process_.start();
    if (process_.waitForReadyRead(30000)) {
      const QByteArray line = process_.readLine().trimmed();
      if (line.startsWith("port ")) port_ = line.mid(5).toInt();
    }
  }
  ~Radicale() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000)) process_.kill();
  }
  bool ok() const { return port_ > 0; }
  QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
  // A client nobody here wrote (tests/dav_peer.py).
  QByteArray peer(const QStringList& args) const {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral(ALMANOX_DAV_PEER), url(), kUser, kPassword} + args);
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
  }
  int cards() const {
    int n = 0;
    for (const QByteArray& line :
         peer({QStringLiteral("cards"), QStringLiteral("/alice/almanox/")}).split('\n')) {
      const QByteArray href = line.split('\t').value(0);
      if (!href.isEmpty() && !href.endsWith('/')) ++n;
    }
    return n;
  }

 private:
  QTemporaryDir dir_;
  QProcess process_;
  int port_ = 0;
};

void useServer(const Radicale& server, const WorkDir& work) {
  qputenv("ALMANOX_DAV_URL", server.url().toUtf8());
  qputenv("ALMANOX_DAV_USER", kUser.toUtf8());
  qputenv("ALMANOX_DAV_PASSWORD", kPassword.toUtf8());
  const QString settings = work.file(QStringLiteral("almanox.conf"));
  if (!QFile::exists(settings)) test::writeFile(settings, "");
  qputenv("ALMANOX_SETTINGS_FILE", settings.toUtf8());
}

// Whether the sync's worker thread (named so by the program) still runs.
bool syncThreadRuns() {
  for (const QString& task :
       QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (test::readFile(QStringLiteral("/proc/self/task/%1/comm").arg(task)).trimmed() ==
        "almanox-sync")
      return true;
  }
  return false;
}

// Keeps the window's thread from handling any event until the sync's thread
// has ended, as a fully loaded machine may: everything the sync posted (its
// counts and its end) then comes in one go.
bool blockUntilTheSyncThreadEnds() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (syncThreadRuns()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

void click(QWidget& root, const char* name) {
  QTest::mouseClick(root.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
}

}  // namespace

class TestSyncView : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void syncSendsFetchesAndShowsTheResult();
  void cancelStopsTheSyncAndTheNextFinishesIt();
  void settingsDialogWritesTheFileAndNeverShowsThePassword();
  void testConnectionSaysWhatItFoundOrWhyNot();
  void withoutAServerTheSyncPointsToItsSettings();
  void anEmptiedServerIsAskedAboutNotTakenForDeletions_data();
  void anEmptiedServerIsAskedAboutNotTakenForDeletions();
  void aFileChangedByAnotherProgramIsNotSyncedOver();
  void theReportInGreek();
  void cleanup() {
    gui::installLanguage(Language::english);
    for (const char* name :
         {"ALMANOX_DAV_URL", "ALMANOX_DAV_USER", "ALMANOX_DAV_PASSWORD", "ALMANOX_SETTINGS_FILE"}) {
      qunsetenv(name);
    }
  }
};

void TestSyncView::syncSendsFetchesAndShowsTheResult() {
  WorkDir work;
  QVERIFY(work.ok());
  Radicale server;
  QVERIFY(server.ok());
  useServer(server, work);
  Store store;
  test::putContact(store, test::contact("Thornquist", "Alva"));
  test::putContact(store, test::contact("Καλαμοπούλου", "Ξανθή"));
  QVERIFY(test::writeInfoFile(store));

  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  auto* result = almanox::test::control<QLabel>(program.form, QStringLiteral("syncResult"));
  QVERIFY(result);
  click(program.form, "syncButton");
  QTRY_VERIFY2_WITH_TIMEOUT(result->text().startsWith(QLatin1String("Synced")),
                            qPrintable(result->text()), 30000);
  QVERIFY2(result->text().contains(QLatin1String("2 sent")), qPrintable(result->text()));
  QCOMPARE(server.cards(), 2);

  // A phone adds a card; the next sync brings it into the window's tables,
  // its grid and the data file.
  const QString card = work.file(QStringLiteral("phone.vcf"));
  test::writeFile(card,
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:phone-1\r\nN:Phone;Pia;;;\r\nFN:Pia Phone\r\n"
                  "TEL;TYPE=CELL:6970000000\r\nEND:VCARD\r\n");
  server.peer({QStringLiteral("put"), QStringLiteral("/alice/almanox/phone-1.vcf"), card});
  // And another program a to-do: fetched, it leaves the window in the
  // tools view the user synced from, not on the to-do editor.
  server.peer({QStringLiteral("add-todo"), QStringLiteral("peer-todo-1"),
               QStringLiteral("Renew the passport")});
  result->clear();
  click(program.form, "syncButton");
  QTRY_VERIFY2_WITH_TIMEOUT(result->text().startsWith(QLatin1String("Synced")),
                            qPrintable(result->text()), 30000);
  QVERIFY2(result->text().contains(QLatin1String("2 fetched")), qPrintable(result->text()));
  QCOMPARE(program.globals.store.contactCount, 3);
  QCOMPARE(program.globals.store.todoCount, 1);
  QCOMPARE(test::visibleViews(program.form), QStringList{QStringLiteral("GroupBox6")});
  QVERIFY(result->isVisible());
  Store onDisk;
  QVERIFY(loadDataFile(kDataFileName, onDisk).loaded());
  QCOMPARE(onDisk.contactCount, 3);
  // The window takes the file the sync wrote for its own: a save goes
  // through without asking about another program.
  ModalWatcher watcher(ModalWatcher::reject());
  QVERIFY(program.form.saveData());
  QCOMPARE(watcher.count(), 0);
}

void TestSyncView::cancelStopsTheSyncAndTheNextFinishesIt() {
  WorkDir work;
  QVERIFY(work.ok());
  Radicale server;
  QVERIFY(server.ok());
  useServer(server, work);
  // One contact synced first: the 400 that follow go to an address book
  // that holds one, item by item.
  Store store;
  test::putContact(store, test::contact("First", "One"));
  QVERIFY(test::writeInfoFile(store));

  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  auto* result = almanox::test::control<QLabel>(program.form, QStringLiteral("syncResult"));
  click(program.form, "syncButton");
  QTRY_VERIFY2_WITH_TIMEOUT(result->text().startsWith(QLatin1String("Synced")),
                            qPrintable(result->text()), 30000);
  for (int i = 0; i < 400; ++i) {
    human h = test::contact("Name" + std::to_string(1000 + i), "First");
    h[8] = "69" + std::to_string(10000000 + i);
    h[20] = "24/12/2026 10:00:00 #" + std::to_string(i);
    test::putContact(program.globals.store, h);
  }
  QVERIFY(program.form.saveData());
  result->clear();
  click(program.form, "syncButton");
  QProgressDialog* progress = nullptr;
  QTRY_VERIFY_WITH_TIMEOUT((progress = almanox::test::control<QProgressDialog>(
                                program.form, QStringLiteral("syncProgress"))) != nullptr,
                           10000);
  // The count moves while the window's own event loop runs: it is not
  // blocked by the sync.
  QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 20, 30000);
  QVERIFY(progress->labelText().contains(QLatin1String("Contacts:")));
  QVERIFY(progress->isVisible());
  const auto buttons = progress->findChildren<QPushButton*>();
  QCOMPARE(buttons.size(), 1);
  QTest::mouseClick(buttons.front(), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!result->text().isEmpty(), 30000);
  QVERIFY2(result->text().contains(QLatin1String("cancelled")), qPrintable(result->text()));
  const int partly = server.cards();
  QVERIFY2(partly > 1 && partly < 401, qPrintable(QString::number(partly)));
  QCOMPARE(program.globals.store.contactCount, 401);

  result->clear();
  click(program.form, "syncButton");
  QTRY_VERIFY2_WITH_TIMEOUT(result->text().startsWith(QLatin1String("Synced")),
                            qPrintable(result->text()), 60000);
  QCOMPARE(server.cards(), 401);
  QCOMPARE(program.globals.store.contactCount, 401);
}

void TestSyncView::settingsDialogWritesTheFileAndNeverShowsThePassword() {
  WorkDir work;
  QVERIFY(work.ok());
  // The shipped defaults (beside the program, or named by the environment)
  // are read, never written: what the user saves goes to the user's own
  // file, which is read before them.
  const QString shipped = work.file(QStringLiteral("shipped.conf"));
  const QByteArray shippedText =
      "ALMANOX_DAV_URL=https://shipped.example.org/\nALMANOX_DAV_USER=nobody\n";
  test::writeFile(shipped, shippedText);
  qputenv("ALMANOX_SETTINGS_FILE", shipped.toUtf8());
  const QString config = work.file(QStringLiteral("config"));
  struct ConfigHome {
    QByteArray old = qgetenv("XDG_CONFIG_HOME");
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", old); }
  } restored;
  qputenv("XDG_CONFIG_HOME", config.toUtf8());
  const QString settings = config + QStringLiteral("/almanox/almanox.conf");
  QVERIFY(test::writeInfoFile(Store{}));
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");

  // Before anything is saved the dialog shows the shipped values.
  QString shownUrl;
  {
    ModalWatcher first([&](QWidget* dialog) {
      shownUrl = dialog->findChild<QLineEdit*>(QStringLiteral("davUrl"))->text();
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("davCancel")),
                        Qt::LeftButton);
    });
    click(program.form, "syncSettingsButton");
    QTRY_COMPARE(first.count(), 1);
  }
  QCOMPARE(shownUrl, QStringLiteral("https://shipped.example.org"));
  QVERIFY(!QFile::exists(settings));

  {
    ModalWatcher watcher([](QWidget* dialog) {
      dialog->findChild<QLineEdit*>(QStringLiteral("davUrl"))
          ->setText(QStringLiteral("https://dav.example.org/dav/"));
      dialog->findChild<QLineEdit*>(QStringLiteral("davUser"))->setText(QStringLiteral("alva"));
      QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("davPassword")),
                       QStringLiteral("s3cr3t=x"));
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("davSave")), Qt::LeftButton);
    });
    click(program.form, "syncSettingsButton");
    QTRY_COMPARE(watcher.count(), 1);
    QCOMPARE(watcher.names().value(0), QStringLiteral("davSettingsDialog"));
    QCOMPARE(test::readFile(shipped), shippedText);
    const QByteArray written = test::readFile(settings);
    QVERIFY(written.contains("ALMANOX_DAV_URL=https://dav.example.org/dav/\n"));
    QVERIFY(written.contains("ALMANOX_DAV_USER=alva\n"));
    QVERIFY(written.contains("ALMANOX_DAV_PASSWORD=s3cr3t=x\n"));
    // Holding a password, the file and its folder are their owner's alone.
    QCOMPARE(
        QFileInfo(settings).permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadUser | QFileDevice::WriteUser),
        QFileDevice::Permissions());
    QCOMPARE(QFileInfo(config + QStringLiteral("/almanox")).permissions() &
                 (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::ExeOther |
                  QFileDevice::ExeGroup),
             QFileDevice::Permissions());
    // What the sync uses next time: the user's values over the shipped.
    DavSettings next = loadDavSettings(processEnvironment(), "/nonexistent");
    QCOMPARE(QString::fromStdString(next.url), QStringLiteral("https://dav.example.org/dav"));
    QCOMPARE(QString::fromStdString(next.user), QStringLiteral("alva"));
    QCOMPARE(QString::fromStdString(next.urlFrom), QStringLiteral("the settings file ") + settings);
  }
  // Saved again with a blank password: the one saved stays, the other lines
  // of the user's file too.
  test::writeFile(settings, test::readFile(settings) + "# mine\nALMANOX_HTTP_TIMEOUT=20\n");
  {
    ModalWatcher watcher([](QWidget* dialog) {
      dialog->findChild<QLineEdit*>(QStringLiteral("davUser"))->setText(QStringLiteral("alva2"));
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("davSave")), Qt::LeftButton);
    });
    click(program.form, "syncSettingsButton");
    QTRY_COMPARE(watcher.count(), 1);
    const QByteArray written = test::readFile(settings);
    QVERIFY(written.contains("# mine\nALMANOX_HTTP_TIMEOUT=20\n"));
    QVERIFY(written.contains("ALMANOX_DAV_USER=alva2\n"));
    QVERIFY(written.contains("ALMANOX_DAV_PASSWORD=s3cr3t=x\n"));
    QCOMPARE(test::readFile(shipped), shippedText);
  }

  // Opened again: the address and user are shown, the password is not.
  QString shownPassword = QStringLiteral("?");
  QString placeholder;
  QStringList texts;
  ModalWatcher again([&](QWidget* dialog) {
    auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("davPassword"));
    shownPassword = password->text();
    placeholder = password->placeholderText();
    for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) texts << edit->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("davCancel")), Qt::LeftButton);
  });
  click(program.form, "syncSettingsButton");
  QTRY_COMPARE(again.count(), 1);
  QCOMPARE(shownPassword, QString());
  QVERIFY(!placeholder.isEmpty());
  QVERIFY2(!texts.join(QLatin1Char('\n')).contains(QLatin1String("s3cr3t")),
           qPrintable(texts.join(QLatin1Char('|'))));
  QVERIFY(texts.contains(QStringLiteral("https://dav.example.org/dav")));
}

// "Test connection" tries the address and login as typed in the dialog and
// says there what it found, makes nothing on the server and saves nothing.
void TestSyncView::testConnectionSaysWhatItFoundOrWhyNot() {
  WorkDir work;
  QVERIFY(work.ok());
  Radicale server;
  QVERIFY(server.ok());
  struct ConfigHome {
    QByteArray old = qgetenv("XDG_CONFIG_HOME");
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", old); }
  } restored;
  qputenv("XDG_CONFIG_HOME", work.file(QStringLiteral("config")).toUtf8());
  test::writeFile(work.file(QStringLiteral("shipped.conf")), "");
  qputenv("ALMANOX_SETTINGS_FILE", work.file(QStringLiteral("shipped.conf")).toUtf8());
  // A port nothing listens on.
  int deadPort = 0;
  {
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    deadPort = probe.serverPort();
  }
  QVERIFY(test::writeInfoFile(Store{}));
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");

  struct Try {
    QString url, password;
  };
  const QList<Try> tries = {
      {server.url(), kPassword},
      {server.url() + QStringLiteral("/"), kPassword},  // again: nothing was made the first time
      {QStringLiteral("http://127.0.0.1:%1/").arg(deadPort), kPassword},
      {server.url(), QStringLiteral("wrong")},
  };
  QStringList said;
  bool urlWhole = false;
  auto runTests = [&](QWidget* dialog) {
    auto* url = dialog->findChild<QLineEdit*>(QStringLiteral("davUrl"));
    auto* test = dialog->findChild<QPushButton*>(QStringLiteral("davTest"));
    auto* result = dialog->findChild<QLabel*>(QStringLiteral("davTestResult"));
    // A whole server address is seen in the field, not scrolled.
    url->setText(QStringLiteral("https://cloud.example.org/remote.php/dav/addressbooks/alva/"));
    url->setCursorPosition(0);
    url->repaint();
    const int begin = url->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    url->setCursorPosition(url->text().size());
    url->repaint();
    const int end = url->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    urlWhole = end - begin >= url->fontMetrics().horizontalAdvance(url->text()) - 1;
    dialog->findChild<QLineEdit*>(QStringLiteral("davUser"))->setText(kUser);
    for (const Try& t : tries) {
      url->setText(t.url);
      auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("davPassword"));
      password->clear();
      QTest::keyClicks(password, t.password);
      result->clear();
      QTest::mouseClick(test, Qt::LeftButton);
      const bool answered = QTest::qWaitFor(
          [&] {
            return test->isEnabled() && !result->text().isEmpty() &&
                   !result->text().startsWith(QLatin1String("Trying"));
          },
          30000);
      said << (answered ? result->text() : QStringLiteral("(no answer within 30 s)"));
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("davCancel")), Qt::LeftButton);
  };
  {
    ModalWatcher watcher(runTests);
    click(program.form, "syncSettingsButton");
    QTRY_COMPARE_WITH_TIMEOUT(watcher.count(), 1, 60000);
  }
  QVERIFY(urlWhole);
  QCOMPARE(said.size(), tries.size());
  const QString book = server.url() + QStringLiteral("/alice/almanox/");
  for (int i : {0, 1}) {
    QVERIFY2(said[i].startsWith(QLatin1String("Connected.")), qPrintable(said[i]));
    QVERIFY2(said[i].contains(
                 QStringLiteral("Address book: none yet; the first sync makes one at ") + book),
             qPrintable(said[i]));
    QVERIFY2(said[i].contains(QLatin1String("Calendar for the to-dos: none yet")),
             qPrintable(said[i]));
  }
  QVERIFY2(said[2].startsWith(QLatin1String("Could not connect: No server answered at")),
           qPrintable(said[2]));
  QVERIFY2(said[3].contains(QLatin1String("refused the login")), qPrintable(said[3]));
  for (const QString& text : said) QVERIFY(!text.contains(kPassword));
  // Nothing was saved.
  QVERIFY(!QFile::exists(work.file(QStringLiteral("config/almanox/almanox.conf"))));

  // Once a sync has made them, the test finds them.
  useServer(server, work);
  auto* result = almanox::test::control<QLabel>(program.form, QStringLiteral("syncResult"));
  click(program.form, "syncButton");
  QTRY_VERIFY2_WITH_TIMEOUT(result->text().startsWith(QLatin1String("Synced")),
                            qPrintable(result->text()), 30000);
  said.clear();
  ModalWatcher again([&](QWidget* dialog) {
    auto* test = dialog->findChild<QPushButton*>(QStringLiteral("davTest"));
    auto* shown = dialog->findChild<QLabel*>(QStringLiteral("davTestResult"));
    QTest::mouseClick(test, Qt::LeftButton);
    const bool answered =
        QTest::qWaitFor([&] { return test->isEnabled() && shown->text().startsWith("C"); }, 30000);
    said << (answered ? shown->text() : QStringLiteral("(no answer within 30 s)"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("davCancel")), Qt::LeftButton);
  });
  click(program.form, "syncSettingsButton");
  QTRY_COMPARE_WITH_TIMEOUT(again.count(), 1, 60000);
  QCOMPARE(said.size(), 1);
  QVERIFY2(said[0].contains(QStringLiteral("Address book: ") + book + QLatin1Char('\n')),
           qPrintable(said[0]));
  QVERIFY2(!said[0].contains(QLatin1String("none yet")), qPrintable(said[0]));
}

void TestSyncView::withoutAServerTheSyncPointsToItsSettings() {
  WorkDir work;
  QVERIFY(work.ok());
  struct ConfigHome {
    QByteArray old = qgetenv("XDG_CONFIG_HOME");
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", old); }
  } restored;
  qputenv("XDG_CONFIG_HOME", work.file(QStringLiteral("config")).toUtf8());
  test::writeFile(work.file(QStringLiteral("shipped.conf")), "");
  qputenv("ALMANOX_SETTINGS_FILE", work.file(QStringLiteral("shipped.conf")).toUtf8());
  QVERIFY(test::writeInfoFile(Store{}));
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  click(program.form, "syncButton");
  auto* result = almanox::test::control<QLabel>(program.form, QStringLiteral("syncResult"));
  QCOMPARE(
      result->text(),
      QStringLiteral("Not synced: no server is set. Give its address in \"Sync settings...\"."));
  QVERIFY(!result->text().contains(QLatin1String("ALMANOX_")));
}

void TestSyncView::anEmptiedServerIsAskedAboutNotTakenForDeletions_data() {
  QTest::addColumn<bool>("windowBusy");
  QTest::newRow("window free") << false;
  // The progress dialog once came back over the question, which then
  // could not be answered.
  QTest::newRow("window busy until the sync ended") << true;
}

void TestSyncView::anEmptiedServerIsAskedAboutNotTakenForDeletions() {
  QFETCH(bool, windowBusy);
  WorkDir work;
  QVERIFY(work.ok());
  Radicale server;
  QVERIFY(server.ok());
  useServer(server, work);
  Store store;
  test::putContact(store, test::contact("Thornquist", "Alva"));
  test::putContact(store, test::contact("Vance", "Ona"));
  QVERIFY(test::writeInfoFile(store));
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  auto* result = almanox::test::control<QLabel>(program.form, QStringLiteral("syncResult"));
  click(program.form, "syncButton");
  QTRY_VERIFY2_WITH_TIMEOUT(result->text().startsWith(QLatin1String("Synced")),
                            qPrintable(result->text()), 30000);

  // The server is emptied; the sync stops and asks. "Merge, delete
  // nothing" sends both contacts again.
  server.peer({QStringLiteral("delete-all"), QStringLiteral("/alice/almanox/")});
  QCOMPARE(server.cards(), 0);
  // The progress dialog is modal too; only the question is answered.
  QString question;
  bool progressShownWithQuestion = false;
  ModalWatcher watcher([&](QWidget* dialog) {
    if (dialog->objectName() != QLatin1String("syncEmptySide")) return;
    question = static_cast<QMessageBox*>(dialog)->text();
    for (auto* progress : program.form.findChildren<QProgressDialog*>()) {
      progressShownWithQuestion = progressShownWithQuestion || progress->isVisible();
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("syncMerge")), Qt::LeftButton);
  });
  result->clear();
  click(program.form, "syncButton");
  if (windowBusy) QVERIFY(blockUntilTheSyncThreadEnds());
  QTRY_VERIFY_WITH_TIMEOUT(watcher.names().contains(QStringLiteral("syncEmptySide")), 30000);
  QVERIFY2(question.contains(QLatin1String("holds none now")), qPrintable(question));
  QVERIFY(!progressShownWithQuestion);
  // The line still shows the stopped sync until the merge has ended.
  QTRY_VERIFY2_WITH_TIMEOUT(result->text().startsWith(QLatin1String("Synced")) &&
                                !result->text().contains(QLatin1String("not finished")),
                            qPrintable(result->text()), 30000);
  QCOMPARE(server.cards(), 2);
  QCOMPARE(program.globals.store.contactCount, 2);
}

void TestSyncView::aFileChangedByAnotherProgramIsNotSyncedOver() {
  WorkDir work;
  QVERIFY(work.ok());
  Radicale server;
  QVERIFY(server.ok());
  useServer(server, work);
  Store store;
  test::putContact(store, test::contact("Thornquist", "Alva"));
  QVERIFY(test::writeInfoFile(store));
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  // Another program writes the file under the window.
  Store other;
  test::putContact(other, test::contact("Elsewhere", "Written"));
  QVERIFY(test::writeInfoFile(other));
  const QByteArray theirs = test::readFile(QStringLiteral("info.alx"));
  ModalWatcher watcher(ModalWatcher::reject());
  click(program.form, "syncButton");
  QTRY_COMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts().value(0).contains(QLatin1String("changed by another program")),
           qPrintable(watcher.texts().value(0)));
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), theirs);
  QCOMPARE(server.cards(), 0);
}

// A sync in Greek: every line of its details is Greek (names, addresses and
// the server's own words aside), the first sync's and that of a second one
// which fetches a card new on the server, merges a contact changed on both
// sides in different fields, and deletes here what the server deleted.
void TestSyncView::theReportInGreek() {
  WorkDir work;
  QVERIFY(work.ok());
  Radicale server;
  QVERIFY(server.ok());
  useServer(server, work);
  Store store;
  human first = test::contact("Αλεξίου", "Άννα");
  first[8] = "6900000001";
  test::putContact(store, first);
  test::putContact(store, test::contact("Βλάχου", "Ελένη"));
  test::putTodo(
      store,
      test::person({{1, "5"}, {2, "3"}, {3, "2027"}, {6, "Payment"}, {7, "Ενοίκιο"}, {9, "NO"}}));
  QVERIFY(test::writeInfoFile(store));
  qputenv("ALMANOX_LANGUAGE", "el");
  Program program;
  const bool started = program.start();
  qunsetenv("ALMANOX_LANGUAGE");
  QVERIFY(started);
  click(program.form, "BitBtn31");
  auto* result = almanox::test::control<QLabel>(program.form, QStringLiteral("syncResult"));
  auto* report = almanox::test::control<QPlainTextEdit>(program.form, QStringLiteral("syncReport"));
  auto inGreek = [&] {
    const QString text = result->text() + QLatin1Char('\n') + report->toPlainText();
    const QString word = test::englishWordIn(text);
    return word.isEmpty() ? QString() : word + QStringLiteral(" in:\n") + text;
  };
  click(program.form, "syncButton");
  QTRY_VERIFY2_WITH_TIMEOUT(result->text().startsWith(QStringLiteral("Συγχρονισμός")),
                            qPrintable(result->text()), 30000);
  QVERIFY2(inGreek().isEmpty(), qPrintable(inGreek()));
  QVERIFY2(report->toPlainText().contains(QStringLiteral("(νέο εδώ)")),
           qPrintable(report->toPlainText()));

  // On the server: a new card, Βλάχου's card deleted, Αλεξίου's
  // telephone changed; here, Αλεξίου's address.
  QString hrefOfFirst, hrefOfSecond;
  for (const QByteArray& line :
       server.peer({QStringLiteral("cards"), QStringLiteral("/alice/almanox/")}).split('\n')) {
    const QString href = QString::fromUtf8(line.split('\t').value(0));
    if (href.isEmpty() || href.endsWith(QLatin1Char('/'))) continue;
    const QString card = QString::fromUtf8(server.peer({QStringLiteral("get"), href}));
    if (card.contains(QStringLiteral("Αλεξίου"))) hrefOfFirst = href;
    if (card.contains(QStringLiteral("Βλάχου"))) hrefOfSecond = href;
  }
  QVERIFY(!hrefOfFirst.isEmpty() && !hrefOfSecond.isEmpty());
  QByteArray changed = server.peer({QStringLiteral("get"), hrefOfFirst});
  changed.replace("6900000001", "6900000009");
  const QString changedFile = work.file(QStringLiteral("changed.vcf"));
  QVERIFY(test::writeFile(changedFile, changed));
  server.peer({QStringLiteral("put"), hrefOfFirst, changedFile});
  server.peer({QStringLiteral("delete"), hrefOfSecond});
  const QString newFile = work.file(QStringLiteral("new.vcf"));
  QVERIFY(test::writeFile(newFile, QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:phone-1\r\n"
                                                  "N:Γεωργίου;Νίκος;;;\r\nFN:Νίκος Γεωργίου\r\n"
                                                  "TEL;TYPE=CELL:6970000000\r\nEND:VCARD\r\n")
                                       .toUtf8()));
  server.peer({QStringLiteral("put"), QStringLiteral("/alice/almanox/phone-1.vcf"), newFile});
  click(program.form, "BitBtn27");
  test::doubleClickRow(program.form, 0);
  test::type(test::editOf(program.form, 3), QStringLiteral("Οδός Αιόλου 5"));
  {
    ModalWatcher none(ModalWatcher::reject());
    almanox::test::click(program.form, "BitBtn3");
    QCOMPARE(none.count(), 0);
  }
  click(program.form, "BitBtn31");
  result->clear();
  click(program.form, "syncButton");
  QTRY_VERIFY2_WITH_TIMEOUT(result->text().startsWith(QStringLiteral("Συγχρονισμός")),
                            qPrintable(result->text()), 30000);
  QVERIFY2(inGreek().isEmpty(), qPrintable(inGreek()));
  const QString details = report->toPlainText();
  for (const QString& line :
       {QStringLiteral("(νέο στον διακομιστή)"), QStringLiteral("σε διαφορετικά πεδία"),
        QStringLiteral("διαγράφηκε εδώ")}) {
    QVERIFY2(details.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + details));
  }
}

ALMANOX_GUI_TEST_MAIN(TestSyncView)
#include "test_sync_view.moc"
