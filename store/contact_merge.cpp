#include "store/contact_merge.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "store/atomic_file.h"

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

namespace {

constexpr std::string_view kMergedHeader = "ALMANOX MERGED 1";

// A field on a line of its own cannot break the file: backslash, tab and
// line ends are escaped.
std::string escapedField(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool unescapedFields(std::string_view line, std::vector<std::string>& out) {
  out.assign(1, std::string());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      out.emplace_back();
    } else if (c == '\\') {
      if (++i == line.size()) return false;
      const char e = line[i];
      if (e == '\\')
        out.back() += '\\';
      else if (e == 't')
        out.back() += '\t';
      else if (e == 'n')
        out.back() += '\n';
      else if (e == 'r')
        out.back() += '\r';
      else
        return false;
    } else {
      out.back() += c;
    }
  }
  return true;
}

}  // namespace

MergeRecord mergeRecordOf(const Store& store, const MergePlan& plan) {
  const int drop = plan.kept == MergeSide::first ? plan.second : plan.first;
  human dropped;
  record(store, drop, dropped);
  MergeRecord r;
  r.droppedStamp = dropped[20];
  r.droppedLast = dropped[1];
  r.droppedFirst = dropped[2];
  r.keptStamp = plan.merged[20];
  r.keptLast = plan.merged[1];
  r.keptFirst = plan.merged[2];
  return r;
}

Status readMergeRecords(const std::string& dataPath, std::vector<MergeRecord>& records) {
  records.clear();
  const std::string path = dataPath + kMergedSuffix;
  std::string bytes;
  const FileRead read = readWholeFile(path, bytes);
  if (read.outcome == ReadOutcome::missing) return Status::success();
  if (!read.ok()) return Status::failure(read.message);
  const Status bad = Status::failure("The list of merges to carry to the server (" + path +
                                     ") cannot be read; it was left as it is.");
  std::size_t at = 0;
  bool header = true;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + at, end - at);
    at = end + 1;
    if (header) {
      if (line != kMergedHeader) return bad;
      header = false;
      continue;
    }
    if (line.empty()) continue;
    std::vector<std::string> f;
    if (!unescapedFields(line, f) || f.size() != 6) return bad;
    records.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
  }
  if (header) return bad;
  return Status::success();
}

Status writeMergeRecords(const std::string& dataPath, const std::vector<MergeRecord>& records) {
  const std::string path = dataPath + kMergedSuffix;
  if (records.empty()) {
    if (std::remove(path.c_str()) == 0 || errno == ENOENT) return Status::success();
    return Status::failure(path + " could not be removed: " + std::strerror(errno));
  }
  std::string bytes(kMergedHeader);
  bytes += '\n';
  for (const MergeRecord& r : records) {
    for (const std::string* f : {&r.droppedStamp, &r.droppedLast, &r.droppedFirst, &r.keptStamp,
                                 &r.keptLast, &r.keptFirst}) {
      if (f != &r.droppedStamp) bytes += '\t';
      bytes += escapedField(*f);
    }
    bytes += '\n';
  }
  // It names contacts: no more readable than the data file.
  struct stat data {};
  const mode_t bound = ::stat(dataPath.c_str(), &data) == 0 ? (data.st_mode & 07777) : 07777;
  return writeFileAtomically(path, bytes, nullptr, bound);
}

Status noteMergeForSync(const std::string& dataPath, const MergeRecord& record) {
  // The sync's state file (its name as the sync gives it).
  struct stat synced {};
  if (::stat((dataPath + ".sync").c_str(), &synced) != 0) return Status::success();
  std::vector<MergeRecord> records;
  if (Status read = readMergeRecords(dataPath, records); !read.ok()) return read;
  records.push_back(record);
  return writeMergeRecords(dataPath, records);
}

}  // namespace almanox
