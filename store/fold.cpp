#include "store/fold.h"

namespace almanox {

const FoldTable& foldTable() { return kFoldTable; }

std::string fold(std::string_view text) {
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    out[i] = static_cast<char>(kFoldTable[static_cast<unsigned char>(text[i])]);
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
    if (kFoldTable[hay[i]] != first) continue;
    std::size_t j = 1;
    while (j < n && kFoldTable[hay[i + j]] == needle[j]) ++j;
    if (j == n) return true;
  }
  return false;
}

}  // namespace almanox
