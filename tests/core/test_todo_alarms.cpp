// The to-do alarms in the core: when a to-do rings, what names an alarm, and
// the state file that keeps what has rung today across a restart.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "store/date.h"
#include "support.h"
#include "tasks/todo_alarms.h"

namespace almanox {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

constexpr Date kToday{2026, 12, 24};

human todo(const char* day, const char* month, const char* year, const char* hour,
           const char* minutes, const char* done = "NO",
           const char* stamp = "20/12/2026 10:00:00") {
  human t;
  t[1] = day;
  t[2] = month;
  t[3] = year;
  t[4] = hour;
  t[5] = minutes;
  t[6] = "Call";
  t[7] = "Call the accountant";
  t[9] = done;
  t[20] = stamp;
  return t;
}

RecordView viewOf(Table& table, const human& record) {
  table.setRecord(1, record);
  return table.view(1);
}

TEST(TodoAlarms, RingsOnItsDayAtItsTimeUnlessCompletedOrWithoutTime) {
  struct Case {
    const char* name;
    human record;
    std::optional<int> minute;
  };
  const std::vector<Case> cases = {
      {"today 9:30", todo("24", "12", "2026", "9", "30"), 9 * 60 + 30},
      {"leading zeros", todo("24", "12", "2026", "09", "05"), 9 * 60 + 5},
      {"no minutes is on the hour", todo("24", "12", "2026", "14", ""), 14 * 60},
      {"no year rings every year", todo("24", "12", "", "9", "30"), 9 * 60 + 30},
      {"no hour, no alarm", todo("24", "12", "2026", "", "00"), std::nullopt},
      {"completed", todo("24", "12", "2026", "9", "30", "YES"), std::nullopt},
      {"another day", todo("25", "12", "2026", "9", "30"), std::nullopt},
      {"another month", todo("24", "11", "2026", "9", "30"), std::nullopt},
      {"last year", todo("24", "12", "2025", "9", "30"), std::nullopt},
      {"a year that is no number", todo("24", "12", "next", "9", "30"), std::nullopt},
      {"hour 24", todo("24", "12", "2026", "24", "00"), std::nullopt},
      {"minute 60", todo("24", "12", "2026", "9", "60"), std::nullopt},
      {"hour in words", todo("24", "12", "2026", "nine", "00"), std::nullopt},
  };
  Table table;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(alarmMinute(viewOf(table, c.record), kToday), c.minute);
  }
}

TEST(TodoAlarms, DueAlarmsAreThoseWhoseTimeHasComeAndThatHaveNotRung) {
  Store store;
  store.todos.setRecord(1, todo("24", "12", "2026", "9", "30"));
  store.todos.setRecord(2, todo("24", "12", "2026", "10", "00", "NO", "21/12/2026 08:00:00"));
  store.todos.setRecord(3, todo("24", "12", "2026", "", "00"));
  // The same entry twice (a copy pasted in the file) rings once.
  store.todos.setRecord(5, todo("24", "12", "2026", "9", "30"));
  store.todoCount = 5;
  FiredAlarms fired;
  fired.startDay(kToday);

  EXPECT_TRUE(dueAlarms(store, kToday, 9 * 60 + 29, fired).empty());
  std::vector<DueAlarm> due = dueAlarms(store, kToday, 9 * 60 + 30, fired);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].slot, 1);
  EXPECT_EQ(due[0].minute, 9 * 60 + 30);
  fired.add(due[0].key);
  EXPECT_TRUE(dueAlarms(store, kToday, 9 * 60 + 59, fired).empty());
  // Both time has come for at 10:15, the first has rung already.
  due = dueAlarms(store, kToday, 10 * 60 + 15, fired);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].slot, 2);
}

TEST(TodoAlarms, AnAlarmKeepsItsNameWhenItsEntryMovesAndLosesItWhenItsTimeChanges) {
  Store store;
  store.todos.setRecord(1, todo("1", "1", "2027", "8", "00", "NO", "01/12/2026 09:00:00"));
  store.todos.setRecord(2, todo("24", "12", "2026", "9", "30"));
  store.todoCount = 2;
  const std::string key = alarmKey(store.todos.view(2));
  EXPECT_EQ(key.size(), 16u);
  store.currentTodo = 1;
  ASSERT_TRUE(deleteCurrentTodo(store));
  EXPECT_EQ(alarmKey(store.todos.view(1)), key);
  EXPECT_EQ(findAlarmSlot(store, key), 1);
  // "09" and "9" are the same time.
  store.todos.setField(1, 4, "09");
  EXPECT_EQ(alarmKey(store.todos.view(1)), key);
  store.todos.setField(1, 4, "10");
  EXPECT_NE(alarmKey(store.todos.view(1)), key);
  EXPECT_EQ(findAlarmSlot(store, key), 0);
}

TEST(TodoAlarms, TheStateFileKeepsTodaysAlarmsAcrossARestart) {
  TempDir dir;
  const std::string path = alarmStatePath(dir.file("info.alx"));
  EXPECT_EQ(path, dir.file("info.alx.alarms"));

  FiredAlarms fired;
  ASSERT_TRUE(loadFiredAlarms(path, kToday, fired).ok());  // no file yet: nothing rang
  EXPECT_EQ(fired.size(), 0u);
  fired.add("0123456789abcdef");
  fired.add("fedcba9876543210");
  ASSERT_TRUE(saveFiredAlarms(path, fired).ok());

  FiredAlarms again;
  ASSERT_TRUE(loadFiredAlarms(path, kToday, again).ok());
  EXPECT_TRUE(again.contains("0123456789abcdef"));
  EXPECT_TRUE(again.contains("fedcba9876543210"));
  EXPECT_EQ(again.size(), 2u);

  // The next day starts afresh.
  FiredAlarms tomorrow;
  ASSERT_TRUE(loadFiredAlarms(path, Date{2026, 12, 25}, tomorrow).ok());
  EXPECT_EQ(tomorrow.size(), 0u);
  EXPECT_EQ(isoDate(tomorrow.day()), "2026-12-25");
}

TEST(TodoAlarms, AStateFileThatCannotBeReadIsSaidSoAndKept) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"another program's file", "[Desktop Entry]\nName=x\n"},
      {"a damaged line", "almanox alarms 1\nday 2026-12-24\nfired 0123\n"},
      {"no day", "almanox alarms 1\nfired 0123456789abcdef\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("info.alx.alarms");
    writeFile(path, c.bytes);
    FiredAlarms fired;
    fired.add("0123456789abcdef");
    const Status status = loadFiredAlarms(path, kToday, fired);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message().find(path), std::string::npos) << status.message();
    EXPECT_EQ(fired.size(), 0u);
    EXPECT_EQ(readFile(path), c.bytes);
  }
  if (!test::isRoot()) {
    TempDir dir;
    const std::string path = dir.file("info.alx.alarms");
    writeFile(path, "almanox alarms 1\nday 2026-12-24\n");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    FiredAlarms fired;
    EXPECT_FALSE(loadFiredAlarms(path, kToday, fired).ok());
  }
}

}  // namespace
}  // namespace almanox
