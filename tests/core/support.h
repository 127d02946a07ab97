#pragma once

// Helpers the core tests share: a scratch directory per test, whole-file
// reads and writes, and the fixtures under tests/data. Everything touches
// real files, because the store's promises are about real files.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "store/atomic_file.h"
#include "store/records.h"

namespace almanox::test {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the test ends.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "almanox-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
      ADD_FAILURE() << "mkdtemp failed for " << pattern;
      return;
    }
    path_ = name.data();
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  // The names in the directory, sorted, so a stray temporary file shows.
  std::vector<std::string> names() const { return namesIn(path_); }
  static std::vector<std::string> namesIn(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      out.push_back(entry.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::string path_;
};

inline std::string fixturePath(const std::string& name) {
  return std::string(ALMANOX_TEST_DATA) + "/" + name;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

inline std::string readFixture(const std::string& name) { return readFile(fixturePath(name)); }

// Two tables of 5000 x 21 texts are several megabytes: never on the stack.
inline std::unique_ptr<Store> newStore() { return std::make_unique<Store>(); }

// Every field of every slot of both tables, and the two counts.
inline void expectSameTables(const Store& expected, const Store& actual) {
  EXPECT_EQ(expected.contactCount, actual.contactCount);
  EXPECT_EQ(expected.todoCount, actual.todoCount);
  int mismatches = 0;
  for (const auto& [tag, a, b] : {std::tuple{"contact", &expected.contacts, &actual.contacts},
                                  std::tuple{"to-do", &expected.todos, &actual.todos}}) {
    for (int slot = 1; slot <= kSlots && mismatches < 10; ++slot) {
      for (int field = 1; field <= kFields; ++field) {
        if (a->field(slot, field) != b->field(slot, field)) {
          ++mismatches;
          ADD_FAILURE() << tag << " slot " << slot << " field " << field << ": expected \""
                        << a->field(slot, field) << "\", got \"" << b->field(slot, field) << "\"";
        }
      }
    }
  }
}

// Puts a read call in the core's readers for the lifetime of the guard.
class ReadCallGuard {
 public:
  explicit ReadCallGuard(ReadCall call) { setReadCall(std::move(call)); }
  ~ReadCallGuard() { setReadCall({}); }
  ReadCallGuard(const ReadCallGuard&) = delete;
  ReadCallGuard& operator=(const ReadCallGuard&) = delete;
};

// Records the writer's system calls in order, as "write <file>", "fsync
// <file>", "rename <from> <to>" (base names; a folder as "<name>/"), and makes
// the fsync of a file whose base name contains `failSync` fail with EIO.
// The calls themselves are the system's. Restores them when it goes.
class WriteCallLog {
 public:
  explicit WriteCallLog(std::string failSync = {}) : failSync_(std::move(failSync)) {
    WriteCalls calls;
    calls.write = [this](int fd, const void* data, std::size_t size) {
      note("write " + nameOf(fd));
      return ::write(fd, data, size);
    };
    calls.fsync = [this](int fd) {
      const std::string name = nameOf(fd);
      note("fsync " + name);
      if (!failSync_.empty() && name.find(failSync_) != std::string::npos) {
        errno = EIO;
        return -1;
      }
      return ::fsync(fd);
    };
    calls.rename = [this](const char* from, const char* to) {
      note("rename " + baseName(from) + " " + baseName(to));
      return ::rename(from, to);
    };
    setWriteCalls(std::move(calls));
  }
  ~WriteCallLog() { setWriteCalls({}); }
  WriteCallLog(const WriteCallLog&) = delete;
  WriteCallLog& operator=(const WriteCallLog&) = delete;

  // The calls, with the temporary file's random part as "XXXXXX" and runs
  // of writes to one file as one entry.
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  static std::string baseName(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    auto marker = name.find(kTempMarker);
    if (marker != std::string::npos) name = name.substr(0, marker) + kTempMarker + "XXXXXX";
    return name;
  }
  static std::string nameOf(int fd) {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    if (error) return "?";
    struct stat st {};
    bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    return baseName(path.string()) + (folder ? "/" : "");
  }
  void note(const std::string& call) {
    if (call.rfind("write ", 0) == 0 && !calls_.empty() && calls_.back() == call) return;
    calls_.push_back(call);
  }

  std::string failSync_;
  std::vector<std::string> calls_;
};

// A read call that delivers `goodBytes` bytes and then fails with `error`,
// as a disk does when it cannot read a sector.
inline ReadCall failingAfter(std::size_t goodBytes, int error = EIO) {
  auto delivered = std::make_shared<std::size_t>(0);
  return [=](int fd, void* buffer, std::size_t size) -> ssize_t {
    if (*delivered >= goodBytes) {
      errno = error;
      return -1;
    }
    ssize_t n = ::read(fd, buffer, std::min(size, goodBytes - *delivered));
    if (n > 0) *delivered += static_cast<std::size_t>(n);
    return n;
  };
}

inline void setAge(const std::string& path, std::time_t seconds) {
  struct timespec times[2];
  times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - seconds;
  times[0].tv_nsec = times[1].tv_nsec = 0;
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

inline bool isRoot() { return ::geteuid() == 0; }

inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNogroup = 65534;

// Runs `body` in a child process that has dropped root for user nobody, so
// that a test run as root can still meet what an ordinary user meets.
// Returns what `body` returned, or -1 when the child could not drop root.
// The child must not use the test framework; it reports through its result.
inline int runAsNobody(const std::function<int()>& body) {
  pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(255);
    }
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

// Sets TZ for the lifetime of the guard, so that local times are known.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    const char* old = std::getenv("TZ");
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (hadOld_) {
      ::setenv("TZ", old_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  bool hadOld_ = false;
  std::string old_;
};

}  // namespace almanox::test
