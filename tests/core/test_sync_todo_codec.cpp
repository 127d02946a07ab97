// The sync's to-do codec on items as other clients write them: what an
// edit here changes in the server's item, and what it leaves as it was.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <string>

#include "online/sync_codecs.h"
#include "tasks/ical.h"

namespace almanox {
namespace {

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

// 3 January 2027, 12:00 UTC.
constexpr std::time_t kNow = 1798977600;

// A phone's to-do: its own zone and rules, a priority, an alarm.
const std::string kPhoneTodo =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\n"
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Athens\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0300\r\nTZNAME:EEST\r\n"
    "DTSTART:19700329T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:+0300\r\nTZOFFSETTO:+0200\r\nTZNAME:EET\r\n"
    "DTSTART:19701025T040000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
    "END:VTIMEZONE\r\n"
    "BEGIN:VTODO\r\nUID:phone-1\r\nDTSTAMP:20261201T000000Z\r\n"
    "LAST-MODIFIED:20261201T000000Z\r\nSUMMARY:Dentist\r\nPRIORITY:1\r\n"
    "DUE;TZID=Europe/Athens:20270715T100500\r\nSTATUS:NEEDS-ACTION\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:x\r\nEND:VALARM\r\n"
    "END:VTODO\r\nEND:VCALENDAR\r\n";

bool has(const std::string& text, const std::string& line) {
  return text.find(line + "\r\n") != std::string::npos;
}

TEST(TodoCodec, AnEditChangesOnlyItsPropertiesAndAnUnchangedDueStaysAsWritten) {
  ZoneScope scope("America/Chicago");
  sync::TodoCodec codec(kNow);
  std::string uid;
  bool exact = true;
  std::optional<human> slot = codec.fromItem(kPhoneTodo, uid, exact);
  ASSERT_TRUE(slot);
  EXPECT_EQ(uid, "phone-1");
  EXPECT_FALSE(exact);  // the priority
  EXPECT_EQ((*slot)[4] + ":" + (*slot)[5], "2:05");

  human renamed = *slot;
  renamed[7] = "Dentist at 10";
  renamed[4] = "02";  // as typed here: the same hour
  std::string out = codec.toItem(renamed, uid, kPhoneTodo);
  EXPECT_TRUE(has(out, "DUE;TZID=Europe/Athens:20270715T100500")) << out;
  EXPECT_TRUE(has(out, "SUMMARY:Dentist at 10")) << out;
  EXPECT_TRUE(has(out, "PRIORITY:1")) << out;
  EXPECT_TRUE(has(out, "TRIGGER:-PT15M")) << out;
  EXPECT_TRUE(has(out, "DTSTAMP:20270103T120000Z")) << out;
  EXPECT_TRUE(has(out, "LAST-MODIFIED:20270103T120000Z")) << out;
  EXPECT_FALSE(has(out, "LAST-MODIFIED:20261201T000000Z")) << out;

  // A new time here: the same moment for every client, the rest kept.
  human moved = renamed;
  moved[4] = "3";
  out = codec.toItem(moved, uid, kPhoneTodo);
  EXPECT_TRUE(has(out, "DUE:20270715T080500Z")) << out;
  EXPECT_FALSE(has(out, "DUE;TZID=Europe/Athens:20270715T100500")) << out;
  EXPECT_TRUE(has(out, "PRIORITY:1")) << out;
  std::optional<human> back = codec.fromItem(out, uid, exact);
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)[4] + ":" + (*back)[5], "3:05");
}

TEST(TodoCodec, TickingSetsTheCompletionAndUntickingTakesItAway) {
  sync::TodoCodec codec(kNow);
  std::string uid;
  bool exact = true;
  human done = *codec.fromItem(kPhoneTodo, uid, exact);
  done[9] = "YES";
  const std::string ticked = codec.toItem(done, uid, kPhoneTodo);
  EXPECT_TRUE(has(ticked, "STATUS:COMPLETED")) << ticked;
  EXPECT_TRUE(has(ticked, "COMPLETED:20270103T120000Z")) << ticked;
  EXPECT_TRUE(has(ticked, "PERCENT-COMPLETE:100")) << ticked;
  EXPECT_EQ((*codec.fromItem(ticked, uid, exact))[9], "YES");
  done[9] = "NO";
  const std::string unticked = codec.toItem(done, uid, ticked);
  EXPECT_TRUE(has(unticked, "STATUS:NEEDS-ACTION")) << unticked;
  EXPECT_EQ(unticked.find("COMPLETED:"), std::string::npos) << unticked;
  EXPECT_EQ(unticked.find("PERCENT-COMPLETE"), std::string::npos) << unticked;
}

// A weekly to-do from a phone, one occurrence excluded and one completed.
const std::string kSeries =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\n"
    "BEGIN:VTODO\r\nUID:w1\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Bins out\r\n"
    "DTSTART;TZID=Europe/Athens:20261201T190000\r\nDUE;TZID=Europe/Athens:20261201T200000\r\n"
    "RRULE:FREQ=WEEKLY\r\nEXDATE;TZID=Europe/Athens:20261229T190000\r\nEND:VTODO\r\n"
    "BEGIN:VTODO\r\nUID:w1\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Bins out\r\n"
    "RECURRENCE-ID;TZID=Europe/Athens:20270105T190000\r\nSTATUS:COMPLETED\r\nEND:VTODO\r\n"
    "END:VCALENDAR\r\n";

TEST(TodoCodec, TickingASeriesCompletesItsOccurrenceAndTheEntryMovesOn) {
  ZoneScope scope("Europe/Athens");
  sync::TodoCodec codec(kNow);
  std::string uid;
  bool exact = true;
  std::optional<human> slot = codec.fromItem(kSeries, uid, exact);
  ASSERT_TRUE(slot);
  EXPECT_EQ((*slot)[1] + "/" + (*slot)[2] + " " + (*slot)[4] + ":" + (*slot)[5], "12/1 20:00");
  human ticked = *slot;
  ticked[9] = "YES";
  const std::string out = codec.toItem(ticked, uid, kSeries);
  // The rule, its start and exceptions as they were; the occurrence done.
  for (const char* line :
       {"RRULE:FREQ=WEEKLY", "DTSTART;TZID=Europe/Athens:20261201T190000",
        "DUE;TZID=Europe/Athens:20261201T200000", "EXDATE;TZID=Europe/Athens:20261229T190000",
        "RECURRENCE-ID;TZID=Europe/Athens:20270105T190000",
        "RECURRENCE-ID;TZID=Europe/Athens:20270112T190000"}) {
    EXPECT_TRUE(has(out, line)) << line << "\n" << out;
  }
  EXPECT_EQ(out.find("STATUS:NEEDS-ACTION"), std::string::npos) << out;
  std::optional<human> next = codec.afterSend(out, ticked);
  ASSERT_TRUE(next);
  EXPECT_EQ((*next)[1] + "/" + (*next)[2] + " " + (*next)[9], "19/1 NO");
  EXPECT_EQ((*next)[7], "Bins out");
  EXPECT_FALSE(codec.afterSend(kPhoneTodo, *codec.fromItem(kPhoneTodo, uid, exact)));

  // A series that has run out shows its last date; ticking it completes it.
  std::string over = kSeries;
  over.replace(over.find("RRULE:FREQ=WEEKLY"), 17, "RRULE:FREQ=WEEKLY;COUNT=2");
  human last = *codec.fromItem(over, uid, exact);
  EXPECT_EQ(last[1] + "/" + last[2] + "/" + last[3] + " " + last[9], "1/12/2026 NO");
  last[9] = "YES";
  const std::string done = codec.toItem(last, uid, over);
  EXPECT_TRUE(has(done, "STATUS:COMPLETED")) << done;
  EXPECT_EQ((*codec.fromItem(done, uid, exact))[9], "YES");
}

}  // namespace
}  // namespace almanox
