#pragma once

// HTTP/1.1 for the address-book and calendar sync, on libcurl, with no Qt:
// the command line and the window's sync thread use the same client. One
// client keeps its connections open for all the requests of a sync. The
// login goes with every request, as Basic authentication or Digest where
// the server asks for it, and only to the scheme, host and port of the
// address the user gave: an address that leads elsewhere is not followed.
// Basic, which carries the password as it is, is never sent over http to a
// host other than this machine. Messages name the address without any login
// and never hold the password.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace almanox::dav {

struct HttpResponse {
  int status = 0;
  std::string body;
  std::string etag;      // the ETag header, quotes kept as the server sent it
  std::string location;  // the Location header
};

enum class HttpFailure {
  none,
  notReached,  // no server answered at that address (refused, host unknown)
  timedOut,
  secureConnection,  // the TLS handshake or the certificate check failed
  cancelled,
  refused,  // not sent, or its answer not read: see the message
  other,
};

struct HttpResult {
  HttpFailure failure = HttpFailure::none;
  std::string message;  // for the user, when failed
  HttpResponse response;
  bool ok() const { return failure == HttpFailure::none; }
};

struct HttpRequest {
  std::string method;
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  // When set, the body of a 207 answer is given here piece by piece as it
  // arrives instead of being held in the response; false refuses the rest
  // of it (the request then fails with HttpFailure::refused).
  std::function<bool(std::string_view)> multistatusBody = {};
};

// How many requests go at once to one server. More in flight hide the
// time a request travels; but a server that writes one item at a time
// gains nothing from them, and one that takes a lock per write may even
// slow down (Radicale took twice as long for 600 uploads with 8 in flight
// as with one). So each width of 1, 2, 4 ... up to the most allowed is
// tried on a few answers, widening only while answers come clearly faster;
// the fastest is kept, and tried again against its neighbours now and
// then, as a server's pace may change as its collections grow.
class InFlightChooser {
 public:
  explicit InFlightChooser(std::size_t most);
  std::size_t width() const { return widths_[current_]; }
  // `answered` requests were answered within `seconds` at width().
  void record(std::size_t answered, double seconds);
  // Whether the widths are still being tried.
  bool trying() const { return trying_; }

  // Answers measured at each width (more for the wider ones, whose first
  // answers come while the width fills).
  static std::size_t answersToMeasure(std::size_t width) {
    return std::max<std::size_t>(16, 4 * width);
  }
  // A wider width is taken only if it answers this much faster.
  static constexpr double kClearlyFaster = 1.15;
  // Answers at the chosen width before the widths are tried again.
  static constexpr std::size_t kAnswersBetweenTrials = 1000;

 private:
  void choose();
  std::vector<std::size_t> widths_;
  std::vector<double> rates_;  // answers per second at each width; 0 when not measured
  std::size_t current_ = 0;
  bool trying_ = true;
  bool widening_ = true;              // the first trial: 1, 2, 4 ... while it pays
  std::vector<std::size_t> pending_;  // widths to measure next in a trial again
  std::size_t answered_ = 0;
  double seconds_ = 0;
};

class HttpClient {
 public:
  // `caFile`, when not empty, names the certificates the server's must be
  // signed by (for a server with a certificate of its own); else the
  // system's are used.
  HttpClient(std::string user, std::string password, int timeoutMs, std::string caFile = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Set from another thread, the flag ends the request under way and every
  // later one with HttpFailure::cancelled.
  void setCancelFlag(const std::atomic<bool>* cancel) { cancel_ = cancel; }
  bool cancelled() const { return cancel_ && cancel_->load(); }

  HttpResult send(const HttpRequest& request);
  // The requests, up to `inFlight` at once over connections kept open
  // between them, as many as this server answers fastest (InFlightChooser,
  // kept from one call to the next); a result for each, in their order. The
  // first goes alone, so that the login is settled before the others start.
  std::vector<HttpResult> sendAll(const std::vector<HttpRequest>& requests,
                                  std::size_t inFlight = 8);

  // Requests go only to the scheme, host and port of `url` (or, for an
  // http address, to https on the same host): one for anywhere else fails
  // with HttpFailure::refused, and nothing is sent, so that the login never
  // reaches another server whatever a server's answers name. Until it is
  // called, requests go where they are sent.
  void restrictTo(const std::string& url);
  // Why a request to `url` may not be sent; empty when it may.
  std::string refusal(const std::string& url) const;

  // Every request must be over within this many times the time limit, a
  // server that keeps sending slowly included.
  static constexpr int kWholeRequestFactor = 12;
  int wholeRequestMs() const { return timeoutMs_ * kWholeRequestFactor; }

  // Requests sent, for the report and the benchmarks.
  int requestCount() const { return requests_; }

 private:
  struct Transfer;
  bool refused(HttpResult& result, const std::string& url) const;
  bool clearTextOnly(const std::string& url) const;
  void prepare(void* handle, const HttpRequest& request, Transfer& transfer) const;
  bool finish(void* handle, int code, const HttpRequest& request, Transfer& transfer);

  void* curl_ = nullptr;
  void* multi_ = nullptr;
  std::vector<void*> parallel_;
  bool digest_ = false;  // the server asked for Digest
  std::string user_;
  std::string password_;
  int timeoutMs_;
  std::string caFile_;
  const std::atomic<bool>* cancel_ = nullptr;
  int requests_ = 0;
  std::unique_ptr<InFlightChooser> chooser_;
  std::string origin_;
};

// `reference` resolved against `base` (an absolute http(s) address); empty
// when it cannot be.
std::string resolveUrl(const std::string& base, const std::string& reference);
// "scheme://host:port" of an address, lower-cased; empty when it has none.
std::string originOf(const std::string& url);
// Whether a login given for `from` may go to `to`: the same scheme, host
// and port, or from http to https on the same host.
bool sameServer(const std::string& from, const std::string& to);
// The path of an address ("/" when it has none).
std::string pathOf(const std::string& url);
// The address without login, query or fragment, for messages.
std::string shownUrl(const std::string& url);
// Percent-decoded, so that two spellings of one path compare equal.
std::string decodedPath(std::string_view path);

}  // namespace almanox::dav
