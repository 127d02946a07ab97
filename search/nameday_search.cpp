#include "search/nameday_search.h"

#include <algorithm>

#include "search/search_results.h"
#include "store/cp1253.h"
#include "store/text.h"

namespace almanox {
namespace {

bool blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

bool nameDayFieldsEmpty(const RecordView& contact) {
  return blank(contact[13]) && blank(contact[14]);
}

std::vector<CalendarNameDay> calendarNameDays(const Store& store, const Date& day) {
  std::vector<CalendarNameDay> found;
  const int contacts = std::min(store.contactCount, kSlots);
  for (int slot = 1; slot <= contacts; ++slot) {
    const RecordView c = store.contacts.view(slot);
    if (c[2].empty() || !nameDayFieldsEmpty(c)) continue;
    const namedays::Name* name = namedays::findName(c[2]);
    if (!name) continue;
    if (auto celebration = namedays::celebrationOn(*name, day)) {
      found.push_back({slot, *celebration});
    }
  }
  return found;
}

std::string calendarRowText(const RecordView& contact, const namedays::Celebration& celebration) {
  std::string text =
      concat(std::to_string(celebration.date.day), "/", std::to_string(celebration.date.month),
             "         Nameday (calendar):", contact[1], " ", contact[2]);
  // A day reckoned from Easter says so; a fixed day kept where it is does
  // not need the rule that would have moved it. (The rule is plain ASCII,
  // the same in code page 1253.)
  const namedays::FeastRule& rule = celebration.rule;
  const bool reckoned =
      rule.kind == namedays::FeastKind::easter ||
      (rule.kind == namedays::FeastKind::afterEaster &&
       (celebration.date.day != rule.day || celebration.date.month != rule.month));
  if (reckoned) text += " - " + namedays::describe(rule);
  return text;
}

int addCalendarNameDays(Store& store, const Date& day) {
  const std::vector<CalendarNameDay> found = calendarNameDays(store, day);
  for (const CalendarNameDay& match : found) {
    addMatch(store, [&] {
      return seearch{1, match.slot,
                     calendarRowText(store.contacts.view(match.slot), match.celebration), "", ""};
    });
  }
  return static_cast<int>(found.size());
}

void nameDaySearch(Store& store, const Date& day) {
  clearSearchResults(store);
  const int contacts = std::min(store.contactCount, kSlots);
  for (int slot = 1; slot <= contacts; ++slot) {
    const RecordView c = store.contacts.view(slot);
    auto d = parseInt(c[13]);
    auto m = parseInt(c[14]);
    if (!d || !m || *d != day.day || *m != day.month) continue;
    addMatch(store, [&] {
      return seearch{1, slot, concat(c[13], "/", c[14], "         Nameday:", c[1], " ", c[2]), "",
                     ""};
    });
  }
  addCalendarNameDays(store, day);
}

}  // namespace almanox
