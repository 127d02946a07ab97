#pragma once

// Moving contacts and to-dos in and out of the organiser, Qt-free (core):
// the files the tools view and almanox-cli write and read. The mappings
// themselves are in contacts/vcard.h and tasks/ical.h.
//
// Exports (each replaces its file whole, refused while the store is
// read-only, and never lands on the data file itself):
//   exportVcard(store, "contacts.vcf", &count)    vCard 4.0, every used contact
//   exportIcs(store, "todos.ics", now, &count)    VTODOs and yearly events
//   exportContactsCsv(store, "contacts.csv", &n)  RFC 4180, beside address.csv
//
// Import is two steps, so that the user sees what would happen before
// anything is written, and either all of it happens or none:
//   ImportPlan plan = planImport(store, fileBytes, stamp);
//   (or planImportFile(store, path, stamp, read): the file read in pieces)
//   importSummary(plan)            // what would be added, skipped, not held
//   ImportUndo undo = addImported(store, plan);   // into free slots, sorted
//   if (!saved) undoImport(store, std::move(undo)); // back as it was
// A card is skipped as a double when a contact (already held, or earlier in
// the same file) has the same last and first name and shares a telephone
// or the e-mail, or carries the same registration stamp, or when neither
// has any telephone or e-mail to tell them apart; so importing one file
// twice adds nothing the second time. A card whose name the fields cannot
// hold (Cyrillic) is judged by its own name among the file's cards, and is
// a double of a contact held already only when all its telephones and its
// e-mail are that contact's: two people are never taken for one because
// the code page could not tell their names apart.

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "store/atomic_file.h"
#include "store/records.h"
#include "store/status.h"

namespace almanox {

inline constexpr const char* kVcardFileName = "contacts.vcf";
inline constexpr const char* kIcsFileName = "todos.ics";
inline constexpr const char* kContactsCsvFileName = "contacts.csv";

Status exportVcard(const Store& store, const std::string& path, int* written = nullptr);
Status exportIcs(const Store& store, const std::string& path, std::time_t now,
                 int* written = nullptr);

// The RFC 4180 text: a heading row naming the 21 fields, then one row per
// used contact in slot order; UTF-8 (with a byte-order mark, by which
// spreadsheet programs tell UTF-8), CR LF, fields quoted when they hold a
// comma, a quote or a line break, the notes with real line breaks.
std::string contactsCsvBytes(const Store& store);
Status exportContactsCsv(const Store& store, const std::string& path, int* written = nullptr);

struct ImportLoss {
  std::string contact;   // UTF-8 name of the card
  std::string property;  // "TEL (cell)"
  std::string value;
  std::string reason;
};

// The contacts an import would add, in the order of the file, packed the
// way a table packs its slots (one block of texts each): five thousand of
// them take what their texts take rather than 105,000 strings.
class PlannedContacts {
 public:
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The i-th of them, from 0; valid until the next add().
  RecordView operator[](std::size_t i) const { return table_.view(static_cast<int>(i) + 1); }
  // The bytes of their texts.
  std::size_t textBytes() const { return table_.textBytes(); }
  // Room for `bytes` of texts to come, so that it is made once.
  void reserveText(std::size_t bytes) { table_.reserveText(bytes); }
  // There are never more than a table's slots to add.
  void add(const human& record);

 private:
  Table table_;
  std::size_t count_ = 0;
};

struct ImportPlan {
  int cardsRead = 0;
  PlannedContacts toAdd;              // ready to store: field 20 set, 21 the checksum
  std::vector<std::string> addNames;  // UTF-8, one for each of toAdd
  std::vector<ImportLoss> unheld;     // of the contacts in toAdd
  std::vector<ImportLoss> changed;    // of them: held whole, in another form
  std::vector<bool> nameHeld;         // for each of toAdd: whether its name is held
  int readAsCodePage = 0;             // cards with 8-bit values in no charset
  std::vector<std::string> doubles;   // UTF-8: the name and why it is a double
  std::vector<std::string> empty;     // UTF-8: cards with nothing that can be held
  std::vector<std::string> noRoom;    // UTF-8: cards past the 5000th slot
  std::vector<std::string> problems;  // UTF-8: lines that are not vCard

  // Whether going on leaves something of the file behind.
  bool losesAnything() const { return !unheld.empty() || !noRoom.empty() || !empty.empty(); }
};

// `stamp` (code page 1253) becomes the registration stamp of each added
// contact whose card does not bring one (or brings one held already),
// followed by " #" and its place in the file, or the next number that no
// contact holds yet: so that each has a UID of its own, even when two
// imports are made within one second.
ImportPlan planImport(const Store& store, std::string_view fileBytes, std::string_view stamp);
// The same for the file at `path`, read in pieces and never held whole.
// `read` says whether it could be read; when it could not, the plan is
// empty.
ImportPlan planImportFile(const Store& store, const std::string& path, std::string_view stamp,
                          FileRead& read);

// Several lines (UTF-8): how many would be added, which values cannot be
// held (contact, property, value, reason), the doubles and the rest.
std::string importSummary(const ImportPlan& plan);

struct ImportUndo {
  Table contacts;
  int contactCount = 0;
  int currentContact = 0;
  int added = 0;
};

// Puts the planned contacts into the first free slots, raises the contact
// count and sorts the table as an editor save does. Refused (nothing added)
// when the store is read-only or the plan no longer fits.
Status addImported(Store& store, const ImportPlan& plan, ImportUndo& undo);
void undoImport(Store& store, ImportUndo&& undo);

}  // namespace almanox
