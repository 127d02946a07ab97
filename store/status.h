#pragma once

// The core reports, the window shows: an operation that can fail returns a
// Status, and whoever talks to the user turns its message into a dialog or a
// line on standard error. No exception crosses into the windows.

#include <string>
#include <utility>

namespace almanox {

class Status {
 public:
  static Status success() { return Status(); }
  static Status failure(std::string message) { return Status(std::move(message)); }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  // UTF-8 text meant for the user; empty on success.
  const std::string& message() const { return message_; }

 private:
  Status() = default;
  explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}

  bool failed_ = false;
  std::string message_;
};

}  // namespace almanox
