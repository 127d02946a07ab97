// The record tables: checksum, delete, sort, notes escaping and the slot
// bounds every other unit relies on.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "store/name_order.h"
#include "store/records.h"
#include "support.h"

namespace almanox {
namespace {

using test::newStore;

// ---------------------------------------------------------------------------
// Checksum

struct ChecksumCase {
  const char* name;
  std::map<int, std::string> fields;
  const char* expected;
};

TEST(RecordChecksum, SumsUnsignedBytesOfFieldsOneToTwenty) {
  std::map<int, std::string> oneBytePerField;
  for (int field = 1; field <= 20; ++field) oneBytePerField[field] = std::string(1, char(field));

  const std::vector<ChecksumCase> cases = {
      {"empty record", {}, "0"},
      {"one letter", {{1, "A"}}, "65"},
      {"bytes above 0x7F count as 128..255", {{1, "\x80\xFF"}}, "383"},
      {"field 21 is not counted", {{1, "A"}, {21, "999"}}, "65"},
      {"only field 21 set", {{21, "12345"}}, "0"},
      {"every field from 1 to 20 counts", oneBytePerField, "210"},
      {"a NUL byte adds nothing", {{3, std::string("\0B", 2)}}, "66"},
      {"Greek in code page 1253", {{1, "\xD0\xE1\xF0"}, {20, "1"}}, "722"},  // 208+225+240+49
      {"large sums stay exact", {{1, std::string(100000, '\xFF')}}, "25500000"},
      {"a length that is no multiple of 8",
       {{1, std::string(1037, '\xFE')}, {2, "x"}},
       "263518"},  // 1037 * 254 + 120
  };
  auto table = std::make_unique<Table>();
  for (const auto& c : cases) {
    human record;
    for (const auto& [field, text] : c.fields) record[field] = text;
    EXPECT_EQ(recordChecksum(record), c.expected) << c.name;
    // The same texts in a table lie back to back and are summed in one run.
    record[kChecksumField] = c.expected;
    table->setRecord(1, record);
    EXPECT_TRUE(checksumMatches(table->view(1))) << c.name;
  }
}

TEST(RecordChecksum, FillMissingTouchesOnlyEmptyChecksumsUpToTheCount) {
  auto store = newStore();
  store->contacts.setField(1, 1, "Empty checksum");
  store->contacts.setField(2, 1, "Wrong checksum");
  store->contacts.setField(2, 21, "1");
  store->contacts.setField(3, 1, "Also empty");
  store->contacts.setField(4, 1, "Above the count");
  store->todos.setField(1, 1, "To-dos have no checksum");
  store->contactCount = 3;
  store->todoCount = 1;

  fillMissingChecksums(*store);

  EXPECT_EQ(store->contacts.field(1, 21), recordChecksum(store->contacts.view(1)));
  EXPECT_EQ(store->contacts.field(2, 21), "1")
      << "a mismatch must stay visible to the pre-save check";
  EXPECT_EQ(store->contacts.field(3, 21), recordChecksum(store->contacts.view(3)));
  EXPECT_EQ(store->contacts.field(4, 21), "");
  EXPECT_EQ(store->todos.field(1, 21), "");
}

// ---------------------------------------------------------------------------
// Slots and bounds

TEST(Table, SlotWithOnlyChecksumFieldIsUsed) {
  auto store = newStore();
  EXPECT_TRUE(store->contacts.isEmpty(7));
  store->contacts.setField(7, 21, "0");
  EXPECT_FALSE(store->contacts.isEmpty(7));
}

TEST(Table, FirstEmptySlot) {
  auto store = newStore();
  EXPECT_EQ(store->contacts.firstEmptySlot(), 1);
  for (int slot = 1; slot <= 3; ++slot) store->contacts.setField(slot, 20, "x");
  store->contacts.setField(5, 1, "after a gap");
  EXPECT_EQ(store->contacts.firstEmptySlot(), 4);
  for (int slot = 1; slot <= kSlots; ++slot) store->contacts.setField(slot, 1, "x");
  EXPECT_EQ(store->contacts.firstEmptySlot(), 0) << "a full table has no empty slot";
}

// Random changes through every writing call, checked after each step against
// a plain array of records: the packed table must never lose or mix texts,
// whatever sharing, moving and compacting goes on underneath.
TEST(Table, PackedSlotsMatchPlainRecordsThroughRandomChanges) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> slotOf(1, 40);
  std::uniform_int_distribution<int> fieldOf(1, kFields);
  std::uniform_int_distribution<int> action(0, 7);
  std::uniform_int_distribution<int> length(0, 300);
  auto text = [&]() {
    std::string out(static_cast<std::size_t>(length(rng)), 'x');
    for (char& c : out) c = static_cast<char>(rng() % 256);
    return out;
  };
  auto table = std::make_unique<Table>();
  std::vector<human> plain(kSlots + 1);
  int count = 40;
  for (int step = 0; step < 20000; ++step) {
    const int slot = slotOf(rng);
    const int other = slotOf(rng);
    switch (action(rng)) {
      case 0:
      case 1: {
        const int field = fieldOf(rng);
        std::string value = length(rng) < 40 ? std::string() : text();
        table->setField(slot, field, value);
        plain[static_cast<std::size_t>(slot)][field] = value;
        break;
      }
      case 2: {
        // A view into the table itself, written back elsewhere.
        const int field = fieldOf(rng);
        table->setField(slot, field, table->field(other, fieldOf(rng)));
        plain[static_cast<std::size_t>(slot)][field] = std::string(table->field(slot, field));
        break;
      }
      case 3:
        table->copySlot(slot, other);
        plain[static_cast<std::size_t>(slot)] = plain[static_cast<std::size_t>(other)];
        break;
      case 4:
        table->clearSlot(slot);
        plain[static_cast<std::size_t>(slot)].clear();
        break;
      case 5: {
        human record;
        for (int f = 1; f <= kFields; f += 3) record[f] = text();
        table->setRecord(slot, record);
        plain[static_cast<std::size_t>(slot)] = record;
        break;
      }
      case 6:
        table->removeSlot(std::min(slot, count), count);
        plain.erase(plain.begin() + std::min(slot, count));
        plain.insert(plain.begin() + count, human{});
        break;
      default:
        table->sortRunsBy(1, nameLess);
        for (int s = 1; s <= 40;) {
          int end = s;
          while (end <= 40 && !plain[static_cast<std::size_t>(end)].empty()) ++end;
          std::stable_sort(plain.begin() + s, plain.begin() + end,
                           [](const human& a, const human& b) { return nameLess(a[1], b[1]); });
          s = end + 1;
        }
        break;
    }
    for (int s = 1; s <= 41; ++s) {
      const human& want = plain[static_cast<std::size_t>(s)];
      ASSERT_EQ(table->isEmpty(s), want.empty()) << "step " << step << " slot " << s;
      ASSERT_EQ(table->record(s).fields, want.fields) << "step " << step << " slot " << s;
    }
  }
  std::size_t texts = 0;
  std::size_t nonEmpty = 0;
  for (int s = 1; s <= 41; ++s) {
    for (const auto& f : plain[static_cast<std::size_t>(s)].fields) {
      texts += f.size();
      nonEmpty += f.empty() ? 0 : 1;
    }
  }
  EXPECT_EQ(table->textBytes(), texts);
  EXPECT_EQ(table->nonEmptyFields(), nonEmpty);
}

// Loading builds slots in place; a refused field leaves the slot to be
// gathered from what was added, and nothing of it may be lost or doubled.
TEST(Table, SlotsBuiltInPlaceReadLikeWrittenOnes) {
  auto table = std::make_unique<Table>();
  table->setField(9, 1, "before");
  table->beginSlot(2);
  EXPECT_TRUE(table->addField(1, "Doe"));
  EXPECT_TRUE(table->addField(3, ""));
  EXPECT_TRUE(table->addField(21, "42"));
  table->finishSlot();
  EXPECT_EQ(table->field(2, 1), "Doe");
  EXPECT_EQ(table->field(2, 2), "");
  EXPECT_EQ(table->field(2, 21), "42");

  table->beginSlot(3);
  EXPECT_TRUE(table->addField(2, "first"));
  const std::string pendingLong(300, 'p');
  EXPECT_TRUE(table->addField(4, pendingLong));
  EXPECT_FALSE(table->addField(2, "again")) << "a field met twice is the caller's to handle";
  RecordView pending = table->pendingFields();
  EXPECT_EQ(pending[2], "first");
  EXPECT_EQ(pending[4], pendingLong);
  table->abandonSlot();
  std::array<std::string_view, kFields> fields = pending.fields;
  fields[1] = "again";
  fields[4] = std::string_view("long text follows");
  table->setFields(3, fields);
  EXPECT_EQ(table->field(3, 2), "again");
  EXPECT_EQ(table->field(3, 4), pendingLong);
  EXPECT_EQ(table->field(3, 5), "long text follows");

  table->beginSlot(4);
  table->finishSlot();
  EXPECT_TRUE(table->isEmpty(4)) << "a slot given no text stays empty";

  // Texts whose lengths need one, two and three bytes, around short ones:
  // the block's header grows in place and every text stays where it reads.
  const std::string at127(127, 'a'), at128(128, 'b'), at16384(16384, 'c');
  table->beginSlot(5);
  EXPECT_TRUE(table->addField(1, "x"));
  EXPECT_TRUE(table->addField(3, at128));
  EXPECT_TRUE(table->addField(7, at127));
  EXPECT_TRUE(table->addField(19, at16384));
  EXPECT_TRUE(table->addField(21, "123"));
  table->finishSlot();
  // The next slot built in place must not inherit the long lengths.
  table->beginSlot(6);
  EXPECT_TRUE(table->addField(3, "short"));
  table->finishSlot();
  EXPECT_EQ(table->field(5, 1), "x");
  EXPECT_EQ(table->field(5, 2), "");
  EXPECT_EQ(table->field(5, 3), at128);
  EXPECT_EQ(table->field(5, 7), at127);
  EXPECT_EQ(table->field(5, 19), at16384);
  EXPECT_EQ(table->field(5, 21), "123");
  EXPECT_EQ(table->field(6, 3), "short");
  EXPECT_EQ(table->field(6, 19), "");

  // fieldSize walks the same lengths, the long ones included.
  for (int slot : {2, 3, 4, 5, 6, 9}) {
    for (int field = 1; field <= kFields; ++field) {
      EXPECT_EQ(table->fieldSize(slot, field), table->field(slot, field).size())
          << "slot " << slot << " field " << field;
    }
  }

  EXPECT_EQ(table->field(9, 1), "before");
  EXPECT_EQ(table->textBytes(), 6u + 3 + 2 + 5 + 300 + 17 + 1 + 128 + 127 + 16384 + 3 + 5);
  EXPECT_EQ(table->nonEmptyFields(), 12u);
}

TEST(Table, ClearingAFullTableLeavesEverySlotEmpty) {
  auto store = newStore();
  for (int slot = 1; slot <= kSlots; ++slot) store->todos.setField(slot, 7, "busy");
  EXPECT_EQ(store->todos.firstEmptySlot(), 0);
  store->todos.clear();
  EXPECT_EQ(store->todos.firstEmptySlot(), 1);
  EXPECT_TRUE(store->todos.isEmpty(kSlots));
  EXPECT_EQ(store->todos.textBytes(), 0u);
}

#ifndef NDEBUG
// Slot 0 and slot 5001 do not exist; reaching for them is a programming error
// that must stop the program rather than scribble next to the table.
TEST(TableDeathTest, AccessorsRefuseSlotsAndFieldsOutsideTheTable) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto store = newStore();
  EXPECT_DEATH(store->contacts.view(0), "isSlot");
  EXPECT_DEATH(store->todos.view(kSlots + 1), "isSlot");
  EXPECT_DEATH(store->contacts.field(1, 0), "field");
  EXPECT_DEATH(store->contacts.field(1, kFields + 1), "field");
  EXPECT_DEATH(store->result(0), "row");
  EXPECT_DEATH(store->result(kResultRows + 1), "row");
}
#endif

// ---------------------------------------------------------------------------
// Delete

// Slot s holds a recognisable record in several fields, so that a delete that
// moved only part of a record shows.
human numbered(int slot) {
  human record;
  record[1] = "N" + std::to_string(slot);
  record[7] = "seven-" + std::to_string(slot);
  record[21] = std::to_string(slot);
  return record;
}

struct DeleteCase {
  const char* name;
  int count;
  int current;
  bool deletes;
};

TEST(Delete, ShiftsLaterSlotsDownAndEmptiesTheLast) {
  const std::vector<DeleteCase> cases = {
      {"no current slot", 3, 0, false},
      {"negative current slot", 3, -1, false},
      {"current above the count", 3, 4, false},
      {"empty table", 0, 1, false},
      {"first of three", 3, 1, true},
      {"middle of three", 3, 2, true},
      {"last of three only empties it", 3, 3, true},
      {"single slot", 1, 1, true},
      {"full table, first slot", kSlots, 1, true},
      {"full table, slot 5000", kSlots, kSlots, true},
      {"full table, current 5001", kSlots, kSlots + 1, false},
  };
  for (bool todos : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(todos ? "to-do: " : "contact: ") + c.name);
      auto store = newStore();
      Table& table = todos ? store->todos : store->contacts;
      for (int slot = 1; slot <= c.count; ++slot) table.setRecord(slot, numbered(slot));
      (todos ? store->todoCount : store->contactCount) = c.count;
      (todos ? store->currentTodo : store->currentContact) = c.current;
      // The other table must not feel anything.
      Table& other = todos ? store->contacts : store->todos;
      other.setRecord(1, numbered(1));

      bool deleted = todos ? deleteCurrentTodo(*store) : deleteCurrentContact(*store);

      EXPECT_EQ(deleted, c.deletes);
      EXPECT_EQ(todos ? store->currentTodo : store->currentContact, c.current)
          << "deleting never moves the current slot";
      const int count = todos ? store->todoCount : store->contactCount;
      EXPECT_EQ(count, c.deletes ? c.count - 1 : c.count);
      for (int slot = 1; slot <= kSlots; ++slot) {
        human expected;
        if (!c.deletes || slot < c.current) {
          if (slot <= c.count) expected = numbered(slot);
        } else if (slot < c.count) {
          expected = numbered(slot + 1);
        }
        if (table.record(slot).fields != expected.fields) {
          ADD_FAILURE() << "slot " << slot << " holds \"" << table.field(slot, 1) << "\"";
          break;
        }
      }
      EXPECT_EQ(other.record(1).fields, numbered(1).fields);
    }
  }
}

// ---------------------------------------------------------------------------
// Sort

// The order of names, whose own table of cases is in test_name_order.cpp.
bool nameGreater(const std::string& a, const std::string& b) { return nameLess(b, a); }

// The plain algorithm the fast sort must match: repeated passes over slots 1
// to 4999 that swap two used neighbours whose last names are out of order,
// until a pass swaps nothing.
void referenceBubbleSort(Table& table) {
  bool sorted = false;
  while (!sorted) {
    sorted = true;
    for (int i = 1; i <= kSlots - 1; ++i) {
      if (!table.isEmpty(i) && !table.isEmpty(i + 1) &&
          nameGreater(table.record(i)[1], table.record(i + 1)[1])) {
        human temporary = table.record(i);
        table.setRecord(i, table.record(i + 1));
        table.setRecord(i + 1, temporary);
        sorted = false;
      }
    }
  }
}

// Last names from a small alphabet, so that equal names, prefixes, case
// pairs and bytes above 0x7F are common.
std::string randomLastName(std::mt19937& rng) {
  static const std::vector<std::string> pieces = {"A",    "a",    "B",    "b", "Ab",      "\xC1",
                                                  "\xE1", "\x80", "\xFF", " ", "\xC1\xE1"};
  std::uniform_int_distribution<int> length(0, 3);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::string name;
  for (int n = length(rng); n > 0; --n) name += pieces[piece(rng)];
  return name;
}

struct SortShape {
  const char* name;
  int firstSlot;
  int lastSlot;
  double usedShare;  // chance that a slot in [firstSlot, lastSlot] is used
};

TEST(SortContacts, MatchesRepeatedAdjacentSwapsOnRandomTables) {
  const std::vector<SortShape> shapes = {
      {"dense with short gaps", 1, 600, 0.85},
      {"sparse over the whole table", 1, kSlots, 0.06},
      {"one long run at the end of the table", kSlots - 160, kSlots, 1.0},
      {"long runs split by single gaps", 2000, 2400, 0.97},
  };
  std::mt19937 rng(20261224);
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    auto fast = newStore();
    std::bernoulli_distribution used(shape.usedShare);
    std::bernoulli_distribution hasChecksum(0.5);
    int tag = 0;
    for (int slot = shape.firstSlot; slot <= shape.lastSlot; ++slot) {
      if (!used(rng)) continue;
      human record;
      // A record with an empty last name is still used, through field 2.
      record[1] = randomLastName(rng);
      const std::string number = std::to_string(++tag);
      record[2] = "#" + number;
      if (hasChecksum(rng)) record[21] = recordChecksum(record);
      fast->contacts.setRecord(slot, record);
    }
    fast->contactCount = 1234;
    auto reference = std::make_unique<Store>(*fast);

    sortContacts(*fast);
    referenceBubbleSort(reference->contacts);

    test::expectSameTables(*reference, *fast);
    EXPECT_EQ(fast->contactCount, 1234) << "sorting leaves the counters alone";
  }
}

struct SortCase {
  const char* name;
  // One entry per slot from slot 1: a last name, or "-" for an empty slot.
  std::vector<std::string> before;
  // Each slot after the sort as last name + "#" + the slot it came from.
  std::vector<std::string> after;
};

TEST(SortContacts, NamedCases) {
  const std::vector<SortCase> cases = {
      {"case aside, then upper case before lower case",
       {"b", "B", "a", "A"},
       {"A#4", "a#3", "B#2", "b#1"}},
      {"a name before a longer name it begins", {"Smithson", "Smith"}, {"Smith#2", "Smithson#1"}},
      {"nothing crosses an empty slot",
       {"Z", "A", "-", "C", "B"},
       {"A#2", "Z#1", "-", "B#5", "C#4"}},
      {"signs before Greek before Latin", {"\xC1", "z", "\x80"}, {"\x80#3", "\xC1#1", "z#2"}},
      {"equal names keep their order", {"B", "A", "B", "A"}, {"A#2", "A#4", "B#1", "B#3"}},
      {"a used slot with no last name sorts first", {"B", ""}, {"#2", "B#1"}},
      {"already sorted", {"A", "B", "C"}, {"A#1", "B#2", "C#3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = newStore();
    for (std::size_t i = 0; i < c.before.size(); ++i) {
      if (c.before[i] == "-") continue;
      human record;
      record[1] = c.before[i];
      record[2] = std::to_string(i + 1);
      store->contacts.setRecord(static_cast<int>(i) + 1, record);
    }
    sortContacts(*store);
    std::vector<std::string> after;
    for (std::size_t i = 0; i < c.after.size(); ++i) {
      const human record = store->contacts.record(static_cast<int>(i) + 1);
      after.push_back(record.empty() ? "-" : record[1] + "#" + record[2]);
    }
    EXPECT_EQ(after, c.after);
    EXPECT_TRUE(store->contacts.isEmpty(static_cast<int>(c.after.size()) + 1));
  }
}

TEST(SortContacts, NeverSortsTheToDoTable) {
  auto store = newStore();
  store->todos.setField(1, 1, "B");
  store->todos.setField(2, 1, "A");
  sortContacts(*store);
  EXPECT_EQ(store->todos.field(1, 1), "B");
  EXPECT_EQ(store->todos.field(2, 1), "A");
}

// ---------------------------------------------------------------------------
// Notes escaping

TEST(NotesEscaping, KeepsNotesOnOneLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"plain text", "plain text"},
      {"one\r\ntwo", "one%13%10two"},
      {"100%", "100%%"},
      {"%13", "%%13"},
      {"%%", "%%%%"},
      {"\t", "%09"},
      {"\x1F", "%31"},
      {std::string("\0", 1), "%00"},
      {" \x7F\x80\xFF", " \x7F\x80\xFF"},
      {"\r\n\r\n", "%13%10%13%10"},
  };
  for (const auto& [text, stored] : cases) {
    EXPECT_EQ(escapeNotes(text), stored);
    EXPECT_EQ(unescapeNotes(stored), text) << stored;
  }
}

TEST(NotesEscaping, RoundTripsEveryByteValue) {
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  std::vector<std::string> texts = {everyByte};
  std::mt19937 rng(1253);
  std::uniform_int_distribution<int> byte(0, 255);
  // Runs of "%" and digits are where an unescaper goes wrong.
  std::uniform_int_distribution<int> pick(0, 5);
  for (int n = 0; n < 500; ++n) {
    std::string text;
    for (int i = 0; i < 12; ++i) {
      int p = pick(rng);
      text += p == 0   ? '%'
              : p == 1 ? static_cast<char>('0' + byte(rng) % 10)
                       : static_cast<char>(byte(rng));
    }
    texts.push_back(text);
  }
  for (const auto& text : texts) {
    const std::string stored = escapeNotes(text);
    for (unsigned char c : stored) ASSERT_GE(c, 32) << "a control byte would break the line";
    ASSERT_EQ(unescapeNotes(stored), text);
  }
}

}  // namespace
}  // namespace almanox
