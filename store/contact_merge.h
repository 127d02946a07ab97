#pragma once

// Two contacts made one: field by field, the filled value where only one
// holds one, the same where both agree, and where they differ the side the
// user picks (by default the newer contact's, by its registration stamp).
// The notes are joined. The kept contact keeps its registration stamp, so
// that what is linked to it (its card on a server) stays linked; the other
// is deleted.

#include <optional>
#include <string>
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

// A merge the sync has still to carry out on the server: the contact that
// went (as it was) was merged into the one kept (as it is now). Each is
// told by its registration stamp and its last and first name (code page
// 1253), as the sync's state finds a contact again. The records are kept
// beside the data file ("info.alx.merged") until the next sync has deleted
// the dropped contact's card and given the kept card what the dropped one
// held beyond the fields.
struct MergeRecord {
  std::string droppedStamp, droppedLast, droppedFirst;
  std::string keptStamp, keptLast, keptFirst;
};

inline constexpr const char* kMergedSuffix = ".merged";

// The record of `plan`, taken before applyMerge deletes the dropped contact.
MergeRecord mergeRecordOf(const Store& store, const MergePlan& plan);

// The records beside `dataPath`; none when there is no file. Fails, with a
// message, when there is a file that cannot be read as one.
Status readMergeRecords(const std::string& dataPath, std::vector<MergeRecord>& records);
// Replaces the file with `records` (removes it when there are none).
Status writeMergeRecords(const std::string& dataPath, const std::vector<MergeRecord>& records);
// Adds `record` for a data file that has been synced (a sync state lies
// beside it); without one there is no card to carry a merge to, and
// nothing is written.
Status noteMergeForSync(const std::string& dataPath, const MergeRecord& record);

}  // namespace almanox
