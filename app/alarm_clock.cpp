#include "app/alarm_clock.h"

#include <sys/stat.h>

#include <QTimer>
#include <QWidget>

#include "app/alarm_window.h"
#include "store/datafile.h"
#include "ui/clock.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/todo_types.h"

AlarmClock::AlarmClock(almanox::Globals& globals, almanox::gui::Navigator& navigator,
                       QWidget* mainWindow, AlarmWindow& window, QObject* parent)
    : QObject(parent),
      globals_(globals),
      navigator_(navigator),
      mainWindow_(mainWindow),
      window_(window),
      now_([] { return QDateTime::currentDateTime(); }),
      statePath_(almanox::alarmStatePath(almanox::kDataFileName)) {
  Timer = new QTimer(this);
  Timer->setObjectName(QStringLiteral("alarmTimer"));
  Timer->setInterval(1000);
  connect(Timer, &QTimer::timeout, this, &AlarmClock::check);
}

void AlarmClock::setClock(Now now) { now_ = std::move(now); }

void AlarmClock::setStatePath(const std::string& path) { statePath_ = path; }

bool AlarmClock::started() const { return Timer->isActive(); }

void AlarmClock::start() {
  if (started()) return;
  const almanox::Date today = almanox::gui::toDate(now_().date());
  almanox::Status loaded = almanox::Status::success();
  struct stat link {};
  if (::lstat(statePath_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    // Saving it would replace the file the link leads to.
    fired_ = almanox::FiredAlarms();
    fired_.startDay(today);
    loaded = almanox::Status::failure("\"" + statePath_ +
                                      "\" is a symbolic link; it was not followed and is left as "
                                      "it is.");
  } else {
    loaded = almanox::loadFiredAlarms(statePath_, today, fired_);
  }
  stateWritable_ = loaded.ok();
  Timer->start();
  check();
  if (!loaded.ok()) tellOnce(loaded.message());
}

void AlarmClock::tellOnce(const std::string& problem) {
  qWarning("%s", problem.c_str());
  if (told_) return;
  told_ = true;
  almanox::gui::showMessage(
      mainWindow_, almanox::gui::MessageKind::warning,
      almanox::gui::fromMessage(problem) + QStringLiteral("\n") +
          tr("What rang today is not remembered: after a restart today's alarms may ring again."));
}

void AlarmClock::check() {
  const QDateTime now = now_();
  const almanox::Date today = almanox::gui::toDate(now.date());
  fired_.startDay(today);
  const int minute = now.time().hour() * 60 + now.time().minute();
  const std::vector<almanox::DueAlarm> due =
      almanox::dueAlarms(globals_.store, today, minute, fired_);
  if (due.empty()) return;
  for (const almanox::DueAlarm& alarm : due) fired_.add(alarm.key);
  // Remembered before they ring, so that a crash while ringing does not
  // ring them again at the next start.
  if (stateWritable_) {
    const almanox::Status saved = almanox::saveFiredAlarms(statePath_, fired_);
    if (!saved.ok()) tellOnce(saved.message());
  }
  for (const almanox::DueAlarm& alarm : due) ring(alarm);
}

void AlarmClock::ring(const almanox::DueAlarm& alarm) {
  using almanox::gui::fromTable;
  const almanox::RecordView todo = globals_.store.todos.view(alarm.slot);
  // Put together in the language shown whenever it is shown: the type too
  // ("Reminder" is stored in English whatever the language), and again when
  // the language is switched while the alarm window is open.
  const std::string type(todo[6]);
  const QString description = fromTable(todo[7]);
  const QString forWhom = fromTable(todo[8]);
  const int minute = alarm.minute;
  auto summaryOf = [type, minute] {
    const QString shownType =
        type.empty() ? tr("To do") : fromTable(almanox::gui::TodoTypeNames().shown(type));
    const QString time =
        QStringLiteral("%1:%2").arg(minute / 60).arg(minute % 60, 2, 10, QLatin1Char('0'));
    return tr("%1 at %2").arg(shownType, time);
  };
  auto bodyOf = [description, forWhom] {
    QString body = description;
    if (!forWhom.isEmpty()) {
      body += (body.isEmpty() ? QString() : QStringLiteral("\n")) + tr("For whom: %1").arg(forWhom);
    }
    return body;
  };
  const QString summary = summaryOf();
  const QString body = bodyOf();
  const int slot = alarm.slot;
  const std::string key = alarm.key;
  notifications.notify(
      summary, body, [this, key] { openEntry(key); }, [this, slot] { emit rang(slot, true); },
      [this, summaryOf, bodyOf, key, slot] {
        window_.alert([summaryOf, bodyOf] { return summaryOf() + QLatin1Char('\n') + bodyOf(); },
                      [this, key] { openEntry(key); });
        emit rang(slot, false);
      });
}

void AlarmClock::openEntry(const std::string& key) {
  const int slot = almanox::findAlarmSlot(globals_.store, key);
  if (mainWindow_) {
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
  }
  if (slot == 0) {
    almanox::gui::showMessage(mainWindow_, almanox::gui::MessageKind::information,
                              tr("The entry of this alarm is no longer in the to-do list."));
    return;
  }
  // The editor shown may hold unsaved work, which is asked about first.
  if (!navigator_.mayLeaveEditors()) return;
  globals_.store.currentTodo = slot;
  navigator_.setSize(2);
  navigator_.refreshStatusLine();
  navigator_.loadTodoEditor();
}
