#include "store/datafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "store/atomic_file.h"
#include "store/cp1253.h"
#include "store/text.h"
#include "store/utf8.h"

namespace almanox {
namespace {

// Columns 4-8 or 9-10 of a line: blanks on the left, then decimal digits, as
// the writer pads them. Anything else is not a number.
std::optional<int> paddedNumber(std::string_view column) {
  std::size_t i = 0;
  while (i < column.size() && column[i] == ' ') ++i;
  if (i == column.size()) return std::nullopt;
  int value = 0;
  for (; i < column.size(); ++i) {
    char c = column[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Columns 9-10, the field number: as paddedNumber() reads them, a blank
// and a digit or two digits; 0 (no field's number) for anything else.
unsigned fieldNumber(char tens, char ones) {
  const auto one = static_cast<unsigned>(ones - '0');
  if (one > 9) return 0;
  if (tens == ' ') return one;
  const auto ten = static_cast<unsigned>(tens - '0');
  return ten > 9 ? 0 : ten * 10 + one;
}

// Writes the right-aligned, blank-padded decimal of `value` into `width`
// characters. A save writes one such header for each of some 150 000 lines,
// where a formatted print would be most of the cost of saving.
void putPadded(char* at, int width, int value) {
  for (int i = width - 1; i >= 0; --i) {
    at[i] = value > 0 || i == width - 1 ? static_cast<char>('0' + value % 10) : ' ';
    value /= 10;
  }
}

void appendLine(std::string& out, const char* tag, int slot, int field, std::string_view text) {
  char head[11] = {tag[0], tag[1], '['};
  putPadded(head + 3, 5, slot);
  putPadded(head + 8, 2, field);
  head[10] = ']';
  out.append(head, sizeof head);
  out += text;
  out += "\r\n";
}

constexpr const char* kTags[] = {"01", "02"};

// Lines come slot by slot, each slot's fields in ascending order, so a
// slot's texts are written straight into its table as they come. Anything
// else (a slot met again further down, a field out of order or given twice) is gathered here and
// packed into the table when the next slot begins, merged with what the slot already holds.
class Loader {
 public:
  Loader(Store& store, LoadReport& report) : store_(store), report_(report) {}

  bool line(std::string_view line) {
    // Columns 3 and 11 frame the numbers; without them the text would be
    // read from the wrong column.
    if (line.size() < 11 || line[2] != '[' || line[10] != ']') return false;
    // The fields of one slot follow each other, their lines beginning with
    // the same tag and slot ("01[  123"): those 8 bytes are read once per
    // slot and compared as one word on the lines after.
    std::uint64_t prefix;
    std::memcpy(&prefix, line.data(), sizeof prefix);
    if (prefix != prefix_ || prefixSlot_ == 0) {
      int table;
      if (line[0] == '0' && line[1] == '1') {
        table = 0;
      } else if (line[0] == '0' && line[1] == '2') {
        table = 1;
      } else {
        return false;
      }
      auto slot = paddedNumber(line.substr(3, 5));
      if (!slot || !Table::isSlot(*slot)) return false;
      prefix_ = prefix;
      prefixTable_ = table;
      prefixSlot_ = *slot;
    }
    // Columns 9-10 as fieldNumber() reads them, written out for the one
    // test that nearly every line takes.
    const auto ones = static_cast<unsigned>(line[9] - '0');
    if (ones > 9) return false;
    int field = static_cast<int>(ones);
    if (line[8] != ' ') {
      const auto tens = static_cast<unsigned>(line[8] - '0');
      if (tens > 9) return false;
      field += static_cast<int>(tens) * 10;
    }
    if (field < 1 || field > kFields) return false;
    if (prefixTable_ != table_ || prefixSlot_ != slot_) startSlot();
    const std::string_view text(line.data() + 11, line.size() - 11);
    const std::uint32_t bit = std::uint32_t{1} << field;
    const bool again = (*seenHere_ & bit) != 0;
    *seenHere_ |= bit;
    if (building_) {
      if (!again && current_->addField(field, text)) return true;
      gatherBuiltFields();
    }
    if (again) keepEarlier(table_, slot_, field);
    auto at = static_cast<std::size_t>(field - 1);
    staged_[at] = text;
    given_[at] = true;
    return true;
  }

  // The staged texts are views into the bytes being read; before those
  // bytes go away, the texts of a slot still being gathered are copied.
  void ownStaged() {
    if (slot_ == 0 || building_) return;
    std::size_t size = 0;
    for (std::string_view text : staged_) size += text.size();
    std::string owned;
    owned.reserve(size);
    for (std::string_view text : staged_) owned.append(text);
    owned_.swap(owned);
    std::size_t at = 0;
    for (std::string_view& text : staged_) {
      text = std::string_view(owned_).substr(at, text.size());
      at += text.size();
    }
  }

  void finish() {
    flush();
    if (highestContact_ > 0) store_.contactCount = highestContact_;
    if (highestTodo_ > 0) store_.todoCount = highestTodo_;
  }

 private:
  Table& tableOf(int table) { return table == 0 ? store_.contacts : store_.todos; }

  // The line just read is the first of another slot than the one before.
  void startSlot() {
    flush();
    table_ = prefixTable_;
    slot_ = prefixSlot_;
    current_ = &tableOf(table_);
    seenHere_ = &seen_[static_cast<std::size_t>(table_ * kSlots + slot_ - 1)];
    int& highest = table_ == 0 ? highestContact_ : highestTodo_;
    if (slot_ > highest) highest = slot_;
    building_ = current_->isEmpty(slot_);
    if (building_) current_->beginSlot(slot_);
  }

  // The later line wins; the earlier one joins the lines the load could not
  // use, so that its value is not lost without a trace. It is rebuilt from
  // what it gave, in the writer's layout, so it reads back as it was meant
  // (only zeros padding a number, if it had any, are not kept).
  void keepEarlier(int table, int slot, int field) {
    auto at = static_cast<std::size_t>(field - 1);
    std::string_view earlier =
        given_[at] ? std::string_view(staged_[at]) : tableOf(table).field(slot, field);
    appendLine(report_.ignoredLines, kTags[table], slot, field, earlier);
    ++report_.linesReplaced;
  }

  // What was written of the slot so far becomes the gathered fields.
  void gatherBuiltFields() {
    Table& table = tableOf(table_);
    RecordView built = table.pendingFields();
    table.abandonSlot();
    building_ = false;
    for (std::size_t i = 0; i < staged_.size(); ++i) {
      staged_[i] = built.fields[i];
      given_[i] = !built.fields[i].empty();
    }
  }

  void flush() {
    if (slot_ == 0) return;
    Table& table = tableOf(table_);
    if (building_) {
      // The texts were cut from the file at its line feeds.
      table.finishSlot(true);
      building_ = false;
      slot_ = 0;
      return;
    }
    RecordView fields = table.view(slot_);
    for (std::size_t i = 0; i < staged_.size(); ++i) {
      if (given_[i]) fields.fields[i] = staged_[i];
    }
    table.setFields(slot_, fields.fields);
    given_.fill(false);
    staged_.fill(std::string_view());
    slot_ = 0;
  }

  Store& store_;
  LoadReport& report_;
  // The first 8 bytes of the last line whose tag and slot were read, and
  // what they said; prefixSlot_ is 0 until one was.
  std::uint64_t prefix_ = 0;
  int prefixTable_ = 0;
  int prefixSlot_ = 0;
  int table_ = -1;
  int slot_ = 0;
  Table* current_ = nullptr;  // the table of slot_
  bool building_ = false;     // the slot is being written straight into its table
  std::array<std::string_view, kFields> staged_;
  std::string owned_;
  std::array<bool, kFields> given_{};
  // For each slot of both tables, the fields this load has set (bit n for
  // field n), to notice a second line for one of them whatever the tables
  // held before; seenHere_ is slot_'s.
  std::array<std::uint32_t, 2 * kSlots> seen_{};
  std::uint32_t* seenHere_ = nullptr;
  int highestContact_ = 0;
  int highestTodo_ = 0;
};

// Splits `bytes` into lines and hands each to the loader; returns how much
// of `bytes` was used (all of it when `last`, else up to the last line end).
std::size_t loadLines(std::string_view bytes, bool last, Loader& loader, LoadReport& report) {
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* p = begin;
  int read = report.linesRead;
  int loaded = report.linesLoaded;
  while (p < end) {
    const char* newline = findLineFeed(p, end);
    if (newline == nullptr && !last) break;
    const char* next = newline == nullptr ? end : newline + 1;
    const char* stop = newline == nullptr ? end : newline;
    if (stop > p && stop[-1] == '\r') --stop;
    const std::string_view line(p, static_cast<std::size_t>(stop - p));
    ++read;
    // An empty line (a file's trailing blank, say) is not a record; it is
    // skipped without being counted as damage.
    if (line.empty()) {
      // skipped
    } else if (loader.line(line)) {
      ++loaded;
    } else {
      if (report.linesIgnored == 0) report.firstIgnoredLine = read;
      ++report.linesIgnored;
      report.ignoredLines.append(line.data(), line.size());
      report.ignoredLines += "\r\n";
    }
    p = next;
  }
  report.linesRead = read;
  report.linesLoaded = loaded;
  return static_cast<std::size_t>(p - begin);
}

// Columns 9-11 of each field's lines and one byte more, which the text that
// follows writes over: four bytes stored at once.
constexpr char kFieldEnds[kFields][4] = {
    {' ', '1', ']'}, {' ', '2', ']'}, {' ', '3', ']'}, {' ', '4', ']'}, {' ', '5', ']'},
    {' ', '6', ']'}, {' ', '7', ']'}, {' ', '8', ']'}, {' ', '9', ']'}, {'1', '0', ']'},
    {'1', '1', ']'}, {'1', '2', ']'}, {'1', '3', ']'}, {'1', '4', ']'}, {'1', '5', ']'},
    {'1', '6', ']'}, {'1', '7', ']'}, {'1', '8', ']'}, {'1', '9', ']'}, {'2', '0', ']'},
    {'2', '1', ']'}};

// The sums of the bytes in columns 9-11 of each field's lines.
constexpr std::array<std::uint64_t, kFields> kFieldEndSums = [] {
  std::array<std::uint64_t, kFields> sums{};
  for (int i = 0; i < kFields; ++i) {
    for (int c = 0; c < 3; ++c) sums[i] += static_cast<unsigned char>(kFieldEnds[i][c]);
  }
  return sums;
}();

// Each line starts with the same 8 bytes for every field of a slot
// ("01[  123"); they are put together once per slot. A slot's texts lie
// back to back in its block, so they are read in order with their lengths,
// and room for all of the slot's lines is asked for once.
void putTable(ChunkedOutput& out, const char* tag, const Table& table) {
  constexpr std::size_t kHead = 11;
  const char* const arena = table.arenaBytes().data();
  char head[kHead] = {tag[0], tag[1], '['};
  head[10] = ']';
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (table.isEmpty(slot)) continue;
    putPadded(head + 3, 5, slot);
    const Table::TextSpans spans = table.texts(slot);
    const char* text = arena + spans.begin;
    char* at = out.reserve(spans.end - spans.begin + kFields * (kHead + 2));
    if (at != nullptr) {
      std::uint64_t prefix;
      std::memcpy(&prefix, head, sizeof prefix);
      for (std::size_t i = 0; i < spans.lengths.size(); ++i) {
        const std::size_t size = spans.lengths[i];
        if (size == 0) continue;
        std::memcpy(at, &prefix, sizeof prefix);
        std::memcpy(at + sizeof prefix, kFieldEnds[i], 4);
        at = putBytes(at + kHead, text, size);
        std::memcpy(at, "\r\n", 2);
        at += 2;
        text += size;
      }
      out.commit(at);
      continue;
    }
    // A slot larger than the buffer goes piece by piece.
    for (std::size_t i = 0; i < spans.lengths.size(); ++i) {
      const std::size_t size = spans.lengths[i];
      if (size == 0) continue;
      head[8] = kFieldEnds[i][0];
      head[9] = kFieldEnds[i][1];
      out.put(std::string_view(head, kHead));
      out.put(std::string_view(text, size));
      out.put("\r\n");
      text += size;
    }
  }
}

void putDataFile(const Store& store, const ByteSink& sink) {
  ChunkedOutput out(sink);
  putTable(out, "01", store.contacts);
  putTable(out, "02", store.todos);
}

std::string linesOf(int count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

// The data file's permission bits, for a file that holds part of its data.
mode_t dataFileMode(const std::string& dataPath) {
  struct stat st {};
  if (::stat(dataPath.c_str(), &st) == 0) return st.st_mode & 0666;
  return 0666;
}

// Whether bytes are UTF-8 with Greek letters in it, fed piece by piece. Code
// page 1253 Greek is never valid UTF-8 for long (a letter is a byte of 0xC1
// or above, and two letters in a row are no UTF-8 sequence), so the scan
// usually gives up within the first Greek word.
class Utf8Scan {
 public:
  void add(std::string_view bytes) {
    if (!valid_) return;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
      if (pending_ == 0) {
        // Plain ASCII eight bytes at a time; it ends a word.
        while (end - p >= 8) {
          std::uint64_t word;
          std::memcpy(&word, p, 8);
          if (word & 0x8080808080808080ull) break;
          p += 8;
          previousLetter_ = false;
        }
        if (p == end) break;
        const unsigned char c = *p++;
        if (c < 0x80) {
          previousLetter_ = false;
          continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
          pending_ = 1;
          cp_ = c & 0x1F;
          min_ = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
          pending_ = 2;
          cp_ = c & 0x0F;
          min_ = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
          pending_ = 3;
          cp_ = c & 0x07;
          min_ = 0x10000;
        } else {
          valid_ = false;
          return;
        }
        continue;
      }
      const unsigned char c = *p++;
      if ((c & 0xC0) != 0x80) {
        valid_ = false;
        return;
      }
      cp_ = (cp_ << 6) | (c & 0x3F);
      if (--pending_ == 0) {
        if (cp_ < min_ || cp_ > 0x10FFFF || (cp_ >= 0xD800 && cp_ <= 0xDFFF)) {
          valid_ = false;
          return;
        }
        // Two Greek letters in a row: a word. Code page 1253 text that
        // happens to be valid UTF-8 gives at most a lone letter now and
        // then ("Ξ·" is U+03B7), hardly ever two.
        const bool letter = (cp_ >= 0x386 && cp_ <= 0x3CE) || (cp_ >= 0x1F00 && cp_ <= 0x1FFF);
        if (letter && previousLetter_) greek_ = true;
        previousLetter_ = letter;
      }
    }
  }
  bool isGreekUtf8() const { return valid_ && pending_ == 0 && greek_; }

 private:
  bool valid_ = true;
  bool greek_ = false;
  bool previousLetter_ = false;
  int pending_ = 0;
  char32_t cp_ = 0;
  char32_t min_ = 0;
};

constexpr std::size_t kEncodingHeadBytes = 1024;

// What the first bytes of a file say: a byte-order mark, or the NULs that
// UTF-16 puts beside every ASCII character (each line of a data file starts
// with eleven of them), on one side of the pairs only. Greek letters in
// UTF-16 have 0x03 on that side instead, so a file of long Greek fields
// holds few NULs; those sides are counted too. In code page 1253 a NUL is a
// stray byte, and 0x03 is none at all.
EncodingGuess guessFromHead(std::string_view bytes) {
  auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  if (starts("\xEF\xBB\xBF")) return {TextEncoding::utf8, true};
  if (starts("\xFF\xFE")) return {TextEncoding::utf16le, true};
  if (starts("\xFE\xFF")) return {TextEncoding::utf16be, true};
  const std::size_t pairs = std::min(bytes.size(), kEncodingHeadBytes) / 2;
  if (pairs < 2) return {};
  std::size_t nuls[2] = {0, 0};
  std::size_t greek[2] = {0, 0};  // a NUL or the Greek block's high byte
  for (std::size_t i = 0; i < pairs; ++i) {
    for (int side = 0; side < 2; ++side) {
      const char byte = bytes[2 * i + static_cast<std::size_t>(side)];
      if (byte == '\0') ++nuls[side];
      if (byte == '\0' || byte == '\x03') ++greek[side];
    }
  }
  // side 1 is the high byte of UTF-16 LE, side 0 that of UTF-16 BE.
  auto highSide = [&](int side) {
    const int other = 1 - side;
    if (nuls[side] * 4 >= pairs && nuls[other] * 8 <= nuls[side]) return true;
    return nuls[side] * 32 >= pairs && nuls[other] == 0 && greek[side] * 8 >= pairs * 7;
  };
  if (highSide(1)) return {TextEncoding::utf16le, false};
  if (highSide(0)) return {TextEncoding::utf16be, false};
  return {};
}

std::string otherEncodingProblem(const std::string& path, EncodingGuess encoding) {
  return "\"" + path + "\" is text in " + encodingName(encoding.encoding, encoding.byteOrderMark) +
         ", not in code page 1253 (Greek), the only encoding the organiser reads. Nothing was "
         "read from it, and it is not written over.";
}

std::string nothingReadableProblem(const std::string& path, const LoadReport& report) {
  return "Not one of the " + linesOf(report.linesIgnored) + " of \"" + path +
         "\" could be read: it is not a data file of the organiser, or it is damaged "
         "throughout. It is not written over.";
}

// A file in another encoding, or one where nothing could be read: the tables
// hold nothing of it and must never replace it.
void refuseWholeFile(Store& store, LoadReport& report, LoadOutcome outcome, std::string problem) {
  store.contacts.clear();
  store.todos.clear();
  store.contactCount = 0;
  store.todoCount = 0;
  markReadOnly(store, problem);
  LoadReport refused;
  refused.outcome = outcome;
  refused.problem = std::move(problem);
  refused.encoding = report.encoding;
  refused.linesRead = report.linesRead;
  refused.linesIgnored = report.linesIgnored;
  report = std::move(refused);
}

}  // namespace

std::string encodingName(TextEncoding encoding, bool byteOrderMark) {
  std::string name;
  switch (encoding) {
    case TextEncoding::cp1253:
      return "code page 1253";
    case TextEncoding::utf8:
      name = "UTF-8";
      break;
    case TextEncoding::utf16le:
      name = "UTF-16 LE";
      break;
    case TextEncoding::utf16be:
      name = "UTF-16 BE";
      break;
  }
  return byteOrderMark ? name + " with a byte-order mark" : name;
}

EncodingGuess guessEncoding(std::string_view bytes) {
  EncodingGuess head = guessFromHead(bytes);
  if (head.encoding != TextEncoding::cp1253) return head;
  Utf8Scan scan;
  scan.add(bytes);
  if (scan.isGreekUtf8()) return {TextEncoding::utf8, false};
  return {};
}

LoadReport loadDataBytes(std::string_view bytes, Store& store) {
  LoadReport report;
  report.encoding = guessEncoding(bytes);
  if (report.encoding.encoding != TextEncoding::cp1253) {
    refuseWholeFile(store, report, LoadOutcome::otherEncoding,
                    otherEncodingProblem("the data", report.encoding));
    return report;
  }
  Loader loader(store, report);
  // The texts are less than the file; untouched reserve costs no memory.
  store.contacts.reserveText(bytes.size());
  store.todos.reserveText(bytes.size());
  loadLines(bytes, true, loader, report);
  loader.finish();
  if (report.linesIgnored > 0 && report.linesLoaded == 0) {
    refuseWholeFile(store, report, LoadOutcome::unreadable,
                    nothingReadableProblem("the data", report));
  }
  return report;
}

LoadReport loadDataFile(const std::string& path, Store& store) {
  LoadReport report;
  Loader loader(store, report);
  // The file is read in pieces rather than whole, so a load never holds the
  // file's bytes and the tables' texts at the same time.
  std::size_t size = fileSizeOf(path);
  if (size <= kMaxReadBytes) {
    store.contacts.reserveText(size);
    store.todos.reserveText(size);
  }
  std::string carry;  // a line cut by the end of the previous piece
  // The encoding is looked at before anything is taken from the file: a
  // byte-order mark or UTF-16 shows in the first kilobyte (gathered first,
  // however the reads cut it), UTF-8 only once the whole file has been seen.
  std::string head;
  bool decided = false;
  bool foreign = false;
  Utf8Scan utf8;
  auto take = [&](std::string_view piece, bool last) {
    utf8.add(piece);
    if (!carry.empty()) {
      std::size_t end = piece.find('\n');
      if (end == std::string_view::npos && !last) {
        carry.append(piece);
        return;
      }
      std::size_t take = end == std::string_view::npos ? piece.size() : end + 1;
      carry.append(piece.substr(0, take));
      loadLines(carry, true, loader, report);
      loader.ownStaged();
      carry.clear();
      piece.remove_prefix(take);
    }
    std::size_t used = loadLines(piece, last, loader, report);
    loader.ownStaged();
    carry.assign(piece.substr(used));
  };
  FileRead read = readFileInPieces(path, [&](std::string_view piece, bool last) {
    if (!decided) {
      head.append(piece);
      if (head.size() < kEncodingHeadBytes && !last) return;
      decided = true;
      report.encoding = guessFromHead(head);
      foreign = report.encoding.encoding != TextEncoding::cp1253;
      if (foreign) return;
      std::string first;
      first.swap(head);
      take(first, last);
      return;
    }
    if (!foreign) take(piece, last);
  });
  switch (read.outcome) {
    case ReadOutcome::read:
      if (!foreign && utf8.isGreekUtf8()) {
        foreign = true;
        report.encoding = EncodingGuess{TextEncoding::utf8, false};
      }
      if (foreign) {
        refuseWholeFile(store, report, LoadOutcome::otherEncoding,
                        otherEncodingProblem(path, report.encoding));
        return report;
      }
      loader.finish();
      if (report.linesIgnored > 0 && report.linesLoaded == 0) {
        refuseWholeFile(store, report, LoadOutcome::unreadable,
                        nothingReadableProblem(path, report));
      }
      return report;
    case ReadOutcome::missing: {
      LoadReport missing;
      missing.outcome = LoadOutcome::missing;
      return missing;
    }
    case ReadOutcome::failed:
      break;
  }
  // Some slots may already be in the tables; they are a part of the file,
  // and a part saved, backed up or exported would stand for the whole.
  store.contacts.clear();
  store.todos.clear();
  store.contactCount = 0;
  store.todoCount = 0;
  markReadOnly(store, read.message);
  LoadReport failed;
  failed.outcome = LoadOutcome::unreadable;
  failed.problem = read.message;
  return failed;
}

namespace {

// Where the line that starts at `p` ends: its line feed, or `end` when it
// has none before it. A line of the plain form is a few dozen bytes, where
// a call to memchr costs as much as the search (findLineFeed looks at
// sixteen bytes at a time, inline). The first 11 bytes are the line's tag, slot and field, which
// the checks after refuse unless they are digits, blanks and brackets, so the search starts after
// them.
const char* lineEnd(const char* p, const char* end) {
  p += std::min<std::ptrdiff_t>(end - p, 11);
  const char* found = findLineFeed(p, end);
  return found ? found : end;
}

}  // namespace

bool streamPlainContacts(const std::string& path, const PlainSlotSink& slot) {
  bool plain = true;
  // (table, slot) of the last line as one number, and its field, to see
  // that each line comes after the one before.
  int lastSlotKey = -1;
  unsigned lastField = 0;
  int handed = 0;   // the last contact slot handed over
  int current = 0;  // the contact slot being gathered, 0 when none
  // The fields of the slot being gathered, as views into the piece being
  // read; a slot whose lines go on into the next piece has its fields so
  // far copied into `held` first.
  RecordView record;
  std::array<std::string, 2> held;
  std::size_t heldNext = 0;
  // What an empty slot below the last used one holds once the missing
  // checksums are filled: the checksum of nothing.
  const std::string emptySum = recordChecksum(RecordView{});

  auto handOver = [&] {
    if (current == 0) return;
    if (handed + 1 < current) {
      RecordView gap;
      gap.fields[kChecksumField - 1] = emptySum;
      for (int s = handed + 1; s < current; ++s) slot(s, gap);
    }
    std::string sum;
    if (record[kChecksumField].empty()) {
      sum = recordChecksum(record);
      record.fields[kChecksumField - 1] = sum;
    }
    slot(current, record);
    handed = current;
    current = 0;
  };
  // Before the bytes the views point into are used again. Two buffers,
  // used in turn: the fields may already be in one of them.
  auto hold = [&] {
    if (current == 0) return;
    std::string& copy = held[heldNext];
    heldNext ^= 1;
    copy.clear();
    for (std::string_view text : record.fields) copy.append(text);
    std::size_t at = 0;
    for (std::string_view& text : record.fields) {
      text = std::string_view(copy.data() + at, text.size());
      at += text.size();
    }
  };

  // The lines of one slot begin with the same tag and slot ("01[  123"):
  // as the load does, those 8 bytes are read once per slot and compared as
  // one word on the lines after.
  std::uint64_t lastPrefix = 0;
  int prefixTable = 0;
  int prefixNumber = 0;  // 0 before the first line
  auto line = [&](std::string_view line) {
    if (line.size() < 11 || line[2] != '[' || line[10] != ']') return false;
    std::uint64_t prefix;
    std::memcpy(&prefix, line.data(), sizeof prefix);
    if (prefix != lastPrefix || prefixNumber == 0) {
      if (line[0] == '0' && line[1] == '1') {
        prefixTable = 0;
      } else if (line[0] == '0' && line[1] == '2') {
        prefixTable = 1;
      } else {
        return false;
      }
      const std::optional<int> slotNumber = paddedNumber(line.substr(3, 5));
      if (!slotNumber || !Table::isSlot(*slotNumber)) return false;
      // The same slot may be spelt with other bytes (" 0123" for "  123"):
      // its fields must still come in order.
      const int slotKey = prefixTable * kSlots + (*slotNumber - 1);
      if (slotKey < lastSlotKey) return false;
      if (slotKey > lastSlotKey) lastField = 0;
      lastSlotKey = slotKey;
      lastPrefix = prefix;
      prefixNumber = *slotNumber;
    }
    const int table = prefixTable;
    const int number = prefixNumber;
    const unsigned field = fieldNumber(line[8], line[9]);
    if (field < 1 || field > kFields || field <= lastField) return false;
    lastField = field;
    if (table == 1) {
      // To-dos are not part of the copy; they only have to be plain too.
      handOver();
      return true;
    }
    if (number != current) {
      handOver();
      current = number;
      record = RecordView{};
    }
    record.fields[field - 1] = line.substr(11);
    return true;
  };

  // Splits as the load does; returns how much of `bytes` was used.
  auto lines = [&](std::string_view bytes, bool last) {
    const char* const begin = bytes.data();
    const char* const stop = begin + bytes.size();
    const char* p = begin;
    while (plain && p < stop) {
      const char* end = lineEnd(p, stop);
      if (end == stop && !last) break;
      const char* next = end == stop ? stop : end + 1;
      std::string_view text(p, static_cast<std::size_t>(end - p));
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      if (text.empty() || !line(text)) plain = false;
      p = next;
    }
    return static_cast<std::size_t>(p - begin);
  };

  // A line that goes on into the next piece, and the one made whole of it
  // (kept apart: the slot's fields may point into it until it is held).
  std::string carry;
  std::string joined;
  Utf8Scan utf8;
  auto take = [&](std::string_view piece, bool last) {
    utf8.add(piece);
    if (!plain) return;
    if (!carry.empty()) {
      std::size_t end = piece.find('\n');
      if (end == std::string_view::npos && !last) {
        carry.append(piece);
        return;
      }
      std::size_t used = end == std::string_view::npos ? piece.size() : end + 1;
      joined.swap(carry);
      joined.append(piece.substr(0, used));
      carry.clear();
      lines(joined, true);
      piece.remove_prefix(used);
    }
    std::size_t used = lines(piece, last);
    hold();
    carry.assign(piece.substr(used));
  };

  std::string head;
  bool decided = false;
  FileRead read = readFileInPieces(path, [&](std::string_view piece, bool last) {
    if (!decided) {
      head.append(piece);
      if (head.size() < kEncodingHeadBytes && !last) return;
      decided = true;
      if (guessFromHead(head).encoding != TextEncoding::cp1253) plain = false;
      std::string first;
      first.swap(head);
      take(first, last);
      return;
    }
    take(piece, last);
  });
  if (!read.ok() || !decided || !plain || utf8.isGreekUtf8()) return false;
  handOver();
  const RecordView empty;
  for (int s = handed + 1; s <= kSlots; ++s) slot(s, empty);
  return true;
}

namespace {

// Checks, line by line, that a data file holds exactly the bytes that
// loading it, filling the missing checksums and writing the tables out again
// would give: every line in the writer's layout (the numbers padded with
// blanks, no zeros in front, CR LF at the end) with a non-empty text, in
// strictly ascending table, slot and field order; every contact slot with a
// field 21 that matches its checksum, so that the pre-save check stops
// nothing; and code page 1253, as the load decides it.
//
// Given a sink, it also hands on the bytes that save would write, as they
// are checked: the file's own bytes, with what filling the checksums adds
// put in its place. That is a line "21" with the checksum after the last
// line of a contact slot that has none (a slot edited outside the
// organiser), and the "0" of nothing for each contact slot left out below a
// used one. Without a sink such a file is not as written.
class AsWrittenCheck {
 public:
  explicit AsWrittenCheck(const ByteSink* sink = nullptr) : sink_(sink) {}

  // Takes the file's bytes in order, as many at a time as come; false as
  // soon as they are in any other form.
  bool add(std::string_view piece) {
    utf8_.add(piece);
    if (head_.size() < kEncodingHeadBytes) {
      head_.append(piece.substr(0, kEncodingHeadBytes - head_.size()));
    }
    // The bytes go on as the piece they came in, whole where nothing is put
    // in between: a write of a whole piece costs the system less than two
    // that split it.
    const char* from = piece.data();
    if (!carry_.empty()) {
      const bool handedOn = carryHandedOn_ > 0;
      const std::size_t end = piece.find('\n');
      if (end == std::string_view::npos) {
        carry_.append(piece);
        if (handedOn) handOnCarry();
        return true;
      }
      carry_.append(piece.substr(0, end + 1));
      const char* begin = carry_.data();
      const char* carryEnd = begin + carry_.size();
      // A line whose start went on already has nothing put before it: the
      // rest of it goes on with the piece.
      const char* carryFrom = handedOn ? carryEnd : begin;
      if (lines(begin, carryEnd, carryFrom) != carry_.size()) return false;
      if (!handedOn) {
        handOn(std::string_view(carryFrom, static_cast<std::size_t>(carryEnd - carryFrom)));
        from += end + 1;
      }
      carry_.clear();
      carryHandedOn_ = 0;
      piece.remove_prefix(end + 1);
    }
    const char* begin = piece.data();
    const char* end = begin + piece.size();
    const std::size_t used = lines(begin, end, from);
    if (used == std::string_view::npos) return false;
    carry_.assign(piece.substr(used));
    // The start of a line cut by the end of the piece goes on with the rest
    // at once when nothing can come before it: it goes on the slot of the
    // line before. Otherwise it waits until the line is whole.
    if (!carry_.empty() && carry_.size() >= sizeof prefix_ && slot_ != 0 &&
        std::memcmp(carry_.data(), &prefix_, sizeof prefix_) == 0) {
      handOn(std::string_view(from, static_cast<std::size_t>(end - from)));
      carryHandedOn_ = carry_.size();
    } else {
      handOn(std::string_view(from, static_cast<std::size_t>(begin + used - from)));
    }
    return true;
  }

  // After the last byte: whether the whole file was in that form.
  bool finish() {
    if (!carry_.empty()) return false;
    if (!slotDone() && !fillChecksum(nullptr)) return false;
    if (!pending_.empty()) handOn(pending_);
    if (size_ > kMaxReadBytes) return false;
    if (guessFromHead(head_).encoding != TextEncoding::cp1253) return false;
    return !utf8_.isGreekUtf8();
  }

 private:
  void handOn(std::string_view bytes) {
    size_ += bytes.size();
    if (sink_ != nullptr && !bytes.empty()) (*sink_)(bytes);
  }
  void handOnCarry() {
    handOn(std::string_view(carry_).substr(carryHandedOn_));
    carryHandedOn_ = carry_.size();
  }

  // Checks the whole lines in [begin, end). Where a line is put in, the
  // bytes from `from` up to there go on, then the line, and `from` moves
  // on; the caller hands on the rest. Returns how many bytes the lines
  // take, or npos when one of them is not as written.
  std::size_t lines(const char* begin, const char* end, const char*& from) {
    const char* p = begin;
    if (!slotDone()) sumFrom_ = begin;
    while (p < end) {
      // The first 11 bytes are the header, which line() refuses unless they
      // are digits, blanks and brackets: the line feed is looked for after.
      const char* newline = findLineFeed(p + std::min<std::ptrdiff_t>(end - p, 11), end);
      if (newline == nullptr) break;
      if (!line(p, static_cast<std::size_t>(newline - p), from)) return std::string_view::npos;
      p = newline + 1;
    }
    addSum(p);
    return static_cast<std::size_t>(p - begin);
  }

  // One line without its line feed: the header, a text of at least one
  // byte, and the carriage return. What is put in before it goes on at
  // once, after the bytes from `from` up to it.
  bool line(const char* p, std::size_t n, const char*& from) {
    if (n < 13 || p[n - 1] != '\r' || p[2] != '[' || p[10] != ']') return false;
    std::uint64_t prefix;
    std::memcpy(&prefix, p, sizeof prefix);
    if (prefix != prefix_) {
      if (!slotDone() && !fillChecksum(p)) return false;
      if (!header(p)) return false;
      prefix_ = prefix;
      if (!pending_.empty()) {
        handOn(std::string_view(from, static_cast<std::size_t>(p - from)));
        handOn(pending_);
        pending_.clear();
        from = p;
      }
    }
    // " 1" to " 9", "10" to "21": no zero in front, no field 0.
    const auto ones = static_cast<unsigned>(p[9] - '0');
    if (ones > 9) return false;
    int field = static_cast<int>(ones);
    if (p[8] != ' ') {
      const auto tens = static_cast<unsigned>(p[8] - '0');
      if (tens - 1 > 1) return false;
      field += static_cast<int>(tens) * 10;
    }
    if (field <= lastField_ || field > kFields) return false;
    lastField_ = field;
    if (table_ != 0) return true;
    // The texts are summed with the lines they are on, a slot's run of
    // lines at a time (a text alone is too short to sum quickly); what the
    // headers and line ends add is taken off again.
    if (field < kChecksumField) {
      framing_ += prefixSum_ + kFieldEndSums[field - 1];
      return true;
    }
    addSum(p);
    char digits[24];
    auto [last, error] = std::to_chars(digits, digits + sizeof digits, sum_ - framing_);
    (void)error;
    checked_ = std::string_view(p + 11, n - 12) ==
               std::string_view(digits, static_cast<std::size_t>(last - digits));
    return checked_;
  }

  // The bytes of the open contact slot's lines up to `at` join its sum.
  void addSum(const char* at) {
    if (sumFrom_ == nullptr) return;
    sum_ += byteSum(std::string_view(sumFrom_, static_cast<std::size_t>(at - sumFrom_)));
    sumFrom_ = nullptr;
  }

  // The tag and slot of a line that begins a slot.
  bool header(const char* p) {
    int table;
    if (p[0] == '0' && p[1] == '1') {
      table = 0;
    } else if (p[0] == '0' && p[1] == '2') {
      table = 1;
    } else {
      return false;
    }
    int i = 3;
    while (i < 8 && p[i] == ' ') ++i;
    if (i == 8 || p[i] == '0') return false;
    int slot = 0;
    for (; i < 8; ++i) {
      if (p[i] < '0' || p[i] > '9') return false;
      slot = slot * 10 + (p[i] - '0');
    }
    if (!Table::isSlot(slot)) return false;
    // After the last line's table, slot and field (lastField_ is never 0
    // once a slot has a line).
    const long long key = (static_cast<long long>(table) * kSlots + (slot - 1)) * kFields;
    const long long lastKey =
        slot_ == 0
            ? -1
            : (static_cast<long long>(table_) * kSlots + (slot_ - 1)) * kFields + (lastField_ - 1);
    if (key <= lastKey) return false;
    // A contact slot left out below a used one gets the checksum of
    // nothing when the checksums are filled, and is written.
    if (table == 0 && slot != slot_ + 1) {
      if (sink_ == nullptr) return false;
      for (int empty = slot_ + 1; empty < slot; ++empty) checksumLine(empty, 0);
    }
    table_ = table;
    slot_ = slot;
    lastField_ = 0;
    sum_ = 0;
    framing_ = 0;
    checked_ = table != 0;
    if (table == 0) {
      sumFrom_ = p;
      // The tag and slot, and the CR LF, of each of the slot's lines.
      prefixSum_ = byteSum(std::string_view(p, 8)) + '\r' + '\n';
    }
    return true;
  }

  // Whether the slot whose lines came last is complete: a contact slot
  // needs its checksum.
  bool slotDone() const { return slot_ == 0 || checked_; }

  // The contact slot whose lines came last has no checksum: it gets the
  // one that filling the checksums gives it, after its last field.
  bool fillChecksum(const char* at) {
    if (sink_ == nullptr) return false;
    addSum(at);
    checksumLine(slot_, sum_ - framing_);
    checked_ = true;
    return true;
  }

  void checksumLine(int slot, std::uint64_t sum) {
    char line[11 + 24 + 2] = {'0', '1', '['};
    putPadded(line + 3, 5, slot);
    std::memcpy(line + 8, kFieldEnds[kChecksumField - 1], 3);
    auto [end, error] = std::to_chars(line + 11, line + 11 + 24, sum);
    (void)error;
    std::memcpy(end, "\r\n", 2);
    pending_.append(line, static_cast<std::size_t>(end + 2 - line));
  }

  const ByteSink* sink_;
  std::string carry_;              // a line cut by the end of the previous piece
  std::size_t carryHandedOn_ = 0;  // how much of it has gone on already
  std::string pending_;            // lines put in before the line being read
  std::size_t size_ = 0;           // what was handed on
  std::string head_;
  Utf8Scan utf8_;
  std::uint64_t prefix_ = 0;
  int table_ = 0;
  int slot_ = 0;  // 0 before the first line
  int lastField_ = 0;
  // The open contact slot's bytes summed so far, and what of that sum is
  // its lines' headers and line ends; the part of its lines in the bytes
  // being checked that is not summed yet starts at sumFrom_.
  std::uint64_t sum_ = 0;
  std::uint64_t framing_ = 0;
  std::uint64_t prefixSum_ = 0;
  const char* sumFrom_ = nullptr;
  bool checked_ = true;
};

struct NotAsWritten {};

}  // namespace

bool isAsWritten(std::string_view bytes) {
  AsWrittenCheck check;
  return check.add(bytes) && check.finish();
}

bool resavedBytes(std::string_view bytes, std::string& saved) {
  saved.clear();
  const ByteSink put = [&saved](std::string_view piece) { saved.append(piece); };
  AsWrittenCheck check(&put);
  if (check.add(bytes) && check.finish()) return true;
  saved.clear();
  return false;
}

bool resaveDataFile(const std::string& path, std::string* notice) {
  try {
    // Each piece is written as soon as it is checked: the temporary file is
    // only renamed over the data file once the check of the whole has passed.
    Status written = writeFileAtomically(
        path,
        [&path](const ByteSink& put) {
          AsWrittenCheck check(&put);
          FileRead read = readFileInPieces(path, [&](std::string_view piece, bool) {
            if (!check.add(piece)) throw NotAsWritten{};
          });
          if (!read.ok() || !check.finish()) throw NotAsWritten{};
        },
        Durability::synced, notice);
    return written.ok();
  } catch (const NotAsWritten&) {
    if (notice) notice->clear();
    return false;
  }
}

bool canWrite(const Store& store) { return store.readOnlyReason.empty(); }

Status checkWritable(const Store& store) {
  if (canWrite(store)) return Status::success();
  return Status::failure(store.readOnlyReason +
                         " The organiser is read-only: nothing is saved, deleted, backed up or "
                         "exported until it is started again with a file it can read.");
}

void markReadOnly(Store& store, std::string reason) {
  if (reason.empty()) reason = "The data file could not be read.";
  store.readOnlyReason = std::move(reason);
}

Status keepUnreadLines(const std::string& dataPath, const LoadReport& report, std::time_t now) {
  if (report.ignoredLines.empty()) return Status::success();
  const std::string path = dataPath + kUnreadSuffix;
  auto failed = [&](const char* what, int error) {
    return Status::failure("Could not keep the unreadable lines of \"" + dataPath + "\" in \"" +
                           path + "\" (" + what + ": " + std::strerror(error) +
                           "). The data file is not rewritten, which would drop them.");
  };

  // The name is one anyone can predict: a link planted there by someone
  // else must not make the lines land in a file it leads to.
  std::string target;
  if (Status allowed = resolveCopyPath(path, target); !allowed.ok()) {
    return Status::failure(allowed.message() +
                           " The unreadable lines could not be kept, so the data file is not "
                           "rewritten, which would drop them.");
  }
  // Appended, never replaced: an earlier batch may be all that is left of
  // lines an earlier save dropped from the data file. O_NONBLOCK keeps a pipe
  // in the way from blocking the open; O_NOFOLLOW a link that turned up
  // meanwhile from being followed.
  int fd = ::open(target.c_str(),
                  O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW,
                  dataFileMode(dataPath));
  if (fd < 0) return failed("cannot open it", errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int error = errno;
    ::close(fd);
    return failed("cannot look at it", error);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return Status::failure(
        "Could not keep the unreadable lines of \"" + dataPath + "\" in \"" + path +
        "\": it is not a regular file. The data file is not rewritten, which would drop them.");
  }
  // While the data file still holds the same lines, every start finds them
  // again; a batch already kept is not added a second time.
  if (static_cast<unsigned long long>(st.st_size) <= kMaxReadBytes &&
      static_cast<std::size_t>(st.st_size) >= report.ignoredLines.size()) {
    std::string kept(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < kept.size()) {
      ssize_t n = ::pread(fd, kept.data() + got, kept.size() - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    kept.resize(got);
    const std::string batchBody = " ==\r\n" + report.ignoredLines;
    for (std::size_t at = kept.find(batchBody); at != std::string::npos;
         at = kept.find(batchBody, at + 1)) {
      // The batch must be one whole batch: what follows it is the end of
      // the file or the next batch's heading.
      const std::size_t after = at + batchBody.size();
      if (after == kept.size() || kept.compare(after, 3, "== ") == 0) {
        ::close(fd);
        return Status::success();
      }
    }
  }

  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::string batch =
      std::string("== ") + stamp + " kept from " + dataPath + ": " +
      (report.linesIgnored > 0 ? linesOf(report.linesIgnored) + " unreadable" : "") +
      (report.linesIgnored > 0 && report.linesReplaced > 0 ? ", " : "") +
      (report.linesReplaced > 0 ? linesOf(report.linesReplaced) + " replaced by a later line"
                                : "") +
      " ==\r\n" + report.ignoredLines;

  if (int error = 0; !writeAll(fd, batch, error)) {
    ::close(fd);
    return failed("writing failed", error);
  }
  if (syncToDisk(fd) != 0) {
    int error = errno;
    ::close(fd);
    return failed("writing to disk failed", error);
  }
  if (::close(fd) != 0) return failed("writing to disk failed", errno);
  return Status::success();
}

std::string unreadLinesMessage(const std::string& dataPath, const LoadReport& report) {
  const int kept = report.linesIgnored + report.linesReplaced;
  if (kept == 0) return {};
  std::string text;
  if (report.linesIgnored > 0) {
    text = linesOf(report.linesIgnored) + " of " + dataPath + " could not be read (first: line " +
           std::to_string(report.firstIgnoredLine) + ")";
  }
  if (report.linesReplaced > 0) {
    text += text.empty() ? linesOf(report.linesReplaced) + " of " + dataPath
                         : "; " + linesOf(report.linesReplaced);
    text += report.linesReplaced == 1 ? " gave a field that a later line gives again"
                                      : " gave fields that later lines give again";
    text += " (the later value was loaded)";
  }
  return text + ". Everything else was loaded; " +
         (kept == 1 ? "that line was" : "those lines were") + " added to " + dataPath +
         kUnreadSuffix + " before anything is saved.";
}

std::string dataFileBytes(const Store& store) {
  std::string out;
  out.reserve(store.contacts.textBytes() + store.todos.textBytes() +
              13 * (store.contacts.nonEmptyFields() + store.todos.nonEmptyFields()));
  putDataFile(store, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

Status checkOneLineFields(const Store& store) {
  const struct {
    const Table& table;
    const char* what;
  } tables[] = {{store.contacts, "Contact"}, {store.todos, "To-do"}};
  for (const auto& [table, what] : tables) {
    for (int slot = 1; slot <= kSlots; ++slot) {
      // The table knows of each slot whether it holds a line feed; only
      // such a slot is looked at field by field.
      if (!table.holdsLineFeed(slot)) continue;
      RecordView record = table.view(slot);
      for (int field = 1; field <= kFields; ++field) {
        if (record[field].find('\n') == std::string_view::npos) continue;
        return Status::failure(std::string(what) + " " + std::to_string(slot) + ", field " +
                               std::to_string(field) +
                               ", holds a line break, which would end its line in the file "
                               "early and turn the rest into a line of its own. Nothing was "
                               "written.");
      }
    }
  }
  return Status::success();
}

namespace {

// A file the reader refuses (larger than kMaxReadBytes) would make the next
// start read-only with all of it out of reach: such tables are not written.
Status checkReadableSize(const Store& store) {
  const std::size_t size = store.contacts.textBytes() + store.todos.textBytes() +
                           13 * (store.contacts.nonEmptyFields() + store.todos.nonEmptyFields());
  if (size <= kMaxReadBytes) return Status::success();
  return Status::failure("The data file would be " + std::to_string(size) +
                         " bytes long, larger than the " + std::to_string(kMaxReadBytes >> 20) +
                         " MiB it can be read back from. Nothing was written; shorten or delete "
                         "the longest entry.");
}

}  // namespace

Status writeDataFile(const std::string& path, const Store& store, std::string* notice) {
  if (notice) notice->clear();
  Status allowed = checkWritable(store);
  if (!allowed.ok()) return allowed;
  if (Status lines = checkOneLineFields(store); !lines.ok()) return lines;
  if (Status size = checkReadableSize(store); !size.ok()) return size;
  return writeFileAtomically(
      path, [&store](const ByteSink& put) { putDataFile(store, put); }, Durability::synced, notice);
}

Status writeDataCopy(const std::string& path, const Store& store) {
  Status allowed = checkWritable(store);
  if (!allowed.ok()) return allowed;
  if (Status lines = checkOneLineFields(store); !lines.ok()) return lines;
  if (Status size = checkReadableSize(store); !size.ok()) return size;
  return writeCopyAtomically(
      path, [&store](const ByteSink& put) { putDataFile(store, put); }, Durability::synced);
}

bool preSaveCheck(Store& store) {
  bool ok = true;
  for (int slot = 1; slot <= store.contactCount && slot <= kSlots; ++slot) {
    // An empty slot (a new contact never saved) holds nothing to check and
    // is written as nothing; its missing "0" must not block every save.
    if (store.contacts.isEmpty(slot)) continue;
    // Fields 1..20 lie back to back in the slot's block, field 21 after
    // them: one sum over the first run, compared with the second.
    const Table::ChecksumTexts texts = store.contacts.checksumTexts(slot);
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, byteSum(texts.summed));
    (void)error;
    if (texts.stored != std::string_view(digits, static_cast<std::size_t>(end - digits))) {
      ok = false;
      store.problemMessage =
          std::string(store.contacts.field(slot, 1)) + " - " + std::to_string(slot);
    }
  }
  return ok;
}

SaveResult saveData(Store& store, const std::string& path) {
  // Read-only comes first: with the tables empty the check would pass, and
  // the message the user needs is why nothing can be saved at all.
  if (Status allowed = checkWritable(store); !allowed.ok()) {
    return SaveResult{SaveOutcome::readOnly, allowed.message(), {}};
  }
  if (!preSaveCheck(store)) {
    return SaveResult{SaveOutcome::checksumProblem, "Problem " + store.problemMessage, {}};
  }
  SaveResult result;
  Status written = writeDataFile(path, store, &result.notice);
  if (!written.ok()) return SaveResult{SaveOutcome::writeFailed, written.message(), {}};
  return result;
}

namespace {

// UTF-16 -> UTF-8; false on an odd length or a lone surrogate.
bool utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string& out) {
  if (bytes.size() % 2 != 0) return false;
  out.reserve(bytes.size());
  auto unit = [&](std::size_t i) -> char32_t {
    auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    return static_cast<char32_t>(hi << 8 | lo);
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t ch = unit(i);
    if (ch >= 0xD800 && ch <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return false;
      char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      ch = 0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (ch >= 0xDC00 && ch <= 0xDFFF) {
      return false;
    }
    appendUtf8(out, ch);
  }
  return true;
}

std::string keptName(const std::string& path, TextEncoding encoding) {
  return path + (encoding == TextEncoding::utf8 ? ".utf-8" : ".utf-16");
}

}  // namespace

Conversion convertDataFile(const std::string& path, EncodingGuess encoding) {
  Conversion conversion;
  std::string bytes;
  FileRead read = readWholeFile(path, bytes);
  if (!read.ok()) {
    conversion.problem =
        read.outcome == ReadOutcome::missing ? "\"" + path + "\" is not there." : read.message;
    return conversion;
  }
  if (guessEncoding(bytes).encoding != encoding.encoding) {
    conversion.problem = "\"" + path + "\" changed since it was looked at.";
    return conversion;
  }
  std::string_view text = bytes;
  std::string utf8;
  switch (encoding.encoding) {
    case TextEncoding::cp1253:
      conversion.problem = "\"" + path + "\" is already in code page 1253.";
      return conversion;
    case TextEncoding::utf8:
      if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
      utf8.assign(text);
      break;
    case TextEncoding::utf16le:
    case TextEncoding::utf16be:
      if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") text.remove_prefix(2);
      if (!utf16ToUtf8(text, encoding.encoding == TextEncoding::utf16be, utf8)) {
        conversion.problem = "\"" + path + "\" is not valid " +
                             encodingName(encoding.encoding, false) + " throughout.";
        return conversion;
      }
      break;
  }
  cp1253::EncodeResult encoded = cp1253::fromUtf8(utf8);
  if (!encoded.ok) {
    conversion.problem =
        "\"" + path + "\" cannot be converted to code page 1253: " + encoded.message;
    return conversion;
  }
  conversion.ok = true;
  conversion.bytes = std::move(encoded.bytes);
  return conversion;
}

Status replaceWithConversion(const std::string& path, EncodingGuess encoding,
                             const Conversion& conversion, std::string& keptAs) {
  keptAs.clear();
  if (!conversion.ok) return Status::failure(conversion.problem);
  std::string original;
  FileRead read = readWholeFile(path, original);
  if (!read.ok()) return Status::failure(read.message);
  // The original goes to a name of its own, made new (never a file or a link
  // that is there already), and is on the disk before the data file changes.
  const std::string base = keptName(path, encoding.encoding);
  int fd = -1;
  std::string name;
  for (int n = 0; n < 100 && fd < 0; ++n) {
    name = n == 0 ? base : base + "." + std::to_string(n);
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                dataFileMode(path));
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    return Status::failure("The original of \"" + path + "\" could not be kept as \"" + name +
                           "\" (" + std::strerror(errno) + "), so it was not converted.");
  }
  int error = 0;
  bool kept = writeAll(fd, original, error);
  if (kept && syncToDisk(fd) != 0) {
    kept = false;
    error = errno;
  }
  if (::close(fd) != 0 && kept) {
    kept = false;
    error = errno;
  }
  if (!kept) {
    ::unlink(name.c_str());
    return Status::failure("The original of \"" + path + "\" could not be kept as \"" + name +
                           "\" (" + std::strerror(error) + "), so it was not converted.");
  }
  Status written = writeFileAtomically(path, conversion.bytes);
  if (!written.ok()) {
    ::unlink(name.c_str());
    return written;
  }
  keptAs = name;
  return Status::success();
}

}  // namespace almanox
