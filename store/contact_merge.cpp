#include "store/contact_merge.h"

#include <array>
#include <cstdio>

namespace almanox {
namespace {

bool blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string::npos; }

// "dd/mm/yyyy hh:mm:ss" as one comparable number, or nothing.
std::optional<long long> stampValue(std::string_view stamp) {
  int d = 0, m = 0, y = 0, hh = 0, mm = 0, ss = 0;
  const std::string text(stamp);
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &d, &m, &y, &hh, &mm, &ss) < 3) {
    return std::nullopt;
  }
  return ((((static_cast<long long>(y) * 100 + m) * 100 + d) * 100 + hh) * 100 + mm) * 100 + ss;
}

const human& record(const Store& store, int slot, human& scratch) {
  scratch = store.contacts.record(slot);
  return scratch;
}

void form(const Store& store, MergePlan& plan) {
  human a, b;
  record(store, plan.first, a);
  record(store, plan.second, b);
  const human& kept = plan.kept == MergeSide::first ? a : b;
  human merged;
  for (const MergeField& f : plan.fields) {
    const human& from = f.chosen == MergeSide::first ? a : b;
    merged[f.field] = from[f.field];
  }
  // The notes of both, the kept contact's first.
  const human& other = plan.kept == MergeSide::first ? b : a;
  const std::string keptNotes = unescapeNotes(kept[kNotesField]);
  const std::string otherNotes = unescapeNotes(other[kNotesField]);
  std::string notes = keptNotes;
  if (!blank(otherNotes) && otherNotes != keptNotes) {
    notes += (blank(keptNotes) ? "" : "\r\n") + otherNotes;
  }
  merged[kNotesField] = escapeNotes(notes);
  merged[20] = blank(kept[20]) ? other[20] : kept[20];
  merged[kChecksumField] = recordChecksum(merged);
  plan.merged = merged;
}

}  // namespace

MergePlan planMerge(const Store& store, int first, int second, std::optional<MergeSide> prefer) {
  MergePlan plan;
  plan.first = first;
  plan.second = second;
  human a, b;
  record(store, first, a);
  record(store, second, b);
  if (prefer) {
    plan.kept = *prefer;
  } else {
    const auto x = stampValue(a[20]);
    const auto y = stampValue(b[20]);
    plan.kept = (x && y && *x > *y) ? MergeSide::first : MergeSide::second;
    if (x && y && *x == *y) plan.kept = MergeSide::first;
  }
  for (int field = 1; field <= 18; ++field) {
    const bool inA = !blank(a[field]);
    const bool inB = !blank(b[field]);
    if (!inA && !inB) continue;
    MergeField f;
    f.field = field;
    f.differ = inA && inB && a[field] != b[field];
    if (f.differ) {
      f.chosen = plan.kept;
    } else {
      f.chosen = inA ? MergeSide::first : MergeSide::second;
    }
    plan.fields.push_back(f);
  }
  form(store, plan);
  return plan;
}

void choose(const Store& store, MergePlan& plan, int field, MergeSide side) {
  for (MergeField& f : plan.fields) {
    if (f.field == field) f.chosen = side;
  }
  form(store, plan);
}

Status applyMerge(Store& store, const MergePlan& plan) {
  if (!store.readOnlyReason.empty()) return Status::failure(store.readOnlyReason);
  const int count = store.contactCount;
  if (plan.first == plan.second || !Table::isSlot(plan.first) || !Table::isSlot(plan.second) ||
      plan.first > count || plan.second > count || store.contacts.isEmpty(plan.first) ||
      store.contacts.isEmpty(plan.second)) {
    return Status::failure("Those are not two contacts to merge.");
  }
  const int keep = plan.kept == MergeSide::first ? plan.first : plan.second;
  const int drop = plan.kept == MergeSide::first ? plan.second : plan.first;
  store.contacts.setRecord(keep, plan.merged);
  store.currentContact = drop;
  deleteCurrentContact(store);
  sortContacts(store);
  // The merged contact is current wherever the sort put it.
  store.currentContact = 0;
  for (int slot = 1; slot <= store.contactCount; ++slot) {
    if (store.contacts.record(slot).fields == plan.merged.fields) {
      store.currentContact = slot;
      break;
    }
  }
  return Status::success();
}

}  // namespace almanox
