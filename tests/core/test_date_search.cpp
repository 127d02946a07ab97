// Searches by date and the obligations count behind the start-up reminder.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "search/date_search.h"
#include "support.h"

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

TEST(Obligations, Message) {
  EXPECT_EQ(obligationsMessage(3), " You have 3 obligations Today!");
  EXPECT_EQ(obligationsMessage(200), " You have 200 obligations Today!");
}

}  // namespace
}  // namespace almanox
