#include "tasks/todo_texts.h"

#include "search/date_search.h"
#include "store/text.h"

namespace almanox {

std::string todoDateCell(const RecordView& todo) { return todoDateCell(todo, todo[6]); }

std::string todoDateCell(const RecordView& todo, std::string_view type) {
  const std::string_view day = todo[1], month = todo[2], year = todo[3];
  const std::string_view hour = todo[4], minutes = todo[5];
  if (hour.empty() || minutes.empty()) return concat(day, "/", month, "/", year, " ->", type);
  return concat(day, "/", month, "/", year, " ", hour, ":", minutes, " ->", type);
}

std::string todoGridCell(const RecordView& todo, int column) {
  return todoGridCell(todo, column, todo[6]);
}

std::string todoGridCell(const RecordView& todo, int column, std::string_view shownType) {
  switch (column) {
    case 0:
      if (todo[1].empty() && todo[2].empty() && todo[3].empty()) return {};
      return concat(todo[1], "/", todo[2], "/", todo[3]);
    case 1:
      return todoTimeText(todo[4], todo[5]);
    case 2:
      return std::string(shownType);
    case 3:
      return std::string(todo[8]);
    case 4:
      return std::string(todo[7]);
    default:
      return {};
  }
}

std::string todoTimeText(std::string_view hour, std::string_view minutes) {
  if (hour.empty() || minutes.empty()) return {};
  const std::optional<int> h = parseInt(hour);
  const std::optional<int> m = parseInt(minutes);
  if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59) return concat(hour, ":", minutes);
  auto two = [](int n) {
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  };
  return two(*h) + ":" + two(*m);
}

std::optional<int> todoTimeKey(const RecordView& todo) {
  const std::optional<int> h = parseInt(todo[4]);
  const std::optional<int> m = parseInt(todo[5]);
  if (!h || !m) return std::nullopt;
  return *h * 100 + *m;
}

std::optional<long long> todoDueKey(const RecordView& todo) {
  const std::optional<int> day = parseInt(todo[1]);
  const std::optional<int> month = parseInt(todo[2]);
  if (!day || !month) return std::nullopt;
  const long long year = parseInt(todo[3]).value_or(0);
  const long long hour = parseInt(todo[4]).value_or(0);
  const long long minutes = parseInt(todo[5]).value_or(0);
  return (((year * 100 + *month) * 100 + *day) * 100 + hour) * 100 + minutes;
}

bool todoOverdue(const RecordView& todo, const Date& today, std::optional<int> minutesNow) {
  if (isCompleted(todo[9])) return false;
  const std::optional<int> day = parseInt(todo[1]);
  const std::optional<int> month = parseInt(todo[2]);
  if (!day || !month) return false;
  const std::optional<int> year = parseInt(todo[3]);
  if (!dueByToday(*day, *month, year, today)) return false;
  const bool dueToday =
      *day == today.day && *month == today.month && (!year || *year == today.year);
  if (dueToday && minutesNow) {
    if (const std::optional<int> at = todoTimeKey(todo)) return *at <= *minutesNow;
  }
  return true;
}

std::string todoForWhom(std::string_view lastName, std::string_view firstName) {
  if (lastName.empty() && firstName.empty()) return {};
  return concat(lastName, " ", firstName);
}

}  // namespace almanox
