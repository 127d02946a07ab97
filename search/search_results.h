#pragma once

// What every search shares. A match takes one of the 200 rows of the search
// results while there is room and is counted either way, so that the count
// line can tell the user that more were found than are shown.

#include <string>

#include "store/records.h"

namespace almanox {

// `makeRow()` builds the row; it is called only while a row is free, so a
// search that finds thousands builds 200 texts, not thousands.
template <typename MakeRow>
void addMatch(Store& store, MakeRow&& makeRow) {
  if (store.resultCount < kResultRows) {
    addSearchResult(store, makeRow());
  } else {
    ++store.resultsFound;
  }
}

// The count line under the results: " No results found!", or the number of
// rows right-aligned in three places and " Results found" ("  5 Results
// found"). When the search found more than the rows hold, it says how many:
// "200 Results found (350 in all, more not shown)".
std::string resultsSummary(const Store& store);

}  // namespace almanox
