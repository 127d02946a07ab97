#include <libical/ical.h>

#include <memory>
#include <string>

#include "store/cp1253.h"
#include "tasks/ical.h"
#include "tasks/todo_texts.h"

// Reading iCalendar goes through libical; kept apart from the writer, so
// that a program that only writes (almanox-cli) does not load libical and
// the ICU libraries it brings at each start.

namespace almanox::ical {
namespace {

struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct TodoBuilder {
  ParsedTodo& todo;

  bool put(int field, const char* value, const char* property) {
    if (value == nullptr || *value == '\0') return true;
    cp1253::EncodeResult r = cp1253::fromUtf8(value);
    if (!r.ok) {
      todo.unheld.push_back(std::string(property) + ": " + value + " (" + r.message + ")");
      return false;
    }
    todo.record[field] = r.bytes;
    return true;
  }
};

void readTodo(icalcomponent* c, ParsedTodos& out) {
  ParsedTodo todo;
  TodoBuilder b{todo};
  if (const char* uid = icalcomponent_get_uid(c)) todo.uid = uid;
  b.put(7, icalcomponent_get_summary(c), "SUMMARY");
  b.put(8, icalcomponent_get_description(c), "DESCRIPTION");
  if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY)) {
    b.put(6, icalproperty_get_categories(p), "CATEGORIES");
  }
  todo.record[9] =
      icalcomponent_get_status(c) == ICAL_STATUS_COMPLETED ? kCompletedYes : kCompletedNo;
  if (icalcomponent_get_first_property(c, ICAL_DUE_PROPERTY)) {
    icaltimetype due = icalcomponent_get_due(c);
    if (!icaltime_is_null_time(due)) {
      if (!icaltime_is_date(due) && due.zone && due.zone != icaltimezone_get_utc_timezone()) {
        // The table holds local wall-clock times.
        due = icaltime_convert_to_zone(due, nullptr);
      } else if (!icaltime_is_date(due) && icaltime_is_utc(due)) {
        due = icaltime_convert_to_zone(due, nullptr);
      }
      todo.record[1] = std::to_string(due.day);
      todo.record[2] = std::to_string(due.month);
      todo.record[3] = std::to_string(due.year);
      if (!icaltime_is_date(due)) {
        todo.record[4] = std::to_string(due.hour);
        todo.record[5] = std::to_string(due.minute);
      }
    }
  }
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
    switch (icalproperty_isa(p)) {
      case ICAL_UID_PROPERTY:
      case ICAL_DTSTAMP_PROPERTY:
      case ICAL_SUMMARY_PROPERTY:
      case ICAL_DESCRIPTION_PROPERTY:
      case ICAL_CATEGORIES_PROPERTY:
      case ICAL_STATUS_PROPERTY:
      case ICAL_DUE_PROPERTY:
      case ICAL_CREATED_PROPERTY:
      case ICAL_LASTMODIFIED_PROPERTY:
      case ICAL_SEQUENCE_PROPERTY:
      case ICAL_COMPLETED_PROPERTY:
      case ICAL_PERCENTCOMPLETE_PROPERTY:
        break;
      default: {
        const char* name = icalproperty_get_property_name(p);
        const char* value = icalproperty_get_value_as_string(p);
        todo.unheld.push_back(std::string(name ? name : "?") + ": " + (value ? value : "") +
                              " (no field for it)");
      }
    }
  }
  out.todos.push_back(std::move(todo));
}

}  // namespace

ParsedTodos parseTodos(std::string_view bytes) {
  ParsedTodos out;
  std::string owned(bytes);
  Component root(icalparser_parse_string(owned.c_str()));
  if (!root) {
    out.problems.push_back("The file is not iCalendar text that can be read.");
    return out;
  }
  auto visit = [&](icalcomponent* c) {
    if (icalcomponent_isa(c) == ICAL_VTODO_COMPONENT) readTodo(c, out);
  };
  if (icalcomponent_isa(root.get()) == ICAL_VTODO_COMPONENT) {
    visit(root.get());
  } else {
    for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VTODO_COMPONENT); c;
         c = icalcomponent_get_next_component(root.get(), ICAL_VTODO_COMPONENT)) {
      visit(c);
    }
  }
  for (icalproperty* p = icalcomponent_get_first_property(root.get(), ICAL_XLICERROR_PROPERTY); p;
       p = icalcomponent_get_next_property(root.get(), ICAL_XLICERROR_PROPERTY)) {
    out.problems.push_back(icalproperty_get_xlicerror(p));
  }
  return out;
}

}  // namespace almanox::ical
