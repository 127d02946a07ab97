// The module almanox_network: the online services' use of Qt Network. It is
// built as a shared library of its own and loaded on first use (see
// network_module.h).

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostInfo>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

#include "online/network_module.h"

namespace almanox::gui {

FetchResult networkHttpGet(const QUrl& url, const Credentials& credentials,
                           const HttpLimits& limits);

namespace {

Reach reachHost(const QString& host, quint16 port, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);

  // The answer of the resolver goes to `receiver`, which is gone when a
  // late answer comes after the time limit.
  QHostInfo resolved;
  bool lookedUp = false;
  {
    QObject receiver;
    const int id = QHostInfo::lookupHost(host, &receiver, [&](const QHostInfo& info) {
      resolved = info;
      lookedUp = true;
      loop.quit();
    });
    limit.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    if (!lookedUp) loop.exec();
    if (!lookedUp) QHostInfo::abortHostLookup(id);
  }
  if (!lookedUp || resolved.error() != QHostInfo::NoError || resolved.addresses().isEmpty()) {
    return Reach::notResolved;
  }

  QTcpSocket socket;
  QObject::connect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
  socket.connectToHost(resolved.addresses().constFirst(), port);
  limit.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
  if (socket.state() != QAbstractSocket::ConnectedState &&
      socket.state() != QAbstractSocket::UnconnectedState) {
    loop.exec();
  }
  const bool connected = socket.state() == QAbstractSocket::ConnectedState;
  socket.abort();
  return connected ? Reach::reached : Reach::notConnected;
}

const NetworkModule kModule{NetworkModule::kVersion, networkHttpGet, reachHost};

}  // namespace

}  // namespace almanox::gui

extern "C" Q_DECL_EXPORT const almanox::gui::NetworkModule* almanoxNetworkModule() {
  return &almanox::gui::kModule;
}
