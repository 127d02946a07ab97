#pragma once

// What every GUI test needs: its own runtime and working directories, a
// program started the way a user starts it, fixtures written with the core's
// own writer, and a watcher that answers the modal windows the program opens.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "app/program_windows.h"
#include "store/date.h"
#include "store/records.h"
#include "ui/globals.h"

class QDialog;
class QWidget;

namespace almanox::test {

// The working directory of one test function: "info.alx", backups and the
// export land here. Restores the previous directory when it goes.
class WorkDir {
 public:
  WorkDir();
  ~WorkDir();
  bool ok() const { return ok_; }
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
  QString previous_;
  bool ok_ = false;
};

// The windows and globals of one run of the program.
struct Program {
  // The name-day calendar follows the real date: a test that is not about
  // it must not meet a reminder on the days its fixtures' names celebrate.
  // The calendar's own tests turn it on.
  Program() { globals.calendarNameDays = false; }

  Globals globals;
  ProgramWindows windows{globals};
  TForm1& form = windows.form1;

  // Shows the intro and presses Enter, as a user in a hurry would, then waits
  // until the main window's start-up routine has run to its end.
  bool start();
};

// The objectNames of the main window's views that are visible now.
QStringList visibleViews(TForm1& form);

// A control of the main window by its objectName, in the order a search of
// all its children would meet them: the bar's own controls, then those of
// the views in their numbered order, then the rest (the alarm window is a
// child of the main window and has a "BitBtn1" and a "BitBtn2" of its own).
// A view is built the first time it is shown: one the user has not opened
// yet holds nothing to find.
template <typename T>
T* control(TForm1& form, const QString& name) {
  if (T* own = form.findChild<T*>(name, Qt::FindDirectChildrenOnly)) return own;
  for (int n = 1; n <= 8; ++n) {
    if (!form.viewBuilt(n)) continue;
    if (T* found = form.view(n)->findChild<T*>(name)) return found;
  }
  return form.findChild<T*>(name);
}

// Emits a timer's timeout() `times` times, so that a test runs the tick
// handler as often as it likes without waiting for the clock.
void tick(QTimer* timer, int times = 1);

// Runs what is queued for the event loop up to now (queued calls and
// zero-time timers included): puts a call at the end of the queue and
// returns once it has run (false if it did not within `timeoutMs`). A test
// shows that something queued did not happen by checking after this.
bool runQueuedEvents(int timeoutMs = 10000);

// Fixtures.
human contact(const std::string& lastUtf8, const std::string& firstUtf8);
void putContact(Store& store, human record);      // appends, with its checksum
void putTodo(Store& store, const human& record);  // appends
// 5000 contacts with all 21 fields and 5000 to-dos, none of them dated in
// `today`'s month, so that no reminder comes up.
void fillFull(Store& store, const Date& today);
// The first word of `text` that is English rather than Greek: a Latin word
// of two letters or more outside a path, a file's name, a setting's name, a
// character's code and the few words both languages write alike; empty
// when there is none.
QString englishWordIn(QString text);

bool writeInfoFile(const Store& store);
QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);

// The modal dialog on top, once it is shown and has become the active
// window; null before that. A yes/no window resets its answer when it is
// activated, so an answer given before would be wiped out: every test
// answers a dialog only once this returns it.
QDialog* activeDialog();

// Answers the modal dialogs the program opens. Each time a dialog becomes
// the active modal window (activeDialog()), `answer` is called with it once
// (it must close it); the watcher records what it saw. A dialog that stays
// inactive is never answered, and the watcher warns about it after 5 s.
class ModalWatcher : public QObject {
 public:
  using Answer = std::function<void(QWidget*)>;
  explicit ModalWatcher(Answer answer);

  int count() const { return static_cast<int>(names_.size()); }
  const QStringList& names() const { return names_; }  // objectName or class
  const QStringList& texts() const { return texts_; }  // message box texts

  static Answer clickButton(const char* objectName);
  static Answer reject();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void poll();

  Answer answer_;
  QTimer timer_;
  QPointer<QWidget> current_;
  QPointer<QWidget> waitingFor_;  // shown, not active yet
  qint64 waitingSince_ = 0;
  bool warned_ = false;
  QStringList names_;
  QStringList texts_;
};

// Lowers RLIMIT_FSIZE (with SIGXFSZ ignored, so a write past it fails with
// EFBIG even for root) and restores both when it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long bytes);
  ~FileSizeLimit();

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

// The base of every GUI test class. Its initTestCase() lets through every
// message but the offscreen platform's harmless one about size hints; it has
// to be installed after QtTest has installed its own handler.
class GuiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
};

int runTests(QObject& test, int argc, char** argv);

}  // namespace almanox::test

// A main() that gives the test executable its own XDG_RUNTIME_DIR and a
// message filter before QApplication exists.
#define ALMANOX_GUI_TEST_MAIN(TestClass)              \
  int main(int argc, char** argv) {                   \
    TestClass test;                                   \
    return almanox::test::runTests(test, argc, argv); \
  }
