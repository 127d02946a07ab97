#pragma once

// The name-day calendar: which first names celebrate on which day. Most
// feasts keep their day and month; some are reckoned from the Orthodox
// Easter (Thomas on the Sunday after it, Lazarus on the Saturday before Palm
// Sunday); and two fixed feasts that would fall in Lent or on Easter Sunday
// itself are kept after Easter instead (George on 23 April, or on Easter
// Monday; Mark on 25 April, or on Easter Tuesday).
//
// A first name is looked up in all its common forms (Γεώργιος, Γιώργος,
// Γιωργής, Γωγώ ...), in capitals or small letters, with or without accents:
// both sides are folded as the word search folds them, and then the accents
// and diaeresis that fold keeps (on capitals, ϊ, ϋ) are dropped too, since
// a name written "Άννα" is the same name as "ΑΝΝΑ".

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/date.h"

namespace almanox::namedays {

enum class FeastKind {
  none,         // an unused place in a name's list of feasts
  fixed,        // `day`/`month` every year
  easter,       // Easter Sunday + `easterOffset` days (negative: before)
  afterEaster,  // `day`/`month`, or Easter + `easterOffset` when that day
                // falls on or before Easter Sunday
};

struct FeastRule {
  FeastKind kind = FeastKind::none;
  int day = 0;
  int month = 0;
  int easterOffset = 0;
};

// Days from Easter Sunday of the moving feasts.
inline constexpr int kSaturdayOfTheodore = -43;  // the first Saturday of Lent
inline constexpr int kSundayOfOrthodoxy = -42;   // the first Sunday of Lent
inline constexpr int kLazarusSaturday = -8;      // the day before Palm Sunday
inline constexpr int kPalmSunday = -7;
inline constexpr int kEasterSunday = 0;
inline constexpr int kEasterMonday = 1;
inline constexpr int kEasterTuesday = 2;
inline constexpr int kLifeGivingSpring = 5;  // the Friday after Easter
inline constexpr int kThomasSunday = 7;      // the Sunday after Easter
inline constexpr int kMyrrhBearers = 14;     // the second Sunday after Easter

inline constexpr int kMaxFeasts = 3;

struct Name {
  const char* name;              // the name as the calendar gives it, UTF-8
  const char* forms;             // every form the name goes by, blank-separated, UTF-8
  FeastRule feasts[kMaxFeasts];  // the customary days, the first the main one

  int feastCount() const;
};

// Every name of the calendar.
std::span<const Name> allNames();

// The key a first name is looked up by: the text (code page 1253) folded as
// the word search folds it, accents and diaeresis dropped, blanks at either
// end cut.
std::string nameKey(std::string_view text);

// The calendar's name for a contact's first name (code page 1253): the whole
// field if the calendar knows it, else its first word ("Μαρία-Ελένη",
// "Γιώργος Α." are taken by Μαρία, Γιώργος); nullptr when neither is known.
const Name* findName(std::string_view firstName);

// The day `rule` falls on in `year`; nothing for a moving feast outside the
// years whose Easter is known, or for a fixed 29 February in a common year.
std::optional<Date> feastDate(const FeastRule& rule, int year);

// True for the feasts whose date changes from year to year.
inline bool moves(const FeastRule& rule) { return rule.kind != FeastKind::fixed; }

struct Celebration {
  const Name* name;
  FeastRule rule;
  Date date;
};

// The feasts of `name` that fall on `day`.
std::optional<Celebration> celebrationOn(const Name& name, const Date& day);

// All feasts of `name` in `year`, in the order the calendar lists them.
std::vector<Celebration> celebrationsIn(const Name& name, int year);

// The rule in words (English, UTF-8): "6/12", "Sunday after Easter",
// "23/4, or Easter Monday when 23/4 falls on or before Easter Sunday".
std::string describe(const FeastRule& rule);

}  // namespace almanox::namedays
