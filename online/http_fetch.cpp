#include "online/http_fetch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QStringDecoder>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "online/online_texts.h"
#include "ui/qt_text.h"

namespace almanox::gui {

namespace {

using Failure = FetchResult::Failure;

QString hostAndPort(const QUrl& url) {
  QString host = url.host();
  if (host.contains(QLatin1Char(':'))) host = QLatin1Char('[') + host + QLatin1Char(']');
  if (url.port() != -1) host += QLatin1Char(':') + QString::number(url.port());
  return host;
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
  const int defaultA = a.scheme() == QLatin1String("https") ? 443 : 80;
  const int defaultB = b.scheme() == QLatin1String("https") ? 443 : 80;
  return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(defaultA) == b.port(defaultB);
}

QString seconds(int ms) {
  if (ms % 1000 == 0) return QString::number(ms / 1000);
  return QLocale::c().toString(ms / 1000.0, 'g', 6);
}

QString bytesText(qint64 bytes) {
  if (bytes % (1 << 20) == 0)
    return QCoreApplication::translate("almanox::gui::HttpFetch", "%1 MiB").arg(bytes >> 20);
  if (bytes % 1024 == 0)
    return QCoreApplication::translate("almanox::gui::HttpFetch", "%1 KiB").arg(bytes >> 10);
  return QCoreApplication::translate("almanox::gui::HttpFetch", "%1 bytes").arg(bytes);
}

QByteArray charsetOf(const QByteArray& contentType) {
  for (const QByteArray& part : contentType.split(';')) {
    const QByteArray item = part.trimmed();
    if (item.toLower().startsWith("charset=")) {
      QByteArray value = item.mid(8).trimmed();
      if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
        value = value.mid(1, value.size() - 2);
      }
      return value.toLower();
    }
  }
  return {};
}

// One request of the chain, without following its redirect.
struct Hop {
  Failure failure = Failure::none;
  bool overallExpired = false;  // timedOut: the whole request's limit, not the idle one
  qint64 received = 0;
  QString saveError;  // other: why the body could not be saved
  int status = 0;
  QByteArray reason;
  QByteArray body;
  QByteArray contentType;
  QUrl location;
  QString error;  // Qt's description of a network error
  QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
};

Hop runOne(QNetworkAccessManager& manager, const QNetworkRequest& request, const HttpLimits& limits,
           QDeadlineTimer total) {
  Hop hop;
  QPointer<QNetworkReply> reply = manager.get(request);
  QEventLoop loop;
  QTimer idle;
  idle.setSingleShot(true);
  QTimer overall;
  overall.setSingleShot(true);
  bool finished = false;  // the finished() signal was seen

  auto stop = [&](Failure why) {
    if (finished || hop.failure != Failure::none) return;
    hop.failure = why;
    if (reply) reply->abort();
  };
  // Qt reads no further ahead than this, so that what a server sends faster
  // than it is taken (or without end) waits in the network, not in memory.
  constexpr qint64 kReadAhead = 1 << 20;
  reply->setReadBufferSize(std::min(limits.maxBytes + 1, kReadAhead));
  // Takes what has arrived, counting, and stops once one byte more than the
  // limit is there.
  auto take = [&] {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool save = limits.saveTo && status >= 200 && status < 300;
    while (hop.failure == Failure::none && reply->bytesAvailable() > 0) {
      const qint64 room = limits.maxBytes + 1 - hop.received;
      const QByteArray piece = reply->read(std::min(room, kReadAhead));
      if (piece.isEmpty()) break;
      hop.received += piece.size();
      if (hop.received > limits.maxBytes) {
        stop(Failure::tooLarge);
        break;
      }
      if (!save) {
        hop.body += piece;
      } else if (limits.saveTo->write(piece) != piece.size()) {
        hop.saveError = limits.saveTo->errorString();
        stop(Failure::other);
      }
    }
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > limits.maxBytes) stop(Failure::tooLarge);
  });
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
    idle.start(limits.idleMs);
    take();
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  QObject::connect(&idle, &QTimer::timeout, &loop, [&] { stop(Failure::timedOut); });
  QObject::connect(&overall, &QTimer::timeout, &loop, [&] {
    hop.overallExpired = hop.failure == Failure::none;
    stop(Failure::timedOut);
  });

  idle.start(limits.idleMs);
  overall.start(static_cast<int>(std::clamp<qint64>(total.remainingTime(), 1, 24 * 3600 * 1000)));
  if (!reply->isFinished()) loop.exec();
  idle.stop();
  overall.stop();

  // Deleted here rather than with the manager, so that the replies of a
  // chain of redirects do not pile up.
  std::unique_ptr<QNetworkReply> owned(reply.data());
  if (!finished && !reply->isFinished()) {
    // The loop ended without an answer: the program is quitting.
    reply->abort();
    hop.failure = Failure::cancelled;
    return hop;
  }
  if (hop.failure != Failure::none) return hop;

  take();
  if (hop.failure != Failure::none) return hop;
  hop.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  hop.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
  hop.contentType = reply->rawHeader("Content-Type");
  if (reply->hasRawHeader("Location")) {
    hop.location = QUrl::fromEncoded(reply->rawHeader("Location"));
  }
  hop.networkError = reply->error();
  hop.error = reply->errorString();
  return hop;
}

FetchResult failed(Failure why, const QString& message, int status = 0) {
  FetchResult result;
  result.failure = why;
  result.message = message;
  result.status = status;
  return result;
}

}  // namespace

FetchResult networkHttpGet(const QUrl& start, const Credentials& credentials,
                           const HttpLimits& limits) {
  QNetworkAccessManager manager;
  manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  const QDeadlineTimer total(limits.totalMs);
  QByteArray authorization;
  if (!credentials.user.isEmpty()) {
    authorization =
        "Basic " + (credentials.user + QLatin1Char(':') + credentials.password).toUtf8().toBase64();
  }

  QUrl url = start;
  QSet<QString> visited;
  for (int redirects = 0;; ++redirects) {
    visited.insert(url.toString(QUrl::FullyEncoded));
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Almanox/%1").arg(QLatin1String(kVersion)));
    // The login is the site's: a redirect to another site does not get it.
    if (!authorization.isEmpty() && sameOrigin(url, start)) {
      request.setRawHeader("Authorization", authorization);
    }

    const Hop hop = runOne(manager, request, limits, total);
    const QString address = shownAddress(url);
    switch (hop.failure) {
      case Failure::none:
        break;
      case Failure::cancelled:
        return failed(Failure::cancelled, QString());
      case Failure::tooLarge:
        return failed(
            Failure::tooLarge,
            QCoreApplication::translate("almanox::gui::HttpFetch",
                                        "The answer from %1 is larger than %2; it was not taken.")
                .arg(address, bytesText(limits.maxBytes)));
      case Failure::other:
        if (!hop.saveError.isEmpty()) {
          return failed(Failure::other,
                        QCoreApplication::translate("almanox::gui::HttpFetch",
                                                    "The answer from %1 could not be saved: %2")
                            .arg(address, hop.saveError));
        }
        return failed(hop.failure, hop.error);
      case Failure::timedOut:
        // The timer that fired says which limit it was; a coarse timer may
        // fire a little before the deadline it was set for.
        if (hop.overallExpired && limits.totalMs > limits.idleMs) {
          return failed(Failure::timedOut,
                        QCoreApplication::translate("almanox::gui::HttpFetch",
                                                    "%1 did not answer in full within %2 s.")
                            .arg(address, seconds(limits.totalMs)));
        }
        return failed(
            Failure::timedOut,
            QCoreApplication::translate("almanox::gui::HttpFetch", "%1 did not answer within %2 s.")
                .arg(address, seconds(limits.idleMs)));
      default:
        return failed(hop.failure, hop.error);
    }

    if (hop.status >= 300 && hop.status < 400 && hop.location.isValid() &&
        !hop.location.isEmpty()) {
      const QUrl next = url.resolved(hop.location);
      if (next.scheme() != QLatin1String("http") && next.scheme() != QLatin1String("https")) {
        return failed(
            Failure::other,
            QCoreApplication::translate("almanox::gui::HttpFetch",
                                        "%1 redirected to an address that is not http or https.")
                .arg(address),
            hop.status);
      }
      if (url.scheme() == QLatin1String("https") && next.scheme() == QLatin1String("http")) {
        return failed(
            Failure::insecureRedirect,
            QCoreApplication::translate("almanox::gui::HttpFetch",
                                        "%1 redirected from a secure to an insecure address (%2); "
                                        "it was not followed.")
                .arg(address, shownAddress(next)),
            hop.status);
      }
      if (limits.sameOriginOnly && !sameOrigin(next, start)) {
        return failed(
            Failure::otherOrigin,
            QCoreApplication::translate("almanox::gui::HttpFetch",
                                        "%1 redirected to another site (%2); it was not followed.")
                .arg(address, shownAddress(next)),
            hop.status);
      }
      if (visited.contains(next.toString(QUrl::FullyEncoded))) {
        return failed(
            Failure::redirectLoop,
            QCoreApplication::translate("almanox::gui::HttpFetch", "%1 redirects in a loop.")
                .arg(shownAddress(start)),
            hop.status);
      }
      if (redirects >= kMaxRedirects) {
        return failed(Failure::redirectLoop,
                      QCoreApplication::translate("almanox::gui::HttpFetch",
                                                  "%1 redirected more than %2 times.")
                          .arg(shownAddress(start))
                          .arg(kMaxRedirects),
                      hop.status);
      }
      url = next;
      continue;
    }

    if (hop.status != 0 && (hop.status < 200 || hop.status >= 300)) {
      QString status = QString::number(hop.status);
      if (!hop.reason.isEmpty()) status += QLatin1Char(' ') + QString::fromLatin1(hop.reason);
      return failed(
          Failure::httpStatus,
          QCoreApplication::translate("almanox::gui::HttpFetch", "%1 answered with HTTP status %2.")
              .arg(address, status),
          hop.status);
    }

    switch (hop.networkError) {
      case QNetworkReply::NoError:
        break;
      case QNetworkReply::ConnectionRefusedError:
        return failed(Failure::refused, QCoreApplication::translate("almanox::gui::HttpFetch",
                                                                    "%1 refused the connection.")
                                            .arg(hostAndPort(url)));
      case QNetworkReply::HostNotFoundError:
        return failed(
            Failure::hostNotFound,
            QCoreApplication::translate("almanox::gui::HttpFetch", "The host %1 was not found.")
                .arg(url.host()));
      case QNetworkReply::SslHandshakeFailedError:
      case QNetworkReply::TemporaryNetworkFailureError:
        if (url.scheme() == QLatin1String("https")) {
          return failed(Failure::secureConnection,
                        QCoreApplication::translate("almanox::gui::HttpFetch",
                                                    "No secure connection to %1 could be made: %2")
                            .arg(hostAndPort(url), hop.error));
        }
        [[fallthrough]];
      default:
        return failed(Failure::other, QCoreApplication::translate("almanox::gui::HttpFetch",
                                                                  "%1 could not be fetched: %2")
                                          .arg(address, hop.error));
    }
    if (hop.status == 0) {
      return failed(Failure::other, QCoreApplication::translate("almanox::gui::HttpFetch",
                                                                "%1 gave no HTTP answer.")
                                        .arg(address));
    }

    FetchResult result;
    result.status = hop.status;
    result.body = hop.body;
    result.received = hop.received;
    result.charset = charsetOf(hop.contentType);
    return result;
  }
}

}  // namespace almanox::gui
