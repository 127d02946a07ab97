#pragma once

// The vCard model, in one place: which property carries which fields of a
// contact, and how a telephone's kind decides its field (how a content line
// is split is in vcard_lines.h). The reader (vcard_read.cpp), the writers (vcard_stream.cpp,
// vcard.cpp) and the sync's merge of a card (online/sync_codecs.cpp) all
// read these tables, so that a property is added, or a telephone's kind
// decided, in one place for all of them. Escaping and folding are in
// store/content_line.h, which the iCalendar writer shares.
//
//   classify(head.name)                      // Name::tel
//   telField(types, label)                   // 8: the mobile's field
//   for (const CardProperty& p : kCardProperties) p.written, p.fields ...

#include <array>
#include <cstddef>
#include <string_view>

namespace almanox::vcard {

// --- Meaning: the properties the organiser reads ----------------------------

enum class Name : unsigned char {
  other,
  bookkeeping,
  begin,
  end,
  version,
  label,
  kind,
  uid,
  fn,
  n,
  adr,
  tel,
  email,
  url,
  org,
  title,
  role,
  note,
  bday,
  nameday,
  registered
};

namespace detail {
// `name` (of the size of `literal`) is `literal`: a comparison of a size
// known here, which compiles to a load or two.
template <std::size_t N>
constexpr bool is(std::string_view name, const char (&literal)[N]) {
  for (std::size_t i = 0; i + 1 < N; ++i) {
    if (name[i] != literal[i]) return false;
  }
  return true;
}
}  // namespace detail

// The kind of a property whose name is upper case, found by its length
// first, so that each comparison is one of a few bytes.
constexpr Name nameOf(std::string_view name) {
  using detail::is;
  switch (name.size()) {
    case 1:
      if (is(name, "N")) return Name::n;
      break;
    case 2:
      if (is(name, "FN")) return Name::fn;
      break;
    case 3:
      if (is(name, "TEL")) return Name::tel;
      if (is(name, "ADR")) return Name::adr;
      if (is(name, "END")) return Name::end;
      if (is(name, "URL")) return Name::url;
      if (is(name, "ORG")) return Name::org;
      if (is(name, "UID")) return Name::uid;
      if (is(name, "REV")) return Name::bookkeeping;
      break;
    case 4:
      if (is(name, "NOTE")) return Name::note;
      if (is(name, "BDAY")) return Name::bday;
      if (is(name, "KIND")) return Name::kind;
      if (is(name, "ROLE")) return Name::role;
      break;
    case 5:
      if (is(name, "EMAIL")) return Name::email;
      if (is(name, "TITLE")) return Name::title;
      if (is(name, "BEGIN")) return Name::begin;
      break;
    case 6:
      if (is(name, "PRODID")) return Name::bookkeeping;
      if (is(name, "SOURCE")) return Name::bookkeeping;
      break;
    case 7:
      if (is(name, "VERSION")) return Name::version;
      if (is(name, "X-ABUID")) return Name::bookkeeping;
      break;
    case 9:
      if (is(name, "X-ABLABEL")) return Name::label;
      break;
    case 12:
      if (is(name, "CLIENTPIDMAP")) return Name::bookkeeping;
      break;
    case 13:
      if (is(name, "X-ALMANOX-UID")) return Name::bookkeeping;
      break;
    case 17:
      if (is(name, "X-ALMANOX-NAMEDAY")) return Name::nameday;
      break;
    case 20:
      if (is(name, "X-ALMANOX-REGISTERED")) return Name::registered;
      break;
    default:
      break;
  }
  return Name::other;
}

// Any case; no name the organiser reads is longer than 20 characters.
inline Name classify(std::string_view name) {
  char folded[20];
  if (name.size() > sizeof folded) return Name::other;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    folded[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  }
  return nameOf(std::string_view(folded, name.size()));
}

// Read and never listed as unheld: identification and bookkeeping
// (X-ABLABEL, which names a telephone's kind, is read with its telephone).
constexpr bool isBookkeeping(Name n) {
  return n == Name::bookkeeping || n == Name::begin || n == Name::end || n == Name::version ||
         n == Name::label;
}

// A card's own properties, which say what the card is rather than who the
// contact is: a merge of two cards keeps the kept card's.
inline constexpr std::string_view kCardsOwn[] = {
    "BEGIN", "END",    "VERSION", "UID",          "PRODID",       "REV",
    "KIND",  "SOURCE", "X-ABUID", "CLIENTPIDMAP", "X-ALMANOX-UID"};

// How a field's value is written.
enum class Form : unsigned char {
  formattedName,  // FN: the names, or the company when there are none
  name,           // N: last;first;;;
  address,        // ADR: ;;street;city;;postal code;
  phone,          // text, mostly ASCII
  ascii,          // text, mostly ASCII
  uri,            // as it is, not escaped; not the editor's placeholder
  text,           // text
  date,           // "YYYYMMDD" or "--MMDD", nothing when it is no day
  notes           // text, from the data file's escaped form
};

// What a merge of two cards does with another card's property of this name.
enum class Merge : unsigned char {
  cardsOwn,  // one value the fields hold whole: the kept card's
  first,     // one field for it: the first is the field's, the rest are taken over
  each       // several fields or none: each one the kept card lacks is taken over
};

struct CardProperty {
  std::string_view name;     // upper case
  std::string_view written;  // the head the writer gives it, with its ':'
  Name kind;
  Form form;
  std::array<int, 3> fields;  // the fields it carries (0: none)
  Merge merge;
};

// Every property a contact's fields are written to, in the order a card
// gives them; the reader reads each of them back into the same fields.
inline constexpr CardProperty kCardProperties[] = {
    {"FN", "FN:", Name::fn, Form::formattedName, {1, 2, 15}, Merge::cardsOwn},
    {"N", "N:", Name::n, Form::name, {1, 2, 0}, Merge::cardsOwn},
    {"ADR", "ADR:", Name::adr, Form::address, {3, 4, 5}, Merge::first},
    {"TEL", "TEL;TYPE=home:", Name::tel, Form::phone, {6, 0, 0}, Merge::each},
    {"TEL", "TEL;TYPE=work:", Name::tel, Form::phone, {7, 0, 0}, Merge::each},
    {"TEL", "TEL;TYPE=cell:", Name::tel, Form::phone, {8, 0, 0}, Merge::each},
    {"TEL", "TEL;TYPE=fax:", Name::tel, Form::phone, {17, 0, 0}, Merge::each},
    {"EMAIL", "EMAIL:", Name::email, Form::ascii, {9, 0, 0}, Merge::each},
    {"URL", "URL:", Name::url, Form::uri, {18, 0, 0}, Merge::first},
    {"ORG", "ORG:", Name::org, Form::text, {15, 0, 0}, Merge::cardsOwn},
    {"TITLE", "TITLE:", Name::title, Form::text, {16, 0, 0}, Merge::first},
    {"BDAY", "BDAY:", Name::bday, Form::date, {10, 11, 12}, Merge::cardsOwn},
    {"X-ALMANOX-NAMEDAY",
     "X-ALMANOX-NAMEDAY:",
     Name::nameday,
     Form::date,
     {13, 14, 0},
     Merge::cardsOwn},
    {"X-ALMANOX-REGISTERED",
     "X-ALMANOX-REGISTERED:",
     Name::registered,
     Form::ascii,
     {20, 0, 0},
     Merge::cardsOwn},
    {"NOTE", "NOTE:", Name::note, Form::notes, {19, 0, 0}, Merge::cardsOwn},
};

// Read into a field, never written: ROLE is read as the position when there
// is no TITLE.
inline constexpr CardProperty kRole = {"ROLE",     "ROLE:",    Name::role,
                                       Form::text, {16, 0, 0}, Merge::each};

// The property of kind `kind` that carries field `field` first: TEL and
// field 8 give the mobile's row; nullptr when there is none.
constexpr const CardProperty* propertyOf(Name kind, int field) {
  for (const CardProperty& p : kCardProperties) {
    if (p.kind == kind && p.fields[0] == field) return &p;
  }
  return nullptr;
}
// The one-field property whose field is `field`.
constexpr int fieldOf(Name kind) {
  for (const CardProperty& p : kCardProperties) {
    if (p.kind == kind) return p.fields[0];
  }
  return kind == kRole.kind ? kRole.fields[0] : 0;
}

// The reader finds every property by the name the table gives it, and
// takes a card's own properties for bookkeeping.
constexpr bool tablesAgree() {
  for (const CardProperty& p : kCardProperties) {
    if (nameOf(p.name) != p.kind) return false;
    if (p.written.substr(0, p.name.size()) != p.name || p.written.back() != ':') return false;
  }
  if (nameOf(kRole.name) != kRole.kind) return false;
  for (std::string_view own : kCardsOwn) {
    const Name n = nameOf(own);
    if (!isBookkeeping(n) && n != Name::uid && n != Name::kind) return false;
  }
  return true;
}
static_assert(tablesAgree());

// --- Telephones --------------------------------------------------------------

// The TYPE values (and words of a label) that decide a telephone's field,
// in precedence: the first a telephone names decides, so that a work fax is
// the fax and a work mobile the mobile.
struct TelKind {
  unsigned type;          // a bit of the types a TEL names
  std::string_view word;  // lower case
  int field;
};
inline constexpr TelKind kTelKinds[] = {{1, "fax", 17},   {2, "cell", 8},  {4, "mobile", 8},
                                        {8, "iphone", 8}, {16, "work", 7}, {32, "home", 6}};
// A kind with no field: the number goes into a free one and the kind is
// reported.
inline constexpr TelKind kPager = {64, "pager", 0};
// A telephone that names no kind with a field goes to the first of these
// that is free.
inline constexpr int kUntypedTelFields[] = {6, 7, 8};

// The bit of a TYPE value (any case), 0 for one that decides nothing.
inline unsigned telTypeBit(std::string_view value) {
  auto same = [value](std::string_view word) {
    if (value.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      const char c = value[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != word[i]) return false;
    }
    return true;
  };
  for (const TelKind& kind : kTelKinds) {
    if (same(kind.word)) return kind.type;
  }
  return same(kPager.word) ? kPager.type : 0;
}

// The field of a telephone whose TYPE bits are `types` and whose label (lower
// case, "" when none) is `label`; 0 when it names no kind with a field.
inline int telField(unsigned types, std::string_view label) {
  for (const TelKind& kind : kTelKinds) {
    if ((types & kind.type) != 0 || label.find(kind.word) != std::string_view::npos)
      return kind.field;
  }
  return 0;
}

// The number of an unescaped TEL value: without "tel:" (any case).
inline std::string_view withoutTelScheme(std::string_view number) {
  if (number.size() >= 4 && (number[0] | 0x20) == 't' && (number[1] | 0x20) == 'e' &&
      (number[2] | 0x20) == 'l' && number[3] == ':') {
    number.remove_prefix(4);
  }
  return number;
}

}  // namespace almanox::vcard
