#pragma once

// The alarms of the to-do list: a to-do with a time rings once on its day,
// when its time comes, unless it is completed. Which alarms have rung today
// is kept in a small state file beside the data file, so that a restart on
// the same day does not ring them again. Only the windows read the clock;
// the core is given the date and the minute.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "store/date.h"
#include "store/records.h"
#include "store/status.h"

namespace almanox {

// The minute of the day (0..1439) at which the to-do rings on `today`, or
// nothing: when it has no time (no hour, or an hour or minutes that are not
// a time of day), is completed, or is not dated `today`. The day and the
// month must be today's; the year too, when one is given (a to-do without a
// year rings on its day every year, as the searches find it every year).
std::optional<int> alarmMinute(const RecordView& todo, const Date& today);

// A name for one alarm that stays when the entry moves to another slot:
// made of its date and time and its registration stamp (and, when it has no
// stamp, its description). Sixteen hexadecimal digits.
std::string alarmKey(const RecordView& todo);

// The alarms that rang on one day.
class FiredAlarms {
 public:
  // Starts `today` afresh when the list is of another day.
  void startDay(const Date& today);
  const Date& day() const { return day_; }
  bool contains(const std::string& key) const { return keys_.count(key) != 0; }
  void add(const std::string& key) { keys_.insert(key); }
  std::size_t size() const { return keys_.size(); }

  // The state file's bytes, and back. parse() fails, changing nothing, on
  // bytes that are not such a file.
  std::string bytes() const;
  bool parse(std::string_view bytes);

 private:
  Date day_;
  std::set<std::string> keys_;
};

// "info.alx" + ".alarms": the state file beside the data file.
std::string alarmStatePath(const std::string& dataPath);

// Reads the state file into `fired` for `today` (a list of another day is
// dropped). A missing file is an empty list. A file that cannot be read, or
// is not a state file, fails with the reason and leaves `fired` empty for
// `today`: it must then not be written over.
Status loadFiredAlarms(const std::string& path, const Date& today, FiredAlarms& fired);
// Replaces the state file whole, through the atomic writer.
Status saveFiredAlarms(const std::string& path, const FiredAlarms& fired);

// One alarm that is due.
struct DueAlarm {
  int slot = 0;
  int minute = 0;  // of the day
  std::string key;
};

// The to-dos of `today` whose minute is at most `minuteNow` and whose alarm
// has not rung, in slot order.
std::vector<DueAlarm> dueAlarms(const Store& store, const Date& today, int minuteNow,
                                const FiredAlarms& fired);

// The slot of the to-do whose alarm is `key`, 0 when none is.
int findAlarmSlot(const Store& store, const std::string& key);

}  // namespace almanox
