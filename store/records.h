#pragma once

// The record store. Two fixed tables of 5000 slots (contacts and to-dos) of
// 21 texts each, 200 rows of search results, and the counters that tie the
// screens to them. Slots are numbered from 1; slot 0 and slot 5001 do not
// exist and every accessor checks that. Texts are the bytes of code page
// 1253 exactly as the data file holds them; conversion happens only at the
// edges (see cp1253.h).
//
// A table keeps its texts packed: each used slot is one immutable block in
// the table's byte arena (21 lengths, then the 21 texts back to back), and a
// slot is a 4-byte handle to its block. An empty slot has no block at all, so
// the cost of a table follows what it holds, not its 5000 slots. Changing a
// slot writes a new block and drops the old one; moving or copying slots
// (delete, sort) moves handles only.
//
// Reading returns views into the arena. A view stays valid until the next
// change of the same table; copy it (record(), std::string) to keep it.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/text.h"

namespace almanox {

inline constexpr int kSlots = 5000;
inline constexpr int kFields = 21;
inline constexpr int kResultRows = 200;
inline constexpr int kChecksumField = 21;
inline constexpr int kNotesField = 19;

// An editable copy of one slot: 21 texts numbered 1..21; an empty text means
// "not set". Editors read a slot into one, change it, and write it back.
struct human {
  std::array<std::string, kFields> fields;

  std::string& operator[](int field) {
    assert(field >= 1 && field <= kFields);
    return fields[static_cast<std::size_t>(field - 1)];
  }
  const std::string& operator[](int field) const {
    assert(field >= 1 && field <= kFields);
    return fields[static_cast<std::size_t>(field - 1)];
  }
  // A slot is empty when all 21 fields are; one non-empty field makes it used.
  bool empty() const;
  void clear();
};

// The 21 texts of one slot as views, numbered 1..21 like human's.
struct RecordView {
  std::array<std::string_view, kFields> fields;

  std::string_view operator[](int field) const {
    assert(field >= 1 && field <= kFields);
    return fields[static_cast<std::size_t>(field - 1)];
  }
};

class Table {
 public:
  Table();

  static bool isSlot(int slot) { return slot >= 1 && slot <= kSlots; }

  std::string_view field(int slot, int field) const;
  // The length of one field's text, without building a view of the slot.
  std::size_t fieldSize(int slot, int field) const;
  // All 21 fields at once, cheaper than 21 calls of field().
  RecordView view(int slot) const;
  human record(int slot) const;

  // `text` may be a view into this same table.
  void setField(int slot, int field, std::string_view text);
  void setRecord(int slot, const human& record);
  void clearSlot(int slot);
  // Slot `destination` becomes an equal copy of slot `source`.
  void copySlot(int destination, int source);

  bool isEmpty(int slot) const { return handles_[index(slot)] == kNoBlock; }
  // Whether one of the slot's texts holds a line feed (which the data file
  // cannot hold). Known for every slot from the moment its texts are
  // written, so the writers' check needs no scan of the texts.
  bool holdsLineFeed(int slot) const { return lineFeeds_[index(slot)] != 0; }
  // Empties all 21 fields of all 5000 slots; the counters live elsewhere.
  void clear();
  // The first empty slot counting from 1, or 0 when all 5000 are used.
  int firstEmptySlot() const;

  // For a scan that reads every text of the table at once (the word search):
  // the arena's bytes, in which the texts of each used slot lie back to back
  // in that slot's block. The arena also holds the blocks' lengths and the
  // blocks of earlier versions of changed slots, so a hit found there is only
  // a candidate until a slot's own texts hold it (texts()). Valid until the
  // next change of the table.
  std::string_view arenaBytes() const { return {arena_.data(), arena_.size()}; }
  // Where the 21 texts of `slot` lie in arenaBytes(), and their lengths; an
  // empty slot has begin == end == 0.
  // (Only texts() makes one, and sets every length: they are left
  // uninitialised here so that a save does not clear them for each slot.)
  struct TextSpans {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::array<std::size_t, kFields> lengths;
  };
  TextSpans texts(int slot) const;
  // For the checksum: the texts of fields 1..20 as the one run of bytes they
  // are, and the text of field 21 (both empty for an empty slot).
  struct ChecksumTexts {
    std::string_view summed;
    std::string_view stored;
  };
  ChecksumTexts checksumTexts(int slot) const;

  // Bytes the table's texts take, for sizing outputs.
  std::size_t textBytes() const { return liveTextBytes_; }
  // Fields that hold a text, over all slots.
  std::size_t nonEmptyFields() const { return nonEmptyFields_; }

  // Loading appends many slots in a row; `bytes` is an estimate of the texts
  // to come, so the arena grows once.
  void reserveText(std::size_t bytes);

  // Loading writes a slot straight into the arena: beginSlot, its fields in
  // ascending order, finishSlot. addField refuses (returns false, writing
  // nothing) a field that cannot go on this way, one out of order; the
  // caller then gathers the slot itself, starting from pendingFields(), and
  // ends with abandonSlot() and setFields().
  void beginSlot(int slot);
  bool addField(int field, std::string_view text) {
    assert(pendingSlot_ != 0 && field >= 1 && field <= kFields);
    if (field <= pendingLast_) return false;
    pendingLast_ = field;
    if (text.empty()) return true;
    // The one-byte length of a short text goes straight into the block's
    // header; a longer one needs more bytes there, which finishSlot() makes
    // room for.
    if (text.size() < 0x80) {
      *arena_.at(pendingStart_ + static_cast<std::size_t>(field - 1)) =
          static_cast<char>(text.size());
    } else {
      pendingLong_[static_cast<std::size_t>(field - 1)] = text.size();
      pendingHasLong_ = true;
    }
    putBytes(arena_.grow(text.size()), text);
    pendingTexts_ += text.size();
    ++pendingNonEmpty_;
    return true;
  }
  RecordView pendingFields() const;
  // `cutFromLines`: the caller split the texts at line feeds, so none holds
  // one; otherwise the slot's texts are looked at for one.
  void finishSlot(bool cutFromLines = false);
  void abandonSlot();

  // Writes all 21 fields of `slot` at once (views may point into this table).
  void setFields(int slot, const std::array<std::string_view, kFields>& fields);
  // Slots last+1.. stay; slot+1..last move down by one and `last` is emptied.
  void removeSlot(int slot, int last);
  // Sorts each run of consecutive used slots by field `key` in the order
  // `less` gives, stable; an empty slot is a wall that nothing crosses.
  using KeyLess = bool (*)(std::string_view, std::string_view);
  void sortRunsBy(int key, KeyLess less);

 private:
  // The arena's bytes. Growing it never zero-fills, so reserved space that
  // is not written costs no memory.
  class Arena {
   public:
    Arena() = default;
    Arena(const Arena& other);
    Arena& operator=(const Arena& other);
    Arena(Arena&&) noexcept = default;
    Arena& operator=(Arena&&) noexcept = default;

    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    void reserve(std::size_t capacity);
    // Adds `n` bytes at the end and returns where they start.
    char* grow(std::size_t n) {
      if (capacity_ - size_ < n) reserve(std::max(capacity_ * 2, size_ + n + 4096));
      char* at = bytes_.get() + size_;
      size_ += n;
      return at;
    }
    void clear() { size_ = 0; }
    void truncate(std::size_t size) { size_ = size; }
    char* at(std::size_t offset) { return bytes_.get() + offset; }
    void releaseMemory();

   private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
  };

  using Handle = std::uint32_t;
  static constexpr Handle kNoBlock = 0xFFFFFFFFu;

  static std::size_t index(int slot) {
    assert(isSlot(slot));
    return static_cast<std::size_t>(slot - 1);
  }
  std::size_t blockSize(Handle handle) const;
  void release(int slot);
  void compactIfWasteful();

  std::vector<Handle> handles_;
  // Per slot, moved with its handle: 1 when its texts hold a line feed.
  std::vector<std::uint8_t> lineFeeds_;
  int pendingSlot_ = 0;  // the slot being loaded, 0 when none
  int pendingLast_ = 0;  // its last field added
  std::size_t pendingStart_ = 0;
  std::size_t pendingTexts_ = 0;
  std::size_t pendingNonEmpty_ = 0;
  // The lengths of the pending slot's texts of 128 bytes or more (0 for the
  // others), and whether it has any.
  std::array<std::size_t, kFields> pendingLong_{};
  bool pendingHasLong_ = false;
  Arena arena_;
  std::size_t liveTextBytes_ = 0;  // texts of the used slots
  std::size_t nonEmptyFields_ = 0;
  std::size_t liveBlockBytes_ = 0;  // blocks reachable from a handle (shared ones once each)
};

// One row of the search results: kind 1 = contact, 2 = to-do.
struct seearch {
  int kind = 0;
  int slot = 0;
  std::string text1;
  std::string text2;
  std::string text3;
};

struct Store {
  Table contacts;
  Table todos;
  std::array<seearch, kResultRows> results;  // row r is results[r - 1]

  int contactCount = 0;    // the last used contact slot
  int todoCount = 0;       // the last used to-do slot
  int resultCount = 0;     // rows in use in the search results
  int resultsFound = 0;    // matches of the last search, shown or not (may exceed 200)
  int currentContact = 0;  // slot shown in the contact editor; 0 = none
  int currentTodo = 0;     // slot shown in the to-do editor; 0 = none

  // Filled by the pre-save check: last name + " - " + slot of the last
  // contact whose checksum did not match (code page 1253 bytes).
  std::string problemMessage;

  // Set when the data file exists but could not be read: the tables then
  // hold none of the user's data, and writing them out would replace it with
  // nothing. Non-empty means read-only; the text (UTF-8) names the file and
  // the reason. Saves, backups, exports and deletes refuse while it is set;
  // canWrite() and checkWritable() in datafile.h ask it.
  std::string readOnlyReason;

  seearch& result(int row) {
    assert(row >= 1 && row <= kResultRows);
    return results[static_cast<std::size_t>(row - 1)];
  }
  const seearch& result(int row) const {
    assert(row >= 1 && row <= kResultRows);
    return results[static_cast<std::size_t>(row - 1)];
  }
};

// Decimal sum of the unsigned byte values of fields 1..20 ("0" when empty).
std::string recordChecksum(const human& record);
std::string recordChecksum(const RecordView& record);
std::string recordChecksum(const Table& table, int slot);
// Whether field 21 holds, as text, the checksum of fields 1..20.
bool checksumMatches(const RecordView& record);
// The sum of the unsigned byte values of `text`: a record's checksum is the
// sum of its fields' sums.
std::uint64_t byteSum(std::string_view text);

// For contact slots 1..contact count whose field 21 is empty, sets it to the
// record checksum.
void fillMissingChecksums(Store& store);

// Moves the later slots down by one and empties the last one. Does nothing
// (and returns false) when the current slot is 0 or above the count, or when
// the store is read-only.
bool deleteCurrentContact(Store& store);
bool deleteCurrentTodo(Store& store);

void clearSearchResults(Store& store);
// Appends a row; returns false, and writes nothing, once all 200 are used.
// Either way the row counts in resultsFound, so that a search can say how
// many it did not show.
bool addSearchResult(Store& store, seearch row);

// Sorts each run of consecutive used contact slots by field 1 in the order
// of nameLess (name_order.h), stable; nothing moves across an empty slot.
// This is the outcome of the classic repeated adjacent-swap passes, reached
// in n log n.
void sortContacts(Store& store);

// Sets current contact to 1 when slot 1 is used, else 0, and returns it.
int goToFirstContact(Store& store);

// The notes field is kept on one line: "%" becomes "%%" and every byte below
// 32 becomes "%" and its code in two decimal digits (CR LF -> "%13%10").
std::string escapeNotes(std::string_view text);
std::string unescapeNotes(std::string_view stored);

}  // namespace almanox
