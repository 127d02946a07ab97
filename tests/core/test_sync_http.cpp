// The sync's HTTP client against a server of this test on 127.0.0.1 that
// answers every request with a body of a chosen size: the largest answer the
// client takes (256 MiB, more than a listing of 5000 cards ever needs) is
// taken whole, and one byte more is refused.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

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

}  // namespace
}  // namespace almanox::dav
