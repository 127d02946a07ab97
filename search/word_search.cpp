#include "search/word_search.h"

#include <algorithm>

#include "search/search_results.h"
#include "store/text.h"

namespace almanox {
namespace {

constexpr FoldTable makeFoldTable() {
  FoldTable table{};
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<unsigned char>(b);
  for (std::size_t i = 0; i < kFoldSmall.size(); ++i) {
    table[static_cast<unsigned char>(kFoldSmall[i])] = static_cast<unsigned char>(kFoldCapital[i]);
  }
  return table;
}

constexpr FoldTable kFold = makeFoldTable();

bool anyFieldHolds(const RecordView& record, std::string_view foldedNeedle) {
  return std::any_of(record.fields.begin(), record.fields.end(),
                     [&](std::string_view field) { return containsFolded(field, foldedNeedle); });
}

}  // namespace

const FoldTable& foldTable() { return kFold; }

std::string fold(std::string_view text) {
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    out[i] = static_cast<char>(kFold[static_cast<unsigned char>(text[i])]);
  }
  return out;
}

bool containsFolded(std::string_view text, std::string_view foldedNeedle) {
  const std::size_t n = foldedNeedle.size();
  if (n == 0 || text.size() < n) return false;
  const auto* hay = reinterpret_cast<const unsigned char*>(text.data());
  const auto* needle = reinterpret_cast<const unsigned char*>(foldedNeedle.data());
  const unsigned char first = needle[0];
  const std::size_t lastStart = text.size() - n;
  for (std::size_t i = 0; i <= lastStart; ++i) {
    if (kFold[hay[i]] != first) continue;
    std::size_t j = 1;
    while (j < n && kFold[hay[i + j]] == needle[j]) ++j;
    if (j == n) return true;
  }
  return false;
}

void wordSearch(Store& store, std::string_view text) {
  clearSearchResults(store);
  // Folded once here; the fields are folded byte by byte as they are read.
  const std::string needle = fold(text);
  if (needle.empty()) return;
  const int contacts = std::min(store.contactCount, kSlots);
  const int todos = std::min(store.todoCount, kSlots);
  for (int slot = 1; slot <= contacts; ++slot) {
    const RecordView c = store.contacts.view(slot);
    if (!anyFieldHolds(c, needle)) continue;
    addMatch(store, [&] {
      return seearch{1, slot, concat("Contact:", c[1], " ", c[2]), "", "Exsist"};
    });
  }
  for (int slot = 1; slot <= todos; ++slot) {
    const RecordView t = store.todos.view(slot);
    if (!anyFieldHolds(t, needle)) continue;
    addMatch(store, [&] {
      return seearch{
          2, slot, concat(" To Do :", t[1], "/", t[2], "/", t[3], " ", t[6], ":", t[7], " ", t[8]),
          std::string(t[8]), std::string(t[7])};
    });
  }
}

}  // namespace almanox
