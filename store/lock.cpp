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

DataFileLock::DataFileLock(DataFileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFileLock& DataFileLock::operator=(DataFileLock&& other) noexcept {
  if (this != &other) {
    unlock();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

std::string DataFileLock::lockPathFor(const std::string& dataPath) {
  return dataPath + kLockSuffix;
}

LockResult DataFileLock::tryLock(const std::string& dataPath) {
  if (fd_ >= 0) return {};
  const std::string path = lockPathFor(dataPath);
  // The lock file is opened for reading too, to tell who holds it. O_NOFOLLOW
  // is not used: a data file reached through a link has its lock there too.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) {
    int error = errno;
    // A folder the user may read but not write: nothing can be saved there
    // anyway, so the lock is not what stops anyone.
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
      result.message = "The organiser is already open on \"" + dataPath + "\"" +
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
  writeOwnPid(fd);
  fd_ = fd;
  return {};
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
  // Closing the last descriptor releases the lock; the file stays.
  ::close(fd_);
  fd_ = -1;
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
