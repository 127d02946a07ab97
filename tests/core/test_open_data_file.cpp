// The open data file as the window and the command line meet it, on real
// files: what an open returns, the conversion offered as an outcome, the
// save that refuses a file another program changed, the reload, and the
// notices its listeners get.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/datafile.h"
#include "store/lock.h"
#include "store/open_data_file.h"
#include "support.h"

namespace almanox {
namespace {

using test::newStore;
using test::readFile;
using test::TempDir;
using test::writeFile;

constexpr const char* kTwoContacts =
    "01[    1 1]Doe\r\n01[    1 2]Jane\r\n01[    2 1]Roe\r\n02[    1 7]Call\r\n";

TEST(OpenDataFile, SaveRefusesAFileChangedSinceItWasReadUntilItIsReadAgain) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, kTwoContacts);
  auto store = newStore();
  OpenDataFile file(*store, path);
  ASSERT_TRUE(file.open(OpenPolicy{}, 0).report.loaded());
  file.fillChecksums();
  EXPECT_TRUE(file.unchanged());

  // Another program rewrites the file (a new inode, as an editor's save).
  const std::string theirs = "01[    1 1]Theirs\r\n";
  writeFile(path + ".new", theirs);
  std::filesystem::rename(path + ".new", path);
  EXPECT_FALSE(file.unchanged());
  store->contacts.setField(1, 1, "Mine");
  const SaveReport refused = file.save();
  EXPECT_TRUE(refused.changedElsewhere);
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(readFile(path), theirs);
  EXPECT_NE(file.changedElsewhereMessage().find("info.alx\" was changed by another program"),
            std::string::npos);

  // Read again: their file is the one the tables hold, and saves go on.
  const OpenReport again = file.reload(OpenPolicy{}, 0);
  EXPECT_TRUE(again.report.loaded());
  EXPECT_EQ(file.reloads(), 1);
  EXPECT_EQ(store->contactCount, 1);
  EXPECT_EQ(store->contacts.field(1, 1), "Theirs");
  file.fillChecksums();
  const SaveReport saved = file.save();
  ASSERT_TRUE(saved.ok()) << saved.result.message;
  EXPECT_TRUE(file.unchanged());
  // Its own write is no change by another program.
  EXPECT_TRUE(file.save().ok());
}

TEST(OpenDataFile, AFileInAnotherEncodingIsConvertedOnlyWhenAskedAndAgreed) {
  // "Παπαδάκης" in UTF-8: every character fits code page 1253.
  const std::string utf8 =
      "01[    1 1]\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCE\xAC\xCE\xBA"
      "\xCE\xB7\xCF\x82\r\n";
  const struct {
    const char* name;
    bool ask;     // a question is there at all
    bool answer;  // what it answers
    bool byLock;  // another window has the file
    bool converted;
  } cases[] = {
      {"no question", false, false, false, false},
      {"answered no", true, false, false, false},
      {"answered yes", true, true, false, true},
      {"another window has it", true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("info.alx");
    writeFile(path, utf8);
    auto store = newStore();
    OpenDataFile file(*store, path);
    if (c.byLock) file.openReadOnly("another window has it");
    std::vector<std::string> asked;
    OpenDataFile::ConversionQuestion question;
    if (c.ask) {
      question = [&](const LoadReport& report, const std::string& keptName) {
        EXPECT_EQ(report.outcome, LoadOutcome::otherEncoding);
        asked.push_back(keptName);
        return c.answer;
      };
    }
    const OpenReport opened = file.open(OpenPolicy{}, 0, question);
    EXPECT_EQ(opened.converted, c.converted);
    EXPECT_TRUE(opened.conversionFailed.ok());
    EXPECT_EQ(asked.size(), c.ask && !c.byLock ? 1u : 0u);
    if (!asked.empty()) {
      EXPECT_EQ(asked[0], path + ".utf-8");
    }
    if (c.converted) {
      EXPECT_TRUE(opened.report.loaded());
      EXPECT_TRUE(canWrite(*store));
      EXPECT_EQ(store->contacts.field(1, 1), "\xD0\xE1\xF0\xE1\xE4\xDC\xEA\xE7\xF2");
      EXPECT_EQ(readFile(dir.file(opened.keptAs.substr(opened.keptAs.find_last_of('/') + 1))),
                utf8);
      EXPECT_TRUE(file.unchanged());
    } else {
      EXPECT_TRUE(opened.unread());
      EXPECT_FALSE(canWrite(*store));
      EXPECT_EQ(readFile(path), utf8);
      EXPECT_EQ(dir.names(), std::vector<std::string>{"info.alx"});
    }
  }
}

TEST(OpenDataFile, UnreadLinesAreKeptAsideOrTheFileIsOpenedReadOnly) {
  const std::string damaged = std::string(kTwoContacts) + "garbage line\r\n";
  {
    SCOPED_TRACE("kept aside");
    TempDir dir;
    const std::string path = dir.file("info.alx");
    writeFile(path, damaged);
    auto store = newStore();
    OpenDataFile file(*store, path);
    const OpenReport opened = file.open(OpenPolicy{}, 0);
    EXPECT_TRUE(opened.hasUnreadLines());
    EXPECT_TRUE(opened.keepingFailed.ok());
    EXPECT_NE(readFile(path + kUnreadSuffix).find("garbage line\r\n"), std::string::npos);
    EXPECT_TRUE(canWrite(*store));
  }
  {
    SCOPED_TRACE("a command that does not save keeps nothing aside");
    TempDir dir;
    const std::string path = dir.file("info.alx");
    writeFile(path, damaged);
    auto store = newStore();
    OpenDataFile file(*store, path);
    OpenPolicy reads;
    reads.clearsTemporaryFiles = false;
    reads.keepsUnreadLines = false;
    EXPECT_TRUE(file.open(reads, 0).hasUnreadLines());
    EXPECT_EQ(dir.names(), std::vector<std::string>{"info.alx"});
  }
  {
    SCOPED_TRACE("cannot be kept");
    TempDir dir;
    const std::string path = dir.file("info.alx");
    writeFile(path, damaged);
    std::filesystem::create_directory(path + kUnreadSuffix);
    auto store = newStore();
    OpenDataFile file(*store, path);
    const OpenReport opened = file.open(OpenPolicy{}, 0);
    EXPECT_FALSE(opened.keepingFailed.ok());
    EXPECT_FALSE(canWrite(*store));
    EXPECT_EQ(file.save().result.outcome, SaveOutcome::readOnly);
    EXPECT_EQ(readFile(path), damaged);
  }
}

TEST(OpenDataFile, TheLockIsAskedOnceAndItsReadOnlyStateOutlivesAReload) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, kTwoContacts);
  DataFileLock other;
  ASSERT_TRUE(other.tryLock(path).ok());

  auto store = newStore();
  OpenDataFile file(*store, path);
  EXPECT_EQ(file.takeLock(0).outcome, LockOutcome::held);
  file.openReadOnly("another window has it");
  // A reload asks no more: it keeps what the first answer chose.
  EXPECT_TRUE(file.takeLock(0).ok());
  EXPECT_FALSE(file.holdsLock());
  ASSERT_TRUE(file.open(OpenPolicy{}, 0).report.loaded());
  EXPECT_EQ(store->contactCount, 2);
  ASSERT_TRUE(file.reload(OpenPolicy{}, 0).report.loaded());
  EXPECT_FALSE(canWrite(*store));
  EXPECT_EQ(checkWritable(*store).message().rfind("another window has it", 0), 0u);
  EXPECT_EQ(readFile(path), kTwoContacts);
}

TEST(OpenDataFile, ListenersHearEveryChangeOfTheTablesAndOfTheFile) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, kTwoContacts);
  auto store = newStore();
  OpenDataFile file(*store, path);
  int changes = 0;
  std::vector<std::string> notices;
  const int tables = file.onTablesChanged([&] { ++changes; });
  file.onFileNotice([&](FileNotice notice, const std::string& why) {
    notices.push_back((notice == FileNotice::writtenForUs ? "ours:" : "theirs:") + why);
  });

  file.open(OpenPolicy{}, 0);
  EXPECT_EQ(changes, 1);
  file.reload(OpenPolicy{}, 0);
  EXPECT_EQ(changes, 2);
  file.replaceTables("01[    1 1]Undone\r\n");
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(store->contactCount, 1);
  EXPECT_EQ(store->contacts.field(1, 21), recordChecksum(store->contacts, 1));
  file.replaceTables("");
  EXPECT_EQ(store->contactCount, 0);
  EXPECT_TRUE(canWrite(*store));
  file.tablesChanged();
  EXPECT_EQ(changes, 5);
  file.unsubscribe(tables);
  file.tablesChanged();
  EXPECT_EQ(changes, 5);

  // The sync wrote the file for us: it is ours now, not another's change.
  writeFile(path + ".new", "01[    1 1]Synced\r\n");
  std::filesystem::rename(path + ".new", path);
  EXPECT_FALSE(file.unchanged());
  file.writtenForUs();
  EXPECT_TRUE(file.unchanged());
  file.changedByOther("not synced");
  EXPECT_EQ(notices, (std::vector<std::string>{"ours:", "theirs:not synced"}));
}

}  // namespace
}  // namespace almanox
