#include <cctype>
#include <set>

#include "store/cp1253.h"
#include "tasks/ical.h"
#include "tasks/ical_import.h"

// Planning reads the file through libical; kept apart from the rest of the
// import, so that almanox-cli, which plans through the sync module, starts
// without libical.

namespace almanox {
namespace {

// The six types, as the data file holds them.
constexpr const char* kTypes[] = {"Reminder", "Meeting", "Payment", "Call", "Deadline", "Other"};

const char* typeOf(std::string_view category) {
  for (const char* type : kTypes) {
    std::string_view t(type);
    if (t.size() != category.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < t.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(t[i])) ==
             std::tolower(static_cast<unsigned char>(category[i]));
    }
    if (same) return type;
  }
  return nullptr;
}

std::string nameOf(const human& r) {
  std::string name = cp1253::toUtf8(r[7]);
  if (name.empty()) name = cp1253::toUtf8(r[8]);
  if (name.empty()) name = "(no description)";
  if (!r[1].empty() || !r[2].empty()) name += " (" + r[1] + "/" + r[2] + "/" + r[3] + ")";
  return name;
}

// What tells two to-dos apart: the description, for whom and the date.
std::string keyOf(std::string_view description, std::string_view whom, std::string_view day,
                  std::string_view month, std::string_view year) {
  std::string key;
  for (std::string_view part : {description, whom, day, month, year}) {
    key.append(part);
    key += '\x1f';
  }
  return key;
}

}  // namespace

TodoImportPlan planTodoImport(const Store& store, std::string_view fileBytes,
                              std::string_view stamp, bool withDays, std::time_t now) {
  TodoImportPlan plan;
  ical::ParsedTodos parsed = ical::parseTodos(fileBytes, now);
  plan.problems = parsed.problems;
  plan.todosRead = static_cast<int>(parsed.todos.size());
  plan.otherEvents = parsed.otherEvents;
  if (withDays) {
    plan.daysRead = static_cast<int>(parsed.days.size());
  } else {
    plan.daysLeftOut = static_cast<int>(parsed.days.size());
  }
  std::set<std::string> held;
  std::set<std::string> stamps;
  int free = 0;
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (store.todos.isEmpty(slot)) {
      ++free;
      continue;
    }
    RecordView r = store.todos.view(slot);
    held.insert(keyOf(r[7], r[8], r[1], r[2], r[3]));
    stamps.insert(std::string(r[20]));
  }
  int number = 0;
  auto take = [&](ical::ParsedTodo& todo) {
    human& r = todo.record;
    const std::string name = nameOf(r);
    if (!r[6].empty()) {
      if (const char* type = typeOf(r[6])) {
        r[6] = type;
      } else {
        plan.unheld.push_back(name + ": CATEGORIES: " + cp1253::toUtf8(r[6]) +
                              " (not one of the six types)");
        r[6].clear();
      }
    }
    for (const std::string& lost : todo.unheld) plan.unheld.push_back(name + ": " + lost);
    if (!held.insert(keyOf(r[7], r[8], r[1], r[2], r[3])).second) {
      plan.doubles.push_back(name + ": the same description, for whom and date as one held");
      return;
    }
    if (static_cast<int>(plan.toAdd.size()) >= free) {
      plan.noRoom.push_back(name);
      return;
    }
    std::string mine;
    do {
      mine = std::string(stamp) + " #" + std::to_string(++number);
    } while (stamps.count(mine));
    r[20] = mine;
    plan.addNames.push_back(name);
    plan.toAdd.push_back(r);
  };
  for (ical::ParsedTodo& todo : parsed.todos) take(todo);
  if (withDays) {
    for (ical::ParsedTodo& todo : parsed.days) take(todo);
  }
  return plan;
}

}  // namespace almanox
