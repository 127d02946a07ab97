// What must never happen to the data file and its copies: a field that ends
// its line early, a file in another encoding taken for a damaged one and
// written over, the same kept lines added at every start, and copies written
// through a link someone else planted at their predictable names; the lock
// that keeps a second writer off, whatever is put at its name or whichever
// name of the file is written.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "store/atomic_file.h"
#include "store/datafile.h"
#include "store/export.h"
#include "store/lock.h"
#include "support.h"

extern char** environ;

namespace almanox {
namespace {

using test::newStore;
using test::readFile;
using test::TempDir;
using test::writeFile;

const Date kToday{2026, 3, 1};

// A store with one good contact and one good to-do, as saved.
std::unique_ptr<Store> goodStore() {
  auto store = newStore();
  store->contacts.setField(1, 1, "Doe");
  store->contacts.setField(1, kChecksumField, recordChecksum(store->contacts, 1));
  store->contactCount = 1;
  store->todos.setField(1, 7, "Call");
  store->todoCount = 1;
  return store;
}

TEST(OneLineFields, EveryWriterRefusesAFieldWithALineFeed) {
  TempDir dir;
  const std::string data = dir.file("info.alx");
  for (bool todo : {false, true}) {
    for (int field = 1; field <= kFields; ++field) {
      SCOPED_TRACE((todo ? "to-do field " : "contact field ") + std::to_string(field));
      auto store = goodStore();
      writeFile(data, dataFileBytes(*store));
      const std::string before = readFile(data);
      Table& table = todo ? store->todos : store->contacts;
      table.setField(2, 1, "Roe");
      if (!todo) store->contacts.setField(2, kChecksumField, recordChecksum(store->contacts, 2));
      table.setField(2, field, "meeting\n01[    1 1]Mallory");
      if (!todo && field != kChecksumField) {
        store->contacts.setField(2, kChecksumField, recordChecksum(store->contacts, 2));
      }
      (todo ? store->todoCount : store->contactCount) = 2;

      // (A broken checksum field is refused by the pre-save check first.)
      SaveResult saved = saveData(*store, data);
      EXPECT_FALSE(saved.ok());
      if (todo || field != kChecksumField) {
        EXPECT_EQ(saved.outcome, SaveOutcome::writeFailed);
        EXPECT_NE(saved.message.find("field " + std::to_string(field)), std::string::npos)
            << saved.message;
      }
      EXPECT_EQ(readFile(data), before);

      std::string name;
      EXPECT_FALSE(writeBackup(*store, dir.path(), kToday, name).ok());
      EXPECT_FALSE(exportCsv(*store, dir.file("address.csv")).ok());
      EXPECT_EQ(dir.names(), (std::vector<std::string>{"info.alx"}));
    }
  }
}

TEST(OneLineFields, ALineFeedIsFoundWhereverItsSlotMoves) {
  // The tables note a line feed when a slot's texts are written, not when
  // they are checked: the note must go wherever the slot goes.
  auto refusedSlot = [](const Store& store) {
    Status lines = checkOneLineFields(store);
    if (lines.ok()) return std::string("none");
    return lines.message().substr(0, lines.message().find(','));
  };
  auto store = newStore();
  for (int slot = 1; slot <= 5; ++slot) {
    store->contacts.setField(slot, 1, std::string(1, static_cast<char>('f' - slot)));
  }
  store->contactCount = 5;
  EXPECT_EQ(refusedSlot(*store), "none");
  store->contacts.setField(2, 19, "two\nlines");
  EXPECT_EQ(refusedSlot(*store), "Contact 2");
  sortContacts(*store);  // "d" goes to slot 4
  EXPECT_EQ(store->contacts.field(4, 19), "two\nlines");
  EXPECT_EQ(refusedSlot(*store), "Contact 4");
  store->currentContact = 1;
  ASSERT_TRUE(deleteCurrentContact(*store));
  EXPECT_EQ(refusedSlot(*store), "Contact 3");
  store->contacts.copySlot(1, 3);
  EXPECT_EQ(refusedSlot(*store), "Contact 1");
  store->contacts.setField(1, 19, "one line");
  EXPECT_EQ(refusedSlot(*store), "Contact 3");
  // Many changes make the table pack its texts anew; the note stays.
  for (int i = 0; i < 3000; ++i) store->contacts.setField(2, 3, std::string(100, 'a' + i % 26));
  EXPECT_EQ(refusedSlot(*store), "Contact 3");
  store->currentContact = 3;
  ASSERT_TRUE(deleteCurrentContact(*store));
  EXPECT_EQ(refusedSlot(*store), "none");

  // A slot written field by field is looked at when it is finished, unless
  // its texts were cut at line feeds.
  store->todos.beginSlot(7);
  EXPECT_TRUE(store->todos.addField(7, "a\nb"));
  store->todos.finishSlot();
  EXPECT_EQ(refusedSlot(*store), "To-do 7");
  store->todos.clear();
  EXPECT_EQ(refusedSlot(*store), "none");
}

TEST(OneLineFields, CarriageReturnsAndNulsStayAsTheyWere) {
  // Only a line feed ends a line for the reader; a bare CR, a CR at the end
  // of a field and a NUL read back as they were written.
  auto store = newStore();
  store->contacts.setField(1, 1, "a\rb");
  store->contacts.setField(1, 2, std::string("nul\0here", 8));
  store->contacts.setField(1, 3, "ends in CR\r");
  store->contacts.setField(1, kChecksumField, recordChecksum(store->contacts, 1));
  store->contactCount = 1;
  TempDir dir;
  ASSERT_TRUE(saveData(*store, dir.file("info.alx")).ok());
  auto again = newStore();
  ASSERT_TRUE(loadDataFile(dir.file("info.alx"), *again).loaded());
  test::expectSameTables(*store, *again);
}

TEST(OneLineFields, TablesTooLargeToReadBackAreNotWritten) {
  // Just past what a load accepts: the next start could not read the file.
  auto store = goodStore();
  store->todos.setField(2, 7, std::string(kMaxReadBytes, 'x'));
  store->todoCount = 2;
  TempDir dir;
  const std::string data = dir.file("info.alx");
  writeFile(data, "01[    1 1]Doe\r\n");
  SaveResult saved = saveData(*store, data);
  EXPECT_EQ(saved.outcome, SaveOutcome::writeFailed);
  EXPECT_NE(saved.message.find("larger than the 64 MiB"), std::string::npos) << saved.message;
  EXPECT_EQ(readFile(data), "01[    1 1]Doe\r\n");
  std::string name;
  EXPECT_FALSE(writeBackup(*store, dir.path(), kToday, name).ok());
}

// --- Other encodings ---------------------------------------------------------

std::string utf16(std::string_view ascii, bool bigEndian, bool bom) {
  std::string out;
  if (bom) out += bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    if (bigEndian) out += '\0';
    out += c;
    if (!bigEndian) out += '\0';
  }
  return out;
}

const std::string kAscii = "01[    1 1]Doe\r\n01[    121]282\r\n02[    1 7]Call\r\n";
// "Αλεξίου" as UTF-8, and as code page 1253.
const std::string kGreekUtf8 =
    "01[    1 1]\xCE\x91\xCE\xBB\xCE\xB5\xCE\xBE\xCE\xAF\xCE\xBF\xCF\x85\r\n";
const std::string kGreekCp1253 = "01[    1 1]\xC1\xEB\xE5\xEE\xDF\xEF\xF5\r\n";

TEST(OtherEncodings, AreRecognisedAndNeverWrittenOver) {
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    bool bom;
  };
  const std::vector<Case> cases = {
      {"UTF-16 LE with a BOM", utf16(kAscii, false, true), TextEncoding::utf16le, true},
      {"UTF-16 LE without one", utf16(kAscii, false, false), TextEncoding::utf16le, false},
      {"UTF-16 BE with a BOM", utf16(kAscii, true, true), TextEncoding::utf16be, true},
      {"UTF-16 BE without one", utf16(kAscii, true, false), TextEncoding::utf16be, false},
      {"UTF-8 with a BOM", "\xEF\xBB\xBF" + kAscii, TextEncoding::utf8, true},
      {"UTF-8 Greek without one", kAscii + kGreekUtf8, TextEncoding::utf8, false},
  };
  TempDir dir;
  const std::string path = dir.file("info.alx");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(path, c.bytes);
    for (int start = 0; start < 3; ++start) {
      auto store = newStore();
      LoadReport report = loadDataFile(path, *store);
      EXPECT_EQ(report.outcome, LoadOutcome::otherEncoding);
      EXPECT_EQ(report.encoding.encoding, c.encoding);
      EXPECT_EQ(report.encoding.byteOrderMark, c.bom);
      EXPECT_NE(report.problem.find(encodingName(c.encoding, c.bom)), std::string::npos)
          << report.problem;
      EXPECT_EQ(store->contactCount, 0);
      EXPECT_EQ(report.ignoredLines, "");
      EXPECT_TRUE(keepUnreadLines(path, report, 0).ok());
      EXPECT_EQ(saveData(*store, path).outcome, SaveOutcome::readOnly);
      std::string name;
      EXPECT_FALSE(writeBackup(*store, dir.path(), kToday, name).ok());
    }
    EXPECT_EQ(readFile(path), c.bytes);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"info.alx"}));
    // The same from bytes in memory.
    auto store = newStore();
    EXPECT_EQ(loadDataBytes(c.bytes, *store).outcome, LoadOutcome::otherEncoding);
  }
}

// UTF-16 of a UTF-8 text of one- and two-byte characters (Greek and ASCII).
std::string utf16FromUtf8(std::string_view text, bool bigEndian) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned unit = static_cast<unsigned char>(text[i]);
    if (unit >= 0xC0 && i + 1 < text.size()) {
      unit = ((unit & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
    }
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

// Long Greek fields leave the ASCII of the lines' heads (whose other byte
// is a NUL) well under a quarter of a UTF-16 file: it is UTF-16 still.
TEST(OtherEncodings, MostlyGreekUtf16WithoutAMarkIsRecognised) {
  std::string greek;
  for (int i = 0; i < 12; ++i) greek += "\xCE\x91\xCE\xBB\xCE\xB5\xCE\xBE\xCE\xAF\xCE\xBF\xCF\x85";
  std::string lines;
  for (int slot = 1; slot <= 20; ++slot) {
    std::string number = std::to_string(slot);
    lines += "01[" + std::string(5 - number.size(), ' ') + number + " 1]" + greek + "\r\n";
  }
  struct Case {
    const char* name;
    std::string text;
    bool bigEndian;
  };
  const Case cases[] = {
      {"LE", lines, false},
      {"BE", lines, true},
      {"LE, a damaged first line", greek + "\r\n" + lines, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("info.alx");
    const std::string bytes = utf16FromUtf8(c.text, c.bigEndian);
    writeFile(path, bytes);
    auto store = newStore();
    LoadReport report = loadDataFile(path, *store);
    EXPECT_EQ(report.outcome, LoadOutcome::otherEncoding);
    EXPECT_EQ(report.encoding.encoding,
              c.bigEndian ? TextEncoding::utf16be : TextEncoding::utf16le);
    EXPECT_EQ(store->contactCount, 0);
    EXPECT_EQ(saveData(*store, path).outcome, SaveOutcome::readOnly);
    EXPECT_EQ(readFile(path), bytes);
  }
}

TEST(OtherEncodings, CodePage1253IsNotMistakenForThem) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"Greek in code page 1253", kAscii + kGreekCp1253},
      {"a NUL in a field", "01[    1 1]a\0b\r\n01[    2 1]c\r\n" + kAscii},
      {"accented capitals after a letter", "01[    1 1]\xCE\xA2\xC1\r\n"},  // "ΞΆΑ"
      // "Ξ·" and "Οΐ" are valid UTF-8 for a Greek letter each, but no word.
      {"a lone letter that is valid UTF-8", "01[    1 1]\xCE\xB7 and \xCF\x80\r\n"},
      {"the empty file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(guessEncoding(c.bytes).encoding, TextEncoding::cp1253);
    auto store = newStore();
    EXPECT_EQ(loadDataBytes(c.bytes, *store).outcome, LoadOutcome::loaded);
    EXPECT_TRUE(canWrite(*store));
  }
}

TEST(OtherEncodings, AFileOfOnlyBadLinesIsNeverRewritten) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  const std::string bytes = "not a data file\r\nat all\r\n";
  writeFile(path, bytes);
  auto store = newStore();
  LoadReport report = loadDataFile(path, *store);
  EXPECT_EQ(report.outcome, LoadOutcome::unreadable);
  EXPECT_NE(report.problem.find("Not one of the 2 lines"), std::string::npos) << report.problem;
  EXPECT_EQ(saveData(*store, path).outcome, SaveOutcome::readOnly);
  EXPECT_FALSE(exportCsv(*store, dir.file("address.csv")).ok());
  EXPECT_EQ(readFile(path), bytes);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"info.alx"}));
}

TEST(OtherEncodings, ConvertKeepsTheOriginalBesideAndLoadsAsCodePage1253) {
  const std::string cp1253 = kAscii + kGreekCp1253;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"UTF-8", kAscii + kGreekUtf8},
      {"UTF-8 with a BOM", "\xEF\xBB\xBF" + kAscii + kGreekUtf8},
      {"UTF-16 LE", utf16(cp1253.substr(0, kAscii.size()), false, true)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string path = dir.file("info.alx");
    writeFile(path, bytes);
    const EncodingGuess guess = guessEncoding(bytes);
    Conversion conversion = convertDataFile(path, guess);
    ASSERT_TRUE(conversion.ok) << conversion.problem;
    std::string keptAs;
    ASSERT_TRUE(replaceWithConversion(path, guess, conversion, keptAs).ok());
    EXPECT_EQ(readFile(keptAs), bytes);
    const std::string expected = guess.encoding == TextEncoding::utf8 ? cp1253 : kAscii;
    EXPECT_EQ(readFile(path), expected);
    auto store = newStore();
    EXPECT_EQ(loadDataFile(path, *store).outcome, LoadOutcome::loaded);
    EXPECT_EQ(store->contactCount, 1);
    // A second conversion keeps the first original too.
    writeFile(path, bytes);
    std::string second;
    ASSERT_TRUE(replaceWithConversion(path, guess, convertDataFile(path, guess), second).ok());
    EXPECT_NE(second, keptAs);
    EXPECT_EQ(readFile(keptAs), bytes);
  }
}

TEST(OtherEncodings, ACharacterTheCodePageCannotHoldIsNotConverted) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  const std::string bytes = kAscii + "01[    2 1]\xCE\xB1\xCE\xB2 \xE2\x98\x83\r\n";  // "αβ ☃"
  writeFile(path, bytes);
  Conversion conversion = convertDataFile(path, guessEncoding(bytes));
  EXPECT_FALSE(conversion.ok);
  EXPECT_NE(conversion.problem.find("U+2603"), std::string::npos) << conversion.problem;
  std::string keptAs;
  EXPECT_FALSE(replaceWithConversion(path, guessEncoding(bytes), conversion, keptAs).ok());
  EXPECT_EQ(readFile(path), bytes);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"info.alx"}));
}

// --- Kept lines ----------------------------------------------------------

TEST(KeptLines, TheSameBatchIsKeptOnceOverThreeStarts) {
  test::TimeZone utc("UTC");
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, "01[    1 1]Alpha\r\n03[    1 1]damaged\r\n");
  for (int start = 0; start < 3; ++start) {
    auto store = newStore();
    LoadReport report = loadDataFile(path, *store);
    ASSERT_TRUE(keepUnreadLines(path, report, 1772359200 + start * 60).ok());
  }
  const std::string once = "== 2026-03-01 10:00:00 kept from " + path +
                           ": 1 line unreadable ==\r\n03[    1 1]damaged\r\n";
  EXPECT_EQ(readFile(path + kUnreadSuffix), once);

  // Other lines are a batch of their own; the first one is there already.
  writeFile(path, "01[    1 1]Alpha\r\n03[    1 1]damaged\r\n03[    2 1]more\r\n");
  for (int start = 0; start < 2; ++start) {
    auto store = newStore();
    ASSERT_TRUE(keepUnreadLines(path, loadDataFile(path, *store), 1772362800).ok());
  }
  EXPECT_EQ(readFile(path + kUnreadSuffix),
            once + "== 2026-03-01 11:00:00 kept from " + path +
                ": 2 lines unreadable ==\r\n03[    1 1]damaged\r\n03[    2 1]more\r\n");
}

int countOf(const std::string& text, const std::string& needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
    ++n;
  return n;
}

// A batch kept earlier is found wherever it is in the file, not only last.
TEST(KeptLines, ABatchKeptBeforeAnotherIsNotKeptAgain) {
  test::TimeZone utc("UTC");
  TempDir dir;
  const std::string path = dir.file("info.alx");
  const std::string first = "01[    1 1]Alpha\r\n03[    1 1]first\r\n";
  const std::string second = "01[    1 1]Alpha\r\n03[    1 1]second\r\n";
  for (const std::string* bytes : {&first, &second, &first, &second}) {
    writeFile(path, *bytes);
    auto store = newStore();
    ASSERT_TRUE(keepUnreadLines(path, loadDataFile(path, *store), 1772359200).ok());
  }
  const std::string kept = readFile(path + kUnreadSuffix);
  EXPECT_EQ(countOf(kept, "03[    1 1]first"), 1) << kept;
  EXPECT_EQ(countOf(kept, "03[    1 1]second"), 1) << kept;
  EXPECT_EQ(countOf(kept, "== "), 2) << kept;
}

// --- Links at the predictable names ------------------------------------------

// A link at `link` to `target`, owned by user nobody (which only root can
// make). Returns false when it could not be made so.
bool plantForeignLink(const std::string& target, const std::string& link) {
  if (::symlink(target.c_str(), link.c_str()) != 0) return false;
  return ::lchown(link.c_str(), test::kNobody, test::kNogroup) == 0;
}

TEST(CopyLinks, AnotherUsersLinkIsNeverFollowed) {
  if (!test::isRoot()) GTEST_SKIP() << "only root can make a link that another user owns";
  TempDir dir;
  const std::string data = dir.file("info.alx");
  writeFile(data, "01[    1 1]Alpha\r\n03[    1 1]damaged\r\n");
  const std::string victim = dir.file("victim");  // inside the folder, even
  writeFile(victim, "precious");
  auto store = newStore();
  LoadReport report = loadDataFile(data, *store);
  fillMissingChecksums(*store);

  const std::string names[] = {backupFileName(kToday), "address.csv", "info.alx.unread"};
  for (const std::string& name : names) ASSERT_TRUE(plantForeignLink(victim, dir.file(name)));

  std::string written;
  Status backup = writeBackup(*store, dir.path(), kToday, written);
  Status csv = exportCsv(*store, dir.file("address.csv"));
  Status kept = keepUnreadLines(data, report, 0);
  for (const Status* status : {&backup, &csv, &kept}) {
    EXPECT_FALSE(status->ok());
    EXPECT_NE(status->message().find("belongs to another user"), std::string::npos)
        << status->message();
  }
  EXPECT_EQ(readFile(victim), "precious");
  for (const std::string& name : names) {
    struct stat st {};
    ASSERT_EQ(::lstat(dir.file(name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << name;
  }
}

TEST(CopyLinks, OwnLinksAreFollowedOnlyInsideTheFolder) {
  TempDir dir;
  TempDir elsewhere;
  const std::string data = dir.file("info.alx");
  writeFile(data, "01[    1 1]Alpha\r\n03[    1 1]damaged\r\n");
  auto store = newStore();
  LoadReport report = loadDataFile(data, *store);
  fillMissingChecksums(*store);
  const std::string outside = elsewhere.file("outside");
  writeFile(outside, "precious");
  const std::string names[] = {backupFileName(kToday), "address.csv", "info.alx.unread"};
  for (const std::string& name : names) {
    ASSERT_EQ(::symlink(outside.c_str(), dir.file(name).c_str()), 0);
  }
  std::string written;
  Status backup = writeBackup(*store, dir.path(), kToday, written);
  Status csv = exportCsv(*store, dir.file("address.csv"));
  Status kept = keepUnreadLines(data, report, 0);
  for (const Status* status : {&backup, &csv, &kept}) {
    EXPECT_FALSE(status->ok());
    EXPECT_NE(status->message().find("outside its folder"), std::string::npos) << status->message();
  }
  EXPECT_EQ(readFile(outside), "precious");

  // The user's own link to a file beside it is followed, and stays a link.
  writeFile(dir.file("csv-target"), "old");
  ASSERT_EQ(::unlink(dir.file("address.csv").c_str()), 0);
  ASSERT_EQ(::symlink("csv-target", dir.file("address.csv").c_str()), 0);
  ASSERT_TRUE(exportCsv(*store, dir.file("address.csv")).ok());
  EXPECT_EQ(readFile(dir.file("csv-target")), csvBytes(*store));
  struct stat st {};
  ASSERT_EQ(::lstat(dir.file("address.csv").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));

  // The data file itself still follows its link wherever it leads.
  const std::string real = elsewhere.file("real.alx");
  writeFile(real, "");
  TempDir linked;
  ASSERT_EQ(::symlink(real.c_str(), linked.file("info.alx").c_str()), 0);
  ASSERT_TRUE(saveData(*store, linked.file("info.alx")).ok());
  EXPECT_EQ(readFile(real), dataFileBytes(*store));
}

// --- The lock ------------------------------------------------------------------

// Starts almanox-cli with `args` in `dir` (output to files there), without
// waiting; finish() waits and reads what it said.
struct Cli {
  pid_t pid = 0;
  std::string errPath;
  int finish(std::string* err = nullptr) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (err) *err = readFile(errPath);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }
};

Cli startCli(const TempDir& out, const std::string& name, const std::vector<std::string>& args) {
  Cli cli;
  cli.errPath = out.file(name + ".err");
  std::vector<std::string> all = {ALMANOX_CLI_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.file(name + ".out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, cli.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  if (::posix_spawn(&cli.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    ADD_FAILURE() << "cannot start almanox-cli";
  }
  posix_spawn_file_actions_destroy(&actions);
  return cli;
}

int runCli(const TempDir& out, const std::vector<std::string>& args, std::string* err) {
  return startCli(out, "run", args).finish(err);
}

// What may sit at the lock's name without being a lock of this program's:
// each is refused with its reason, and left exactly as it was.
TEST(Lock, WhatIsNotALockFileOfTheUsersOwnIsRefusedAndLeftAlone) {
  struct Case {
    const char* what;
    const char* reason;
    bool needsRoot;
  };
  const Case cases[] = {
      {"symbolic link", "is a symbolic link", false},
      {"hard link", "has other names", false},
      {"other text", "holds something other than a lock", false},
      {"directory", "is not a regular file", false},
      {"another user's", "belongs to another user", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && !test::isRoot()) {
      std::cout << "skipped \"" << c.what << "\": only root can give a file to another user\n";
      continue;
    }
    TempDir dir;
    const std::string data = dir.file("info.alx");
    const std::string lock = data + kLockSuffix;
    const std::string precious = dir.file("precious.txt");
    writeFile(data, "01[    1 1]Alpha\r\n");
    writeFile(precious, "the user's letter\n");
    const std::string what = c.what;
    if (what == "symbolic link") {
      ASSERT_EQ(::symlink(precious.c_str(), lock.c_str()), 0);
    }
    if (what == "hard link") {
      ASSERT_EQ(::link(precious.c_str(), lock.c_str()), 0);
    }
    if (what == "other text") writeFile(lock, "the user's letter\n");
    if (what == "directory") {
      ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0);
    }
    if (what == "another user's") {
      writeFile(lock, "");
      ASSERT_EQ(::chown(lock.c_str(), test::kNobody, test::kNogroup), 0);
    }

    DataFileLock held;
    LockResult result = held.tryLock(data);
    EXPECT_EQ(result.outcome, LockOutcome::failed);
    EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
    EXPECT_FALSE(held.locked());
    held.unlock();
    EXPECT_EQ(readFile(precious), "the user's letter\n");
    if (what == "other text") {
      EXPECT_EQ(readFile(lock), "the user's letter\n");
    }

    // The command line writes nothing then, and says why.
    std::string err;
    EXPECT_EQ(runCli(dir, {"--file", data, "save"}, &err), 1);
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_EQ(readFile(data), "01[    1 1]Alpha\r\n");
    EXPECT_EQ(readFile(precious), "the user's letter\n");
    struct stat st {};
    ASSERT_EQ(::lstat(lock.c_str(), &st), 0) << "the refused file stays";
  }
}

TEST(Lock, ALockFileTheUserCannotOpenStopsTheWriter) {
  if (!test::isRoot()) GTEST_SKIP() << "a lock file of another user's needs root to make";
  TempDir dir;
  ASSERT_EQ(::chown(dir.path().c_str(), test::kNobody, test::kNogroup), 0);
  const std::string data = dir.file("info.alx");
  writeFile(data, "01[    1 1]Alpha\r\n");
  ASSERT_EQ(::chown(data.c_str(), test::kNobody, test::kNogroup), 0);
  // Root's own lock file, closed to everyone else.
  writeFile(data + kLockSuffix, "");
  ASSERT_EQ(::chmod((data + kLockSuffix).c_str(), 0600), 0);
  const int result = test::runAsNobody([&] {
    DataFileLock lock;
    LockResult r = lock.tryLock(data);
    if (r.outcome != LockOutcome::failed) return 1;
    return r.message.find("Permission denied") != std::string::npos ? 0 : 2;
  });
  ASSERT_NE(result, -1) << "could not run as user nobody";
  EXPECT_EQ(result, 0);
}

// The lock belongs to the file that is written: a link to the data file
// and the file itself are one file, with one lock.
TEST(Lock, EveryNameOfTheFileSharesOneLock) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("real"));
  const std::string target = dir.file("real/info.alx");
  const std::string link = dir.file("info.alx");
  writeFile(target, "");
  ASSERT_EQ(::symlink("real/info.alx", link.c_str()), 0);
  EXPECT_EQ(DataFileLock::lockPathFor(link), DataFileLock::lockPathFor(target));
  {
    DataFileLock first;
    ASSERT_TRUE(first.tryLock(link).ok());
    DataFileLock second;
    EXPECT_EQ(second.tryLock(target).outcome, LockOutcome::held);
    // Spelt another way, the same file still.
    EXPECT_EQ(second.tryLock(dir.path() + "/real/../real/./info.alx").outcome, LockOutcome::held);
  }

  // A hard link is another name of the same file, for as long as no save
  // has made them two.
  const std::string hard = dir.file("hard.alx");
  ASSERT_EQ(::link(target.c_str(), hard.c_str()), 0);
  {
    DataFileLock first;
    ASSERT_TRUE(first.tryLock(target).ok());
    DataFileLock second;
    LockResult result = second.tryLock(hard);
    EXPECT_EQ(result.outcome, LockOutcome::held);
    EXPECT_NE(result.message.find("hard link"), std::string::npos) << result.message;
    EXPECT_FALSE(std::filesystem::exists(hard + kLockSuffix)) << "let go of its own lock file";
  }
  DataFileLock alone;
  EXPECT_TRUE(alone.tryLock(hard).ok()) << "free once the first let go";
  alone.unlock();
  ASSERT_EQ(::unlink(hard.c_str()), 0);

  // Two imports at once, one through the link and one through the target:
  // both contacts are there afterwards.
  auto card = [](const std::string& name) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + name + ";Ann;;;\r\nFN:Ann " + name +
           "\r\nTEL:69000" + std::to_string(name.size()) + "\r\nEND:VCARD\r\n";
  };
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    writeFile(target, "");
    const std::string one = "Linkside" + std::to_string(round);
    const std::string two = "Targetside" + std::to_string(round) + "x";
    writeFile(dir.file("one.vcf"), card(one));
    writeFile(dir.file("two.vcf"), card(two));
    Cli a = startCli(dir, "a", {"--file", link, "import-vcard", "--yes", dir.file("one.vcf")});
    Cli b = startCli(dir, "b", {"--file", target, "import-vcard", "--yes", dir.file("two.vcf")});
    std::string errA;
    std::string errB;
    const int exitA = a.finish(&errA);
    const int exitB = b.finish(&errB);
    const std::string bytes = readFile(target);
    // A second import that finds the lock taken may give up, saying so.
    EXPECT_TRUE(exitA == 0 || (exitA == 1 && errA.find("already open") != std::string::npos))
        << errA;
    EXPECT_TRUE(exitB == 0 || (exitB == 1 && errB.find("already open") != std::string::npos))
        << errB;
    EXPECT_EQ(bytes.find(one) != std::string::npos, exitA == 0) << bytes;
    EXPECT_EQ(bytes.find(two) != std::string::npos, exitB == 0) << bytes;
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
  }
}

class LockHookGuard {
 public:
  explicit LockHookGuard(LockHook hook) { setLockHook(std::move(hook)); }
  ~LockHookGuard() { setLockHook({}); }
  LockHookGuard(const LockHookGuard&) = delete;
  LockHookGuard& operator=(const LockHookGuard&) = delete;
};

// A lock file replaced between its opening and its locking: the lock taken
// on the old file keeps nobody out, so it must not count.
TEST(Lock, AFileSwappedBeforeItIsLockedIsNotTakenForTheLock) {
  TempDir dir;
  const std::string data = dir.file("info.alx");
  const std::string lock = DataFileLock::lockPathFor(data);
  int swaps = 0;
  LockHookGuard hook([&](LockStep step, const std::string& path) {
    if (step != LockStep::openedNotLocked || swaps++ > 0) return;
    EXPECT_EQ(path, lock);
    writeFile(dir.file("other"), "");
    ASSERT_EQ(::rename(dir.file("other").c_str(), lock.c_str()), 0);
  });
  DataFileLock first;
  ASSERT_TRUE(first.tryLock(data).ok());
  EXPECT_GE(swaps, 2) << "the lock was tried again on the file now named";
  DataFileLock second;
  EXPECT_EQ(second.tryLock(data).outcome, LockOutcome::held);
}

// Letting go removes the name before the lock is released: a program that
// comes in between makes a lock file of its own, which then keeps a third
// one out. Released first and removed after, the second would hold a lock
// on a file without a name, and the third would get in too.
TEST(Lock, TheNameGoesBeforeTheLockIsReleased) {
  TempDir dir;
  const std::string data = dir.file("info.alx");
  DataFileLock second;
  LockResult between;
  bool inside = false;
  LockHookGuard hook([&](LockStep step, const std::string&) {
    if (step != LockStep::betweenReleaseSteps || inside) return;
    inside = true;
    between = second.tryLock(data);
  });
  {
    DataFileLock first;
    ASSERT_TRUE(first.tryLock(data).ok());
  }
  ASSERT_TRUE(inside);
  ASSERT_TRUE(between.ok()) << between.message;
  DataFileLock third;
  EXPECT_EQ(third.tryLock(data).outcome, LockOutcome::held);
}

}  // namespace
}  // namespace almanox
