#include "cli/month_text.h"

#include <cstdio>
#include <vector>

#include "contacts/contact_grid_text.h"
#include "search/month_calendar.h"
#include "store/cp1253.h"

namespace almanox {
namespace {

constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::string utf8(std::string_view text) { return cp1253::toUtf8(text); }

std::string nameOf(const RecordView& contact) { return utf8(contactName(contact)); }

// "10:05": the minutes with their leading zero when they are a number.
std::string timeOf(const RecordView& todo) {
  if (todo[4].empty() && todo[5].empty()) return {};
  std::string minutes = utf8(todo[5]);
  if (minutes.size() == 1 && minutes[0] >= '0' && minutes[0] <= '9')
    minutes.insert(minutes.begin(), '0');
  std::string text = utf8(todo[4]);
  text += ':';
  text += minutes.empty() ? std::string_view("00") : std::string_view(minutes);
  return text;
}

std::string todoLine(const RecordView& t, const MonthTodo& todo) {
  std::string line = "To-do";
  if (todo.notADate) {
    line += " (its date " + utf8(t[1]) + "/" + utf8(t[2]);
    if (!t[3].empty()) {
      line += '/';
      line += utf8(t[3]);
    }
    line += " is not a date)";
  }
  const std::string time = timeOf(t);
  if (!time.empty()) {
    line += ' ';
    line += time;
  }
  if (!t[6].empty()) {
    line += ' ';
    line += utf8(t[6]);
  }
  if (!t[8].empty()) line += ", for " + utf8(t[8]);
  line += ": " + utf8(t[7]);
  if (todo.yearless) line += " (every year)";
  switch (todo.mark) {
    case TodoMark::overdue:
      line += " [overdue]";
      break;
    case TodoMark::completed:
      line += " [completed]";
      break;
    case TodoMark::due:
      break;
  }
  return line;
}

}  // namespace

std::string monthText(const Store& store, int year, int month, const Date& today) {
  const std::vector<MonthDay> days = buildMonth(store, year, month, today);
  std::string out;
  if (days.empty()) return out;
  const std::string title = std::string(kMonths[month - 1]) + " " + std::to_string(year);
  constexpr std::size_t kWidth = 27;  // seven columns of four, less the last blank
  out += std::string((kWidth - title.size()) / 2, ' ') + title + "\n";
  out += "Mo  Tu  We  Th  Fr  Sa  Su\n";
  const int lead = (days.front().weekday + 6) % 7;  // Monday first
  std::string line(static_cast<std::size_t>(lead) * 4, ' ');
  for (const MonthDay& day : days) {
    char cell[8];
    char mark = ' ';
    if (!day.holidays.empty()) {
      mark = '!';
    } else if (!day.empty()) {
      mark = '*';
    } else if (day.date.year == today.year && day.date.month == today.month &&
               day.date.day == today.day) {
      mark = '<';
    }
    std::snprintf(cell, sizeof cell, "%2d%c ", day.date.day, mark);
    line += cell;
    if (day.weekday == 0) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += line + "\n";
      line.clear();
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (!line.empty()) out += line + "\n";

  for (const MonthDay& day : days) {
    if (day.empty()) continue;
    std::vector<std::string> items;
    for (const Holiday& h : day.holidays) {
      std::string text = std::string("Holiday: ") + h.english + " (" + h.greek + ")";
      if (h.noteEnglish) text += "; " + std::string(h.noteEnglish);
      items.push_back(text);
    }
    for (const MonthBirthday& b : day.birthdays) {
      std::string text = "Birthday: " + nameOf(store.contacts.view(b.slot));
      if (b.age) text += ", " + std::to_string(*b.age) + " years";
      items.push_back(text);
    }
    for (int slot : day.nameDays) {
      items.push_back("Name day: " + nameOf(store.contacts.view(slot)));
    }
    for (const CalendarNameDay& c : day.calendarNameDays) {
      items.push_back("Name day (calendar, " + std::string(c.celebration.name->name) +
                      "): " + nameOf(store.contacts.view(c.slot)));
    }
    for (const MonthTodo& t : day.todos) items.push_back(todoLine(store.todos.view(t.slot), t));
    char head[32];
    std::snprintf(head, sizeof head, "%2d %s", day.date.day, kWeekdays[day.weekday]);
    out += "\n";
    bool first = true;
    for (const std::string& item : items) {
      out += (first ? std::string(head) + "   " : std::string(9, ' ')) + item + "\n";
      first = false;
    }
  }
  return out;
}

}  // namespace almanox
