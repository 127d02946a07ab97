// The save that writes a file back from its own bytes (resaveDataFile), with
// the checksums it lacks put in, must give exactly what loading the file and
// saving the tables gives, and must leave alone every file for which that
// is not so.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "store/atomic_file.h"
#include "store/datafile.h"
#include "store/records.h"
#include "support.h"

namespace almanox {
namespace {

using test::newStore;
using test::readFile;
using test::TempDir;
using test::writeFile;

void setChecksum(Store& store, int slot) {
  store.contacts.setField(slot, kChecksumField, recordChecksum(store.contacts, slot));
}

// A few contacts and to-dos with the texts that a line-by-line check could
// get wrong: Greek bytes, a carriage return inside and at the end of a text,
// "]" and leading blanks, a text of more than 128 bytes, a NUL, slots of
// four digits, to-do slots with gaps.
std::string sampleFile() {
  auto store = newStore();
  store->contacts.setField(1, 1, "\xCA\xE1\xF1\xE1\xEC\xE1\xED\xEB\xDE\xF2");
  store->contacts.setField(1, 2, "  ]leading");
  store->contacts.setField(1, 19, "line%13%10next");
  store->contacts.setField(2, 1, "Return\rinside");
  store->contacts.setField(2, 7, "ends in a return\r");
  store->contacts.setField(3, 3, std::string(300, 'x') + std::string(1, '\0') + "after");
  store->contacts.setField(3, 20, "24/12/2026 08:00:00");
  store->contacts.setField(4, 9, "d@example.gr");
  for (int slot = 1; slot <= 4; ++slot) setChecksum(*store, slot);
  store->contactCount = 4;
  store->todos.setField(1, 7, "Pay the rent");
  store->todos.setField(1, 9, "NO");
  store->todos.setField(7, 6, "Call");
  store->todos.setField(1234, 21, "left as read");
  store->todoCount = 1234;
  return dataFileBytes(*store);
}

// A file in the writer's form throughout whose texts are Greek in UTF-8.
std::string utf8File() {
  auto store = newStore();
  store->contacts.setField(1, 1, "\xCE\xA0\xCE\xBB\xCE\xB7\xCF\x81\xCF\x89");
  setChecksum(*store, 1);
  store->contactCount = 1;
  return dataFileBytes(*store);
}

// What loading the bytes and saving the tables writes; empty with `refused`
// set when that save writes nothing.
std::string savedThroughTables(const std::string& path, bool& refused) {
  auto store = newStore();
  LoadReport report = loadDataFile(path, *store);
  refused = !report.loaded() || report.linesIgnored + report.linesReplaced > 0;
  if (refused) return {};
  fillMissingChecksums(*store);
  refused = !preSaveCheck(*store) || !checkOneLineFields(*store).ok();
  return refused ? std::string() : dataFileBytes(*store);
}

// The data file written the plainest way, one formatted line per field,
// to hold the writer's own output against.
std::string plainlyWritten(const Store& store) {
  std::string out;
  for (const auto& [tag, table] :
       {std::pair{"01", &store.contacts}, std::pair{"02", &store.todos}}) {
    for (int slot = 1; slot <= kSlots; ++slot) {
      for (int field = 1; field <= kFields; ++field) {
        const std::string_view text = table->field(slot, field);
        if (text.empty()) continue;
        char head[16];
        std::snprintf(head, sizeof head, "%s[%5d%2d]", tag, slot, field);
        out += head;
        out += text;
        out += "\r\n";
      }
    }
  }
  return out;
}

std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
  auto at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

std::string withoutLine(std::string bytes, const std::string& start) {
  auto at = bytes.find(start);
  EXPECT_NE(at, std::string::npos) << start;
  if (at != std::string::npos) bytes.erase(at, bytes.find('\n', at) + 1 - at);
  return bytes;
}

// Every line that begins with `start`: the lines of a slot, say.
std::string withoutLines(std::string bytes, const std::string& start) {
  const std::string before = bytes;
  for (auto at = bytes.find(start); at != std::string::npos; at = bytes.find(start, at)) {
    bytes.erase(at, bytes.find('\n', at) + 1 - at);
  }
  EXPECT_NE(bytes, before) << start;
  return bytes;
}

std::string lfOnly(std::string bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out += bytes[i];
  }
  return out;
}

// How a file is saved: written back as it is, written back with the lines
// that filling the checksums adds, or left for the load.
enum class Way { asIs, filled, loaded };

TEST(Resave, WritesBackOnlyWhatSavingTheTablesWouldWrite) {
  const std::string sample = sampleFile();
  const std::string unchecked = withoutLine(sample, "01[    221]");
  const struct {
    const char* what;
    std::string bytes;
    Way way;
  } cases[] = {
      {"as the writer writes it", sample, Way::asIs},
      {"an empty file", "", Way::asIs},
      {"line feeds without carriage returns", lfOnly(sample), Way::loaded},
      {"a slot padded with zeros", replaced(sample, "01[    2 1]", "01[00002 1]"), Way::loaded},
      {"a field number with a zero", replaced(sample, "01[    1 1]", "01[    101]"), Way::loaded},
      {"a line with an empty text", replaced(sample, "01[    4 9]", "01[    4 5]\r\n01[    4 9]"),
       Way::loaded},
      {"a contact without its checksum", withoutLine(sample, "01[    421]"), Way::filled},
      {"the first and the last contact without theirs",
       withoutLine(withoutLine(sample, "01[    121]"), "01[    421]"), Way::filled},
      {"a contact without its checksum, another changed",
       replaced(unchecked, "d@example.gr", "e@example.gr"), Way::loaded},
      {"a contact slot losing a line", withoutLine(sample, "01[    3"), Way::loaded},
      {"a checksum that does not match", replaced(sample, "d@example.gr", "e@example.gr"),
       Way::loaded},
      {"a contact slot left out below a used one", withoutLines(sample, "01[    3"), Way::filled},
      {"the first contact slot left out", withoutLines(sample, "01[    1"), Way::filled},
      {"a checksum left out before a left-out slot",
       withoutLine(withoutLines(sample, "01[    3"), "01[    221]"), Way::filled},
      {"a field given twice", replaced(sample, "02[    1 9]NO", "02[    1 9]NO\r\n02[    1 9]NO"),
       Way::loaded},
      {"fields out of order",
       replaced(sample, "02[    1 7]Pay the rent\r\n02[    1 9]NO",
                "02[    1 9]NO\r\n02[    1 7]Pay the rent"),
       Way::loaded},
      {"a to-do before the contacts", "02[    1 7]x\r\n" + sample, Way::loaded},
      {"a line of an unknown tag", replaced(sample, "02[    7 6]", "03[    7 6]"), Way::loaded},
      {"a slot beyond 5000", sample + "02[ 5001 1]x\r\n", Way::loaded},
      {"no line end after the last line", sample.substr(0, sample.size() - 2), Way::loaded},
      {"an empty line at the end", sample + "\r\n", Way::loaded},
      {"UTF-8 text", utf8File(), Way::loaded},
      {"UTF-8 text without its checksum", withoutLine(utf8File(), "01[    121]"), Way::loaded},
      {"UTF-16", std::string("\xFF\xFE", 2) + sample, Way::loaded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.file("info.alx");
    writeFile(path, c.bytes);
    bool refused = false;
    const std::string expected = savedThroughTables(path, refused);
    // Read in short pieces too, so that a line put in falls where a piece
    // ends as well as inside one.
    for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{29}}) {
      SCOPED_TRACE("pieces of " + std::to_string(piece));
      writeFile(path, c.bytes);
      std::function<ssize_t(int, void*, std::size_t)> shortReads;
      if (piece > 0) {
        shortReads = [piece](int fd, void* buffer, std::size_t size) {
          return ::read(fd, buffer, std::min(size, piece));
        };
      }
      test::ReadCallGuard reads(shortReads);
      EXPECT_EQ(resaveDataFile(path), c.way != Way::loaded);
      EXPECT_EQ(readFile(path), c.way != Way::loaded ? expected : c.bytes);
      EXPECT_EQ(dir.names(), std::vector<std::string>{"info.alx"}) << "a temporary file was left";
    }
    std::string saved;
    EXPECT_EQ(resavedBytes(c.bytes, saved), c.way != Way::loaded);
    EXPECT_EQ(isAsWritten(c.bytes), c.way == Way::asIs);
    switch (c.way) {
      case Way::asIs:
        EXPECT_FALSE(refused);
        EXPECT_EQ(expected, c.bytes);
        EXPECT_EQ(saved, c.bytes);
        break;
      case Way::filled:
        EXPECT_FALSE(refused);
        EXPECT_NE(expected, c.bytes);
        EXPECT_EQ(saved, expected);
        break;
      case Way::loaded:
        EXPECT_TRUE(refused || expected != c.bytes)
            << "the tables would write the file as it is, so it could have been written back";
        break;
    }
  }
}

TEST(Resave, RefusesWhatIsNotThere) {
  TempDir dir;
  EXPECT_FALSE(resaveDataFile(dir.file("info.alx")));
  EXPECT_TRUE(dir.names().empty());
}

// Random edits of a loaded table, written by the table's writer (held
// against a plain formatting of every field), some of them leaving a
// checksum out; then both saves of that file: they agree byte for byte,
// and the file is written back (with the checksums put in) whenever the
// tables would save it. Reads come in short pieces now and then, so lines are cut between them.
TEST(Resave, AgreesWithTheTablesAfterRandomEdits) {
  std::mt19937 random(20261224);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto text = [&]() {
    std::string out(static_cast<std::size_t>(below(4) == 0 ? 140 + below(30) : 1 + below(12)), ' ');
    for (char& c : out) {
      do {
        c = static_cast<char>(below(256));
      } while (c == '\n');
    }
    return out;
  };
  const std::string sample = sampleFile();
  int resaved = 0;
  int filled = 0;
  int loadedInstead = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    const std::string path = dir.file("info.alx");
    // Every other round starts from the same lines with LF ends, which the
    // load splits the same way.
    writeFile(path, round % 2 == 0 ? sample : lfOnly(sample));
    auto store = newStore();
    ASSERT_TRUE(loadDataFile(path, *store).loaded());
    fillMissingChecksums(*store);
    for (int edit = below(6); edit >= 0; --edit) {
      const int slot = 1 + below(8);
      switch (below(6)) {
        case 0:
        case 1:
          store->contacts.setField(slot, 1 + below(kFields), text());
          if (below(5) != 0) setChecksum(*store, slot);
          store->contactCount = std::max(store->contactCount, slot);
          break;
        case 2:
          store->todos.setField(slot * 100, 1 + below(kFields), text());
          store->todoCount = std::max(store->todoCount, slot * 100);
          break;
        case 3:
          store->currentContact = slot;
          deleteCurrentContact(*store);
          break;
        case 4:
          sortContacts(*store);
          break;
        case 5:
          store->contacts.setField(slot, kChecksumField, "");
          break;
      }
    }
    if (round % 50 == 0) {
      // A slot larger than the writer's buffer.
      store->contacts.setField(2, kNotesField, std::string(600000, 'n'));
      setChecksum(*store, 2);
      store->contactCount = std::max(store->contactCount, 2);
    }
    ASSERT_TRUE(writeDataFile(path, *store).ok());
    const std::string written = readFile(path);
    ASSERT_EQ(written, plainlyWritten(*store));
    bool refused = false;
    const std::string expected = savedThroughTables(path, refused);

    std::function<ssize_t(int, void*, std::size_t)> shortReads;
    if (round % 3 == 0) {
      shortReads = [&below](int fd, void* buffer, std::size_t size) {
        return ::read(fd, buffer, std::min<std::size_t>(size, 1 + below(40)));
      };
    }
    test::ReadCallGuard reads(shortReads);
    const bool back = resaveDataFile(path);
    EXPECT_EQ(back, !refused);
    EXPECT_EQ(readFile(path), back ? expected : written);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"info.alx"});
    (!back ? loadedInstead : expected == written ? resaved : filled)++;
  }
  // Every way is taken often enough for the comparison to mean something.
  EXPECT_GT(resaved, 50);
  EXPECT_GT(filled, 20);
  EXPECT_GT(loadedInstead, 50);
}

// The same durable replacement as every save: the bytes synced before the
// rename, the folder synced after it; a failed sync leaves the file as it
// was and no temporary file behind.
TEST(Resave, IsAsDurableAsASaveAndLeavesTheFileWhenTheDiskFails) {
  const std::string sample = sampleFile();
  {
    TempDir dir;
    const std::string path = dir.file("info.alx");
    writeFile(path, sample);
    test::WriteCallLog log;
    ASSERT_TRUE(resaveDataFile(path));
    const std::string temp = std::string(".info.alx") + kTempMarker + "XXXXXX";
    const std::string folder = std::filesystem::path(dir.path()).filename().string() + "/";
    EXPECT_EQ(log.calls(),
              (std::vector<std::string>{"write " + temp, "fsync " + temp,
                                        "rename " + temp + " info.alx", "fsync " + folder}));
  }
  {
    TempDir dir;
    const std::string path = dir.file("info.alx");
    writeFile(path, sample);
    test::WriteCallLog log(kTempMarker);
    EXPECT_FALSE(resaveDataFile(path));
    EXPECT_EQ(readFile(path), sample);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"info.alx"});
  }
}

}  // namespace
}  // namespace almanox
