// The sync's HTTP client against servers of this test on 127.0.0.1: one
// that answers every request with a body of a chosen size (the largest
// answer the client takes, 256 MiB, more than a listing of 5000 cards ever
// needs, is taken whole, and one byte more is refused), and ones whose pace
// depends on how many requests they hold at once (the client sends as many
// at once as the server answers fastest).

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/dav_http.h"

namespace almanox::dav {
namespace {

constexpr std::size_t kLimit = std::size_t{256} << 20;

// Answers each connection's request with 200 and `size` bytes of 'x', then
// closes it; a client that hangs up early ends the answer.
class SizedServer {
 public:
  explicit SizedServer(std::size_t size) : size_(size) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~SizedServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }
  int port() const { return port_; }
  std::size_t sent() const { return sent_; }

 private:
  void serve() {
    while (!stopping_) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
      const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                               std::to_string(size_) + "\r\nConnection: close\r\n\r\n";
      bool open = ::send(client, head.data(), head.size(), MSG_NOSIGNAL) ==
                  static_cast<ssize_t>(head.size());
      const std::string chunk(std::size_t{1} << 20, 'x');
      std::size_t left = size_;
      while (open && left > 0) {
        const ssize_t put =
            ::send(client, chunk.data(), std::min(left, chunk.size()), MSG_NOSIGNAL);
        open = put > 0;
        if (open) {
          left -= static_cast<std::size_t>(put);
          sent_ += static_cast<std::size_t>(put);
        }
      }
      ::close(client);
    }
  }

  std::size_t size_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> sent_{0};
};

TEST(SyncHttp, AnAnswerOfTheLimitIsTakenOneByteMoreIsRefused) {
  for (const std::size_t size : {kLimit, kLimit + 1}) {
    SizedServer server(size);
    ASSERT_NE(server.port(), 0);
    HttpClient client("", "", 30000);
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/listing";
    const HttpResult result = client.send(HttpRequest{"GET", url, {}, {}});
    if (size == kLimit) {
      ASSERT_TRUE(result.ok()) << result.message;
      EXPECT_EQ(result.response.status, 200);
      EXPECT_EQ(result.response.body.size(), kLimit);
      EXPECT_EQ(result.response.body.find_first_not_of('x'), std::string::npos);
    } else {
      EXPECT_EQ(result.failure, HttpFailure::other);
      EXPECT_EQ(result.message, "The answer of " + shownUrl(url) + " was too large.");
    }
  }
}

// Takes each connection in a thread of its own and answers its one request
// with 201 after a time that depends on how many requests it holds at that
// moment; with `oneAtATime` it works on one request at a time, the others
// waiting, as a server that takes a lock per write does. It notes for each
// request how many it held when the request came.
class PacedServer {
 public:
  PacedServer(std::function<std::chrono::milliseconds(int held)> pace, bool oneAtATime)
      : pace_(std::move(pace)), oneAtATime_(oneAtATime) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~PacedServer() {
    ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    for (std::thread& t : workers_) t.join();
    ::close(listener_);
  }
  int port() const { return port_; }
  std::vector<int> heldOnArrival() {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
  }

 private:
  void serve() {
    for (;;) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      workers_.emplace_back([this, client] { answer(client); });
    }
  }
  void answer(int client) {
    std::string request;
    char buffer[4096];
    std::size_t end = std::string::npos;
    std::size_t length = 0;
    while (end == std::string::npos || request.size() < end + 4 + length) {
      const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
      if (end == std::string::npos && (end = request.find("\r\n\r\n")) != std::string::npos) {
        const std::size_t at = request.find("Content-Length: ");
        if (at != std::string::npos && at < end) length = std::stoul(request.substr(at + 16));
      }
    }
    int held = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      held = ++holding_;
      held_.push_back(held);
    }
    {
      std::unique_lock<std::mutex> work(work_, std::defer_lock);
      if (oneAtATime_) work.lock();
      std::this_thread::sleep_for(pace_(held));
    }
    --holding_;
    const std::string head =
        "HTTP/1.1 201 Created\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(client, head.data(), head.size(), MSG_NOSIGNAL);
    ::close(client);
  }

  std::function<std::chrono::milliseconds(int)> pace_;
  bool oneAtATime_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::mutex work_;
  std::atomic<int> holding_{0};
  std::vector<int> held_;
};

std::vector<HttpRequest> uploads(int port, int count) {
  std::vector<HttpRequest> requests;
  for (int i = 0; i < count; ++i) {
    requests.push_back(
        {"PUT",
         "http://127.0.0.1:" + std::to_string(port) + "/c/" + std::to_string(i) + ".vcf",
         {"If-None-Match: *"},
         "BEGIN:VCARD\r\nEND:VCARD\r\n"});
  }
  return requests;
}

// A server far away answers each request after the same time however many
// it holds: the uploads go as many at once as allowed. A server that writes
// one item at a time and slows down with every request waiting (as one
// here did) gets them one by one once the widths are tried.
TEST(SyncHttp, UploadsGoAsManyAtOnceAsTheServerAnswersFastest) {
  using std::chrono::milliseconds;
  struct Case {
    const char* server;
    std::function<milliseconds(int)> pace;
    bool oneAtATime;
    int count;
    int heldAtLastAtLeast;  // the most held at once over the last quarter of the requests
    int heldAtLastAtMost;
    int heldAtLeastOnce;
  };
  const Case cases[] = {
      {"far away", [](int) { return milliseconds(30); }, false, 160, 4, 8, 8},
      {"one at a time, slower when crowded",
       [](int held) { return milliseconds(2 + 15 * (held - 1)); }, true, 240, 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    PacedServer server(c.pace, c.oneAtATime);
    ASSERT_NE(server.port(), 0);
    HttpClient client("", "", 30000);
    const std::vector<HttpResult> results = client.sendAll(uploads(server.port(), c.count), 8);
    ASSERT_EQ(results.size(), static_cast<std::size_t>(c.count));
    for (const HttpResult& result : results) {
      ASSERT_TRUE(result.ok()) << result.message;
      EXPECT_EQ(result.response.status, 201);
    }
    const std::vector<int> held = server.heldOnArrival();
    ASSERT_EQ(held.size(), static_cast<std::size_t>(c.count));
    EXPECT_GE(*std::max_element(held.begin(), held.end()), c.heldAtLeastOnce);
    const int heldAtLast = *std::max_element(held.end() - c.count / 4, held.end());
    EXPECT_LE(heldAtLast, c.heldAtLastAtMost);
    EXPECT_GE(heldAtLast, c.heldAtLastAtLeast);
  }
}

// The widths chosen for servers of known pace (answers per second at each
// width), including one whose pace changes on the way.
TEST(SyncHttp, TheWidthChosenIsTheNarrowestClearlyFastest) {
  struct Case {
    const char* server;
    std::size_t most;
    std::function<double(std::size_t width, std::size_t answered)> rate;
    std::size_t answers;
    std::size_t chosen;
  };
  const Case cases[] = {
      {"slower when crowded", 8, [](std::size_t w, std::size_t) { return 100.0 / (1 + 0.1 * w); },
       500, 1},
      {"far away", 8, [](std::size_t w, std::size_t) { return 20.0 * w; }, 500, 8},
      {"far away, at most 6", 6, [](std::size_t w, std::size_t) { return 20.0 * w; }, 500, 6},
      {"two workers", 8,
       [](std::size_t w, std::size_t) { return 50.0 * std::min<std::size_t>(w, 2); }, 500, 2},
      {"a little faster wide only", 8, [](std::size_t w, std::size_t) { return 100.0 + w; }, 500,
       1},
      {"one allowed", 1, [](std::size_t w, std::size_t) { return 20.0 * w; }, 500, 1},
      {"far away, then crowded", 8,
       [](std::size_t w, std::size_t answered) {
         return answered < 1500 ? 20.0 * w : 100.0 / (1 + 0.5 * w);
       },
       6000, 1},
      {"crowded, then far away", 8,
       [](std::size_t w, std::size_t answered) {
         return answered < 1500 ? 100.0 / (1 + 0.5 * w) : 20.0 * w;
       },
       6000, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    InFlightChooser chooser(c.most);
    EXPECT_EQ(chooser.width(), 1u);
    for (std::size_t answered = 0; answered < c.answers; ++answered)
      chooser.record(1, 1.0 / c.rate(chooser.width(), answered));
    EXPECT_FALSE(chooser.trying());
    EXPECT_EQ(chooser.width(), c.chosen);
  }
}

}  // namespace
}  // namespace almanox::dav
