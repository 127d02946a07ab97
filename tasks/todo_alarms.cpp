#include "tasks/todo_alarms.h"

#include <cstdint>
#include <cstdio>

#include "store/atomic_file.h"
#include "tasks/todo_texts.h"

namespace almanox {
namespace {

constexpr std::string_view kHeader = "almanox alarms 1";

std::string hex16(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// FNV-1a, 64 bits: a short stable name, not a secret.
std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

bool isHexKey(std::string_view text) {
  if (text.size() != 16) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::optional<int> alarmMinute(const RecordView& todo, const Date& today) {
  if (todo[4].empty() || isCompleted(todo[9])) return std::nullopt;
  const auto day = parseInt(todo[1]);
  const auto month = parseInt(todo[2]);
  if (!day || !month || *day != today.day || *month != today.month) return std::nullopt;
  if (!todo[3].empty()) {
    const auto year = parseInt(todo[3]);
    if (!year || *year != today.year) return std::nullopt;
  }
  const auto hour = parseInt(todo[4]);
  const auto minutes = todo[5].empty() ? std::optional<int>(0) : parseInt(todo[5]);
  if (!hour || !minutes || *hour < 0 || *hour > 23 || *minutes < 0 || *minutes > 59) {
    return std::nullopt;
  }
  return *hour * 60 + *minutes;
}

std::string alarmKey(const RecordView& todo) {
  std::string text;
  for (int field : {1, 2, 3, 4, 5}) {
    const auto value = parseInt(todo[field]);
    text += value ? std::to_string(*value) : std::string(todo[field]);
    text += '\x1f';
  }
  text += todo[20];
  if (todo[20].empty()) {
    text += '\x1f';
    text += todo[7];
  }
  return hex16(fnv1a(text));
}

void FiredAlarms::startDay(const Date& today) {
  if (day_.year == today.year && day_.month == today.month && day_.day == today.day) return;
  day_ = today;
  keys_.clear();
}

std::string FiredAlarms::bytes() const {
  std::string out(kHeader);
  out += "\nday " + isoDate(day_) + "\n";
  for (const std::string& key : keys_) out += "fired " + key + "\n";
  return out;
}

bool FiredAlarms::parse(std::string_view bytes) {
  Date day;
  std::set<std::string> keys;
  bool header = false;
  bool dated = false;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (!header) {
      if (line != kHeader) return false;
      header = true;
    } else if (line.substr(0, 4) == "day ") {
      auto parsed = parseIsoDate(line.substr(4));
      if (!parsed || dated) return false;
      day = *parsed;
      dated = true;
    } else if (line.substr(0, 6) == "fired " && isHexKey(line.substr(6))) {
      keys.emplace(line.substr(6));
    } else {
      return false;
    }
  }
  if (!header || !dated) return false;
  day_ = day;
  keys_ = std::move(keys);
  return true;
}

std::string alarmStatePath(const std::string& dataPath) { return dataPath + ".alarms"; }

Status loadFiredAlarms(const std::string& path, const Date& today, FiredAlarms& fired) {
  fired = FiredAlarms();
  fired.startDay(today);
  std::string bytes;
  const FileRead read = readWholeFile(path, bytes);
  if (read.outcome == ReadOutcome::missing) return Status::success();
  if (!read.ok()) return Status::failure(read.message);
  FiredAlarms parsed;
  if (!parsed.parse(bytes)) {
    return Status::failure("\"" + path +
                           "\" is not a list of the alarms that rang; it was left as it is.");
  }
  parsed.startDay(today);
  fired = std::move(parsed);
  return Status::success();
}

Status saveFiredAlarms(const std::string& path, const FiredAlarms& fired) {
  return writeFileAtomically(path, fired.bytes());
}

std::vector<DueAlarm> dueAlarms(const Store& store, const Date& today, int minuteNow,
                                const FiredAlarms& fired) {
  std::vector<DueAlarm> due;
  std::set<std::string> seen;  // two equal entries ring once
  for (int slot = 1; slot <= store.todoCount && slot <= kSlots; ++slot) {
    if (store.todos.isEmpty(slot)) continue;
    const RecordView todo = store.todos.view(slot);
    const auto minute = alarmMinute(todo, today);
    if (!minute || *minute > minuteNow) continue;
    std::string key = alarmKey(todo);
    if (fired.contains(key) || !seen.insert(key).second) continue;
    due.push_back(DueAlarm{slot, *minute, std::move(key)});
  }
  return due;
}

int findAlarmSlot(const Store& store, const std::string& key) {
  for (int slot = 1; slot <= store.todoCount && slot <= kSlots; ++slot) {
    if (!store.todos.isEmpty(slot) && alarmKey(store.todos.view(slot)) == key) return slot;
  }
  return 0;
}

}  // namespace almanox
