// To-dos synced with a real radicale as phones write them: a time in the
// phone's zone, a year-less to-do, a day that is no date, and a series with
// its exceptions, each through almanox-cli sync under a zone of its own.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <string>

#include "sync_support.h"
#include "tasks/todo_texts.h"

namespace almanox {
namespace {

using test::append;
using test::Organiser;
using test::Radicale;
using test::Ran;

constexpr const char* kCalendar = "/alice/almanox-todos/";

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

// Today's local date `days` on, as YYYYMMDD and as day/month/year fields.
struct Day {
  std::string ical, day, month, year;
};
Day dayFromToday(int days) {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  t.tm_hour = 12;
  t.tm_mday += days;
  t.tm_isdst = -1;
  std::mktime(&t);
  char text[16];
  std::strftime(text, sizeof text, "%Y%m%d", &t);
  return {text, std::to_string(t.tm_mday), std::to_string(t.tm_mon + 1),
          std::to_string(t.tm_year + 1900)};
}

human todo(const std::string& day, const std::string& month, const std::string& year,
           const std::string& hour, const std::string& minute, const std::string& what) {
  human h;
  h[1] = day;
  h[2] = month;
  h[3] = year;
  h[4] = hour;
  h[5] = minute;
  h[6] = "Call";
  h[7] = what;
  h[9] = "NO";
  h[20] = "02/01/2027 08:00:00 " + what;
  return h;
}

int slotOf(const Store& store, const std::string& what) {
  for (int slot = 1; slot <= store.todoCount; ++slot) {
    if (store.todos.field(slot, 7) == what) return slot;
  }
  return 0;
}

std::string dateOf(const Store& store, int slot) {
  std::string out;
  for (int f = 1; f <= 5; ++f) {
    out += std::string(store.todos.field(slot, f)) + (f < 3    ? "/"
                                                      : f == 3 ? " "
                                                      : f == 4 ? ":"
                                                               : "");
  }
  return out + " " + std::string(store.todos.field(slot, 9));
}

std::string uidOf(const Radicale& server, const std::string& summary) {
  const std::string listing = server.peer({"todos"}).out;
  for (std::size_t at = 0; at < listing.size();) {
    std::size_t end = listing.find('\n', at);
    std::string line = listing.substr(at, end - at);
    if (line.find("\t" + summary + "\t") != std::string::npos)
      return line.substr(0, line.find('\t'));
    at = end == std::string::npos ? listing.size() : end + 1;
  }
  ADD_FAILURE() << "no to-do " << summary << " in\n" << listing;
  return {};
}

TEST(SyncTodos, TimesYearlessDatesAndSeriesTravelAsOtherClientsMeanThem) {
  ZoneScope zone("America/Chicago");
  Radicale server;
  Organiser a;
  test::TempDir scratch;
  {
    auto store = test::newStore();
    append(store->todos, store->todoCount, todo("6", "3", "", "9", "30", "Yearly check"));
    append(store->todos, store->todoCount, todo("31", "2", "2027", "", "", "Odd date"));
    a.save(*store);
  }
  Ran first = a.sync(server);
  ASSERT_EQ(first.exitStatus, 0) << first.out << first.err;

  // A phone's to-do in its own zone, and a daily series with today
  // excluded and tomorrow completed.
  const Day today = dayFromToday(0), tomorrow = dayFromToday(1), next = dayFromToday(2),
            after = dayFromToday(3);
  test::writeFile(
      scratch.file("phone.ics"),
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\nBEGIN:VTODO\r\nUID:phone-1\r\n"
      "DTSTAMP:20261201T000000Z\r\nSUMMARY:Dentist\r\nDUE;TZID=Europe/Athens:20270715T100500\r\n"
      "STATUS:NEEDS-ACTION\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
  test::writeFile(scratch.file("series.ics"),
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\n"
                  "BEGIN:VTODO\r\nUID:series-1\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Pills\r\n"
                  "DTSTART;VALUE=DATE:20260101\r\nDUE;VALUE=DATE:20260101\r\nRRULE:FREQ=DAILY\r\n"
                  "EXDATE;VALUE=DATE:" +
                      today.ical +
                      "\r\nEND:VTODO\r\n"
                      "BEGIN:VTODO\r\nUID:series-1\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Pills\r\n"
                      "RECURRENCE-ID;VALUE=DATE:" +
                      tomorrow.ical + "\r\nSTATUS:COMPLETED\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
  server.peer({"put", std::string(kCalendar) + "phone-1.ics", scratch.file("phone.ics")});
  server.peer({"put", std::string(kCalendar) + "series-1.ics", scratch.file("series.ics")});
  // The phone ticks the year-less one and renames the odd one.
  server.peer({"complete-todo", uidOf(server, "Yearly check")});
  bool renamed = false;
  for (const auto& [href, item] : server.cards(kCalendar)) {
    const std::size_t at = item.find("SUMMARY:Odd date");
    if (at == std::string::npos) continue;
    std::string edited = item;
    edited.replace(at, 16, "SUMMARY:Odd day");
    test::writeFile(scratch.file("odd.ics"), edited);
    server.peer({"put", href, scratch.file("odd.ics")});
    renamed = true;
  }
  ASSERT_TRUE(renamed);

  Ran second = a.sync(server);
  ASSERT_EQ(second.exitStatus, 0) << second.out << second.err;
  {
    auto s = a.load();
    ASSERT_EQ(s->todoCount, 4) << second.out;
    EXPECT_EQ(dateOf(*s, slotOf(*s, "Yearly check")), "6/3/ 9:30 YES");
    EXPECT_EQ(dateOf(*s, slotOf(*s, "Odd day")), "31/2/2027 : NO");
    EXPECT_EQ(dateOf(*s, slotOf(*s, "Dentist")), "15/7/2027 2:05 NO");  // 10:05 in Athens
    EXPECT_EQ(dateOf(*s, slotOf(*s, "Pills")),
              next.day + "/" + next.month + "/" + next.year + " : NO");
    // The series is marked as one for the list; the others are not.
    EXPECT_EQ(s->todos.field(slotOf(*s, "Pills"), kSeriesField), "FREQ=DAILY");
    EXPECT_EQ(s->todos.field(slotOf(*s, "Dentist"), kSeriesField), "");
    EXPECT_EQ(s->todos.field(slotOf(*s, "Yearly check"), kSeriesField), "");
    // Renamed and ticked here.
    s->todos.setField(slotOf(*s, "Dentist"), 7, "Dentist, Dr. Pappas");
    s->todos.setField(slotOf(*s, "Pills"), 9, "YES");
    a.save(*s);
  }
  Ran third = a.sync(server);
  ASSERT_EQ(third.exitStatus, 0) << third.out << third.err;
  const std::string phone = server.peer({"get", std::string(kCalendar) + "phone-1.ics"}).out;
  EXPECT_NE(phone.find("DUE;TZID=Europe/Athens:20270715T100500"), std::string::npos) << phone;
  EXPECT_NE(phone.find("SUMMARY:Dentist\\, Dr. Pappas"), std::string::npos) << phone;
  const std::string series = server.peer({"get", std::string(kCalendar) + "series-1.ics"}).out;
  for (const std::string& line :
       {std::string("RRULE:FREQ=DAILY"), "EXDATE;VALUE=DATE:" + today.ical,
        "RECURRENCE-ID;VALUE=DATE:" + tomorrow.ical, "RECURRENCE-ID;VALUE=DATE:" + next.ical}) {
    EXPECT_NE(series.find(line), std::string::npos) << line << "\n" << series;
  }
  auto s = a.load();
  EXPECT_EQ(dateOf(*s, slotOf(*s, "Pills")),
            after.day + "/" + after.month + "/" + after.year + " : NO");
  // And nothing more to do.
  Ran fourth = a.sync(server);
  EXPECT_EQ(fourth.exitStatus, 0) << fourth.out << fourth.err;
  EXPECT_EQ(test::todoLines(*a.load()), test::todoLines(*s));
}

}  // namespace
}  // namespace almanox
