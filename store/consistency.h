#pragma once

#include <algorithm>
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

}  // namespace almanox
