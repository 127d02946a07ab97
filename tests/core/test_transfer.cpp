// vCard, iCalendar and RFC 4180 CSV in and out, checked against real files
// and read back by programs nobody here wrote: python3-vobject, abook,
// khard, calcurse and Python's csv module.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "contacts/transfer.h"
#include "contacts/vcard.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "store/uid.h"
#include "support.h"
#include "tasks/ical.h"

namespace almanox {
namespace {

using test::newStore;
using test::readFile;
using test::TempDir;
using test::writeFile;

std::string cp(const std::string& utf8) { return cp1253::fromUtf8(utf8).bytes; }

// Contacts that stress the mapping: Greek, ";" "," and quotes, a long note
// with line breaks and "%", a birthday without a year, the URL placeholder.
std::unique_ptr<Store> fixture() {
  auto store = newStore();
  auto add = [&](human r) {
    r[21] = recordChecksum(r);
    int slot = store->contacts.firstEmptySlot();
    store->contacts.setRecord(slot, r);
    store->contactCount = slot;
  };
  human a;
  a[1] = cp("Αλεξίου");
  a[2] = cp("Μαρία");
  a[3] = cp("Οδός Ερμού 1; 2ος όροφος");
  a[4] = cp("Αθήνα");
  a[5] = "10563";
  a[6] = "210 1111111";
  a[7] = "210 2222222";
  a[8] = "6900000001";
  a[9] = "maria@example.gr";
  a[10] = "14";
  a[11] = "3";
  a[12] = "1980";
  a[13] = "21";
  a[14] = "5";
  a[15] = cp("Almanox, \"Ltd\"");
  a[16] = cp("Διευθύντρια");
  a[17] = "210 3333333";
  a[18] = "https://example.gr/maria";
  a[19] =
      escapeNotes(cp("Πρώτη γραμμή, με κόμμα; και 50% έκπτωση\r\nΔεύτερη γραμμή που είναι "
                     "αρκετά μεγάλη ώστε να διπλωθεί η γραμμή του vCard στα 75 octets"));
  a[20] = "24/12/2026 10:00:00";
  add(a);
  human b;
  b[1] = "Brown";
  b[2] = "Anna";
  b[9] = "anna@example.org";
  b[10] = "29";
  b[11] = "2";
  b[18] = "http\\\\www.";
  b[20] = "24/12/2026 10:00:01";
  add(b);
  human t;
  t[1] = "24";
  t[2] = "12";
  t[3] = "2026";
  t[4] = "9";
  t[5] = "30";
  t[6] = "Meeting";
  t[7] = cp("Σύσκεψη, για το \"έργο\"");
  t[8] = "Anna Brown";
  t[9] = "NO";
  t[20] = "24/12/2026 09:00:00";
  store->todos.setRecord(1, t);
  human u;
  u[1] = "31";
  u[2] = "12";
  u[3] = "2026";
  u[6] = "Payment";
  u[7] = "Rent";
  u[9] = "YES";
  u[20] = "24/12/2026 09:00:01";
  store->todos.setRecord(2, u);
  store->todoCount = 2;
  return store;
}

int sh(const std::string& command) { return std::system(command.c_str()); }

std::string shOut(const std::string& command, const TempDir& dir) {
  const std::string out = dir.file("shell.out");
  EXPECT_EQ(sh(command + " > '" + out + "' 2>&1"), 0) << command << "\n" << readFile(out);
  return readFile(out);
}

TEST(Vcard, WritesRfc6350LinesFoldedAt75OctetsWithCrLf) {
  auto store = fixture();
  std::string file = vcard::writeCards(*store);
  std::size_t pos = 0;
  int lines = 0;
  while (pos < file.size()) {
    std::size_t end = file.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos) << "a line without CR LF";
    std::string line = file.substr(pos, end - pos);
    EXPECT_LE(line.size(), 75u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    if (!line.empty() && line[0] == ' ') {
      // A continuation never starts inside a UTF-8 sequence.
      EXPECT_FALSE(line.size() > 1 && (static_cast<unsigned char>(line[1]) & 0xC0) == 0x80);
    }
    pos = end + 2;
    ++lines;
  }
  EXPECT_GT(lines, 20);
  EXPECT_NE(file.find("BDAY:--0229"), std::string::npos);  // no year
  EXPECT_NE(file.find("BDAY:19800314"), std::string::npos);
  EXPECT_NE(file.find("X-ALMANOX-NAMEDAY:--0521"), std::string::npos);
  EXPECT_EQ(file.find("www."), std::string::npos) << "the URL placeholder is not a URL";
}

// Three-byte characters (the euro sign) and escapes at every place a fold
// can fall: each line stays within 75 octets, no fold splits a character,
// and the values read back whole.
TEST(Vcard, FoldsThreeByteCharactersAndEscapesAtEveryLength) {
  for (int length = 1; length <= 200; length += 7) {
    auto store = newStore();
    human r;
    r[1] = "Euro";
    r[2] = std::to_string(length);
    std::string note;
    for (int i = 0; i < length; ++i) note += i % 5 == 4 ? ";" : "\x80";  // ";" and "€"
    r[19] = escapeNotes(note + "\r\n" + note);
    r[15] = std::string(static_cast<std::size_t>(length), '\x80');
    r[20] = "24/12/2026 10:00:00";
    r[21] = recordChecksum(r);
    store->contacts.setRecord(1, r);
    store->contactCount = 1;
    const std::string file = vcard::writeCards(*store);
    std::size_t pos = 0;
    while (pos < file.size()) {
      std::size_t end = file.find("\r\n", pos);
      ASSERT_NE(end, std::string::npos);
      EXPECT_LE(end - pos, 75u) << "length " << length;
      if (file[pos] == ' ' && end > pos + 1) {
        EXPECT_NE(static_cast<unsigned char>(file[pos + 1]) & 0xC0, 0x80) << "length " << length;
      }
      pos = end + 2;
    }
    vcard::ParsedFile parsed = vcard::parseCards(file);
    ASSERT_EQ(parsed.cards.size(), 1u);
    EXPECT_TRUE(parsed.cards[0].unheld.empty()) << "length " << length;
    EXPECT_EQ(parsed.cards[0].record[19], r[19]) << "length " << length;
    EXPECT_EQ(parsed.cards[0].record[15], r[15]) << "length " << length;
  }
}

TEST(Vcard, UidsSurviveSortsAndEditsAndDifferBetweenContacts) {
  auto store = fixture();
  auto before = recordUids(store->contacts, RecordKind::contact);
  EXPECT_NE(before[1], before[2]);
  EXPECT_EQ(before[1].rfind("urn:uuid:", 0), 0u);
  // An edit of the names and a sort that swaps the two slots.
  store->contacts.setField(1, 1, "Zorba");
  sortContacts(*store);
  auto after = recordUids(store->contacts, RecordKind::contact);
  EXPECT_EQ(after[1], before[2]);  // Brown moved up, with its UID
  EXPECT_EQ(after[2], before[1]);
}

// A phone's or a mail program's cards, and what each brings in or reports.
TEST(Vcard, ImportsWhatPhonesAndMailProgramsWrite) {
  struct Case {
    const char* file;
    int added;
    std::vector<std::pair<int, std::string>> fields;  // of the first added, UTF-8
    std::vector<std::string> unheldProperties;
  };
  const Case cases[] = {
      {"phone21_utf8.vcf",
       1,
       {{1, "Παπαδόπουλος"},
        {2, "Γιώργος"},
        {8, "+30 690 111 2222"},
        {6, "210 555 0101"},
        {9, "gpap@example.gr"}},
       {"TEL (cell)", "PHOTO (jpeg)"}},
      {"phone21_cp1253.vcf",
       1,
       {{1, "Ιωάννου"},
        {2, "Ελένη"},
        {7, "210 999 8888"},
        {3, "Λεωφ. Αλεξάνδρας 5"},
        {4, "Αθήνα"},
        {5, "11528"}},
       {}},
      {"folded30_lf.vcf",
       1,
       {{1, "Smith"},
        {2, "John Paul"},
        {15, "Acme, Inc.; Sales"},
        {16, "Head of sales"},
        {7, "+1 555 0100"},
        {17, "+1 555 0199"},
        {10, "28"},
        {11, "2"},
        {12, "1975"}},
       {"N", "NICKNAME"}},
      // Grouped TEL with Apple's label; an empty N filed under FN; Cyrillic
      // that cannot be held, in a note and in a whole card.
      {"grouped40.vcf",
       2,
       {{1, "Ivanova"}, {8, "+7 495 000 0001"}, {6, "+7 495 000 0002"}, {10, "4"}, {11, "7"}},
       {"NOTE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto store = newStore();
    ImportPlan plan = planImport(*store, test::readFixture(std::string("vcard/") + c.file), "s");
    ASSERT_EQ(static_cast<int>(plan.toAdd.size()), c.added) << importSummary(plan);
    for (auto& [field, value] : c.fields) {
      EXPECT_EQ(cp1253::toUtf8(plan.toAdd[0][field]), value) << "field " << field;
    }
    std::vector<std::string> properties;
    for (const ImportLoss& loss : plan.unheld) properties.push_back(loss.property);
    EXPECT_EQ(properties, c.unheldProperties) << importSummary(plan);
  }
  // The notes keep their line breaks (2.1 soft breaks joined, CR LF stored).
  auto store = newStore();
  ImportPlan plan = planImport(*store, test::readFixture("vcard/phone21_utf8.vcf"), "s");
  EXPECT_EQ(cp1253::toUtf8(unescapeNotes(plan.toAdd[0][19])), "Πρώτη γραμμή\r\nΔεύτερη");
  ImportPlan grouped = planImport(*store, test::readFixture("vcard/grouped40.vcf"), "s");
  EXPECT_EQ(grouped.toAdd[1][1], "Just A Name");
  ASSERT_EQ(grouped.empty.size(), 1u);
  EXPECT_TRUE(grouped.losesAnything());
}

TEST(Vcard, ExportThenImportGivesBackTheContactsAndASecondImportAddsNothing) {
  auto source = fixture();
  sortContacts(*source);  // the import sorts as an editor save does
  std::string file = vcard::writeCards(*source);
  auto target = newStore();
  ImportPlan plan = planImport(*target, file, "now");
  ASSERT_EQ(plan.toAdd.size(), 2u);
  EXPECT_TRUE(plan.unheld.empty()) << importSummary(plan);
  ImportUndo undo;
  ASSERT_TRUE(addImported(*target, plan, undo).ok());
  for (int slot = 1; slot <= 2; ++slot) {
    for (int field = 1; field <= kFields; ++field) {
      std::string expected(source->contacts.field(slot, field));
      if (field == 18 && expected == "http\\\\www.") expected.clear();
      if (field == 21) continue;
      EXPECT_EQ(std::string(target->contacts.field(slot, field)), expected)
          << "slot " << slot << " field " << field;
    }
    EXPECT_TRUE(checksumMatches(target->contacts.view(slot)));
  }
  EXPECT_EQ(recordUids(target->contacts, RecordKind::contact)[1],
            recordUids(source->contacts, RecordKind::contact)[1]);
  ImportPlan again = planImport(*target, file, "later");
  EXPECT_TRUE(again.toAdd.empty());
  EXPECT_EQ(again.doubles.size(), 2u);

  // A card of a contact renamed since it was exported is a new contact; it
  // brings the held contact's stamp, and gets one of its own instead, so
  // that the held contact keeps its UID.
  const auto uidsBefore = recordUids(target->contacts, RecordKind::contact);
  std::string renamed = vcard::writeCard(source->contacts.view(1), "x");
  renamed.replace(renamed.find("\r\nN:"), 4, "\r\nN:Renamed");
  ImportPlan other = planImport(*target, renamed, "later");
  ASSERT_EQ(other.toAdd.size(), 1u);
  EXPECT_EQ(other.toAdd[0][20], "later #1");
  ImportUndo more;
  ASSERT_TRUE(addImported(*target, other, more).ok());
  const auto uidsAfter = recordUids(target->contacts, RecordKind::contact);
  for (int slot = 1; slot <= target->contactCount; ++slot) {
    if (target->contacts.field(slot, 20) == source->contacts.field(1, 20)) {
      EXPECT_EQ(uidsAfter[static_cast<std::size_t>(slot)], uidsBefore[1]);
    }
  }
}

TEST(Vcard, A5001CardFileDoesNotFitAFullTableAndNothingIsAdded) {
  auto store = newStore();
  human r;
  r[1] = "Held";
  for (int slot = 1; slot <= kSlots; ++slot) {
    r[6] = std::to_string(slot);
    store->contacts.setRecord(slot, r);
  }
  store->contactCount = kSlots;
  std::string file;
  for (int i = 0; i < 5001; ++i) {
    file += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:New" + std::to_string(i) + ";A;;;\r\nTEL:1" +
            std::to_string(i) + "\r\nEND:VCARD\r\n";
  }
  ImportPlan plan = planImport(*store, file, "s");
  EXPECT_EQ(plan.cardsRead, 5001);
  EXPECT_TRUE(plan.toAdd.empty());
  EXPECT_EQ(plan.noRoom.size(), 5001u);
  EXPECT_TRUE(plan.losesAnything());
  // Into an empty table the first 5000 fit and the last one is listed.
  auto empty = newStore();
  ImportPlan fits = planImport(*empty, file, "s");
  EXPECT_EQ(fits.toAdd.size(), 5000u);
  ASSERT_EQ(fits.noRoom.size(), 1u);
  EXPECT_EQ(fits.noRoom[0], "A New5000");
}

// A file read in pieces plans as the same file whole: the cards that span
// two pieces, the problems inside them and the lines outside any card are
// each told once. One whose read fails part-way plans nothing, though some
// of its cards were read.
TEST(Vcard, AFileReadInPiecesPlansAsWholeAndOneThatCannotBeReadToItsEndPlansNothing) {
  std::string file;
  for (int i = 0; i < 3000; ++i) {
    file += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:\xCE\x9D\xCE\xAD\xCE\xBF\xCF\x82" +
            std::to_string(i % 1700) + ";A;;;\r\nTEL;TYPE=cell:69" + std::to_string(i) +
            "\r\nNOTE:a note long enough to be folded once or twice, as writers do it,\r\n ov"
            "er the 75 octets\\nof a line\r\n";
    file += "not a property\r\n";
    if (i % 700 == 3) file += "NICKNAME:\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\r\n";
    file += "END:VCARD\r\n";
    if (i % 900 == 5) file += "between cards\r\n";
  }
  ASSERT_GT(file.size(), 4u * 65536);  // several pieces
  TempDir dir;
  const std::string path = dir.file("in.vcf");
  writeFile(path, file);
  auto store = fixture();
  const ImportPlan whole = planImport(*store, file, "s");
  FileRead read;
  const ImportPlan pieces = planImportFile(*store, path, "s", read);
  ASSERT_TRUE(read.ok()) << read.message;
  EXPECT_EQ(importSummary(pieces), importSummary(whole));
  EXPECT_EQ(pieces.problems.size(), 3004u);
  ASSERT_EQ(pieces.toAdd.size(), whole.toAdd.size());
  for (std::size_t i = 0; i < whole.toAdd.size(); ++i) {
    ASSERT_EQ(pieces.toAdd[i].fields, whole.toAdd[i].fields) << "contact " << i;
  }
  EXPECT_EQ(pieces.addNames, whole.addNames);

  {
    test::ReadCallGuard failing(test::failingAfter(3 * 65536));
    const ImportPlan broken = planImportFile(*store, path, "s", read);
    EXPECT_EQ(read.outcome, ReadOutcome::failed);
    EXPECT_NE(read.message.find(path), std::string::npos) << read.message;
    EXPECT_TRUE(broken.toAdd.empty());
    EXPECT_EQ(broken.cardsRead, 0);
    EXPECT_TRUE(broken.problems.empty());
  }
  const ImportPlan none = planImportFile(*store, dir.file("missing.vcf"), "s", read);
  EXPECT_EQ(read.outcome, ReadOutcome::missing);
  EXPECT_TRUE(none.toAdd.empty());
}

TEST(Vcard, ReadOnlyStoreRefusesTheImportAndAFailedSaveIsUndone) {
  auto store = fixture();
  ImportPlan plan = planImport(*store, test::readFixture("vcard/phone21_cp1253.vcf"), "s");
  ASSERT_EQ(plan.toAdd.size(), 1u);
  ImportUndo undo;
  ASSERT_TRUE(addImported(*store, plan, undo).ok());
  EXPECT_EQ(store->contactCount, 3);
  undoImport(*store, std::move(undo));
  EXPECT_EQ(store->contactCount, 2);
  EXPECT_TRUE(store->contacts.isEmpty(3));
  markReadOnly(*store, "test");
  ImportUndo refused;
  EXPECT_FALSE(addImported(*store, plan, refused).ok());
  EXPECT_TRUE(store->contacts.isEmpty(3));
}

TEST(Ical, LibicalReadsTheExportedTodosBackFieldForField) {
  auto store = fixture();
  ical::ParsedTodos parsed = ical::parseTodos(ical::writeCalendar(*store, 1766570000));
  EXPECT_TRUE(parsed.problems.empty());
  ASSERT_EQ(parsed.todos.size(), 2u);
  auto uids = recordUids(store->todos, RecordKind::todo);
  for (int slot = 1; slot <= 2; ++slot) {
    const ical::ParsedTodo& todo = parsed.todos[static_cast<std::size_t>(slot - 1)];
    EXPECT_EQ(todo.uid, uids[static_cast<std::size_t>(slot)]);
    EXPECT_TRUE(todo.unheld.empty());
    for (int field = 1; field <= 9; ++field) {
      EXPECT_EQ(todo.record[field], std::string(store->todos.field(slot, field)))
          << "slot " << slot << " field " << field;
    }
  }
  // A to-do as a sync peer writes it: a UTC due time, a priority, a
  // summary the code page cannot hold.
  ical::ParsedTodos foreign = ical::parseTodos(
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VTODO\r\nUID:a\r\nDTSTAMP:"
      "20260101T000000Z\r\nSUMMARY:\xD0\x9C\r\nPRIORITY:1\r\nDUE;VALUE=DATE:20270305\r\n"
      "END:VTODO\r\nEND:VCALENDAR\r\n");
  ASSERT_EQ(foreign.todos.size(), 1u);
  EXPECT_EQ(foreign.todos[0].record[1], "5");
  EXPECT_EQ(foreign.todos[0].record[2], "3");
  EXPECT_EQ(foreign.todos[0].record[3], "2027");
  EXPECT_EQ(foreign.todos[0].record[7], "");
  EXPECT_EQ(foreign.todos[0].unheld.size(), 2u);  // the summary and the priority
}

// --- Read back by other programs ---------------------------------------------

TEST(Peers, VobjectReadsTheVcardAndTheIcsWithTheValuesIntact) {
  TempDir dir;
  auto store = fixture();
  ASSERT_TRUE(exportVcard(*store, dir.file("c.vcf")).ok());
  ASSERT_TRUE(exportIcs(*store, dir.file("t.ics"), 1766570000).ok());
  writeFile(dir.file("read.py"), R"(import sys, vobject
cards = list(vobject.readComponents(open(sys.argv[1], encoding='utf-8').read()))
c = cards[0]
print(c.n.value.family, '|', c.n.value.given, '|', c.fn.value)
print(sorted((t.params.get('TYPE', [''])[0], t.value) for t in c.contents['tel']))
print(c.adr.value.street, '|', c.adr.value.city, '|', c.adr.value.code)
print(c.email.value, '|', c.url.value, '|', c.org.value, '|', c.title.value)
print(repr(c.note.value))
print(c.bday.value, c.x_almanox_nameday.value, cards[1].bday.value)
cal = vobject.readOne(open(sys.argv[2], encoding='utf-8').read())
for t in cal.vtodo_list:
    print(t.summary.value, '|', getattr(t, 'description', None) and t.description.value, '|',
          t.categories.value, '|', t.status.value, '|', t.due.value)
print(sorted(e.summary.value + ' ' + str(e.dtstart.value) + ' ' + e.rrule.value for e in cal.vevent_list))
)");
  std::string out = shOut("/usr/bin/python3 '" + dir.file("read.py") + "' '" + dir.file("c.vcf") +
                              "' '" + dir.file("t.ics") + "'",
                          dir);
  EXPECT_EQ(out,
            "Αλεξίου | Μαρία | Μαρία Αλεξίου\n"
            "[('cell', '6900000001'), ('fax', '210 3333333'), ('home', '210 1111111'), "
            "('work', '210 2222222')]\n"
            "Οδός Ερμού 1; 2ος όροφος | Αθήνα | 10563\n"
            "maria@example.gr | https://example.gr/maria | ['Almanox, \"Ltd\"'] | Διευθύντρια\n"
            "'Πρώτη γραμμή, με κόμμα; και 50% έκπτωση\\nΔεύτερη γραμμή που είναι αρκετά μεγάλη "
            "ώστε να διπλωθεί η γραμμή του vCard στα 75 octets'\n"
            "19800314 --0521 --0229\n"
            "Σύσκεψη, για το \"έργο\" | Anna Brown | ['Meeting'] | NEEDS-ACTION | 2026-12-24 "
            "09:30:00+00:00\n"
            "Rent | None | ['Payment'] | COMPLETED | 2026-12-31\n"
            "['Birthday: Anna Brown 2000-02-29 FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1', 'Birthday: "
            "Μαρία Αλεξίου 1980-03-14 "
            "FREQ=YEARLY', 'Name day: Μαρία Αλεξίου 2000-05-21 FREQ=YEARLY']\n");
}

TEST(Peers, AbookConvertsTheVcardAndKhardReadsIt) {
  TempDir dir;
  auto store = fixture();
  // abook splits a structured value at every ";", escaped or not (vobject
  // and khard below read the escaped one right), and keeps the escapes of
  // a note as written: the address it reads is a plain one.
  store->contacts.setField(1, 3, cp("Οδός Ερμού 1"));
  ASSERT_TRUE(exportVcard(*store, dir.file("c.vcf")).ok());
  shOut("abook --convert --informat vcard --infile '" + dir.file("c.vcf") +
            "' --outformat abook --outfile '" + dir.file("out.abook") + "'",
        dir);
  std::string abook = readFile(dir.file("out.abook"));
  for (const char* line : {"name=Μαρία Αλεξίου", "email=maria@example.gr", "address=Οδός Ερμού 1",
                           "city=Αθήνα", "zip=10563", "phone=210 1111111", "workphone=210 2222222",
                           "mobile=6900000001", "fax=210 3333333", "url=https://example.gr/maria",
                           "anniversary=19800314", "name=Anna Brown", "email=anna@example.org"}) {
    EXPECT_NE(abook.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << abook;
  }

  // khard keeps one card a file in an address book folder.
  ASSERT_EQ(sh("mkdir '" + dir.file("book") + "'"), 0);
  std::string file = readFile(dir.file("c.vcf"));
  int n = 0;
  for (std::size_t at = file.find("BEGIN:VCARD"); at != std::string::npos;) {
    std::size_t next = file.find("BEGIN:VCARD", at + 1);
    writeFile(dir.file("book/" + std::to_string(n++) + ".vcf"), file.substr(at, next - at));
    at = next;
  }
  writeFile(dir.file("khard.conf"), "[addressbooks]\n[[book]]\npath = " + dir.file("book") +
                                        "\n[general]\ndefault_action = list\n[vcard]\n");
  const std::string khard = "HOME='" + dir.path() + "' khard -c '" + dir.file("khard.conf") + "'";
  std::string list = shOut(khard + " list --parsable", dir);
  auto uids = recordUids(store->contacts, RecordKind::contact);
  EXPECT_NE(list.find(uids[1] + "\tΜαρία Αλεξίου\tbook"), std::string::npos) << list;
  EXPECT_NE(list.find(uids[2] + "\tAnna Brown\tbook"), std::string::npos) << list;
  std::string shown = shOut(khard + " show --format yaml Αλεξίου", dir);
  for (const char* text : {"Διευθύντρια", "maria@example.gr", "6900000001", "1980-03-14",
                           "Οδός Ερμού 1", "10563", "Almanox, \"Ltd\""}) {
    EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
  }
}

TEST(Peers, CalcurseImportsTheIcs) {
  TempDir dir;
  auto store = fixture();
  ASSERT_TRUE(exportIcs(*store, dir.file("t.ics"), 1766570000).ok());
  ASSERT_EQ(sh("mkdir '" + dir.file("cal") + "'"), 0);
  std::string report = shOut("HOME='" + dir.path() + "' calcurse -D '" + dir.file("cal") +
                                 "' -i '" + dir.file("t.ics") + "'",
                             dir);
  EXPECT_NE(report.find("0 apps / 3 events / 2 todos / 0 skipped"), std::string::npos) << report;
  std::string todo = readFile(dir.file("cal/todo"));
  EXPECT_NE(todo.find("Σύσκεψη, για το \"έργο\""), std::string::npos) << todo;
  EXPECT_NE(todo.find("[-0] Rent"), std::string::npos) << todo;  // completed
  std::string apts = readFile(dir.file("cal/apts"));
  EXPECT_NE(apts.find("03/14/1980 [1] {1Y} Birthday: Μαρία Αλεξίου"), std::string::npos) << apts;
  EXPECT_NE(apts.find("05/21/2000 [1] {1Y} Name day: Μαρία Αλεξίου"), std::string::npos) << apts;
}

TEST(Peers, PythonCsvReadsTheRfc4180FileFieldForField) {
  TempDir dir;
  auto store = fixture();
  int written = 0;
  ASSERT_TRUE(exportContactsCsv(*store, dir.file("c.csv"), &written).ok());
  EXPECT_EQ(written, 2);
  writeFile(dir.file("read.py"), R"(import csv, sys, json
rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')))
print(json.dumps(rows, ensure_ascii=False))
)");
  std::string out =
      shOut("/usr/bin/python3 '" + dir.file("read.py") + "' '" + dir.file("c.csv") + "'", dir);
  std::string expected = "[[\"Last name\"";
  EXPECT_EQ(out.rfind(expected, 0), 0u) << out;
  // Each used contact once, each of its 21 fields as held (the notes with
  // their line break), but the editor's URL placeholder, which the vCard
  // leaves out too.
  ASSERT_EQ(store->contacts.field(2, 18), vcard::kUrlPlaceholder);
  std::string json = "[";
  for (int slot = 1; slot <= 2; ++slot) {
    json += ", [";
    for (int field = 1; field <= kFields; ++field) {
      std::string text =
          cp1253::toUtf8(field == 19 ? unescapeNotes(store->contacts.field(slot, field))
                                     : std::string(store->contacts.field(slot, field)));
      if (field == 18 && text == vcard::kUrlPlaceholder) text.clear();
      std::string quoted;
      for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\r') {
          quoted += "\\r";
        } else if (c == '\n') {
          quoted += "\\n";
        } else {
          quoted += c;
        }
      }
      json += (field > 1 ? ", \"" : "\"") + quoted + "\"";
    }
    json += "]";
  }
  EXPECT_NE(out.find(json.substr(1)), std::string::npos) << out << "\n" << json;
  EXPECT_EQ(std::count(out.begin(), out.end(), '['), 4) << "a heading row and two contacts";
}

}  // namespace
}  // namespace almanox
