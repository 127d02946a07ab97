// To-dos brought in from iCalendar files as other task programs write
// them, through the plan and through `almanox-cli import-ics`.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "contacts/transfer.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "support.h"
#include "tasks/ical.h"
#include "tasks/ical_import.h"

namespace almanox {
namespace {

using test::newStore;
using test::readFile;
using test::TempDir;
using test::writeFile;

constexpr std::time_t kNow = 1798977600;  // 3 January 2027, 12:00 UTC

// A task program's export: a zoned time, a date, one completed by STATUS
// and one by COMPLETED alone, a type that is one of the six and one that
// is not, a subtask link, a priority, a birthday and a meeting.
const std::string kTasks =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tasks//EN\r\n"
    "BEGIN:VTODO\r\nUID:a1\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Call the bank\r\n"
    "DESCRIPTION:Anna\r\nCATEGORIES:CALL\r\nDUE:20270115T083000Z\r\nEND:VTODO\r\n"
    "BEGIN:VTODO\r\nUID:a2\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Πληρωμή ενοικίου\r\n"
    "CATEGORIES:Work\r\nDUE;VALUE=DATE:20270131\r\nSTATUS:COMPLETED\r\nEND:VTODO\r\n"
    "BEGIN:VTODO\r\nUID:a3\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Renew passport\r\n"
    "COMPLETED:20261130T101010Z\r\nRELATED-TO:a1\r\nPRIORITY:1\r\nEND:VTODO\r\n"
    "BEGIN:VEVENT\r\nUID:e1\r\nDTSTAMP:20261201T000000Z\r\nDTSTART;VALUE=DATE:19800314\r\n"
    "RRULE:FREQ=YEARLY\r\nSUMMARY:Birthday: Maria\r\nCATEGORIES:Birthday\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:e2\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20270120T090000Z\r\n"
    "SUMMARY:Meeting\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

std::string fields(const human& r) {
  std::string out;
  for (int f = 1; f <= 9; ++f) out += r[f] + "|";
  return out;
}

TEST(IcsImport, EachToDoComesInWithWhatItsFieldsCanHoldAndTheRestIsReported) {
  setenv("TZ", "Europe/Athens", 1);
  tzset();
  auto store = newStore();
  TodoImportPlan plan = planTodoImport(*store, kTasks, "03/01/2027 14:00:00", false, kNow);
  ASSERT_EQ(plan.toAdd.size(), 3u);
  EXPECT_EQ(fields(plan.toAdd[0]), "15|1|2027|10|30|Call|Call the bank|Anna|NO|");
  EXPECT_EQ(fields(plan.toAdd[1]),
            "31|1|2027||||" + cp1253::fromUtf8("Πληρωμή ενοικίου").bytes + "||YES|");
  EXPECT_EQ(fields(plan.toAdd[2]), "||||||Renew passport||YES|");
  EXPECT_EQ(plan.toAdd[0][20], "03/01/2027 14:00:00 #1");
  EXPECT_EQ(plan.toAdd[2][20], "03/01/2027 14:00:00 #3");
  // The foreign type and the priority are named; the link is not a loss.
  ASSERT_EQ(plan.unheld.size(), 2u);
  EXPECT_NE(plan.unheld[0].find("CATEGORIES: Work"), std::string::npos) << plan.unheld[0];
  EXPECT_NE(plan.unheld[1].find("PRIORITY: 1"), std::string::npos) << plan.unheld[1];
  const std::string summary = todoImportSummary(plan);
  EXPECT_NE(summary.find("3 to-dos read; 3 to-dos would be added."), std::string::npos) << summary;
  EXPECT_NE(summary.find("1 birthday or name day left out (--with-days"), std::string::npos)
      << summary;
  EXPECT_NE(summary.find("1 event left out"), std::string::npos) << summary;

  // Asked for, the birthday comes in as a yearly to-do.
  TodoImportPlan days = planTodoImport(*store, kTasks, "s", true, kNow);
  ASSERT_EQ(days.toAdd.size(), 4u);
  EXPECT_EQ(fields(days.toAdd[3]), "14|3||||Reminder|Birthday: Maria||NO|");
  unsetenv("TZ");
  tzset();
}

TEST(IcsImport, AFileTwiceAddsNothingTheSecondTimeAndDoublesInOneFileComeInOnce) {
  auto store = newStore();
  TodoImportPlan plan =
      planTodoImport(*store, kTasks + kTasks.substr(kTasks.find("BEGIN:VTODO")), "s", false, kNow);
  EXPECT_EQ(plan.problems.size(), 0u);
  TodoImportPlan once = planTodoImport(*store, kTasks, "s", false, kNow);
  TodoImportUndo undo;
  ASSERT_TRUE(addImportedTodos(*store, once, undo).ok());
  EXPECT_EQ(store->todoCount, 3);
  TodoImportPlan again = planTodoImport(*store, kTasks, "s", false, kNow);
  EXPECT_TRUE(again.toAdd.empty());
  EXPECT_EQ(again.doubles.size(), 3u);
  // Stamps already held are not given again.
  EXPECT_EQ(planTodoImport(*store,
                           "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VTODO\r\n"
                           "UID:n\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:New\r\n"
                           "END:VTODO\r\nEND:VCALENDAR\r\n",
                           "s", false, kNow)
                .toAdd[0][20],
            "s #4");
  undoTodoImport(*store, std::move(undo));
  EXPECT_EQ(store->todoCount, 0);
  EXPECT_TRUE(store->todos.isEmpty(1));
}

// What this program exports comes back as the same to-dos.
TEST(IcsImport, TheProgramsOwnExportReadsBackAsTheSameToDos) {
  setenv("TZ", "America/Chicago", 1);
  tzset();
  auto store = newStore();
  const std::vector<std::vector<std::string>> rows = {
      {"15", "7", "2027", "10", "05", "Meeting", "Σύσκεψη, \"έργο\"; 50%", "Anna", "NO"},
      {"31", "12", "2026", "", "", "Payment", "Rent", "", "YES"},
      {"6", "3", "", "9", "30", "Call", "Yearly call", "", "NO"},
      {"29", "2", "", "", "", "Reminder", "Leap day", "", "NO"},
      {"31", "2", "2027", "", "", "Other", "Not a date", "", "NO"},
      {"", "", "", "", "", "Deadline", "No date", "Bob", "NO"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    human r;
    for (int f = 1; f <= 9; ++f)
      r[f] = cp1253::fromUtf8(rows[i][static_cast<std::size_t>(f - 1)]).bytes;
    r[20] = "01/01/2027 10:00:0" + std::to_string(i);
    store->todos.setRecord(static_cast<int>(i) + 1, r);
  }
  store->todoCount = static_cast<int>(rows.size());
  auto empty = newStore();
  TodoImportPlan plan = planTodoImport(*empty, ical::writeCalendar(*store, kNow), "s", false, kNow);
  EXPECT_TRUE(plan.unheld.empty()) << plan.unheld[0];
  ASSERT_EQ(plan.toAdd.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(fields(plan.toAdd[i]), fields(store->todos.record(static_cast<int>(i) + 1)));
  }
  unsetenv("TZ");
  tzset();
}

struct CliRun {
  int status = -1;
  std::string out;
};

CliRun cli(const TempDir& dir, const std::string& args) {
  const std::string out = dir.file("cli.out");
  const int status = std::system(
      ("cd '" + dir.path() + "' && '" + ALMANOX_CLI_PATH + "' " + args + " > '" + out + "' 2>&1")
          .c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out)};
}

TEST(IcsImport, TheCommandPreviewsThenAddsAllOrNothing) {
  TempDir dir;
  writeFile(dir.file("tasks.ics"), kTasks);
  CliRun preview = cli(dir, "--file new.alx import-ics tasks.ics");
  EXPECT_EQ(preview.status, 0) << preview.out;
  EXPECT_NE(preview.out.find("3 to-dos would be added"), std::string::npos) << preview.out;
  EXPECT_NE(preview.out.find("Nothing was written. Run again with --yes to add them without what "
                             "cannot be held."),
            std::string::npos)
      << preview.out;
  EXPECT_FALSE(std::filesystem::exists(dir.file("new.alx")));

  CliRun added = cli(dir, "--file new.alx import-ics tasks.ics --yes --with-days");
  EXPECT_EQ(added.status, 0) << added.out;
  EXPECT_NE(added.out.find("4 to-dos added to new.alx"), std::string::npos) << added.out;
  auto store = newStore();
  ASSERT_EQ(loadDataFile(dir.file("new.alx"), *store).outcome, LoadOutcome::loaded);
  EXPECT_EQ(store->todoCount, 4);
  EXPECT_EQ(store->todos.field(1, 7), "Call the bank");

  const std::string before = readFile(dir.file("new.alx"));
  CliRun again = cli(dir, "--file new.alx import-ics tasks.ics --yes");
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_NE(again.out.find("Nothing to add; new.alx was not written."), std::string::npos)
      << again.out;
  EXPECT_EQ(readFile(dir.file("new.alx")), before);

  // Nothing there, nothing readable, nowhere to save: each said, nothing written.
  CliRun missing = cli(dir, "--file new.alx import-ics absent.ics --yes");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("no such file: \"absent.ics\"; nothing was imported"),
            std::string::npos)
      << missing.out;
  writeFile(dir.file("notes.txt"), "just some notes\n");
  CliRun garbage = cli(dir, "--file new.alx import-ics notes.txt --yes");
  EXPECT_EQ(garbage.status, 1);
  EXPECT_NE(garbage.out.find("Nothing was imported."), std::string::npos) << garbage.out;
  CliRun nowhere = cli(dir, "--file gone/new.alx import-ics tasks.ics --yes");
  EXPECT_EQ(nowhere.status, 1) << nowhere.out;
  EXPECT_NE(nowhere.out.find("Nothing was imported."), std::string::npos) << nowhere.out;
  EXPECT_EQ(readFile(dir.file("new.alx")), before);
  EXPECT_EQ(cli(dir, "--file new.alx stats --with-days").status, 2);
}

}  // namespace
}  // namespace almanox
