#include "search/word_search.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "search/search_results.h"
#include "store/text.h"

namespace almanox {
namespace {

bool foldedAt(const unsigned char* at, std::string_view foldedNeedle) {
  for (std::size_t j = 1; j < foldedNeedle.size(); ++j) {
    if (kFoldTable[at[j]] != static_cast<unsigned char>(foldedNeedle[j])) return false;
  }
  return true;
}

// Every offset of `bytes` at which the folded needle begins, ascending. The
// first byte of the needle is looked for with memchr, once for each byte
// that folds to it (at most four: "Α", "α", "ά" and the like), which reads
// the bytes about as fast as the machine can; only there is the rest of the
// needle compared.
std::vector<std::size_t> occurrences(std::string_view bytes, std::string_view foldedNeedle) {
  std::vector<std::size_t> found;
  const std::size_t n = foldedNeedle.size();
  if (bytes.size() < n) return found;
  const auto* base = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t lastStart = bytes.size() - n;
  const auto first = static_cast<unsigned char>(foldedNeedle[0]);
  int kinds = 0;
  for (int b = 0; b < 256; ++b) {
    if (kFoldTable[static_cast<std::size_t>(b)] != first) continue;
    ++kinds;
    const unsigned char* p = base;
    const unsigned char* const last = base + lastStart;
    while (p <= last) {
      const void* hit = std::memchr(p, b, static_cast<std::size_t>(last - p) + 1);
      if (!hit) break;
      p = static_cast<const unsigned char*>(hit);
      if (foldedAt(p, foldedNeedle)) found.push_back(static_cast<std::size_t>(p - base));
      ++p;
    }
  }
  if (kinds > 1) std::sort(found.begin(), found.end());
  return found;
}

// Whether one of the texts of a slot holds the needle: an occurrence that
// begins in a text and ends within it (one that runs on into the next text
// is no match, as it would not be in the field alone).
bool slotHolds(const Table::TextSpans& spans, const std::vector<std::size_t>& found,
               std::size_t n) {
  auto it = std::lower_bound(found.begin(), found.end(), spans.begin);
  std::size_t fieldStart = spans.begin;
  std::size_t field = 0;
  for (; it != found.end() && *it + n <= spans.end; ++it) {
    while (*it >= fieldStart + spans.lengths[field]) {
      fieldStart += spans.lengths[field];
      ++field;
    }
    if (*it + n <= fieldStart + spans.lengths[field]) return true;
  }
  return false;
}

// The slots 1..count of `table` whose texts hold the needle, in slot order.
template <typename AddRow>
void searchTable(const Table& table, int count, std::string_view foldedNeedle, AddRow addRow) {
  const std::string_view bytes = table.arenaBytes();
  if (bytes.empty()) return;
  const std::vector<std::size_t> found = occurrences(bytes, foldedNeedle);
  if (found.empty()) return;
  for (int slot = 1; slot <= count; ++slot) {
    const Table::TextSpans spans = table.texts(slot);
    if (spans.end - spans.begin < foldedNeedle.size()) continue;
    if (slotHolds(spans, found, foldedNeedle.size())) addRow(slot);
  }
}

}  // namespace

void wordSearch(Store& store, std::string_view text) {
  clearSearchResults(store);
  // Folded once here; the fields are folded byte by byte as they are read.
  const std::string needle = fold(text);
  if (needle.empty()) return;
  const int contacts = std::min(store.contactCount, kSlots);
  const int todos = std::min(store.todoCount, kSlots);
  // Every text of a table is read in one scan of its bytes rather than field
  // by field; the rows are then made in slot order, as before.
  searchTable(store.contacts, contacts, needle, [&](int slot) {
    const RecordView c = store.contacts.view(slot);
    addMatch(store, [&] {
      return seearch{1, slot, concat("Contact:", c[1], " ", c[2]), "", "Exsist"};
    });
  });
  searchTable(store.todos, todos, needle, [&](int slot) {
    const RecordView t = store.todos.view(slot);
    addMatch(store, [&] {
      return seearch{
          2, slot, concat(" To Do :", t[1], "/", t[2], "/", t[3], " ", t[6], ":", t[7], " ", t[8]),
          std::string(t[8]), std::string(t[7])};
    });
  });
}

}  // namespace almanox
