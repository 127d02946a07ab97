#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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

constexpr short kEnd = ICAL_RECURRENCE_ARRAY_MAX;
constexpr std::string_view kFieldsProperty = "X-ALMANOX-DUE-FIELDS";

icalproperty* xProperty(icalcomponent* c, std::string_view name) {
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY)) {
    const char* x = icalproperty_get_x_name(p);
    if (x && name == x) return p;
  }
  return nullptr;
}

// Whether the BY list `list` holds just `value` (kEnd: holds nothing).
bool byList(const short* list, short value) {
  return value == kEnd ? list[0] == kEnd : list[0] == value && list[1] == kEnd;
}

// A rule that only says "every year on this day": what a to-do without a
// year is. A yearly 29 February comes as the last day of February.
bool yearlyOnly(const icalrecurrencetype& r, bool& leapDay) {
  if (r.freq != ICAL_YEARLY_RECURRENCE || r.interval > 1 || r.count != 0 ||
      !icaltime_is_null_time(r.until)) {
    return false;
  }
  const bool plain = byList(r.by_month, kEnd) && byList(r.by_month_day, kEnd);
  leapDay = byList(r.by_month, 2) && byList(r.by_month_day, -1);
  return (plain || leapDay) && byList(r.by_second, kEnd) && byList(r.by_minute, kEnd) &&
         byList(r.by_hour, kEnd) && byList(r.by_day, kEnd) && byList(r.by_year_day, kEnd) &&
         byList(r.by_week_no, kEnd) && byList(r.by_set_pos, kEnd);
}

// A time as the machine's clock shows it: times with a zone (a TZID, or
// UTC) are converted; floating times and dates are wall-clock already.
icaltimetype local(icaltimetype t) {
  if (icaltime_is_date(t) || t.zone == nullptr) return t;
  const std::time_t at = icaltime_as_timet_with_zone(t, t.zone);
  std::tm tm{};
  localtime_r(&at, &tm);
  icaltimetype out = icaltime_null_time();
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  return out;
}

std::string twoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

void putDue(human& record, icaltimetype due, bool withYear) {
  record[1] = std::to_string(due.day);
  record[2] = std::to_string(due.month);
  record[3] = withYear ? std::to_string(due.year) : std::string();
  if (!icaltime_is_date(due)) {
    // Minutes as the editor writes them ("00", "05"): 12:05, not 12:5.
    record[4] = std::to_string(due.hour);
    record[5] = twoDigits(due.minute);
  }
}

bool sameDay(icaltimetype a, icaltimetype b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// The occurrences of a series that are settled: excluded (EXDATE), or
// completed or cancelled in an exception of their own (RECURRENCE-ID).
struct Settled {
  std::vector<icaltimetype> days;
  bool has(icaltimetype t) const {
    for (const icaltimetype& d : days) {
      if (sameDay(d, t)) return true;
    }
    return false;
  }
};

// The first occurrence of the series from `start` on or after the local
// day of `now` that is not settled; null when the series has none left.
icaltimetype nextOccurrence(const icalrecurrencetype& rule, icaltimetype start,
                            const Settled& settled, std::time_t now) {
  std::tm today{};
  localtime_r(&now, &today);
  icaltimetype from = icaltime_null_date();
  from.year = today.tm_year + 1900;
  from.month = today.tm_mon + 1;
  from.day = today.tm_mday;
  icalrecur_iterator* it = icalrecur_iterator_new(rule, start);
  if (it == nullptr) return icaltime_null_time();
  icaltimetype found = icaltime_null_time();
  // A bound, for rules that never reach today (every second since 1970).
  for (int step = 0; step < 100000; ++step) {
    icaltimetype t = icalrecur_iterator_next(it);
    if (icaltime_is_null_time(t)) break;
    if (settled.has(local(t))) continue;
    if (icaltime_compare_date_only(local(t), from) >= 0) {
      found = t;
      break;
    }
  }
  icalrecur_iterator_free(it);
  return found;
}

// Done: STATUS:COMPLETED, or a COMPLETED time without any STATUS (some
// servers and clients write only that).
bool isDone(icalcomponent* c) {
  if (icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY)) {
    return icalcomponent_get_status(c) == ICAL_STATUS_COMPLETED;
  }
  return icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY) != nullptr;
}

void readTodo(icalcomponent* c, const std::vector<icalcomponent*>& exceptions, std::time_t now,
              ParsedTodos& out) {
  ParsedTodo todo;
  TodoBuilder b{todo};
  if (const char* uid = icalcomponent_get_uid(c)) todo.uid = uid;
  b.put(7, icalcomponent_get_summary(c), "SUMMARY");
  b.put(8, icalcomponent_get_description(c), "DESCRIPTION");
  if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY)) {
    b.put(6, icalproperty_get_categories(p), "CATEGORIES");
  }
  todo.record[9] = isDone(c) ? kCompletedYes : kCompletedNo;
  bool knownStart = false;
  icalproperty* dueLine = icalcomponent_get_first_property(c, ICAL_DUE_PROPERTY);
  icalproperty* ruleLine = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY);
  if (dueLine) {
    icaltimetype due = icalcomponent_get_due(c);
    if (!icaltime_is_null_time(due)) {
      if (!icaltime_is_date(due) && due.zone == nullptr &&
          icalproperty_get_first_parameter(dueLine, ICAL_TZID_PARAMETER)) {
        const char* tzid = icalproperty_get_parameter_as_string(dueLine, "TZID");
        todo.unheld.push_back(std::string("DUE: time zone ") + (tzid ? tzid : "?") +
                              " is not known here; taken as the local time");
      }
      bool leapDay = false;
      const icalrecurrencetype rule =
          ruleLine ? icalproperty_get_rrule(ruleLine) : icalrecurrencetype{};
      if (ruleLine && yearlyOnly(rule, leapDay) && exceptions.empty() &&
          !icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY) &&
          !icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY)) {
        // Every year on this day: a to-do without a year.
        icaltimetype at = local(due);
        if (leapDay) at.day = 29;
        putDue(todo.record, at, false);
        knownStart = true;
        ruleLine = nullptr;
      } else if (ruleLine) {
        // A series comes in as its next open occurrence; the rule and its
        // exceptions stay with the server's copy.
        todo.recurring = true;
        icalrecurrencetype written = rule;
        if (char* text = icalrecurrencetype_as_string_r(&written)) {
          todo.record[kSeriesField] = text;
          icalmemory_free_buffer(text);
        }
        icaltimetype start = icalcomponent_get_dtstart(c);
        if (icaltime_is_null_time(start)) start = due;
        const int offset = icaldurationtype_as_int(icaltime_subtract(due, start));
        Settled settled;
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
          settled.days.push_back(local(icalproperty_get_exdate(p)));
        }
        for (icalcomponent* e : exceptions) {
          if (isDone(e) || (icalcomponent_get_first_property(e, ICAL_STATUS_PROPERTY) &&
                            icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED)) {
            settled.days.push_back(local(icalcomponent_get_recurrenceid(e)));
          }
        }
        // A series completed as a whole has no open occurrence.
        icaltimetype next =
            isDone(c) ? icaltime_null_time() : nextOccurrence(rule, start, settled, now);
        if (!icaltime_is_null_time(next)) {
          // The occurrence is named in the form of the series' start.
          icalproperty* startLine = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
          if (startLine == nullptr) startLine = dueLine;
          todo.occurrence = "RECURRENCE-ID";
          if (icaltime_is_date(next)) {
            todo.occurrence += ";VALUE=DATE";
          } else if (const char* tzid = icalproperty_get_parameter_as_string(startLine, "TZID")) {
            todo.occurrence += std::string(";TZID=") + tzid;
          }
          todo.occurrence += std::string(":") + icaltime_as_ical_string(next);
          icaltimetype at = icaltime_add(next, icaldurationtype_from_int(offset));
          at.zone = next.zone;
          putDue(todo.record, local(at), true);
          todo.record[9] = kCompletedNo;
        } else {
          // The series is over: its last date, as the server has it.
          putDue(todo.record, local(due), true);
        }
        knownStart = true;
      } else {
        putDue(todo.record, local(due), true);
      }
    }
  } else if (icalproperty* kept = xProperty(c, kFieldsProperty)) {
    // What a due date cannot say, as this program wrote it.
    if (const char* value = icalproperty_get_x(kept)) {
      std::string_view rest(value);
      for (int f = 1; f <= 5; ++f) {
        const std::size_t cut = std::min(rest.find(';'), rest.size());
        todo.record[f] = std::string(rest.substr(0, cut));
        rest.remove_prefix(std::min(cut + 1, rest.size()));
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
      // How one to-do points at another; the table has no such links.
      case ICAL_RELATEDTO_PROPERTY:
        break;
      case ICAL_DTSTART_PROPERTY:
        if (knownStart) break;
        [[fallthrough]];
      case ICAL_RRULE_PROPERTY:
        if (icalproperty_isa(p) == ICAL_RRULE_PROPERTY && ruleLine == nullptr) break;
        [[fallthrough]];
      default: {
        const char* name = icalproperty_get_property_name(p);
        if (name && std::string_view(name) == kFieldsProperty) break;
        const char* value = icalproperty_get_value_as_string(p);
        todo.unheld.push_back(std::string(name ? name : "?") + ": " + (value ? value : "") +
                              (todo.recurring && icalproperty_isa(p) == ICAL_RRULE_PROPERTY
                                   ? " (held as its next date only)"
                                   : " (no field for it)"));
      }
    }
  }
  out.todos.push_back(std::move(todo));
}

bool startsWithWord(const char* text, std::string_view word) {
  if (text == nullptr) return false;
  std::string_view t(text);
  if (t.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(t[i])) !=
        std::tolower(static_cast<unsigned char>(word[i]))) {
      return false;
    }
  }
  return true;
}

// A birthday or name day: an all-day event that comes round every year.
void readEvent(icalcomponent* c, ParsedTodos& out) {
  icalproperty* rule = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY);
  const icaltimetype start = icalcomponent_get_dtstart(c);
  bool leapDay = false;
  bool day = false;
  for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY); p;
       p = icalcomponent_get_next_property(c, ICAL_CATEGORIES_PROPERTY)) {
    const char* category = icalproperty_get_categories(p);
    day = day || startsWithWord(category, "birthday") || startsWithWord(category, "name day");
  }
  const char* summary = icalcomponent_get_summary(c);
  day = day || startsWithWord(summary, "birthday") || startsWithWord(summary, "name day");
  if (!day || rule == nullptr || !yearlyOnly(icalproperty_get_rrule(rule), leapDay) ||
      icaltime_is_null_time(start) || !icaltime_is_date(start)) {
    ++out.otherEvents;
    return;
  }
  ParsedTodo todo;
  TodoBuilder b{todo};
  if (const char* uid = icalcomponent_get_uid(c)) todo.uid = uid;
  b.put(7, summary, "SUMMARY");
  todo.record[6] = "Reminder";
  todo.record[9] = kCompletedNo;
  icaltimetype at = start;
  if (leapDay) at.day = 29;
  putDue(todo.record, at, false);
  out.days.push_back(std::move(todo));
}

}  // namespace

ParsedTodos parseTodos(std::string_view bytes, std::time_t now) {
  ParsedTodos out;
  std::string owned(bytes);
  Component root(icalparser_parse_string(owned.c_str()));
  if (!root) {
    out.problems.push_back("The file is not iCalendar text that can be read.");
    return out;
  }
  std::vector<icalcomponent*> todos;
  if (icalcomponent_isa(root.get()) == ICAL_VTODO_COMPONENT) {
    todos.push_back(root.get());
  } else {
    for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VTODO_COMPONENT); c;
         c = icalcomponent_get_next_component(root.get(), ICAL_VTODO_COMPONENT)) {
      todos.push_back(c);
    }
  }
  // The exceptions of a series (RECURRENCE-ID) belong to the to-do of
  // their UID; they are no to-dos of their own.
  std::unordered_map<std::string, std::vector<icalcomponent*>> exceptions;
  std::vector<icalcomponent*> masters;
  for (icalcomponent* c : todos) {
    if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
      const char* uid = icalcomponent_get_uid(c);
      exceptions[uid ? uid : ""].push_back(c);
    } else {
      masters.push_back(c);
    }
  }
  static const std::vector<icalcomponent*> kNone;
  for (icalcomponent* c : masters) {
    const char* uid = icalcomponent_get_uid(c);
    auto found = exceptions.find(uid ? uid : "");
    if (found == exceptions.end()) {
      readTodo(c, kNone, now, out);
    } else {
      readTodo(c, found->second, now, out);
      exceptions.erase(found);
    }
  }
  if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
    for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT)) {
      readEvent(c, out);
    }
  }
  // An occurrence whose series is not in the text is a to-do by itself.
  for (icalcomponent* c : todos) {
    const char* uid = icalcomponent_get_uid(c);
    if (exceptions.count(uid ? uid : "")) readTodo(c, kNone, now, out);
  }
  for (icalproperty* p = icalcomponent_get_first_property(root.get(), ICAL_XLICERROR_PROPERTY); p;
       p = icalcomponent_get_next_property(root.get(), ICAL_XLICERROR_PROPERTY)) {
    out.problems.push_back(icalproperty_get_xlicerror(p));
  }
  return out;
}

}  // namespace almanox::ical
