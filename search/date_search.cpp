#include "search/date_search.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <optional>
#include <vector>

#include "lang/namedays.h"
#include "search/nameday_search.h"
#include "search/search_results.h"
#include "store/text.h"

namespace almanox {
namespace {

// The texts of fields 1 to `kLast` of one slot, found from the table's
// lengths once: cheaper than a RecordView of all 21 for a search that looks
// at a few fields of every slot.
template <int kLast>
class SlotTexts {
 public:
  SlotTexts(const Table& table, int slot) : spans_(table.texts(slot)) {
    const char* text = table.arenaBytes().data() + spans_.begin;
    for (std::size_t i = 0; i < kLast; ++i) {
      starts_[i] = text;
      text += spans_.lengths[i];
    }
  }
  std::string_view operator[](int field) const {
    assert(field >= 1 && field <= kLast);
    const auto i = static_cast<std::size_t>(field - 1);
    return {starts_[i], spans_.lengths[i]};
  }

 private:
  Table::TextSpans spans_;
  std::array<const char*, kLast> starts_;
};

// parseInt() of a day or month field; the one or two plain digits nearly
// every such field holds are read here without the general conversion.
std::optional<int> dayOrMonth(std::string_view text) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.size() == 1 && digit(text[0])) return text[0] - '0';
  if (text.size() == 2 && digit(text[0]) && digit(text[1])) {
    return (text[0] - '0') * 10 + (text[1] - '0');
  }
  return parseInt(text);
}

// How many days `day`/`month` lie after today (negative: before), reckoned
// within today's month, and across the year's end between December and
// January: a date of one of them is taken in the year nearest to today, so
// that on 31 December the 2nd of January is two days ahead, and on the 1st of
// January the 30th of December two days back. Nothing for any other month.
std::optional<long> daysAfterToday(long day, int month, const Date& today) {
  if (month == today.month) return day - today.day;
  if (day < 1 || day > 31) return std::nullopt;
  if (today.month == 12 && month == 1) return day + (31 - today.day);
  if (today.month == 1 && month == 12) return day - 31 - today.day;
  return std::nullopt;
}

// True when the day/month fields convert and the date falls within
// [day - before, day + after] of today (see daysAfterToday). The month is
// read first: it rules out nearly every record, and a record counts only
// when both fields convert either way.
template <typename Record>
bool fallsAround(const Record& record, int dayField, int monthField, const Date& today, int before,
                 int after) {
  auto month = dayOrMonth(record[monthField]);
  if (!month) return false;
  if (*month != today.month && !(today.month == 12 && *month == 1) &&
      !(today.month == 1 && *month == 12)) {
    return false;
  }
  auto day = dayOrMonth(record[dayField]);
  if (!day) return false;
  const std::optional<long> ahead = daysAfterToday(*day, *month, today);
  return ahead && -static_cast<long>(after) <= *ahead && *ahead <= before;
}

bool blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Birthdays, name days and to-dos around today (dateSearch), and with
// `calendar` the calendar's name days after them (addCalendarNameDays), the
// contacts read once for both. Returns the rows of the date search alone and
// the contacts the calendar found.
TodaysObligations searchAround(Store& store, const Date& today, int before, int after,
                               bool calendar) {
  clearSearchResults(store);
  const int contacts = std::min(store.contactCount, kSlots);
  const int todos = std::min(store.todoCount, kSlots);
  // The name days and the calendar's rows wait until every birthday has its
  // row, and the calendar's until every to-do has its.
  std::vector<int> nameDays;
  std::vector<CalendarNameDay> celebrating;
  for (int slot = 1; slot <= contacts; ++slot) {
    const SlotTexts<14> c(store.contacts, slot);
    if (fallsAround(c, 10, 11, today, before, after)) {
      addMatch(store, [&] {
        return seearch{
            1, slot, concat(c[10], "/", c[11], "/", c[12], " Birthday:", c[1], " ", c[2]), "", ""};
      });
    }
    if (fallsAround(c, 13, 14, today, before, after)) nameDays.push_back(slot);
    if (calendar && !c[2].empty() && blank(c[13]) && blank(c[14])) {
      if (const namedays::Name* name = namedays::findName(c[2])) {
        if (auto celebration = namedays::celebrationOn(*name, today)) {
          celebrating.push_back({slot, *celebration});
        }
      }
    }
  }
  for (int slot : nameDays) {
    const SlotTexts<14> c(store.contacts, slot);
    addMatch(store, [&] {
      return seearch{1, slot, concat(c[13], "/", c[14], "         Nameday:", c[1], " ", c[2]), "",
                     ""};
    });
  }
  int completed = 0;
  for (int slot = 1; slot <= todos; ++slot) {
    const SlotTexts<8> t(store.todos, slot);
    if (fallsAround(t, 1, 2, today, before, after)) {
      if (store.resultCount < kResultRows && store.todos.field(slot, 9) == "YES") ++completed;
      addMatch(store, [&] {
        return seearch{2, slot, concat(t[1], "/", t[2], "/", t[3], " ", t[6], ":", t[7], "-", t[8]),
                       "", ""};
      });
    }
  }
  TodaysObligations out;
  out.count = store.resultCount;
  out.completed = completed;
  out.celebrating = static_cast<int>(celebrating.size());
  for (const CalendarNameDay& match : celebrating) {
    addMatch(store, [&] {
      return seearch{1, match.slot,
                     calendarRowText(store.contacts.view(match.slot), match.celebration), "", ""};
    });
  }
  return out;
}

// Days since 1 January 1970 of a date in the proleptic Gregorian calendar;
// a day past the end of its month simply runs on into the next.
long long dayNumber(long long year, int month, long long day) {
  year -= month <= 2 ? 1 : 0;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

bool dueByToday(long day, int month, std::optional<int> year, const Date& today) {
  long long dueYear = today.year;
  if (year) {
    dueYear = *year;
  } else if (month >= 1 && month <= 12) {
    // The year that puts the date nearest to today: December's bill is
    // last year's in January, January's is next year's in December.
    const long long now = dayNumber(today.year, today.month, today.day);
    long long best = -1;
    for (long long y = today.year - 1; y <= today.year + 1; ++y) {
      const long long distance = std::llabs(dayNumber(y, month, day) - now);
      if (best < 0 || distance < best) {
        best = distance;
        dueYear = y;
      }
    }
  }
  if (dueYear != today.year) return dueYear < today.year;
  return month < today.month || (month == today.month && day <= today.day);
}

namespace {

struct DueDate {
  long day;
  int month;
  std::optional<int> year;
};

// Day and month as whole numbers, or nothing when either is not one; the
// year only when it is one.
std::optional<DueDate> dueDate(const RecordView& record) {
  auto day = parseInt(record[1]);
  if (!day) return std::nullopt;
  auto month = parseInt(record[2]);
  if (!month) return std::nullopt;
  return DueDate{*day, *month, parseInt(record[3])};
}

}  // namespace

void dateSearch(Store& store, const Date& today, int before, int after) {
  searchAround(store, today, before, after, false);
}

void overdueSearch(Store& store, const Date& today) {
  clearSearchResults(store);
  const int todos = std::min(store.todoCount, kSlots);
  for (int slot = 1; slot <= todos; ++slot) {
    const RecordView t = store.todos.view(slot);
    auto due = dueDate(t);
    if (!due || t[9] == "YES") continue;
    if (!dueByToday(due->day, due->month, due->year, today)) continue;
    addMatch(store, [&] {
      return seearch{2, slot,
                     concat(t[1], "/", t[2], "/", t[3], " To Do:", t[6], " ", t[7], " ", t[8]),
                     std::string(t[8]), std::string(t[7])};
    });
  }
}

int countObligations(Store& store, const Date& today) {
  dateSearch(store, today, 1, 1);
  return store.resultCount;
}

TodaysObligations countTodaysObligations(Store& store, const Date& today, bool calendar) {
  return searchAround(store, today, 1, 1, calendar);
}

std::string obligationsMessage(int count) {
  return " You have " + std::to_string(count) + " obligations Today!";
}

}  // namespace almanox
