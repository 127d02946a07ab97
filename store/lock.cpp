#include "store/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace almanox {
namespace {

long readHolderPid(int fd) {
  char text[32] = {};
  ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  long pid = 0;
  for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
    pid = pid * 10 + (text[i] - '0');
  }
  return pid;
}

void writeOwnPid(int fd) {
  std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    ssize_t ignored = ::pwrite(fd, text.data(), text.size(), 0);
    (void)ignored;
  }
}

}  // namespace

DataFileLock::DataFileLock(DataFileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

DataFileLock& DataFileLock::operator=(DataFileLock&& other) noexcept {
  if (this != &other) {
    unlock();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

std::string DataFileLock::lockPathFor(const std::string& dataPath) {
  return dataPath + kLockSuffix;
}

LockResult DataFileLock::tryLock(const std::string& dataPath) {
  if (fd_ >= 0) return {};
  const std::string path = lockPathFor(dataPath);
  // A holder removes the lock file as it lets go, so a lock just taken may
  // be on a file that is no longer there under its name; the lock then
  // counts only once the name leads to the very file locked.
  for (int attempt = 0; attempt < 5; ++attempt) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
      int error = errno;
      return {LockOutcome::failed,
              "Could not make the lock file \"" + path + "\" (" + std::strerror(error) + ").", 0};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return {LockOutcome::failed, "\"" + path + "\" is not a regular file; it cannot be the lock.",
              0};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int error = errno;
      LockResult result;
      if (error == EWOULDBLOCK) {
        result.outcome = LockOutcome::held;
        result.holderPid = readHolderPid(fd);
        result.message =
            "The organiser is already open on \"" + dataPath + "\"" +
            (result.holderPid > 0 ? " (process " + std::to_string(result.holderPid) + ")"
                                  : std::string()) +
            ".";
      } else {
        result.outcome = LockOutcome::failed;
        result.message = "Could not lock \"" + path + "\" (" + std::strerror(error) + ").";
      }
      ::close(fd);
      return result;
    }
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || named.st_ino != st.st_ino ||
        named.st_dev != st.st_dev) {
      ::close(fd);
      continue;
    }
    writeOwnPid(fd);
    fd_ = fd;
    path_ = path;
    return {};
  }
  return {LockOutcome::failed, "Could not lock \"" + path + "\": it keeps being replaced.", 0};
}

LockResult DataFileLock::lockWaiting(const std::string& dataPath, int waitMilliseconds) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::milliseconds(waitMilliseconds);
  for (;;) {
    LockResult result = tryLock(dataPath);
    if (result.outcome != LockOutcome::held || Clock::now() >= until) return result;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
}

void DataFileLock::unlock() {
  if (fd_ < 0) return;
  // The name goes while the lock is still held, so that nobody locks the
  // file after it and believes it holds the lock; closing releases it.
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}

DataFileStamp DataFileStamp::of(const std::string& path) {
  DataFileStamp stamp;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = static_cast<unsigned long long>(st.st_dev);
  stamp.inode = static_cast<unsigned long long>(st.st_ino);
  stamp.size = static_cast<long long>(st.st_size);
  stamp.mtimeSeconds = static_cast<long long>(st.st_mtim.tv_sec);
  stamp.mtimeNanoseconds = st.st_mtim.tv_nsec;
  stamp.ctimeSeconds = static_cast<long long>(st.st_ctim.tv_sec);
  stamp.ctimeNanoseconds = st.st_ctim.tv_nsec;
  return stamp;
}

}  // namespace almanox
