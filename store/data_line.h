#pragma once

// One line of the data file, read and written:
//   "01[" slot(5, right-aligned) field(2, right-aligned) "]" text CR LF
// The load, the streamed copy and the as-written check all read lines with
// DataLineReader, find their ends with lineFeedOf and join the lines cut
// between the pieces of a file with LineJoiner; they differ only in what
// they make of a line (each keeps its own few lines of loop over a buffer:
// written as one function taking the line as a callback, the loop cost the
// load some 3 % more instructions and time).
// Everything here is inline: it runs once for each of some 150 000 lines of
// a full file.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "store/records.h"
#include "store/text.h"

namespace almanox {

// Columns 4-8 or 9-10 of a line: blanks on the left, then decimal digits, as
// the writer pads them. Anything else is not a number.
inline std::optional<int> paddedNumber(std::string_view column) {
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

// Writes the right-aligned, blank-padded decimal of `value` into `width`
// characters. A save writes one such header for each of some 150 000 lines,
// where a formatted print would be most of the cost of saving.
inline void putPadded(char* at, int width, int value) {
  for (int i = width - 1; i >= 0; --i) {
    at[i] = value > 0 || i == width - 1 ? static_cast<char>('0' + value % 10) : ' ';
    value /= 10;
  }
}

inline constexpr const char* kDataTags[] = {"01", "02"};

// Appends one line in the writer's layout; `table` is 0 for contacts, 1 for
// to-dos.
inline void appendDataLine(std::string& out, int table, int slot, int field,
                           std::string_view text) {
  const char* tag = kDataTags[table];
  char head[11] = {tag[0], tag[1], '['};
  putPadded(head + 3, 5, slot);
  putPadded(head + 8, 2, field);
  head[10] = ']';
  out.append(head, sizeof head);
  out += text;
  out += "\r\n";
}

// Columns 9-11 of each field's lines and one byte more, which the text that
// follows writes over: four bytes stored at once.
inline constexpr char kFieldEnds[kFields][4] = {
    {' ', '1', ']'}, {' ', '2', ']'}, {' ', '3', ']'}, {' ', '4', ']'}, {' ', '5', ']'},
    {' ', '6', ']'}, {' ', '7', ']'}, {' ', '8', ']'}, {' ', '9', ']'}, {'1', '0', ']'},
    {'1', '1', ']'}, {'1', '2', ']'}, {'1', '3', ']'}, {'1', '4', ']'}, {'1', '5', ']'},
    {'1', '6', ']'}, {'1', '7', ']'}, {'1', '8', ']'}, {'1', '9', ']'}, {'2', '0', ']'},
    {'2', '1', ']'}};

// The sums of the bytes in columns 9-11 of each field's lines.
inline constexpr std::array<std::uint64_t, kFields> kFieldEndSums = [] {
  std::array<std::uint64_t, kFields> sums{};
  for (int i = 0; i < kFields; ++i) {
    for (int c = 0; c < 3; ++c) sums[i] += static_cast<unsigned char>(kFieldEnds[i][c]);
  }
  return sums;
}();

// How strictly the numbers of a line are read.
enum class Spelling {
  // As the load takes them: any blanks, then digits ("01[00123 05]" is slot
  // 123, field 5).
  loose,
  // Only as the writer spells them: no zero in front of a number.
  asWritten,
};

// What DataLineReader::read found in a line.
struct DataLine {
  int field = 0;  // 1..21; 0 when the line is not a data line
  // Whether the line began with other bytes than the line before it (its tag
  // and slot were read from it): the first line of another slot, or, spelt
  // loosely, perhaps of the same slot spelt another way.
  bool slotBegins = false;
  std::string_view text;  // column 12 to the end of the line

  explicit operator bool() const { return field != 0; }
};

// Reads the tag, slot and field at the head of a line. The fields of one
// slot follow each other, their lines beginning with the same tag and slot
// ("01[  123"): those 8 bytes are read once per slot and compared as one
// word on the lines after.
template <Spelling spelling>
class DataLineReader {
 public:
  // Reads `line` (without its line end). Not a data line, changing none of
  // table(), slot() and slotKey(), when columns 3 and 11 do not frame the
  // numbers (the text would be read from the wrong column), the tag is
  // neither "01" nor "02", or the slot is not 1..5000; not one either when
  // the field is not 1..21, after taking the tag and slot.
  DataLine read(std::string_view line) {
    if (line.size() < 11 || line[2] != '[' || line[10] != ']') return {};
    std::uint64_t prefix;
    std::memcpy(&prefix, line.data(), sizeof prefix);
    // A line that passed the test of column 3 never begins with 8 NULs, so
    // the first line cannot match the prefix of nothing.
    const bool slotBegins = prefix != prefix_;
    if (slotBegins) {
      int table;
      if (line[0] == '0' && line[1] == '1') {
        table = 0;
      } else if (line[0] == '0' && line[1] == '2') {
        table = 1;
      } else {
        return {};
      }
      const int slot = slotNumber(line.data() + 3);
      if (!Table::isSlot(slot)) return {};
      prefix_ = prefix;
      table_ = table;
      slot_ = slot;
      slotKey_ = table * kSlots + (slot - 1);
    }
    // Columns 9-10, written out for the one test that nearly every line
    // takes: a blank and a digit, or two digits.
    const auto ones = static_cast<unsigned>(line[9] - '0');
    if (ones > 9) return {};
    unsigned field = ones;
    if (line[8] != ' ') {
      const auto tens = static_cast<unsigned>(line[8] - '0');
      if constexpr (spelling == Spelling::asWritten) {
        if (tens - 1 > 1) return {};  // "10" to "21": no zero in front
      } else {
        if (tens > 9) return {};
      }
      field += tens * 10;
    }
    if (field - 1 >= unsigned{kFields}) return {};  // 1..21
    return {static_cast<int>(field), slotBegins,
            std::string_view(line.data() + 11, line.size() - 11)};
  }

  // The tag and slot of the last line whose tag and slot were read: 0 for
  // contacts, 1 for to-dos; the slot 0 before the first.
  int table() const { return table_; }
  int slot() const { return slot_; }
  // Table and slot as one number, in the order of the file: contact slots
  // 0..4999, then to-do slots 5000..9999; -1 before the first.
  int slotKey() const { return slotKey_; }
  // Whether `start`, the beginning of a line, holds the same tag and slot as
  // the last line read, byte for byte.
  bool sameSlot(std::string_view start) const {
    return start.size() >= sizeof prefix_ &&
           std::memcmp(start.data(), &prefix_, sizeof prefix_) == 0;
  }

 private:
  // Columns 4-8; 0 (no slot) for anything but a number in `spelling`.
  static int slotNumber(const char* p) {
    if constexpr (spelling == Spelling::loose) {
      return paddedNumber(std::string_view(p, 5)).value_or(0);
    } else {
      int i = 0;
      while (i < 5 && p[i] == ' ') ++i;
      if (i == 5 || p[i] == '0') return 0;
      int slot = 0;
      for (; i < 5; ++i) {
        if (p[i] < '0' || p[i] > '9') return 0;
        slot = slot * 10 + (p[i] - '0');
      }
      return slot;
    }
  }

  std::uint64_t prefix_ = 0;
  int table_ = 0;
  int slot_ = 0;
  int slotKey_ = -1;
};

// Where lineFeedOf looks for the line feed of a line.
enum class LineStart {
  // Any line, however short (the load, which counts each damaged one).
  anyLength,
  // The first 11 bytes are a header, which the reader refuses unless they are
  // digits, blanks and brackets: the line feed is looked for after them.
  afterHeader,
};

// The end of the line that starts at `p`: its line feed, or nullptr when
// none comes before `end`.
template <LineStart start>
inline const char* lineFeedOf(const char* p, const char* end) {
  if constexpr (start == LineStart::afterHeader) p += std::min<std::ptrdiff_t>(end - p, 11);
  return findLineFeed(p, end);
}

// Makes whole lines of a file read in pieces: a line cut by the end of one
// piece is joined with the start of the next.
class LineJoiner {
 public:
  // Hands `lines(bytes, last)` the joined line, if one was cut, then the rest
  // of the piece; `lines` reads the whole lines at the start of `bytes` (all
  // of it when `last`) and returns how many bytes they took. Views into the
  // joined line stay valid until the next call; views into the piece only as
  // long as the piece.
  template <typename Lines>
  void take(std::string_view piece, bool last, Lines&& lines) {
    if (!carry_.empty()) {
      const std::size_t end = piece.find('\n');
      if (end == std::string_view::npos && !last) {
        carry_.append(piece);
        return;
      }
      const std::size_t used = end == std::string_view::npos ? piece.size() : end + 1;
      // Joined apart from the carry, so that what was read from it stays in
      // place while the next cut line gathers.
      joined_.swap(carry_);
      joined_.append(piece.substr(0, used));
      carry_.clear();
      lines(std::string_view(joined_), true);
      piece.remove_prefix(used);
    }
    const std::size_t used = lines(piece, last);
    carry_.assign(piece.substr(used));
  }

 private:
  std::string carry_;
  std::string joined_;
};

}  // namespace almanox
