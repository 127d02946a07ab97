// The vCard export made straight from the data file must be the export made
// from the loaded tables, byte for byte (UIDs included), and must happen only
// where the load would have gone through without a word; every other file is
// left to the load, with nothing written. The card writer is checked against
// writeCards on generated tables, the whole export on generated files,
// plain and damaged, and almanox-cli's outcomes on the refusals.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "contacts/transfer.h"
#include "contacts/vcard.h"
#include "contacts/vcard_stream.h"
#include "store/datafile.h"
#include "store/export.h"
#include "support.h"
#include "tests/core/vcard_reference.h"

extern char** environ;

namespace almanox {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  template <std::size_t N>
  std::string pick(const char* const (&pool)[N]) {
    return pool[below(int(N))];
  }

  // Text as fields hold it: escapes and separators, Greek and the code
  // page's odd bytes, the notes' "%" escapes, and now and then a text long
  // enough to fold many times or to outgrow the writer's buffer.
  std::string text(bool lineFeeds) {
    static const std::string kPool = std::string("abcXYZ 019;,\\\"'%:\r\t") +
                                     "\xC1\xE1\xE2\xF9\xDC\xB6\x80\xFF\xD2\xAA\xA9" + '\0';
    const std::string pool = lineFeeds ? kPool + "\n" : kPool;
    static const char* const kEscapes[] = {"%13%10", "%%",  "%1",  "%9x", "%44", "%59",
                                           "%92",    "%13", "%10", "%",   "%00", "%99"};
    int size = below(10) == 0 ? 70 + below(400) : below(24);
    if (below(300) == 0) size = 600 * 1024;
    std::string out;
    out.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
      if (below(12) == 0) {
        out += pick(kEscapes);
      } else {
        out += pool[static_cast<std::size_t>(below(int(pool.size())))];
      }
    }
    return out;
  }

  std::string field(int field, bool lineFeeds) {
    static const char* const kDays[] = {"",   "1",  "01", "7",  " 7", "+3", "-1", "0",
                                        "29", "30", "31", "32", "x",  "1x", "12", "2"};
    static const char* const kYears[] = {"",      "1980", "2000", "1900", "0",   "-5",
                                         "10000", "9999", "0001", "  84", "abc", "99999999999"};
    static const char* const kNames[] = {"", "Παπαδόπουλος", "Smith", "Smith, Jr.", "Ann;Lee"};
    static const char* const kStamps[] = {"", "01/02/2020 10:00:00", "01/02/2020 10:00:00",
                                          "24/12/2026 09:15:42", "24/12/2026 09:15:42 #3"};
    if (below(4) == 0) return {};
    switch (field) {
      case 1:
      case 2:
        return below(2) == 0 ? pick(kNames) : text(lineFeeds);
      case 10:
      case 11:
      case 13:
      case 14:
        return below(6) == 0 ? text(lineFeeds) : pick(kDays);
      case 12:
        return pick(kYears);
      case 18:
        return below(3) == 0 ? std::string(vcard::kUrlPlaceholder) : text(lineFeeds);
      case 20:
        return below(2) == 0 ? pick(kStamps) : "stamp " + std::to_string(below(1000000));
      default:
        return text(lineFeeds);
    }
  }

  // With `stamp`, the record has that stamp (one of its own, as the editor
  // and the import give each contact, or one that others share).
  human record(bool lineFeeds, const std::string& stamp = {}) {
    human r;
    for (int f = 1; f <= kFields; ++f)
      r.fields[static_cast<std::size_t>(f - 1)] = field(f, lineFeeds);
    if (!stamp.empty()) {
      r.fields[19] = stamp;
      return r;
    }
    // A slot that holds nothing but its checksum, as a gap below the count
    // does once the missing checksums are filled.
    if (below(25) == 0) {
      r = human{};
      r.fields[kChecksumField - 1] = "0";
    }
    return r;
  }

 private:
  std::mt19937 random_;
};

// --- The card writer against writeCards ----------------------------------------

void expectSameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return;
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  ADD_FAILURE() << "differs at byte " << at << " of " << expected.size() << ": \""
                << expected.substr(at > 80 ? at - 80 : 0, 160) << "\" against \""
                << actual.substr(at > 80 ? at - 80 : 0, 160) << "\"";
}

// Both ways of writing: into one buffer, the UIDs at the end, and straight
// on, which takes only tables whose stamps are each a contact's own.
TEST(VcardStream, CardsAreTheBytesOfWriteCardsForTheSameTable) {
  Generator generator(20261224);
  int straight = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    auto store = test::newStore();
    // Stamps of their own, stamps that some share, or anything.
    const int stampKind = round % 3;
    const int used = round == 0 ? 0 : 1 + generator.below(round % 4 == 0 ? 700 : 40);
    for (int i = 0; i < used; ++i) {
      const int slot =
          generator.below(8) == 0 ? kSlots - generator.below(3) : 1 + generator.below(2000);
      const std::string stamp = stampKind == 0   ? "own " + std::to_string(slot)
                                : stampKind == 1 ? "shared " + std::to_string(generator.below(4))
                                                 : "";
      store->contacts.setRecord(slot, generator.record(true, stamp));
    }
    const std::string expected = vcard::writeCards(*store);
    // A small first buffer, so that it has to grow.
    vcard::CardWriter cards(round % 2 == 0 ? 0 : 1 << 20);
    for (int slot = 1; slot <= kSlots; ++slot) cards.add(store->contacts.view(slot));
    expectSameBytes(std::string(cards.finish()), expected);
    EXPECT_EQ(cards.cards(), vcard::usedContacts(*store));

    std::string pieces;
    std::function<void(std::string_view)> sink = [&](std::string_view piece) {
      pieces.append(piece);
    };
    vcard::CardWriter onward(sink);
    bool taken = true;
    for (int slot = 1; slot <= kSlots && taken; ++slot) {
      taken = onward.add(store->contacts.view(slot));
    }
    std::set<std::string> stamps;
    bool ownEach = true;
    for (int slot = 1; slot <= kSlots; ++slot) {
      if (store->contacts.isEmpty(slot)) continue;
      const std::string stamp(store->contacts.field(slot, 20));
      ownEach = ownEach && !stamp.empty() && stamps.insert(stamp).second;
    }
    EXPECT_EQ(taken, ownEach);
    if (!taken) continue;
    EXPECT_TRUE(onward.finish().empty());
    expectSameBytes(pieces, expected);
    EXPECT_EQ(onward.cards(), vcard::usedContacts(*store));
    ++straight;
  }
  EXPECT_GE(straight, 15);
  EXPECT_LE(straight, 30);
}

// Every card the organiser writes goes through the card writer: the
// exports of a loaded table (UIDs from the table) and the sync's single
// cards (UIDs as a server gives them: none, short, or long enough to fold)
// are the bytes of the writer they replaced.
TEST(VcardStream, WrittenCardsAreTheBytesOfTheWriterTheyReplaced) {
  Generator generator(20270103);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    auto store = test::newStore();
    const int used = round == 0 ? 0 : 1 + generator.below(round % 5 == 0 ? 900 : 60);
    for (int i = 0; i < used; ++i) {
      const int slot =
          generator.below(8) == 0 ? kSlots - generator.below(3) : 1 + generator.below(2000);
      const std::string stamp =
          round % 2 == 0 ? "shared " + std::to_string(generator.below(4)) : "";
      store->contacts.setRecord(slot, generator.record(true, stamp));
    }
    expectSameBytes(vcard::writeCards(*store), vcard::reference::writeCards(*store));

    static const std::string kUids[] = {"", "urn:uuid:1f0e", std::string(120, 'u') + ";,\\x"};
    for (int slot = 1; slot <= kSlots; ++slot) {
      if (store->contacts.isEmpty(slot) || generator.below(4) != 0) continue;
      const std::string& uid = kUids[generator.below(3)];
      expectSameBytes(vcard::writeCard(store->contacts.view(slot), uid),
                      vcard::reference::writeCard(store->contacts.view(slot), uid));
    }
  }
  // A contact with nothing set is still a card when one is asked for.
  const RecordView nothing;
  EXPECT_EQ(vcard::writeCard(nothing, "u"), vcard::reference::writeCard(nothing, "u"));
}

// The notes are written from their stored form, escapes and all: each way a
// stored line break may be spelt, next to the others and to the code page's
// own bytes, at a fold and not.
TEST(VcardStream, NotesAreWrittenAsTheirEscapesUndone) {
  const std::string cases[] = {"a\r%10b", "%13%10",   "%13\nx",      "%13%13%10", "%%10", "%1",
                               "%",       "x%",       "%9",          "%44%59%92", "\r",   "\r\r%10",
                               "%13",     "%10%13",   "\r%%10",      "%%%13%10",  "%00",  "%1310",
                               "%13\r\n", "\r%13%10", "%13%10%13%10"};
  for (const std::string& notes : cases) {
    for (std::size_t lead : {std::size_t{0}, std::size_t{40}, std::size_t{69}, std::size_t{70}}) {
      human record;
      record.fields[0] = "Name";
      record.fields[kNotesField - 1] = std::string(lead, '\xE1') + notes + "\xE1";
      auto store = test::newStore();
      store->contacts.setRecord(1, record);
      vcard::CardWriter cards;
      cards.add(store->contacts.view(1));
      EXPECT_EQ(std::string(cards.finish()), vcard::writeCards(*store))
          << notes << " after " << lead;
    }
  }
}

// --- Whole files, both ways ------------------------------------------------------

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

std::vector<Line> plainLines(Generator& g) {
  std::vector<Line> lines;
  // Files as the program writes them (each contact with a stamp of its own,
  // no gaps), files whose contacts share stamps, and anything.
  const int stamps = g.below(3);
  const bool ownStamps = stamps != 2;
  for (int table = 0; table < 2; ++table) {
    const int slots = g.below(5) == 0 ? 0 : 1 + g.below(60);
    int slot = 0;
    for (int i = 0; i < slots; ++i) {
      slot += g.below(4) == 0 && !ownStamps ? 1 + g.below(100) : 1;
      if (g.below(60) == 0 && !ownStamps) slot = kSlots;
      if (slot > kSlots) break;
      human record = g.record(false, stamps == 0   ? "own " + std::to_string(slot)
                                     : stamps == 1 ? "shared " + std::to_string(g.below(3))
                                                   : "");
      for (int field = 1; field <= kFields; ++field) {
        // A field given with an empty text, now and then, as well as left out.
        const std::string& text = record[field];
        if (text.empty() && g.below(6) != 0) continue;
        if (table == 0 && field == kChecksumField && g.below(3) != 0) continue;
        lines.push_back({table, slot, field, text});
      }
      if (slot == kSlots) break;
    }
  }
  return lines;
}

std::string render(const std::vector<Line>& lines, const std::string& ending, bool lastEnded) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += header(lines[i].table == 0 ? "01" : "02", lines[i].slot, lines[i].field);
    out += lines[i].text;
    if (i + 1 < lines.size() || lastEnded) out += ending;
  }
  return out;
}

std::string plainFile(Generator& g) {
  return render(plainLines(g), g.below(2) == 0 ? "\r\n" : "\n", g.below(4) != 0);
}

// A plain file, damaged in one of the ways a file meets.
std::string damagedFile(Generator& g) {
  std::vector<Line> lines = plainLines(g);
  if (lines.empty()) lines.push_back({0, 1, 1, "Name"});
  const std::string ending = g.below(2) == 0 ? "\r\n" : "\n";
  const auto at = static_cast<std::size_t>(g.below(int(lines.size())));
  switch (g.below(10)) {
    case 0:  // a field given twice
      lines.insert(lines.begin() + long(at), lines[at]);
      lines[at].text += "earlier";
      return render(lines, ending, true);
    case 1:  // two lines swapped
      if (lines.size() > 1) std::swap(lines[at], lines[(at + 1) % lines.size()]);
      if (lines.size() == 1) lines.push_back(lines[0]);
      return render(lines, ending, true);
    case 2:  // a to-do before the contacts
      lines.insert(lines.begin(), Line{1, 1, 1, "early to-do"});
      return render(lines, ending, true);
    case 3: {  // a bad header
      std::string bytes = render(lines, ending, true);
      std::size_t line = 0;
      for (std::size_t i = 0; i < at; ++i) line = bytes.find('\n', line) + 1;
      static const char* const kHeaders[] = {"01{    1 1]", "01[    0 1]", "01[ 5001 1]",
                                             "01[    122]", "03[    1 1]", "01[    1 0]"};
      return bytes.substr(0, line) + g.pick(kHeaders) + ending + bytes.substr(line);
    }
    case 4:  // an empty line
      return render(lines, ending, true) + ending;
    case 5:  // UTF-8 with a byte-order mark
      return "\xEF\xBB\xBF" + render(lines, ending, true);
    case 6: {  // UTF-16 LE
      std::string out;
      for (char c : render(lines, ending, true)) {
        out += c;
        out += '\0';
      }
      return out;
    }
    case 7:  // UTF-8 Greek at the end of a file otherwise ASCII
      for (Line& line : lines) line.text = "plain";
      lines.back().text = "\xCE\x93\xCE\xB9\xCE\xAC\xCE\xBD\xCE\xBD\xCE\xB7\xCF\x82";
      return render(lines, ending, true);
    case 8:  // lines ended by CR alone: one long line
      return render(lines, "\r", true);
    default:  // a line that is nothing but text
      return render(lines, ending, true) + "not a data line" + ending;
  }
}

// What the load-then-export way gives for a file: nothing when the load is
// not silent (the stream must then leave the file to it).
struct Reference {
  bool silent = false;
  std::string vcf;
  int written = 0;
};

Reference exportByLoading(const std::string& dataPath, const std::string& outPath) {
  Reference result;
  auto store = test::newStore();
  LoadReport report = loadDataFile(dataPath, *store);
  if (!report.loaded() || report.linesIgnored + report.linesReplaced > 0) return result;
  fillMissingChecksums(*store);
  if (!exportVcard(*store, outPath, &result.written).ok()) return result;
  result.silent = true;
  result.vcf = readFile(outPath);
  return result;
}

ReadCall shortReads(unsigned seed) {
  auto random = std::make_shared<std::mt19937>(seed);
  return [random](int fd, void* buffer, std::size_t size) -> ssize_t {
    std::size_t piece = 1 + (*random)() % 700;
    return ::read(fd, buffer, std::min(size, piece));
  };
}

// Streams `bytes` and checks it against the load; returns whether it streamed.
bool compareBothWays(const std::string& bytes, const std::string& what, bool cutReads,
                     unsigned seed) {
  TempDir dir;
  const std::string data = dir.file("info.alx");
  writeFile(data, bytes);
  const std::string streamedPath = dir.file("streamed.vcf");
  writeFile(streamedPath, "earlier copy");
  bool streamed = false;
  int written = -1;
  {
    std::unique_ptr<test::ReadCallGuard> guard;
    if (cutReads) guard = std::make_unique<test::ReadCallGuard>(shortReads(seed));
    streamed = vcard::exportVcardFromDataFile(data, streamedPath, &written);
  }
  Reference reference = exportByLoading(data, dir.file("loaded.vcf"));
  if (streamed) {
    EXPECT_TRUE(reference.silent) << what << ": streamed a file the load does not take silently";
    const std::string vcf = readFile(streamedPath);
    EXPECT_TRUE(vcf == reference.vcf) << what << ": the streamed export differs (" << vcf.size()
                                      << " against " << reference.vcf.size() << " bytes)";
    EXPECT_EQ(written, reference.written) << what;
  } else {
    EXPECT_EQ(readFile(streamedPath), "earlier copy") << what;
  }
  std::vector<std::string> expected = {"info.alx", "streamed.vcf"};
  if (reference.silent) expected.insert(expected.begin() + 1, "loaded.vcf");
  EXPECT_EQ(dir.names(), expected) << what;  // no temporary file left either way
  return streamed;
}

TEST(VcardStream, PlainFilesStreamToTheBytesOfTheLoadedExport) {
  Generator generator(1225);
  int streamed = 0;
  for (int i = 0; i < 150; ++i) {
    const std::string bytes = plainFile(generator);
    if (compareBothWays(bytes, "plain file " + std::to_string(i), i % 2 == 1, unsigned(i))) {
      ++streamed;
    } else {
      ADD_FAILURE() << "plain file " << i << " was not streamed";
    }
  }
  EXPECT_EQ(streamed, 150);
}

TEST(VcardStream, DamagedFilesStreamOnlyWhereTheLoadIsSilentAndThenAlike) {
  Generator generator(77);
  int streamed = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string bytes = damagedFile(generator);
    if (compareBothWays(bytes, "damaged file " + std::to_string(i), i % 3 == 0, unsigned(i))) {
      ++streamed;
    }
  }
  // Nearly all damage is what the load reports, or another encoding.
  EXPECT_LT(streamed, 60);
}

// The order of the lines is that of the numbers, however a slot is spelt
// ("   01" is slot 1 as "    1" is); and a slot whose lines are cut into
// pieces of a few bytes (each field in pieces of its own) comes out whole.
TEST(VcardStream, SlotsSpeltTwoWaysAndCutIntoTinyPiecesStreamAsTheyLoad) {
  const std::string own = "01[    120]01/02/2020 10:00:00\r\n";
  const struct {
    const char* what;
    std::string bytes;
    bool streams;
  } cases[] = {
      {"one slot spelt two ways, in order",
       "01[    1 1]Ab\r\n01[   01 2]Cd\r\n01[   0120]01/02/2020 10:00:00\r\n", true},
      {"one slot spelt two ways, a field before the last",
       "01[   01 2]Cd\r\n01[    1 1]Ab\r\n" + own, false},
      {"one slot spelt two ways, a field twice", "01[    1 1]Ab\r\n01[   01 1]Cd\r\n" + own, false},
      {"a slot before the last, spelt otherwise", "01[    2 1]Ab\r\n01[   01 1]Cd\r\n" + own,
       false},
      {"contacts spelt two ways, then to-dos",
       "01[    1 1]Ab\r\n" + own + "01[   02 1]Ef\r\n02[    1 1]todo\r\n02[   01 2]x\r\n", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compareBothWays(c.bytes, c.what, false, 0), c.streams) << c.what;
  }

  Generator generator(31);
  for (unsigned size : {1u, 3u, 7u, 16u}) {
    std::string bytes;
    do {
      bytes = plainFile(generator);
    } while (bytes.find("01[") == std::string::npos);
    TempDir dir;
    writeFile(dir.file("info.alx"), bytes);
    const Reference reference = exportByLoading(dir.file("info.alx"), dir.file("loaded.vcf"));
    ASSERT_TRUE(reference.silent);
    bool streamed = false;
    {
      test::ReadCallGuard guard([size](int fd, void* buffer, std::size_t room) -> ssize_t {
        return ::read(fd, buffer, std::min<std::size_t>(room, size));
      });
      streamed = vcard::exportVcardFromDataFile(dir.file("info.alx"), dir.file("streamed.vcf"));
    }
    ASSERT_TRUE(streamed) << "pieces of " << size;
    EXPECT_TRUE(readFile(dir.file("streamed.vcf")) == reference.vcf) << "pieces of " << size;
  }
}

// A full table of long cards goes out in many pieces: every write but the
// last is of whole 128 KiB pieces (so that each begins and ends on a page),
// cards cut between pieces included, and the bytes are the loaded export's.
TEST(VcardStream, ManyCardsGoOutInWholePiecesWithTheLoadedExportsBytes) {
  TempDir dir;
  std::vector<Line> lines;
  for (int slot = 1; slot <= kSlots; ++slot) {
    const std::string n = std::to_string(slot);
    // Greek in code page 1253, escapes, a note long enough to fold.
    const std::string note = "\xD3\xE7\xEC\xE5\xDF\xF9\xF3\xE7; call, %13%10then " +
                             std::string(static_cast<std::size_t>(slot % 300), 'x');
    for (const auto& [field, text] :
         std::vector<std::pair<int, std::string>>{{1, "\xD0\xE1\xF0\xE1\xE4\xDC\xEA\xE7\xF2 " + n},
                                                  {2, "Ann;Lee"},
                                                  {3, "\xD3\xFC\xEB\xF9\xED\xEF\xF2 " + n + ", 2"},
                                                  {6, "21094" + n},
                                                  {9, "contact" + n + "@example.gr"},
                                                  {10, std::to_string(1 + slot % 28)},
                                                  {11, std::to_string(1 + slot % 12)},
                                                  {12, "1969"},
                                                  {19, note},
                                                  {20, "own " + n}}) {
      lines.push_back({0, slot, field, text});
    }
  }
  writeFile(dir.file("info.alx"), render(lines, "\r\n", true));
  const Reference reference = exportByLoading(dir.file("info.alx"), dir.file("loaded.vcf"));
  ASSERT_TRUE(reference.silent);
  std::vector<std::size_t> writes;
  WriteCalls calls;
  calls.write = [&writes](int fd, const void* data, std::size_t size) {
    writes.push_back(size);
    return ::write(fd, data, size);
  };
  setWriteCalls(calls);
  const bool streamed =
      vcard::exportVcardFromDataFile(dir.file("info.alx"), dir.file("streamed.vcf"));
  setWriteCalls({});
  ASSERT_TRUE(streamed);
  EXPECT_TRUE(readFile(dir.file("streamed.vcf")) == reference.vcf);
  ASSERT_GT(writes.size(), 4u) << reference.vcf.size() << " bytes";
  for (std::size_t i = 0; i + 1 < writes.size(); ++i) {
    EXPECT_EQ(writes[i] % (std::size_t{128} << 10), 0u) << "write " << i << " of " << writes.size();
  }
}

TEST(VcardStream, FilesThatCannotBeReadWholeAreLeftToTheLoad) {
  TempDir dir;
  const std::string out = dir.file("contacts.vcf");
  EXPECT_FALSE(vcard::exportVcardFromDataFile(dir.file("missing.alx"), out));
  EXPECT_FALSE(vcard::exportVcardFromDataFile(dir.path(), out));  // a directory
  const std::string data = dir.file("info.alx");
  std::string bytes;
  for (int slot = 1; slot <= 3000; ++slot) bytes += header("01", slot, 1) + "Name\r\n";
  writeFile(data, bytes);
  {
    test::ReadCallGuard guard(test::failingAfter(bytes.size() / 2));
    EXPECT_FALSE(vcard::exportVcardFromDataFile(data, out));
  }
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"info.alx"}));
  int written = 0;
  EXPECT_TRUE(vcard::exportVcardFromDataFile(data, out, &written));
  EXPECT_EQ(written, 3000);
}

// The file is replaced as the export from the tables replaces it: written
// to a temporary file beside it and renamed over it, with the same calls.
TEST(VcardStream, WritesTheFileWithTheSameCallsAsTheExportFromTheTables) {
  TempDir dir;
  Generator generator(5);
  std::vector<Line> lines;
  for (int slot = 1; slot <= 300; ++slot) {
    for (int field : {1, 2, 19, 20}) lines.push_back({0, slot, field, generator.text(false)});
  }
  writeFile(dir.file("info.alx"), render(lines, "\r\n", true));
  writeFile(dir.file("contacts.vcf"), "earlier copy");
  std::vector<std::string> streamedCalls;
  {
    test::WriteCallLog log;
    ASSERT_TRUE(vcard::exportVcardFromDataFile(dir.file("info.alx"), dir.file("contacts.vcf")));
    streamedCalls = log.calls();
  }
  const std::string streamed = readFile(dir.file("contacts.vcf"));
  auto store = test::newStore();
  ASSERT_TRUE(loadDataFile(dir.file("info.alx"), *store).loaded());
  fillMissingChecksums(*store);
  test::WriteCallLog log;
  ASSERT_TRUE(exportVcard(*store, dir.file("contacts.vcf")).ok());
  EXPECT_EQ(streamedCalls, log.calls());
  EXPECT_EQ(streamed, readFile(dir.file("contacts.vcf")));
}

// --- almanox-cli: the same outcomes whichever way the export goes -------------

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

CliRun runCli(const TempDir& capture, const std::vector<std::string>& args) {
  const std::string outPath = capture.file("stdout");
  const std::string errPath = capture.file("stderr");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<std::string> strings = {ALMANOX_CLI_PATH};
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  CliRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, ALMANOX_CLI_PATH, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  return run;
}

TEST(VcardStream, TheCommandLineGivesTheLoadedExportsBytesAndRefusals) {
  TempDir dir;
  TempDir capture;
  Generator generator(9);
  std::string plain;
  do {
    plain = plainFile(generator);
  } while (plain.find("01[") == std::string::npos);
  const std::string data = dir.file("info.alx");
  writeFile(data, plain);
  auto store = test::newStore();
  ASSERT_TRUE(loadDataFile(data, *store).loaded());
  fillMissingChecksums(*store);
  const int used = vcard::usedContacts(*store);

  // Written: the bytes and the line of the export from the tables.
  CliRun written = runCli(capture, {"--file", data, "export-vcard"});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, std::to_string(used) + (used == 1 ? " contact" : " contacts") +
                             " written to " + dir.file("contacts.vcf") + "\n");
  EXPECT_EQ(written.err, "");
  EXPECT_TRUE(readFile(dir.file("contacts.vcf")) == vcard::writeCards(*store));

  // Refused: the message the export from the tables gives, exit 1, nothing
  // written and no temporary file left.
  std::filesystem::create_directory(dir.file("folder"));
  std::filesystem::create_symlink(data, dir.file("alias.alx"));
  const struct {
    const char* what;
    std::string target;
  } refusals[] = {
      {"the data file itself", data},
      {"the data file through a link", dir.file("alias.alx")},
      {"a folder", dir.file("folder")},
      {"in a folder that is not there", dir.file("nowhere/contacts.vcf")},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    Status expected = notTheDataFile(refusal.target, data);
    if (expected.ok()) expected = exportVcard(*store, refusal.target);
    ASSERT_FALSE(expected.ok());
    CliRun run = runCli(capture, {"--file", data, "export-vcard", refusal.target});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "almanox-cli: " + expected.message() + "\n");
  }
  EXPECT_EQ(readFile(data), plain);
  EXPECT_EQ(dir.names(),
            (std::vector<std::string>{"alias.alx", "contacts.vcf", "folder", "info.alx"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("folder")));

  // A damaged file goes the long way: warned about, then the same export.
  writeFile(data, plain + "not a data line\r\n");
  CliRun damaged = runCli(capture, {"--file", data, "export-vcard", dir.file("damaged.vcf")});
  EXPECT_EQ(damaged.status, 0) << damaged.err;
  EXPECT_NE(damaged.err.find("could not be read and was skipped"), std::string::npos)
      << damaged.err;
  EXPECT_TRUE(readFile(dir.file("damaged.vcf")) == vcard::writeCards(*store));
}

}  // namespace
}  // namespace almanox
