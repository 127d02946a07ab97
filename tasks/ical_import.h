#pragma once

// To-dos brought in from an iCalendar file, Qt-free (core): the same two
// steps as the vCard import, so that the user sees what would happen before
// anything is written, and either all of it happens or none.
//
//   TodoImportPlan plan = planTodoImport(store, fileBytes, stamp, withDays, now);
//   todoImportSummary(plan)             // what would be added, skipped, not held
//   TodoImportUndo undo;
//   addImportedTodos(store, plan, undo);  // into the first free slots
//   if (!saved) undoTodoImport(store, std::move(undo));  // back as it was
//
// Each VTODO becomes a to-do (see tasks/ical.h: SUMMARY, DESCRIPTION, DUE
// in local time, STATUS/COMPLETED); CATEGORIES is the type when it names
// one of the six types, and is reported otherwise; RELATED-TO is ignored.
// The yearly events of birthdays and name days come in as year-less
// to-dos only when `withDays` asks for them. A to-do is skipped as a double
// when one already held, or earlier in the file, has the same description,
// for whom and date; so importing one file twice adds nothing the second
// time, and the program's own export read back adds nothing either.

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"
#include "store/status.h"

namespace almanox {

struct TodoImportPlan {
  int todosRead = 0;
  int daysRead = 0;                   // birthday and name-day events taken
  int daysLeftOut = 0;                // ... left out, not asked for
  int otherEvents = 0;                // events that are neither
  std::vector<human> toAdd;           // ready to store: field 20 set
  std::vector<std::string> addNames;  // UTF-8, one for each of toAdd
  std::vector<std::string> unheld;    // UTF-8: "name: PROPERTY: value (reason)"
  std::vector<std::string> doubles;   // UTF-8: the name and what it doubles
  std::vector<std::string> noRoom;    // UTF-8: to-dos past the 5000th slot
  std::vector<std::string> problems;  // UTF-8: what is not iCalendar

  bool losesAnything() const { return !unheld.empty() || !noRoom.empty(); }
};

// `stamp` (code page 1253) becomes each added to-do's registration stamp,
// followed by " #" and a number that no held stamp has, so that each has a
// UID of its own.
TodoImportPlan planTodoImport(const Store& store, std::string_view fileBytes,
                              std::string_view stamp, bool withDays, std::time_t now);

// Several lines (UTF-8): how many would be added, what cannot be held, the
// doubles and the rest.
std::string todoImportSummary(const TodoImportPlan& plan);

struct TodoImportUndo {
  std::vector<int> filled;  // the slots the import filled
  int todoCount = 0;
};

// Puts the planned to-dos into the first free slots and raises the to-do
// count. Refused (nothing added) when the store is read-only or the plan
// no longer fits.
Status addImportedTodos(Store& store, const TodoImportPlan& plan, TodoImportUndo& undo);
void undoTodoImport(Store& store, TodoImportUndo&& undo);

}  // namespace almanox
