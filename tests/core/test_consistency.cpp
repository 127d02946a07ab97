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
    // The listing tells the same count out, holder by holder.
    long listed = 0;
    for (const SharedValue& shared : sharedValues(*store)) {
      EXPECT_GE(shared.holders.size(), 2u);
      for (int slot : shared.holders) {
        EXPECT_EQ(store->contacts.field(slot, shared.field), shared.value);
        EXPECT_EQ(otherHolders(*store, slot, shared.field).size(), shared.holders.size() - 1);
      }
      listed += static_cast<long>(shared.holders.size());
    }
    EXPECT_EQ(listed, expected);
    if (count >= 17) {
      EXPECT_GT(expected, 0) << "the table should exercise real duplicates";
    }
  }
}

TEST(SharedValues, ListsEachValueWithItsHoldersByField) {
  auto store = newStore();
  auto put = [&store](int slot, std::vector<std::pair<int, std::string>> fields) {
    for (auto& [field, value] : fields) store->contacts.setField(slot, field, value);
  };
  put(1, {{1, "Doe"}, {8, "6900"}, {15, "Acme"}});
  put(2, {{1, "Roe"}, {15, "Zeta"}, {18, "http\\\\www."}});
  put(3, {{1, "Doe"}, {8, "6900"}, {15, "Acme"}, {18, "http\\\\www."}});
  put(4, {{1, "Poe"}, {15, "Zeta"}});
  put(5, {{1, "Doe"}});
  put(6, {{1, "Roe"}});  // above the count
  store->contactCount = 5;
  const std::vector<SharedValue> shared = sharedValues(*store);
  ASSERT_EQ(shared.size(), 4u);
  EXPECT_EQ(shared[0].field, 1);
  EXPECT_EQ(shared[0].value, "Doe");
  EXPECT_EQ(shared[0].holders, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(shared[1].field, 8);
  EXPECT_EQ(shared[1].holders, (std::vector<int>{1, 3}));
  EXPECT_EQ(shared[2].value, "Acme");
  EXPECT_EQ(shared[3].value, "Zeta");
  EXPECT_EQ(shared[3].holders, (std::vector<int>{2, 4}));
  EXPECT_EQ(otherHolders(*store, 3, 1), (std::vector<int>{1, 5}));
  EXPECT_EQ(otherHolders(*store, 2, 1), std::vector<int>{}) << "Roe at slot 6 is above the count";
  EXPECT_EQ(otherHolders(*store, 2, 18), std::vector<int>{}) << "the default is no value";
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

// ---------------------------------------------------------------------------
// The editor's marking of shared fields

// The plain marking the fast one must match: for each field 1 to 19 of the
// slot, count the contacts 1..contact count holding exactly that value (the
// slot itself included) and mark the field when more than one does. Empty
// values and the defaults are never marked.
std::vector<int> literalSharedFields(const Store& store, int slot) {
  std::vector<int> marked;
  for (int field = 1; field <= 19; ++field) {
    std::string_view value = store.contacts.field(slot, field);
    int holders = 0;
    for (int j = 1; j <= store.contactCount; ++j) {
      if (value != "" && value != "Memo1" && value != "http\\\\www." &&
          store.contacts.field(j, field) == value) {
        ++holders;
      }
    }
    if (holders > 1) marked.push_back(field);
  }
  return marked;
}

std::vector<int> markedFields(const SharedFields& shared) {
  std::vector<int> marked;
  for (int field = 1; field <= kMarkedFields; ++field) {
    if (shared[field]) marked.push_back(field);
  }
  return marked;
}

TEST(SharedFields, MatchesTheLiteralMarkingOnRandomTables) {
  const std::vector<std::string> values = {"",          "",      "a",     "b",
                                           "A",         "ab",    "a ",    "\xC1\xE8",
                                           "%13%10",    "Memo1", "memo1", "http\\\\www.",
                                           "http\\www."};
  std::mt19937 rng(2718);
  std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
  std::bernoulli_distribution emptySlot(0.15);
  int markedSeen = 0;
  for (int count : {0, 1, 2, 5, 40, 300}) {
    auto store = newStore();
    // Slots above the count are filled too: they must not take part.
    for (int slot = 1; slot <= count + 5; ++slot) {
      if (emptySlot(rng)) continue;
      for (int field = 1; field <= kFields; ++field)
        store->contacts.setField(slot, field, values[pick(rng)]);
    }
    store->contactCount = count;
    for (int slot = 1; slot <= count + 5; ++slot) {
      SCOPED_TRACE("contact count " + std::to_string(count) + ", slot " + std::to_string(slot));
      const std::vector<int> expected = literalSharedFields(*store, slot);
      EXPECT_EQ(markedFields(sharedFields(*store, slot)), expected);
      markedSeen += static_cast<int>(expected.size());
    }
  }
  EXPECT_GT(markedSeen, 100) << "the tables should exercise real sharing";
}

TEST(SharedFields, NamedCases) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::pair<int, std::string>>> contacts;  // from slot 1
    int count;                                                       // contact count
    int slot;                                                        // the slot shown
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"no contacts", {}, 0, 1, {}},
      {"two sharing the company, seen from either",
       {{{1, "Doe"}, {15, "Acme"}}, {{1, "Roe"}, {15, "Acme"}}},
       2,
       2,
       {15}},
      {"an empty field is never marked", {{{1, "Doe"}}, {{1, "Roe"}}}, 2, 1, {}},
      {"the notes field is marked too", {{{19, "x%13%10y"}}, {{19, "x%13%10y"}}}, 2, 1, {19}},
      {"fields 20 and 21 are not marked",
       {{{20, "1/1/10"}, {21, "0"}}, {{20, "1/1/10"}, {21, "0"}}},
       2,
       1,
       {}},
      {"case matters", {{{15, "acme"}}, {{15, "Acme"}}}, 2, 1, {}},
      {"a contact above the count takes no part", {{{15, "Acme"}}, {{15, "Acme"}}}, 1, 1, {}},
      {"a slot above the count needs two holders within it",
       {{{15, "Acme"}}, {{15, "Acme"}}, {{15, "Acme"}}},
       2,
       3,
       {15}},
      {"the web address default is not marked",
       {{{18, "http\\\\www."}}, {{18, "http\\\\www."}}},
       2,
       1,
       {}},
      {"slot 0 marks nothing", {{{15, "Acme"}}, {{15, "Acme"}}}, 2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = newStore();
    int slot = 0;
    for (const auto& record : c.contacts) {
      ++slot;
      for (const auto& [field, value] : record) store->contacts.setField(slot, field, value);
    }
    store->contactCount = c.count;
    EXPECT_EQ(markedFields(sharedFields(*store, c.slot)), c.expected);
    if (c.slot >= 1) {
      EXPECT_EQ(literalSharedFields(*store, c.slot), c.expected);
    }
  }
}

}  // namespace
}  // namespace almanox
