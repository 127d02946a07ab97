#include "search/date_search.h"

#include <algorithm>
#include <cassert>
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

// True when the day/month fields convert and the date falls within
// [day - before, day + after] of today's month. The month is read first:
// it rules out nearly every record, and a record counts only when both
// fields convert either way.
template <typename Record>
bool fallsAround(const Record& record, int dayField, int monthField, const Date& today, int before,
                 int after) {
  auto month = dayOrMonth(record[monthField]);
  if (!month || *month != today.month) return false;
  auto day = dayOrMonth(record[dayField]);
  if (!day) return false;
  const long d = *day;
  return d - before <= today.day && today.day <= d + after;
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
  for (int slot = 1; slot <= todos; ++slot) {
    const SlotTexts<8> t(store.todos, slot);
    if (fallsAround(t, 1, 2, today, before, after)) {
      addMatch(store, [&] {
        return seearch{2, slot, concat(t[1], "/", t[2], "/", t[3], " ", t[6], ":", t[7], "-", t[8]),
                       "", ""};
      });
    }
  }
  TodaysObligations out;
  out.count = store.resultCount;
  out.celebrating = static_cast<int>(celebrating.size());
  for (const CalendarNameDay& match : celebrating) {
    addMatch(store, [&] {
      return seearch{1, match.slot,
                     calendarRowText(store.contacts.view(match.slot), match.celebration), "", ""};
    });
  }
  return out;
}

struct DayAndMonth {
  long day;
  int month;
};

// Both fields as whole numbers, or nothing when either is not one.
std::optional<DayAndMonth> dayAndMonth(const RecordView& record, int dayField, int monthField) {
  auto day = parseInt(record[dayField]);
  if (!day) return std::nullopt;
  auto month = parseInt(record[monthField]);
  if (!month) return std::nullopt;
  return DayAndMonth{*day, *month};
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
    auto due = dayAndMonth(t, 1, 2);
    if (!due) continue;
    const bool passed =
        due->month < today.month || (due->month == today.month && due->day <= today.day);
    if (!passed || t[9] == "YES") continue;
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
