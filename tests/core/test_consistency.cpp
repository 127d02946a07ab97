// The duplicate count of the consistency check.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "store/consistency.h"
#include "support.h"

namespace almanox {
namespace {

using test::newStore;

// The plain algorithm the fast count must match: for every contact and each
// of fields 1 to 18, count the contacts (itself included) holding exactly the
// same value, and add one when more than one does. Empty values and the
// editors' untouched defaults are never counted.
long pairwiseDuplicateCount(const Store& store) {
  long duplicates = 0;
  for (int i = 1; i <= store.contactCount; ++i) {
    for (int field = 1; field <= 18; ++field) {
      std::string_view value = store.contacts.field(i, field);
      int holders = 0;
      for (int j = 1; j <= store.contactCount; ++j) {
        if (value != "" && value != "Memo1" && value != "http\\\\www." &&
            store.contacts.field(j, field) == value) {
          ++holders;
        }
      }
      if (holders > 1) ++duplicates;
    }
  }
  return duplicates;
}

TEST(DuplicateCount, MatchesPairwiseCountOnRandomTables) {
  // Few distinct values, so they collide often, and the defaults among them.
  const std::vector<std::string> values = {"",
                                           "",
                                           "",
                                           "a",
                                           "b",
                                           "A",
                                           "a ",
                                           "ab",
                                           "\xC1\xE8",
                                           "\xE1\xE8",
                                           "Memo1",
                                           "memo1",
                                           "http\\\\www.",
                                           "http\\www."};
  std::mt19937 rng(1818);
  std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
  std::bernoulli_distribution emptySlot(0.1);
  for (int count : {0, 1, 2, 3, 17, 120, 400}) {
    SCOPED_TRACE("contact count " + std::to_string(count));
    auto store = newStore();
    // Slots above the count are filled too: they must not take part.
    for (int slot = 1; slot <= count + 10; ++slot) {
      if (emptySlot(rng)) continue;
      for (int field = 1; field <= kFields; ++field)
        store->contacts.setField(slot, field, values[pick(rng)]);
    }
    store->contactCount = count;
    const long expected = pairwiseDuplicateCount(*store);
    EXPECT_EQ(duplicateCount(*store), expected);
    if (count >= 17) {
      EXPECT_GT(expected, 0) << "the table should exercise real duplicates";
    }
  }
}

struct DuplicateCase {
  const char* name;
  // One record per contact slot from slot 1: field number -> value.
  std::vector<std::vector<std::pair<int, std::string>>> contacts;
  long expected;
};

TEST(DuplicateCount, NamedCases) {
  const std::vector<DuplicateCase> cases = {
      {"no contacts", {}, 0},
      {"one contact", {{{1, "Doe"}, {15, "Acme"}}}, 0},
      {"two contacts sharing only the company",
       {{{1, "Doe"}, {15, "Acme"}}, {{1, "Roe"}, {15, "Acme"}}},
       2},
      {"three sharing the company", {{{15, "Acme"}}, {{15, "Acme"}}, {{15, "Acme"}}}, 3},
      {"the same value in different fields is no duplicate", {{{1, "Acme"}}, {{15, "Acme"}}}, 0},
      {"case matters", {{{1, "doe"}}, {{1, "Doe"}}}, 0},
      {"the web address default is not counted",
       {{{18, "http\\\\www."}}, {{18, "http\\\\www."}}},
       0},
      {"the notes default is not counted", {{{3, "Memo1"}}, {{3, "Memo1"}}}, 0},
      {"fields 19 to 21 are not compared",
       {{{19, "n"}, {20, "s"}, {21, "0"}}, {{19, "n"}, {20, "s"}, {21, "0"}}},
       0},
      {"field 18 is compared", {{{18, "www.example.org"}}, {{18, "www.example.org"}}}, 2},
      {"two pairs in two fields", {{{4, "Rome"}, {5, "1"}}, {{4, "Rome"}, {5, "1"}}}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = newStore();
    int slot = 0;
    for (const auto& record : c.contacts) {
      ++slot;
      for (const auto& [field, value] : record) store->contacts.setField(slot, field, value);
    }
    store->contactCount = slot;
    EXPECT_EQ(duplicateCount(*store), c.expected);
    EXPECT_EQ(pairwiseDuplicateCount(*store), c.expected);
  }
}

TEST(DuplicateCount, ReportsProgressForEachContactInOrder) {
  auto store = newStore();
  for (int slot = 1; slot <= 5; ++slot) store->contacts.setField(slot, 1, "same");
  store->contacts.setField(6, 1, "above the count");
  store->contactCount = 5;
  std::vector<int> seen;
  EXPECT_EQ(duplicateCount(*store, [&](int slot) { seen.push_back(slot); }), 5);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));

  store->contactCount = 0;
  seen.clear();
  EXPECT_EQ(duplicateCount(*store, [&](int slot) { seen.push_back(slot); }), 0);
  EXPECT_TRUE(seen.empty()) << "with no contacts the progress text keeps what it showed";
}

}  // namespace
}  // namespace almanox
