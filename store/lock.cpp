#include "store/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>

namespace almanox {
namespace {

LockHook& lockHook() {
  static LockHook hook;
  return hook;
}

void atStep(LockStep step, const std::string& lockPath) {
  if (const LockHook& hook = lockHook()) hook(step, lockPath);
}

// What the lock writes into its file: the process id and a line feed.
constexpr std::size_t kMaxLockBytes = 32;

// Reads what the lock file holds; false when it holds anything but what a
// lock of this program writes (nothing, or a process id), so that a file
// put at the lock's name for another purpose is never written or removed.
bool readLockText(int fd, long& pid) {
  char text[kMaxLockBytes + 1] = {};
  ssize_t n = ::pread(fd, text, sizeof text, 0);
  pid = 0;
  if (n < 0 || static_cast<std::size_t>(n) > kMaxLockBytes) return false;
  ssize_t i = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) pid = pid * 10 + (text[i] - '0');
  if (i < n && text[i] == '\n') ++i;
  return i == n;
}

void writeOwnPid(int fd) {
  std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    ssize_t ignored = ::pwrite(fd, text.data(), text.size(), 0);
    (void)ignored;
  }
}

std::string directoryOf(const std::string& path) {
  auto cut = path.find_last_of('/');
  if (cut == std::string::npos) return ".";
  if (cut == 0) return "/";
  return path.substr(0, cut);
}

std::string baseNameOf(const std::string& path) {
  auto cut = path.find_last_of('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

using Resolved = std::unique_ptr<char, void (*)(void*)>;

}  // namespace

void setLockHook(LockHook hook) { lockHook() = std::move(hook); }

DataFileLock::DataFileLock(DataFileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      dataFd_(std::exchange(other.dataFd_, -1)),
      path_(std::move(other.path_)) {}

DataFileLock& DataFileLock::operator=(DataFileLock&& other) noexcept {
  if (this != &other) {
    unlock();
    fd_ = std::exchange(other.fd_, -1);
    dataFd_ = std::exchange(other.dataFd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

std::string DataFileLock::lockPathFor(const std::string& dataPath) {
  // The file that is written is the one a symbolic link leads to, whatever
  // name it is reached by; every name of it shares its lock.
  std::string target = dataPath;
  struct stat link {};
  if (::lstat(dataPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    Resolved resolved(::realpath(dataPath.c_str(), nullptr), std::free);
    if (resolved) return std::string(resolved.get()) + kLockSuffix;
  }
  // A file with no link, or none yet: its folder, however it is spelt.
  Resolved folder(::realpath(directoryOf(target).c_str(), nullptr), std::free);
  if (!folder) return target + kLockSuffix;
  std::string dir = folder.get();
  if (dir.back() != '/') dir += '/';
  return dir + baseNameOf(target) + kLockSuffix;
}

LockResult DataFileLock::tryLock(const std::string& dataPath) {
  if (fd_ >= 0) return {};
  const std::string path = lockPathFor(dataPath);
  auto failed = [&](const std::string& why) {
    return LockResult{
        LockOutcome::failed,
        "Could not lock \"" + dataPath + "\": the lock file \"" + path + "\" " + why + ".", 0};
  };
  // A holder removes the lock file as it lets go, so a lock just taken may
  // be on a file that is no longer there under its name; the lock then
  // counts only once the name leads to the very file locked.
  for (int attempt = 0; attempt < 5; ++attempt) {
    // A lock file is made new where it can be; one already there is opened
    // as it is, never through a symbolic link, and written only when it
    // holds what a lock writes.
    bool made = true;
    int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0 && errno == EEXIST) {
      made = false;
      fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
      // Gone between the two opens: a holder let go.
      if (fd < 0 && errno == ENOENT) continue;
    }
    if (fd < 0) {
      int error = errno;
      if (error == ELOOP) return failed("is a symbolic link; it was not followed");
      if (error == EISDIR) return failed("is not a regular file; it was left as it is");
      return failed(std::string("cannot be opened (") + std::strerror(error) + ")");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      int error = errno;
      ::close(fd);
      return failed(std::string("cannot be looked at (") + std::strerror(error) + ")");
    }
    long pid = 0;
    const char* refused = nullptr;
    if (!S_ISREG(st.st_mode)) {
      refused = "is not a regular file";
    } else if (st.st_uid != ::geteuid()) {
      refused = "belongs to another user";
    } else if (st.st_nlink != 1) {
      refused = "has other names (hard links)";
    } else if (!made && !readLockText(fd, pid)) {
      refused = "holds something other than a lock";
    }
    if (refused) {
      ::close(fd);
      return failed(std::string(refused) +
                    "; it was left as it is, and nothing can be written until it is moved away");
    }
    atStep(LockStep::openedNotLocked, path);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int error = errno;
      LockResult result;
      if (error == EWOULDBLOCK) {
        result.outcome = LockOutcome::held;
        readLockText(fd, result.holderPid);
        result.message =
            "The organiser is already open on \"" + dataPath + "\"" +
            (result.holderPid > 0 ? " (process " + std::to_string(result.holderPid) + ")"
                                  : std::string()) +
            ".";
      } else {
        result = failed(std::string("cannot be locked (") + std::strerror(error) + ")");
      }
      ::close(fd);
      return result;
    }
    // Not the name's file any more (its holder removed it, or something else
    // was put there): the lock on it keeps nobody out, so it does not count.
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || named.st_ino != st.st_ino ||
        named.st_dev != st.st_dev) {
      ::close(fd);
      continue;
    }
    writeOwnPid(fd);
    fd_ = fd;
    path_ = path;
    // Another name of the same file (a hard link) has a lock file of its
    // own; the file itself, locked too, keeps the two apart. There is
    // nothing to share when there is no file yet.
    int dataFd = ::open(dataPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat data {};
    if (dataFd >= 0 && ::fstat(dataFd, &data) == 0 && S_ISREG(data.st_mode)) {
      if (::flock(dataFd, LOCK_EX | LOCK_NB) == 0) {
        dataFd_ = dataFd;
        return {};
      }
      if (errno == EWOULDBLOCK) {
        ::close(dataFd);
        unlock();
        return {LockOutcome::held,
                "The organiser is already open on \"" + dataPath +
                    "\" under another name of the same file (a hard link).",
                0};
      }
    }
    if (dataFd >= 0) ::close(dataFd);
    return {};
  }
  return failed("keeps being replaced");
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
  // file after it and believes it holds the lock; closing releases it. A
  // name that no longer leads to the file locked is another's, and stays.
  struct stat held {};
  struct stat named {};
  if (::fstat(fd_, &held) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
      held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
    ::unlink(path_.c_str());
  }
  atStep(LockStep::betweenReleaseSteps, path_);
  if (dataFd_ >= 0) ::close(dataFd_);
  dataFd_ = -1;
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
