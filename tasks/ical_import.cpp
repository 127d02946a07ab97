#include "tasks/ical_import.h"

#include <sstream>

#include "store/datafile.h"

namespace almanox {
std::string todoImportSummary(const TodoImportPlan& plan) {
  std::ostringstream out;
  out << plan.todosRead << (plan.todosRead == 1 ? " to-do" : " to-dos") << " read";
  if (plan.daysRead > 0) {
    out << ", " << plan.daysRead
        << (plan.daysRead == 1 ? " birthday or name day" : " birthdays and name days");
  }
  out << "; " << plan.toAdd.size() << (plan.toAdd.size() == 1 ? " to-do" : " to-dos")
      << " would be added.\n";
  for (const std::string& name : plan.addNames) out << "  add: " << name << "\n";
  if (!plan.unheld.empty()) {
    out << "Not held (the to-do comes in without it):\n";
    for (const std::string& line : plan.unheld) out << "  " << line << "\n";
  }
  if (!plan.doubles.empty()) {
    out << plan.doubles.size() << " skipped as already held:\n";
    for (const std::string& line : plan.doubles) out << "  " << line << "\n";
  }
  if (!plan.noRoom.empty()) {
    out << plan.noRoom.size() << " left out: the to-do table is full:\n";
    for (const std::string& line : plan.noRoom) out << "  " << line << "\n";
  }
  if (plan.daysLeftOut > 0) {
    out << plan.daysLeftOut
        << (plan.daysLeftOut == 1 ? " birthday or name day" : " birthdays and name days")
        << " left out (--with-days takes them as yearly to-dos).\n";
  }
  if (plan.otherEvents > 0) {
    out << plan.otherEvents << (plan.otherEvents == 1 ? " event" : " events")
        << " left out (only to-dos come in).\n";
  }
  for (const std::string& problem : plan.problems) out << "Problem: " << problem << "\n";
  return out.str();
}

Status addImportedTodos(Store& store, const TodoImportPlan& plan, TodoImportUndo& undo) {
  if (Status writable = checkWritable(store); !writable.ok()) return writable;
  undo = TodoImportUndo{};
  undo.todoCount = store.todoCount;
  int free = 0;
  for (int slot = 1; slot <= kSlots; ++slot) free += store.todos.isEmpty(slot) ? 1 : 0;
  if (static_cast<int>(plan.toAdd.size()) > free) {
    return Status::failure("The to-do table has room for " + std::to_string(free) +
                           " more; nothing was imported.");
  }
  int slot = 1;
  for (const human& r : plan.toAdd) {
    while (!store.todos.isEmpty(slot)) ++slot;
    store.todos.setRecord(slot, r);
    undo.filled.push_back(slot);
    if (slot > store.todoCount) store.todoCount = slot;
  }
  return Status::success();
}

void undoTodoImport(Store& store, TodoImportUndo&& undo) {
  for (int slot : undo.filled) store.todos.clearSlot(slot);
  store.todoCount = undo.todoCount;
}

}  // namespace almanox
