#include "app/desktop_notifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

}  // namespace

DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent) {}

void DesktopNotifications::notify(const QString& summary, const QString& body,
                                  std::function<void()> open, std::function<void()> shown,
                                  std::function<void()> fallback) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    fallback();
    return;
  }
  if (!listening_) {
    // The service's signals, whichever connection owns its name now.
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(ActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(NotificationClosed(uint, uint)));
    listening_ = true;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("almanox"));
  hints.insert(QStringLiteral("category"), QStringLiteral("x-almanox.alarm"));
  hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
  // Servers may read the body as simple markup; what comes from the data is
  // shown as it is.
  call << QStringLiteral("Portable Almanox") << uint(0) << QStringLiteral("almanox") << summary
       << body.toHtmlEscaped() << QStringList{QStringLiteral("default"), tr("Open")} << hints
       << int(0);  // stays until the user closes it
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kReplyTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, watcher, open = std::move(open), shown = std::move(shown),
           fallback = std::move(fallback)] {
            watcher->deleteLater();
            QDBusPendingReply<uint> reply = *watcher;
            if (reply.isError()) {
              fallback();
              return;
            }
            open_[reply.value()] = open;
            if (shown) shown();
          });
}

void DesktopNotifications::ActionInvoked(uint id, const QString& actionKey) {
  auto found = open_.find(id);
  if (found == open_.end() || actionKey != QLatin1String("default")) return;
  std::function<void()> open = found->second;
  open_.erase(found);
  if (open) open();
}

void DesktopNotifications::NotificationClosed(uint id, uint) { open_.erase(id); }
