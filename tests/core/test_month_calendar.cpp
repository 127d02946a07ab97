// The month calendar: the public holidays, and each day's birthdays, name
// days and to-dos, checked against the date searches day by day.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "lang/holidays.h"
#include "search/date_search.h"
#include "search/month_calendar.h"
#include "search/nameday_search.h"
#include "store/cp1253.h"
#include "support.h"

namespace almanox {
namespace {

using test::newStore;

// Orthodox Easter Sunday, 2000-2040, as published.
const std::map<int, std::pair<int, int>> kEaster = {
    {2000, {4, 30}}, {2001, {4, 15}}, {2002, {5, 5}},  {2003, {4, 27}}, {2004, {4, 11}},
    {2005, {5, 1}},  {2006, {4, 23}}, {2007, {4, 8}},  {2008, {4, 27}}, {2009, {4, 19}},
    {2010, {4, 4}},  {2011, {4, 24}}, {2012, {4, 15}}, {2013, {5, 5}},  {2014, {4, 20}},
    {2015, {4, 12}}, {2016, {5, 1}},  {2017, {4, 16}}, {2018, {4, 8}},  {2019, {4, 28}},
    {2020, {4, 19}}, {2021, {5, 2}},  {2022, {4, 24}}, {2023, {4, 16}}, {2024, {5, 5}},
    {2025, {4, 20}}, {2026, {4, 12}}, {2027, {5, 2}},  {2028, {4, 16}}, {2029, {4, 8}},
    {2030, {4, 28}}, {2031, {4, 13}}, {2032, {5, 2}},  {2033, {4, 24}}, {2034, {4, 9}},
    {2035, {4, 29}}, {2036, {4, 20}}, {2037, {4, 5}},  {2038, {4, 25}}, {2039, {4, 17}},
    {2040, {5, 6}},
};

// Day arithmetic of the standard library, not the program's own.
std::string shifted(int year, int month, int day, int by) {
  using namespace std::chrono;
  const year_month_day ymd{sys_days{std::chrono::year{year} / month / day} + days{by}};
  return isoDate(Date{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                      static_cast<int>(unsigned(ymd.day()))});
}

TEST(Holidays, EveryYearFrom2000To2040HasTheFixedAndTheMovingDays) {
  for (const auto& [year, easter] : kEaster) {
    const auto [em, ed] = easter;
    std::map<std::string, std::string> expected = {
        {isoDate({year, 1, 1}), "New Year's Day"},
        {isoDate({year, 1, 6}), "Epiphany"},
        {shifted(year, em, ed, -48), "Clean Monday"},
        {isoDate({year, 3, 25}), "Annunciation and Independence Day"},
        {shifted(year, em, ed, -2), "Good Friday"},
        {shifted(year, em, ed, 0), "Easter Sunday"},
        {shifted(year, em, ed, 1), "Easter Monday"},
        {shifted(year, em, ed, 50), "Whit Monday"},
        {isoDate({year, 8, 15}), "Dormition of the Mother of God"},
        {isoDate({year, 10, 28}), "Ochi Day"},
        {isoDate({year, 12, 25}), "Christmas Day"},
        {isoDate({year, 12, 26}), "Synaxis of the Mother of God"},
    };
    std::multimap<std::string, std::string> got;
    std::string last;
    bool mayDayNoted = false;
    for (const Holiday& h : greekPublicHolidays(year)) {
      EXPECT_LE(last, isoDate(h.date)) << year << ": not in date order";
      last = isoDate(h.date);
      EXPECT_STRNE(h.greek, "") << year;
      if (std::string(h.english) == "Labour Day") {
        mayDayNoted = h.noteEnglish != nullptr;
        EXPECT_EQ(h.noteEnglish != nullptr, h.noteGreek != nullptr);
        continue;
      }
      got.emplace(isoDate(h.date), h.english);
    }
    EXPECT_EQ(got, (std::multimap<std::string, std::string>(expected.begin(), expected.end())))
        << year;
    // 1 May from the Monday of Holy Week to the Saturday after Easter.
    const std::string may = isoDate({year, 5, 1});
    const bool inTheWeeks = shifted(year, em, ed, -6) <= may && may <= shifted(year, em, ed, 6);
    EXPECT_EQ(mayDayNoted, inTheWeeks) << year;
  }
}

TEST(Holidays, TheNoteOnMayDayIsGivenInTheYearsItFallsInTheEasterWeeks) {
  // Written out by hand: 2024 Easter 5 May (1 May is Holy Wednesday), 2027
  // 2 May (Holy Saturday), 2021 2 May (Holy Saturday), 2026 12 April (no).
  std::set<int> noted;
  for (int year : {2021, 2024, 2026, 2027, 2005, 2016}) {
    for (const Holiday& h : greekPublicHolidays(year)) {
      if (h.date.month == 5 && h.date.day == 1 && h.noteEnglish) noted.insert(year);
    }
  }
  EXPECT_EQ(noted, (std::set<int>{2005, 2016, 2021, 2024, 2027}));
}

TEST(Holidays, OutsideTheKnownEastersOnlyTheFixedOnesAreGiven) {
  EXPECT_EQ(greekPublicHolidays(2150).size(), 8u);
  EXPECT_EQ(greekPublicHolidays(2099).size(), 13u);
}

std::string cp(const char* utf8) { return cp1253::fromUtf8(utf8).bytes; }

std::set<int> slotsOf(const std::vector<MonthBirthday>& list) {
  std::set<int> out;
  for (const MonthBirthday& b : list) out.insert(b.slot);
  return out;
}

TEST(MonthCalendar, PutsEachKindOnItsDayAndKnowsTheYear) {
  auto store = newStore();
  auto contact = [&](int slot, const char* last, const char* first, const char* day,
                     const char* month, const char* year) {
    store->contacts.setField(slot, 1, cp(last));
    store->contacts.setField(slot, 2, cp(first));
    store->contacts.setField(slot, 10, day);
    store->contacts.setField(slot, 11, month);
    store->contacts.setField(slot, 12, year);
    store->contactCount = std::max(store->contactCount, slot);
  };
  contact(1, "Doe", "Jane", "29", "2", "1984");
  contact(2, "Roe", "Ann", "3", "2", "");
  contact(3, "Παπάς", "Γιώργος", "", "", "");  // name day from the calendar only
  store->contacts.setField(4, 1, "Poe");
  store->contacts.setField(4, 13, "14");
  store->contacts.setField(4, 14, "2");
  store->contactCount = 4;

  auto todo = [&](int slot, const char* day, const char* month, const char* year,
                  const char* done) {
    store->todos.setField(slot, 1, day);
    store->todos.setField(slot, 2, month);
    store->todos.setField(slot, 3, year);
    store->todos.setField(slot, 7, "pay");
    store->todos.setField(slot, 9, done);
    store->todoCount = std::max(store->todoCount, slot);
  };
  todo(1, "10", "2", "2027", "");     // overdue on 20/2/2027
  todo(2, "20", "2", "2027", "");     // due today
  todo(3, "21", "2", "2027", "YES");  // completed
  todo(4, "5", "2", "", "");          // every year
  todo(5, "31", "2", "2027", "");     // not a date: under the first
  todo(6, "5", "2", "2026", "");      // another year: not here
  todo(7, "29", "2", "", "");         // every year, 28/2 in a common year

  const Date today{2027, 2, 20};
  std::vector<MonthDay> feb = buildMonth(*store, 2027, 2, today);
  ASSERT_EQ(feb.size(), 28u);
  EXPECT_EQ(feb[0].weekday, 1);  // 1 February 2027 is a Monday
  EXPECT_EQ(slotsOf(feb[27].birthdays), (std::set<int>{1}));
  EXPECT_EQ(feb[27].birthdays[0].age, 43);
  EXPECT_EQ(slotsOf(feb[2].birthdays), (std::set<int>{2}));
  EXPECT_FALSE(feb[2].birthdays[0].age.has_value());
  EXPECT_EQ(feb[13].nameDays, (std::vector<int>{4}));

  auto todoSlots = [&](int day) {
    std::map<int, std::pair<TodoMark, bool>> out;
    for (const MonthTodo& t : feb[static_cast<std::size_t>(day - 1)].todos) {
      out[t.slot] = {t.mark, t.notADate};
    }
    return out;
  };
  using M = std::map<int, std::pair<TodoMark, bool>>;
  EXPECT_EQ(todoSlots(1), (M{{5, {TodoMark::due, true}}}));
  EXPECT_EQ(todoSlots(5), (M{{4, {TodoMark::due, false}}}));
  EXPECT_EQ(todoSlots(10), (M{{1, {TodoMark::overdue, false}}}));
  EXPECT_EQ(todoSlots(20), (M{{2, {TodoMark::due, false}}}));
  EXPECT_EQ(todoSlots(21), (M{{3, {TodoMark::completed, false}}}));
  EXPECT_EQ(todoSlots(28), (M{{7, {TodoMark::due, false}}}));
  EXPECT_EQ(feb[9].count(TodoMark::overdue), 1);

  // The leap year has its 29th; the 2026 to-do shows in 2026 only.
  std::vector<MonthDay> leapFeb = buildMonth(*store, 2028, 2, today);
  ASSERT_EQ(leapFeb.size(), 29u);
  EXPECT_EQ(slotsOf(leapFeb[28].birthdays), (std::set<int>{1}));
  EXPECT_TRUE(leapFeb[27].birthdays.empty());
  std::vector<MonthDay> feb2026 = buildMonth(*store, 2026, 2, today);
  ASSERT_EQ(feb2026[4].todos.size(), 2u);

  // George's day (23 April, or Easter Monday when that is later): 2027
  // has Easter on 2 May, so he celebrates on 3 May, with the holiday.
  std::vector<MonthDay> may = buildMonth(*store, 2027, 5, today);
  ASSERT_EQ(may[2].calendarNameDays.size(), 1u);
  EXPECT_EQ(may[2].calendarNameDays[0].slot, 3);
  ASSERT_EQ(may[2].holidays.size(), 1u);
  EXPECT_STREQ(may[2].holidays[0].english, "Easter Monday");
  bool georgeCelebrated = false;
  for (const namedays::Name* name : may[2].celebrated) {
    if (std::string(name->name) == "Γεώργιος") georgeCelebrated = true;
  }
  EXPECT_TRUE(georgeCelebrated);
  EXPECT_TRUE(buildMonth(*store, 2027, 5, today, {false, false})[2].holidays.empty());
  EXPECT_TRUE(buildMonth(*store, 2027, 5, today, {false, false})[2].calendarNameDays.empty());
}

// A crowded table: every day of the calendar against the date search of the
// same day, for two years, one of them a leap year.
TEST(MonthCalendar, EveryDayOfTwoYearsAgreesWithTheDateSearches) {
  auto store = newStore();
  std::mt19937 random(20270103);
  const char* firstNames[] = {"Γιώργος", "Μαρία", "Jane", "Νίκος", "Ελένη", ""};
  const char* years[] = {"", "", "2027", "2028", "2026", "1970", "x"};
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto dayText = [&] {
    const int kind = pick(20);
    if (kind == 0) return std::string("x");
    if (kind == 1) return std::string("0");
    return std::to_string(1 + pick(31));
  };
  const int n = 3000;
  for (int slot = 1; slot <= n; ++slot) {
    store->contacts.setField(slot, 1, "Name" + std::to_string(slot));
    store->contacts.setField(slot, 2, cp(firstNames[pick(6)]));
    store->contacts.setField(slot, 10, dayText());
    store->contacts.setField(slot, 11, std::to_string(1 + pick(12)));
    store->contacts.setField(slot, 12, years[pick(6)]);
    if (pick(3) == 0) {
      store->contacts.setField(slot, 13, dayText());
      store->contacts.setField(slot, 14, std::to_string(1 + pick(12)));
    }
    store->todos.setField(slot, 1, dayText());
    store->todos.setField(slot, 2, std::to_string(1 + pick(12)));
    store->todos.setField(slot, 3, years[pick(7)]);
    store->todos.setField(slot, 7, "task" + std::to_string(slot));
    if (pick(4) == 0) store->todos.setField(slot, 9, "YES");
  }
  store->contactCount = n;
  store->todoCount = n;

  const Date today{2027, 6, 15};
  for (int year : {2027, 2028}) {
    for (int month = 1; month <= 12; ++month) {
      const std::vector<MonthDay> grid = buildMonth(*store, year, month, today);
      for (const MonthDay& day : grid) {
        const Date date = day.date;
        dateSearch(*store, date, 0, 0);
        ASSERT_EQ(store->resultsFound, store->resultCount) << "more rows than the results hold";
        std::set<int> birthdays, nameDays, todos;
        for (int row = 1; row <= store->resultCount; ++row) {
          const seearch& r = store->result(row);
          if (r.kind == 2) {
            const RecordView t = store->todos.view(r.slot);
            const bool blankYear = t[3].empty();
            if (blankYear || parseInt(t[3]) == year) todos.insert(r.slot);
          } else if (r.text1.find(" Birthday:") != std::string::npos) {
            birthdays.insert(r.slot);
          } else {
            nameDays.insert(r.slot);
          }
        }
        // What the calendar adds: a 29 February on the 28th of a common year.
        const bool common28 = month == 2 && date.day == 28 && daysInMonth(year, 2) == 28;
        if (common28) {
          for (int slot = 1; slot <= n; ++slot) {
            const RecordView c = store->contacts.view(slot);
            if (parseInt(c[10]) == 29 && parseInt(c[11]) == 2) birthdays.insert(slot);
            if (parseInt(c[13]) == 29 && parseInt(c[14]) == 2) nameDays.insert(slot);
            const RecordView t = store->todos.view(slot);
            if (parseInt(t[1]) == 29 && parseInt(t[2]) == 2 && t[3].empty()) todos.insert(slot);
          }
        }
        std::set<int> gridTodos;
        for (const MonthTodo& t : day.todos) {
          if (!t.notADate) gridTodos.insert(t.slot);
          const bool done = store->todos.view(t.slot)[9] == "YES";
          EXPECT_EQ(t.mark == TodoMark::completed, done);
        }
        const std::string where = isoDate(date);
        EXPECT_EQ(slotsOf(day.birthdays), birthdays) << where;
        EXPECT_EQ(std::set<int>(day.nameDays.begin(), day.nameDays.end()), nameDays) << where;
        EXPECT_EQ(gridTodos, todos) << where;

        std::set<int> calendar, gridCalendar;
        for (const CalendarNameDay& c : calendarNameDays(*store, date)) calendar.insert(c.slot);
        for (const CalendarNameDay& c : day.calendarNameDays) gridCalendar.insert(c.slot);
        EXPECT_EQ(gridCalendar, calendar) << where;
      }
    }
  }
}

}  // namespace
}  // namespace almanox
