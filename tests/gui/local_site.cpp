#include "tests/gui/local_site.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMessageBox>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTcpServer>
#include <cstdlib>

#include "store/cp1253.h"
#include "tests/gui/gui_test_support.h"

namespace almanox::test {

QString SeenRequest::param(const QString& name) const {
  for (const QString& pair : query.split(QLatin1Char('&'))) {
    const qsizetype equals = pair.indexOf(QLatin1Char('='));
    if (equals < 0 || pair.left(equals) != name) continue;
    QByteArray value = pair.mid(equals + 1).toLatin1();
    value.replace('+', ' ');
    const QByteArray bytes = QByteArray::fromPercentEncoding(value);
    return QString::fromStdString(
        cp1253::toUtf8(std::string_view(bytes.constData(), bytes.size())));
  }
  return QStringLiteral("<no %1>").arg(name);
}

LocalSite::LocalSite(Scheme scheme) : scheme_(scheme) {}

LocalSite::~LocalSite() {
  if (process_.state() != QProcess::NotRunning) {
    process_.closeWriteChannel();  // the server ends when its input closes
    if (!process_.waitForFinished(2000)) {
      process_.kill();
      process_.waitForFinished(2000);
    }
  }
}

bool LocalSite::start() {
  if (!root_.isValid()) {
    error_ = QStringLiteral("no temporary directory");
    return false;
  }
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (python.isEmpty()) {
    error_ = QStringLiteral("python3 is not on PATH");
    return false;
  }
  QStringList arguments{QStringLiteral(ALMANOX_ONLINE_SITE_SCRIPT), QStringLiteral("--root"),
                        root_.path()};
  if (scheme_ == Scheme::https) {
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
      error_ = QStringLiteral("openssl is not on PATH");
      return false;
    }
    QProcess make;
    make.setProcessChannelMode(QProcess::MergedChannels);
    make.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                         QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                         QStringLiteral("-keyout"), root_.filePath(QStringLiteral("key.pem")),
                         QStringLiteral("-out"), root_.filePath(QStringLiteral("cert.pem")),
                         QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                         QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                         QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!make.waitForFinished(20000) || make.exitCode() != 0) {
      error_ = QStringLiteral("openssl could not make a certificate: ") +
               QString::fromLocal8Bit(make.readAll());
      return false;
    }
    arguments << QStringLiteral("--tls") << root_.filePath(QStringLiteral("cert.pem"))
              << root_.filePath(QStringLiteral("key.pem"));
  }
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.start(python, arguments);
  if (!process_.waitForStarted(10000)) {
    error_ = QStringLiteral("the site did not start: ") + process_.errorString();
    return false;
  }
  while (!process_.canReadLine()) {
    if (!process_.waitForReadyRead(10000)) {
      error_ = QStringLiteral("the site did not say its port");
      return false;
    }
  }
  const QByteArray line = process_.readLine().trimmed();
  if (!line.startsWith("port ")) {
    error_ = QStringLiteral("the site said: ") + QString::fromLocal8Bit(line);
    return false;
  }
  port_ = line.mid(5).toInt();
  return port_ > 0;
}

QString LocalSite::url() const {
  return QStringLiteral("%1://127.0.0.1:%2")
      .arg(scheme_ == Scheme::https ? QStringLiteral("https") : QStringLiteral("http"))
      .arg(port_);
}

bool LocalSite::put(const QString& path, const QByteArray& body) {
  const QString file = root_.path() + path;
  QDir().mkpath(QFileInfo(file).path());
  QFile out(file);
  return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(body) == body.size();
}

bool LocalSite::writeRoutes() {
  QFile out(root_.filePath(QStringLiteral("routes.json")));
  const QByteArray json = QJsonDocument(routes_).toJson();
  return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(json) == json.size();
}

bool LocalSite::route(const QString& path, const QJsonObject& how) {
  routes_.insert(path, how);
  return writeRoutes();
}

bool LocalSite::clearRoutes() {
  routes_ = QJsonObject();
  return writeRoutes();
}

QList<SeenRequest> LocalSite::requests() const {
  QList<SeenRequest> seen;
  QFile log(root_.filePath(QStringLiteral("requests.log")));
  if (!log.open(QIODevice::ReadOnly)) return seen;
  for (const QByteArray& line : log.readAll().split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    const QJsonObject entry = QJsonDocument::fromJson(line).object();
    seen.append(SeenRequest{entry.value(QLatin1String("target")).toString(),
                            entry.value(QLatin1String("path")).toString(),
                            entry.value(QLatin1String("query")).toString(),
                            entry.value(QLatin1String("authorization")).toString()});
  }
  return seen;
}

QList<SeenRequest> LocalSite::requests(const QString& path) const {
  QList<SeenRequest> seen;
  for (const SeenRequest& request : requests()) {
    if (request.path == path) seen.append(request);
  }
  return seen;
}

QList<qint64> LocalSite::sentEndlessly() const {
  QList<qint64> sent;
  QFile log(root_.filePath(QStringLiteral("sent.log")));
  if (!log.open(QIODevice::ReadOnly)) return sent;
  while (!log.atEnd()) {
    const QJsonObject entry = QJsonDocument::fromJson(log.readLine()).object();
    sent << static_cast<qint64>(entry.value(QStringLiteral("sent")).toDouble());
  }
  return sent;
}

bool LocalSite::trustCertificate() const {
  const QList<QSslCertificate> certificates =
      QSslCertificate::fromPath(root_.filePath(QStringLiteral("cert.pem")));
  if (certificates.isEmpty()) return false;
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.addCaCertificates(certificates);
  QSslConfiguration::setDefaultConfiguration(configuration);
  return true;
}

int closedPort() {
  QTcpServer server;
  if (!server.listen(QHostAddress::LocalHost, 0)) return 0;
  const int port = server.serverPort();
  server.close();
  return port;
}

ScopedEnv::~ScopedEnv() {
  for (const auto& [name, value] : saved_) {
    if (value) {
      qputenv(name.constData(), *value);
    } else {
      qunsetenv(name.constData());
    }
  }
}

void ScopedEnv::set(const char* name, const QByteArray& value) {
  if (!saved_.count(name)) {
    saved_[name] =
        qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
  }
  qputenv(name, value);
}

QMessageBox* messageBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  return box && box->isVisible() ? box : nullptr;
}

Steps::Steps() {
  connect(&timer_, &QTimer::timeout, this, &Steps::poll);
  timer_.start(10);
  started_.start();
}

void Steps::add(const QString& name, std::function<bool()> condition,
                std::function<void()> action) {
  steps_.push_back(Step{name, std::move(condition), std::move(action)});
}

void Steps::answerMessageBox(const QString& name) {
  add(
      name, [] { return qobject_cast<QMessageBox*>(activeDialog()) != nullptr; },
      [this] {
        auto* box = qobject_cast<QMessageBox*>(activeDialog());
        messages_ << box->text();
        box->accept();
      });
}

QString Steps::waitingFor() const {
  return done() ? QStringLiteral("nothing") : steps_[next_].name;
}

void Steps::poll() {
  if (!done() && started_.hasExpired(20000)) {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    return;
  }
  if (done() || !steps_[next_].condition()) return;
  // The action runs from a timer of its own: Qt never runs a timer's slot
  // again while it is still running, and an action that blocks would stop
  // the polling of the later steps.
  const std::size_t current = next_++;
  QTimer::singleShot(0, this, [this, current] { steps_[current].action(); });
}

}  // namespace almanox::test
