// The word search: the fold table, the folded comparison and what a search
// puts into the results.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "search/word_search.h"
#include "store/cp1253.h"
#include "support.h"

namespace almanox {
namespace {

using test::newStore;

std::string cp(const std::string& utf8) {
  auto encoded = cp1253::fromUtf8(utf8);
  EXPECT_TRUE(encoded.ok) << encoded.message;
  return encoded.bytes;
}

// The fold as the two strings define it, written independently of the
// header's byte escapes: one UTF-8 character of the small string after the
// other, each against the character at the same place of the capital one.
TEST(Fold, EveryByteAgainstTheTwoStrings) {
  const std::string small = cp("abcdefghijklmnopqrstuvwxyzαβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώ");
  const std::string capital = cp("ABCDEFGHIJKLMNOPQRSTUVWXYZΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΣΤΥΦΧΨΩΑΕΗΙΟΥΩ");
  ASSERT_EQ(small.size(), 58u);
  ASSERT_EQ(capital.size(), 58u);
  std::map<unsigned char, unsigned char> expected;
  for (std::size_t i = 0; i < small.size(); ++i) {
    expected[static_cast<unsigned char>(small[i])] = static_cast<unsigned char>(capital[i]);
  }
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<unsigned char>(b);
    auto it = expected.find(byte);
    const unsigned char want = it == expected.end() ? byte : it->second;
    EXPECT_EQ(foldTable()[byte], want) << "byte 0x" << std::hex << b;
    EXPECT_EQ(fold(std::string(1, static_cast<char>(byte))),
              std::string(1, static_cast<char>(want)));
  }
}

TEST(Fold, NamedLetters) {
  struct Case {
    const char* text;
    const char* folded;
  };
  const std::vector<Case> cases = {
      {"σς", "ΣΣ"},           {"Σ", "Σ"},       {"άέήίόύώ", "ΑΕΗΙΟΥΩ"},
      {"ΆΈΉΊΌΎΏ", "ΆΈΉΊΌΎΏ"},  // accented capitals keep their accent
      {"ϊϋΐΰΪΫ", "ϊϋΐΰΪΫ"},    // letters with a diaeresis stay
      {"Γιώργος", "ΓΙΩΡΓΟΣ"}, {"Άννα", "ΆΝΝΑ"}, {"Hello, World 42!", "HELLO, WORLD 42!"},
      {"µ€«»", "µ€«»"},  // the micro sign is not the letter μ
  };
  for (const auto& c : cases) EXPECT_EQ(fold(cp(c.text)), cp(c.folded)) << c.text;
}

// The fast comparison against the slow one it replaces: fold both, then an
// ordinary find. Random texts over a few letters in both cases and both
// alphabets, so that partial matches and overlaps are common.
TEST(Fold, ContainsFoldedAgreesWithFindOnFoldedCopies) {
  const std::string letters = cp("aAbBσςΣάΑαΆ ");
  std::mt19937 rng(1253);
  auto randomText = [&](std::size_t maxLength) {
    std::string out;
    const std::size_t length = rng() % (maxLength + 1);
    for (std::size_t i = 0; i < length; ++i) out += letters[rng() % letters.size()];
    return out;
  };
  int found = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string text = randomText(12);
    std::string needle = randomText(4);
    if (needle.empty()) needle = "a";
    const bool expected = fold(text).find(fold(needle)) != std::string::npos;
    ASSERT_EQ(containsFolded(text, fold(needle)), expected)
        << "text \"" << cp1253::toUtf8(text) << "\" needle \"" << cp1253::toUtf8(needle) << "\"";
    found += expected;
  }
  EXPECT_GT(found, 2000) << "the random texts should match often";
  EXPECT_FALSE(containsFolded("abc", ""));
  EXPECT_FALSE(containsFolded("", "A"));
}

// One table of searches over one small address book and to-do list.
TEST(WordSearch, FindsTheRecordsHoldingTheText) {
  auto store = newStore();
  const std::vector<std::map<int, std::string>> contacts = {
      {{1, cp("Παπαδάκη")}, {2, cp("Γιώργος")}},                                           // 1
      {{1, cp("Σαββίδου")}, {2, cp("άννα")}},                                              // 2
      {{1, cp("Σαββίδου")}, {2, cp("Άννα")}},                                              // 3
      {{1, "SMITH"}, {2, "John"}, {9, "john@example.com"}},                                // 4
      {{1, "smith"}, {4, cp("Ναϊάς")}},                                                    // 5
      {{1, "Ab"}, {2, "Cd"}, {21, "4711"}},                                                // 6
      {{1, "Smith"}, {3, "Smith Street"}, {15, "Smith & Co"}, {19, "kept in the notes"}},  // 7
  };
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    human record;
    for (const auto& [field, text] : contacts[i]) record[field] = text;
    store->contacts.setRecord(static_cast<int>(i) + 1, record);
  }
  store->contactCount = static_cast<int>(contacts.size());
  store->contacts.setField(8, 1, "Smith beyond the count");

  const std::vector<std::map<int, std::string>> todos = {
      {{1, "5"}, {2, "6"}, {6, "Call"}, {7, "Bank"}, {9, "YES"}},                       // 1
      {{1, "7"}, {2, "6"}, {6, "Meeting"}, {7, cp("Γιώργος")}, {9, "NO"}},              // 2
      {{1, "9"}, {2, "6"}, {7, "Eyes test"}, {9, "YES"}, {20, "01/02/2026 10:00:00"}},  // 3
      {{1, "1"}, {2, "1"}, {7, "Yesterday"}, {9, "NO"}, {13, "left as read"}},          // 4
  };
  for (std::size_t i = 0; i < todos.size(); ++i) {
    human record;
    for (const auto& [field, text] : todos[i]) record[field] = text;
    store->todos.setRecord(static_cast<int>(i) + 1, record);
  }
  store->todoCount = static_cast<int>(todos.size());

  struct Case {
    const char* name;
    std::string text;  // UTF-8
    std::vector<int> contactSlots;
    std::vector<int> todoSlots;
  };
  const std::vector<Case> cases = {
      {"unaccented small Greek finds the accented small form", "γιωργος", {1}, {2}},
      {"and so does the same word in capitals", "ΓΙΩΡΓΟΣ", {1}, {2}},
      {"and the accented form itself", "Γιώργος", {1}, {2}},
      {"capitals find the accented small form, not the accented capital", "ΑΝΝΑ", {2}, {}},
      {"the accented capital finds only itself", "Άννα", {3}, {}},
      {"the accent is dropped on both sides", "σαββιδου", {2, 3}, {}},
      {"sigma finds the final sigma", "γιωργοσ", {1}, {2}},
      {"the final sigma finds the capital", "ςαββ", {2, 3}, {}},
      {"small Latin finds every case", "smith", {4, 5, 7}, {}},
      {"capital Latin finds every case", "SMITH", {4, 5, 7}, {}},
      {"the diaeresis is not dropped", "ναιας", {}, {}},
      {"the diaeresis matches itself", "ναϊας", {5}, {}},
      {"YES lists the completed to-dos, and every other yes", "YES", {}, {1, 3, 4}},
      {"a match may not span two fields", "bcd", {}, {}},
      {"the checksum field is searched", "4711", {6}, {}},
      {"the to-do stamp is searched", "01/02/2026", {}, {3}},
      {"unused to-do fields are searched", "as read", {}, {4}},
      {"the notes field is searched", "IN THE NOTES", {7}, {}},
      {"an empty text finds nothing", "", {}, {}},
      {"a text found nowhere", "zzz", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wordSearch(*store, cp(c.text));
    std::vector<int> foundContacts;
    std::vector<int> foundTodos;
    for (int row = 1; row <= store->resultCount; ++row) {
      const seearch& r = store->result(row);
      (r.kind == 1 ? foundContacts : foundTodos).push_back(r.slot);
    }
    EXPECT_EQ(foundContacts, c.contactSlots);
    EXPECT_EQ(foundTodos, c.todoSlots);
    EXPECT_EQ(store->resultsFound, store->resultCount);
    // Contacts come first, each record once.
    std::set<std::pair<int, int>> seen;
    for (int row = 1; row <= store->resultCount; ++row) {
      const seearch& r = store->result(row);
      EXPECT_TRUE(seen.insert({r.kind, r.slot}).second) << "row " << row << " repeats a record";
      if (row > 1) {
        EXPECT_LE(store->result(row - 1).kind, r.kind);
      }
    }
  }
}

TEST(WordSearch, RowTexts) {
  auto store = newStore();
  human contact;
  contact[1] = cp("Δροσοβάλτη");
  contact[2] = cp("Φοίβη");
  contact[3] = "Harbour Road 1";
  store->contacts.setRecord(1, contact);
  store->contactCount = 1;
  human todo;
  todo[1] = "5";
  todo[2] = "6";
  todo[3] = "2026";
  todo[6] = "Call";
  todo[7] = "Harbour office";
  todo[8] = cp("Φοίβη");
  store->todos.setRecord(1, todo);
  human bare;
  bare[7] = "harbour, no date";
  store->todos.setRecord(2, bare);
  store->todoCount = 2;

  wordSearch(*store, "HARBOUR");
  ASSERT_EQ(store->resultCount, 3);
  const seearch& c = store->result(1);
  EXPECT_EQ(c.kind, 1);
  EXPECT_EQ(c.slot, 1);
  EXPECT_EQ(c.text1, cp("Contact:Δροσοβάλτη Φοίβη"));
  EXPECT_EQ(c.text2, "");
  EXPECT_EQ(c.text3, "Exsist");
  const seearch& t = store->result(2);
  EXPECT_EQ(t.kind, 2);
  EXPECT_EQ(t.slot, 1);
  EXPECT_EQ(t.text1, cp(" To Do :5/6/2026 Call:Harbour office Φοίβη"));
  EXPECT_EQ(t.text2, cp("Φοίβη"));
  EXPECT_EQ(t.text3, "Harbour office");
  EXPECT_EQ(store->result(3).text1, " To Do :// :harbour, no date ");
}

TEST(WordSearch, ClearsTheLastSearchFirst) {
  auto store = newStore();
  for (int slot = 1; slot <= 3; ++slot) store->contacts.setField(slot, 1, "Common");
  store->contactCount = 3;
  wordSearch(*store, "common");
  ASSERT_EQ(store->resultCount, 3);
  wordSearch(*store, "");
  EXPECT_EQ(store->resultCount, 0);
  EXPECT_EQ(store->resultsFound, 0);
  for (int row = 1; row <= kResultRows; ++row) ASSERT_EQ(store->result(row).kind, 0) << row;
}

// The search reads a table's bytes in one scan; it must find exactly the
// records that a field-by-field search finds, also after edits have left
// earlier versions of slots in the table's bytes, with empty slots between
// used ones, with long fields, and with an occurrence that would run from the
// end of one field into the next.
TEST(WordSearch, OneScanAgreesWithFieldByField) {
  std::mt19937 rng(20261224u);
  // A small alphabet, so that needles are found often and across fields.
  const std::string letters = cp("aAbΑαάΣσςΓγ %");
  auto text = [&](std::size_t most) {
    std::string out(rng() % (most + 1), ' ');
    for (char& c : out) c = letters[rng() % letters.size()];
    return out;
  };
  for (int round = 0; round < 40; ++round) {
    auto store = newStore();
    const int count = 1 + static_cast<int>(rng() % 60);
    for (int step = 0; step < 3 * count; ++step) {
      const int slot = 1 + static_cast<int>(rng() % static_cast<unsigned>(count));
      Table& table = rng() % 2 ? store->contacts : store->todos;
      if (rng() % 7 == 0) {
        table.clearSlot(slot);
        continue;
      }
      human record;
      for (int f = 1; f <= kFields; ++f) {
        if (rng() % 3 == 0) record[f] = text(rng() % 10 == 0 ? 300 : 6);
      }
      table.setRecord(slot, record);
    }
    store->contactCount = count;
    store->todoCount = count;
    for (int probe = 0; probe < 20; ++probe) {
      std::string needle = text(3);
      if (needle.empty()) needle = "a";
      const std::string folded = fold(needle);
      std::vector<std::pair<int, int>> expected;
      for (int kind : {1, 2}) {
        const Table& table = kind == 1 ? store->contacts : store->todos;
        for (int slot = 1; slot <= count; ++slot) {
          const RecordView record = table.view(slot);
          for (std::string_view field : record.fields) {
            if (containsFolded(field, folded)) {
              expected.emplace_back(kind, slot);
              break;
            }
          }
        }
      }
      wordSearch(*store, needle);
      std::vector<std::pair<int, int>> got;
      for (int row = 1; row <= store->resultCount; ++row) {
        got.emplace_back(store->result(row).kind, store->result(row).slot);
      }
      if (expected.size() > static_cast<std::size_t>(kResultRows)) {
        expected.resize(static_cast<std::size_t>(kResultRows));
      }
      ASSERT_EQ(got, expected) << "round " << round << ", needle \"" << needle << "\"";
    }
  }
}

}  // namespace
}  // namespace almanox
