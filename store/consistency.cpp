#include "store/consistency.h"

#include <string_view>
#include <unordered_map>

namespace almanox {
namespace {

constexpr int kComparedFields = 18;

// Values that mean "left at its default" rather than "entered twice".
bool isCompared(std::string_view value) {
  return !value.empty() && value != "Memo1" && value != "http\\\\www.";
}

}  // namespace

long duplicateCount(const Store& store, const std::function<void(int slot)>& progress) {
  const int count = std::min(store.contactCount, kSlots);
  if (progress) {
    for (int slot = 1; slot <= count; ++slot) progress(slot);
  }
  long duplicates = 0;
  std::unordered_map<std::string_view, int> seen;
  seen.reserve(static_cast<std::size_t>(count) * 2);
  for (int field = 1; field <= kComparedFields; ++field) {
    seen.clear();
    for (int slot = 1; slot <= count; ++slot) {
      std::string_view value = store.contacts.field(slot, field);
      if (isCompared(value)) ++seen[value];
    }
    // Every holder of a shared value counts once: a value held n > 1 times
    // adds n.
    for (const auto& [value, holders] : seen) {
      if (holders > 1) duplicates += holders;
    }
  }
  return duplicates;
}

long duplicateCount(const Store& store) { return duplicateCount(store, nullptr); }

}  // namespace almanox
