#include "scripts/sample_data.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "store/cp1253.h"

namespace almanox::sample {
namespace {

std::string cp(const std::string& utf8) { return cp1253::fromUtf8(utf8).bytes; }

struct Person {
  const char* last;
  const char* first;
  const char* city;
  const char* company;
  const char* position;
};

const std::vector<Person> kPeople = {
    {"Ardanel", "Mirela", "Tessaport", "Quillbright Ltd", "Buyer"},
    {"Bovarin", "Tobiah", "Low Marrow", "", "Carpenter"},
    {"Calloway-Venn", "Ilsa", "Tessaport", "Northgale Tiles", "Accounts"},
    {"Dunmarrow", "Oskel", "Fenwick Cross", "Quillbright Ltd", "Driver"},
    {"Estravel", "Jonna", "Harrowgate Vale", "", ""},
    {"Felderin", "Casimir", "Low Marrow", "Orchard Row Clinic", "Dentist"},
    {"Γαλανοπέτρου", "Ευδοξία", "Νέα Αμπελιά", "Λιθογραφείο Αύρα", "Γραφίστρια"},
    {"Δροσοβάλτη", "Φοίβη", "Κάτω Πλάτανος", "", "Μουσικός"},
    {"Καλαμοπούλου", "Ξανθή", "Νέα Αμπελιά", "Φούρνος Ζέφυρος", "Υπεύθυνη"},
    {"Λεμονιάδης", "Ορέστης", "Άνω Κέδρος", "Ναυτιλιακή Πλώρη", "Λογιστής"},
    {"Μυρτοβάλης", "Αλκίνοος", "Κάτω Πλάτανος", "", "Ηλεκτρολόγος"},
    {"Σταχτοπούλου", "Ιφιγένεια", "Άνω Κέδρος", "Φούρνος Ζέφυρος", ""},
    {"Thornquist", "Alva", "Fenwick Cross", "Northgale Tiles", "Sales"},
    {"Wendmoor", "Piet", "Harrowgate Vale", "", "Teacher"},
};

}  // namespace

void fill(Store& store, const Date& today) {
  int slot = 0;
  for (const Person& p : kPeople) {
    ++slot;
    human c;
    c[1] = cp(p.last);
    c[2] = cp(p.first);
    c[3] = cp(std::to_string(10 + slot * 7) + (slot % 2 ? " Orchard Lane" : " Οδός Ανέμων"));
    c[4] = cp(p.city);
    c[5] = std::to_string(10400 + slot * 13);
    c[6] = "210" + std::to_string(5550100 + slot * 37);
    if (slot % 3 != 0) c[7] = "210" + std::to_string(5551000 + slot * 11);
    c[8] = "69" + std::to_string(45550000 + slot * 101);
    c[9] = "person" + std::to_string(slot) + "@mail.example";
    // Birthdays spread over the year; the first contact's falls on today.
    c[10] = std::to_string(slot == 1 ? today.day : 1 + (slot * 5) % 28);
    c[11] = std::to_string(slot == 1 ? today.month : 1 + (slot * 7) % 12);
    c[12] = std::to_string(1950 + slot * 3);
    c[15] = cp(p.company);
    c[16] = cp(p.position);
    c[18] = "http\\\\www.";
    if (slot % 4 == 0) c[19] = escapeNotes(cp("Prefers calls after 18:00\r\nΚαλεί συνήθως Τρίτη"));
    c[20] = "01/03/2010 10:" + std::to_string(10 + slot) + ":00";
    c[21] = recordChecksum(c);
    store.contacts.setRecord(slot, c);
  }
  store.contactCount = slot;

  struct Todo {
    int dayOffset;
    const char* hour;
    const char* minutes;
    const char* type;
    const char* description;
    const char* forWhom;
    bool done;
  };
  const std::vector<Todo> todos = {
      {0, "10", "30", "Meeting", "Tile samples for the hall", "Thornquist Alva", false},
      {2, "09", "00", "Payment", "Λογαριασμός ρεύματος", "", false},
      {-3, "", "", "Call", "Ask about the chairs", "Bovarin Tobiah", true},
      {5, "18", "15", "Reminder", "Γενέθλια Φοίβης: δώρο", "Δροσοβάλτη Φοίβη", false},
      {9, "12", "00", "Deadline", "Send the yearly accounts", "Calloway-Venn Ilsa", false},
  };
  int t = 0;
  for (const Todo& todo : todos) {
    ++t;
    human r;
    // Kept within today's month so that the searches around today find them.
    int day = today.day + todo.dayOffset;
    if (day < 1) day = 1;
    if (day > 28) day = 28;
    if (todo.dayOffset == 0) day = today.day;
    r[1] = std::to_string(day);
    r[2] = std::to_string(today.month);
    r[3] = std::to_string(today.year);
    r[4] = todo.hour;
    r[5] = todo.minutes;
    r[6] = todo.type;
    r[7] = cp(todo.description);
    r[8] = cp(todo.forWhom);
    r[9] = todo.done ? "YES" : "NO";
    r[20] = "02/03/2010 09:00:00";
    store.todos.setRecord(t, r);
  }
  store.todoCount = t;
}

namespace {

// One record's texts, numbered 1..21 as in the tables (index 0 unused), so
// that the generator needs nothing of the store but the notes escaping.
using Fields = std::array<std::string, kFields + 1>;

std::string greek(const char* utf8) {
  auto encoded = cp1253::fromUtf8(utf8);
  if (!encoded.ok) {
    std::fprintf(stderr, "sample data: cannot encode %s: %s\n", utf8, encoded.message.c_str());
    std::abort();
  }
  return encoded.bytes;
}

std::vector<std::string> greekList(std::initializer_list<const char*> words) {
  std::vector<std::string> out;
  for (const char* w : words) out.push_back(greek(w));
  return out;
}

class Filler {
 public:
  explicit Filler(unsigned seed) : rng_(seed) {}

  int number(int low, int high) {
    return low + static_cast<int>(rng_() % static_cast<unsigned>(high - low + 1));
  }
  const std::string& pick(const std::vector<std::string>& from) {
    return from[rng_() % from.size()];
  }
  std::string digits(const char* prefix, int count) {
    std::string out = prefix;
    for (int i = 0; i < count; ++i) out += static_cast<char>('0' + rng_() % 10);
    return out;
  }
  std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
  }
  std::string stamp() {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", number(1, 28), number(1, 12),
                  number(2005, 2024), number(0, 23), number(0, 59), number(0, 59));
    return text;
  }

 private:
  std::mt19937 rng_;
};

// Last names are a Greek stem and ending (plus some Latin ones), so that
// 5000 contacts share names the way a real address book does.
struct Words {
  std::vector<std::string> stems =
      greekList({"Παπαδ",   "Κωνσταντιν", "Γεωργ",   "Νικολα", "Δημητρ",     "Ιωανν",  "Αλεξανδρ",
                 "Βασιλ",   "Μιχαηλ",     "Αθανασ",  "Σταυρ",  "Χριστοδουλ", "Πανταζ", "Καραγιανν",
                 "Οικονομ", "Θεοδωρ",     "Ευαγγελ", "Σπυρ",   "Τσαλ",       "Μαυρ",   "Λαμπρ",
                 "Ζαχαρ",   "Φωτ",        "Ηλι",     "Ραπτ"});
  std::vector<std::string> endings = greekList(
      {"όπουλος", "ίου", "άκης", "ίδης", "άτος", "έας", "όγλου", "ιάδης", "άρης", "ίνης"});
  std::vector<std::string> latinNames = {"Anderson", "Baker", "Fischer", "Kowalski", "Martin",
                                         "Nielsen",  "Rossi", "Schmidt", "Taylor",   "Williams"};
  std::vector<std::string> firstNames =
      greekList({"Γιώργος", "Μαρία", "Κώστας", "Ελένη", "Νίκος", "Αικατερίνη", "Δημήτρης", "Σοφία",
                 "Γιάννης", "Αναστασία", "Παναγιώτης", "Ευαγγελία", "Χρήστος", "Δέσποινα", "Άννα",
                 "Peter", "Laura", "Michael", "Julia"});
  std::vector<std::string> streets =
      greekList({"Λεωφόρος Κηφισίας", "Οδός Πανεπιστημίου", "Ερμού", "Αγίου Δημητρίου",
                 "Βασιλίσσης Σοφίας", "Τσιμισκή", "Εγνατίας", "Ακαδημίας", "Πατησίων", "Σόλωνος"});
  std::vector<std::string> cities =
      greekList({"Αθήνα", "Θεσσαλονίκη", "Πάτρα", "Ηράκλειο", "Λάρισα", "Βόλος", "Ιωάννινα",
                 "Χανιά", "Καλαμάτα", "Ρόδος", "Κέρκυρα", "Χαλκίδα", "Σέρρες", "Καβάλα"});
  std::vector<std::string> companies =
      greekList({"Ελληνικά Πετρέλαια Α.Ε.", "Τράπεζα Πειραιώς", "Δήμος Αθηναίων",
                 "Φαρμακείο Νικολαΐδη", "Τεχνική Εταιρεία Βορρά Ο.Ε.", "Λογιστικό Γραφείο Σταύρου",
                 "Northwind Trading Ltd", "Ξενοδοχείο Ακρόπολις", "Γενικό Νοσοκομείο Πατρών",
                 "Πανεπιστήμιο Ιωαννίνων", "Εκδόσεις Πυρσός", "Κτηματική Μεσογείων"});
  std::vector<std::string> positions =
      greekList({"Λογιστής", "Μηχανικός", "Ιατρός", "Δικηγόρος", "Εκπαιδευτικός", "Πωλητής",
                 "Διευθυντής Πωλήσεων", "Προγραμματιστής", "Φαρμακοποιός", "Συνταξιούχος"});
  std::vector<std::string> notes =
      greekList({"Προτιμά επικοινωνία το απόγευμα, μετά τις 17:00.",
                 "Γνωριστήκαμε στο συνέδριο της Θεσσαλονίκης το 2019.",
                 "Οφείλει 120 € από την τελευταία παραγγελία (50% προκαταβολή).",
                 "Call before visiting; the office moved to the second floor.",
                 "Γενέθλια παιδιών: Μάρτιος και Οκτώβριος.", "Αλλεργία στα φιστίκια!"});
  std::vector<std::string> todoTypes = {"Reminder", "Meeting",  "Payment",
                                        "Call",     "Deadline", "Other"};
  std::vector<std::string> todoTexts = greekList(
      {"Πληρωμή λογαριασμού ρεύματος", "Συνάντηση με τον λογιστή για τη φορολογική δήλωση",
       "Τηλεφώνημα για την ανανέωση της ασφάλειας αυτοκινήτου", "Παράδοση της μελέτης στον πελάτη",
       "Ραντεβού στον οδοντίατρο", "Send the signed contract back", "Αγορά δώρου γενεθλίων"});
};

void fillContact(Fields& record, int slot, Filler& f, const Words& w) {
  bool latin = f.number(1, 10) == 1;
  std::string last = latin ? f.pick(w.latinNames) : f.pick(w.stems) + f.pick(w.endings);
  std::string first = f.pick(w.firstNames);
  record[1] = last;
  record[2] = first;
  record[3] = f.pick(w.streets) + " " + std::to_string(f.number(1, 250));
  record[4] = f.pick(w.cities);
  record[5] = f.digits("1", 4);
  record[6] = f.digits("210", 7);
  record[7] = f.digits("210", 7);
  record[8] = f.digits("69", 8);
  record[9] = "contact" + std::to_string(slot) + "@example.gr";
  record[10] = std::to_string(f.number(1, 28));
  record[11] = std::to_string(f.number(1, 12));
  record[12] = std::to_string(f.number(1940, 2010));
  record[13] = std::to_string(f.number(1, 28));
  record[14] = std::to_string(f.number(1, 12));
  record[15] = f.pick(w.companies);
  record[16] = f.pick(w.positions);
  record[17] = f.digits("210", 7);
  // One in five left the web address at the editor's default.
  record[18] =
      f.number(1, 5) == 1 ? "http\\\\www." : "http://www.example" + std::to_string(slot) + ".gr";
  std::string memo = f.pick(w.notes) + "\r\n" + f.pick(w.notes) + "\r\n" + first + " " + last;
  record[19] = escapeNotes(memo);
  record[20] = f.stamp();
  // Field 21, the checksum, is the store's to compute.
}

void fillTodo(Fields& record, Filler& f, const Words& w) {
  record[1] = std::to_string(f.number(1, 28));
  record[2] = std::to_string(f.number(1, 12));
  record[3] = std::to_string(f.number(2020, 2026));
  record[4] = f.twoDigits(f.number(8, 20));
  record[5] = f.twoDigits(f.number(0, 11) * 5);
  record[6] = f.pick(w.todoTypes);
  record[7] = f.pick(w.todoTexts);
  record[8] = f.pick(w.firstNames) + " " + f.pick(w.stems) + f.pick(w.endings);
  record[9] = f.number(1, 3) == 1 ? "YES" : "NO";
  record[20] = f.stamp();
}

void put(Table& table, int slot, const Fields& record) {
  std::array<std::string_view, kFields> fields;
  for (int f = 1; f <= kFields; ++f) {
    fields[static_cast<std::size_t>(f - 1)] = record[static_cast<std::size_t>(f)];
  }
  table.setFields(slot, fields);
}

}  // namespace

void fillFull(Store& store, int contacts, int todos) {
  Filler filler(20240501u);
  Words words;
  // Every slot draws a contact and a to-do, used or not, so that any counts
  // give the first records of the full tables.
  for (int slot = 1; slot <= std::max(contacts, todos); ++slot) {
    Fields contact;
    Fields todo;
    fillContact(contact, slot, filler, words);
    fillTodo(todo, filler, words);
    if (slot <= contacts) put(store.contacts, slot, contact);
    if (slot <= todos) put(store.todos, slot, todo);
  }
  store.contactCount = contacts;
  store.todoCount = todos;
  fillMissingChecksums(store);
  sortContacts(store);
}

}  // namespace almanox::sample
