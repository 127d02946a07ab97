// Start-up of the program: the intro hands over to the main window, whose
// start-up routine loads "info.alx" (or, when it cannot, opens read-only),
// counts today's obligations and may ask the reminder; and the two ways the
// program ends.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

#include "store/atomic_file.h"
#include "store/datafile.h"
#include "store/export.h"
#include "tests/gui/gui_test_support.h"
#include "ui/clock.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

enum class DataFile { missing, empty, full, twoContacts };

void prepare(DataFile kind) {
  Store store;
  switch (kind) {
    case DataFile::missing:
      return;
    case DataFile::empty:
      test::writeFile(QStringLiteral("info.alx"), QByteArray());
      return;
    case DataFile::full:
      test::fillFull(store, gui::today());
      break;
    case DataFile::twoContacts:
      test::putContact(store, test::contact("Ardanel", "Mirela"));
      test::putContact(store, test::contact("Γαλανοπέτρου", "Ευδοξία"));
      break;
  }
  test::writeInfoFile(store);
}

// Every name in the working directory, hidden ones too, but for the lock
// file that the running window holds beside the data file.
QStringList allNames() {
  QStringList names = QDir::current().entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  names.removeAll(QStringLiteral("info.alx.lock"));
  return names;
}

// A data file of one contact whose birthday is today, so that the start-up
// asks the reminder; its checksum is left for the start-up to fill.
QByteArray birthdayToday() {
  const Date today = gui::today();
  return QStringLiteral("01[    1 1]Wendmoor\r\n01[    110]%1\r\n01[    111]%2\r\n")
      .arg(today.day)
      .arg(today.month)
      .toLatin1();
}

}  // namespace

Q_DECLARE_METATYPE(DataFile)

class TestStartup : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void opensTheBarWithTheDataFile_data();
  void opensTheBarWithTheDataFile();
  void reminderForTodaysBirthday_data();
  void reminderForTodaysBirthday();
  void runsOnlyOnTheFirstActivation();
  void deletesALeftOverUpdaterOfAnySpelling();
  void keepsUnreadableLinesAsideAndSaysSo();
  void unreadableFileOpensReadOnly_data();
  void unreadableFileOpensReadOnly();
  void removesStaleTemporaryFiles();
  void endsTheProgram_data();
  void endsTheProgram();
  void skippingTheWaitsNeedsNobody();
  void exitsAfterStartUpWhenAsked_data();
  void exitsAfterStartUpWhenAsked();
  void withoutADisplayItSaysSoInOneLine_data();
  void withoutADisplayItSaysSoInOneLine();
};

void TestStartup::opensTheBarWithTheDataFile_data() {
  QTest::addColumn<DataFile>("file");
  QTest::addColumn<QString>("status");
  QTest::newRow("missing") << DataFile::missing << " Contact:0/0  To Do:0/0";
  QTest::newRow("empty") << DataFile::empty << " Contact:0/0  To Do:0/0";
  QTest::newRow("two contacts") << DataFile::twoContacts << " Contact:1/2  To Do:0/0";
  QTest::newRow("full") << DataFile::full << " Contact:1/5000  To Do:0/5000";
}

void TestStartup::opensTheBarWithTheDataFile() {
  QFETCH(DataFile, file);
  QFETCH(QString, status);
  WorkDir work;
  QVERIFY(work.ok());
  prepare(file);

  Program program;
  ModalWatcher watcher(ModalWatcher::reject());
  QVERIFY(program.start());
  TForm1& form = program.form;

  QCOMPARE(watcher.count(), 0);  // no reminder, no complaint about the file
  QVERIFY(!program.windows.intro.isVisible());
  QVERIFY(form.isVisible());
  QCOMPARE(form.windowModality(), Qt::ApplicationModal);
  QCOMPARE(form.windowTitle(), QStringLiteral("Portable Almanox Ver: 3.31 - Released 18/01/2010"));
  QCOMPARE(form.pos(), QPoint(200, 200));
  QCOMPARE(form.size(), QSize(660, 60));
  QCOMPARE(program.globals.sizeMode, 1);
  QCOMPARE(almanox::test::control<QLabel>(form, "Label34")->text(), status);
  QVERIFY(almanox::test::control<QLabel>(form, "Label2")->text().startsWith(QLatin1String("Now:")));
  QVERIFY(test::visibleViews(form).isEmpty());
  // Each view as it first appears, laid over the others.
  for (int n = 1; n <= 7; ++n) {
    form.showView(n);
    auto* view = almanox::test::control<QGroupBox>(form, QStringLiteral("GroupBox%1").arg(n));
    QVERIFY(view);
    QCOMPARE(view->pos(), QPoint(10, 40));
    QCOMPARE(test::visibleViews(form), QStringList{view->objectName()});
  }
  QCOMPARE(almanox::test::control<QPushButton>(form, "BitBtn24")->text(),
           QStringLiteral("Search 4 days Arround"));
  QCOMPARE(program.windows.online.texts().version, std::string("3.31"));
  QVERIFY(program.windows.online.texts().versionUrl.ends_with(
      "/downloads/almanox/version.txt?ts=<timestamp>"));
  // Loading never writes: the file is as it was.
  QCOMPARE(QFile::exists(QStringLiteral("info.alx")), file != DataFile::missing);
}

void TestStartup::reminderForTodaysBirthday_data() {
  QTest::addColumn<QByteArray>("answer");  // the button clicked, or "" for Esc
  QTest::addColumn<bool>("opensResults");
  QTest::newRow("yes") << QByteArray("BitBtn1") << true;
  QTest::newRow("no") << QByteArray("BitBtn2") << false;
  QTest::newRow("escape") << QByteArray() << false;
}

void TestStartup::reminderForTodaysBirthday() {
  QFETCH(QByteArray, answer);
  QFETCH(bool, opensResults);
  WorkDir work;
  QVERIFY(work.ok());
  const Date today = gui::today();
  Store store;
  human birthday = test::contact("Δροσοβάλτη", "Φοίβη");
  birthday[10] = std::to_string(today.day);
  birthday[11] = std::to_string(today.month);
  test::putContact(store, birthday);
  human call;
  call[1] = std::to_string(today.day);
  call[2] = std::to_string(today.month);
  call[6] = "Call";
  test::putTodo(store, call);
  // A completed one is found by the search but is nothing to remind of.
  human done = call;
  done[9] = "YES";
  test::putTodo(store, done);
  QVERIFY(test::writeInfoFile(store));

  Program program;
  QString reminderText, question;
  ModalWatcher watcher([&](QWidget* dialog) {
    reminderText = dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text();
    question = dialog->findChild<QLabel*>(QStringLiteral("Label2"))->text();
    if (answer.isEmpty()) {
      QTest::keyClick(dialog, Qt::Key_Escape);
    } else {
      ModalWatcher::clickButton(answer.constData())(dialog);
    }
  });
  QVERIFY(program.start());

  QCOMPARE(watcher.names(), QStringList{QStringLiteral("allert")});
  QCOMPARE(reminderText, QStringLiteral(" You have 2 obligations Today!"));
  QCOMPARE(question, QStringLiteral("Show them?"));
  QCOMPARE(program.globals.reminderAnswer, opensResults);
  QCOMPARE(program.form.height(), opensResults ? 500 : 60);
  QCOMPARE(program.globals.sizeMode, opensResults ? 2 : 1);
  QCOMPARE(test::visibleViews(program.form),
           opensResults ? QStringList{QStringLiteral("GroupBox3")} : QStringList{});
}

void TestStartup::runsOnlyOnTheFirstActivation() {
  WorkDir work;
  QVERIFY(work.ok());
  const Date today = gui::today();
  Store store;
  human birthday = test::contact("Wendmoor", "Piet");
  birthday[10] = std::to_string(today.day);
  birthday[11] = std::to_string(today.month);
  test::putContact(store, birthday);
  QVERIFY(test::writeInfoFile(store));

  Program program;
  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn2"));
  QVERIFY(program.start());
  QCOMPARE(watcher.count(), 1);
  QLabel* status = almanox::test::control<QLabel>(program.form, "Label34");
  QCOMPARE(status->text(), QStringLiteral(" Contact:1/1  To Do:0/0"));

  // Another program empties the file meanwhile; focus goes to the message
  // window and back, and the window is activated once more by hand.
  QVERIFY(test::writeFile(QStringLiteral("info.alx"), QByteArray()));
  QTest::mouseClick(almanox::test::control<QPushButton>(program.form, "BitBtn37"), Qt::LeftButton);
  QCOMPARE(watcher.names().value(1), QStringLiteral("contactmessage"));
  // The start-up routine is queued on an activation; whatever it queued has
  // run once the queue is through.
  QSignalSpy finished(&program.form, &TForm1::activationFinished);
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&program.form, &activate);
  QVERIFY(test::runQueuedEvents());

  QCOMPARE(finished.count(), 0);
  QCOMPARE(watcher.count(), 2);  // the reminder did not come back
  QCOMPARE(program.globals.store.contactCount, 1);
  QCOMPARE(status->text(), QStringLiteral(" Contact:1/1  To Do:0/0"));
}

void TestStartup::deletesALeftOverUpdaterOfAnySpelling() {
  WorkDir work;
  QVERIFY(work.ok());
  QVERIFY(test::writeFile(QStringLiteral("AlmanoxUpdate.EXE"), "MZ"));
  QVERIFY(test::writeFile(QStringLiteral("almanoxupdate.exe.BAK"), "MZ"));
  QVERIFY(test::writeFile(QStringLiteral("other.exe"), "MZ"));

  Program program;
  QVERIFY(program.start());
  QStringList left = QDir::current().entryList(QDir::Files, QDir::Name);
  left.removeAll(QStringLiteral("info.alx.lock"));
  QCOMPARE(left,
           (QStringList{QStringLiteral("almanoxupdate.exe.BAK"), QStringLiteral("other.exe")}));
}

void TestStartup::keepsUnreadableLinesAsideAndSaysSo() {
  WorkDir work;
  QVERIFY(work.ok());
  QByteArray bytes("01[    1 1]Ardanel\r\n01[    199]damaged\r\n02[    1 7]Call\r\n");
  QVERIFY(test::writeFile(QStringLiteral("info.alx"), bytes));

  Program program;
  ModalWatcher watcher(ModalWatcher::reject());
  QVERIFY(program.start());

  QCOMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts().value(0).contains(QLatin1String("info.alx.unread")),
           qPrintable(watcher.texts().value(0)));
  const QByteArray kept = test::readFile(QStringLiteral("info.alx.unread"));
  QVERIFY2(kept.startsWith("== ") && kept.endsWith(" ==\r\n01[    199]damaged\r\n"),
           kept.constData());
  QCOMPARE(almanox::test::control<QLabel>(program.form, "Label34")->text(),
           QStringLiteral(" Contact:1/1  To Do:0/1"));
}

void TestStartup::unreadableFileOpensReadOnly_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("says");  // the reason, in the start-up message
  // The system's own words, in the language of the run's locale.
  QTest::newRow("read error part-way")
      << "read error" << QString::fromLocal8Bit(std::strerror(EIO));
  QTest::newRow("no permission") << "no permission"
                                 << QString::fromLocal8Bit(std::strerror(EACCES));
  QTest::newRow("directory") << "directory"
                             << "directory";
  QTest::newRow("pipe") << "pipe"
                        << "pipe";
  QTest::newRow("larger than 64 MiB") << "oversized"
                                      << "larger than 64 MiB";
}

// The file is there but cannot be read: the program says so at start-up,
// shows it is read-only, and refuses every write that would replace the
// file or a copy of it with empty tables.
void TestStartup::unreadableFileOpensReadOnly() {
  QFETCH(QString, kind);
  QFETCH(QString, says);
  if (kind == QLatin1String("no permission") && geteuid() == 0) {
    QSKIP(
        "running as root, which may read any file; the core and command-line tests meet "
        "this case as user nobody");
  }
  WorkDir work;
  QVERIFY(work.ok());
  Store full;
  test::fillFull(full, gui::today());
  const QString info = QStringLiteral("info.alx");
  if (kind == QLatin1String("read error") || kind == QLatin1String("no permission")) {
    QVERIFY(test::writeInfoFile(full));
    if (kind == QLatin1String("no permission")) QVERIFY(chmod("info.alx", 0) == 0);
  } else if (kind == QLatin1String("directory")) {
    QVERIFY(QDir().mkdir(info));
  } else if (kind == QLatin1String("pipe")) {
    QVERIFY(mkfifo("info.alx", 0644) == 0);
  } else {
    QVERIFY(test::writeInfoFile(full));
    QVERIFY(truncate("info.alx", static_cast<off_t>(kMaxReadBytes) + 1) == 0);
  }
  QVERIFY(test::writeFile(QString::fromStdString(backupFileName(gui::today())), "this morning"));
  const QStringList before = allNames();
  const QByteArray bytes =
      kind == QLatin1String("read error") ? test::readFile(info) : QByteArray();

  Program program;
  ModalWatcher watcher(ModalWatcher::reject());
  if (kind == QLatin1String("read error")) {
    // The disk gives up after the first 300 000 bytes.
    auto delivered = std::make_shared<std::size_t>(0);
    setReadCall([delivered](int fd, void* buffer, std::size_t size) -> ssize_t {
      if (*delivered >= 300000) {
        errno = EIO;
        return -1;
      }
      ssize_t n = ::read(fd, buffer, std::min<std::size_t>(size, 300000 - *delivered));
      if (n > 0) *delivered += static_cast<std::size_t>(n);
      return n;
    });
  }
  const bool started = program.start();
  setReadCall({});
  QVERIFY(started);
  TForm1& form = program.form;

  QCOMPARE(watcher.count(), 1);
  const QString told = watcher.texts().value(0);
  QVERIFY2(told.contains(QLatin1String("\"info.alx\"")) && told.contains(says) &&
               told.contains(QLatin1String("read-only")),
           qPrintable(told));
  QVERIFY2(form.windowTitle().endsWith(QLatin1String(" [read-only]")),
           qPrintable(form.windowTitle()));
  QCOMPARE(almanox::test::control<QLabel>(form, "Label34")->text(),
           QStringLiteral(" Contact:0/0  To Do:0/0"));

  QVERIFY(!form.saveData());
  QTest::mouseClick(almanox::test::control<QPushButton>(form, "BitBtn31"), Qt::LeftButton);
  for (const char* button : {"BitBtn4", "BitBtn22", "BitBtn26"}) {
    QTest::mouseClick(almanox::test::control<QPushButton>(form, QLatin1String(button)),
                      Qt::LeftButton);
  }
  const QStringList refusals = watcher.texts().mid(1);
  QCOMPARE(refusals.size(), 4);
  const QStringList opening = {
      QStringLiteral("Your changes were not saved."), QStringLiteral("The backup was not made."),
      QStringLiteral("The contacts were not exported."), QStringLiteral("Nothing was checked.")};
  for (int i = 0; i < refusals.size(); ++i) {
    QVERIFY2(refusals[i].startsWith(opening[i]) && refusals[i].contains(QLatin1String("read-only")),
             qPrintable(refusals[i]));
  }
  QCOMPARE(almanox::test::control<QPlainTextEdit>(form, "Memo2")->toPlainText(), QString());

  QCOMPARE(allNames(), before);
  QCOMPARE(test::readFile(QString::fromStdString(backupFileName(gui::today()))),
           QByteArray("this morning"));
  if (!bytes.isEmpty()) QCOMPARE(test::readFile(info), bytes);
}

void TestStartup::removesStaleTemporaryFiles() {
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  test::putContact(store, test::contact("Ardanel", "Mirela"));
  QVERIFY(test::writeInfoFile(store));
  const QString stale = QStringLiteral(".info.alx") + QLatin1String(kTempMarker) + "a1B2c3";
  const QString young = QStringLiteral(".info.alx") + QLatin1String(kTempMarker) + "young1";
  QVERIFY(test::writeFile(stale, "half a save"));
  QVERIFY(test::writeFile(young, "a save under way"));
  struct timespec times[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
  QVERIFY(utimensat(AT_FDCWD, stale.toLocal8Bit().constData(), times, 0) == 0);

  Program program;
  QVERIFY(program.start());
  QCOMPARE(allNames(), (QStringList{young, QStringLiteral("info.alx")}));
}

void TestStartup::endsTheProgram_data() {
  QTest::addColumn<bool>("byButton");
  QTest::newRow("BitBtn30") << true;
  QTest::newRow("closing the window") << false;
}

void TestStartup::endsTheProgram() {
  QFETCH(bool, byButton);
  WorkDir work;
  QVERIFY(work.ok());
  Program program;
  QVERIFY(program.start());
  // Another window stays open, so the program can only end because the main
  // window ended it, not because its last window closed.
  QWidget bystander;
  bystander.show();
  QTimer::singleShot(0, &program.form, [&] {
    if (byButton) {
      QTest::mouseClick(almanox::test::control<QPushButton>(program.form, "BitBtn30"),
                        Qt::LeftButton);
    } else {
      program.form.close();
    }
  });
  QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
  QCOMPARE(QCoreApplication::exec(), 0);
  QVERIFY(!program.form.isVisible());
}

void TestStartup::skippingTheWaitsNeedsNobody() {
  WorkDir work;
  QVERIFY(work.ok());
  QVERIFY(test::writeFile(QStringLiteral("info.alx"), birthdayToday()));

  Program program;
  program.windows.skipStartUpWaits();
  QSignalSpy finished(&program.form, &TForm1::activationFinished);
  QSignalSpy answered(&program.windows.allert, &QDialog::finished);
  program.windows.intro.show();
  // Nobody presses Enter or answers the reminder.
  QVERIFY(finished.wait(20000));

  QVERIFY(program.globals.introTicks < 11);  // handed over before its second
  QVERIFY(!program.windows.intro.isVisible());
  QVERIFY(program.form.isVisible());
  QCOMPARE(answered.count(), 1);
  QCOMPARE(answered.value(0).value(0).toInt(), int(QDialog::Rejected));
  QCOMPARE(program.globals.reminderAnswer, false);
  QVERIFY(!program.windows.allert.isVisible());
  QCOMPARE(program.form.height(), 60);
  QVERIFY(test::visibleViews(program.form).isEmpty());
  QCOMPARE(almanox::test::control<QLabel>(program.form, "Label34")->text(),
           QStringLiteral(" Contact:1/1  To Do:0/0"));
}

void TestStartup::exitsAfterStartUpWhenAsked_data() {
  QTest::addColumn<QString>("setting");  // of ALMANOX_EXIT_AFTER_STARTUP
  QTest::addColumn<bool>("dataFile");
  QTest::addColumn<bool>("exits");
  QTest::newRow("1, reminder today") << "1" << true << true;
  QTest::newRow("1, no data file") << "1" << false << true;
  QTest::newRow("0") << "0" << true << false;
}

void TestStartup::exitsAfterStartUpWhenAsked() {
  QFETCH(QString, setting);
  QFETCH(bool, dataFile);
  QFETCH(bool, exits);
  WorkDir work;
  QVERIFY(work.ok());
  if (dataFile) QVERIFY(test::writeFile(QStringLiteral("info.alx"), birthdayToday()));

  QProcess almanox;
  almanox.setWorkingDirectory(work.path());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ALMANOX_EXIT_AFTER_STARTUP"), setting);
  almanox.setProcessEnvironment(environment);
  almanox.start(QStringLiteral(ALMANOX_PROGRAM_PATH), QStringList());
  QVERIFY(almanox.waitForStarted(10000));
  if (exits) {
    QVERIFY2(almanox.waitForFinished(30000), "almanox did not end after its start-up");
    QCOMPARE(almanox.exitStatus(), QProcess::NormalExit);
    QCOMPARE(almanox.exitCode(), 0);
    // The start-up only read the file.
    QCOMPARE(test::readFile(QStringLiteral("info.alx")), dataFile ? birthdayToday() : QByteArray());
    QCOMPARE(QDir::current().entryList(QDir::Files).size(), dataFile ? 1 : 0);
  } else {
    // The intro waits its second and the reminder waits for an answer.
    QVERIFY(!almanox.waitForFinished(2500));
    almanox.kill();
    almanox.waitForFinished(10000);
  }
}

void TestStartup::withoutADisplayItSaysSoInOneLine_data() {
  QTest::addColumn<QString>("value");  // of DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM
  QTest::newRow("none set") << QString();
  QTest::newRow("all empty") << QStringLiteral("");
}

// A terminal without a display gets one line that says what to set, and the
// status 1, instead of Qt's abort and a core dump.
void TestStartup::withoutADisplayItSaysSoInOneLine() {
  QFETCH(QString, value);
  WorkDir work;
  QVERIFY(work.ok());
  QProcess almanox;
  almanox.setWorkingDirectory(work.path());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const QString key = QString::fromLatin1(name);
    if (value.isNull()) {
      environment.remove(key);
    } else {
      environment.insert(key, value);
    }
  }
  almanox.setProcessEnvironment(environment);
  almanox.start(QStringLiteral(ALMANOX_PROGRAM_PATH), QStringList());
  QVERIFY(almanox.waitForStarted(10000));
  QVERIFY(almanox.waitForFinished(30000));
  QCOMPARE(almanox.exitStatus(), QProcess::NormalExit);
  QCOMPARE(almanox.exitCode(), 1);
  const QString said = QString::fromLocal8Bit(almanox.readAllStandardError());
  QCOMPARE(said.count(QLatin1Char('\n')), 1);
  QVERIFY2(said.endsWith(QLatin1Char('\n')), qPrintable(said));
  for (const char* needed : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=offscreen"}) {
    QVERIFY2(said.contains(QLatin1String(needed)), qPrintable(said));
  }
  QCOMPARE(almanox.readAllStandardOutput(), QByteArray());
  QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList());
}

ALMANOX_GUI_TEST_MAIN(TestStartup)
#include "test_startup.moc"
