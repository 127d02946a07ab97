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
      return todoDateCell(todo, shownType);
    case 1:
      return std::string(todo[8]);
    case 2:
      return std::string(todo[7]);
    default:
      return {};
  }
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

bool todoOverdue(const RecordView& todo, const Date& today) {
  if (isCompleted(todo[9])) return false;
  const std::optional<int> day = parseInt(todo[1]);
  const std::optional<int> month = parseInt(todo[2]);
  if (!day || !month) return false;
  return dueByToday(*day, *month, parseInt(todo[3]), today);
}

std::string todoForWhom(std::string_view lastName, std::string_view firstName) {
  if (lastName.empty() && firstName.empty()) return {};
  return concat(lastName, " ", firstName);
}

}  // namespace almanox
