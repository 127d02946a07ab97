// What all searches share: at most 200 rows, a count of everything found, and
// the count line shown under the results.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/date_search.h"
#include "search/search_results.h"
#include "search/word_search.h"
#include "support.h"

namespace almanox {
namespace {

using test::newStore;

TEST(ResultsSummary, CountRightAlignedInThreePlaces) {
  struct Case {
    int rows;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0, " No results found!"},
      {1, "  1 Results found"},
      {5, "  5 Results found"},
      {42, " 42 Results found"},
      {200, "200 Results found"},
      {201, "200 Results found (201 in all, more not shown)"},
      {5000, "200 Results found (5000 in all, more not shown)"},
  };
  for (const auto& c : cases) {
    auto store = newStore();
    clearSearchResults(*store);
    for (int i = 0; i < c.rows; ++i) addSearchResult(*store, seearch{1, 1, "row", "", ""});
    EXPECT_EQ(resultsSummary(*store), c.text) << c.rows << " rows offered";
  }
}

// 250 records that every search finds. The first 200 rows are kept in order,
// all 250 are counted, and the next search starts from nothing.
TEST(SearchResults, EverySearchKeepsTheFirst200AndCountsTheRest) {
  auto store = newStore();
  for (int slot = 1; slot <= 250; ++slot) {
    human contact;
    contact[1] = "Name" + std::to_string(slot);
    contact[10] = contact[13] = "14";
    contact[11] = contact[14] = '3';
    store->contacts.setRecord(slot, contact);
    human todo;
    todo[1] = "14";
    todo[2] = '3';
    todo[7] = "Name" + std::to_string(slot);
    store->todos.setRecord(slot, todo);
  }
  store->contactCount = 250;
  store->todoCount = 250;
  const Date today{2026, 3, 14};

  struct Case {
    const char* name;
    void (*run)(Store&, const Date&);
    int found;
    int kindOfLastRow;
  };
  const std::vector<Case> cases = {
      {"date search", [](Store& s, const Date& d) { dateSearch(s, d, 1, 1); }, 750, 1},
      {"overdue search", [](Store& s, const Date& d) { overdueSearch(s, d); }, 250, 2},
      {"word search", [](Store& s, const Date&) { wordSearch(s, "NAME"); }, 500, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.run(*store, today);
    EXPECT_EQ(store->resultCount, kResultRows);
    EXPECT_EQ(store->resultsFound, c.found);
    for (int row = 1; row <= kResultRows; ++row) {
      ASSERT_EQ(store->result(row).slot, row) << "row " << row;
    }
    EXPECT_EQ(store->result(kResultRows).kind, c.kindOfLastRow);
    EXPECT_EQ(resultsSummary(*store),
              "200 Results found (" + std::to_string(c.found) + " in all, more not shown)");

    wordSearch(*store, "nobody");
    EXPECT_EQ(store->resultCount, 0);
    EXPECT_EQ(store->resultsFound, 0);
    EXPECT_EQ(resultsSummary(*store), " No results found!");
  }
}

}  // namespace
}  // namespace almanox
