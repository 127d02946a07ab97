#include "lang/holidays.h"

#include <algorithm>

#include "lang/easter.h"

namespace almanox {

std::vector<Holiday> greekPublicHolidays(int year) {
  std::vector<Holiday> days = {
      {{year, 1, 1}, "Πρωτοχρονιά", "New Year's Day"},
      {{year, 1, 6}, "Θεοφάνεια", "Epiphany"},
      {{year, 3, 25},
       "Ευαγγελισμός της Θεοτόκου, Εθνική Επέτειος",
       "Annunciation and Independence Day"},
      {{year, 5, 1}, "Πρωτομαγιά", "Labour Day"},
      {{year, 8, 15}, "Κοίμηση της Θεοτόκου", "Dormition of the Mother of God"},
      {{year, 10, 28}, "Επέτειος του «Όχι»", "Ochi Day"},
      {{year, 12, 25}, "Χριστούγεννα", "Christmas Day"},
      {{year, 12, 26}, "Σύναξη της Θεοτόκου", "Synaxis of the Mother of God"},
  };
  if (std::optional<Date> easter = orthodoxEaster(year)) {
    days.push_back({addDays(*easter, -48), "Καθαρά Δευτέρα", "Clean Monday"});
    days.push_back({addDays(*easter, -2), "Μεγάλη Παρασκευή", "Good Friday"});
    days.push_back({*easter, "Κυριακή του Πάσχα", "Easter Sunday"});
    days.push_back({addDays(*easter, 1), "Δευτέρα του Πάσχα", "Easter Monday"});
    days.push_back({addDays(*easter, 50), "Αγίου Πνεύματος", "Whit Monday"});
    // Holy Week runs from the Monday before Easter, Easter week to the
    // Saturday after it.
    const long mayDay = daysSinceEpoch(Date{year, 5, 1});
    const long sunday = daysSinceEpoch(*easter);
    if (mayDay >= sunday - 6 && mayDay <= sunday + 6) {
      for (Holiday& day : days) {
        if (day.date.month == 5 && day.date.day == 1 && day.english[0] == 'L') {
          day.noteGreek =
              "φέτος στη Μεγάλη Εβδομάδα ή την εβδομάδα του Πάσχα: "
              "η αργία μετατίθεται με απόφαση της χρονιάς";
          day.noteEnglish =
              "in Holy Week or Easter week this year: the holiday is moved "
              "by a decision of the year";
        }
      }
    }
  }
  std::stable_sort(days.begin(), days.end(), [](const Holiday& a, const Holiday& b) {
    return daysSinceEpoch(a.date) < daysSinceEpoch(b.date);
  });
  return days;
}

}  // namespace almanox
