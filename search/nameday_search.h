#pragma once

// Who celebrates a name day on a given day. Two sources stand side by side:
// the name-day fields a contact holds (13 day, 14 month), which are the
// user's word, and the calendar (lang/namedays.h), which knows the day of
// most first names. The calendar speaks only for a contact whose name-day
// fields are both empty: a field the user filled is never contradicted.
//
// These searches add rows; they never change what the date searches find.
// A calendar row is marked as such in its text, so that it is never taken
// for a row of the user's own fields.

#include <string>
#include <vector>

#include "lang/namedays.h"
#include "store/date.h"
#include "store/records.h"

namespace almanox {

struct CalendarNameDay {
  int slot;
  namedays::Celebration celebration;
};

// True when neither name-day field of the record holds anything but blanks.
bool nameDayFieldsEmpty(const RecordView& contact);

// The contacts, in slot order, whose name-day fields are empty and whose
// first name the calendar has celebrating on `day`.
std::vector<CalendarNameDay> calendarNameDays(const Store& store, const Date& day);

// The row of a calendar match: day/month + "         Nameday (calendar):" +
// last name + " " + first name, and when Easter set the day " - " and the
// rule (George's 23/4 in a year it is not moved has none).
std::string calendarRowText(const RecordView& contact, const namedays::Celebration& celebration);

// Adds one row (kind 1, the contact's slot) for each of calendarNameDays()
// after the rows already there, without clearing them; returns how many
// contacts it found (shown or not: the rows stop at 200).
int addCalendarNameDays(Store& store, const Date& day);

// Clears the search results, then lists the contacts whose name-day fields
// hold `day` (rows as the date searches write them), then the calendar's.
void nameDaySearch(Store& store, const Date& day);

}  // namespace almanox
