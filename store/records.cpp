#include "store/records.h"

#include <algorithm>
#include <cstdio>

namespace almanox {

bool human::empty() const {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); });
}

void human::clear() {
  for (auto& f : fields) f.clear();
}

void Table::clear() {
  for (auto& slot : slots_) slot.clear();
}

int Table::firstEmptySlot() const {
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (isEmpty(slot)) return slot;
  }
  return 0;
}

std::string recordChecksum(const human& record) {
  unsigned long sum = 0;
  for (int field = 1; field < kChecksumField; ++field) {
    for (unsigned char byte : record[field]) sum += byte;
  }
  return std::to_string(sum);
}

void fillMissingChecksums(Store& store) {
  for (int slot = 1; slot <= store.contactCount; ++slot) {
    human& record = store.contacts[slot];
    if (record[kChecksumField].empty()) record[kChecksumField] = recordChecksum(record);
  }
}

namespace {

bool deleteSlot(Table& table, int& count, int current) {
  if (current < 1 || current > count || count > kSlots) return false;
  for (int slot = current; slot < count; ++slot) table[slot] = std::move(table[slot + 1]);
  table[count].clear();
  --count;
  return true;
}

}  // namespace

bool deleteCurrentContact(Store& store) {
  return deleteSlot(store.contacts, store.contactCount, store.currentContact);
}

bool deleteCurrentTodo(Store& store) {
  return deleteSlot(store.todos, store.todoCount, store.currentTodo);
}

void clearSearchResults(Store& store) {
  for (auto& row : store.results) row = seearch{};
  store.resultCount = 0;
}

bool addSearchResult(Store& store, seearch row) {
  if (store.resultCount >= kResultRows) return false;
  ++store.resultCount;
  store.result(store.resultCount) = std::move(row);
  return true;
}

void sortContacts(Store& store) {
  // Adjacent swaps only ever exchange two used neighbours, so an empty slot
  // is a wall: each run of consecutive used slots is sorted on its own, and
  // equal last names keep their order. A stable sort of each run gives the
  // same table as repeating those passes until nothing moves.
  Table& table = store.contacts;
  auto lastNameLess = [](const human& a, const human& b) { return a[1] < b[1]; };
  int slot = 1;
  while (slot <= kSlots) {
    if (table.isEmpty(slot)) {
      ++slot;
      continue;
    }
    int runEnd = slot;
    while (runEnd + 1 <= kSlots && !table.isEmpty(runEnd + 1)) ++runEnd;
    if (runEnd > slot) {
      auto first = table.begin() + (slot - 1);
      auto last = table.begin() + runEnd;
      if (!std::is_sorted(first, last, lastNameLess)) std::stable_sort(first, last, lastNameLess);
    }
    slot = runEnd + 1;
  }
}

int goToFirstContact(Store& store) {
  store.currentContact = store.contacts.isEmpty(1) ? 0 : 1;
  return store.currentContact;
}

std::string escapeNotes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c == '%') {
      out += "%%";
    } else if (c < 32) {
      char code[4];
      std::snprintf(code, sizeof code, "%.2d", c);
      out += '%';
      out += code;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string unescapeNotes(const std::string& stored) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    char c = stored[i];
    if (c == '%' && i + 1 < stored.size() && stored[i + 1] == '%') {
      out += '%';
      ++i;
    } else if (c == '%' && i + 2 < stored.size() && isDigit(stored[i + 1]) &&
               isDigit(stored[i + 2])) {
      out += static_cast<char>((stored[i + 1] - '0') * 10 + (stored[i + 2] - '0'));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace almanox
