// The data file: its exact bytes, the load rules (which lines count and what
// they do to the counters), the round trip, and the pre-save check that
// guards every save.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "store/data_line.h"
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
  EXPECT_EQ(report.outcome, LoadOutcome::loaded);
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
      {"no \"]\" in column 11 is no header, not a shifted text",
       "01[    2 1Carol\r\n01[    3 1]]x\r\n",
       3,
       0,
       1,
       {{false, 3, 1, "]x"}}},
      {"no \"[\" in column 3", "01(    1 1]x\r\n01     1 1]y\r\n", 0, 0, 2, {}},
      {"a header without text sets nothing but counts", "02[    4 7]\r\n", 0, 4, 0, {}},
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
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("info.alx");
    writeFile(path, c.bytes);
    auto store = newStore();
    LoadReport report = loadDataFile(path, *store);
    // A file of which not one line could be read is no data file to save
    // over; it stays as it is.
    const bool nothingRead = c.linesIgnored > 0 && c.contactCount == 0 && c.todoCount == 0;
    EXPECT_EQ(report.outcome, nothingRead ? LoadOutcome::unreadable : LoadOutcome::loaded);
    EXPECT_EQ(canWrite(*store), !nothingRead);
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

// The same (table, slot, field) twice: the later value is loaded, and the
// earlier line is kept with the unreadable ones rather than dropped.
TEST(DataFileLoad, AFieldGivenTwiceKeepsTheEarlierLine) {
  const std::string bytes =
      "01[    1 1]old\r\n"
      "01[    1 1]new\r\n"  // the same slot, still being gathered
      "01[    2 1]Beta\r\n"
      "02[    1 1]to-do\r\n"  // another table: no repeat
      "01[    2 1]Bravo\r\n"  // slot 2 again, after other slots
      "01[    2 2]\r\n"
      "01[    2 2]Second\r\n"  // an empty earlier value is kept too
      "01[    2 1]Bingo\r\n";  // the third time
  TempDir dir;
  writeFile(dir.file("info.alx"), bytes);
  auto store = newStore();
  LoadReport report = loadDataFile(dir.file("info.alx"), *store);

  EXPECT_EQ(store->contacts.field(1, 1), "new");
  EXPECT_EQ(store->contacts.field(2, 1), "Bingo");
  EXPECT_EQ(store->contacts.field(2, 2), "Second");
  EXPECT_EQ(store->todos.field(1, 1), "to-do");
  EXPECT_EQ(report.linesIgnored, 0);
  EXPECT_EQ(report.linesReplaced, 4);
  EXPECT_EQ(report.ignoredLines,
            "01[    1 1]old\r\n"
            "01[    2 1]Beta\r\n"
            "01[    2 2]\r\n"
            "01[    2 1]Bravo\r\n");
  const std::string message = unreadLinesMessage(dir.file("info.alx"), report);
  EXPECT_NE(message.find("4 lines"), std::string::npos) << message;
  EXPECT_NE(message.find("later"), std::string::npos) << message;
  EXPECT_EQ(message.find("could not be read"), std::string::npos) << message;

  // Read from memory in one piece, the same.
  auto fromBytes = newStore();
  LoadReport memory = loadDataBytes(bytes, *fromBytes);
  EXPECT_EQ(memory.ignoredLines, report.ignoredLines);
  test::expectSameTables(*fromBytes, *store);
}

TEST(DataFileLoad, MissingFileReadsNothingAndStaysWritable) {
  TempDir dir;
  auto store = newStore();
  store->contacts.setField(1, 1, "kept");
  store->contactCount = 1;
  store->todoCount = 2;
  LoadReport report = loadDataFile(dir.file("missing.alx"), *store);
  EXPECT_EQ(report.outcome, LoadOutcome::missing);
  EXPECT_EQ(report.linesRead, 0);
  EXPECT_EQ(store->contacts.field(1, 1), "kept");
  EXPECT_EQ(store->contactCount, 1);
  EXPECT_EQ(store->todoCount, 2);
  EXPECT_TRUE(canWrite(*store));
}

// A data file large enough that a load has filled slots before a read
// error part-way stops it.
std::string manyContacts() {
  auto store = newStore();
  for (int slot = 1; slot <= 4000; ++slot) {
    store->contacts.setField(slot, 1, "Contact number " + std::to_string(slot));
    store->contacts.setField(slot, 3, std::string(60, 'a'));
    store->contacts.setField(slot, 21, recordChecksum(store->contacts.view(slot)));
  }
  return dataFileBytes(*store);
}

// An existing file that cannot be read whole is never taken for an empty
// one: the tables stay empty and every write from them is refused, so the
// file and the copies made earlier stay as they are.
TEST(DataFileLoad, AnUnreadableFileMakesTheStoreReadOnly) {
  const std::string big = manyContacts();
  ASSERT_GT(big.size(), std::size_t{300000}) << "the read error must come after the first piece";
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> prepare;  // makes dir/info.alx
    const char* says;                             // in the message
    bool readError = false;                       // a read error after 300000 bytes
  };
  const std::vector<Case> cases = {
      {"a read error part-way", [&](const TempDir& dir) { writeFile(dir.file("info.alx"), big); },
       "Input/output error", true},
      {"a directory", [](const TempDir& dir) { ::mkdir(dir.file("info.alx").c_str(), 0755); },
       "directory"},
      {"a pipe nobody writes to",
       [](const TempDir& dir) { ::mkfifo(dir.file("info.alx").c_str(), 0644); }, "pipe"},
      {"a device that never ends",
       [](const TempDir& dir) { ::symlink("/dev/zero", dir.file("info.alx").c_str()); }, "device"},
      {"larger than the limit",
       [](const TempDir& dir) {
         writeFile(dir.file("info.alx"), "01[    1 1]x\r\n");
         ::truncate(dir.file("info.alx").c_str(), static_cast<off_t>(kMaxReadBytes + 1));
       },
       "larger than 64 MiB"},
      {"a link to a file that is gone",
       [](const TempDir& dir) { ::symlink("gone.alx", dir.file("info.alx").c_str()); },
       "symbolic link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.prepare(dir);
    writeFile(dir.file("address.csv"), "last week's export");
    const std::vector<std::string> before = dir.names();
    const std::string path = dir.file("info.alx");
    auto store = newStore();

    LoadReport report;
    {
      test::ReadCallGuard call(c.readError ? test::failingAfter(300000) : ReadCall());
      report = loadDataFile(path, *store);
    }

    EXPECT_EQ(report.outcome, LoadOutcome::unreadable);
    EXPECT_NE(report.problem.find("\"" + path + "\""), std::string::npos) << report.problem;
    EXPECT_NE(report.problem.find(c.says), std::string::npos) << report.problem;
    EXPECT_EQ(store->contactCount, 0);
    EXPECT_EQ(store->todoCount, 0);
    EXPECT_EQ(store->contacts.firstEmptySlot(), 1) << "a half-filled table";
    EXPECT_EQ(store->contacts.textBytes(), 0u) << "a half-filled table";
    EXPECT_FALSE(canWrite(*store));
    const std::string refusal = checkWritable(*store).message();
    EXPECT_NE(refusal.find(report.problem), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("read-only"), std::string::npos) << refusal;

    SaveResult saved = saveData(*store, path);
    EXPECT_EQ(saved.outcome, SaveOutcome::readOnly);
    EXPECT_EQ(saved.message, refusal);
    std::string written;
    EXPECT_FALSE(writeBackup(*store, dir.path(), Date{2026, 12, 24}, written).ok());
    EXPECT_FALSE(exportCsv(*store, dir.file("address.csv")).ok());
    store->contacts.setField(1, 1, "typed in");
    store->contactCount = 1;
    store->currentContact = 1;
    EXPECT_FALSE(deleteCurrentContact(*store));
    EXPECT_EQ(store->contactCount, 1);
    EXPECT_EQ(store->contacts.field(1, 1), "typed in");
    store->todos.setField(1, 7, "typed in");
    store->todoCount = 1;
    store->currentTodo = 1;
    EXPECT_FALSE(deleteCurrentTodo(*store));
    EXPECT_EQ(store->todoCount, 1);
    EXPECT_EQ(store->todos.field(1, 7), "typed in");

    EXPECT_EQ(dir.names(), before);
    EXPECT_EQ(readFile(dir.file("address.csv")), "last week's export");
    if (c.readError) {
      EXPECT_EQ(readFile(path), big);
    }
  }
}

// As root every file is readable; the child that meets "permission denied"
// runs as user nobody.
TEST(DataFileLoad, AFileTheUserMayNotReadMakesTheStoreReadOnly) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, readFixture("sample.alx"));
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);  // a save could replace the file
  auto check = [&] {
    auto store = newStore();
    LoadReport report = loadDataFile(path, *store);
    if (report.outcome != LoadOutcome::unreadable) return 1;
    if (report.problem.find("Permission denied") == std::string::npos) return 2;
    if (saveData(*store, path).outcome != SaveOutcome::readOnly) return 3;
    return 0;
  };
  int result = 0;
  if (test::isRoot()) {
    result = test::runAsNobody(check);
    if (result < 0) GTEST_SKIP() << "running as root and cannot drop root to user nobody";
  } else {
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    result = check();
  }
  EXPECT_EQ(result, 0) << "1: not unreadable, 2: no reason given, 3: the save went ahead";
  // Readable again, so that a user who is not root can check what is left.
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(readFile(path), readFixture("sample.alx"));
  EXPECT_EQ(dir.names(), std::vector<std::string>{"info.alx"});
}

TEST(DataFileLoad, DamagedFileKeepsItsUnreadableLinesBesideIt) {
  test::TimeZone utc("UTC");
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

  // 2026-03-01 10:00:00 UTC.
  ASSERT_TRUE(keepUnreadLines(path, report, 1772359200).ok());
  EXPECT_EQ(readFile(path + kUnreadSuffix), "== 2026-03-01 10:00:00 kept from " + path +
                                                ": 8 lines unreadable ==\r\n"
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

// Each damaged load adds its batch; an earlier one may be all that is left
// of lines an earlier save dropped. The kept lines are as private as the
// data file they came from.
TEST(DataFileLoad, TwoDamagedLoadsInARowKeepBothBatches) {
  test::TimeZone utc("UTC");
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, "01[    1 1]Alpha\r\n01[    1 1]Aleph\r\n03[    1 1]first batch\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  auto store = newStore();
  LoadReport first = loadDataFile(path, *store);
  ASSERT_TRUE(keepUnreadLines(path, first, 1772359200).ok());

  writeFile(path, "01[    2 1]Beta\r\n01[  1 1]second batch\r\n");
  store = newStore();
  LoadReport second = loadDataFile(path, *store);
  ASSERT_TRUE(keepUnreadLines(path, second, 1772362800).ok());

  EXPECT_EQ(readFile(path + kUnreadSuffix),
            "== 2026-03-01 10:00:00 kept from " + path +
                ": 1 line unreadable, 1 line replaced by a later line ==\r\n"
                "01[    1 1]Alpha\r\n"
                "03[    1 1]first batch\r\n"
                "== 2026-03-01 11:00:00 kept from " +
                path +
                ": 1 line unreadable ==\r\n"
                "01[  1 1]second batch\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((path + kUnreadSuffix).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, mode_t{0600});
}

// The kept lines are on the disk before the data file may be rewritten
// without them; a disk that cannot keep them stops the save.
TEST(DataFileLoad, KeptLinesAreSyncedAndAFailedSyncIsReported) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  writeFile(path, "01[    1 1]A\r\n03[    1 1]unknown tag\r\n");
  auto store = newStore();
  LoadReport report = loadDataFile(path, *store);
  {
    test::WriteCallLog log;
    ASSERT_TRUE(keepUnreadLines(path, report, 1772359200).ok());
    EXPECT_EQ(log.calls(),
              (std::vector<std::string>{"write info.alx.unread", "fsync info.alx.unread"}));
  }
  // A batch already kept is not written again; without it, the sync fails.
  ASSERT_TRUE(std::filesystem::remove(path + kUnreadSuffix));
  test::WriteCallLog failing(kUnreadSuffix);
  Status kept = keepUnreadLines(path, report, 1772359200);
  ASSERT_FALSE(kept.ok());
  EXPECT_NE(kept.message().find("writing to disk failed"), std::string::npos) << kept.message();
}

TEST(DataFileLoad, KeptLinesThatCannotBeWrittenAreReported) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  ASSERT_EQ(::mkdir((path + kUnreadSuffix).c_str(), 0755), 0);
  writeFile(path, "01[    1 1]A\r\n03[    1 1]unknown tag\r\n");
  auto store = newStore();
  LoadReport report = loadDataFile(path, *store);
  Status kept = keepUnreadLines(path, report, std::time(nullptr));
  EXPECT_FALSE(kept.ok());
  EXPECT_NE(kept.message().find(path + kUnreadSuffix), std::string::npos) << kept.message();
}

TEST(DataFileLoad, CleanFileLeavesNoUnreadCopy) {
  TempDir dir;
  auto store = newStore();
  LoadReport report = loadDataFile(test::fixturePath("sample.alx"), *store);
  ASSERT_TRUE(keepUnreadLines(dir.file("info.alx"), report, std::time(nullptr)).ok());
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

TEST(PreSaveCheck, AnEmptySlotWithinTheCountBlocksNothing) {
  // A new contact left unsaved: its slot is empty, below or at the count.
  auto store = checkedStore();
  store->contacts.clearSlot(2);
  EXPECT_TRUE(preSaveCheck(*store));
  store->contactCount = 4;
  EXPECT_TRUE(store->contacts.isEmpty(4));
  EXPECT_TRUE(preSaveCheck(*store));
  // A slot whose only field is its checksum is used, and still checked.
  store->contacts.setField(4, 21, "7");
  EXPECT_FALSE(preSaveCheck(*store));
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

// One reader reads the head of every line for the load, the streamed copy
// and the as-written check; only the spelling of the numbers it accepts
// differs. Each row is read by a fresh reader after the lines before it.
TEST(DataLine, ReadsTagSlotAndFieldAsTheLoadOrAsTheWriterSpellsThem) {
  struct Read {
    int field;  // 0: not a data line
    int table;
    int slot;  // what the reader holds afterwards
  };
  struct Case {
    const char* name;
    std::vector<std::string> before;  // lines read first by the same reader
    std::string line;
    Read loose;
    Read asWritten;
    bool slotBegins;  // for a line read in both spellings
  };
  const std::vector<Case> cases = {
      {"as written", {}, "02[    7 3]x", {3, 1, 7}, {3, 1, 7}, true},
      {"two-digit field", {}, "01[   1021]x", {21, 0, 10}, {21, 0, 10}, true},
      {"an empty text is still a line", {}, "01[    7 1]", {1, 0, 7}, {1, 0, 7}, true},
      {"zeros before the slot", {}, "01[00007 3]x", {3, 0, 7}, {0, 0, 0}, true},
      {"a zero between blank and slot", {}, "01[   07 3]x", {3, 0, 7}, {0, 0, 0}, true},
      {"a zero before the field", {}, "01[    703]x", {3, 0, 7}, {0, 0, 7}, true},
      // The tag and slot are taken before the field is refused.
      {"field 0", {}, "01[    7 0]x", {0, 0, 7}, {0, 0, 7}, true},
      {"field 22", {}, "02[    722]x", {0, 1, 7}, {0, 1, 7}, true},
      {"an unknown tag takes nothing",
       {"01[    4 1]a"},
       "03[    7 1]x",
       {0, 0, 4},
       {0, 0, 4},
       true},
      {"slot 0", {}, "01[    0 1]x", {0, 0, 0}, {0, 0, 0}, true},
      {"slot 5001", {"02[    4 1]a"}, "01[ 5001 1]x", {0, 1, 4}, {0, 1, 4}, true},
      {"shorter than a header", {"01[    4 1]a"}, "01[    4 2", {0, 0, 4}, {0, 0, 4}, true},
      {"the slot of the line before",
       {"01[    4 1]a"},
       "01[    4 2]b",
       {2, 0, 4},
       {2, 0, 4},
       false},
      // The slot was taken from the refused line, so the next line of it
      // is read without reading its slot again.
      {"after a refused field of the same slot",
       {"01[    4 0]a"},
       "01[    4 2]b",
       {2, 0, 4},
       {2, 0, 4},
       false},
      {"the next slot", {"01[    4 1]a"}, "01[    5 1]b", {1, 0, 5}, {1, 0, 5}, true},
      {"the same slot in the other table",
       {"01[    4 1]a"},
       "02[    4 1]b",
       {1, 1, 4},
       {1, 1, 4},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataLineReader<Spelling::loose> loose;
    DataLineReader<Spelling::asWritten> strict;
    for (const std::string& line : c.before) {
      loose.read(line);
      strict.read(line);
    }
    const DataLine l = loose.read(c.line);
    const DataLine s = strict.read(c.line);
    EXPECT_EQ(l.field, c.loose.field);
    EXPECT_EQ(loose.table(), c.loose.table);
    EXPECT_EQ(loose.slot(), c.loose.slot);
    EXPECT_EQ(s.field, c.asWritten.field);
    EXPECT_EQ(strict.table(), c.asWritten.table);
    EXPECT_EQ(strict.slot(), c.asWritten.slot);
    if (l) {
      EXPECT_EQ(l.text, std::string_view(c.line).substr(11));
      EXPECT_EQ(l.slotBegins, c.slotBegins);
    }
    if (s) {
      EXPECT_EQ(s.slotBegins, c.slotBegins);
    }
  }
}

}  // namespace
}  // namespace almanox

namespace almanox {
namespace {}  // namespace
}  // namespace almanox
