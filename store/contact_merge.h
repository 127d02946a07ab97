#pragma once

// Two contacts made one: field by field, the filled value where only one
// holds one, the same where both agree, and where they differ the side the
// user picks (by default the newer contact's, by its registration stamp).
// The notes are joined. The kept contact keeps its registration stamp, so
// that what is linked to it (its card on a server) stays linked; the other
// is deleted.

#include <optional>
#include <vector>

#include "store/records.h"
#include "store/status.h"

namespace almanox {

enum class MergeSide { first, second };

struct MergeField {
  int field = 0;
  bool differ = false;  // both filled, with different values
  MergeSide chosen = MergeSide::first;
};

struct MergePlan {
  int first = 0;  // slots as given
  int second = 0;
  MergeSide kept = MergeSide::first;  // whose slot and stamp stay
  std::vector<MergeField> fields;     // 1..18, every field either holds
  human merged;                       // the kept contact as it will be
};

// The plan for contact slots `first` and `second`; `prefer` picks the side
// of every differing field and the kept contact (else the newer one).
MergePlan planMerge(const Store& store, int first, int second,
                    std::optional<MergeSide> prefer = std::nullopt);

// Chooses `side` for one field of the plan and forms the merged contact
// again.
void choose(const Store& store, MergePlan& plan, int field, MergeSide side);

// Writes the merged contact into the kept slot, deletes the other and sorts
// the contacts as a save does; the caller saves. Fails, changing nothing,
// when the store is read-only or the slots are not two used contacts.
Status applyMerge(Store& store, const MergePlan& plan);

}  // namespace almanox
