// The texts of the to-do list and editor: the date cell with its time rule,
// the grid's columns, the completed flag and the name of a contact's to-do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/cp1253.h"
#include "store/records.h"
#include "tasks/todo_texts.h"

namespace almanox {
namespace {

// A to-do slot in a real table, read back the way the grid reads it.
struct OneTodo {
  Table table;
  explicit OneTodo(const human& record) {
    if (!record.empty()) table.setRecord(1, record);
  }
  RecordView view() const { return table.view(1); }
};

human todo(const char* day, const char* month, const char* year, const char* hour,
           const char* minutes, const char* type) {
  human r;
  r[1] = day;
  r[2] = month;
  r[3] = year;
  r[4] = hour;
  r[5] = minutes;
  r[6] = type;
  return r;
}

human described(const char* description) {
  human r;
  r[7] = description;
  return r;
}

TEST(TodoDateCell, ShowsTheTimeOnlyWhenHourAndMinutesAreBothSet) {
  struct Case {
    const char* name;
    human record;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"date, time and type", todo("5", "3", "2010", "9", "30", "Call"), "5/3/2010 9:30 ->Call"},
      {"hour without minutes", todo("5", "3", "2010", "9", "", "Call"), "5/3/2010 ->Call"},
      {"minutes without hour", todo("5", "3", "2010", "", "00", "Meeting"), "5/3/2010 ->Meeting"},
      {"time kept as typed", todo("05", "03", "10", "09", "0", "Other"), "05/03/10 09:0 ->Other"},
      {"no type", todo("1", "1", "2000", "12", "00", ""), "1/1/2000 12:00 ->"},
      {"free type text", todo("28", "2", "2026", "", "", "Dentist"), "28/2/2026 ->Dentist"},
      {"only a description", described("Tile samples"), "// ->"},
  };
  for (const Case& c : cases) {
    OneTodo slot(c.record);
    EXPECT_EQ(todoDateCell(slot.view()), c.expected) << c.name;
  }
}

TEST(TodoDateCell, AnEmptySlotShowsTheSeparatorsOnly) {
  Table table;
  EXPECT_EQ(todoDateCell(table.view(1)), "// ->");
  for (int column = 0; column < kTodoColumns; ++column)
    EXPECT_EQ(todoGridCell(table.view(1), column), "") << column;
}

TEST(TodoGridCell, ColumnsAreDateTimeTypeForWhomAndDescription) {
  human record = todo("5", "3", "2010", "9", "0", "Call");
  record[7] = cp1253::fromUtf8("Λογαριασμός ρεύματος").bytes;
  record[8] = "Thornquist Alva";
  record[9] = "YES";
  OneTodo slot(record);
  EXPECT_EQ(todoGridCell(slot.view(), 0), "5/3/2010");
  EXPECT_EQ(todoGridCell(slot.view(), 1), "09:00");
  EXPECT_EQ(todoGridCell(slot.view(), 2), "Call");
  EXPECT_EQ(todoGridCell(slot.view(), 2, "Κλήση"), "Κλήση");
  EXPECT_EQ(todoGridCell(slot.view(), 3), "Thornquist Alva");
  EXPECT_EQ(todoGridCell(slot.view(), 4), record[7]);
  EXPECT_EQ(todoGridCell(slot.view(), 5), "");
  EXPECT_EQ(todoGridCell(slot.view(), -1), "");
}

TEST(TodoTimeText, TwoDigitsEachOrAsTyped) {
  struct Case {
    const char* hour;
    const char* minutes;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"9", "0", "09:00"}, {"09", "05", "09:05"}, {"23", "59", "23:59"}, {"0", "0", "00:00"},
      {"9", "", ""},       {"", "30", ""},        {"", "", ""},          {"24", "00", "24:00"},
      {"9", "60", "9:60"}, {"x", "1", "x:1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(todoTimeText(c.hour, c.minutes), c.shown) << c.hour << ":" << c.minutes;
}

TEST(TodoOverdue, DueLaterTodayIsNotOverdueYet) {
  const Date today{2026, 3, 14};
  struct Case {
    const char* hour;
    const char* minutes;
    const char* year;
    int now;
    bool overdue;
  };
  const std::vector<Case> cases = {
      {"16", "50", "2026", 930, false}, {"16", "50", "2026", 1650, true},
      {"9", "15", "2026", 1000, true},  {"", "", "2026", 0, true},        // no time: the whole day
      {"16", "50", "", 930, false},     {"16", "50", "2025", 930, true},  // a year ago
  };
  for (const Case& c : cases) {
    OneTodo one(todo("14", "3", c.year, c.hour, c.minutes, "Call"));
    EXPECT_EQ(todoOverdue(one.view(), today, c.now), c.overdue)
        << c.hour << ":" << c.minutes << " " << c.year << " at " << c.now;
  }
}

TEST(TodoCompleted, OnlyExactlyYesIsCompleted) {
  EXPECT_TRUE(isCompleted("YES"));
  for (const char* text : {"", "NO", "yes", "Yes", "YES ", " YES", "Y", "1", "true"})
    EXPECT_FALSE(isCompleted(text)) << '"' << text << '"';
  EXPECT_STREQ(completedField(true), "YES");
  EXPECT_STREQ(completedField(false), "NO");
}

TEST(TodoForWhom, IsLastNameBlankFirstName) {
  struct Case {
    std::string last;
    std::string first;
    std::string expected;
  };
  const std::string greekLast = cp1253::fromUtf8("Δροσοβάλτη").bytes;
  const std::string greekFirst = cp1253::fromUtf8("Φοίβη").bytes;
  const std::vector<Case> cases = {
      {"Duzur", "Duriderireru", "Duzur Duriderireru"},
      {greekLast, greekFirst, greekLast + " " + greekFirst},
      {"Wendmoor", "", "Wendmoor "},
      {"", "Piet", " Piet"},
      {"", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(todoForWhom(c.last, c.first), c.expected) << c.last << "|" << c.first;
}

TEST(TodoOverdue, ByTheWholeDateWhenTheYearIsOne) {
  const Date today{2026, 3, 14};
  struct Case {
    const char* day;
    const char* month;
    const char* year;
    const char* completed;
    bool overdue;
  };
  const std::vector<Case> cases = {
      {"14", "3", "2026", "NO", true},  // due today
      {"13", "3", "2026", "NO", true},   {"15", "3", "2026", "NO", false},
      {"1", "12", "2025", "NO", true},    // last December: the year counts
      {"1", "1", "2027", "NO", false},    // next January
      {"13", "3", "2026", "YES", false},  // completed
      {"1", "2", "", "NO", true},         // no year: day and month, as the search
      {"1", "4", "", "NO", false},       {"1", "2", "abcd", "NO", true},
      {"x", "2", "2020", "NO", false},  // no date to go by
      {"", "", "", "NO", false},
  };
  for (const auto& c : cases) {
    human record = todo(c.day, c.month, c.year, "", "", "Call");
    record[9] = c.completed;
    OneTodo one(record);
    EXPECT_EQ(todoOverdue(one.view(), today), c.overdue)
        << c.day << "/" << c.month << "/" << c.year << " " << c.completed;
  }
}

TEST(TodoDueKey, OrdersByYearMonthDayAndTime) {
  auto key = [](const char* d, const char* m, const char* y, const char* h, const char* min) {
    return todoDueKey(OneTodo(todo(d, m, y, h, min, "")).view());
  };
  EXPECT_LT(*key("31", "12", "2025", "", ""), *key("1", "1", "2026", "", ""));
  EXPECT_LT(*key("1", "2", "2026", "", ""), *key("10", "2", "2026", "", ""));
  EXPECT_LT(*key("1", "2", "2026", "9", "30"), *key("1", "2", "2026", "10", "00"));
  EXPECT_EQ(*key("1", "2", "2026", "", "00"), *key("1", "2", "2026", "0", "0"));
  EXPECT_FALSE(key("", "2", "2026", "", "").has_value());
  EXPECT_FALSE(key("1", "Feb", "2026", "", "").has_value());
}

}  // namespace
}  // namespace almanox
