#include "tests/gui/gui_test_support.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "store/cp1253.h"
#include "store/datafile.h"

namespace almanox::test {

namespace {

// Words that are the same in both languages: the program's and its maker's
// names, a file name, and the few that Greek writes in Latin letters.
const QSet<QString> kSameInBoth = {
    QStringLiteral("Portable"),   QStringLiteral("Almanox"),   QStringLiteral("almanox"),
    QStringLiteral("veltrosoft"), QStringLiteral("Email"),     QStringLiteral("email"),
    QStringLiteral("Fax"),        QStringLiteral("Excel"),     QStringLiteral("address"),
    QStringLiteral("csv"),        QStringLiteral("info"),      QStringLiteral("alx"),
    QStringLiteral("http"),       QStringLiteral("https"),     QStringLiteral("www"),
    QStringLiteral("example"),    QStringLiteral("gr"),        QStringLiteral("HTTP"),
    QStringLiteral("UTF"),        QStringLiteral("FIFO"),      QStringLiteral("IP"),
    QStringLiteral("PDF"),        QStringLiteral("CSV"),       QStringLiteral("RFC"),
    QStringLiteral("vCard"),      QStringLiteral("iCalendar"), QStringLiteral("Qt"),
};

}  // namespace

// A Greek text is left in English when it holds a Latin word of two letters
// or more that is not one of the above, outside a path (a folder or a file's
// name is the system's), a file's name ("contacts.vcf"), a setting's name
// and a character's code (U+00FC).
QString englishWordIn(QString text) {
  static const QRegularExpression path(QStringLiteral("[^\\s\"']*/[^\\s\"']*"));
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
  static const QRegularExpression codePoint(QStringLiteral("U\\+[0-9A-F]{4,6}"));
  static const QRegularExpression fileName(QStringLiteral("\\b[\\w-]+(\\.[\\w-]+)+\\b"));
  text.remove(path);
  text.remove(codePoint);
  text.remove(fileName);
  // A setting's name (ALMANOX_DAV_URL) is the same in every language.
  static const QRegularExpression settingName(QStringLiteral("\\b[A-Z][A-Z0-9]*(_[A-Z0-9]+)+\\b"));
  text.remove(settingName);
  for (auto it = word.globalMatch(text); it.hasNext();) {
    const QString w = it.next().captured();
    if (!kSameInBoth.contains(w)) return w;
  }
  return {};
}

WorkDir::WorkDir() : previous_(QDir::currentPath()) {
  ok_ = dir_.isValid() && QDir::setCurrent(dir_.path());
}

WorkDir::~WorkDir() { QDir::setCurrent(previous_); }

bool Program::start() {
  QSignalSpy finished(&form, &TForm1::activationFinished);
  windows.intro.show();
  QTest::keyClick(&windows.intro, Qt::Key_Return);
  return finished.count() > 0 || finished.wait(20000);
}

QStringList visibleViews(TForm1& form) {
  QStringList visible;
  for (int n = 1; n <= 8; ++n) {
    auto* view = form.findChild<QGroupBox*>(QStringLiteral("GroupBox%1").arg(n));
    if (view && view->isVisible()) visible << view->objectName();
  }
  return visible;
}

void tick(QTimer* timer, int times) {
  for (int i = 0; i < times; ++i) QMetaObject::invokeMethod(timer, "timeout");
}

bool runQueuedEvents(int timeoutMs) {
  auto ran = std::make_shared<bool>(false);
  QMetaObject::invokeMethod(
      qApp, [ran] { *ran = true; }, Qt::QueuedConnection);
  QDeadlineTimer deadline(timeoutMs);
  while (!*ran && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return *ran;
}

human contact(const std::string& lastUtf8, const std::string& firstUtf8) {
  human record;
  record[1] = cp1253::fromUtf8(lastUtf8).bytes;
  record[2] = cp1253::fromUtf8(firstUtf8).bytes;
  return record;
}

void putContact(Store& store, human record) {
  record[kChecksumField] = recordChecksum(record);
  store.contacts.setRecord(++store.contactCount, record);
}

void putTodo(Store& store, const human& record) {
  store.todos.setRecord(++store.todoCount, record);
}

void fillFull(Store& store, const Date& today) {
  // A month other than today's: the date searches never reach across months.
  const std::string month = std::to_string(today.month % 12 + 1);
  for (int slot = 1; slot <= kSlots; ++slot) {
    human c;
    const std::string slotNumber = std::to_string(slot);
    for (int f = 1; f <= kFields; ++f) c[f] = "c" + slotNumber + "f" + std::to_string(f);
    c[10] = c[13] = std::to_string(slot % 28 + 1);
    c[11] = c[14] = month;
    c[kNotesField] = escapeNotes("first line\r\nsecond line " + std::to_string(slot));
    c[kChecksumField] = recordChecksum(c);
    store.contacts.setRecord(slot, c);
    human t;
    for (int f = 1; f <= kFields; ++f) t[f] = "t" + slotNumber + "f" + std::to_string(f);
    t[1] = std::to_string(slot % 28 + 1);
    t[2] = month;
    store.todos.setRecord(slot, t);
  }
  store.contactCount = kSlots;
  store.todoCount = kSlots;
}

bool writeInfoFile(const Store& store) { return writeDataFile(kDataFileName, store).ok(); }

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

ModalWatcher::ModalWatcher(Answer answer) : answer_(std::move(answer)) {
  connect(&timer_, &QTimer::timeout, this, &ModalWatcher::poll);
  timer_.start(10);
}

QDialog* activeDialog() {
  // The main window itself is application-modal, so only dialogs count.
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow()) return nullptr;
  return dialog;
}

void ModalWatcher::poll() {
  auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (!shown || !shown->isVisible()) {
    current_ = nullptr;
    waitingFor_ = nullptr;
    return;
  }
  if (current_ == shown) return;
  QDialog* dialog = activeDialog();
  if (!dialog) {
    if (waitingFor_ != shown) {
      waitingFor_ = shown;
      waitingSince_ = QDateTime::currentMSecsSinceEpoch();
      warned_ = false;
    } else if (!warned_ && QDateTime::currentMSecsSinceEpoch() - waitingSince_ > 5000) {
      warned_ = true;
      qWarning("ModalWatcher: %s has been shown for 5 s without becoming the active window",
               qPrintable(shown->objectName()));
    }
    return;
  }
  current_ = dialog;
  waitingFor_ = nullptr;
  // The same window may be shown again before the next poll; its hiding
  // is what makes it a new question.
  dialog->installEventFilter(this);
  names_ << (dialog->objectName().isEmpty() ? QString::fromLatin1(dialog->metaObject()->className())
                                            : dialog->objectName());
  auto* box = qobject_cast<QMessageBox*>(dialog);
  texts_ << (box ? box->text() : QString());
  answer_(dialog);
}

bool ModalWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched == current_) {
    watched->removeEventFilter(this);
    current_ = nullptr;
  }
  return QObject::eventFilter(watched, event);
}

ModalWatcher::Answer ModalWatcher::clickButton(const char* objectName) {
  return [name = QString::fromLatin1(objectName)](QWidget* dialog) {
    auto* button = dialog->findChild<QPushButton*>(name);
    if (button) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      qobject_cast<QDialog*>(dialog)->reject();
    }
  };
}

ModalWatcher::Answer ModalWatcher::reject() {
  return [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); };
}

struct FileSizeLimit::Saved {
  rlimit limit{};
  void (*handler)(int) = SIG_DFL;
};

FileSizeLimit::FileSizeLimit(long bytes) : saved_(std::make_unique<Saved>()) {
  getrlimit(RLIMIT_FSIZE, &saved_->limit);
  saved_->handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit lower = saved_->limit;
  lower.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &lower);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &saved_->limit);
  std::signal(SIGXFSZ, saved_->handler);
}

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform says it cannot propagate size hints each time a
// window's size constraints change; that is the only message let through
// unseen.
void filterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("propagateSizeHints"))) return;
  if (previousHandler) previousHandler(type, context, message);
}

// Whatever the environment of the run says, no test reaches the maker's
// site or reads the settings file installed with the program: the site is a
// port of 127.0.0.1 that nothing listens on, the settings file an empty one
// of this run, the updater's folder one of this run too. A test that talks
// to a site of its own sets ALMANOX_SITE to it.
void keepOnlineServicesLocal(const std::string& runtime) {
  const std::string settings = runtime + "/almanox.conf";
  if (std::FILE* empty = std::fopen(settings.c_str(), "w")) std::fclose(empty);
  const std::string updates = runtime + "/updates";
  ::mkdir(updates.c_str(), 0700);
  setenv("ALMANOX_SITE", "http://127.0.0.1:1", 1);
  setenv("ALMANOX_SETTINGS_FILE", settings.c_str(), 1);
  setenv("ALMANOX_UPDATE_DIR", updates.c_str(), 1);
  setenv("ALMANOX_HTTP_TIMEOUT", "5", 1);
  unsetenv("ALMANOX_CONTACT_USER");
  unsetenv("ALMANOX_CONTACT_PASSWORD");
}

// The locale and time zone the test's properties pin, unless the run asks
// for others on purpose; set before QApplication reads them.
// A locale asked for that the system does not have would leave the run in
// "C" unseen: that is an error, not a pass.
bool useLocaleAsked() {
  if (const char* locale = std::getenv("ALMANOX_TEST_LOCALE"); locale && *locale) {
    setenv("LC_ALL", locale, 1);
    setenv("LANG", locale, 1);
    unsetenv("LANGUAGE");
    if (!std::setlocale(LC_ALL, "")) {
      std::fprintf(stderr, "the locale %s is not installed (see localedef, LOCPATH)\n", locale);
      return false;
    }
  }
  if (const char* zone = std::getenv("ALMANOX_TEST_TZ"); zone && *zone) setenv("TZ", zone, 1);
  tzset();
  return true;
}

}  // namespace

void GuiTest::initTestCase() { previousHandler = qInstallMessageHandler(filterMessages); }

int runTests(QObject& test, int argc, char** argv) {
  if (!useLocaleAsked()) return 1;
  // A runtime directory of this process alone, mode 0700 as the platform
  // requires (mkdtemp creates it so).
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/almanox-gui-test-XXXXXX";
  const char* runtime = mkdtemp(pattern.data());
  if (!runtime) return 1;
  setenv("XDG_RUNTIME_DIR", runtime, 1);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  keepOnlineServicesLocal(runtime);
  // The language: English unless a test says otherwise, whatever the
  // system's is, and remembered in a settings folder of this run, never the
  // user's.
  setenv("ALMANOX_LANGUAGE", "en", 1);
  setenv("XDG_CONFIG_HOME", (std::string(runtime) + "/config").c_str(), 1);

  int status = 0;
  {
    QApplication app(argc, argv);
    status = QTest::qExec(&test, argc, argv);
  }
  QDir(QString::fromLocal8Bit(runtime)).removeRecursively();
  return status;
}

}  // namespace almanox::test
