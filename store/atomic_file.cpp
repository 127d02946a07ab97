#include "store/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace almanox {
namespace {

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

// The folder a file goes to, as an absolute path, so that the user can find
// it whatever directory the program was started from.
std::string folderOf(const std::string& path) {
  std::string dir = directoryOf(path);
  std::unique_ptr<char, void (*)(void*)> resolved(::realpath(dir.c_str(), nullptr), std::free);
  if (resolved) return resolved.get();
  if (!dir.empty() && dir[0] == '/') return dir;
  std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
  if (!cwd) return dir;
  return dir == "." ? std::string(cwd.get()) : std::string(cwd.get()) + "/" + dir;
}

// What became of the file that was there: said only when there was one.
enum class Old { existed, none };

std::string saying(const std::string& path, const std::string& reason, Old old) {
  std::string text =
      "Could not save \"" + path + "\" in the folder \"" + folderOf(path) + "\"" + reason + ".";
  if (old == Old::existed) text += " The previous file was left as it was.";
  return text;
}

std::string failure(const std::string& path, const std::string& what, int error, Old old) {
  return saying(path, std::string(" (") + what + ": " + std::strerror(error) + ")", old);
}

std::string refusal(const std::string& path, const std::string& why, Old old) {
  return saying(path, ": " + why, old);
}

// The mode a new file gets: 0666 less the umask, as any program's new file.
mode_t newFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Whether the file's owner side lets the user write it. Root may write
// anything, so for root the owner's write bit decides: a file its owner made
// read-only stays read-only when root saves it too.
bool mayWrite(const std::string& path, const struct stat& st, int& error) {
  if (::geteuid() == 0) {
    error = 0;
    return (st.st_mode & S_IWUSR) != 0;
  }
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return true;
  error = errno;
  return false;
}

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a directory, not a file";
  if (S_ISFIFO(mode)) return "it is a pipe (FIFO), not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

ReadCall& readCall() {
  static ReadCall call;
  return call;
}

ssize_t readSome(int fd, void* buffer, std::size_t size) {
  const ReadCall& call = readCall();
  return call ? call(fd, buffer, size) : ::read(fd, buffer, size);
}

WriteCalls& writeCalls() {
  static WriteCalls calls;
  return calls;
}

ssize_t writeSome(int fd, const void* data, std::size_t size) {
  const WriteCalls& calls = writeCalls();
  return calls.write ? calls.write(fd, data, size) : ::write(fd, data, size);
}

int reserveRoom(int fd, off_t size) {
  const WriteCalls& calls = writeCalls();
  if (calls.reserve) return calls.reserve(fd, size);
#if defined(__linux__) && defined(FALLOC_FL_KEEP_SIZE)
  return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size);
#else
  errno = EOPNOTSUPP;
  return -1;
#endif
}

int renameFile(const char* from, const char* to) {
  const WriteCalls& calls = writeCalls();
  return calls.rename ? calls.rename(from, to) : ::rename(from, to);
}

FileRead readFailure(const std::string& path, const std::string& why) {
  return FileRead{ReadOutcome::failed, "Could not read \"" + path + "\": " + why + "."};
}

class FdCloser {
 public:
  explicit FdCloser(int fd) : fd_(fd) {}
  ~FdCloser() {
    if (fd_ >= 0) ::close(fd_);
  }
  FdCloser(const FdCloser&) = delete;
  FdCloser& operator=(const FdCloser&) = delete;

 private:
  int fd_;
};

// ".<base>.almanox-tmp-XXXXXX" for any base, or, as earlier versions named
// them, ".<legacyBase>.tmp-XXXXXX".
bool isTemporaryName(std::string_view name, std::string_view legacyBase) {
  constexpr std::size_t kRandom = 6;
  if (name.size() < 1 + kRandom || name[0] != '.') return false;
  for (char c : name.substr(name.size() - kRandom)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  std::string_view head = name.substr(0, name.size() - kRandom);
  std::string_view marker = kTempMarker;
  if (head.size() > 1 + marker.size() && head.ends_with(marker)) return true;
  // The ".<name>.tmp-" of earlier versions.
  constexpr std::string_view kLegacyEnd = ".tmp-";
  return head.size() == 1 + legacyBase.size() + kLegacyEnd.size() &&
         head.substr(1, legacyBase.size()) == legacyBase && head.ends_with(kLegacyEnd);
}

int removeStaleIn(const std::string& dir, const std::string& base, std::time_t now,
                  int maxAgeSeconds) {
  std::unique_ptr<DIR, int (*)(DIR*)> handle(::opendir(dir.c_str()), ::closedir);
  if (!handle) return 0;
  int removed = 0;
  while (dirent* entry = ::readdir(handle.get())) {
    if (!isTemporaryName(entry->d_name, base)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(handle.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || now - st.st_mtime <= maxAgeSeconds) continue;
    if (::unlinkat(::dirfd(handle.get()), entry->d_name, 0) == 0) ++removed;
  }
  return removed;
}

}  // namespace

bool writeAll(int fd, std::string_view bytes, int& error) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = writeSome(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

Status writeFileAtomically(const std::string& path, std::string_view bytes, std::string* notice,
                           mode_t maxMode) {
  return writeFileAtomically(
      path, [bytes](const ByteSink& put) { put(bytes); }, Durability::synced, notice, 0, maxMode);
}

namespace {

Status writeAtomically(const std::string& path, const ByteProducer& produce, Durability durability,
                       std::string* notice, bool followLinks, std::size_t expectedBytes,
                       mode_t maxMode) {
  if (notice) notice->clear();

  // What is replaced: the file itself, or the file its symbolic link leads
  // to, so that the link stays and the data lands where it is read from.
  std::string target = path;
  struct stat old {};
  bool exists = false;
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0) {
    if (S_ISLNK(link.st_mode) && !followLinks) {
      // The rename below replaces a link itself; a file it leads to is
      // never written.
      return Status::failure(refusal(path, "it is a symbolic link", Old::existed));
    }
    if (S_ISLNK(link.st_mode)) {
      std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), std::free);
      if (!resolved) {
        return Status::failure(
            failure(path, "cannot follow its symbolic link", errno, Old::existed));
      }
      target = resolved.get();
    }
    if (::stat(target.c_str(), &old) != 0) {
      return Status::failure(failure(path, "cannot look at it", errno, Old::existed));
    }
    exists = true;
  } else if (errno != ENOENT) {
    // Whether there is a file could not be told: nothing is said of it.
    return Status::failure(failure(path, "cannot look at it", errno, Old::none));
  }

  if (exists) {
    if (!S_ISREG(old.st_mode))
      return Status::failure(refusal(path, kindOf(old.st_mode), Old::existed));
    int error = 0;
    if (!mayWrite(target, old, error)) {
      std::string why = "the file is read-only";
      why += error != 0 ? std::string(" (") + std::strerror(error) + ")"
                        : std::string(" (its permissions allow no writing)");
      return Status::failure(refusal(path, why, Old::existed));
    }
  }

  std::string dir = directoryOf(target);
  std::string pattern = dir + "/." + baseNameOf(target) + kTempMarker + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');

  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  const Old before = exists ? Old::existed : Old::none;
  if (fd < 0) {
    return Status::failure(failure(path, "cannot create a file in its folder", errno, before));
  }
  std::string tempPath(name.data());
  // mkostemp makes the file 0600; a narrower bound applies before any byte.
  if ((maxMode & 0600) != 0600 && ::fchmod(fd, 0600 & maxMode) != 0) {
    int error = errno;
    ::close(fd);
    ::unlink(tempPath.c_str());
    return Status::failure(failure(path, "cannot set its permissions", error, before));
  }

  auto fail = [&](const char* what, int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(tempPath.c_str());
    return Status::failure(failure(path, what, error, before));
  };

  // The room is taken beyond the file's end (its size stays 0), so that the
  // file is never longer than what was written. A file system that has no
  // such call, or no room, is written to as without it; what a failed call
  // may have taken is given back at once, for the bytes themselves.
  bool reserved = false;
  if (expectedBytes > 0) {
    reserved = reserveRoom(fd, static_cast<off_t>(expectedBytes)) == 0;
    if (!reserved && ::ftruncate(fd, 0) != 0) return fail("cannot write to it", errno);
  }

  // The bytes come in pieces, so a large file is never held whole in memory
  // just to be written; after the first failure the rest is not written.
  int error = 0;
  bool written = true;
  // For a synced file the disk is set to work on each megabyte as soon as it
  // is written, so that the sync at the end waits for less.
  off_t offset = 0;
  off_t started = 0;
  // A producer that gives up (by throwing) leaves no temporary file behind
  // and the target as it was.
  try {
    produce([&](std::string_view piece) {
      if (written && !piece.empty()) written = writeAll(fd, piece, error);
      offset += static_cast<off_t>(piece.size());
      if (written && durability == Durability::synced && offset - started >= (off_t{1} << 20)) {
        ::sync_file_range(fd, started, offset - started, SYNC_FILE_RANGE_WRITE);
        started = offset;
      }
    });
  } catch (...) {
    ::close(fd);
    ::unlink(tempPath.c_str());
    throw;
  }
  if (!written) return fail("writing failed", error);
  // Room the bytes did not use is given back (a cut at the file's own size
  // frees the blocks after it).
  if (reserved && offset < static_cast<off_t>(expectedBytes) && ::ftruncate(fd, offset) != 0) {
    return fail("writing failed", errno);
  }
  if (exists) {
    // The new file is the old one's successor: same owner, group and mode.
    // The owner first, since changing it may clear mode bits.
    struct stat made {};
    if (::fstat(fd, &made) != 0) return fail("cannot look at the new file", errno);
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
      return fail("cannot keep its owner and group", errno);
    }
    const mode_t wanted = old.st_mode & 07777 & maxMode;
    if (::fchmod(fd, wanted) != 0) return fail("cannot keep its permissions", errno);
    if (::fstat(fd, &made) != 0) return fail("cannot look at the new file", errno);
    if ((made.st_mode & 07777) != wanted) return fail("cannot keep its permissions", EPERM);
  } else if (::fchmod(fd, newFileMode() & maxMode) != 0) {
    return fail("cannot set its permissions", errno);
  }
  if (durability == Durability::synced && syncToDisk(fd) != 0) {
    return fail("writing to disk failed", errno);
  }
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail("writing to disk failed", errno);
  if (renameFile(tempPath.c_str(), target.c_str()) != 0) return fail("cannot replace it", errno);

  // Make the rename itself durable; a failure here cannot undo the save, so
  // it is not reported.
  if (durability == Durability::synced) {
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
      syncToDisk(dirFd);
      ::close(dirFd);
    }
  }

  if (exists && old.st_nlink > 1 && notice) {
    auto others = static_cast<unsigned long>(old.st_nlink - 1);
    *notice = "\"" + path + "\" was saved. It had " + std::to_string(others) +
              (others == 1 ? " other name (a hard link), which keeps"
                           : " other names (hard links), which keep") +
              " the earlier content; only \"" + path + "\" holds what was saved now.";
  }
  return Status::success();
}

}  // namespace

Status writeFileAtomically(const std::string& path, const ByteProducer& produce,
                           Durability durability, std::string* notice, std::size_t expectedBytes,
                           mode_t maxMode) {
  return writeAtomically(path, produce, durability, notice, true, expectedBytes, maxMode);
}

Status resolveCopyPath(const std::string& path, std::string& target) {
  target = path;
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return Status::success();
  auto refused = [&](const std::string& why) {
    return Status::failure("Nothing was written to \"" + path + "\": " + why + ".");
  };
  if (link.st_uid != ::geteuid()) {
    return refused("it is a symbolic link that belongs to another user (user id " +
                   std::to_string(link.st_uid) + "), so it was not followed");
  }
  using Resolved = std::unique_ptr<char, void (*)(void*)>;
  Resolved folder(::realpath(directoryOf(path).c_str(), nullptr), std::free);
  Resolved resolved(::realpath(path.c_str(), nullptr), std::free);
  if (!folder || !resolved) {
    return refused("it is a symbolic link that leads to no file, so it was not followed");
  }
  std::string inside = folder.get();
  if (inside.back() != '/') inside += '/';
  if (std::string_view(resolved.get()).substr(0, inside.size()) != inside) {
    return refused("it is a symbolic link to \"" + std::string(resolved.get()) +
                   "\", outside its folder, so it was not followed");
  }
  target = resolved.get();
  return Status::success();
}

Status writeCopyAtomically(const std::string& path, const ByteProducer& produce,
                           Durability durability) {
  std::string target;
  if (Status allowed = resolveCopyPath(path, target); !allowed.ok()) return allowed;
  return writeAtomically(target, produce, durability, nullptr, false, 0, 07777);
}

int removeStaleTemporaryFiles(const std::string& path, std::time_t now, int maxAgeSeconds) {
  int removed = removeStaleIn(directoryOf(path), baseNameOf(path), now, maxAgeSeconds);
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), std::free);
    if (resolved) {
      std::string target = resolved.get();
      removed += removeStaleIn(directoryOf(target), baseNameOf(target), now, maxAgeSeconds);
    }
  }
  return removed;
}

FileRead readWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  std::size_t size = fileSizeOf(path);
  if (size <= kMaxReadBytes) bytes.reserve(size);
  FileRead read =
      readFileInPieces(path, [&](std::string_view piece, bool) { bytes.append(piece); });
  if (!read.ok()) {
    bytes.clear();
    bytes.shrink_to_fit();
  }
  return read;
}

std::size_t fileSizeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return 0;
  return static_cast<std::size_t>(st.st_size);
}

FileRead readFileInPieces(const std::string& path,
                          const std::function<void(std::string_view piece, bool last)>& take) {
  // O_NONBLOCK so that opening a pipe nobody writes to returns at once
  // instead of waiting; the check below then turns it away.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    int error = errno;
    if (error == ENOENT) {
      // A link whose target is gone is a file that could not be read, not
      // a first use: saving would put a new file where the link points.
      struct stat link {};
      if (::lstat(path.c_str(), &link) == 0) {
        return readFailure(path, "it is a symbolic link to a file that does not exist");
      }
      return FileRead{ReadOutcome::missing, {}};
    }
    return readFailure(path, std::strerror(error));
  }
  FdCloser closer(fd);

  struct stat st {};
  if (::fstat(fd, &st) != 0) return readFailure(path, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return readFailure(path, kindOf(st.st_mode));
  const std::string tooLarge = "it is larger than " + std::to_string(kMaxReadBytes >> 20) +
                               " MiB, more than any data file holds";
  if (static_cast<unsigned long long>(st.st_size) > kMaxReadBytes) {
    return readFailure(path, tooLarge);
  }

  // Left uninitialised: the read fills what is used.
  // 64 KB: fits the cache, and costs few pages of fresh memory to touch.
  constexpr std::size_t kPiece = std::size_t{1} << 16;
  auto buffer = std::make_unique_for_overwrite<char[]>(kPiece);
  std::size_t total = 0;
  for (;;) {
    ssize_t n = readSome(fd, buffer.get(), kPiece);
    if (n < 0) {
      if (errno == EINTR) continue;
      return readFailure(
          path, std::string(std::strerror(errno)) + " (after " + std::to_string(total) + " bytes)");
    }
    total += static_cast<std::size_t>(n);
    // The size was checked before, but a file may grow while it is read.
    if (total > kMaxReadBytes) return readFailure(path, tooLarge);
    take(std::string_view(buffer.get(), static_cast<std::size_t>(n)), n == 0);
    if (n == 0) break;
  }
  return FileRead{};
}

void setReadCall(ReadCall call) { readCall() = std::move(call); }

void setWriteCalls(WriteCalls calls) { writeCalls() = std::move(calls); }

int syncToDisk(int fd) {
  const WriteCalls& calls = writeCalls();
  return calls.fsync ? calls.fsync(fd) : ::fsync(fd);
}

bool isSameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace almanox
