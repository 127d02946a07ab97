#include "store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace almanox {
namespace {

std::string directoryOf(const std::string& path) {
  auto cut = path.find_last_of('/');
  if (cut == std::string::npos) return ".";
  if (cut == 0) return "/";
  return path.substr(0, cut);
}

std::string failure(const std::string& path, const char* what, int error) {
  return "Could not save \"" + path + "\" (" + what + ": " + std::strerror(error) +
         "). The previous file was left as it was.";
}

// The mode a new file would get: what the old file had, else 0666 less the
// umask, so replacing the file does not quietly change who may read it.
mode_t targetMode(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view bytes, int& error) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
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

}  // namespace

Status writeFileAtomically(const std::string& path, std::string_view bytes) {
  return writeFileAtomically(path, [bytes](const ByteSink& put) { put(bytes); });
}

Status writeFileAtomically(const std::string& path, const ByteProducer& produce,
                           Durability durability) {
  std::string dir = directoryOf(path);
  auto cut = path.find_last_of('/');
  std::string base = cut == std::string::npos ? path : path.substr(cut + 1);
  std::string pattern = dir + "/." + base + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');

  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return Status::failure(failure(path, "cannot create a file in its folder", errno));
  std::string tempPath(name.data());

  auto fail = [&](const char* what, int error) {
    if (fd >= 0) ::close(fd);
    ::unlink(tempPath.c_str());
    return Status::failure(failure(path, what, error));
  };

  // The bytes come in pieces, so a large file is never held whole in memory
  // just to be written; after the first failure the rest is not written.
  int error = 0;
  bool written = true;
  produce([&](std::string_view piece) {
    if (written && !piece.empty()) written = writeAll(fd, piece, error);
  });
  if (!written) return fail("writing failed", error);
  if (::fchmod(fd, targetMode(path)) != 0) return fail("cannot set its permissions", errno);
  if (durability == Durability::synced && ::fsync(fd) != 0) {
    return fail("writing to disk failed", errno);
  }
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail("writing to disk failed", errno);
  if (::rename(tempPath.c_str(), path.c_str()) != 0) return fail("cannot replace it", errno);

  if (durability == Durability::unsynced) return Status::success();
  // Make the rename itself durable; a failure here cannot undo the save, so
  // it is not reported.
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return Status::success();
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

std::size_t fileSizeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return 0;
  return static_cast<std::size_t>(st.st_size);
}

bool readFileInPieces(const std::string& path,
                      const std::function<void(std::string_view piece, bool last)>& take) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  std::vector<char> buffer(std::size_t{1} << 18);
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    take(std::string_view(buffer.data(), static_cast<std::size_t>(n)), n == 0);
    if (n == 0) break;
  }
  ::close(fd);
  return true;
}

}  // namespace almanox
