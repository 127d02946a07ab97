#include "search/month_calendar.h"

#include <algorithm>

#include "lang/easter.h"
#include "store/text.h"

namespace almanox {
namespace {

bool blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string::npos; }

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The day of `month` a day/month pair falls on in `year`: itself, or 28
// for a 29 February the year lacks; nothing when it is not a day of the
// month (or the month is another).
std::optional<int> dayInMonth(std::string_view dayText, std::string_view monthText, int year,
                              int month) {
  auto m = parseInt(monthText);
  if (!m || *m != month) return std::nullopt;
  auto d = parseInt(dayText);
  if (!d || *d < 1) return std::nullopt;
  if (month == 2 && *d == 29 && !leap(year)) return 28;
  if (*d > daysInMonth(year, month)) return std::nullopt;
  return *d;
}

bool before(const Date& a, const Date& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

}  // namespace

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

int MonthDay::count(TodoMark mark) const {
  return static_cast<int>(std::count_if(todos.begin(), todos.end(),
                                        [&](const MonthTodo& t) { return t.mark == mark; }));
}

bool MonthDay::empty() const {
  return birthdays.empty() && nameDays.empty() && calendarNameDays.empty() && holidays.empty() &&
         todos.empty();
}

std::vector<MonthDay> buildMonth(const Store& store, int year, int month, const Date& today,
                                 const MonthOptions& options) {
  std::vector<MonthDay> days(static_cast<std::size_t>(daysInMonth(year, month)));
  if (days.empty()) return days;
  const int first = weekday(Date{year, month, 1});
  for (std::size_t i = 0; i < days.size(); ++i) {
    days[i].date = Date{year, month, static_cast<int>(i) + 1};
    days[i].weekday = (first + static_cast<int>(i)) % 7;
  }
  auto at = [&](int day) -> MonthDay& { return days[static_cast<std::size_t>(day - 1)]; };

  if (options.holidays) {
    for (const Holiday& holiday : greekPublicHolidays(year)) {
      if (holiday.date.month == month) at(holiday.date.day).holidays.push_back(holiday);
    }
  }
  if (options.calendar) {
    for (const namedays::Name& name : namedays::allNames()) {
      for (const namedays::Celebration& c : namedays::celebrationsIn(name, year)) {
        if (c.date.month != month) continue;
        std::vector<const namedays::Name*>& names = at(c.date.day).celebrated;
        if (names.empty() || names.back() != &name) names.push_back(&name);
      }
    }
  }

  const int contacts = std::min(store.contactCount, kSlots);
  for (int slot = 1; slot <= contacts; ++slot) {
    const RecordView c = store.contacts.view(slot);
    if (auto day = dayInMonth(c[10], c[11], year, month)) {
      MonthBirthday birthday{slot, std::nullopt};
      if (auto born = parseInt(c[12]); born && *born > 0 && *born <= year) {
        birthday.age = year - *born;
      }
      at(*day).birthdays.push_back(birthday);
    }
    if (auto day = dayInMonth(c[13], c[14], year, month)) at(*day).nameDays.push_back(slot);
    if (options.calendar && !c[2].empty() && blank(c[13]) && blank(c[14])) {
      if (const namedays::Name* name = namedays::findName(c[2])) {
        for (const namedays::Celebration& celebration : namedays::celebrationsIn(*name, year)) {
          if (celebration.date.month != month) continue;
          at(celebration.date.day).calendarNameDays.push_back({slot, celebration});
        }
      }
    }
  }

  const int todos = std::min(store.todoCount, kSlots);
  for (int slot = 1; slot <= todos; ++slot) {
    const RecordView t = store.todos.view(slot);
    auto m = parseInt(t[2]);
    if (!m || *m != month) continue;
    MonthTodo todo{slot, TodoMark::due, blank(t[3]), false};
    if (!todo.yearless) {
      auto y = parseInt(t[3]);
      if (y && *y != year) continue;
      if (!y) todo.notADate = true;  // a year that is not a number
    }
    std::optional<int> day;
    if (!todo.notADate) {
      if (todo.yearless) {
        day = dayInMonth(t[1], t[2], year, month);
      } else {
        auto d = parseInt(t[1]);
        if (d && *d >= 1 && *d <= daysInMonth(year, month)) day = *d;
      }
    }
    if (!day) todo.notADate = true;
    if (t[9] == "YES") {
      todo.mark = TodoMark::completed;
    } else if (day && !todo.yearless && before(Date{year, month, *day}, today)) {
      todo.mark = TodoMark::overdue;
    }
    at(day.value_or(1)).todos.push_back(todo);
  }
  return days;
}

}  // namespace almanox
