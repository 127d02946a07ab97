// The name-day calendar: the names in their forms and cases, the feasts that
// move with Easter, who celebrates on a day beside the name-day fields the
// user typed, and the date searches left exactly as they were.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "lang/easter.h"
#include "lang/namedays.h"
#include "search/date_search.h"
#include "search/nameday_search.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "support.h"

extern char** environ;

namespace almanox {
namespace {

using namespace namedays;

std::string cp(const std::string& utf8) {
  cp1253::EncodeResult r = cp1253::fromUtf8(utf8);
  EXPECT_TRUE(r.ok) << utf8;
  return r.bytes;
}

std::string utf8(std::string_view bytes) { return cp1253::toUtf8(bytes); }

std::string dayText(const Date& d) { return std::to_string(d.day) + "/" + std::to_string(d.month); }

// The days (as "d/m") a first name celebrates in `year`, by the calendar.
std::vector<std::string> daysOf(const std::string& firstUtf8, int year) {
  const Name* name = findName(cp(firstUtf8));
  if (!name) return {};
  std::vector<std::string> out;
  for (const Celebration& c : celebrationsIn(*name, year)) out.push_back(dayText(c.date));
  return out;
}

using Days = std::vector<std::string>;

TEST(NameDays, NamesAreFoundInTheirFormsAndCases) {
  struct Case {
    const char* first;
    const char* calendarName;  // nullptr: the calendar does not know it
    Days days2026;
  };
  const Case cases[] = {
      {"Γεώργιος", "Γεώργιος", {"23/4"}},
      {"Γιώργος", "Γεώργιος", {"23/4"}},
      {"ΓΙΩΡΓΟΣ", "Γεώργιος", {"23/4"}},
      {"γιωργος", "Γεώργιος", {"23/4"}},
      {"Γιωργής", "Γεώργιος", {"23/4"}},
      {"Γεωργία", "Γεώργιος", {"23/4"}},
      {"Γωγώ", "Γεώργιος", {"23/4"}},
      {"ΓΩΓΩ", "Γεώργιος", {"23/4"}},
      {"Giorgos", "Γεώργιος", {"23/4"}},
      {"GIORGOS", "Γεώργιος", {"23/4"}},
      {"Άννα", "Άννα", {"25/7", "9/9"}},
      {"ΆΝΝΑ", "Άννα", {"25/7", "9/9"}},
      {"ΑΝΝΑ", "Άννα", {"25/7", "9/9"}},
      {"άννα", "Άννα", {"25/7", "9/9"}},
      {"Όλγα", "Όλγα", {"11/7"}},
      {"ΟΛΓΑ", "Όλγα", {"11/7"}},
      {"Νίκος", "Νικόλαος", {"6/12"}},
      {"νικολέτα", "Νικόλαος", {"6/12"}},
      {"Κώστας", "Κωνσταντίνος", {"21/5"}},
      {"ΝΤΙΝΑ", "Κωνσταντίνος", {"21/5"}},
      {"Ελένη", "Ελένη", {"21/5"}},
      {"Δημήτρης", "Δημήτριος", {"26/10"}},
      {"Δήμητρα", "Δημήτριος", {"26/10"}},
      {"Αθανάσιος", "Αθανάσιος", {"18/1", "2/5"}},
      {"Θανάσης", "Αθανάσιος", {"18/1", "2/5"}},
      {"Βαΐτσα", "Βάιος", {"5/4"}},
      {"ΒΑΪΤΣΑ", "Βάιος", {"5/4"}},
      {"βαιτσα", "Βάιος", {"5/4"}},
      {"Μπάμπης", "Χαράλαμπος", {"10/2"}},
      {"Στέλλα", "Στυλιανός", {"26/11"}},
      {"Λευτέρης", "Ελευθέριος", {"15/12"}},
      {"Κατερίνα", "Αικατερίνη", {"25/11"}},
      {"Μαρία-Ελένη", "Μαρία", {"15/8"}},
      {"Γιάννης Β.", "Ιωάννης", {"7/1"}},
      {"  Σπύρος  ", "Σπυρίδων", {"12/12"}},
      {"Mirela", nullptr, {}},
      {"Ιφιγένεια", nullptr, {}},
      {"Γιωργ", nullptr, {}},  // a part of a name is not the name
      {"", nullptr, {}},
      {"   ", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const Name* name = findName(cp(c.first));
    if (c.calendarName == nullptr) {
      EXPECT_EQ(name, nullptr);
      continue;
    }
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->name, c.calendarName);
    EXPECT_EQ(daysOf(c.first, 2026), c.days2026);
  }
}

TEST(NameDays, TheTableIsSoundAndLarge) {
  std::map<std::string, std::string> owner;  // form key -> name
  int forms = 0;
  for (const Name& name : allNames()) {
    SCOPED_TRACE(name.name);
    cp1253::EncodeResult nameBytes = cp1253::fromUtf8(name.name);
    ASSERT_TRUE(nameBytes.ok);
    // The name is one of its own forms, and a form leads back to it.
    EXPECT_EQ(findName(nameBytes.bytes), &name);
    ASSERT_GE(name.feastCount(), 1);
    for (int i = 0; i < name.feastCount(); ++i) {
      // Every feast has a day in every year the calendar covers.
      for (int year : {1900, 2024, 2026, 2027, 2099}) {
        EXPECT_TRUE(feastDate(name.feasts[i], year).has_value()) << year;
      }
    }
    std::string_view list = name.forms;
    std::size_t start = 0;
    while (start < list.size()) {
      std::size_t end = std::min(list.find(' ', start), list.size());
      const std::string form(list.substr(start, end - start));
      start = end + 1;
      ASSERT_FALSE(form.empty()) << "two blanks in the forms";
      cp1253::EncodeResult bytes = cp1253::fromUtf8(form);
      ASSERT_TRUE(bytes.ok) << form;
      const std::string key = nameKey(bytes.bytes);
      auto [at, added] = owner.emplace(key, name.name);
      EXPECT_TRUE(added || at->second == name.name)
          << form << " stands for both " << at->second << " and " << name.name;
      EXPECT_EQ(findName(bytes.bytes), &name) << form;
      ++forms;
    }
  }
  EXPECT_GE(owner.size(), 300u);
  EXPECT_GE(forms, 300);
}

// --- Feasts that move with Easter ----------------------------------------------

TEST(NameDays, FeastsMoveWithEaster) {
  struct Case {
    const char* first;
    int year;
    Days days;
  };
  const Case cases[] = {
      // George: 23/4, unless that is on or before Easter Sunday.
      {"Γιώργος", 2026, {"23/4"}},  // Easter 12/4
      {"Γιώργος", 2025, {"23/4"}},  // Easter 20/4: the Wednesday after
      {"Γιώργος", 2023, {"23/4"}},  // Easter 16/4: Thomas Sunday, not moved
      {"Γιώργος", 2027, {"3/5"}},   // Easter 2/5
      {"Γιώργος", 2024, {"6/5"}},   // Easter 5/5
      {"Γιώργος", 2022, {"25/4"}},  // Easter 24/4: 23/4 is Holy Saturday
      {"Γιώργος", 2006, {"24/4"}},  // Easter 23/4 itself
      // Mark: 25/4, unless on or before Easter Sunday: then Easter Tuesday.
      {"Μάρκος", 2026, {"25/4"}},
      {"Μάρκος", 2024, {"7/5"}},
      {"Μάρκος", 2022, {"25/4"}},  // Easter Monday: after Easter, kept
      {"Μάρκος", 2038, {"27/4"}},  // Easter 25/4 itself
      {"Γιώργος", 2038, {"26/4"}},
      // Reckoned from Easter.
      {"Θωμάς", 2025, {"27/4", "6/10"}},
      {"Θωμάς", 2027, {"9/5", "6/10"}},
      {"Λάζαρος", 2025, {"12/4"}},
      {"Λάζαρος", 2027, {"24/4"}},
      {"Βάιος", 2027, {"25/4"}},
      {"Λάμπρος", 2027, {"2/5"}},
      {"Ανέστης", 2026, {"12/4", "22/1"}},
      {"Ραφαήλ", 2027, {"4/5"}},
      {"Ζωή", 2027, {"7/5", "2/5"}},
      {"Θεόδωρος", 2027, {"20/3", "8/2"}},  // the first Saturday of Lent
      {"Θεόδωρος", 2026, {"28/2", "8/2"}},  // Easter 12/4: Lent from 23/2
      // Fixed feasts stay put.
      {"Νίκος", 2027, {"6/12"}},
      {"Δημήτρης", 2027, {"26/10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + std::to_string(c.year));
    EXPECT_EQ(daysOf(c.first, c.year), c.days);
  }
}

TEST(NameDays, RulesAreToldInWords) {
  const Name* george = findName(cp("Γιώργος"));
  ASSERT_NE(george, nullptr);
  EXPECT_TRUE(moves(george->feasts[0]));
  EXPECT_EQ(describe(george->feasts[0]),
            "23/4, or Easter Monday when 23/4 falls on or before Easter Sunday");
  const Name* thomas = findName(cp("Θωμάς"));
  ASSERT_NE(thomas, nullptr);
  EXPECT_EQ(describe(thomas->feasts[0]), "Sunday after Easter");
  EXPECT_EQ(describe(thomas->feasts[1]), "6/10");
  EXPECT_FALSE(moves(thomas->feasts[1]));
  EXPECT_EQ(describe(findName(cp("Λάζαρος"))->feasts[0]), "Saturday before Palm Sunday");
}

// --- Who celebrates on a day ------------------------------------------------------

human contact(const std::string& last, const std::string& first) {
  human c;
  c[1] = cp(last);
  c[2] = cp(first);
  return c;
}

// Contacts whose name days the calendar knows, some with the fields typed.
std::unique_ptr<Store> namedStore() {
  auto store = test::newStore();
  std::vector<human> people;
  people.push_back(contact("Παπαδόπουλος", "Γιώργος"));  // 1: fields empty
  human typed = contact("Ιωάννου", "Γεωργία");           // 2: fields say 1/5
  typed[13] = "1";
  typed[14] = "5";
  people.push_back(typed);
  people.push_back(contact("Ardanel", "Mirela"));  // 3: the calendar does not know her
  human half = contact("Κ.", "Γιώργος");           // 4: only the day typed
  half[13] = "9";
  people.push_back(half);
  human blanks = contact("Λ.", "ΓΙΩΡΓΟΣ");  // 5: fields of blanks count as empty
  blanks[13] = " ";
  blanks[14] = "  ";
  people.push_back(blanks);
  people.push_back(contact("Μ.", "Θωμάς"));  // 6
  int slot = 0;
  for (human& c : people) {
    c[kChecksumField] = recordChecksum(c);
    store->contacts.setRecord(++slot, c);
  }
  store->contactCount = slot;
  return store;
}

std::vector<std::string> rowTexts(const Store& store) {
  std::vector<std::string> out;
  for (int row = 1; row <= store.resultCount; ++row) out.push_back(utf8(store.result(row).text1));
  return out;
}

TEST(NameDaySearch, ListsTheTypedFieldsThenTheCalendar) {
  auto store = namedStore();
  const std::string george = " - 23/4, or Easter Monday when 23/4 falls on or before Easter Sunday";

  // 2027: Easter 2/5, George on Monday 3/5.
  nameDaySearch(*store, Date{2027, 5, 3});
  EXPECT_EQ(rowTexts(*store), (std::vector<std::string>{
                                  "3/5         Nameday (calendar):Παπαδόπουλος Γιώργος" + george,
                                  "3/5         Nameday (calendar):Λ. ΓΙΩΡΓΟΣ" + george,
                              }));
  EXPECT_EQ(store->result(1).kind, 1);
  EXPECT_EQ(store->result(1).slot, 1);
  EXPECT_EQ(store->result(2).slot, 5);

  // In 2026 George keeps 23/4, and the row needs no rule.
  nameDaySearch(*store, Date{2026, 4, 23});
  EXPECT_EQ(rowTexts(*store), (std::vector<std::string>{
                                  "23/4         Nameday (calendar):Παπαδόπουλος Γιώργος",
                                  "23/4         Nameday (calendar):Λ. ΓΙΩΡΓΟΣ",
                              }));

  // Nobody celebrates George on 23/4 in 2027: the calendar moved him.
  nameDaySearch(*store, Date{2027, 4, 23});
  EXPECT_EQ(store->resultCount, 0);

  // Γεωργία's fields say 1/5: her row is the user's, not the calendar's,
  // and the calendar never names her on George's day.
  nameDaySearch(*store, Date{2027, 5, 1});
  EXPECT_EQ(rowTexts(*store), (std::vector<std::string>{"1/5         Nameday:Ιωάννου Γεωργία"}));

  nameDaySearch(*store, Date{2027, 5, 9});
  EXPECT_EQ(
      rowTexts(*store),
      (std::vector<std::string>{"9/5         Nameday (calendar):Μ. Θωμάς - Sunday after Easter"}));
  nameDaySearch(*store, Date{2027, 10, 6});
  EXPECT_EQ(rowTexts(*store),
            (std::vector<std::string>{"6/10         Nameday (calendar):Μ. Θωμάς"}));
}

TEST(NameDaySearch, AFilledNameDayFieldIsNeverContradicted) {
  auto store = namedStore();
  std::vector<human> records;
  for (int slot = 1; slot <= store->contactCount; ++slot) {
    records.push_back(store->contacts.record(slot));
  }
  // Over every day of two years, the contacts with a typed field (slots 2
  // and 4) never get a calendar row, and no search changes a record.
  for (int year : {2026, 2027}) {
    for (Date day{year, 1, 1}; day.year == year; day = addDays(day, 1)) {
      for (const CalendarNameDay& match : calendarNameDays(*store, day)) {
        EXPECT_NE(match.slot, 2) << isoDate(day);
        EXPECT_NE(match.slot, 4) << isoDate(day);
      }
    }
  }
  nameDaySearch(*store, Date{2027, 5, 3});
  for (int slot = 1; slot <= store->contactCount; ++slot) {
    EXPECT_EQ(store->contacts.record(slot).fields, records[slot - 1].fields) << slot;
  }
}

TEST(NameDaySearch, DateSearchRowsAreTheSameWithAndWithoutTheCalendar) {
  // Birthdays, typed name days and to-dos around 3/5/2027, beside contacts
  // the calendar has celebrating that day.
  auto store = namedStore();
  human birthday = contact("Ζαφειρίου", "Ελένη");
  birthday[10] = "4";
  birthday[11] = "5";
  birthday[12] = "1980";
  birthday[kChecksumField] = recordChecksum(birthday);
  store->contacts.setRecord(++store->contactCount, birthday);
  human nameDay = contact("Thornquist", "Alva");
  nameDay[13] = "2";
  nameDay[14] = "5";
  store->contacts.setRecord(++store->contactCount, nameDay);
  human todo;
  todo[1] = "3";
  todo[2] = "5";
  todo[3] = "2027";
  todo[6] = "Call";
  todo[7] = cp("Ευχές");
  todo[8] = cp("Γιώργος");
  store->todos.setRecord(++store->todoCount, todo);

  const Date day{2027, 5, 3};
  const std::vector<std::string> expected = {
      "4/5/1980 Birthday:Ζαφειρίου Ελένη",
      "2/5         Nameday:Thornquist Alva",
      "3/5/2027 Call:Ευχές-Γιώργος",
  };
  dateSearch(*store, day, 1, 1);
  ASSERT_EQ(rowTexts(*store), expected);
  std::vector<seearch> withoutCalendar(store->results.begin(),
                                       store->results.begin() + store->resultCount);

  // The reminder adds the calendar's rows after them; the rows before are
  // the same bytes, kinds and slots.
  const int added = addCalendarNameDays(*store, day);
  EXPECT_EQ(added, 2);
  ASSERT_EQ(store->resultCount, static_cast<int>(expected.size()) + added);
  for (std::size_t i = 0; i < withoutCalendar.size(); ++i) {
    const seearch& row = store->result(static_cast<int>(i) + 1);
    EXPECT_EQ(row.kind, withoutCalendar[i].kind);
    EXPECT_EQ(row.slot, withoutCalendar[i].slot);
    EXPECT_EQ(row.text1, withoutCalendar[i].text1);
    EXPECT_EQ(row.text2, withoutCalendar[i].text2);
    EXPECT_EQ(row.text3, withoutCalendar[i].text3);
  }
  for (int row = static_cast<int>(expected.size()) + 1; row <= store->resultCount; ++row) {
    EXPECT_NE(utf8(store->result(row).text1).find("Nameday (calendar):"), std::string::npos);
  }

  // The typed rows of the name-day search are those the date search writes.
  dateSearch(*store, Date{2027, 5, 2}, 0, 0);
  const std::string typedRow = store->result(1).text1;
  nameDaySearch(*store, Date{2027, 5, 2});
  ASSERT_GE(store->resultCount, 1);
  EXPECT_EQ(store->result(1).text1, typedRow);
}

TEST(NameDaySearch, StopsAtTheResultRowsAndCountsTheRest) {
  auto store = test::newStore();
  for (int slot = 1; slot <= 250; ++slot) {
    const std::string number = std::to_string(slot);
    human c = contact("N" + number, "Νίκος");
    store->contacts.setRecord(slot, c);
  }
  store->contactCount = 250;
  nameDaySearch(*store, Date{2027, 12, 6});
  EXPECT_EQ(store->resultCount, kResultRows);
  EXPECT_EQ(store->resultsFound, 250);
  EXPECT_EQ(store->result(kResultRows).slot, kResultRows);
}

// --- From a terminal ------------------------------------------------------------------

struct CliRun {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

CliRun runCli(const std::string& dir, std::vector<std::string> args) {
  test::TempDir capture;
  const std::string outPath = capture.file("out");
  const std::string errPath = capture.file("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::string program = ALMANOX_CLI_PATH;
  std::vector<char*> argv{program.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  CliRun run;
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start almanox-cli";
    return run;
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    ADD_FAILURE() << "almanox-cli did not exit normally";
    return run;
  }
  run.exitStatus = WEXITSTATUS(status);
  run.out = test::readFile(outPath);
  run.err = test::readFile(errPath);
  return run;
}

TEST(NameDaysCli, ListsWhoCelebratesOnTheDayGiven) {
  test::TempDir dir;
  auto store = namedStore();
  ASSERT_TRUE(writeDataFile(dir.file("info.alx"), *store).ok());
  const std::string before = test::readFile(dir.file("info.alx"));

  CliRun run = runCli(dir.path(), {"--today", "2027-05-03", "namedays"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out,
            "3/5         Nameday (calendar):Παπαδόπουλος Γιώργος - 23/4, or Easter Monday when "
            "23/4 falls on or before Easter Sunday\n"
            "3/5         Nameday (calendar):Λ. ΓΙΩΡΓΟΣ - 23/4, or Easter Monday when 23/4 falls "
            "on or before Easter Sunday\n"
            "  2 Results found\n");

  run = runCli(dir.path(), {"namedays", "--today", "2027-05-01"});
  EXPECT_EQ(run.out, "1/5         Nameday:Ιωάννου Γεωργία\n  1 Results found\n");
  run = runCli(dir.path(), {"namedays", "--today", "2027-04-23"});
  EXPECT_EQ(run.out, " No results found!\n");
  EXPECT_EQ(test::readFile(dir.file("info.alx")), before);

  // No data file: the command stops, as every command that reads one does.
  test::TempDir empty;
  run = runCli(empty.path(), {"namedays"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, "");
}

TEST(NameDaysCli, EasterAndANamesDaysNeedNoDataFile) {
  test::TempDir empty;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  const std::vector<Case> cases = {
      {{"easter", "2027"}, 0, "2027-05-02\n"},
      {{"easter", "2025"}, 0, "2025-04-20\n"},
      {{"easter", "1900"}, 0, "1900-04-22\n"},
      {{"easter", "2099"}, 0, "2099-04-12\n"},
      {{"easter", "1899"}, 2, ""},
      {{"easter", "2100"}, 2, ""},
      {{"easter", "20x7"}, 2, ""},
      {{"easter"}, 2, ""},
      {{"--today", "2027-01-10", "nameday", "Γιώργος"},
       0,
       "2027-05-03 Γεώργιος (23/4, or Easter Monday when 23/4 falls on or before Easter "
       "Sunday)\n"},
      {{"--today", "2026-01-10", "nameday", "ΑΝΝΑ"}, 0, "2026-07-25 Άννα\n2026-09-09 Άννα\n"},
      {{"nameday", "Mirela"}, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    CliRun run = runCli(empty.path(), c.args);
    EXPECT_EQ(run.exitStatus, c.status) << run.err;
    EXPECT_EQ(run.out, c.out);
    if (c.status != 0) {
      EXPECT_NE(run.err, "");
    }
  }
  EXPECT_EQ(empty.names(), std::vector<std::string>{});
}

}  // namespace
}  // namespace almanox
