#include "tasks/ical.h"

#include <libical/ical.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "store/cp1253.h"
#include "store/date.h"
#include "store/uid.h"
#include "tasks/todo_texts.h"

namespace almanox::ical {
namespace {

struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool realDay(int year, int month, int day) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  int days = kDays[month - 1];
  if (month == 2 && year > 0 && !isLeap(year)) days = 28;
  return day <= days;
}

std::string utf8(std::string_view table) { return cp1253::toUtf8(table); }

std::optional<icaltimetype> dueOf(const RecordView& todo) {
  auto day = parseInt(todo[1]);
  auto month = parseInt(todo[2]);
  auto year = parseInt(todo[3]);
  if (!day || !month || !year || *year < 1 || *year > 9999 || !realDay(*year, *month, *day)) {
    return std::nullopt;
  }
  icaltimetype t = icaltime_null_time();
  t.year = *year;
  t.month = *month;
  t.day = *day;
  auto hour = todo[4].empty() ? std::nullopt : parseInt(todo[4]);
  auto minute = todo[5].empty() ? std::nullopt : parseInt(todo[5]);
  if (hour && *hour >= 0 && *hour <= 23 &&
      (todo[5].empty() || (minute && *minute >= 0 && *minute <= 59))) {
    t.is_date = 0;
    t.hour = *hour;
    t.minute = minute ? *minute : 0;
  } else {
    t.is_date = 1;
  }
  return t;
}

icaltimetype stampOf(std::time_t now) {
  return icaltime_from_timet_with_zone(now, 0, icaltimezone_get_utc_timezone());
}

icalcomponent* todoComponent(const RecordView& todo, std::string_view uid, std::time_t now) {
  icalcomponent* c = icalcomponent_new(ICAL_VTODO_COMPONENT);
  icalcomponent_add_property(c, icalproperty_new_uid(std::string(uid).c_str()));
  icalcomponent_add_property(c, icalproperty_new_dtstamp(stampOf(now)));
  if (!todo[7].empty())
    icalcomponent_add_property(c, icalproperty_new_summary(utf8(todo[7]).c_str()));
  if (!todo[8].empty()) {
    icalcomponent_add_property(c, icalproperty_new_description(utf8(todo[8]).c_str()));
  }
  if (!todo[6].empty()) {
    icalcomponent_add_property(c, icalproperty_new_categories(utf8(todo[6]).c_str()));
  }
  icalcomponent_add_property(
      c, icalproperty_new_status(isCompleted(todo[9]) ? ICAL_STATUS_COMPLETED
                                                      : ICAL_STATUS_NEEDSACTION));
  if (auto due = dueOf(todo)) icalcomponent_add_property(c, icalproperty_new_due(*due));
  return c;
}

icalcomponent* newCalendar() {
  icalcomponent* cal = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
  icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
  icalcomponent_add_property(cal, icalproperty_new_prodid("-//Portable Almanox//EN"));
  return cal;
}

// A yearly all-day event on day/month, from `year` on.
icalcomponent* yearlyEvent(int year, int month, int day, const std::string& summary,
                           const std::string& category, const std::string& uid, std::time_t now) {
  icalcomponent* e = icalcomponent_new(ICAL_VEVENT_COMPONENT);
  icalcomponent_add_property(e, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(e, icalproperty_new_dtstamp(stampOf(now)));
  icaltimetype start = icaltime_null_date();
  start.year = year;
  start.month = month;
  start.day = day;
  icaltimetype end = start;
  icaltime_adjust(&end, 1, 0, 0, 0);
  icalcomponent_add_property(e, icalproperty_new_dtstart(start));
  icalcomponent_add_property(e, icalproperty_new_dtend(end));
  struct icalrecurrencetype rule;
  icalrecurrencetype_clear(&rule);
  rule.freq = ICAL_YEARLY_RECURRENCE;
  icalcomponent_add_property(e, icalproperty_new_rrule(rule));
  icalcomponent_add_property(e, icalproperty_new_summary(summary.c_str()));
  icalcomponent_add_property(e, icalproperty_new_categories(category.c_str()));
  icalcomponent_add_property(e, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  return e;
}

std::string nameOf(const RecordView& contact) {
  std::string name = utf8(contact[2]);
  if (!contact[1].empty()) name += (name.empty() ? "" : " ") + utf8(contact[1]);
  if (name.empty()) name = utf8(contact[15]);
  return name;
}

void addContactEvents(icalcomponent* cal, const RecordView& contact, const std::string& uid,
                      std::time_t now) {
  auto day = parseInt(contact[10]);
  auto month = parseInt(contact[11]);
  if (day && month && realDay(0, *month, *day)) {
    auto year = contact[12].empty() ? std::nullopt : parseInt(contact[12]);
    int y = year && *year >= 1 && *year <= 9999 && realDay(*year, *month, *day) ? *year : 0;
    // Without a year the series starts in a leap year, so that a birthday
    // on 29 February has a first day too.
    icalcomponent_add_component(
        cal, yearlyEvent(y > 0 ? y : 2000, *month, *day, "Birthday: " + nameOf(contact), "Birthday",
                         uidFromKey("birthday\x1f" + uid), now));
  }
  day = parseInt(contact[13]);
  month = parseInt(contact[14]);
  if (day && month && realDay(0, *month, *day)) {
    icalcomponent_add_component(cal, yearlyEvent(2000, *month, *day, "Name day: " + nameOf(contact),
                                                 "Name day", uidFromKey("nameday\x1f" + uid), now));
  }
}

std::string text(icalcomponent* cal) {
  char* bytes = icalcomponent_as_ical_string_r(cal);
  std::string out = bytes ? bytes : "";
  std::free(bytes);
  return out;
}

}  // namespace

std::string writeTodo(const RecordView& todo, std::string_view uid, std::time_t now) {
  Component cal(newCalendar());
  icalcomponent_add_component(cal.get(), todoComponent(todo, uid, now));
  return text(cal.get());
}

std::string writeCalendar(const Store& store, std::time_t now) {
  Component cal(newCalendar());
  std::vector<std::string> todoUids = recordUids(store.todos, RecordKind::todo);
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (store.todos.isEmpty(slot)) continue;
    icalcomponent_add_component(
        cal.get(),
        todoComponent(store.todos.view(slot), todoUids[static_cast<std::size_t>(slot)], now));
  }
  std::vector<std::string> contactUids = recordUids(store.contacts, RecordKind::contact);
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (store.contacts.isEmpty(slot)) continue;
    addContactEvents(cal.get(), store.contacts.view(slot),
                     contactUids[static_cast<std::size_t>(slot)], now);
  }
  return text(cal.get());
}

namespace {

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
