#include "online/updater.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <memory>

#include "online/online_services.h"
#include "store/atomic_file.h"
#include "ui/messages.h"

namespace almanox::gui {

namespace {

constexpr QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther;

// The old updater, moved aside under its ".BAK" name while the new one is
// fetched, and put back unless the new one is in its place.
class OldUpdater {
 public:
  OldUpdater(QString target, QString backup)
      : target_(std::move(target)), backup_(std::move(backup)) {}
  ~OldUpdater() {
    if (!replaced_) restore();
  }
  OldUpdater(const OldUpdater&) = delete;
  OldUpdater& operator=(const OldUpdater&) = delete;

  // Deletes a stale backup and moves the old updater (if any) aside. False
  // with `error` set when that is impossible.
  bool moveAside(QString& error) {
    if (QFile::exists(backup_) && !QFile::remove(backup_)) {
      error = QCoreApplication::translate("almanox::gui::Updater",
                                          "The old backup %1 could not be deleted.")
                  .arg(backup_);
      return false;
    }
    if (!QFile::exists(target_)) return true;
    QFile old(target_);
    if (!old.rename(backup_)) {
      error = QCoreApplication::translate("almanox::gui::Updater",
                                          "The old updater %1 could not be moved aside: %2")
                  .arg(target_, old.errorString());
      return false;
    }
    movedAside_ = true;
    return true;
  }

  // The new updater is in place: the backup goes.
  void replaced() {
    replaced_ = true;
    if (movedAside_) QFile::remove(backup_);
  }

 private:
  void restore() {
    // Nothing unchecked may stay under the updater's name.
    if (QFile::exists(target_)) QFile::remove(target_);
    if (movedAside_) QFile::rename(backup_, target_);
  }

  QString target_;
  QString backup_;
  bool movedAside_ = false;
  bool replaced_ = false;
};

}  // namespace

bool downloadAndStartUpdater(OnlineServices& online, QWidget* parent) {
  const std::string& url = online.texts().updaterUrl;
  const QString name = QString::fromStdString(updaterFileName(url));
  const QDir dir(online.updateDirectory());
  if (name.isEmpty() || !dir.exists()) {
    showMessage(
        parent, MessageKind::warning,
        QCoreApplication::translate("almanox::gui::Updater",
                                    "The updater cannot be saved: the folder %1 is not there.")
            .arg(dir.path()));
    return false;
  }
  const QString target = dir.filePath(name);
  OldUpdater old(target,
                 dir.filePath(QString::fromStdString(updaterBackupName(name.toStdString()))));
  QString error;
  if (!old.moveAside(error)) {
    showMessage(
        parent, MessageKind::warning,
        QCoreApplication::translate("almanox::gui::Updater", "The update was not started.\n") +
            error);
    return false;
  }

  // The digest is what vouches for the program about to be started: it is
  // taken only from the site itself, over https, so that nobody between
  // here and the site can hand over one of their own.
  const std::string digestAddress = digestUrl(url);
  const QUrl digest(QString::fromStdString(digestAddress));
  if (digest.scheme() != QLatin1String("https") ||
      digest.host().compare(online.siteHost(), Qt::CaseInsensitive) != 0) {
    showMessage(parent, MessageKind::warning,
                QCoreApplication::translate(
                    "Updater",
                    "The updater was not downloaded: its SHA-256 checksum is taken only from the "
                    "site's own address over https, and the site's address (%1) is not one.")
                    .arg(online.siteAddress()));
    return false;
  }

  // Written to a temporary file beside the target as it arrives, never held
  // in memory; it takes the updater's name only once its digest matches.
  // (Held by pointer: a QTemporaryFile keeps its handle open until it goes,
  // and a program open for writing cannot be started.)
  auto file = std::make_unique<QTemporaryFile>(dir.filePath(
      QLatin1Char('.') + name + QLatin1String(kTempMarker) + QStringLiteral("XXXXXX")));
  QTemporaryFile& download = *file;
  if (!download.open()) {
    showMessage(
        parent, MessageKind::warning,
        QCoreApplication::translate("almanox::gui::Updater", "The update was not started.\n") +
            QCoreApplication::translate("Updater", "The updater cannot be saved in %1: %2")
                .arg(dir.path(), download.errorString()));
    return false;
  }
  const FetchResult fetched = online.fetchUpdater(url, &download);
  if (fetched.status == 404) {
    // The maker is told that the updater is missing from the site.
    const FetchResult told = online.contactQuery("UpdateError", url, "Updater missing");
    QString text = QCoreApplication::translate(
        "almanox::gui::Updater",
        "The updater is not on the site, so nothing was updated; your old updater was kept.");
    if (told.ok())
      text += QCoreApplication::translate("almanox::gui::Updater", " The maker has been told.");
    showMessage(parent, MessageKind::warning, text + QLatin1Char('\n') + fetched.message);
    return false;
  }
  if (!fetched.ok()) {
    showFetchFailure(parent,
                     QCoreApplication::translate("almanox::gui::Updater",
                                                 "The updater could not be downloaded."),
                     fetched);
    return false;
  }

  const FetchResult published = online.fetchDigest(digestAddress);
  if (!published.ok()) {
    showFetchFailure(
        parent,
        QCoreApplication::translate("almanox::gui::Updater",
                                    "The updater's SHA-256 checksum could not be fetched, so the "
                                    "updater was not started."),
        published);
    return false;
  }
  const std::optional<std::string> expected =
      parseSha256(std::string_view(published.body.constData(), published.body.size()));
  if (!expected) {
    showMessage(parent, MessageKind::warning,
                QCoreApplication::translate("almanox::gui::Updater",
                                            "The site's checksum for the updater is not a SHA-256 "
                                            "digest, so the updater was not started."));
    return false;
  }
  QCryptographicHash hash(QCryptographicHash::Sha256);
  const bool hashed = download.flush() && download.seek(0) && hash.addData(&download);
  if (!hashed || hash.result().toHex().toStdString() != *expected) {
    showMessage(parent, MessageKind::warning,
                QCoreApplication::translate(
                    "almanox::gui::Updater",
                    "The downloaded updater does not match the SHA-256 checksum the "
                    "site publishes for it, so the updater was not started. The "
                    "download was deleted, and your old updater was kept."));
    return false;
  }

  if (!download.setPermissions(kExecutable)) {
    showMessage(parent, MessageKind::warning,
                QCoreApplication::translate("almanox::gui::Updater",
                                            "The updater %1 could not be made executable.")
                    .arg(target));
    return false;
  }
  // On the disk before it takes the updater's name, as any save.
  if (::fsync(download.handle()) != 0 ||
      ::rename(QFile::encodeName(download.fileName()).constData(),
               QFile::encodeName(target).constData()) != 0) {
    showMessage(
        parent, MessageKind::warning,
        QCoreApplication::translate("almanox::gui::Updater", "The updater could not be saved.\n") +
            QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  download.setAutoRemove(false);
  file.reset();
  old.replaced();

  // Started directly, never through a shell, in its own folder.
  QProcess process;
  process.setProgram(target);
  process.setWorkingDirectory(dir.path());
  if (!process.startDetached()) {
    showMessage(parent, MessageKind::warning,
                QCoreApplication::translate("almanox::gui::Updater",
                                            "The updater %1 could not be started: %2")
                    .arg(target, process.errorString()));
    return false;
  }
  return true;
}

}  // namespace almanox::gui
