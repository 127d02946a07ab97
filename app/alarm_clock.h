#pragma once

// The alarms of the to-do list while the program runs. Every second the
// clock looks for the to-dos of today whose time has come and that have not
// rung (see tasks/todo_alarms.h), and rings each once: a desktop
// notification with its type, time, description and person, whose click
// opens the entry in the to-do editor; where no notification service
// answers, the alarm window. What has rung today is kept in the state file
// beside the data file, so that a restart on the same day rings nothing
// twice. An alarm whose time passed while the program was not running rings
// at the next start of that day.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "app/desktop_notifications.h"
#include "tasks/todo_alarms.h"
#include "ui/globals.h"
#include "ui/navigator.h"

class AlarmWindow;
class QTimer;
class QWidget;

class AlarmClock : public QObject {
  Q_OBJECT

 public:
  // `mainWindow` is raised when an entry is opened; `window` is the alert
  // shown when no notification service answers.
  AlarmClock(almanox::Globals& globals, almanox::gui::Navigator& navigator, QWidget* mainWindow,
             AlarmWindow& window, QObject* parent = nullptr);

  // The clock the alarms go by: the system's unless a test pins another.
  using Now = std::function<QDateTime()>;
  void setClock(Now now);
  // The state file; "info.alx.alarms" beside the data file unless set.
  void setStatePath(const std::string& path);

  // Reads what has rung today, rings what is due, and from then on looks
  // every second. main() starts it once the start-up routine is over.
  void start();
  bool started() const;
  // One look at the clock and the to-do list.
  void check();

  QTimer* Timer;  // one second
  DesktopNotifications notifications;

 signals:
  // An alarm rang: through a notification, or in the alarm window.
  void rang(int slot, bool notified);

 private:
  void ring(const almanox::DueAlarm& alarm);
  void openEntry(const std::string& key);
  // A problem with the state file, in the window the first time only.
  void tellOnce(const std::string& problem);

  almanox::Globals& globals_;
  almanox::gui::Navigator& navigator_;
  QWidget* mainWindow_;
  AlarmWindow& window_;
  Now now_;
  std::string statePath_;
  almanox::FiredAlarms fired_;
  // False when the state file was there but could not be read: it is never
  // written over, and the alarms ring once in this run only.
  bool stateWritable_ = true;
  bool told_ = false;
};
