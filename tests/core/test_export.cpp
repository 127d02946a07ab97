// The dated backup and the semicolon-separated export of the contacts.

#include <gtest/gtest.h>

#include <cstdio>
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

std::vector<std::string> crlfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) {
      ADD_FAILURE() << "last line has no CR LF";
      break;
    }
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

TEST(CsvExport, EmptyTableGives5000LinesOf21Semicolons) {
  auto store = newStore();
  TempDir dir;
  const std::string path = dir.file("address.csv");
  ASSERT_TRUE(exportCsv(*store, path).ok());
  const std::vector<std::string> lines = crlfLines(readFile(path));
  ASSERT_EQ(lines.size(), 5000u);
  for (const auto& line : lines) ASSERT_EQ(line, std::string(21, ';'));
}

TEST(CsvExport, WritesEveryFieldAsHeld) {
  auto store = newStore();
  store->contacts.setField(1, 1, "Doe");
  store->contacts.setField(1, 2, "John");
  store->contacts.setField(1, 19, "one%13%10two");
  store->contacts.setField(1, 21, "42");
  store->contacts.setField(3, 15, "Smith; Sons");  // shifts the later columns, unchanged
  store->contacts.setField(kSlots, 1, "\xD6\xE9\xEB");
  store->contactCount = 1;  // the export covers all 5000 slots regardless
  store->todos.setField(1, 1, "to-dos are not exported");

  TempDir dir;
  const std::string path = dir.file("address.csv");
  ASSERT_TRUE(exportCsv(*store, path).ok());
  const std::vector<std::string> lines = crlfLines(readFile(path));
  ASSERT_EQ(lines.size(), 5000u);
  EXPECT_EQ(lines[0], "Doe;John;" + std::string(16, ';') + "one%13%10two;;42;");
  EXPECT_EQ(lines[1], std::string(21, ';'));
  EXPECT_EQ(lines[2], std::string(14, ';') + "Smith; Sons;" + std::string(6, ';'));
  EXPECT_EQ(lines[4999], "\xD6\xE9\xEB" + std::string(21, ';'));
  EXPECT_EQ(readFile(path), csvBytes(*store));
}

// A record larger than the writers' buffer (512 KiB) takes another path
// through both writers; its fields and those around it must come out as
// they are in both files.
TEST(CsvExport, AContactWithA600KiBNoteIsSavedReadBackAndExportedFieldForField) {
  auto store = newStore();
  auto fill = [&](int slot) {
    for (int f = 1; f < kFields; ++f) {
      const std::string slotNumber = std::to_string(slot), fieldNumber = std::to_string(f);
      store->contacts.setField(slot, f, "s" + slotNumber + "f" + fieldNumber);
    }
  };
  fill(1);
  fill(2);
  fill(3);
  std::string note;
  for (int line = 0; note.size() < 600 * 1024; ++line) {
    note += "line " + std::to_string(line) + " of a long note\r\n";
  }
  store->contacts.setField(2, kNotesField, escapeNotes(note));
  for (int slot = 1; slot <= 3; ++slot) {
    store->contacts.setField(slot, kChecksumField, recordChecksum(store->contacts.view(slot)));
  }
  store->contactCount = 3;
  ASSERT_GT(store->contacts.field(2, kNotesField).size(), std::size_t{600} * 1024);

  TempDir dir;
  const std::string path = dir.file("info.alx");
  ASSERT_TRUE(saveData(*store, path).ok());
  std::string expectedFile;
  for (int slot = 1; slot <= 3; ++slot) {
    for (int f = 1; f <= kFields; ++f) {
      char head[16];
      std::snprintf(head, sizeof head, "01[%5d%2d]", slot, f);
      expectedFile += head + std::string(store->contacts.field(slot, f)) + "\r\n";
    }
  }
  EXPECT_TRUE(readFile(path) == expectedFile) << "the data file is not as written";
  auto back = newStore();
  LoadReport report = loadDataFile(path, *back);
  EXPECT_EQ(report.linesIgnored, 0);
  test::expectSameTables(*store, *back);
  EXPECT_EQ(unescapeNotes(back->contacts.field(2, kNotesField)), note);

  const std::string csv = dir.file("address.csv");
  ASSERT_TRUE(exportCsv(*back, csv).ok());
  const std::vector<std::string> lines = crlfLines(readFile(csv));
  ASSERT_EQ(lines.size(), 5000u);
  for (int slot = 1; slot <= 3; ++slot) {
    std::string expected;
    for (int f = 1; f <= kFields; ++f)
      expected += std::string(store->contacts.field(slot, f)) + ";";
    EXPECT_TRUE(lines[slot - 1] == expected) << "slot " << slot << " differs";
  }
  EXPECT_EQ(lines[3], std::string(21, ';'));
}

TEST(CsvExport, ReplacesAnOldExport) {
  TempDir dir;
  const std::string path = dir.file("address.csv");
  writeFile(path, std::string(300000, 'x'));
  auto store = newStore();
  ASSERT_TRUE(exportCsv(*store, path).ok());
  EXPECT_EQ(readFile(path).size(), 5000u * 23u);
}

TEST(Backup, NameCarriesTheDate) {
  EXPECT_EQ(backupFileName(Date{2026, 12, 24}), "almanox_backup_2026-12-24.txt");
  EXPECT_EQ(backupFileName(Date{2027, 1, 5}), "almanox_backup_2027-01-05.txt");
  EXPECT_EQ(backupFileName(Date{987, 7, 9}), "almanox_backup_0987-07-09.txt");
}

TEST(Backup, HoldsTheDataFileBytesAndReplacesOneOfTheSameDay) {
  TempDir dir;
  auto store = newStore();
  loadDataFile(test::fixturePath("sample.alx"), *store);
  // A backup runs no pre-save check: a checksum problem must not stop it.
  store->contacts.setField(1, 21, "wrong");

  std::string name;
  ASSERT_TRUE(writeBackup(*store, dir.path(), Date{2026, 12, 24}, name).ok());
  EXPECT_EQ(name, "almanox_backup_2026-12-24.txt");
  EXPECT_EQ(readFile(dir.file(name)), dataFileBytes(*store));

  store->todos.setField(9, 7, "added later that day");
  std::string second;
  ASSERT_TRUE(writeBackup(*store, dir.path(), Date{2026, 12, 24}, second).ok());
  EXPECT_EQ(second, name);
  EXPECT_EQ(readFile(dir.file(name)), dataFileBytes(*store));
  EXPECT_EQ(dir.names(), std::vector<std::string>{name});
}

TEST(Backup, FailureLeavesTheNameUnset) {
  TempDir dir;
  auto store = newStore();
  std::string name = "untouched";
  Status status = writeBackup(*store, dir.file("missing"), Date{2026, 12, 24}, name);
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.message().find("almanox_backup_2026-12-24.txt"), std::string::npos)
      << status.message();
  EXPECT_EQ(name, "untouched");
}

}  // namespace
}  // namespace almanox
