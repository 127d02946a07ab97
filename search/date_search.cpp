#include "search/date_search.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "search/search_results.h"
#include "store/text.h"

namespace almanox {
namespace {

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

// True when the record's day/month fields convert and the date falls within
// [day - before, day + after] of today's month.
bool fallsAround(const RecordView& record, int dayField, int monthField, const Date& today,
                 int before, int after) {
  auto date = dayAndMonth(record, dayField, monthField);
  if (!date || date->month != today.month) return false;
  return date->day - before <= today.day && today.day <= date->day + after;
}

}  // namespace

void dateSearch(Store& store, const Date& today, int before, int after) {
  clearSearchResults(store);
  const int contacts = std::min(store.contactCount, kSlots);
  const int todos = std::min(store.todoCount, kSlots);
  // One pass over the contacts finds both dates; the name days wait until
  // every birthday has its row.
  std::vector<int> nameDays;
  for (int slot = 1; slot <= contacts; ++slot) {
    const RecordView c = store.contacts.view(slot);
    if (fallsAround(c, 10, 11, today, before, after)) {
      addMatch(store, [&] {
        return seearch{
            1, slot, concat(c[10], "/", c[11], "/", c[12], " Birthday:", c[1], " ", c[2]), "", ""};
      });
    }
    if (fallsAround(c, 13, 14, today, before, after)) nameDays.push_back(slot);
  }
  for (int slot : nameDays) {
    const RecordView c = store.contacts.view(slot);
    addMatch(store, [&] {
      return seearch{1, slot, concat(c[13], "/", c[14], "         Nameday:", c[1], " ", c[2]), "",
                     ""};
    });
  }
  for (int slot = 1; slot <= todos; ++slot) {
    const RecordView t = store.todos.view(slot);
    if (fallsAround(t, 1, 2, today, before, after)) {
      addMatch(store, [&] {
        return seearch{2, slot, concat(t[1], "/", t[2], "/", t[3], " ", t[6], ":", t[7], "-", t[8]),
                       "", ""};
      });
    }
  }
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

std::string obligationsMessage(int count) {
  return " You have " + std::to_string(count) + " obligations Today!";
}

}  // namespace almanox
