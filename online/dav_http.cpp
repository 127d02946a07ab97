#include "online/dav_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>

namespace almanox::dav {
namespace {

void initialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Exchange {
  HttpResponse* response;
  std::size_t maxBytes;
  bool tooLarge = false;
  CURL* curl = nullptr;
  const std::function<bool(std::string_view)>* multistatusBody = nullptr;
  bool bodyRefused = false;
};

std::size_t takeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  const std::size_t n = size * count;
  if (exchange->multistatusBody && *exchange->multistatusBody) {
    long status = 0;
    curl_easy_getinfo(exchange->curl, CURLINFO_RESPONSE_CODE, &status);
    if (status == 207) {
      if ((*exchange->multistatusBody)(std::string_view(data, n))) return n;
      exchange->bodyRefused = true;
      return 0;
    }
  }
  if (exchange->response->body.size() + n > exchange->maxBytes) {
    exchange->tooLarge = true;
    return 0;
  }
  exchange->response->body.append(data, n);
  return n;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

std::size_t takeHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  const std::size_t n = size * count;
  std::string_view line(data, n);
  // A new status line (after a 100 Continue, say) starts the headers over.
  if (line.rfind("HTTP/", 0) == 0) {
    exchange->response->etag.clear();
    exchange->response->location.clear();
    return n;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return n;
  std::string name(line.substr(0, colon));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view value = trimmed(line.substr(colon + 1));
  if (name == "etag") exchange->response->etag = std::string(value);
  if (name == "location") exchange->response->location = std::string(value);
  return n;
}

int watchCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const std::atomic<bool>*>(user);
  return cancel && cancel->load() ? 1 : 0;
}

std::string seconds(long long ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", static_cast<double>(ms) / 1000.0);
  return text;
}

// Answers of the address book can be large (5000 cards in one listing), but
// nothing a sync asks for comes near this.
constexpr std::size_t kMaxAnswerBytes = std::size_t{256} << 20;

bool isLoopback(const std::string& host) {
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

InFlightChooser::InFlightChooser(std::size_t most) {
  most = std::max<std::size_t>(1, most);
  for (std::size_t width = 1; width < most; width *= 2) widths_.push_back(width);
  widths_.push_back(most);
  rates_.assign(widths_.size(), 0.0);
}

void InFlightChooser::record(std::size_t answered, double seconds) {
  answered_ += answered;
  seconds_ += seconds;
  if (!trying_) {
    if (answered_ < kAnswersBetweenTrials) return;
    // Tried again: the chosen width, then its neighbours, so that a server
    // whose pace changed is followed.
    answered_ = 0;
    seconds_ = 0;
    std::fill(rates_.begin(), rates_.end(), 0.0);
    pending_.clear();
    if (current_ > 0) pending_.push_back(current_ - 1);
    if (current_ + 1 < widths_.size()) pending_.push_back(current_ + 1);
    widening_ = false;
    trying_ = true;
    return;
  }
  if (answered_ < answersToMeasure(width())) return;
  rates_[current_] = static_cast<double>(answered_) / std::max(seconds_, 1e-6);
  answered_ = 0;
  seconds_ = 0;
  if (!pending_.empty()) {
    current_ = pending_.front();
    pending_.erase(pending_.begin());
    return;
  }
  // Wider only while it pays: a width not clearly faster than the one
  // before it ends the trial (the wider ones would be no faster).
  const bool paid = current_ == 0 || rates_[current_] >= rates_[current_ - 1] * kClearlyFaster;
  if (widening_ && paid && current_ + 1 < widths_.size()) {
    ++current_;
    return;
  }
  choose();
}

void InFlightChooser::choose() {
  // The narrowest measured width unless a wider one is clearly faster.
  std::size_t best = widths_.size();
  for (std::size_t i = 0; i < widths_.size(); ++i) {
    if (rates_[i] <= 0) continue;
    if (best == widths_.size() || rates_[i] >= rates_[best] * kClearlyFaster) best = i;
  }
  current_ = best == widths_.size() ? 0 : best;
  trying_ = false;
  answered_ = 0;
  seconds_ = 0;
}

HttpClient::HttpClient(std::string user, std::string password, int timeoutMs, std::string caFile)
    : user_(std::move(user)),
      password_(std::move(password)),
      timeoutMs_(timeoutMs),
      caFile_(std::move(caFile)) {
  initialiseOnce();
  curl_ = curl_easy_init();
}

HttpClient::~HttpClient() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  for (void* handle : parallel_) {
    if (multi) curl_multi_remove_handle(multi, static_cast<CURL*>(handle));
    curl_easy_cleanup(static_cast<CURL*>(handle));
  }
  if (multi) curl_multi_cleanup(multi);
  if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
  // The password is not left behind in freed memory.
  std::fill(password_.begin(), password_.end(), '\0');
}

struct HttpClient::Transfer {
  HttpResult result;
  Exchange exchange{&result.response, kMaxAnswerBytes};
  curl_slist* headers = nullptr;
  std::chrono::steady_clock::time_point started;
  ~Transfer() { curl_slist_free_all(headers); }
};

void HttpClient::restrictTo(const std::string& url) { origin_ = originOf(url); }

std::string HttpClient::refusal(const std::string& url) const {
  if (origin_.empty() || sameServer(origin_, url)) return {};
  return "The sync sent nothing to " + shownUrl(url) + ": the login goes only to " + origin_ +
         ", the server named in the settings.";
}

bool HttpClient::refused(HttpResult& result, const std::string& url) const {
  if (cancelled()) {
    result.failure = HttpFailure::cancelled;
    result.message = "The sync was cancelled.";
    return true;
  }
  if (std::string why = refusal(url); !why.empty()) {
    result.failure = HttpFailure::refused;
    result.message = std::move(why);
    return true;
  }
  return false;
}

// Basic sends the password as it is: over http it goes only to this
// machine's own server. Elsewhere over http only Digest is offered.
bool HttpClient::clearTextOnly(const std::string& url) const {
  const std::string origin = originOf(url);
  if (origin.rfind("http://", 0) != 0) return false;
  const std::size_t colon = origin.rfind(':');
  return !isLoopback(origin.substr(7, colon - 7));
}

void HttpClient::prepare(void* handle, const HttpRequest& request, Transfer& transfer) const {
  CURL* curl = static_cast<CURL*>(handle);
  // Options are set afresh for each request, without a reset: the handle
  // keeps its connection and the server's Digest challenge, so that later
  // requests answer it at once instead of being refused first.
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs_));
  // A stalled answer ends after the time limit; a long one that keeps
  // coming (a first download of thousands of cards) does not.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                   std::max(1L, static_cast<long>(timeoutMs_ / 1000)));
  // Nor does one that keeps coming a byte at a time: every request is over
  // within a whole-request limit.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(wholeRequestMs()));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
  if (!user_.empty()) {
    // Basic goes with the first request where it may (no round trip for
    // it); a server that asks for Digest gets Digest from then on.
    const bool digest = digest_ || clearTextOnly(request.url);
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH,
                     static_cast<long>(digest ? CURLAUTH_DIGEST : CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
  if (request.method == "GET") {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else if (request.method == "HEAD") {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
  }
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  for (const std::string& header : request.headers)
    transfer.headers = curl_slist_append(transfer.headers, header.c_str());
  // No "Expect: 100-continue" round trip before each upload.
  transfer.headers = curl_slist_append(transfer.headers, "Expect:");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, transfer.headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, takeBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer.exchange);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, takeHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer.exchange);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, watchCancel);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, cancel_);
  transfer.exchange.curl = curl;
  transfer.exchange.multistatusBody = &request.multistatusBody;
  transfer.started = std::chrono::steady_clock::now();
}

// After the answer: false when the request must go again (the server asked
// for Digest where Basic was tried).
bool HttpClient::finish(void* handle, int code, const HttpRequest& request, Transfer& transfer) {
  CURL* curl = static_cast<CURL*>(handle);
  HttpResult& result = transfer.result;
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  result.response.status = static_cast<int>(status);
  if (code == CURLE_OK) {
    if (status == 401 && !user_.empty()) {
      long offered = 0;
      curl_easy_getinfo(curl, CURLINFO_HTTPAUTH_AVAIL, &offered);
      const bool digestOffered = (offered & CURLAUTH_DIGEST) != 0;
      if (digestOffered && !digest_) {
        digest_ = true;
        return false;
      }
      if (!digestOffered && (offered & CURLAUTH_BASIC) && clearTextOnly(request.url)) {
        result.failure = HttpFailure::other;
        result.message = "The server at " + shownUrl(request.url) +
                         " asks for the password in clear (Basic login over http), which is "
                         "not sent: use its https address.";
      }
    }
    return true;
  }

  const std::string where = shownUrl(request.url);
  const CURLcode failed = static_cast<CURLcode>(code);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - transfer.started)
                        .count();
  switch (failed) {
    case CURLE_ABORTED_BY_CALLBACK:
      result.failure = HttpFailure::cancelled;
      result.message = "The sync was cancelled.";
      break;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      result.failure = HttpFailure::notReached;
      result.message = "No server answered at " + where + " (" + curl_easy_strerror(failed) + ").";
      break;
    case CURLE_OPERATION_TIMEDOUT:
      result.failure = HttpFailure::timedOut;
      if (took + 50 >= wholeRequestMs()) {
        result.message = "The " + request.method + " request to " + where +
                         " was not over within " + seconds(wholeRequestMs()) + " (" +
                         std::to_string(kWholeRequestFactor) +
                         " times the time limit, ALMANOX_HTTP_TIMEOUT): the server kept it "
                         "open, and the sync stopped there.";
      } else {
        result.message = "The server at " + where + " did not answer the " + request.method +
                         " request within " + seconds(timeoutMs_) + ".";
      }
      break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      result.failure = HttpFailure::secureConnection;
      result.message = "The secure connection to " + where + " failed (" +
                       curl_easy_strerror(failed) + "); nothing was sent.";
      break;
    case CURLE_WRITE_ERROR:
      if (transfer.exchange.bodyRefused) {
        result.failure = HttpFailure::refused;
        result.message = "The answer of " + where + " was refused.";
        break;
      }
      [[fallthrough]];
    default:
      result.failure = HttpFailure::other;
      result.message = transfer.exchange.tooLarge ? "The answer of " + where + " was too large."
                                                  : "The request to " + where + " failed (" +
                                                        curl_easy_strerror(failed) + ").";
      break;
  }
  return true;
}

HttpResult HttpClient::send(const HttpRequest& request) {
  HttpResult result;
  if (refused(result, request.url)) return result;
  CURL* curl = static_cast<CURL*>(curl_);
  if (!curl) {
    result.failure = HttpFailure::other;
    result.message = "The HTTP library could not be started.";
    return result;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    ++requests_;
    Transfer transfer;
    prepare(curl, request, transfer);
    const CURLcode code = curl_easy_perform(curl);
    if (finish(curl, code, request, transfer) || attempt == 1) return std::move(transfer.result);
  }
  return result;
}

std::vector<HttpResult> HttpClient::sendAll(const std::vector<HttpRequest>& requests,
                                            std::size_t inFlight) {
  std::vector<HttpResult> results(requests.size());
  if (requests.empty()) return results;
  // The first goes alone: it settles the login (Basic or Digest) before
  // the others start.
  results[0] = send(requests[0]);
  if (!results[0].ok()) {
    // What stopped the first (no server, the login, a cancel) stops all.
    for (std::size_t i = 1; i < requests.size(); ++i) results[i] = results[0];
    return results;
  }
  if (requests.size() == 1) return results;
  if (!multi_) multi_ = curl_multi_init();
  CURLM* multi = static_cast<CURLM*>(multi_);
  if (!multi) {
    for (std::size_t i = 1; i < requests.size(); ++i) results[i] = send(requests[i]);
    return results;
  }
  inFlight = std::max<std::size_t>(1, inFlight);
  while (parallel_.size() < inFlight) {
    CURL* handle = curl_easy_init();
    if (!handle) break;
    parallel_.push_back(handle);
  }
  if (parallel_.empty()) {
    for (std::size_t i = 1; i < requests.size(); ++i) results[i] = send(requests[i]);
    return results;
  }
  struct Slot {
    std::size_t index = 0;
    int attempt = 0;
    std::unique_ptr<Transfer> transfer;
  };
  std::vector<Slot> slots(parallel_.size());
  std::vector<std::size_t> idle;
  for (std::size_t h = parallel_.size(); h-- > 0;) idle.push_back(h);
  std::vector<std::pair<std::size_t, int>> waiting;  // request index, attempt
  for (std::size_t i = requests.size(); i-- > 1;) waiting.push_back({i, 0});
  int running = 0;
  if (!chooser_) chooser_ = std::make_unique<InFlightChooser>(inFlight);
  auto width = [&] { return std::min(inFlight, chooser_->width()); };
  auto start = [&] {
    std::size_t started = 0;
    while (!idle.empty() && !waiting.empty() && static_cast<std::size_t>(running) < width()) {
      const std::size_t h = idle.back();
      idle.pop_back();
      Slot& slot = slots[h];
      slot.index = waiting.back().first;
      slot.attempt = waiting.back().second;
      waiting.pop_back();
      slot.transfer = std::make_unique<Transfer>();
      if (refused(slot.transfer->result, requests[slot.index].url)) {
        results[slot.index] = std::move(slot.transfer->result);
        idle.push_back(h);
        continue;
      }
      ++requests_;
      prepare(parallel_[h], requests[slot.index], *slot.transfer);
      curl_easy_setopt(static_cast<CURL*>(parallel_[h]), CURLOPT_PRIVATE,
                       reinterpret_cast<char*>(h));
      curl_multi_add_handle(multi, static_cast<CURL*>(parallel_[h]));
      ++running;
      ++started;
    }
    return started;
  };
  // The time between answers, for the chooser; what happens between two
  // calls (the sync making the next items) is not the server's.
  auto mark = std::chrono::steady_clock::now();
  start();
  while (running > 0) {
    int stillRunning = 0;
    if (curl_multi_perform(multi, &stillRunning) != CURLM_OK) break;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      const CURLcode code = message->data.result;
      char* tag = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, &tag);
      const std::size_t h = reinterpret_cast<std::size_t>(tag);
      curl_multi_remove_handle(multi, easy);
      --running;
      Slot& slot = slots[h];
      const auto now = std::chrono::steady_clock::now();
      chooser_->record(1, std::chrono::duration<double>(now - mark).count());
      mark = now;
      if (!finish(easy, code, requests[slot.index], *slot.transfer) && slot.attempt == 0) {
        waiting.push_back({slot.index, 1});
      } else {
        results[slot.index] = std::move(slot.transfer->result);
      }
      slot.transfer.reset();
      idle.push_back(h);
    }
    // A request just added is set going at once: waiting for its sockets
    // first would cost each request a wait of its own.
    if (start() == 0 && running > 0) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  return results;
}

namespace {

struct Url {
  CURLU* handle = curl_url();
  ~Url() { curl_url_cleanup(handle); }
  std::string get(CURLUPart part, unsigned flags = 0) const {
    char* text = nullptr;
    if (curl_url_get(handle, part, &text, flags) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl_free(text);
    return out;
  }
};

}  // namespace

std::string resolveUrl(const std::string& base, const std::string& reference) {
  Url url;
  if (curl_url_set(url.handle, CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return {};
  if (curl_url_set(url.handle, CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK) return {};
  // No login in a resolved address: it goes in the request's own options.
  curl_url_set(url.handle, CURLUPART_USER, nullptr, 0);
  curl_url_set(url.handle, CURLUPART_PASSWORD, nullptr, 0);
  curl_url_set(url.handle, CURLUPART_FRAGMENT, nullptr, 0);
  const std::string scheme = url.get(CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https") return {};
  return url.get(CURLUPART_URL);
}

std::string originOf(const std::string& address) {
  Url url;
  if (curl_url_set(url.handle, CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return {};
  std::string origin = url.get(CURLUPART_SCHEME) + "://" + url.get(CURLUPART_HOST) + ":" +
                       url.get(CURLUPART_PORT, CURLU_DEFAULT_PORT);
  for (char& c : origin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return origin;
}

bool sameServer(const std::string& from, const std::string& to) {
  const std::string a = originOf(from);
  const std::string b = originOf(to);
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  // "scheme://host:port" -> "host"
  auto host = [](const std::string& origin) {
    const std::size_t start = origin.find("://") + 3;
    return origin.substr(start, origin.rfind(':') - start);
  };
  return a.rfind("http://", 0) == 0 && b.rfind("https://", 0) == 0 && host(a) == host(b);
}

std::string pathOf(const std::string& address) {
  Url url;
  if (curl_url_set(url.handle, CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return "/";
  std::string path = url.get(CURLUPART_PATH);
  return path.empty() ? "/" : path;
}

std::string shownUrl(const std::string& address) {
  Url url;
  if (curl_url_set(url.handle, CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return "the server";
  curl_url_set(url.handle, CURLUPART_USER, nullptr, 0);
  curl_url_set(url.handle, CURLUPART_PASSWORD, nullptr, 0);
  curl_url_set(url.handle, CURLUPART_QUERY, nullptr, 0);
  curl_url_set(url.handle, CURLUPART_FRAGMENT, nullptr, 0);
  return url.get(CURLUPART_URL);
}

std::string decodedPath(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '%' && i + 2 < path.size() && hex(path[i + 1]) >= 0 && hex(path[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex(path[i + 1]) * 16 + hex(path[i + 2])));
      i += 2;
    } else {
      out.push_back(path[i]);
    }
  }
  return out;
}

}  // namespace almanox::dav
