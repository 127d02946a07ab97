// The start-up reminder's one pass over the contacts against the searches it
// stands for: the date search of one day either side written out plainly
// from whole-record views, then the calendar's name days after it.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "search/date_search.h"
#include "search/nameday_search.h"
#include "search/search_results.h"
#include "store/cp1253.h"
#include "store/text.h"
#include "support.h"

namespace almanox {
namespace {

// Within today's month, or across the year's end: the date taken in the
// year before or after, counted on the calendar.
bool around(const RecordView& r, int dayField, int monthField, const Date& today) {
  auto day = parseInt(r[dayField]);
  auto month = parseInt(r[monthField]);
  if (!day || !month) return false;
  if (*month == today.month) return *day - 1 <= today.day && today.day <= *day + 1;
  const bool acrossTheYearsEnd =
      (today.month == 12 && *month == 1) || (today.month == 1 && *month == 12);
  if (!acrossTheYearsEnd || *day < 1 || *day > 31) return false;
  using namespace std::chrono;
  const sys_days now{year{today.year} / today.month / today.day};
  const sys_days then{year{today.year + (*month == 1 ? 1 : -1)} / *month / *day};
  const auto apart = (then - now).count();
  return apart >= -1 && apart <= 1;
}

// The reminder's rows written out one search after another.
TodaysObligations reference(Store& store, const Date& today, bool calendar) {
  clearSearchResults(store);
  for (int slot = 1; slot <= store.contactCount; ++slot) {
    const RecordView c = store.contacts.view(slot);
    if (!around(c, 10, 11, today)) continue;
    addMatch(store, [&] {
      return seearch{1, slot, concat(c[10], "/", c[11], "/", c[12], " Birthday:", c[1], " ", c[2]),
                     "", ""};
    });
  }
  for (int slot = 1; slot <= store.contactCount; ++slot) {
    const RecordView c = store.contacts.view(slot);
    if (!around(c, 13, 14, today)) continue;
    addMatch(store, [&] {
      return seearch{1, slot, concat(c[13], "/", c[14], "         Nameday:", c[1], " ", c[2]), "",
                     ""};
    });
  }
  for (int slot = 1; slot <= store.todoCount; ++slot) {
    const RecordView t = store.todos.view(slot);
    if (!around(t, 1, 2, today)) continue;
    addMatch(store, [&] {
      return seearch{2, slot, concat(t[1], "/", t[2], "/", t[3], " ", t[6], ":", t[7], "-", t[8]),
                     "", ""};
    });
  }
  TodaysObligations out;
  out.count = store.resultCount;
  if (calendar) out.celebrating = addCalendarNameDays(store, today);
  return out;
}

// Contacts and to-dos with dates that convert and dates that do not (blanks,
// signs, letters, empty), first names the calendar knows with their name-day
// fields empty, blank or typed, texts long enough to need more than one
// byte for their length, and empty slots among the used ones. A crowded
// store has every other record on 14 March besides, more than the result
// rows hold around that day.
std::unique_ptr<Store> mixedStore(unsigned seed, int contacts, int todos, bool crowded) {
  auto store = test::newStore();
  std::mt19937 random(seed);
  auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  const std::vector<std::string> days = {"1",  "2",  "3",  "14", "15", "16", "28", "29", "30",
                                         "31", " 7", "+8", "-1", "0",  "07", "x",  "",   "  "};
  const std::vector<std::string> months = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",   "9",
                                           "10", "11", "12", "05", " 5", "+5", "13", "May", ""};
  std::vector<std::string> firsts;
  for (const char* name : {"Γιώργος", "Ελένη", "Μαρία", "Κωνσταντίνος", "Δημήτρης", "Νικόλαος",
                           "Αικατερίνη", "Mirela", "Alva"}) {
    firsts.push_back(cp1253::fromUtf8(name).bytes);
  }
  firsts.push_back("");
  const std::string longNote(300, 'n');
  for (int slot = 1; slot <= contacts; ++slot) {
    if (slot % 17 == 0) continue;  // an empty slot among the used ones
    human c;
    c[1] = "Last" + std::to_string(slot);
    c[2] = pick(firsts);
    c[10] = pick(days);
    c[11] = pick(months);
    c[12] = "1980";
    if (random() % 3 != 0) {
      c[13] = pick(days);
      c[14] = pick(months);
    } else if (random() % 2 == 0) {
      c[13] = " ";
    }
    if (random() % 4 == 0) c[19] = longNote;
    if (crowded && slot % 2 == 1) {
      c[10] = "14";
      c[11] = "3";
    }
    c[kChecksumField] = recordChecksum(c);
    store->contacts.setRecord(slot, c);
  }
  store->contactCount = contacts;
  for (int slot = 1; slot <= todos; ++slot) {
    if (slot % 13 == 0) continue;
    human t;
    t[1] = pick(days);
    t[2] = pick(months);
    t[3] = "2027";
    t[6] = "Call";
    t[7] = "Todo" + std::to_string(slot);
    t[8] = pick(firsts);
    if (random() % 5 == 0) t[9] = "YES";
    if (crowded && slot % 2 == 1) {
      t[1] = "15";
      t[2] = "3";
    }
    store->todos.setRecord(slot, t);
  }
  store->todoCount = todos;
  return store;
}

void expectSameRows(const Store& expected, const Store& actual, const std::string& where) {
  ASSERT_EQ(actual.resultCount, expected.resultCount) << where;
  EXPECT_EQ(actual.resultsFound, expected.resultsFound) << where;
  for (int row = 1; row <= expected.resultCount; ++row) {
    const seearch& a = actual.result(row);
    const seearch& e = expected.result(row);
    EXPECT_EQ(a.kind, e.kind) << where << " row " << row;
    EXPECT_EQ(a.slot, e.slot) << where << " row " << row;
    EXPECT_EQ(a.text1, e.text1) << where << " row " << row;
    EXPECT_EQ(a.text2, e.text2) << where << " row " << row;
    EXPECT_EQ(a.text3, e.text3) << where << " row " << row;
  }
}

TEST(TodaysObligations, SameRowsAndCountsAsTheSearchesOneAfterAnother) {
  // A small store that shows every row, and a large crowded one that
  // overflows the 200 rows in mid-March (so that the calendar's rows are
  // counted there, not shown).
  struct Case {
    int contacts, todos;
    bool crowded;
  };
  for (const Case& c : {Case{120, 80, false}, Case{3000, 2000, true}}) {
    const int contacts = c.contacts;
    auto fast = mixedStore(7u + static_cast<unsigned>(contacts), contacts, c.todos, c.crowded);
    auto slow = mixedStore(7u + static_cast<unsigned>(contacts), contacts, c.todos, c.crowded);
    int celebratingDays = 0;
    int overflowingDays = 0;
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {  // any day number will do for the searches
        const Date today{2027, month, day};
        for (bool calendar : {false, true}) {
          const std::string where = std::to_string(contacts) + " contacts, " + std::to_string(day) +
                                    "/" + std::to_string(month) +
                                    (calendar ? " with the calendar" : "");
          const TodaysObligations got = countTodaysObligations(*fast, today, calendar);
          const TodaysObligations want = reference(*slow, today, calendar);
          EXPECT_EQ(got.count, want.count) << where;
          EXPECT_EQ(got.celebrating, want.celebrating) << where;
          expectSameRows(*slow, *fast, where);
          if (calendar && want.celebrating > 0) ++celebratingDays;
          if (slow->resultsFound > slow->resultCount) ++overflowingDays;
        }
        // Without the calendar it is the obligations count itself.
        EXPECT_EQ(countObligations(*fast, today),
                  countTodaysObligations(*fast, today, false).count);
      }
    }
    EXPECT_GT(celebratingDays, 0) << "the fixture must give the calendar something to find";
    EXPECT_EQ(overflowingDays > 0, c.crowded) << "only the crowded store fills the rows";
  }
}

}  // namespace
}  // namespace almanox
