// Saving replaces "info.alx" as a whole or not at all, and keeps what the
// file is: a link, its owner and mode, its being read-only. The failures
// here are real ones the kernel produces (a file size limit, a missing
// folder, a directory in the way, a file of another user); only a read error
// part-way is put in through the readers' read call.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "online/dav_settings.h"
#include "store/atomic_file.h"
#include "store/datafile.h"
#include "support.h"

namespace almanox {
namespace {

using test::newStore;
using test::readFile;
using test::readFixture;
using test::TempDir;
using test::writeFile;

// Lowers the soft file size limit for the lifetime of the guard. SIGXFSZ is
// ignored meanwhile, so a write past the limit fails with EFBIG instead of
// killing the test; both are restored afterwards. The limit binds root too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    active_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool active() const { return active_; }

 private:
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
  bool active_ = false;
};

// Tables whose data file is far larger than the old one.
std::unique_ptr<Store> bigStore() {
  auto store = newStore();
  for (int slot = 1; slot <= 2000; ++slot) {
    store->contacts.setField(slot, 1, "Contact number " + std::to_string(slot));
    store->contacts.setField(slot, 21, recordChecksum(store->contacts.view(slot)));
  }
  store->contactCount = 2000;
  return store;
}

TEST(AtomicSave, FileSizeLimitKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  const std::string old = readFixture("sample.alx");
  writeFile(path, old);
  auto store = bigStore();
  ASSERT_GT(dataFileBytes(*store).size(), 16384u);

  SaveResult result;
  {
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.active());
    result = saveData(*store, path);
  }

  EXPECT_EQ(result.outcome, SaveOutcome::writeFailed);
  EXPECT_NE(result.message.find(path), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("too large"), std::string::npos)
      << "the reason (EFBIG) should reach the user: " << result.message;
  EXPECT_EQ(readFile(path), old);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"info.alx"}) << "a temporary file was left";

  // With the limit gone the same save goes through.
  ASSERT_TRUE(saveData(*store, path).ok());
  EXPECT_EQ(readFile(path), dataFileBytes(*store));
}

TEST(AtomicSave, UnwritableTargetsKeepTheOldFile) {
  struct Case {
    const char* name;
    std::string target;  // inside the test directory
    const char* says;
    bool hadFile;  // whether something was there to be left as it was
  };
  const std::vector<Case> cases = {
      {"folder does not exist", "no-such-folder/info.alx", "No such file or directory", false},
      {"target is a directory", "folder.alx", "directory", true},
      {"target is a pipe", "pipe.alx", "pipe", true},
      {"target is a link to a missing file", "dangling.alx", "symbolic link", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string old = readFixture("sample.alx");
    writeFile(dir.file("info.alx"), old);
    ASSERT_EQ(::mkdir(dir.file("folder.alx").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(dir.file("pipe.alx").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("gone.alx", dir.file("dangling.alx").c_str()), 0);
    const std::string target = dir.file(c.target);

    Status status = writeFileAtomically(target, "new content\r\n");

    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("\"" + target + "\""), std::string::npos) << status.message();
    EXPECT_NE(status.message().find(c.says), std::string::npos) << status.message();
    // The previous file is spoken of only when there was one; the folder is
    // named in full.
    EXPECT_EQ(status.message().find("previous file was left") != std::string::npos, c.hadFile)
        << status.message();
    const std::string folder = target.substr(0, target.find_last_of('/'));
    EXPECT_NE(status.message().find("in the folder \"" + folder + "\""), std::string::npos)
        << status.message();
    EXPECT_EQ(readFile(dir.file("info.alx")), old);
    EXPECT_EQ(dir.names(),
              (std::vector<std::string>{"dangling.alx", "folder.alx", "info.alx", "pipe.alx"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("folder.alx")));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe.alx")));
  }
}

TEST(AtomicSave, ReplacingKeepsThePermissionBits) {
  for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0755}}) {
    SCOPED_TRACE(mode);
    TempDir dir;
    const std::string path = dir.file("info.alx");
    writeFile(path, "old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);

    ASSERT_TRUE(writeFileAtomically(path, "new\r\n").ok());

    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(readFile(path), "new\r\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"info.alx"});
  }
}

TEST(AtomicSave, NewFileGetsTheUmaskMode) {
  TempDir dir;
  const mode_t previous = ::umask(027);
  Status status = writeFileAtomically(dir.file("info.alx"), "");
  ::umask(previous);
  ASSERT_TRUE(status.ok()) << status.message();
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("info.alx").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, mode_t{0640}) << "not the 0600 of a temporary file";
}

// A file that must be no more readable than `maxMode` allows is never so,
// not even in its temporary file as it is renamed into place. The settings
// file holding the password is written so.
TEST(AtomicSave, AModeBoundHoldsFromTheFirstByteOn) {
  struct Case {
    const char* what;
    mode_t before;  // 0: no file yet
    mode_t maxMode;
    mode_t after;
  };
  const Case cases[] = {
      {"an open file made private", 0644, 0600, 0600},
      {"group bits kept within the bound", 0640, 0640, 0640},
      {"a new file", 0, 0600, 0600},
      {"a narrower file stays narrow", 0400 | 0200, 0644, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.file("almanox.conf");
    if (c.before != 0) {
      writeFile(path, "old\n");
      ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
    }
    mode_t atRename = 07777;
    WriteCalls calls;
    calls.rename = [&](const char* from, const char* to) {
      struct stat st {};
      if (::stat(from, &st) == 0) atRename = st.st_mode & 07777;
      return ::rename(from, to);
    };
    setWriteCalls(calls);
    const mode_t previous = ::umask(022);
    Status written = writeFileAtomically(path, "secret\n", nullptr, c.maxMode);
    ::umask(previous);
    setWriteCalls({});
    ASSERT_TRUE(written.ok()) << written.message();
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.after);
    EXPECT_EQ(atRename, c.after) << "the file was more readable as it was put in place";
  }

  // The settings: the password is never in a file others may read.
  TempDir dir;
  const std::string conf = dir.file("almanox.conf");
  writeFile(conf, "# shared settings\n");
  ASSERT_EQ(::chmod(conf.c_str(), 0644), 0);
  std::vector<mode_t> seen;
  WriteCalls calls;
  calls.rename = [&](const char* from, const char* to) {
    struct stat st {};
    if (::stat(from, &st) == 0) seen.push_back(st.st_mode & 07777);
    return ::rename(from, to);
  };
  setWriteCalls(calls);
  Status saved = saveDavSettings(conf, "https://dav.invalid/", "alice", "Pa55-w0rd");
  setWriteCalls({});
  ASSERT_TRUE(saved.ok()) << saved.message();
  EXPECT_EQ(seen, std::vector<mode_t>{0600});
  struct stat st {};
  ASSERT_EQ(::stat(conf.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, mode_t{0600});
}

TEST(AtomicSave, ThroughASymbolicLinkTheTargetIsReplacedAndTheLinkStays) {
  struct Case {
    const char* name;
    const char* link;  // what info.alx points to
  };
  const std::vector<Case> cases = {
      {"relative link into a folder", "data/real.alx"},
      {"link to a link", "second-link.alx"},
      {"absolute link", nullptr},  // the target's absolute path
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("data").c_str(), 0755), 0);
    const std::string real = dir.file("data/real.alx");
    writeFile(real, "old\r\n");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("data/real.alx", dir.file("second-link.alx").c_str()), 0);
    const std::string link = c.link ? c.link : real;
    ASSERT_EQ(::symlink(link.c_str(), dir.file("info.alx").c_str()), 0);

    Status status = writeFileAtomically(dir.file("info.alx"), "new\r\n");

    ASSERT_TRUE(status.ok()) << status.message();
    struct stat st {};
    ASSERT_EQ(::lstat(dir.file("info.alx").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
    EXPECT_EQ(std::filesystem::read_symlink(dir.file("info.alx")).string(), link);
    EXPECT_EQ(readFile(real), "new\r\n");
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t{0640});
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"data", "info.alx", "second-link.alx"}));
    EXPECT_EQ(TempDir::namesIn(dir.file("data")), std::vector<std::string>{"real.alx"});
  }
}

TEST(AtomicSave, AsRootTheOwnerAndGroupAreKept) {
  if (!test::isRoot()) GTEST_SKIP() << "only root can make a file another user's to save it";
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, "old\r\n");
  ASSERT_EQ(::chown(path.c_str(), test::kNobody, test::kNogroup), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);

  ASSERT_TRUE(writeFileAtomically(path, "new\r\n").ok());

  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, test::kNobody) << "the owner could no longer read the file";
  EXPECT_EQ(st.st_gid, test::kNogroup);
  EXPECT_EQ(st.st_mode & 07777, mode_t{0600});
  EXPECT_EQ(readFile(path), "new\r\n");
}

// Another user's file that this user may write, in a folder open to all: the
// file could be replaced, but only by one this user owns, so the save fails.
TEST(AtomicSave, AnOwnerThatCannotBeKeptFailsTheSave) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, "old\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  int result = 0;
  if (test::isRoot()) {
    // The child runs as nobody; the file stays root's.
    result = test::runAsNobody([&] {
      Status status = writeFileAtomically(path, "new\r\n");
      if (status.ok()) return 1;
      if (status.message().find("owner") == std::string::npos) return 2;
      return 0;
    });
    if (result < 0) GTEST_SKIP() << "cannot drop root to user nobody";
  } else {
    GTEST_SKIP() << "needs a file of another user; only root can make one";
  }
  EXPECT_EQ(result, 0) << "1: saved anyway, 2: the message does not speak of the owner";
  EXPECT_EQ(readFile(path), "old\r\n");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"info.alx"});
}

TEST(AtomicSave, AFileNobodyMayWriteIsRefusedAsReadOnly) {
  for (mode_t mode : {mode_t{0444}, mode_t{0400}, mode_t{0044}}) {
    SCOPED_TRACE(mode);
    TempDir dir;
    const std::string path = dir.file("info.alx");
    writeFile(path, "old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);

    Status status = writeFileAtomically(path, "new\r\n");

    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("read-only"), std::string::npos) << status.message();
    EXPECT_NE(status.message().find(path), std::string::npos) << status.message();
    struct stat kept {};
    ASSERT_EQ(::stat(path.c_str(), &kept), 0);
    EXPECT_EQ(kept.st_mode & 07777, mode);
    // Readable again, so that a user who is not root can check what is left.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(readFile(path), "old\r\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"info.alx"});
  }
}

TEST(AtomicSave, AHardLinkedFileIsSavedAndTheOtherNamesAreNamedInANotice) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, "old\r\n");
  ASSERT_EQ(::link(path.c_str(), dir.file("copy.alx").c_str()), 0);

  std::string notice = "stale";
  ASSERT_TRUE(writeFileAtomically(path, "new\r\n", &notice).ok());

  EXPECT_EQ(readFile(path), "new\r\n");
  EXPECT_EQ(readFile(dir.file("copy.alx")), "old\r\n");
  EXPECT_NE(notice.find("hard link"), std::string::npos) << notice;
  EXPECT_NE(notice.find("earlier content"), std::string::npos) << notice;

  // The saved name is now a file of its own; the next save has nothing to say.
  ASSERT_TRUE(writeFileAtomically(path, "newer\r\n", &notice).ok());
  EXPECT_EQ(notice, "");
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"copy.alx", "info.alx"}));
}

// The order is what makes a save survive a crash: the bytes are on the disk
// before the new name points at them, and the new name is on the disk before
// the save is called done.
TEST(AtomicSave, WritesSyncsRenamesAndSyncsTheFolderInThatOrder) {
  TempDir dir;
  const std::string folder = std::filesystem::path(dir.path()).filename().string() + "/";
  const std::string temp = std::string(".info.alx") + kTempMarker + "XXXXXX";
  writeFile(dir.file("info.alx"), "old\r\n");
  {
    test::WriteCallLog log;
    ASSERT_TRUE(writeFileAtomically(dir.file("info.alx"), "new\r\n").ok());
    EXPECT_EQ(log.calls(),
              (std::vector<std::string>{"write " + temp, "fsync " + temp,
                                        "rename " + temp + " info.alx", "fsync " + folder}));
  }
  EXPECT_EQ(readFile(dir.file("info.alx")), "new\r\n");

  // Through a link, the folder synced is the one of the file replaced.
  ASSERT_EQ(::mkdir(dir.file("data").c_str(), 0755), 0);
  writeFile(dir.file("data/real.alx"), "old\r\n");
  ASSERT_EQ(::symlink("data/real.alx", dir.file("link.alx").c_str()), 0);
  const std::string realTemp = std::string(".real.alx") + kTempMarker + "XXXXXX";
  {
    test::WriteCallLog log;
    ASSERT_TRUE(writeFileAtomically(dir.file("link.alx"), "new\r\n").ok());
    EXPECT_EQ(log.calls(),
              (std::vector<std::string>{"write " + realTemp, "fsync " + realTemp,
                                        "rename " + realTemp + " real.alx", "fsync data/"}));
  }

  // A copy that can be made again is replaced whole but not waited for.
  {
    test::WriteCallLog log;
    ASSERT_TRUE(writeFileAtomically(
                    dir.file("info.alx"), [](const ByteSink& put) { put("copy\r\n"); },
                    Durability::unsynced)
                    .ok());
    EXPECT_EQ(log.calls(),
              (std::vector<std::string>{"write " + temp, "rename " + temp + " info.alx"}));
  }
}

// Room asked for ahead never makes the file longer than what was written,
// nor keeps blocks after its end: too much, too little, and none to be had
// (the call failing, as on a file system without it or a full disk).
TEST(AtomicSave, RoomAskedForAheadLeavesExactlyTheBytesWritten) {
  TempDir dir;
  const std::string path = dir.file("contacts.vcf");
  const std::string bytes(300000, 'x');
  auto produce = [&bytes](const ByteSink& put) {
    put(std::string_view(bytes).substr(0, 100000));
    put(std::string_view(bytes).substr(100000));
  };
  struct Case {
    const char* what;
    std::size_t expected;
    bool refuse;
  };
  for (const Case& c :
       {Case{"ten times too much", bytes.size() * 10, false},
        Case{"a third", bytes.size() / 3, false}, Case{"exactly", bytes.size(), false},
        Case{"refused", bytes.size() * 10, true}}) {
    writeFile(path, "earlier copy");
    int reserves = 0;
    WriteCalls calls;
    calls.reserve = [&](int fd, off_t size) {
      ++reserves;
      if (c.refuse) {
        errno = ENOSPC;
        return -1;
      }
      return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size);
    };
    setWriteCalls(calls);
    Status saved = writeFileAtomically(path, produce, Durability::unsynced, nullptr, c.expected);
    setWriteCalls({});
    ASSERT_TRUE(saved.ok()) << c.what << ": " << saved.message();
    EXPECT_EQ(reserves, 1) << c.what;
    EXPECT_TRUE(readFile(path) == bytes) << c.what;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(static_cast<std::size_t>(st.st_size), bytes.size()) << c.what;
    // The blocks of the bytes and at most a little more, not the room asked.
    EXPECT_LE(static_cast<std::size_t>(st.st_blocks) * 512, bytes.size() + 65536) << c.what;
    EXPECT_EQ(dir.names(), std::vector<std::string>{"contacts.vcf"}) << c.what;
  }
  // Without an expected size no room is asked for, synced or not.
  int reserves = 0;
  WriteCalls calls;
  calls.reserve = [&](int, off_t) { return ++reserves, 0; };
  setWriteCalls(calls);
  EXPECT_TRUE(writeFileAtomically(path, produce, Durability::unsynced).ok());
  EXPECT_TRUE(writeFileAtomically(path, bytes).ok());
  setWriteCalls({});
  EXPECT_EQ(reserves, 0);
}

// A disk that cannot keep the bytes says so at the fsync: the save fails,
// the old file stays, and nothing is left behind.
TEST(AtomicSave, AFailedFsyncKeepsTheOldFileAndSaysSo) {
  TempDir dir;
  writeFile(dir.file("info.alx"), "old\r\n");
  test::WriteCallLog log(kTempMarker);
  Status saved = writeFileAtomically(dir.file("info.alx"), "new\r\n");
  ASSERT_FALSE(saved.ok());
  EXPECT_NE(saved.message().find("writing to disk failed"), std::string::npos) << saved.message();
  EXPECT_NE(saved.message().find(std::strerror(EIO)), std::string::npos) << saved.message();
  for (const std::string& call : log.calls()) {
    EXPECT_EQ(call.rfind("rename", 0), std::string::npos) << "renamed after a failed fsync";
  }
  EXPECT_EQ(readFile(dir.file("info.alx")), "old\r\n");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"info.alx"});
}

TEST(TemporaryFiles, StaleOnesBesideTheDataFileGoAndYoungOnesStay) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("data").c_str(), 0755), 0);
  writeFile(dir.file("data/real.alx"), "data\r\n");
  ASSERT_EQ(::symlink("data/real.alx", dir.file("info.alx").c_str()), 0);
  struct Entry {
    const char* name;
    std::time_t age;  // seconds
    bool removed;
  };
  const std::vector<Entry> entries = {
      {".info.alx.almanox-tmp-a1B2c3", 120, true},
      {".almanox_backup_2026-12-24.txt.almanox-tmp-Zz9988", 3600, true},
      {".info.alx.tmp-Q1w2E3", 600, true},  // as earlier versions named them
      {"data/.real.alx.almanox-tmp-xyZ123", 90, true},
      {".info.alx.almanox-tmp-young1", 5, false},  // a save may be under way
      {"data/.real.alx.almanox-tmp-young2", 30, false},
      {"info.alx.almanox-tmp-a1B2c3", 120, false},   // no leading dot: not ours
      {".info.alx.almanox-tmp-a1B2", 120, false},    // too short
      {".notes.txt.tmp-a1B2c3", 120, false},         // another file's old name
      {".info.alx.almanox-tmp-a1-2c3", 120, false},  // not what mkstemp makes
  };
  for (const auto& e : entries) {
    writeFile(dir.file(e.name), "partial");
    test::setAge(dir.file(e.name), e.age);
  }
  ASSERT_EQ(::mkdir(dir.file(".old.alx.almanox-tmp-dir123").c_str(), 0755), 0);
  test::setAge(dir.file(".old.alx.almanox-tmp-dir123"), 600);

  EXPECT_EQ(removeStaleTemporaryFiles(dir.file("info.alx"), std::time(nullptr)), 4);

  for (const auto& e : entries) {
    EXPECT_EQ(std::filesystem::exists(dir.file(e.name)), !e.removed) << e.name;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.file(".old.alx.almanox-tmp-dir123")));
  EXPECT_EQ(readFile(dir.file("data/real.alx")), "data\r\n");
}

// "More than maxAgeSeconds": a file exactly that old may still be a save
// under way, one second older is left over.
TEST(TemporaryFiles, AFileExactlyAtTheAgeBoundStays) {
  TempDir dir;
  writeFile(dir.file("info.alx"), "data\r\n");
  const std::time_t now = 1772359200;
  const std::vector<std::pair<std::string, std::time_t>> ages = {
      {".info.alx.almanox-tmp-age059", 59},
      {".info.alx.almanox-tmp-age060", 60},
      {".info.alx.almanox-tmp-age061", 61},
  };
  for (const auto& [name, age] : ages) {
    writeFile(dir.file(name), "partial");
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = now - age;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.file(name).c_str(), times, 0), 0);
  }
  EXPECT_EQ(removeStaleTemporaryFiles(dir.file("info.alx"), now, 60), 1);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{".info.alx.almanox-tmp-age059",
                                                   ".info.alx.almanox-tmp-age060", "info.alx"}));
}

// ---------------------------------------------------------------------------
// Reading

TEST(ReadWholeFile, ReadsBytesAndTellsMissingFromUnreadable) {
  TempDir dir;
  std::string bytes = "stale";
  FileRead read = readWholeFile(dir.file("missing"), bytes);
  EXPECT_EQ(read.outcome, ReadOutcome::missing);
  EXPECT_EQ(bytes, "");

  read = readWholeFile(dir.path(), bytes);
  EXPECT_EQ(read.outcome, ReadOutcome::failed);
  EXPECT_NE(read.message.find("directory"), std::string::npos) << read.message;

  std::string content(600000, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  writeFile(dir.file("big"), content);
  ASSERT_TRUE(readWholeFile(dir.file("big"), bytes).ok());
  EXPECT_EQ(bytes, content);

  // Short reads are no end of file.
  {
    test::ReadCallGuard shortReads([](int fd, void* buffer, std::size_t size) {
      return ::read(fd, buffer, std::min<std::size_t>(size, 777));
    });
    ASSERT_TRUE(readWholeFile(dir.file("big"), bytes).ok());
    EXPECT_EQ(bytes, content);
  }
  // A read error part-way is no end of file either.
  {
    test::ReadCallGuard failing(test::failingAfter(300000));
    read = readWholeFile(dir.file("big"), bytes);
    EXPECT_EQ(read.outcome, ReadOutcome::failed);
    EXPECT_NE(read.message.find("Input/output error (after 300000 bytes)"), std::string::npos)
        << read.message;
    EXPECT_EQ(bytes, "");
  }
}

TEST(SameFile, AnySpellingOrLinkOfOneFileIsTheSameFile) {
  TempDir dir;
  writeFile(dir.file("info.alx"), "x");
  writeFile(dir.file("other.alx"), "x");
  ASSERT_EQ(::symlink("info.alx", dir.file("link.alx").c_str()), 0);
  ASSERT_EQ(::link(dir.file("info.alx").c_str(), dir.file("hard.alx").c_str()), 0);
  ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
  const std::string data = dir.file("info.alx");
  EXPECT_TRUE(isSameFile(dir.file("link.alx"), data));
  EXPECT_TRUE(isSameFile(dir.file("hard.alx"), data));
  EXPECT_TRUE(isSameFile(dir.file("sub/../info.alx"), data));
  EXPECT_TRUE(isSameFile(dir.path() + "//./info.alx", data));
  EXPECT_FALSE(isSameFile(dir.file("other.alx"), data));
  EXPECT_FALSE(isSameFile(dir.file("missing.alx"), data));
  EXPECT_FALSE(isSameFile(dir.file("missing.alx"), dir.file("missing.alx")));
}

}  // namespace
}  // namespace almanox
