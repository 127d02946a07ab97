// Saving replaces "info.alx" as a whole or not at all. The failures here are
// real ones the kernel produces (a file size limit, a missing folder, a
// directory in the way), not simulated ones.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>
#include <vector>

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
  };
  const std::vector<Case> cases = {
      {"folder does not exist", "no-such-folder/info.alx"},
      {"target is a directory", "folder.alx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string old = readFixture("sample.alx");
    writeFile(dir.file("info.alx"), old);
    ASSERT_EQ(::mkdir(dir.file("folder.alx").c_str(), 0755), 0);
    const std::string target = dir.file(c.target);

    Status status = writeFileAtomically(target, "new content\r\n");

    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find("\"" + target + "\""), std::string::npos) << status.message();
    EXPECT_NE(status.message().find("previous file was left"), std::string::npos)
        << status.message();
    EXPECT_EQ(readFile(dir.file("info.alx")), old);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"folder.alx", "info.alx"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("folder.alx")));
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

TEST(ReadWholeFile, ReadsBytesAndRefusesWhatIsNoFile) {
  TempDir dir;
  std::string bytes = "stale";
  EXPECT_FALSE(readWholeFile(dir.file("missing"), bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(readWholeFile(dir.path(), bytes));

  std::string content(200000, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  writeFile(dir.file("big"), content);
  ASSERT_TRUE(readWholeFile(dir.file("big"), bytes));
  EXPECT_EQ(bytes, content);
}

}  // namespace
}  // namespace almanox
