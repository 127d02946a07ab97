// The CSV exports (address.csv and the RFC 4180 one) made straight from the
// data file must be the exports made from the loaded tables, byte for byte,
// and must happen only when the load would have gone through without a
// word: every other file is left to the load, with nothing written. Many
// generated files, plain and damaged, go through both ways.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "contacts/transfer.h"
#include "contacts/vcard.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "store/export.h"
#include "support.h"

namespace almanox {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// Which export.
enum class Csv { address, rfc4180 };

// The RFC 4180 text written the plainest way, a converted string per field,
// to hold the export's own output against.
std::string plainRfc4180(const Store& store) {
  auto field = [](std::string& out, const std::string& utf8) {
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) {
      out += utf8;
      return;
    }
    out += '"';
    for (char c : utf8) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  };
  auto crlf = [](const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' || text[i] == '\n') {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "\r\n";
      } else {
        out += text[i];
      }
    }
    return out;
  };
  std::string out =
      "\xEF\xBB\xBF"
      "Last name,First name,Address,Area-City,Zip-Code,Home tel,Office tel,Mobile,Email,"
      "Birthday day,Birthday month,Birthday year,Name day day,Name day month,Company,"
      "Position/Prof,Fax,Url,Other,Registered,Checksum\r\n";
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (store.contacts.isEmpty(slot)) continue;
    for (int f = 1; f <= kFields; ++f) {
      if (f > 1) out += ',';
      const std::string_view text = store.contacts.field(slot, f);
      if (f == kNotesField) {
        field(out, crlf(cp1253::toUtf8(unescapeNotes(text))));
      } else if (f != 18 || text != vcard::kUrlPlaceholder) {
        field(out, cp1253::toUtf8(text));
      }
    }
    out += "\r\n";
  }
  return out;
}

// What the load-then-export way gives for a file.
struct Reference {
  bool silent = false;  // loaded, nothing skipped or replaced, exported
  std::string csv;
  int contacts = 0;  // the RFC 4180 export's count
};

Reference exportByLoading(const std::string& dataPath, const std::string& outPath, Csv csv) {
  Reference result;
  auto store = test::newStore();
  LoadReport report = loadDataFile(dataPath, *store);
  if (!report.loaded() || report.linesIgnored + report.linesReplaced > 0) return result;
  fillMissingChecksums(*store);
  if (csv == Csv::address) {
    if (!exportCsv(*store, outPath).ok()) return result;
  } else {
    if (!exportContactsCsv(*store, outPath, &result.contacts).ok()) return result;
    const std::string plain = plainRfc4180(*store);
    EXPECT_TRUE(readFile(outPath) == plain) << "the export from the tables";
    EXPECT_TRUE(contactsCsvBytes(*store) == plain);
  }
  result.silent = true;
  result.csv = readFile(outPath);
  return result;
}

std::string header(const char* tag, int slot, int field) {
  char head[12];
  std::snprintf(head, sizeof head, "%s[%5d%2d]", tag, slot, field);
  return head;
}

struct Line {
  int table;  // 0 contacts, 1 to-dos
  int slot;
  int field;
  std::string text;
};

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  std::string text() {
    static const std::string pool =
        std::string("abcXYZ 019;,\"'%\r\t") + "\xC1\xE1\xE2\xF9\xDC\xB6\x80\xFF" + '\0';
    int size = below(10) == 0 ? 128 + below(400) : below(24);
    if (below(200) == 0) size = 600 * 1024;  // longer than the writer's buffer
    std::string out;
    for (int i = 0; i < size; ++i) out += pool[static_cast<std::size_t>(below(int(pool.size())))];
    return out;
  }

  // Lines in the plain order: contacts, then to-dos, ascending.
  std::vector<Line> plainLines() {
    std::vector<Line> lines;
    for (int table = 0; table < 2; ++table) {
      const int slots = below(4) == 0 ? 0 : 1 + below(40);
      int slot = 0;
      for (int i = 0; i < slots; ++i) {
        slot += below(3) == 0 ? 1 + below(200) : 1;
        if (slot > kSlots) break;
        if (below(50) == 0) slot = kSlots;
        for (int field = 1; field <= kFields; ++field) {
          if (below(3) == 0) continue;
          std::string value = below(15) == 0 ? std::string() : text();
          if (table == 0 && field == 18 && below(4) == 0) value = vcard::kUrlPlaceholder;
          if (table == 0 && field == kChecksumField && below(2) == 0) value = "12345";
          lines.push_back({table, slot, field, value});
        }
        if (slot == kSlots) break;
      }
    }
    return lines;
  }

  static std::string render(const std::vector<Line>& lines, const std::string& ending,
                            bool lastEnded) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      out += header(lines[i].table == 0 ? "01" : "02", lines[i].slot, lines[i].field);
      out += lines[i].text;
      if (i + 1 < lines.size() || lastEnded) out += ending;
    }
    return out;
  }

  std::string plainFile() {
    return render(plainLines(), below(2) == 0 ? "\r\n" : "\n", below(4) != 0);
  }

  // A plain file, damaged in one of the ways a file meets.
  std::string damagedFile() {
    std::vector<Line> lines = plainLines();
    if (lines.empty()) lines.push_back({0, 1, 1, "Name"});
    std::string ending = below(2) == 0 ? "\r\n" : "\n";
    const auto at = static_cast<std::size_t>(below(int(lines.size())));
    std::string bytes;
    switch (below(14)) {
      case 0:  // a field given twice
        lines.insert(lines.begin() + long(at), lines[at]);
        lines[at].text += "earlier";
        return render(lines, ending, true);
      case 1:  // two lines swapped
        if (lines.size() > 1) {
          std::swap(lines[at], lines[(at + 1) % lines.size()]);
        } else {
          lines.push_back(lines[0]);
        }
        return render(lines, ending, true);
      case 2:  // a to-do before the contacts
        lines.insert(lines.begin(), Line{1, 1, 1, "early to-do"});
        return render(lines, ending, true);
      case 3: {  // a bad header
        bytes = render(lines, ending, true);
        std::size_t line = 0;
        for (std::size_t i = 0; i < at; ++i) line = bytes.find('\n', line) + 1;
        static const char* const kHeaders[] = {"01{    1 1]", "01[    0 1]", "01[ 5001 1]",
                                               "01[    122]", "03[    1 1]", "01[    1  ]",
                                               "01[  x 1 1]", "01[    1 0]", "01[    1 1"};
        std::string bad = kHeaders[below(9)];
        return bytes.substr(0, line) + bad + ending + bytes.substr(line);
      }
      case 4:  // an empty line
        bytes = render(lines, ending, true);
        return below(2) == 0 ? bytes + ending : ending + bytes;
      case 5:  // a slot written with zeros, which the load reads as the same slot
        bytes = render(lines, ending, true);
        return header("01", 1, 1).replace(3, 5, "00001") + "zero" + ending + bytes;
      case 6:  // UTF-8 with a byte-order mark
        return "\xEF\xBB\xBF" + render(lines, ending, true);
      case 7:  // UTF-8 Greek, found only at the end of the file
        lines.back().text = "\xCE\x93\xCE\xB9\xCE\xAC\xCE\xBD\xCE\xBD\xCE\xB7\xCF\x82";
        for (Line& line : lines) {
          if (&line != &lines.back()) line.text = "plain";
        }
        return render(lines, ending, true);
      case 8:
      case 9: {  // UTF-16, with or without a byte-order mark, either order
        std::string plain = render(lines, ending, true);
        const bool little = below(2) == 0;
        std::string out = below(2) == 0 ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
        for (char c : plain) {
          if (little) {
            out += c;
            out += '\0';
          } else {
            out += '\0';
            out += c;
          }
        }
        return out;
      }
      case 10:  // only to-dos
        return render({{1, 1, 1, "to-do"}, {1, 3, 2, "another"}}, ending, below(2) == 0);
      case 11:  // nothing at all, or only line ends
        return below(2) == 0 ? std::string() : ending + ending;
      case 12:  // a line ended by CR alone: one long line holding CRs
        bytes = render(lines, "\r", true);
        return bytes;
      default:  // a line that is nothing but text
        return render(lines, ending, true) + "not a data line" + ending;
    }
  }

 private:
  std::mt19937 random_;
};

// Reads in short, uneven pieces, so that lines and the encoding's first
// kilobyte are cut everywhere.
ReadCall shortReads(unsigned seed) {
  auto random = std::make_shared<std::mt19937>(seed);
  return [random](int fd, void* buffer, std::size_t size) -> ssize_t {
    std::size_t piece = 1 + (*random)() % 700;
    return ::read(fd, buffer, std::min(size, piece));
  };
}

// Streams `bytes` and checks it against the load, for each export: returns
// whether they streamed.
bool compareBothWays(const std::string& bytes, const std::string& what, bool cutReads,
                     unsigned seed, Csv csv);

bool compareBothWays(const std::string& bytes, const std::string& what, bool cutReads,
                     unsigned seed) {
  const bool address = compareBothWays(bytes, what, cutReads, seed, Csv::address);
  const bool rfc4180 = compareBothWays(bytes, what + " (RFC 4180)", cutReads, seed, Csv::rfc4180);
  EXPECT_EQ(address, rfc4180) << what;
  return address && rfc4180;
}

bool compareBothWays(const std::string& bytes, const std::string& what, bool cutReads,
                     unsigned seed, Csv csv) {
  TempDir dir;
  const std::string data = dir.file("info.alx");
  writeFile(data, bytes);
  const std::string streamedPath = dir.file("streamed.csv");
  writeFile(streamedPath, "earlier copy");
  bool streamed = false;
  int contacts = -1;
  {
    std::unique_ptr<test::ReadCallGuard> guard;
    if (cutReads) guard = std::make_unique<test::ReadCallGuard>(shortReads(seed));
    streamed = csv == Csv::address ? exportCsvFromDataFile(data, streamedPath)
                                   : exportContactsCsvFromDataFile(data, streamedPath, &contacts);
  }
  Reference reference = exportByLoading(data, dir.file("loaded.csv"), csv);
  if (streamed) {
    EXPECT_TRUE(reference.silent) << what << ": streamed a file the load does not take silently";
    const std::string copy = readFile(streamedPath);
    EXPECT_TRUE(copy == reference.csv) << what << ": the streamed copy differs (" << copy.size()
                                       << " against " << reference.csv.size() << " bytes)";
    if (csv == Csv::rfc4180) {
      EXPECT_EQ(contacts, reference.contacts) << what;
    }
  } else {
    EXPECT_EQ(readFile(streamedPath), "earlier copy") << what;
  }
  // No temporary file is left behind either way.
  std::vector<std::string> expected = {"info.alx", "streamed.csv"};
  if (reference.silent) expected.insert(expected.begin() + 1, "loaded.csv");
  EXPECT_EQ(dir.names(), expected) << what;
  return streamed;
}

TEST(CsvStream, PlainFilesStreamToTheBytesOfTheLoadedExport) {
  Generator generator(20261224);
  int streamed = 0;
  for (int i = 0; i < 150; ++i) {
    const std::string bytes = generator.plainFile();
    const bool cut = i % 2 == 1;
    if (compareBothWays(bytes, "plain file " + std::to_string(i), cut, unsigned(i))) {
      ++streamed;
    } else {
      ADD_FAILURE() << "plain file " << i << " was not streamed";
    }
  }
  EXPECT_EQ(streamed, 150);
}

TEST(CsvStream, DamagedFilesStreamOnlyWhereTheLoadIsSilentAndThenAlike) {
  Generator generator(7);
  int streamed = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string bytes = generator.damagedFile();
    if (compareBothWays(bytes, "damaged file " + std::to_string(i), i % 3 == 0, unsigned(i))) {
      ++streamed;
    }
  }
  // Most damage is what the load reports, or another encoding: those go the
  // long way. (Only-to-do and empty files are plain and stream.)
  EXPECT_LT(streamed, 150);
}

std::string utf16le(const std::string& bytes) {
  std::string out;
  for (char c : bytes) {
    out += c;
    out += '\0';
  }
  return out;
}

TEST(CsvStream, FixedCasesGoTheWayTheyMust) {
  const std::string plain = header("01", 2, 1) + "Name\r\n" + header("02", 1, 1) + "To-do\r\n";
  const struct {
    const char* what;
    std::string bytes;
    bool streams;
  } cases[] = {
      {"plain", plain, true},
      {"empty file", "", true},
      {"only to-dos", header("02", 4, 3) + "x\n", true},
      {"field twice", header("01", 1, 1) + "a\n" + header("01", 1, 1) + "b\n", false},
      {"field out of order", header("01", 1, 2) + "a\n" + header("01", 1, 1) + "b\n", false},
      {"slot out of order", header("01", 2, 1) + "a\n" + header("01", 1, 1) + "b\n", false},
      {"contact after to-do", header("02", 1, 1) + "a\n" + header("01", 1, 1) + "b\n", false},
      {"bad header", plain + "01[    1 1}x\r\n", false},
      {"empty line", plain + "\r\n", false},
      {"UTF-8 mark", "\xEF\xBB\xBF" + plain, false},
      {"UTF-8 Greek at the end",
       plain + std::string(3000, 'a') + header("02", 9, 1) + "\xCE\xB1\xCE\xB2\r\n", false},
      {"UTF-16 LE", utf16le(plain), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compareBothWays(c.bytes, c.what, false, 1), c.streams) << c.what;
  }
}

TEST(CsvStream, FilesThatCannotBeReadWholeAreLeftToTheLoad) {
  TempDir dir;
  const std::string out = dir.file("address.csv");
  EXPECT_FALSE(exportCsvFromDataFile(dir.file("missing.alx"), out));
  EXPECT_FALSE(exportCsvFromDataFile(dir.path(), out));  // a directory
  const std::string data = dir.file("info.alx");
  std::string bytes;
  for (int slot = 1; slot <= 3000; ++slot) bytes += header("01", slot, 1) + "Name\r\n";
  writeFile(data, bytes);
  {
    test::ReadCallGuard guard(test::failingAfter(bytes.size() / 2));
    EXPECT_FALSE(exportCsvFromDataFile(data, out));
  }
  {
    test::ReadCallGuard guard(test::failingAfter(bytes.size() / 2));
    EXPECT_FALSE(exportContactsCsvFromDataFile(data, out));
  }
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"info.alx"}));
  // The same file read whole does stream.
  EXPECT_TRUE(exportCsvFromDataFile(data, out));
  int written = 0;
  EXPECT_TRUE(exportContactsCsvFromDataFile(data, dir.file("contacts.csv"), &written));
  EXPECT_EQ(written, 3000);
}

}  // namespace
}  // namespace almanox
