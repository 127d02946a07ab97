// The as-written check and the save it allows: a file that is already
// what a save would write is written back from its own bytes.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "store/atomic_file.h"
#include "store/data_line.h"
#include "store/datafile.h"

namespace almanox {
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
    if (!carry_.empty() && slot_ != 0 && reader_.sameSlot(carry_)) {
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
      const char* newline = lineFeedOf<LineStart::afterHeader>(p, end);
      if (newline == nullptr) break;
      if (!line(p, static_cast<std::size_t>(newline - p), from)) return std::string_view::npos;
      p = newline + 1;
    }
    addSum(p);
    return static_cast<std::size_t>(p - begin);
  }

  // One line without its line end: the header and a text of at least one
  // byte, ended by CR LF. What is put in before it goes on at once, after
  // the bytes from `from` up to it.
  bool line(const char* p, std::size_t n, const char*& from) {
    if (n < 13 || p[n - 1] != '\r') return false;
    const DataLine parsed = reader_.read(std::string_view(p, n - 1));
    if (!parsed) return false;
    if (parsed.slotBegins) {
      if (!slotDone() && !fillChecksum(p)) return false;
      if (!beginSlot(p, reader_.table(), reader_.slot())) return false;
      if (!pending_.empty()) {
        handOn(std::string_view(from, static_cast<std::size_t>(p - from)));
        handOn(pending_);
        pending_.clear();
        from = p;
      }
    }
    const int field = parsed.field;
    if (field <= lastField_) return false;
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
    checked_ = parsed.text == std::string_view(digits, static_cast<std::size_t>(last - digits));
    return checked_;
  }

  // The bytes of the open contact slot's lines up to `at` join its sum.
  void addSum(const char* at) {
    if (sumFrom_ == nullptr) return;
    sum_ += byteSum(std::string_view(sumFrom_, static_cast<std::size_t>(at - sumFrom_)));
    sumFrom_ = nullptr;
  }

  // The line at `p` is the first of (table, slot).
  bool beginSlot(const char* p, int table, int slot) {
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
  DataLineReader<Spelling::asWritten> reader_;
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

}  // namespace almanox
