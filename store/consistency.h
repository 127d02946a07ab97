#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <functional>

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
