#include "online/online_services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <ctime>

#include "online/network_module.h"
#include "store/atomic_file.h"
#include "ui/messages.h"

namespace almanox::gui {

namespace {

// The busy cursor for as long as a request runs.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

int secondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000; }

void removeUpdaterIn(const QDir& dir) {
  // The updater was written by a system whose file names ignore case, so any
  // spelling of the name is the same file.
  const QStringList names =
      dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    if (name.toLower() == QLatin1String("almanoxupdate.exe")) QFile::remove(dir.filePath(name));
  }
}

QString updateDirectoryOf(const OnlineSettings& settings, const QString& programDir) {
  if (settings.updateDir.empty()) return programDir;
  return QFile::decodeName(QByteArray::fromStdString(settings.updateDir));
}

}  // namespace

void OnlineServices::configure(const QString& programDir) {
  programDir_ = programDir;
  settings_ = loadSettings(processEnvironment(), QFile::encodeName(programDir).toStdString());
  texts_ = makeOnlineTexts(settings_.site);
  latestVersion.clear();
  problemsShown_ = false;
}

void OnlineServices::removeLeftOverUpdater(const QString& programDir) {
  removeUpdaterIn(QDir::current());
  const OnlineSettings settings =
      loadSettings(processEnvironment(), QFile::encodeName(programDir).toStdString());
  const QDir updates(updateDirectoryOf(settings, programDir));
  if (updates.exists() && updates != QDir::current()) removeUpdaterIn(updates);
  // A download cut short by a crash leaves its temporary file behind.
  if (updates.exists()) {
    removeStaleTemporaryFiles(
        QFile::encodeName(updates.filePath(QStringLiteral("AlmanoxUpdate.exe"))).toStdString(),
        std::time(nullptr));
  }
}

QString OnlineServices::siteAddress() const { return QString::fromStdString(settings_.site); }

QString OnlineServices::siteHost() const { return QUrl(siteAddress()).host(); }

QString OnlineServices::updateDirectory() const {
  return updateDirectoryOf(settings_, programDir_);
}

bool OnlineServices::ready(QWidget* parent) {
  const bool usable = !settings_.site.empty();
  if (!settings_.problems.empty() && (!problemsShown_ || !usable)) {
    problemsShown_ = true;
    QStringList lines;
    for (const std::string& problem : settings_.problems) {
      lines << fromMessage(problem);
    }
    showMessage(parent, MessageKind::warning, lines.join(QLatin1Char('\n')));
  }
  return usable;
}

HttpLimits OnlineServices::textLimits() const {
  return HttpLimits{settings_.timeoutMs, settings_.timeoutMs, kMaxTextBytes};
}

FetchResult OnlineServices::fetch(const std::string& url, const Credentials& credentials,
                                  const HttpLimits& limits) {
  const QUrl address = QUrl::fromEncoded(
      QByteArray::fromStdString(replaceTimestamp(url, secondsSinceMidnight())), QUrl::StrictMode);
  if (!address.isValid() || address.host().isEmpty()) {
    FetchResult invalid;
    invalid.failure = FetchResult::Failure::other;
    invalid.message = QCoreApplication::translate("almanox::gui::OnlineServices",
                                                  "The site's address is not usable.");
    return invalid;
  }
  BusyCursor busy;
  return httpGet(address, credentials, limits);
}

FetchResult OnlineServices::fetchText(const std::string& url) {
  return fetch(url, Credentials{}, textLimits());
}

FetchResult OnlineServices::fetchUpdater(const std::string& url, QIODevice* saveTo) {
  const int total = static_cast<int>(
      std::min<qint64>(qint64{settings_.timeoutMs} * kUpdaterTimeFactor, 24 * 3600 * 1000));
  HttpLimits limits{settings_.timeoutMs, total, kMaxUpdaterBytes};
  limits.saveTo = saveTo;
  return fetch(url, Credentials{}, limits);
}

FetchResult OnlineServices::fetchDigest(const std::string& url) {
  HttpLimits limits = textLimits();
  limits.sameOriginOnly = true;
  return fetch(url, Credentials{}, limits);
}

FetchResult OnlineServices::contactQuery(std::string_view type, std::string_view content,
                                         std::string_view email) {
  const Credentials login{QString::fromStdString(settings_.contactUser),
                          QString::fromStdString(settings_.contactPassword)};
  return fetch(contactQueryUrl(settings_.site, texts_, type, content, email), login, textLimits());
}

OnlineCheck OnlineServices::checkOnline() {
  const QUrl site(siteAddress());
  const QString host = site.host();
  if (host.isEmpty()) {
    return OnlineCheck{
        false, QCoreApplication::translate("OnlineServices",
                                           "The organiser has no web site to go to: its address is "
                                           "not set up.")};
  }

  BusyCursor busy;
  QString problem;
  const NetworkModule* network = networkModule(&problem);
  if (!network) return OnlineCheck{false, problem};
  const int port = site.port(site.scheme() == QLatin1String("https") ? 443 : 80);
  switch (network->reach(host, static_cast<quint16>(port), settings_.timeoutMs)) {
    case Reach::reached:
      return OnlineCheck{true, QString()};
    case Reach::notResolved:
      return OnlineCheck{
          false, QCoreApplication::translate("OnlineServices",
                                             "The web site %1 could not be found: this computer "
                                             "may be off line, or the name of the site is not "
                                             "known to its network.")
                     .arg(host)};
    case Reach::notConnected:
      break;
  }
  return OnlineCheck{false, QString()};
}

void showFetchFailure(QWidget* parent, const QString& what, const FetchResult& result) {
  if (result.failure == FetchResult::Failure::cancelled) return;
  showMessage(parent, MessageKind::warning, what + QLatin1Char('\n') + result.message);
}

}  // namespace almanox::gui
