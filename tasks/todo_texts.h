#pragma once

// The texts the to-do views build from a to-do slot, kept apart from the
// windows so that the rules are tested without a display. Every text here is
// code page 1253 bytes, like the table it comes from.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "store/date.h"
#include "store/records.h"

namespace almanox {

// The types the editor offers; any other text is accepted as typed.
inline constexpr std::array<const char*, 6> kTodoTypes = {"Reminder", "Meeting",  "Payment",
                                                          "Call",     "Deadline", "Other"};

// Field 9 of a to-do: the entry is completed only when it holds exactly this.
inline constexpr const char* kCompletedYes = "YES";
inline constexpr const char* kCompletedNo = "NO";

inline bool isCompleted(std::string_view field9) { return field9 == kCompletedYes; }

// A to-do that is one occurrence of a series kept on a server: the sync
// writes the series' rule ("FREQ=WEEKLY;BYDAY=MO") into field 10, which the
// editor never writes, so that the list can mark it as recurring.
inline constexpr int kSeriesField = 10;
inline bool isSeries(std::string_view field10) { return field10.rfind("FREQ=", 0) == 0; }
inline const char* completedField(bool ticked) { return ticked ? kCompletedYes : kCompletedNo; }

// The first column of the to-do list: day/month/year, the time only when both
// hour and minutes are set, then " ->" and the type, e.g. "5/3/2010 9:30 ->Call".
// An empty slot gives "// ->".
// `shownType` replaces field 6 when the type is shown in another language.
std::string todoDateCell(const RecordView& todo);
std::string todoDateCell(const RecordView& todo, std::string_view shownType);

// The to-do list's columns: 0 the date (day/month/year, empty when none of
// them is set), 1 the time (todoTimeText), 2 the type (`shownType` in place
// of field 6 when it is shown in another language), 3 the person it
// concerns, 4 its description; any other column is empty.
inline constexpr int kTodoColumns = 5;
std::string todoGridCell(const RecordView& todo, int column);
std::string todoGridCell(const RecordView& todo, int column, std::string_view shownType);

// The time of a to-do as the list shows it: hours and minutes of two digits
// each ("09:00") when both are whole numbers in their range, as typed when
// either is not, and empty unless both are set.
std::string todoTimeText(std::string_view hour, std::string_view minutes);

// For putting the list in order of the time of day: hours * 100 + minutes;
// nothing when the time is not two whole numbers.
std::optional<int> todoTimeKey(const RecordView& todo);

// The moment a to-do is due, for putting the list in date order: year,
// month, day, hour and minutes as one number (a part not given counts as
// 0). Nothing when the day or the month is not a whole number.
std::optional<long long> todoDueKey(const RecordView& todo);

// Whether the list marks a to-do as overdue: not completed, and due today or
// before, reckoned as the overdue search does (dueByToday in date_search.h):
// with a year the whole date, without one the year nearest to today.
// With `minutesNow` (hours * 100 + minutes of the time now), a to-do due
// today at a later time is not overdue yet.
bool todoOverdue(const RecordView& todo, const Date& today,
                 std::optional<int> minutesNow = std::nullopt);

// Whom a new to-do for a contact concerns: the last name, a blank and the
// first name. Empty when the contact has neither, so that no to-do is ever
// made out for nobody.
std::string todoForWhom(std::string_view lastName, std::string_view firstName);

}  // namespace almanox
