#include "tasks/ical.h"

#include <libical/ical.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "store/content_line.h"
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

struct Due {
  int year = 0, month = 0, day = 0, hour = -1, minute = 0;
};

std::optional<Due> dueDate(const RecordView& todo) {
  std::optional<icaltimetype> t = dueOf(todo);
  if (!t) return std::nullopt;
  Due due{t->year, t->month, t->day, t->is_date ? -1 : t->hour, t->minute};
  return due;
}

std::string dateText(int year, int month, int day) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
}

// DTSTAMP: the moment of the export, in UTC.
std::string stampText(std::time_t now) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[24];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

void putTodo(ContentLines& lines, const RecordView& todo, std::string_view uid,
             const std::string& stamp) {
  lines.line("BEGIN:VTODO");
  lines.begin("UID");
  lines.raw(uid);
  lines.end();
  lines.begin("DTSTAMP");
  lines.raw(stamp);
  lines.end();
  auto put = [&](std::string_view name, std::string_view value) {
    if (value.empty()) return;
    lines.begin(name);
    lines.text(value);
    lines.end();
  };
  put("SUMMARY", todo[7]);
  put("DESCRIPTION", todo[8]);
  put("CATEGORIES", todo[6]);
  lines.line(isCompleted(todo[9]) ? "STATUS:COMPLETED" : "STATUS:NEEDS-ACTION");
  if (auto due = dueDate(todo)) {
    std::string date = dateText(due->year, due->month, due->day);
    if (due->hour < 0) {
      lines.line("DUE;VALUE=DATE:" + date);
    } else {
      // A floating time: the table holds the wall-clock time of the place
      // the user is in, whatever that is.
      char time[40];
      std::snprintf(time, sizeof time, "T%02d%02d00", due->hour, due->minute);
      lines.line("DUE:" + date + time);
    }
  }
  lines.line("END:VTODO");
}

// A yearly all-day event on day/month, from `year` on.
void putYearlyEvent(ContentLines& lines, int year, int month, int day, std::string_view what,
                    std::string_view category, const RecordView& contact, const std::string& uid,
                    const std::string& stamp) {
  lines.line("BEGIN:VEVENT");
  lines.begin("UID");
  lines.raw(uid);
  lines.end();
  lines.begin("DTSTAMP");
  lines.raw(stamp);
  lines.end();
  const std::string start = dateText(year, month, day);
  lines.line("DTSTART;VALUE=DATE:" + start);
  // The day after, which is 1 March after 29 February.
  int endYear = year, endMonth = month, endDay = day + 1;
  if (!realDay(year, month, endDay)) {
    endDay = 1;
    if (++endMonth > 12) {
      endMonth = 1;
      ++endYear;
    }
  }
  lines.line("DTEND;VALUE=DATE:" + dateText(endYear, endMonth, endDay));
  lines.line("RRULE:FREQ=YEARLY");
  lines.begin("SUMMARY");
  lines.raw(what);
  if (!contact[2].empty() || !contact[1].empty()) {
    lines.text(contact[2]);
    if (!contact[2].empty() && !contact[1].empty()) lines.raw(" ");
    lines.text(contact[1]);
  } else {
    lines.text(contact[15]);
  }
  lines.end();
  lines.begin("CATEGORIES");
  lines.raw(category);
  lines.end();
  lines.line("TRANSP:TRANSPARENT");
  lines.line("END:VEVENT");
}

void putContactEvents(ContentLines& lines, const RecordView& contact, const std::string& uid,
                      const std::string& stamp) {
  auto day = parseInt(contact[10]);
  auto month = parseInt(contact[11]);
  if (day && month && realDay(0, *month, *day)) {
    auto year = contact[12].empty() ? std::nullopt : parseInt(contact[12]);
    int y = year && *year >= 1 && *year <= 9999 && realDay(*year, *month, *day) ? *year : 0;
    // Without a year the series starts in a leap year, so that a birthday
    // on 29 February has a first day too.
    putYearlyEvent(lines, y > 0 ? y : 2000, *month, *day, "Birthday: ", "Birthday", contact,
                   uidFromKey("birthday\x1f" + uid), stamp);
  }
  day = parseInt(contact[13]);
  month = parseInt(contact[14]);
  if (day && month && realDay(0, *month, *day)) {
    putYearlyEvent(lines, 2000, *month, *day, "Name day: ", "Name day", contact,
                   uidFromKey("nameday\x1f" + uid), stamp);
  }
}

void beginCalendar(ContentLines& lines) {
  lines.line("BEGIN:VCALENDAR");
  lines.line("VERSION:2.0");
  lines.line("PRODID:-//Portable Almanox//EN");
}

}  // namespace

std::string writeTodo(const RecordView& todo, std::string_view uid, std::time_t now) {
  std::string out;
  {
    ContentLines lines(out);
    beginCalendar(lines);
    putTodo(lines, todo, uid, stampText(now));
    lines.line("END:VCALENDAR");
  }
  return out;
}

void writeCalendar(const Store& store, std::time_t now,
                   const std::function<void(std::string_view)>& sink) {
  constexpr std::size_t kPiece = std::size_t{1} << 19;
  std::string buffer;
  buffer.reserve(kPiece + 8192);
  ContentLines lines(buffer);
  const std::string stamp = stampText(now);
  beginCalendar(lines);
  std::vector<std::string> todoUids = recordUids(store.todos, RecordKind::todo);
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (store.todos.isEmpty(slot)) continue;
    putTodo(lines, store.todos.view(slot), todoUids[static_cast<std::size_t>(slot)], stamp);
    lines.drainInto(sink, kPiece);
  }
  std::vector<std::string> contactUids = recordUids(store.contacts, RecordKind::contact);
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (store.contacts.isEmpty(slot)) continue;
    putContactEvents(lines, store.contacts.view(slot), contactUids[static_cast<std::size_t>(slot)],
                     stamp);
    lines.drainInto(sink, kPiece);
  }
  lines.line("END:VCALENDAR");
  lines.drainInto(sink, 1);
}

std::string writeCalendar(const Store& store, std::time_t now) {
  std::string out;
  writeCalendar(store, now, [&out](std::string_view piece) { out.append(piece); });
  return out;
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
