#include "search/search_results.h"

#include <cstdio>

namespace almanox {

std::string resultsSummary(const Store& store) {
  if (store.resultCount <= 0) return " No results found!";
  char count[16];
  std::snprintf(count, sizeof count, "%3d", store.resultCount);
  std::string text = std::string(count) + " Results found";
  if (store.resultsFound > store.resultCount) {
    text += " (" + std::to_string(store.resultsFound) + " in all, more not shown)";
  }
  return text;
}

}  // namespace almanox
