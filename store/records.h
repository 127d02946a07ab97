#pragma once

// The record store. Two fixed tables of 5000 slots of `human` (contacts and
// to-dos), 200 rows of search results, and the counters that tie the screens
// to them. Slots are numbered from 1; slot 0 and slot 5001 do not exist and
// every accessor checks that. Texts are the bytes of code page 1253 exactly
// as the data file holds them; conversion happens only at the edges
// (see cp1253.h).

#include <array>
#include <cassert>
#include <string>
#include <vector>

namespace almanox {

inline constexpr int kSlots = 5000;
inline constexpr int kFields = 21;
inline constexpr int kResultRows = 200;
inline constexpr int kChecksumField = 21;
inline constexpr int kNotesField = 19;

// One table slot: 21 texts numbered 1..21; an empty text means "not set".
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

class Table {
 public:
  Table() : slots_(kSlots) {}

  static bool isSlot(int slot) { return slot >= 1 && slot <= kSlots; }

  human& operator[](int slot) {
    assert(isSlot(slot));
    return slots_[static_cast<std::size_t>(slot - 1)];
  }
  const human& operator[](int slot) const {
    assert(isSlot(slot));
    return slots_[static_cast<std::size_t>(slot - 1)];
  }
  bool isEmpty(int slot) const { return (*this)[slot].empty(); }

  // Empties all 21 fields of all 5000 slots; the counters live elsewhere.
  void clear();
  // The first empty slot counting from 1, or 0 when all 5000 are used.
  int firstEmptySlot() const;

  std::vector<human>::iterator begin() { return slots_.begin(); }
  std::vector<human>::iterator end() { return slots_.end(); }
  std::vector<human>::const_iterator begin() const { return slots_.begin(); }
  std::vector<human>::const_iterator end() const { return slots_.end(); }

 private:
  std::vector<human> slots_;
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
  int currentContact = 0;  // slot shown in the contact editor; 0 = none
  int currentTodo = 0;     // slot shown in the to-do editor; 0 = none

  // Filled by the pre-save check: last name + " - " + slot of the last
  // contact whose checksum did not match (code page 1253 bytes).
  std::string problemMessage;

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

// For contact slots 1..contact count whose field 21 is empty, sets it to the
// record checksum.
void fillMissingChecksums(Store& store);

// Moves the later slots down by one and empties the last one. Does nothing
// (and returns false) when the current slot is 0 or above the count.
bool deleteCurrentContact(Store& store);
bool deleteCurrentTodo(Store& store);

void clearSearchResults(Store& store);
// Appends a row; returns false, and writes nothing, once all 200 are used.
bool addSearchResult(Store& store, seearch row);

// Sorts each run of consecutive used contact slots by field 1, byte-wise and
// stable; nothing moves across an empty slot. This is the outcome of the
// classic repeated adjacent-swap passes, reached in n log n.
void sortContacts(Store& store);

// Sets current contact to 1 when slot 1 is used, else 0, and returns it.
int goToFirstContact(Store& store);

// The notes field is kept on one line: "%" becomes "%%" and every byte below
// 32 becomes "%" and its code in two decimal digits (CR LF -> "%13%10").
std::string escapeNotes(const std::string& text);
std::string unescapeNotes(const std::string& stored);

}  // namespace almanox
