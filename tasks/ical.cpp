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

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool realDay(int year, int month, int day) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  int days = kDays[month - 1];
  if (month == 2 && year > 0 && !isLeap(year)) days = 28;
  return day <= days;
}

struct Due {
  int year = 0, month = 0, day = 0, hour = -1, minute = 0;
};

// The due day of a to-do, and its time when hour and minutes make one.
std::optional<Due> dueDate(const RecordView& todo) {
  auto day = parseInt(todo[1]);
  auto month = parseInt(todo[2]);
  auto year = parseInt(todo[3]);
  if (!day || !month || !year || *year < 1 || *year > 9999 || !realDay(*year, *month, *day)) {
    return std::nullopt;
  }
  Due due{*year, *month, *day};
  auto hour = todo[4].empty() ? std::nullopt : parseInt(todo[4]);
  auto minute = todo[5].empty() ? std::nullopt : parseInt(todo[5]);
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
    if (due->hour < 0) {
      lines.line(DateLine("DUE;VALUE=DATE:", due->year, due->month, due->day).view());
    } else {
      // A floating time: the table holds the wall-clock time of the place
      // the user is in, whatever that is.
      DateLine line("DUE:", due->year, due->month, due->day);
      line.addTime(due->hour, due->minute);
      lines.line(line.view());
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

}  // namespace almanox::ical
