#pragma once

// Desktop notifications through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus). Each is sent without
// waiting for the answer; when no service answers (no session bus, no
// service on it, an error or no reply in time) the caller's fallback runs
// instead, so that an alarm is never lost in silence.

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class DesktopNotifications : public QObject {
  Q_OBJECT

 public:
  explicit DesktopNotifications(QObject* parent = nullptr);

  // `open` runs when the user clicks the notification (its default action);
  // `shown` once the service has taken it; `fallback` once, instead, when it
  // could not be shown.
  void notify(const QString& summary, const QString& body, std::function<void()> open,
              std::function<void()> shown, std::function<void()> fallback);

  static constexpr int kReplyTimeoutMs = 5000;

 private slots:
  void ActionInvoked(uint id, const QString& actionKey);
  void NotificationClosed(uint id, uint reason);

 private:
  bool listening_ = false;
  std::map<uint, std::function<void()>> open_;
};
