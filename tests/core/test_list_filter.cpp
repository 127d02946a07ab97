// Find as you type narrows a list to the records the word search finds for
// every typed word: the same fold, checked against the word search itself on
// random tables and random words, and the splitting of what was typed.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "search/list_filter.h"
#include "search/word_search.h"
#include "store/cp1253.h"
#include "support.h"

namespace almanox {
namespace {

std::string cp(const char* utf8) { return cp1253::fromUtf8(utf8).bytes; }

TEST(ListFilter, SplitsAtBlanksAndFoldsEachWord) {
  EXPECT_TRUE(filterWords("").empty());
  EXPECT_TRUE(filterWords("  \t ").empty());
  EXPECT_EQ(filterWords(" doe  Jane\t"), (std::vector<std::string>{"DOE", "JANE"}));
  EXPECT_EQ(filterWords(cp("άννα ς")), (std::vector<std::string>{cp("ΑΝΝΑ"), cp("Σ")}));
  // Every word, anywhere, in any order; none at all keeps every row.
  const std::string text = fold(cp("Παπαδοπούλου\nΜαρία\n"));
  EXPECT_TRUE(holdsEveryWord(text, filterWords(cp("μαρ παπα"))));
  EXPECT_FALSE(holdsEveryWord(text, filterWords(cp("μαρ κώστας"))));
  EXPECT_TRUE(holdsEveryWord(text, {}));
  // No word runs across two fields.
  EXPECT_FALSE(holdsEveryWord(text, filterWords(cp("ουμα"))));
}

// The slots the word search finds in `kind`'s table for every one of
// `words` (typed text, each searched alone).
std::set<int> foundByWordSearch(Store& store, const std::vector<std::string>& words, int kind) {
  std::set<int> found;
  bool first = true;
  for (const std::string& word : words) {
    wordSearch(store, word);
    std::set<int> now;
    for (int row = 1; row <= store.resultCount; ++row) {
      if (store.result(row).kind == kind) now.insert(store.result(row).slot);
    }
    if (first) {
      found = now;
    } else {
      std::set<int> both;
      for (int slot : found) {
        if (now.count(slot)) both.insert(slot);
      }
      found = both;
    }
    first = false;
  }
  return found;
}

TEST(ListFilter, KeepsWhatTheWordSearchFindsForEveryWord) {
  std::mt19937 random(7);
  auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const std::vector<std::string> pieces = {
      cp("Άννα"), cp("άννα"), cp("ΣΟΦΙΑ"), cp("σοφία"),         cp("Κώστας"), "Doe",  "doe",
      "Jane",     "6912",     "210",       "smith@example.org", cp("Αθήνα"),  "ACME", "x"};
  auto text = [&] {
    std::string out = pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size())))];
    if (pick(2) == 0) out += " " + pieces[static_cast<std::size_t>(pick(14))];
    return out;
  };
  for (int round = 0; round < 20; ++round) {
    auto store = test::newStore();
    // Below the word search's 200 rows; only the fields the filter reads,
    // so that both must agree exactly.
    store->contactCount = 60;
    for (int slot = 1; slot <= 60; ++slot) {
      for (int field : {1, 2, 4, 6, 7, 8, 9, 15, 16, 17, 19}) {
        if (pick(3) == 0) store->contacts.setField(slot, field, text());
      }
    }
    store->todoCount = 60;
    for (int slot = 1; slot <= 60; ++slot) {
      for (int field : {6, 7, 8}) {
        if (pick(2) == 0) store->todos.setField(slot, field, text());
      }
    }
    for (int typed = 0; typed < 30; ++typed) {
      std::string typedText = text();
      // A piece of a word, as typing gives one key at a time.
      typedText = typedText.substr(
          0, 1 + static_cast<std::size_t>(pick(static_cast<int>(typedText.size()))));
      SCOPED_TRACE(cp1253::toUtf8(typedText));
      const std::vector<std::string> words = filterWords(typedText);
      if (words.empty()) continue;
      std::set<int> contacts;
      std::set<int> todos;
      for (int slot = 1; slot <= 60; ++slot) {
        if (holdsEveryWord(contactFilterText(store->contacts, slot), words)) contacts.insert(slot);
        if (holdsEveryWord(todoFilterText(store->todos, slot), words)) todos.insert(slot);
      }
      EXPECT_EQ(contacts, foundByWordSearch(*store, words, 1));
      EXPECT_EQ(todos, foundByWordSearch(*store, words, 2));
    }
  }
}

}  // namespace
}  // namespace almanox
