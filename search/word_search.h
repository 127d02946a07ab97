#pragma once

// The word search: every contact and to-do holding a text in any of its 21
// fields, ignoring the difference between small and capital letters in both
// alphabets through the fold of store/fold.h, on both sides.

#include <string_view>

#include "store/fold.h"
#include "store/records.h"

namespace almanox {

// Clears the search results and fills them with every contact, then every
// to-do, of which at least one field holds `text` (folded on both sides), in
// slot order, one row per record. An empty text finds nothing. Keeps the
// first 200 and counts the rest (see search_results.h).
void wordSearch(Store& store, std::string_view text);

}  // namespace almanox
