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

std::vector<SharedValue> sharedValues(const Store& store) {
  const int count = std::min(store.contactCount, kSlots);
  std::vector<SharedValue> out;
  std::unordered_map<std::string_view, std::vector<int>> byValue;
  std::vector<std::string_view> order;
  for (int field = 1; field <= kComparedFields; ++field) {
    byValue.clear();
    order.clear();
    for (int slot = 1; slot <= count; ++slot) {
      std::string_view value = store.contacts.field(slot, field);
      if (!isCompared(value)) continue;
      std::vector<int>& holders = byValue[value];
      if (holders.empty()) order.push_back(value);
      holders.push_back(slot);
    }
    for (std::string_view value : order) {
      std::vector<int>& holders = byValue[value];
      if (holders.size() > 1) out.push_back({field, std::string(value), std::move(holders)});
    }
  }
  return out;
}

std::vector<int> otherHolders(const Store& store, int slot, int field) {
  std::vector<int> out;
  if (!Table::isSlot(slot) || field < 1 || field > kMarkedFields) return out;
  const std::string_view mine = store.contacts.field(slot, field);
  if (!isCompared(mine)) return out;
  const int count = std::min(store.contactCount, kSlots);
  for (int other = 1; other <= count; ++other) {
    if (other != slot && store.contacts.field(other, field) == mine) out.push_back(other);
  }
  return out;
}

SharedFields sharedFields(const Store& store, int slot) {
  SharedFields out;
  if (!Table::isSlot(slot)) return out;
  const RecordView mine = store.contacts.view(slot);
  std::array<bool, kMarkedFields> compared{};
  bool anyCompared = false;
  for (int field = 1; field <= kMarkedFields; ++field) {
    compared[static_cast<std::size_t>(field - 1)] = isCompared(mine[field]);
    anyCompared = anyCompared || isCompared(mine[field]);
  }
  if (!anyCompared) return out;

  std::array<int, kMarkedFields> holders{};
  const int count = std::min(store.contactCount, kSlots);
  for (int other = 1; other <= count; ++other) {
    if (store.contacts.isEmpty(other)) continue;
    const RecordView theirs = store.contacts.view(other);
    for (std::size_t i = 0; i < holders.size(); ++i) {
      if (compared[i] && theirs.fields[i] == mine.fields[i]) ++holders[i];
    }
  }
  for (std::size_t i = 0; i < holders.size(); ++i) out.shared[i] = holders[i] > 1;
  return out;
}

}  // namespace almanox
