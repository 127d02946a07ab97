// To-dos in iCalendar: times with their zones, year-less and undated
// to-dos, series, completion; each written, read back here and, where it
// matters what other programs make of it, by python3-icalendar and
// calcurse.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "contacts/transfer.h"
#include "store/cp1253.h"
#include "support.h"
#include "tasks/ical.h"

namespace almanox {
namespace {

using test::newStore;
using test::readFile;
using test::TempDir;
using test::writeFile;

// The process's time zone for one scope.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    if (const char* was = std::getenv("TZ")) {
      had_ = true;
      was_ = was;
    }
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope() {
    if (had_) {
      setenv("TZ", was_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool had_ = false;
  std::string was_;
};

std::string calendar(const std::string& inside) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + inside + "END:VCALENDAR\r\n";
}

std::string todoItem(const std::string& lines) {
  return calendar("BEGIN:VTODO\r\nUID:t1\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Call\r\n" + lines +
                  "END:VTODO\r\n");
}

// Athens's rules as calendar programs send them beside a TZID.
const char* kAthensZone =
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Athens\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0300\r\nTZNAME:EEST\r\n"
    "DTSTART:19700329T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:+0300\r\nTZOFFSETTO:+0200\r\nTZNAME:EET\r\n"
    "DTSTART:19701025T040000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
    "END:VTIMEZONE\r\n";

std::string dayAndTime(const human& r) {
  return r[1] + "/" + r[2] + "/" + r[3] + " " + r[4] + ":" + r[5];
}

human todo(const std::string& day, const std::string& month, const std::string& year,
           const std::string& hour = "", const std::string& minute = "") {
  human r;
  r[1] = day;
  r[2] = month;
  r[3] = year;
  r[4] = hour;
  r[5] = minute;
  r[6] = "Call";
  r[7] = "Dentist";
  r[9] = "NO";
  r[20] = "01/12/2026 10:00:00";
  return r;
}

RecordView viewOf(const human& r) {
  RecordView view;
  for (int f = 1; f <= kFields; ++f) view.fields[static_cast<std::size_t>(f - 1)] = r[f];
  return view;
}

// 3 January 2027, 12:00 UTC: winter, while the items below are in July,
// so a zone's offset of today is not the one of the item's date.
constexpr std::time_t kWinter = 1798977600;

TEST(IcalZones, EveryZonedDueIsShownInTheLocalTimeOfItsDay) {
  struct Case {
    const char* what;
    std::string lines;
    const char* athens;   // under TZ=Europe/Athens (summer: +3)
    const char* chicago;  // under TZ=America/Chicago (summer: -5)
  };
  const std::vector<Case> cases = {
      {"TZID with its VTIMEZONE", std::string("DUE;TZID=Europe/Athens:20270715T100500\r\n"),
       "15/7/2027 10:05", "15/7/2027 2:05"},
      {"TZID alone", "DUE;TZID=Europe/Athens:20270715T100500\r\n", "15/7/2027 10:05",
       "15/7/2027 2:05"},
      {"UTC", "DUE:20270715T070500Z\r\n", "15/7/2027 10:05", "15/7/2027 2:05"},
      {"another zone", "DUE;TZID=America/Chicago:20270715T140000\r\n", "15/7/2027 22:00",
       "15/7/2027 14:00"},
      {"across midnight", "DUE:20270715T223000Z\r\n", "16/7/2027 1:30", "15/7/2027 17:30"},
      {"floating", "DUE:20270715T100500\r\n", "15/7/2027 10:05", "15/7/2027 10:05"},
      {"a date", "DUE;VALUE=DATE:20270715\r\n", "15/7/2027 :", "15/7/2027 :"},
  };
  for (const char* zone : {"Europe/Athens", "America/Chicago"}) {
    ZoneScope scope(zone);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      std::string text = i == 0 ? calendar(std::string(kAthensZone) +
                                           "BEGIN:VTODO\r\nUID:t1\r\nDTSTAMP:20261201T000000Z\r\n" +
                                           c.lines + "END:VTODO\r\n")
                                : todoItem(c.lines);
      ical::ParsedTodos parsed = ical::parseTodos(text, kWinter);
      ASSERT_EQ(parsed.todos.size(), 1u) << c.what;
      EXPECT_EQ(dayAndTime(parsed.todos[0].record),
                std::string(zone) == "Europe/Athens" ? c.athens : c.chicago)
          << zone << ": " << c.what;
      EXPECT_TRUE(parsed.todos[0].unheld.empty()) << c.what;
    }
  }
}

TEST(IcalZones, AZoneNobodyKnowsIsTakenAsLocalTimeAndSaidSo) {
  ical::ParsedTodos parsed =
      ical::parseTodos(todoItem("DUE;TZID=Mars/Olympus:20270715T100500\r\n"), kWinter);
  ASSERT_EQ(parsed.todos.size(), 1u);
  EXPECT_EQ(dayAndTime(parsed.todos[0].record), "15/7/2027 10:05");
  ASSERT_EQ(parsed.todos[0].unheld.size(), 1u);
  EXPECT_NE(parsed.todos[0].unheld[0].find("Mars/Olympus"), std::string::npos);
}

// What goes out is the same moment for a reader in any zone: python3's
// icalendar reads it back, converted to Athens and to Chicago.
TEST(IcalZones, ALocalTimeGoesOutAsTheSameMomentForOtherClients) {
  TempDir dir;
  for (const char* zone : {"Europe/Athens", "America/Chicago"}) {
    ZoneScope scope(zone);
    auto store = newStore();
    store->todos.setRecord(1, todo("15", "7", "2027", "10", "05"));
    store->todoCount = 1;
    const std::string text = ical::writeCalendar(*store, kWinter);
    EXPECT_NE(text.find(std::string(zone) == "Europe/Athens" ? "DUE:20270715T070500Z\r\n"
                                                             : "DUE:20270715T150500Z\r\n"),
              std::string::npos)
        << text;
    ical::ParsedTodos back = ical::parseTodos(text, kWinter);
    ASSERT_EQ(back.todos.size(), 1u);
    EXPECT_EQ(dayAndTime(back.todos[0].record), "15/7/2027 10:05");
    writeFile(dir.file("t.ics"), text);
    writeFile(dir.file("read.py"), R"(import sys, icalendar, zoneinfo
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
due = cal.walk('VTODO')[0]['DUE'].dt
print(due.astimezone(zoneinfo.ZoneInfo(sys.argv[2])).strftime('%d/%m/%Y %H:%M'))
)");
    const std::string out = dir.file("out.txt");
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + dir.file("read.py") + "' '" + dir.file("t.ics") +
                           "' '" + zone + "' > '" + out + "' 2>&1")
                              .c_str()),
              0)
        << readFile(out);
    EXPECT_EQ(readFile(out), "15/07/2027 10:05\n") << zone;
  }
}

TEST(IcalTodos, CompletionReadAndWritten) {
  struct Case {
    const char* lines;
    const char* done;
  };
  const Case cases[] = {
      {"STATUS:COMPLETED\r\n", "YES"},
      {"COMPLETED:20261130T101010Z\r\n", "YES"},  // no STATUS, as some servers write
      {"STATUS:NEEDS-ACTION\r\n", "NO"},
      {"STATUS:IN-PROCESS\r\nPERCENT-COMPLETE:40\r\n", "NO"},
      {"", "NO"},
  };
  for (const Case& c : cases) {
    ical::ParsedTodos parsed = ical::parseTodos(todoItem(c.lines), kWinter);
    ASSERT_EQ(parsed.todos.size(), 1u);
    EXPECT_EQ(parsed.todos[0].record[9], c.done) << c.lines;
  }
  human done = todo("15", "7", "2027");
  done[9] = "YES";
  const std::string text = ical::writeTodo(viewOf(done), "u", kWinter);
  EXPECT_NE(text.find("STATUS:COMPLETED\r\nCOMPLETED:20270103T120000Z\r\nPERCENT-COMPLETE:100\r\n"),
            std::string::npos)
      << text;
}

TEST(IcalTodos, YearlessTodosGoOutYearlyAndComeBackWithoutAYear) {
  ZoneScope scope("Europe/Athens");
  struct Case {
    human record;
    std::time_t now;
    std::vector<std::string> lines;
  };
  constexpr std::time_t kApril = 1806926400;  // 5 April 2027
  const std::vector<Case> cases = {
      {todo("6", "3", ""),
       kWinter,
       {"DUE;VALUE=DATE:20270306", "DTSTART;VALUE=DATE:20270306", "RRULE:FREQ=YEARLY"}},
      // Past this year's: next year's.
      {todo("6", "3", ""), kApril, {"DUE;VALUE=DATE:20280306", "RRULE:FREQ=YEARLY"}},
      // Today is still to come.
      {todo("3", "1", ""), kWinter, {"DUE;VALUE=DATE:20270103"}},
      {todo("6", "3", "", "9", "30"),
       kWinter,
       {"DUE:20270306T073000Z", "DTSTART:20270306T073000Z", "RRULE:FREQ=YEARLY"}},
      // 29 February: the last day of February each year.
      {todo("29", "2", ""),
       kWinter,
       {"DUE;VALUE=DATE:20270228", "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1"}},
  };
  for (const Case& c : cases) {
    const std::string text = ical::writeTodo(viewOf(c.record), "u", c.now);
    for (const std::string& line : c.lines) {
      EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << line << "\n" << text;
    }
    ical::ParsedTodos back = ical::parseTodos(text, c.now);
    ASSERT_EQ(back.todos.size(), 1u);
    EXPECT_EQ(dayAndTime(back.todos[0].record), dayAndTime(c.record)) << text;
    EXPECT_FALSE(back.todos[0].recurring);
    EXPECT_TRUE(back.todos[0].unheld.empty()) << back.todos[0].unheld[0];
  }
}

TEST(IcalTodos, FieldsThatMakeNoDateTravelAsTheyAreAndAreReported) {
  auto store = newStore();
  store->todos.setRecord(1, todo("31", "2", "2027", "10", "5"));
  store->todos.setRecord(2, todo("6", "13", ""));
  store->todos.setRecord(3, todo("6", "3", ""));  // year-less: goes out dated
  store->todos.setRecord(4, todo("", "", ""));    // no date at all: nothing to report
  store->todoCount = 4;
  const std::vector<std::string> undated = ical::undatedTodos(*store);
  EXPECT_EQ(undated, (std::vector<std::string>{"Dentist (31/2/2027)", "Dentist (6/13/)"}));
  const std::string text = ical::writeCalendar(*store, kWinter);
  EXPECT_NE(text.find("X-ALMANOX-DUE-FIELDS:31;2;2027;10;5\r\n"), std::string::npos) << text;
  // Another device that renames it keeps the property; it comes back whole.
  std::string renamed = text;
  renamed.replace(renamed.find("SUMMARY:Dentist"), 15, "SUMMARY:Doctor");
  ical::ParsedTodos back = ical::parseTodos(renamed, kWinter);
  ASSERT_EQ(back.todos.size(), 4u);
  EXPECT_EQ(dayAndTime(back.todos[0].record), "31/2/2027 10:5");
  EXPECT_EQ(back.todos[0].record[7], "Doctor");
  EXPECT_TRUE(back.todos[0].unheld.empty());
  EXPECT_EQ(dayAndTime(back.todos[1].record), "6/13/ :");
  EXPECT_EQ(dayAndTime(back.todos[2].record), "6/3/ :");
}

// A weekly to-do from a phone: one occurrence excluded, one completed in
// an exception of its own.
std::string weeklySeries() {
  return calendar(
      "BEGIN:VTODO\r\nUID:w1\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Bins out\r\n"
      "DTSTART;TZID=Europe/Athens:20261201T190000\r\nDUE;TZID=Europe/Athens:20261201T200000\r\n"
      "RRULE:FREQ=WEEKLY\r\nEXDATE;TZID=Europe/Athens:20261229T190000\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:w1\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Bins out\r\n"
      "RECURRENCE-ID;TZID=Europe/Athens:20270105T190000\r\nSTATUS:COMPLETED\r\nEND:VTODO\r\n");
}

TEST(IcalTodos, ASeriesIsOneEntryAtItsNextOpenOccurrence) {
  ZoneScope scope("Europe/Athens");
  struct Case {
    std::time_t now;
    const char* shown;
  };
  const Case cases[] = {
      {1797768000, "22/12/2026 20:00"},  // 20 December 2026
      {kWinter, "12/1/2027 20:00"},      // 29 Dec excluded, 5 Jan completed
  };
  for (const Case& c : cases) {
    ical::ParsedTodos parsed = ical::parseTodos(weeklySeries(), c.now);
    EXPECT_TRUE(parsed.problems.empty());
    ASSERT_EQ(parsed.todos.size(), 1u);
    EXPECT_TRUE(parsed.todos[0].recurring);
    EXPECT_EQ(parsed.todos[0].record[9], "NO");
    EXPECT_EQ(dayAndTime(parsed.todos[0].record), c.shown);
  }
  // Completed as a whole: done, at the date the server gives.
  std::string whole = weeklySeries();
  whole.insert(whole.find("RRULE:FREQ=WEEKLY"), "STATUS:COMPLETED\r\n");
  ical::ParsedTodos done = ical::parseTodos(whole, kWinter);
  ASSERT_EQ(done.todos.size(), 1u);
  EXPECT_EQ(dayAndTime(done.todos[0].record) + " " + done.todos[0].record[9],
            "1/12/2026 20:00 YES");
}

// The events of the contacts' days last one day, whatever month or year
// that day ends.
TEST(IcalEvents, EachYearlyEventEndsTheDayAfterItStarts) {
  struct Case {
    const char* day;
    const char* month;
    const char* year;
    const char* start;
    const char* end;
  };
  const Case cases[] = {
      {"30", "11", "1990", "19901130", "19901201"}, {"31", "12", "1990", "19901231", "19910101"},
      {"30", "4", "", "20000430", "20000501"},      {"28", "2", "1990", "19900228", "19900301"},
      {"29", "2", "", "20000229", "20000301"},      {"31", "1", "1990", "19900131", "19900201"},
  };
  for (const Case& c : cases) {
    auto store = newStore();
    human r;
    r[1] = "Brown";
    r[2] = "Anna";
    r[10] = c.day;
    r[11] = c.month;
    r[12] = c.year;
    store->contacts.setRecord(1, r);
    store->contactCount = 1;
    const std::string text = ical::writeCalendar(*store, kWinter);
    EXPECT_NE(text.find(std::string("DTSTART;VALUE=DATE:") + c.start +
                        "\r\nDTEND;VALUE=DATE:" + c.end + "\r\n"),
              std::string::npos)
        << c.day << "/" << c.month << "\n"
        << text;
  }
}

// A 29 February birthday and a year-less to-do show every year in other
// calendars (the birthday on 28 February in common years), for calcurse
// and for python's icalendar with recurring-ical-events.
TEST(IcalEvents, ALeapDayBirthdayAndAYearlessToDoShowEveryYearInOtherCalendars) {
  TempDir dir;
  auto store = newStore();
  human r;
  r[1] = "Brown";
  r[2] = "Anna";
  r[10] = "29";
  r[11] = "2";
  r[12] = "1984";
  store->contacts.setRecord(1, r);
  store->contactCount = 1;
  store->todos.setRecord(1, todo("6", "3", ""));
  store->todoCount = 1;
  ASSERT_TRUE(exportIcs(*store, dir.file("t.ics"), kWinter).ok());
  writeFile(dir.file("read.py"), R"(import sys, icalendar, recurring_ical_events
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
for year in (2027, 2028):
    for e in recurring_ical_events.of(cal, components=['VEVENT', 'VTODO']).between(
            (year, 1, 1), (year + 1, 1, 1)):
        print(e.name, e['SUMMARY'], e['DTSTART'].dt)
)");
  const std::string out = dir.file("out.txt");
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + dir.file("read.py") + "' '" + dir.file("t.ics") +
                         "' > '" + out + "' 2>&1")
                            .c_str()),
            0)
      << readFile(out);
  EXPECT_EQ(readFile(out),
            "VEVENT Birthday: Anna Brown 2027-02-28\nVTODO Dentist 2027-03-06\n"
            "VEVENT Birthday: Anna Brown 2028-02-29\nVTODO Dentist 2028-03-06\n");
  ASSERT_EQ(
      std::system(("mkdir '" + dir.file("cal") + "' && HOME='" + dir.path() + "' calcurse -D '" +
                   dir.file("cal") + "' -i '" + dir.file("t.ics") + "' > '" + out + "' 2>&1")
                      .c_str()),
      0)
      << readFile(out);
  EXPECT_NE(readFile(out).find("0 apps / 1 event / 1 todo / 0 skipped"), std::string::npos)
      << readFile(out);
  ASSERT_EQ(std::system(("HOME='" + dir.path() + "' calcurse -D '" + dir.file("cal") +
                         "' -Q --from 02/27/2027 --days 3 > '" + out + "' 2>&1")
                            .c_str()),
            0)
      << readFile(out);
  EXPECT_NE(readFile(out).find("02/28/27:\n * Birthday: Anna Brown"), std::string::npos)
      << readFile(out);
}

}  // namespace
}  // namespace almanox
