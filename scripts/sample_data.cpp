#include "scripts/sample_data.h"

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

}  // namespace almanox::sample
