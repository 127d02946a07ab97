// The data file: its exact bytes, the load rules (which lines count and what
// they do to the counters), the round trip, and the pre-save check that
// guards every save.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "store/datafile.h"
#include "store/export.h"
#include "support.h"

namespace almanox {
namespace {

using test::newStore;
using test::readFile;
using test::readFixture;
using test::TempDir;
using test::writeFile;

TEST(DataFile, WritesExactLineLayout) {
  auto store = newStore();
  store->contacts.setField(1, 1, "Doe");
  store->contacts.setField(1, 2, "");  // empty fields write nothing
  store->contacts.setField(1, 21, "282");
  store->contacts.setField(12, 3, " x]");
  store->contacts.setField(kSlots, 21, "9");
  store->todos.setField(1, 9, "NO");
  store->todos.setField(123, 21, "7");
  // Counts do not limit the write: every slot of both tables is scanned.
  store->contactCount = 1;
  store->todoCount = 0;

  TempDir dir;
  const std::string path = dir.file("info.alx");
  ASSERT_TRUE(writeDataFile(path, *store).ok());

  EXPECT_EQ(readFile(path),
            "01[    1 1]Doe\r\n"
            "01[    121]282\r\n"
            "01[   12 3] x]\r\n"
            "01[ 500021]9\r\n"
            "02[    1 9]NO\r\n"
            "02[  12321]7\r\n");
}

TEST(DataFile, EmptyTablesWriteAnEmptyFile) {
  auto store = newStore();
  TempDir dir;
  writeFile(dir.file("info.alx"), "old content\r\n");
  ASSERT_TRUE(writeDataFile(dir.file("info.alx"), *store).ok());
  EXPECT_EQ(readFile(dir.file("info.alx")), "");
}

TEST(DataFile, FixtureLoadsAndWritesBackByteForByte) {
  auto store = newStore();
  LoadReport report = loadDataFile(test::fixturePath("sample.alx"), *store);
  EXPECT_TRUE(report.opened);
  EXPECT_EQ(report.linesIgnored, 0);
  EXPECT_EQ(store->contactCount, 3);
  EXPECT_EQ(store->todoCount, 2);
  EXPECT_EQ(store->contacts.field(1, 1),
            "\xC1\xEB\xE5\xEE\xDF\xEF\xF5");  // Alexiou in code page 1253
  EXPECT_EQ(store->contacts.field(3, 2), "  leading spaces ] and %");
  EXPECT_EQ(store->contacts.field(2, 19), "line one%13%10line two %% done");
  EXPECT_EQ(store->todos.field(2, 9), "YES");
  EXPECT_EQ(dataFileBytes(*store), readFixture("sample.alx"));
}

TEST(DataFile, LfOnlyAndUnterminatedLastLineLoadLikeCrLf) {
  auto crlf = newStore();
  auto lf = newStore();
  loadDataFile(test::fixturePath("sample.alx"), *crlf);
  LoadReport report = loadDataFile(test::fixturePath("sample_lf.alx"), *lf);
  EXPECT_EQ(report.linesIgnored, 0);
  test::expectSameTables(*crlf, *lf);
}

// Random tables: values of every byte but CR and LF, some beginning with
// spaces, some full of "]" and "%", most fields empty.
std::string randomValue(std::mt19937& rng) {
  std::uniform_int_distribution<int> kind(0, 5);
  std::uniform_int_distribution<int> length(1, 24);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string value;
  switch (kind(rng)) {
    case 0:
      value = std::string(static_cast<std::size_t>(length(rng) % 5 + 1), ' ') + "after spaces";
      break;
    case 1:
      for (int n = length(rng); n > 0; --n) value += "]%["[byte(rng) % 3];
      break;
    case 2:
      value = std::string(1, static_cast<char>(byte(rng)));
      break;
    default:
      for (int n = length(rng); n > 0; --n) value += static_cast<char>(byte(rng));
      break;
  }
  for (char& c : value) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return value;
}

void fillRandomly(Table& table, int& count, std::mt19937& rng) {
  std::uniform_int_distribution<int> slot(1, kSlots);
  std::bernoulli_distribution fieldSet(0.3);
  count = 0;
  std::vector<int> slots = {1, kSlots};
  for (int n = 0; n < 400; ++n) slots.push_back(slot(rng));
  for (int s : slots) {
    for (int field = 1; field <= kFields; ++field) {
      if (fieldSet(rng)) table.setField(s, field, randomValue(rng));
    }
    if (table.isEmpty(s)) table.setField(s, 21, randomValue(rng));
    count = std::max(count, s);
  }
}

TEST(DataFile, WriteThenLoadReproducesRandomTables) {
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != '\r' && byte != '\n') everyByte += static_cast<char>(byte);
  }
  std::mt19937 rng(5000);
  TempDir dir;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    auto original = newStore();
    fillRandomly(original->contacts, original->contactCount, rng);
    fillRandomly(original->todos, original->todoCount, rng);
    original->contacts.setField(2, 19, everyByte);
    original->todos.setField(3, 7, everyByte);

    const std::string path = dir.file("info.alx");
    ASSERT_TRUE(writeDataFile(path, *original).ok());
    const std::string written = readFile(path);
    EXPECT_EQ(written, dataFileBytes(*original));

    auto loaded = newStore();
    LoadReport report = loadDataFile(path, *loaded);
    EXPECT_EQ(report.linesIgnored, 0);
    test::expectSameTables(*original, *loaded);
    EXPECT_EQ(dataFileBytes(*loaded), written);
  }
}

// ---------------------------------------------------------------------------
// Load rules

struct FieldValue {
  bool todo;
  int slot;
  int field;
  std::string value;
};

struct LoadCase {
  const char* name;
  std::string bytes;
  int contactCount;
  int todoCount;
  int linesIgnored;
  std::vector<FieldValue> fields;
};

TEST(DataFileLoad, CountsOnlyWhatValidLinesProve) {
  const std::vector<LoadCase> cases = {
      {"empty file", "", 0, 0, 0, {}},
      {"only to-do lines",
       "02[    1 7]Call\r\n02[    4 7]Pay\r\n",
       0,
       4,
       0,
       {{true, 1, 7, "Call"}, {true, 4, 7, "Pay"}}},
      {"a slot with only field 21 counts as used",
       "01[    921]0\r\n",
       9,
       0,
       0,
       {{false, 9, 21, "0"}}},
      {"counts take the highest slot, even out of order",
       "01[    7 1]Seven\r\n01[    3 1]Three\r\n",
       7,
       0,
       0,
       {{false, 7, 1, "Seven"}, {false, 3, 1, "Three"}}},
      {"a malformed last line does not hide the contacts above it",
       "01[    1 1]A\r\n01[    3 1]C\r\n01[  ??? 1]broken\r\n",
       3,
       0,
       1,
       {{false, 1, 1, "A"}, {false, 3, 1, "C"}}},
      {"slot 0 is not a slot", "01[    0 1]x\r\n", 0, 0, 1, {}},
      {"slot 5001 is not a slot", "02[ 5001 1]x\r\n", 0, 0, 1, {}},
      {"slot 5000 is the last slot", "02[ 5000 1]x\r\n", 0, 5000, 0, {{true, 5000, 1, "x"}}},
      {"field 0 and field 22 do not exist", "01[    1 0]x\r\n01[    122]y\r\n", 0, 0, 2, {}},
      {"a sign is not a slot number", "01[   +1 1]x\r\n01[   -1 1]y\r\n", 0, 0, 2, {}},
      {"no blanks after the digits", "01[1    1 ]x\r\n01[ 1    1]y\r\n", 0, 0, 2, {}},
      {"an all-blank number is no number", "01[      1]x\r\n01[    1  ]y\r\n", 0, 0, 2, {}},
      {"unknown tags are ignored", "03[    1 1]x\r\n1[    1 1]y\r\n", 0, 0, 2, {}},
      {"a line shorter than its header", "01[    1\r\n", 0, 0, 1, {}},
      {"the value starts at column 12, spaces and brackets included",
       "01[    1 1]  ] [%%\r\n",
       1,
       0,
       0,
       {{false, 1, 1, "  ] [%%"}}},
      {"a lone CR inside a line is part of the value",
       "01[    1 1]a\rb\r\n02[    1 1]\rlead\r\n",
       1,
       1,
       0,
       {{false, 1, 1, "a\rb"}, {true, 1, 1, "\rlead"}}},
      {"only the CR right before LF ends a line",
       "01[    1 1]x\r\r\n",
       1,
       0,
       0,
       {{false, 1, 1, "x\r"}}},
      {"LF-only endings",
       "01[    1 1]A\n01[    2 1]B\n",
       2,
       0,
       0,
       {{false, 1, 1, "A"}, {false, 2, 1, "B"}}},
      {"last line without an ending",
       "01[    1 1]A\r\n02[    2 7]end",
       1,
       2,
       0,
       {{false, 1, 1, "A"}, {true, 2, 7, "end"}}},
      {"last line cut between CR and LF", "01[    1 1]A\r", 1, 0, 0, {{false, 1, 1, "A"}}},
      {"blank lines are skipped", "\r\n01[    1 1]A\r\n\n\r\n", 1, 0, 0, {{false, 1, 1, "A"}}},
      {"a later line for the same field wins",
       "01[    1 1]old\r\n01[    1 1]new\r\n",
       1,
       0,
       0,
       {{false, 1, 1, "new"}}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("info.alx");
    writeFile(path, c.bytes);
    auto store = newStore();
    LoadReport report = loadDataFile(path, *store);
    EXPECT_TRUE(report.opened);
    EXPECT_EQ(store->contactCount, c.contactCount);
    EXPECT_EQ(store->todoCount, c.todoCount);
    EXPECT_EQ(report.linesIgnored, c.linesIgnored);
    int setFields = 0;
    for (const Table* table : {&store->contacts, &store->todos}) {
      for (int slot = 1; slot <= kSlots; ++slot) {
        for (std::string_view text : table->view(slot).fields) setFields += text.empty() ? 0 : 1;
      }
    }
    for (const auto& f : c.fields) {
      const Table& table = f.todo ? store->todos : store->contacts;
      EXPECT_EQ(table.field(f.slot, f.field), f.value) << "slot " << f.slot << " field " << f.field;
    }
    // Each row lists every field its file sets, so an ignored line that still
    // wrote somewhere shows here.
    EXPECT_EQ(setFields, static_cast<int>(c.fields.size()));
  }
}

// The file is read in pieces; lines cut by a piece's end, very long lines and
// slots met again further down must load as from one whole buffer.
TEST(DataFileLoad, PieceBoundariesAndRevisitedSlotsLoadAsOneBuffer) {
  std::string bytes;
  std::mt19937 rng(11);
  for (int slot = 1; slot <= 3000; ++slot) {
    for (int field = 1; field <= kFields; field += 4) {
      std::string text(static_cast<std::size_t>(rng() % 90), static_cast<char>('a' + slot % 26));
      char head[12];
      std::snprintf(head, sizeof head, "%s[%5d%2d]", slot % 2 ? "01" : "02", slot, field);
      bytes += head + text + (slot % 3 ? "\r\n" : "\n");
    }
  }
  bytes += "01[    5 2]" + std::string(700000, 'L') + "\r\n";  // longer than a piece
  bytes += "02[    2 3]slot two again\r\n";
  bytes += "01[    1 9]unterminated";
  TempDir dir;
  writeFile(dir.file("info.alx"), bytes);

  auto fromFile = newStore();
  auto fromBytes = newStore();
  LoadReport file = loadDataFile(dir.file("info.alx"), *fromFile);
  LoadReport memory = loadDataBytes(bytes, *fromBytes);

  EXPECT_EQ(file.linesRead, memory.linesRead);
  EXPECT_EQ(file.linesIgnored, 0);
  test::expectSameTables(*fromBytes, *fromFile);
  EXPECT_EQ(fromFile->contacts.field(5, 2).size(), 700000u);
  EXPECT_EQ(fromFile->todos.field(2, 3), "slot two again");
  EXPECT_FALSE(fromFile->todos.field(2, 1).empty()) << "a revisited slot keeps its other fields";
  EXPECT_EQ(fromFile->contacts.field(1, 9), "unterminated");
}

TEST(DataFileLoad, MissingFileOrDirectoryReadsNothing) {
  TempDir dir;
  auto store = newStore();
  store->contacts.setField(1, 1, "kept");
  store->contactCount = 1;
  store->todoCount = 2;
  for (const std::string& path : {dir.file("missing.alx"), dir.path()}) {
    LoadReport report = loadDataFile(path, *store);
    EXPECT_FALSE(report.opened) << path;
    EXPECT_EQ(report.linesRead, 0);
  }
  EXPECT_EQ(store->contacts.field(1, 1), "kept");
  EXPECT_EQ(store->contactCount, 1);
  EXPECT_EQ(store->todoCount, 2);
}

TEST(DataFileLoad, DamagedFileKeepsItsUnreadableLinesBesideIt) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, readFixture("damaged.alx"));
  auto store = newStore();
  LoadReport report = loadDataFile(path, *store);

  EXPECT_EQ(store->contactCount, 3) << "slot 9999 on the last line must not become the count";
  EXPECT_EQ(store->todoCount, 4);
  EXPECT_EQ(store->contacts.field(1, 1), "Alpha");
  EXPECT_EQ(store->contacts.field(1, 2), "First");
  EXPECT_TRUE(store->contacts.isEmpty(2));
  EXPECT_EQ(store->contacts.field(3, 1), "Gamma");
  EXPECT_EQ(store->todos.field(4, 7), "Call the bank");
  EXPECT_EQ(report.linesRead, 12);
  EXPECT_EQ(report.linesIgnored, 8);
  EXPECT_EQ(report.firstIgnoredLine, 3);

  ASSERT_TRUE(keepUnreadLines(path, report).ok());
  EXPECT_EQ(readFile(path + kUnreadSuffix),
            "01[    0 1]slot zero\r\n"
            "01[ 5001 1]slot above the table\r\n"
            "01[    2 0]field zero\r\n"
            "01[    222]field 22\r\n"
            "01[  x 2 1]not a number\r\n"
            "03[    1 1]unknown tag\r\n"
            "01[\r\n"
            "01[ 9999 1]last line, slot too high\r\n");
  const std::string message = unreadLinesMessage(path, report);
  EXPECT_NE(message.find("8 lines"), std::string::npos) << message;
  EXPECT_NE(message.find("line 3"), std::string::npos) << message;
  EXPECT_NE(message.find(path + kUnreadSuffix), std::string::npos) << message;
}

TEST(DataFileLoad, CleanFileLeavesNoUnreadCopy) {
  TempDir dir;
  auto store = newStore();
  LoadReport report = loadDataFile(test::fixturePath("sample.alx"), *store);
  ASSERT_TRUE(keepUnreadLines(dir.file("info.alx"), report).ok());
  EXPECT_TRUE(dir.names().empty());
  EXPECT_EQ(unreadLinesMessage(dir.file("info.alx"), report), "");
}

// ---------------------------------------------------------------------------
// Pre-save check and save

// Three contacts with correct checksums and one to-do.
std::unique_ptr<Store> checkedStore() {
  auto store = newStore();
  const char* names[] = {"Adams", "\xD0\xE1\xF0\xE1\xE4\xDC\xEA\xE7\xF2", "Clark"};
  for (int slot = 1; slot <= 3; ++slot) {
    store->contacts.setField(slot, 1, names[slot - 1]);
    store->contacts.setField(slot, 4, "City " + std::to_string(slot));
    store->contacts.setField(slot, 21, recordChecksum(store->contacts.view(slot)));
  }
  store->contactCount = 3;
  store->todos.setField(1, 7, "no checksum on to-dos");
  store->todos.setField(1, 21, "nonsense");
  store->todoCount = 1;
  return store;
}

TEST(PreSaveCheck, NamesTheLastMismatchingSlot) {
  struct Case {
    const char* name;
    std::vector<int> broken;  // slots whose field 21 is spoiled
    bool passes;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"all checksums match", {}, true, ""},
      {"one mismatch", {1}, false, "Adams - 1"},
      {"the last mismatch wins", {1, 2}, false, "\xD0\xE1\xF0\xE1\xE4\xDC\xEA\xE7\xF2 - 2"},
      {"the last mismatch wins over the first", {3, 1}, false, "Clark - 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = checkedStore();
    for (int slot : c.broken) {
      store->contacts.setField(slot, 21, std::string(store->contacts.field(slot, 21)) + "0");
    }
    EXPECT_EQ(preSaveCheck(*store), c.passes);
    EXPECT_EQ(store->problemMessage, c.message);
  }
}

TEST(PreSaveCheck, ComparesAsTextAndOnlyUpToTheCount) {
  auto store = checkedStore();
  store->contacts.setField(
      1, 21, "0" + std::string(store->contacts.field(1, 21)));  // same number, other text
  EXPECT_FALSE(preSaveCheck(*store));

  store = checkedStore();
  store->contacts.setField(4, 1, "Above the count, no checksum");
  EXPECT_TRUE(preSaveCheck(*store));

  store = checkedStore();
  store->contacts.setField(2, 21, "");  // an empty checksum is a mismatch until filled in
  EXPECT_FALSE(preSaveCheck(*store));
  fillMissingChecksums(*store);
  EXPECT_TRUE(preSaveCheck(*store));
}

TEST(SaveData, MismatchWritesNothing) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  const std::string old = readFixture("sample.alx");
  writeFile(path, old);
  auto store = checkedStore();
  store->contacts.setField(2, 21, "1");

  SaveResult result = saveData(*store, path);

  EXPECT_EQ(result.outcome, SaveOutcome::checksumProblem);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.message, "Problem \xD0\xE1\xF0\xE1\xE4\xDC\xEA\xE7\xF2 - 2");
  EXPECT_EQ(readFile(path), old);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"info.alx"});
}

TEST(SaveData, WritesTheTablesWhenTheCheckPasses) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, readFixture("sample.alx"));
  auto store = checkedStore();

  SaveResult result = saveData(*store, path);

  EXPECT_TRUE(result.ok()) << result.message;
  EXPECT_EQ(readFile(path), dataFileBytes(*store));
  auto loaded = newStore();
  loadDataFile(path, *loaded);
  test::expectSameTables(*store, *loaded);
}

}  // namespace
}  // namespace almanox

namespace almanox {
namespace {

// While the tables are read-only, no write that starts from them may happen:
// not the save, not a backup, not an export.
TEST(ReadOnly, RefusesEveryWriteFromTheTables) {
  test::TempDir dir;
  test::writeFile(dir.file("info.alx"), "01[    1 1]kept\r\n");
  auto store = test::newStore();
  store->readOnly = true;
  store->readOnlyReason = "info.alx could not be read.";

  SaveResult saved = saveData(*store, dir.file("info.alx"));
  EXPECT_EQ(saved.outcome, SaveOutcome::readOnly);
  EXPECT_NE(saved.message.find("info.alx could not be read."), std::string::npos);
  std::string backupName;
  EXPECT_FALSE(writeBackup(*store, dir.path(), Date{2026, 12, 24}, backupName).ok());
  EXPECT_FALSE(exportCsv(*store, dir.file("address.csv")).ok());

  EXPECT_EQ(test::readFile(dir.file("info.alx")), "01[    1 1]kept\r\n");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"info.alx"});
}

}  // namespace
}  // namespace almanox
