#pragma once

// What the online tests need: a stand-in for the maker's web site on
// 127.0.0.1 (tests/gui/online_site.py, started and ended by the test), the
// environment the program reads its settings from, and a script of steps for
// the windows that run their requests inside nested event loops.

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QMessageBox;

namespace almanox::test {

// One request as the site saw it.
struct SeenRequest {
  QString target;  // as sent, query and all
  QString path;
  QString query;          // raw, as sent
  QString authorization;  // empty when none was sent
  // The query's parameters, decoded as the site's script decodes them
  // (code page 1253 bytes turned into text).
  QString param(const QString& name) const;
};

class LocalSite {
 public:
  enum class Scheme { http, https };
  explicit LocalSite(Scheme scheme = Scheme::http);
  ~LocalSite();
  LocalSite(const LocalSite&) = delete;
  LocalSite& operator=(const LocalSite&) = delete;

  // Starts the server; false (with the reason in error()) when it did not
  // come up.
  bool start();
  QString error() const { return error_; }
  QString url() const;  // "http://127.0.0.1:PORT"
  int port() const { return port_; }

  // A file the site serves at `path` ("/downloads/almanox/version.txt").
  bool put(const QString& path, const QByteArray& body);
  // Answers at `path` other than with a file (see online_site.py).
  bool route(const QString& path, const QJsonObject& how);
  bool clearRoutes();
  QList<SeenRequest> requests() const;
  // The requests for one path, in order.
  QList<SeenRequest> requests(const QString& path) const;

  // What the site got out of each endless answer (see online_site.py) before
  // the program hung up, in order: bytes per answer.
  QList<qint64> sentEndlessly() const;

  // The https site's certificate, trusted by this process from now on.
  bool trustCertificate() const;

 private:
  bool writeRoutes();

  Scheme scheme_;
  QTemporaryDir root_;
  QProcess process_;
  QJsonObject routes_;
  int port_ = 0;
  QString error_;
};

// A port on 127.0.0.1 that nothing listens on.
int closedPort();

// Sets environment variables for as long as it lives; restores them after.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  void set(const char* name, const QByteArray& value);

 private:
  std::map<QByteArray, std::optional<QByteArray>> saved_;
};

// The message box that is up now, if any.
QMessageBox* messageBox();

// Steps for windows that are busy in their own event loops: each step waits
// for its condition, polled every 10 ms from whatever event loop runs, and
// then runs its action once. An action may block (click a button that opens
// a modal window or runs a request): the later steps are polled all the
// same, from inside it. An action must never wait for something itself.
// Steps not done within 20 seconds are given up: every modal dialog is
// closed from then on, so that the test returns and can say which step it
// waited for.
class Steps : public QObject {
 public:
  Steps();
  void add(const QString& name, std::function<bool()> condition, std::function<void()> action);
  // A step that answers the next message box: its text is recorded, and it
  // is closed.
  void answerMessageBox(const QString& name = QStringLiteral("message box"));
  bool done() const { return next_ == steps_.size(); }
  // The name of the step waited for, for a failing test's message.
  QString waitingFor() const;
  const QStringList& messages() const { return messages_; }

 private:
  struct Step {
    QString name;
    std::function<bool()> condition;
    std::function<void()> action;
  };
  void poll();

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QTimer timer_;
  QElapsedTimer started_;
  QStringList messages_;
};

}  // namespace almanox::test
