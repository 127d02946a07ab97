#include "tasks/ical.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "store/content_line.h"
#include "store/cp1253.h"
#include "store/date.h"
#include "store/uid.h"
#include "tasks/todo_texts.h"

namespace almanox::ical {
namespace {

struct Due {
  int year = 0, month = 0, day = 0, hour = -1, minute = 0;
  bool yearless = false;  // a yearly to-do: day and month without a year
  bool leapDay = false;   // ... on 29 February
};

std::optional<int> field(std::string_view text) {
  return text.empty() ? std::nullopt : parseInt(text);
}

// The local date of `now`.
std::tm localDay(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// The first day/month on or after the local date of `now`: this year's or
// the next year's. The last day of February stands for 29 February, which
// is how a yearly 29 February comes round in the years between.
int nextYear(int month, int day, std::time_t now) {
  std::tm today = localDay(now);
  int year = today.tm_year + 1900;
  const int thisMonth = today.tm_mon + 1;
  if (month < thisMonth || (month == thisMonth && day < today.tm_mday)) ++year;
  return year;
}

// The due day of a to-do, and its time when hour and minutes make one.
std::optional<Due> dueDate(const RecordView& todo, std::time_t now) {
  auto day = field(todo[1]);
  auto month = field(todo[2]);
  auto year = field(todo[3]);
  if (!day || !month) return std::nullopt;
  Due due;
  if (!year && todo[3].empty()) {
    if (!realDay(0, *month, *day)) return std::nullopt;
    due.yearless = true;
    due.year = nextYear(*month, *day, now);
    due.month = *month;
    due.day = *day;
    due.leapDay = due.month == 2 && due.day == 29;
    if (due.leapDay && !isLeap(due.year)) due.day = 28;
  } else {
    if (!year || *year < 1 || *year > 9999 || !realDay(*year, *month, *day)) return std::nullopt;
    due.year = *year;
    due.month = *month;
    due.day = *day;
  }
  auto hour = field(todo[4]);
  auto minute = field(todo[5]);
  if (hour && *hour >= 0 && *hour <= 23 &&
      (todo[5].empty() || (minute && *minute >= 0 && *minute <= 59))) {
    due.hour = *hour;
    due.minute = minute ? *minute : 0;
  }
  return due;
}

// Writes `n` (0 <= n < 10^width) as `width` digits at `at`, as "%0*d" would,
// without a formatted print for each date of ten thousand events.
void putDigits(char* at, int n, int width) {
  for (int i = width - 1; i >= 0; --i) {
    at[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
}

// "YYYYMMDD" after `prefix`, in `text`; the whole as a view of it.
struct DateLine {
  char text[48];
  std::size_t size = 0;

  DateLine(std::string_view prefix, int year, int month, int day) {
    std::memcpy(text, prefix.data(), prefix.size());
    size = prefix.size();
    // The day after 31 December 9999 is in the year 10000.
    const int yearWidth = year >= 10000 ? 5 : 4;
    putDigits(text + size, year, yearWidth);
    size += static_cast<std::size_t>(yearWidth);
    putDigits(text + size, month, 2);
    putDigits(text + size + 2, day, 2);
    size += 4;
  }
  // "THHMM00" after the date.
  void addTime(int hour, int minute) {
    text[size] = 'T';
    putDigits(text + size + 1, hour, 2);
    putDigits(text + size + 3, minute, 2);
    text[size + 5] = '0';
    text[size + 6] = '0';
    size += 7;
  }
  std::string_view view() const { return {text, size}; }
};

// DTSTAMP: the moment of the export, in UTC.
std::string stampText(std::time_t now) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[24];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// The property that keeps what a due date line cannot say (31/2, a year
// of letters): the five fields as they are, so that another device that
// changes only the summary or ticks the to-do hands them back unchanged.
constexpr std::string_view kFieldsProperty = "X-ALMANOX-DUE-FIELDS";

bool plainAscii(std::string_view text) {
  for (char c : text) {
    if (c < 0x20 || c > 0x7E || c == ';' || c == ',' || c == '\\') return false;
  }
  return true;
}

void putDue(ContentLines& lines, const RecordView& todo, std::time_t now) {
  auto due = dueDate(todo, now);
  if (!due) {
    bool any = false, plain = true;
    for (int f = 1; f <= 5; ++f) {
      any = any || !todo[f].empty();
      plain = plain && plainAscii(todo[f]);
    }
    if (any && plain) {
      lines.begin(kFieldsProperty);
      for (int f = 1; f <= 5; ++f) {
        if (f > 1) lines.raw(";");
        lines.raw(todo[f]);
      }
      lines.end();
    }
    return;
  }
  if (due->hour < 0) {
    DateLine date("DUE;VALUE=DATE:", due->year, due->month, due->day);
    lines.line(date.view());
    if (due->yearless) {
      lines.line(DateLine("DTSTART;VALUE=DATE:", due->year, due->month, due->day).view());
    }
  } else {
    // The table holds the wall-clock time of the machine's zone; UTC says
    // the same moment to a client in any other zone.
    std::tm local{};
    local.tm_year = due->year - 1900;
    local.tm_mon = due->month - 1;
    local.tm_mday = due->day;
    local.tm_hour = due->hour;
    local.tm_min = due->minute;
    local.tm_isdst = -1;
    const std::time_t at = std::mktime(&local);
    std::tm utc{};
    gmtime_r(&at, &utc);
    DateLine line("DUE:", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    line.addTime(utc.tm_hour, utc.tm_min);
    line.text[line.size++] = 'Z';
    lines.line(line.view());
    if (due->yearless) {
      DateLine start("DTSTART:", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
      start.addTime(utc.tm_hour, utc.tm_min);
      start.text[start.size++] = 'Z';
      lines.line(start.view());
    }
  }
  if (due->yearless) {
    lines.line(due->leapDay ? "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1" : "RRULE:FREQ=YEARLY");
  }
}

void putTodo(ContentLines& lines, const RecordView& todo, std::string_view uid,
             const std::string& stamp, std::time_t now, bool edited) {
  lines.line("BEGIN:VTODO");
  lines.begin("UID");
  lines.raw(uid);
  lines.end();
  lines.begin("DTSTAMP");
  lines.raw(stamp);
  lines.end();
  if (edited) {
    lines.begin("LAST-MODIFIED");
    lines.raw(stamp);
    lines.end();
  }
  auto put = [&](std::string_view name, std::string_view value) {
    if (value.empty()) return;
    lines.begin(name);
    lines.text(value);
    lines.end();
  };
  put("SUMMARY", todo[7]);
  put("DESCRIPTION", todo[8]);
  put("CATEGORIES", todo[6]);
  if (isCompleted(todo[9])) {
    lines.line("STATUS:COMPLETED");
    // When it was ticked is not kept; the moment it is written is the
    // nearest the table knows.
    lines.begin("COMPLETED");
    lines.raw(stamp);
    lines.end();
    lines.line("PERCENT-COMPLETE:100");
  } else {
    lines.line("STATUS:NEEDS-ACTION");
  }
  putDue(lines, todo, now);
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
  lines.line(DateLine("DTSTART;VALUE=DATE:", year, month, day).view());
  // The day after, which is 1 March after 29 February.
  int endYear = year, endMonth = month, endDay = day + 1;
  if (!realDay(year, month, endDay)) {
    endDay = 1;
    if (++endMonth > 12) {
      endMonth = 1;
      ++endYear;
    }
  }
  lines.line(DateLine("DTEND;VALUE=DATE:", endYear, endMonth, endDay).view());
  // A yearly 29 February comes round on the last day of February, so that
  // it shows in the years between (a plain yearly rule skips them).
  lines.line(month == 2 && day == 29 ? "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1"
                                     : "RRULE:FREQ=YEARLY");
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
    putTodo(lines, todo, uid, stampText(now), now, true);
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
    putTodo(lines, store.todos.view(slot), todoUids[static_cast<std::size_t>(slot)], stamp, now,
            false);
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

std::string dueLines(const RecordView& todo, std::time_t now) {
  std::string out;
  {
    ContentLines lines(out);
    putDue(lines, todo, now);
  }
  return out;
}

std::vector<std::string> undatedTodos(const Store& store) {
  std::vector<std::string> out;
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (store.todos.isEmpty(slot)) continue;
    const RecordView todo = store.todos.view(slot);
    if (todo[1].empty() && todo[2].empty() && todo[3].empty()) continue;
    if (dueDate(todo, 0)) continue;
    std::string name = cp1253::toUtf8(todo[7]);
    if (name.empty()) name = cp1253::toUtf8(todo[8]);
    out.push_back((name.empty() ? "to-do of " + cp1253::toUtf8(todo[20]) : name) + " (" +
                  cp1253::toUtf8(todo[1]) + "/" + cp1253::toUtf8(todo[2]) + "/" +
                  cp1253::toUtf8(todo[3]) + ")");
  }
  return out;
}

std::string writeCalendar(const Store& store, std::time_t now) {
  std::string out;
  writeCalendar(store, now, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

}  // namespace almanox::ical
