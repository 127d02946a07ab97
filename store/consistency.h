#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <functional>
#include <string>
#include <vector>

#include "store/records.h"

namespace almanox {

// Counts, over contact slots 1..contact count and fields 1..18, the fields
// whose value another contact holds too in the same field (empty values,
// "Memo1" and the "http\\www." default excluded). Two contacts sharing a value
// add 2, three add 3. One hash count per field, so close to linear.
long duplicateCount(const Store& store);

// `progress` is called with each contact slot in order, so a window can show
// how far the check has come.
long duplicateCount(const Store& store, const std::function<void(int slot)>& progress);

// A value that several contacts hold in the same field: the count above,
// told out, so that the user can see which contacts are meant.
struct SharedValue {
  int field = 0;             // 1..18
  std::string value;         // code page 1253
  std::vector<int> holders;  // their slots, in slot order (two or more)
};

// Every shared value of fields 1..18, by field, each field's values in the
// order of their first holder. The holders of all of them together are the
// duplicate count.
std::vector<SharedValue> sharedValues(const Store& store);

// The other contact slots (1..contact count) whose field `field` (1..19)
// holds the same value as that of `slot`, as the editor's marking compares
// them; empty when the value is not shared.
std::vector<int> otherHolders(const Store& store, int slot, int field);

// Which of fields 1..19 of one contact slot hold a value that another
// contact (of slots 1..contact count) holds in the same field, exactly; the
// editor marks those fields. The slot itself counts as one holder when it is
// within the count, so a value is shared when it has two holders. Empty
// values and the untouched defaults are never shared, as in the count above.
inline constexpr int kMarkedFields = 19;

struct SharedFields {
  std::array<bool, kMarkedFields> shared{};

  // field 1..19
  bool operator[](int field) const {
    assert(field >= 1 && field <= kMarkedFields);
    return shared[static_cast<std::size_t>(field - 1)];
  }
  bool any() const { return std::find(shared.begin(), shared.end(), true) != shared.end(); }
};

// One pass over the used slots, comparing views: cheap enough to run on every
// step through the contacts at 5000 of them.
SharedFields sharedFields(const Store& store, int slot);

}  // namespace almanox
