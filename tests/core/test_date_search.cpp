// Searches by date and the obligations count behind the start-up reminder.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "search/date_search.h"
#include "support.h"
#include "tasks/todo_texts.h"

namespace almanox {
namespace {

using test::newStore;

std::set<int> daysFound(Store& store, int month, int before, int after) {
  std::set<int> days;
  for (int day = 1; day <= 31; ++day) {
    dateSearch(store, Date{2026, month, day}, before, after);
    if (store.resultCount > 0) days.insert(day);
  }
  return days;
}

TEST(DateSearch, BirthdayIsFoundTheDayBeforeTheDayAndTheDayAfter) {
  auto store = newStore();
  store->contacts.setField(1, 1, "Doe");
  store->contacts.setField(1, 10, "14");
  store->contacts.setField(1, 11, "3");
  store->contacts.setField(1, 12, "1980");  // the year is never compared
  store->contactCount = 1;

  std::set<int> days;
  for (int day = 1; day <= 31; ++day) {
    if (countObligations(*store, Date{2026, 3, day}) > 0) days.insert(day);
  }
  EXPECT_EQ(days, (std::set<int>{13, 14, 15}));
  for (int month = 1; month <= 12; ++month) {
    if (month == 3) continue;
    EXPECT_EQ(countObligations(*store, Date{2026, month, 14}), 0) << month;
  }
}

TEST(DateSearch, WindowStaysInsideTheMonth) {
  auto store = newStore();
  store->todos.setField(1, 1, "31");
  store->todos.setField(1, 2, "1");
  store->todos.setField(2, 1, "1");
  store->todos.setField(2, 2, "3");
  store->todoCount = 2;

  EXPECT_EQ(countObligations(*store, Date{2026, 2, 1}), 0) << "31 January is not near 1 February";
  dateSearch(*store, Date{2026, 2, 1}, 4, 4);
  EXPECT_EQ(store->resultCount, 0);
  dateSearch(*store, Date{2026, 2, 28}, 4, 4);
  EXPECT_EQ(store->resultCount, 0) << "1 March is not near 28 February";
  EXPECT_EQ(countObligations(*store, Date{2026, 1, 30}), 1);
}

TEST(DateSearch, WindowRunsAcrossTheYearsEnd) {
  // One entry of each kind on 30 December and one on 2 January, with years
  // that are not compared (a birth year, last year's to-do).
  auto store = newStore();
  store->contacts.setField(1, 1, "Doe");
  store->contacts.setField(1, 10, "30");
  store->contacts.setField(1, 11, "12");
  store->contacts.setField(1, 12, "1980");
  store->contacts.setField(2, 1, "Roe");
  store->contacts.setField(2, 13, "2");
  store->contacts.setField(2, 14, "1");
  store->contactCount = 2;
  store->todos.setField(1, 1, "2");
  store->todos.setField(1, 2, "1");
  store->todos.setField(1, 3, "2027");
  store->todos.setField(2, 1, "30");
  store->todos.setField(2, 2, "12");
  store->todos.setField(2, 3, "2025");
  store->todoCount = 2;
  struct Case {
    Date today;
    int before;
    int after;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {{2026, 12, 31},
       4,
       4,
       {"30/12/1980 Birthday:Doe ", "2/1         Nameday:Roe ", "2/1/2027 :-", "30/12/2025 :-"}},
      {{2026, 12, 31}, 1, 1, {"30/12/1980 Birthday:Doe ", "30/12/2025 :-"}},
      {{2026, 12, 31}, 2, 0, {"2/1         Nameday:Roe ", "2/1/2027 :-"}},
      {{2026, 12, 31}, 0, 0, {}},
      {{2027, 1, 1}, 1, 1, {"2/1         Nameday:Roe ", "2/1/2027 :-"}},
      {{2027, 1, 1}, 0, 2, {"30/12/1980 Birthday:Doe ", "30/12/2025 :-"}},
      {{2027, 1, 1}, 2, 1, {"2/1         Nameday:Roe ", "2/1/2027 :-"}},
      {{2027, 1, 3},
       4,
       4,
       {"30/12/1980 Birthday:Doe ", "2/1         Nameday:Roe ", "2/1/2027 :-", "30/12/2025 :-"}},
      {{2027, 1, 3}, 3, 3, {"2/1         Nameday:Roe ", "2/1/2027 :-"}},
      {{2026, 12, 28}, 4, 4, {"30/12/1980 Birthday:Doe ", "30/12/2025 :-"}},
      {{2026, 11, 30}, 4, 4, {}},  // other months still stop at their end
      {{2027, 2, 1}, 31, 31, {}},
  };
  for (const Case& c : cases) {
    dateSearch(*store, c.today, c.before, c.after);
    std::vector<std::string> rows;
    for (int i = 1; i <= store->resultCount; ++i) rows.push_back(store->result(i).text1);
    EXPECT_EQ(rows, c.rows) << isoDate(c.today) << " -" << c.after << " +" << c.before;
  }
}

TEST(DateSearch, BeforeAndAfterWidenTheWindowOnTheirOwnSide) {
  auto store = newStore();
  store->todos.setField(1, 1, "10");
  store->todos.setField(1, 2, "6");
  store->todoCount = 1;
  // `before` finds the date that many days before it comes, `after` that
  // many days after it has passed.
  EXPECT_EQ(daysFound(*store, 6, 2, 0), (std::set<int>{8, 9, 10}));
  EXPECT_EQ(daysFound(*store, 6, 0, 3), (std::set<int>{10, 11, 12, 13}));
  EXPECT_EQ(daysFound(*store, 6, 0, 0), (std::set<int>{10}));
  EXPECT_EQ(daysFound(*store, 6, 4, 4), (std::set<int>{6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST(DateSearch, DayOrMonthThatIsNotAWholeNumberExcludesTheRecord) {
  struct Case {
    std::string day;
    std::string month;
    bool found;
  };
  const std::vector<Case> cases = {
      {"14", "3", true},    {" 14", "3", true}, {"14", "03", true},     {"+14", "3", true},
      {"14 ", "3", false},  {"x", "3", false},  {"", "3", false},       {"1 4", "3", false},
      {"14.0", "3", false}, {"14", "", false},  {"14", "March", false}, {"99999999999", "3", false},
  };
  for (const auto& c : cases) {
    auto store = newStore();
    store->contacts.setField(1, 1, "Doe");
    store->contacts.setField(1, 10, c.day);
    store->contacts.setField(1, 11, c.month);
    store->contacts.setField(1, 13, c.day);
    store->contacts.setField(1, 14, c.month);
    store->todos.setField(1, 1, c.day);
    store->todos.setField(1, 2, c.month);
    store->contactCount = 1;
    store->todoCount = 1;
    dateSearch(*store, Date{2026, 3, 14}, 0, 0);
    EXPECT_EQ(store->resultCount, c.found ? 3 : 0)
        << "day \"" << c.day << "\" month \"" << c.month << "\"";
  }
}

TEST(DateSearch, RowsComeBirthdaysThenNameDaysThenToDos) {
  auto store = newStore();
  human first;
  first[1] = "Doe";
  first[2] = "Jane";
  first[13] = "24";
  first[14] = "12";
  store->contacts.setRecord(1, first);
  human second;
  second[1] = "\xD0\xE1\xF0\xE1\xE4\xFC\xF0\xEF\xF5\xEB\xEF\xF2";
  second[2] = "Nikos";
  second[10] = "25";
  second[11] = "12";
  second[12] = "1970";
  store->contacts.setRecord(2, second);
  store->contacts.setField(3, 1, "Nobody");  // no dates at all
  store->contactCount = 3;
  human todo;
  todo[1] = "23";
  todo[2] = "12";
  todo[3] = "2026";
  todo[6] = "Meeting";
  todo[7] = "Review";
  todo[8] = "Anna";
  todo[9] = "YES";  // completed to-dos are found like the others
  store->todos.setRecord(2, todo);
  store->todos.setField(1, 1, "1");
  store->todos.setField(1, 2, "12");
  store->todoCount = 2;

  dateSearch(*store, Date{2026, 12, 24}, 1, 1);

  ASSERT_EQ(store->resultCount, 3);
  const seearch& birthday = store->result(1);
  EXPECT_EQ(birthday.kind, 1);
  EXPECT_EQ(birthday.slot, 2);
  EXPECT_EQ(birthday.text1, "25/12/1970 Birthday:" + second[1] + " Nikos");
  const seearch& nameDay = store->result(2);
  EXPECT_EQ(nameDay.kind, 1);
  EXPECT_EQ(nameDay.slot, 1);
  EXPECT_EQ(nameDay.text1, "24/12         Nameday:Doe Jane");
  const seearch& toDo = store->result(3);
  EXPECT_EQ(toDo.kind, 2);
  EXPECT_EQ(toDo.slot, 2);
  EXPECT_EQ(toDo.text1, "23/12/2026 Meeting:Review-Anna");
  EXPECT_EQ(toDo.text2, "");
  EXPECT_EQ(toDo.text3, "");
}

TEST(DateSearch, LooksOnlyAtSlotsUpToTheCounts) {
  auto store = newStore();
  store->contacts.setField(2, 10, "5");
  store->contacts.setField(2, 11, "5");
  store->todos.setField(2, 1, "5");
  store->todos.setField(2, 2, "5");
  store->contactCount = 1;
  store->todoCount = 1;
  EXPECT_EQ(countObligations(*store, Date{2026, 5, 5}), 0);
  store->contactCount = 2;
  store->todoCount = 2;
  EXPECT_EQ(countObligations(*store, Date{2026, 5, 5}), 2);
}

TEST(DateSearch, StopsAt200RowsAndClearsTheLastSearch) {
  auto store = newStore();
  for (int slot = 1; slot <= 300; ++slot) {
    store->todos.setField(slot, 1, "9");
    store->todos.setField(slot, 2, "9");
    store->todos.setField(slot, 7, "todo " + std::to_string(slot));
  }
  store->todoCount = 300;

  EXPECT_EQ(countObligations(*store, Date{2026, 9, 9}), kResultRows);
  EXPECT_EQ(store->result(1).slot, 1);
  EXPECT_EQ(store->result(kResultRows).slot, kResultRows);
  EXPECT_EQ(store->result(kResultRows).text1, "9/9/ :todo 200-");

  EXPECT_EQ(countObligations(*store, Date{2026, 1, 20}), 0);
  for (int row = 1; row <= kResultRows; ++row) {
    ASSERT_EQ(store->result(row).kind, 0) << "row " << row << " kept a stale result";
    ASSERT_EQ(store->result(row).text1, "");
  }
}

TEST(OverdueSearch, DueTodayOrBeforeWithItsYearAndNotCompleted) {
  struct Case {
    const char* name;
    Date today;
    std::string day;
    std::string month;
    std::string year;
    std::string completed;
    bool overdue;
  };
  const std::vector<Case> cases = {
      {"last December's bill in January", {2027, 1, 3}, "20", "12", "2026", "NO", true},
      {"New Year's Eve, seen on New Year's Day", {2027, 1, 1}, "31", "12", "2026", "NO", true},
      {"January of the year ahead, seen on New Year's Eve",
       {2026, 12, 31},
       "1",
       "1",
       "2027",
       "NO",
       false},
      {"January of this year, seen on New Year's Eve",
       {2026, 12, 31},
       "1",
       "1",
       "2026",
       "NO",
       true},
      {"next December, seen in January", {2027, 1, 3}, "20", "12", "2027", "NO", false},
      {"a year back to the day", {2026, 3, 14}, "14", "3", "2025", "NO", true},
      {"last February is overdue in March", {2026, 3, 1}, "28", "2", "2026", "NO", true},
      {"due today counts as overdue", {2026, 3, 14}, "14", "3", "2026", "NO", true},
      {"tomorrow is not overdue", {2026, 3, 14}, "15", "3", "2026", "NO", false},
      {"earlier this month", {2026, 3, 14}, "1", "3", "2026", "", true},
      {"a later month", {2026, 3, 14}, "1", "4", "2026", "NO", false},
      // Without a year the date is taken in the year nearest to today.
      {"no year: 20 December seen on 3 January", {2027, 1, 3}, "20", "12", "", "NO", true},
      {"no year: 31 December seen on 1 January", {2027, 1, 1}, "31", "12", "", "NO", true},
      {"no year: 2 January seen on 31 December", {2026, 12, 31}, "2", "1", "", "NO", false},
      {"no year: 4 January seen on 3 January", {2027, 1, 3}, "4", "1", "", "NO", false},
      {"no year: 3 January seen on 3 January", {2027, 1, 3}, "3", "1", "", "NO", true},
      {"no year: earlier in the year", {2026, 3, 14}, "1", "2", "", "NO", true},
      {"no year: later in the year", {2026, 3, 14}, "1", "4", "", "NO", false},
      {"a year that is not a number counts as none", {2027, 1, 3}, "20", "12", "abcd", "NO", true},
      {"completed", {2027, 1, 3}, "20", "12", "2026", "YES", false},
      {"only the exact YES completes", {2026, 3, 14}, "1", "3", "2026", "yes", true},
      {"day not a whole number", {2026, 3, 14}, "1st", "3", "2026", "NO", false},
      {"month not a whole number", {2026, 3, 14}, "1", "March", "2026", "NO", false},
      {"no date", {2026, 3, 14}, "", "", "2026", "NO", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = newStore();
    human todo;
    todo[1] = c.day;
    todo[2] = c.month;
    todo[3] = c.year;
    todo[7] = "Rent";
    todo[9] = c.completed;
    store->todos.setRecord(1, todo);
    store->todoCount = 1;
    overdueSearch(*store, c.today);
    EXPECT_EQ(store->resultCount, c.overdue ? 1 : 0);
    // The to-do list marks exactly what the search finds.
    EXPECT_EQ(todoOverdue(store->todos.view(1), c.today), c.overdue);
  }
}

TEST(OverdueSearch, CompletedToDosAreLeftOutOfThisSearchOnly) {
  auto store = newStore();
  human done;
  done[1] = "14";
  done[2] = "3";
  done[9] = "YES";
  store->todos.setRecord(1, done);
  store->todoCount = 1;
  overdueSearch(*store, Date{2026, 3, 14});
  EXPECT_EQ(store->resultCount, 0);
  dateSearch(*store, Date{2026, 3, 14}, 1, 1);
  EXPECT_EQ(store->resultCount, 1);
}

TEST(OverdueSearch, RowTextsInSlotOrder) {
  auto store = newStore();
  human later;
  later[1] = "20";
  later[2] = "3";
  store->todos.setRecord(1, later);
  human rent;
  rent[1] = "1";
  rent[2] = "3";
  rent[3] = "2026";
  rent[6] = "Payment";
  rent[7] = "Rent";
  rent[8] = "Anna";
  store->todos.setRecord(2, rent);
  human call;
  call[1] = "2";
  call[2] = "1";
  call[7] = "Call back";
  store->todos.setRecord(3, call);
  store->todoCount = 3;

  overdueSearch(*store, Date{2026, 3, 14});
  ASSERT_EQ(store->resultCount, 2);
  const seearch& first = store->result(1);
  EXPECT_EQ(first.kind, 2);
  EXPECT_EQ(first.slot, 2);
  EXPECT_EQ(first.text1, "1/3/2026 To Do:Payment Rent Anna");
  EXPECT_EQ(first.text2, "Anna");
  EXPECT_EQ(first.text3, "Rent");
  const seearch& second = store->result(2);
  EXPECT_EQ(second.slot, 3);
  EXPECT_EQ(second.text1, "2/1/ To Do: Call back ");
  EXPECT_EQ(second.text2, "");
  EXPECT_EQ(second.text3, "Call back");
}

TEST(Obligations, Message) {
  EXPECT_EQ(obligationsMessage(3), " You have 3 obligations Today!");
  EXPECT_EQ(obligationsMessage(200), " You have 200 obligations Today!");
}

}  // namespace
}  // namespace almanox
