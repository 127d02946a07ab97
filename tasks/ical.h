#pragma once

// To-dos (and the contacts' birthdays and name days) <-> iCalendar (RFC
// 5545), Qt-free (part of the core). Reading goes through libical, which
// parses whatever a calendar program writes. Writing is the few fixed lines
// below, put out by store/content_line.h (escaping and folding at 75
// octets): building libical's component tree for 5000 to-dos and 10 000
// yearly events and printing it took over 100 ms, most of the export, for
// text that has nothing left to decide.
//
//   std::string ics = ical::writeCalendar(store, time(nullptr));
//   std::string one = ical::writeTodo(store.todos.view(slot), uid, now);
//   ical::ParsedTodos in = ical::parseTodos(bytes);
//
// A used to-do becomes a VTODO: SUMMARY the description (field 7),
// DESCRIPTION the person it is for (8), CATEGORIES the type (6),
// STATUS:COMPLETED with COMPLETED and PERCENT-COMPLETE:100 when field 9
// is "YES" (else NEEDS-ACTION), DUE from day, month and year (1-3) as a
// date, or, when hour and minutes (4, 5) make a time, as that local time in
// UTC. A to-do without a year is a yearly one: DUE and DTSTART its next
// date and RRULE:FREQ=YEARLY (29 February: the last day of February), read
// back as year-less. Fields that make no date go out as they are in
// X-ALMANOX-DUE-FIELDS, which this reader takes back. Reading converts
// every DUE with a TZID or in UTC to the machine's local time, and takes a
// series (RRULE, exceptions by RECURRENCE-ID) as its next open occurrence.
// The UID comes from store/uid.h, so it stays with the to-do through edits.
// Each contact's birthday (fields 10-12) and name day (13, 14) that makes a
// day becomes a yearly all-day VEVENT; its UID is derived from the
// contact's UID.

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"

namespace almanox::ical {

// The VCALENDAR with every VTODO and the yearly events; DTSTAMP is `now`.
std::string writeCalendar(const Store& store, std::time_t now);
// The same handed to `sink` in pieces of about half a megabyte.
void writeCalendar(const Store& store, std::time_t now,
                   const std::function<void(std::string_view)>& sink);
// One VCALENDAR holding just this to-do (the shape a CalDAV resource has).
std::string writeTodo(const RecordView& todo, std::string_view uid, std::time_t now);

// The lines that carry a to-do's date (DUE, and DTSTART and RRULE for a
// yearly one): two to-dos whose lines are the same say the same date.
std::string dueLines(const RecordView& todo, std::time_t now);

struct ParsedTodo {
  human record;  // fields 1-9 as the to-do table holds them (code page 1253)
  std::string uid;
  // What the to-do cannot hold (UTF-8), e.g. "PRIORITY: 1 (no field for it)".
  std::vector<std::string> unheld;
  // A series (RRULE) held as its next open occurrence, and that
  // occurrence's RECURRENCE-ID line, by which an exception completes it.
  bool recurring = false;
  std::string occurrence;
};

struct ParsedTodos {
  std::vector<ParsedTodo> todos;
  // The yearly all-day events of birthdays and name days (CATEGORIES
  // Birthday or Name day, or a summary that starts so), as year-less
  // to-dos: type "Reminder", the summary as the description.
  std::vector<ParsedTodo> days;
  int otherEvents = 0;                // events that are neither
  std::vector<std::string> problems;  // UTF-8: what libical could not parse
};

// Every VTODO of an iCalendar text; other components are ignored. `now`
// tells which occurrence of a series is the next one.
ParsedTodos parseTodos(std::string_view bytes, std::time_t now = std::time(nullptr));

// The to-dos (UTF-8 names, in slot order) whose day, month and year make no
// date, so that they go out without one (31/2, a month of 13).
std::vector<std::string> undatedTodos(const Store& store);

}  // namespace almanox::ical
