#pragma once

// Contacts <-> vCard, Qt-free (part of the core). The windows, almanox-cli
// and the sync code all go through here.
//
// Writing: one contact slot becomes one vCard 4.0 card (RFC 6350): UTF-8,
// CR LF line ends, lines folded at 75 octets (never inside a UTF-8
// sequence), text values escaped ("\\", "\,", "\;", "\n").
//   std::string card = vcard::writeCard(store.contacts.view(slot), uid);
//   std::string file = vcard::writeCards(store);  // every used slot, slot order
// Field map: 1/2 -> N (family;given) and FN; 3/4/5 -> ADR street, locality,
// postal code; 6/7/8/17 -> TEL typed home, work, cell, fax; 9 -> EMAIL;
// 18 -> URL (not the "http\\www." placeholder); 15 -> ORG; 16 -> TITLE;
// 19 -> NOTE with real line breaks; 10/11/12 -> BDAY (YYYYMMDD, or --MMDD
// without a year, nothing when day and month make no date); 13/14 ->
// X-ALMANOX-NAMEDAY:--MMDD; 20 -> X-ALMANOX-REGISTERED (the registration
// stamp, which keeps the UID of store/uid.h through an export and import).
//
// Reading: vCard 2.1, 3.0 and 4.0 as phones and mail programs write them
// (quoted-printable and CHARSET in 2.1, folded lines, grouped properties
// such as "item1.TEL" with Apple's X-ABLabel, several TEL of one type, a
// BOM; CR LF, LF, CR and CR CR LF line ends; UTF-16 files; 8-bit values
// without a CHARSET, taken as code page 1253 when they are not UTF-8).
//   vcard::ParsedFile parsed = vcard::parseCards(bytes);
//   for (const vcard::Card& card : parsed.cards) card.record, card.unheld ...
// Each card gives the fields it can fill (code page 1253, the notes in their
// stored escaped form, field 21 left empty) and, property by property, what
// it cannot hold: a character outside code page 1253, a second value of a
// kind that has one field (a second mobile), a property with no field
// (PHOTO, NICKNAME ...). Nothing is cut silently: a value is either held
// whole or listed. Identification and bookkeeping (VERSION, PRODID, REV, UID,
// FN when N is there, KIND:individual ...) are read, not listed. A value
// a one-line field cannot hold as written (a line break in a street) is
// held in the closest form (the break as a space) and listed as changed.
// A card whose END:VCARD is missing ends where the next card begins.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"

namespace almanox::vcard {

// The text the contact editor puts into an empty URL field; not a web address.
inline constexpr std::string_view kUrlPlaceholder = "http\\\\www.";

std::string writeCard(const RecordView& contact, std::string_view uid);
// Every used contact slot 1..5000 in slot order, with the UIDs of store/uid.h.
std::string writeCards(const Store& store);
// The same handed to `sink` in pieces of about half a megabyte.
void writeCards(const Store& store, const std::function<void(std::string_view)>& sink);
// How many cards writeCards would write.
int usedContacts(const Store& store);

// Folds one unfolded content line (without its CR LF) at 75 octets and
// appends it, with CR LF, to `out`.
void appendFolded(std::string& out, std::string_view line);
// Escapes a text value: backslash, comma, semicolon, line breaks.
std::string escapeText(std::string_view utf8);

struct Unheld {
  std::string property;  // e.g. "TEL (cell)", "PHOTO", "N"
  std::string value;     // UTF-8, shortened to about 60 characters
  std::string reason;    // UTF-8 sentence
};

struct Card {
  human record;         // fields as the table holds them; 21 empty
  std::string uid;      // the card's UID (UTF-8), possibly empty
  std::string name;     // UTF-8, for reports: FN, else the N parts, else ORG ...
  int line = 0;         // where the card begins in the file (1-based)
  std::string version;  // "2.1", "3.0", "4.0" or as given
  std::vector<Unheld> unheld;
  // Values taken in another form than written, held whole in it: a line
  // break in a one-line field became a space. (`reason` says how.)
  std::vector<Unheld> changed;
  // Some of its values were not UTF-8 and named no character set: their
  // bytes were read as code page 1253, as old Greek phones write them.
  bool readAsCodePage = false;
  // Whether its name (N, or FN where it stands for N) is held whole; when
  // not (a Cyrillic name), only `name` tells who it is.
  bool nameHeld = true;
  // Whether anything at all could be held; an empty card is not a contact.
  bool holdsAnything() const { return !record.empty(); }
};

struct ParsedFile {
  std::vector<Card> cards;
  // UTF-8 sentences: lines outside any card, a card without END:VCARD.
  std::vector<std::string> problems;
};

ParsedFile parseCards(std::string_view bytes);
// The same card by card, for a reader that keeps only what it takes of
// each: `take` is handed each card as it is read and may move from it; the
// problems go to `problems`. No more than one card is held at a time.
void readCards(std::string_view bytes, const std::function<void(Card&)>& take,
               std::vector<std::string>& problems);
// The same for a file read in pieces: feed() each piece as it comes and
// finish() at the end. The cards go to `take` as soon as they are complete,
// in the same order and with the same problems as readCards gives for the
// whole file; no more of the file is kept than the card being read and the
// piece it is in.
class CardStream {
 public:
  CardStream(std::function<void(Card&)> take, std::vector<std::string>& problems);
  ~CardStream();
  CardStream(const CardStream&) = delete;
  CardStream& operator=(const CardStream&) = delete;
  void feed(std::string_view piece);
  void finish();

 private:
  struct Reader;
  std::unique_ptr<Reader> reader_;
};

// The bytes as the reader takes them: UTF-16 (a byte-order mark, or the
// NULs the data file's loader recognises it by) converted to UTF-8, and the
// CR-only line ends of old Macs made line feeds; `bytes` itself when
// neither applies. A UTF-16 file that is not valid throughout gives nothing
// and a sentence in `problems`. The copy, when one is made, is in `storage`.
std::string_view readableBytes(std::string_view bytes, std::string& storage,
                               std::vector<std::string>& problems);

// Whether the card writeCard makes of `contact` carries its field `field`
// (1..20): a birthday kept as typed that names no day (31/2/1990), a year
// that is not a number, a name day that is no day and the editor's URL
// placeholder do not travel.
bool carries(const RecordView& contact, int field);

// How many cards `bytes` seems to begin ("BEGIN:V"), as a hint for room.
std::size_t cardsBegun(std::string_view bytes);

// Day and month (and year, 0 when none) of a vCard date: "19800314",
// "1980-03-14", "--0314", "--03-14", with any time part ignored. False
// when the text is none of those or names no real day.
bool parseDate(std::string_view text, int& year, int& month, int& day);

}  // namespace almanox::vcard
