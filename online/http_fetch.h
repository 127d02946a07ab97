#pragma once

// HTTP GET on Qt Network, bounded in time and size. The request runs while
// a local event loop keeps the program's windows repainting and taking
// input, so nothing freezes while the maker's site is slow; the call returns
// when the answer is complete, when a limit is reached, or when the program
// quits. Redirects are followed here rather than by Qt, so that a loop is
// recognised as one, a secure address never leads to an insecure one, and
// the login goes to the site it was meant for and to no other.
//
// The Authorization header is built here as well: Qt's own authenticator
// encodes a password that is not ASCII as Latin-1, where the site expects
// UTF-8.

#include <QByteArray>
#include <QString>
#include <QUrl>

class QIODevice;

namespace almanox::gui {

struct Credentials {
  QString user;  // no login is sent when empty
  QString password;
};

struct HttpLimits {
  int idleMs = 15000;   // the longest wait for the next part of the answer
  int totalMs = 15000;  // the longest the whole request may take
  // The largest answer taken. It holds on the bytes as they arrive: the
  // request stops as soon as one byte more has come, whatever the server
  // says of its length, and no more than a small buffer is read ahead.
  qint64 maxBytes = 1 << 20;
  // When set, the body of a successful answer goes here as it arrives
  // instead of into FetchResult::body, so that a large download is never
  // held in memory.
  QIODevice* saveTo = nullptr;
  // Redirects are followed only within the address's own scheme, host and
  // port, for an answer that must come from the site itself.
  bool sameOriginOnly = false;
};

struct FetchResult {
  enum class Failure {
    none,
    refused,
    hostNotFound,
    timedOut,
    httpStatus,
    redirectLoop,
    insecureRedirect,
    otherOrigin,  // a redirect away from the site, refused by sameOriginOnly
    tooLarge,
    secureConnection,
    cancelled,  // the program is quitting; nothing to tell the user
    other,
  };

  Failure failure = Failure::none;
  int status = 0;       // HTTP status of the last answer; 0 when none came
  QByteArray body;      // when ok and not saved elsewhere (HttpLimits::saveTo)
  qint64 received = 0;  // bytes of the body that arrived
  QByteArray charset;
  // Why it failed, for the user. It names the address (without any login or
  // query) and never holds a password.
  QString message;

  bool ok() const { return failure == Failure::none; }
};

inline constexpr int kMaxRedirects = 10;

FetchResult httpGet(const QUrl& url, const Credentials& credentials, const HttpLimits& limits);

// An address as the user is shown it: no login, no query.
QString shownAddress(const QUrl& url);

// The text of an answer: in the charset the server named, else UTF-8 when it
// is valid UTF-8, else the program's own code page 1253.
QString answerText(const FetchResult& result);

}  // namespace almanox::gui
