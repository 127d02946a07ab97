// The to-do alarms as a user meets them: a to-do due a minute ahead, under a
// pinned clock, raises one desktop notification on a private session bus
// (started for this test by dbus-run-session, with no service directories,
// so no notification daemon of the machine can answer), whose click opens
// the entry; a restart the same day rings nothing twice; without a
// notification service the alarm window says it instead.

#include <sys/wait.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/cp1253.h"
#include "store/datafile.h"
#include "tests/gui/contact_test_support.h"
#include "tests/gui/gui_test_support.h"
#include "ui/language.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// Records every notification it is sent, as a notification daemon of the
// desktop would receive it, and can "click" one.
class StandInNotifications : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  struct Received {
    uint id = 0;
    QString appName;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
  };
  QList<Received> received;

  void click(uint id) {
    emit ActionInvoked(id, QStringLiteral("default"));
    emit NotificationClosed(id, 2);
  }

 public slots:
  uint Notify(const QString& appName, uint, const QString& icon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
    received.append(Received{++lastId_, appName, icon, summary, body, actions, hints});
    return lastId_;
  }
  QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
  void CloseNotification(uint) {}

 signals:
  void ActionInvoked(uint id, const QString& actionKey);
  void NotificationClosed(uint id, uint reason);

 private:
  uint lastId_ = 0;
};

human todo(const char* hour, const char* minutes, const char* description, const Date& day,
           const char* done = "NO") {
  human t;
  t[1] = std::to_string(day.day);
  t[2] = std::to_string(day.month);
  t[3] = std::to_string(day.year);
  t[4] = hour;
  t[5] = minutes;
  t[6] = "Call";
  t[7] = description;
  t[8] = cp1253::fromUtf8("Σταχτοπούλου Ιφιγένεια").bytes;
  t[9] = done;
  t[20] = std::string("20/12/2026 10:00:0") + description[0];
  return t;
}

// The day of the test's pinned clock.
const QDate kDay(2026, 12, 24);

QDateTime at(int hour, int minute) { return QDateTime(kDay, QTime(hour, minute, 0)); }

// Today's to-dos of the fixture: at 9:30, at 10:00, one without a time, a
// completed one at 9:30, and one of tomorrow at 9:30.
void writeFixture() {
  Store store;
  const Date today{2026, 12, 24};
  test::putTodo(store, todo("9", "30", "Call the accountant", today));
  test::putTodo(store, todo("10", "00", "Book the tiler", today));
  test::putTodo(store, todo("", "00", "No time at all", today));
  test::putTodo(store, todo("9", "30", "Already done", today, "YES"));
  test::putTodo(store, todo("9", "30", "Tomorrow's", Date{2026, 12, 25}));
  QVERIFY(test::writeInfoFile(store));
}

// The program started, the reminder of today's obligations answered "No",
// and the alarms started under the pinned clock.
struct Run {
  Program program;
  ModalWatcher watcher{ModalWatcher::clickButton("BitBtn2")};
  QDateTime now;

  bool start(const QDateTime& startAt) {
    now = startAt;
    program.windows.alarms.setClock([this] { return now; });
    if (!program.start()) return false;
    program.windows.alarms.start();
    return true;
  }
  void advanceTo(const QDateTime& moment) {
    now = moment;
    program.windows.alarms.check();
  }
};

}  // namespace

class TestAlarms : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void aNotificationAtItsTimeWhoseClickOpensTheEntry();
  void aRestartOnTheSameDayRingsNothingTwice();
  void theAlarmWindowWhenNoServiceAnswers();
  void theAlarmWindowInTheLanguageShown();
  void openingTheEntryAsksAboutUnsavedWork();
  void aStateFileThatCannotBeUsedIsSaidOnce_data();
  void aStateFileThatCannotBeUsedIsSaidOnce();

 private:
  void registerStandIn();
  StandInNotifications* standIn_ = nullptr;
  QDBusConnection standInBus_{QString()};
};

void TestAlarms::init() {
  QVERIFY2(qEnvironmentVariableIsSet("ALMANOX_PRIVATE_BUS"), "not on the test's own bus");
  QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestAlarms::cleanup() {
  // A test that switched the language leaves English, remembered by none.
  QFile::remove(gui::languageSettingsPath());
  gui::installLanguage(Language::english);
  if (standIn_) {
    standInBus_.unregisterService(kService);
    standInBus_.unregisterObject(kPath);
    delete standIn_;
    standIn_ = nullptr;
  }
}

// The stand-in has a connection of its own, so that the bus carries the
// program's calls to it as it would to another program.
void TestAlarms::registerStandIn() {
  standInBus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                              QStringLiteral("stand-in notifications"));
  QVERIFY(standInBus_.isConnected());
  standIn_ = new StandInNotifications;
  QVERIFY(standInBus_.registerObject(
      kPath, standIn_, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
  QVERIFY(standInBus_.registerService(kService));
  QTRY_VERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(kService));
}

void TestAlarms::aNotificationAtItsTimeWhoseClickOpensTheEntry() {
  registerStandIn();
  WorkDir work;
  QVERIFY(work.ok());
  writeFixture();

  Run run;
  QVERIFY(run.start(at(9, 29)));
  QSignalSpy rang(&run.program.windows.alarms, &AlarmClock::rang);
  run.advanceTo(at(9, 30));
  QTRY_COMPARE(rang.count(), 1);
  QCOMPARE(rang.at(0).at(0).toInt(), 1);
  QCOMPARE(rang.at(0).at(1).toBool(), true);
  QCOMPARE(standIn_->received.size(), 1);
  // A copy: the next notification may move the list's elements.
  const StandInNotifications::Received shown = standIn_->received.at(0);
  QCOMPARE(shown.summary, QStringLiteral("Call at 9:30"));
  QVERIFY2(shown.body.contains(QLatin1String("Call the accountant")), qPrintable(shown.body));
  QVERIFY2(shown.body.contains(QStringLiteral("Σταχτοπούλου Ιφιγένεια")), qPrintable(shown.body));
  QCOMPARE(shown.appName, QStringLiteral("Portable Almanox"));
  QVERIFY(shown.actions.contains(QStringLiteral("default")));
  QCOMPARE(shown.hints.value(QStringLiteral("desktop-entry")).toString(),
           QStringLiteral("almanox"));
  QVERIFY(!run.program.windows.alarmWindow.isVisible());
  // The next minutes ring nothing more: at 10:00 the next one, alone.
  run.advanceTo(at(9, 31));
  run.advanceTo(at(10, 0));
  QTRY_COMPARE(rang.count(), 2);
  QCOMPARE(standIn_->received.size(), 2);
  QCOMPARE(standIn_->received.at(1).summary, QStringLiteral("Call at 10:00"));

  // A click on the first notification opens its entry in the to-do editor.
  standIn_->click(shown.id);
  QTRY_COMPARE(test::visibleViews(run.program.form), QStringList{QStringLiteral("GroupBox5")});
  QCOMPARE(run.program.globals.store.currentTodo, 1);
  QCOMPARE(almanox::test::control<QLineEdit>(run.program.form, "Edit29")->text(),
           QStringLiteral("Call the accountant"));
  QCOMPARE(run.program.form.height(), TForm1::kFullHeight);
}

void TestAlarms::aRestartOnTheSameDayRingsNothingTwice() {
  registerStandIn();
  WorkDir work;
  QVERIFY(work.ok());
  writeFixture();
  {
    Run first;
    QVERIFY(first.start(at(9, 30)));
    QTRY_COMPARE(standIn_->received.size(), 1);
  }
  QVERIFY(QFile::exists(QStringLiteral("info.alx.alarms")));
  {
    // Started again at 10:00: the 9:30 alarm rang before, the 10:00 one is
    // due. Calls arrive in the order they are sent, and the 9:30 one would
    // come first.
    Run second;
    QVERIFY(second.start(at(10, 0)));
    QTRY_COMPARE(standIn_->received.size(), 2);
    QCOMPARE(standIn_->received.at(1).summary, QStringLiteral("Call at 10:00"));
  }
  {
    // The next day starts afresh: its one to-do at 9:30 rings.
    Run nextDay;
    QVERIFY(nextDay.start(QDateTime(kDay.addDays(1), QTime(9, 30))));
    QTRY_COMPARE(standIn_->received.size(), 3);
    QVERIFY2(standIn_->received.at(2).body.contains(QLatin1String("Tomorrow's")),
             qPrintable(standIn_->received.at(2).body));
  }
}

void TestAlarms::theAlarmWindowWhenNoServiceAnswers() {
  QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService));
  WorkDir work;
  QVERIFY(work.ok());
  writeFixture();

  Run run;
  QVERIFY(run.start(at(9, 29)));
  AlarmWindow& window = run.program.windows.alarmWindow;
  QVERIFY(!window.isVisible());
  QSignalSpy rang(&run.program.windows.alarms, &AlarmClock::rang);
  run.advanceTo(at(9, 30));
  QTRY_VERIFY(window.isVisible());
  QCOMPARE(rang.count(), 1);
  QCOMPARE(rang.at(0).at(1).toBool(), false);
  const QString text = window.Label1->text();
  QVERIFY2(text.startsWith(QLatin1String("Call at 9:30\nCall the accountant")), qPrintable(text));
  QVERIFY2(text.contains(QStringLiteral("Σταχτοπούλου")), qPrintable(text));
  // Like the reminder: no system buttons, and not modal.
  const Qt::WindowFlags flags = window.windowFlags();
  QVERIFY(!(flags &
            (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
  QVERIFY(!window.isModal());

  // The 10:00 alarm waits until the first is answered.
  run.advanceTo(at(10, 0));
  QTRY_COMPARE(rang.count(), 2);
  QVERIFY(window.Label1->text().startsWith(QLatin1String("Call at 9:30")));
  QTest::mouseClick(window.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
  QCOMPARE(test::visibleViews(run.program.form), QStringList{QStringLiteral("GroupBox5")});
  QCOMPARE(almanox::test::control<QLineEdit>(run.program.form, "Edit29")->text(),
           QStringLiteral("Call the accountant"));
  QTRY_VERIFY(window.isVisible());
  QVERIFY(window.Label1->text().startsWith(QLatin1String("Call at 10:00")));
  QTest::mouseClick(window.findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
  QTRY_VERIFY(!window.isVisible());
  QCOMPARE(almanox::test::control<QLineEdit>(run.program.form, "Edit29")->text(),
           QStringLiteral("Call the accountant"));
}

// The whole first line in the window's language, the type too (stored as
// "Call" whichever language picked it), and again after a switch while the
// alarm is shown.
void TestAlarms::theAlarmWindowInTheLanguageShown() {
  WorkDir work;
  QVERIFY(work.ok());
  writeFixture();
  qputenv("ALMANOX_LANGUAGE", "el");
  Run run;
  const bool started = run.start(at(9, 29));
  qunsetenv("ALMANOX_LANGUAGE");
  QVERIFY(started);
  AlarmWindow& window = run.program.windows.alarmWindow;
  run.advanceTo(at(9, 30));
  QTRY_VERIFY(window.isVisible());
  QCOMPARE(window.windowTitle(), QStringLiteral("Ειδοποίηση"));
  QCOMPARE(window.Label1->text(), QStringLiteral("Τηλεφώνημα στις 9:30\nCall the accountant\n"
                                                 "Για ποιον: Σταχτοπούλου Ιφιγένεια"));

  test::click(run.program.form, "BitBtn31");
  test::click(run.program.form, "BitBtn1");
  QTRY_COMPARE(window.windowTitle(), QStringLiteral("Alarm"));
  QCOMPARE(window.Label1->text(), QStringLiteral("Call at 9:30\nCall the accountant\n"
                                                 "For whom: Σταχτοπούλου Ιφιγένεια"));
  // The next alarm is put together in the language of its own moment.
  run.advanceTo(at(10, 0));
  test::click(run.program.form, "BitBtn14");
  QTest::mouseClick(window.findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
  QTRY_VERIFY(window.isVisible());
  QVERIFY2(window.Label1->text().startsWith(QStringLiteral("Τηλεφώνημα στις 10:00\n")),
           qPrintable(window.Label1->text()));
}

void TestAlarms::openingTheEntryAsksAboutUnsavedWork() {
  QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kService));
  WorkDir work;
  QVERIFY(work.ok());
  writeFixture();

  Run run;
  QVERIFY(run.start(at(9, 29)));
  TForm1& form = run.program.form;
  // Another entry open in the editor, changed and not saved.
  run.program.globals.store.currentTodo = 2;
  form.loadTodoEditor();
  auto* description = almanox::test::control<QLineEdit>(form, "Edit29");
  description->setText(QStringLiteral("Book the tiler, and the plumber"));
  AlarmWindow& window = run.program.windows.alarmWindow;
  run.advanceTo(at(9, 30));
  QTRY_VERIFY(window.isVisible());
  // Opening the alarm's entry asks first; the watcher's answer is "Stay".
  QTest::mouseClick(window.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
  QVERIFY(run.watcher.names().contains(QStringLiteral("LeaveQuestion")));
  QCOMPARE(run.program.globals.store.currentTodo, 2);
  QCOMPARE(description->text(), QStringLiteral("Book the tiler, and the plumber"));
}

void TestAlarms::aStateFileThatCannotBeUsedIsSaidOnce_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("said");
  QTest::newRow("damaged") << "damaged"
                           << "is not a list of the alarms that rang";
  QTest::newRow("link to a letter") << "link"
                                    << "is a symbolic link";
  QTest::newRow("link to nothing") << "dangling"
                                   << "is a symbolic link";
  QTest::newRow("a folder") << "folder"
                            << "it is a directory";
}

// The state file of the alarms is damaged, a link or no file: the window
// says so once (not only on standard error), and it is left as it is.
void TestAlarms::aStateFileThatCannotBeUsedIsSaidOnce() {
  QFETCH(QString, kind);
  QFETCH(QString, said);
  registerStandIn();
  WorkDir work;
  QVERIFY(work.ok());
  writeFixture();
  const QString state = QStringLiteral("info.alx.alarms");
  const QByteArray letter = "the user's letter\n";
  QVERIFY(test::writeFile(QStringLiteral("letter.txt"), letter));
  if (kind == QLatin1String("damaged")) QVERIFY(test::writeFile(state, "garbage\n"));
  if (kind == QLatin1String("link")) QVERIFY(QFile::link(QStringLiteral("letter.txt"), state));
  if (kind == QLatin1String("dangling")) QVERIFY(QFile::link(QStringLiteral("gone.txt"), state));
  if (kind == QLatin1String("folder")) QVERIFY(QDir().mkdir(state));
  Run run;
  QVERIFY(run.start(at(8, 0)));
  run.advanceTo(at(9, 30));
  QTRY_COMPARE(standIn_->received.size(), 1);
  run.advanceTo(at(10, 0));
  QTRY_COMPARE(standIn_->received.size(), 2);
  const QStringList told = run.watcher.texts().filter(state);
  QCOMPARE(told.size(), 1);
  QVERIFY2(told.first().contains(said), qPrintable(told.first()));
  QCOMPARE(test::readFile(QStringLiteral("letter.txt")), letter);
  if (kind == QLatin1String("damaged")) {
    QCOMPARE(test::readFile(state), QByteArray("garbage\n"));
  }
  if (kind == QLatin1String("link") || kind == QLatin1String("dangling")) {
    QVERIFY(QFileInfo(state).isSymLink());
  }
  QVERIFY(!QFile::exists(QStringLiteral("gone.txt")));
}

// The test runs on a session bus of its own: the first run starts itself
// again under dbus-run-session with a configuration that has no service
// directories.
int main(int argc, char** argv) {
  if (!std::getenv("ALMANOX_PRIVATE_BUS")) {
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    const QString config = dir.filePath(QStringLiteral("session.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n"
        "  <type>session</type>\n"
        "  <listen>unix:tmpdir=" +
        QFile::encodeName(dir.path()) +
        "</listen>\n"
        "  <auth>EXTERNAL</auth>\n"
        "  <policy context=\"default\">\n"
        "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
        "    <allow eavesdrop=\"true\"/>\n"
        "    <allow own=\"*\"/>\n"
        "  </policy>\n"
        "</busconfig>\n");
    file.close();
    setenv("ALMANOX_PRIVATE_BUS", "1", 1);
    const std::string configArg = "--config-file=" + config.toStdString();
    std::vector<char*> args = {const_cast<char*>("dbus-run-session"),
                               const_cast<char*>(configArg.c_str()), const_cast<char*>("--")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    // Not exec: the temporary directory must outlive the bus.
    pid_t pid = fork();
    if (pid == 0) {
      execvp("dbus-run-session", args.data());
      perror("dbus-run-session");
      _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) < 0) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  }
  TestAlarms test;
  return almanox::test::runTests(test, argc, argv);
}

#include "test_alarms.moc"
