// The vCard reader as it was before it was rewritten for speed, kept only
// for the tests: test_vcard_reader.cpp reads random and mutated cards
// through both and asks for the same cards and the same problems. It is not
// part of the program.

#include "tests/core/vcard_reference.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>

#include "lang/namedays.h"
#include "store/cp1253.h"

namespace almanox::vcard::reference {
namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = asciiLower(c);
  return out;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = asciiUpper(c);
  return out;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (asciiLower(text[i]) != asciiLower(prefix[i])) return false;
  }
  return true;
}

std::string utf8(std::string_view table) { return cp1253::toUtf8(table); }

// UTF-8 to code page 1253 by table: an import converts every value of
// thousands of cards, which the one-character-at-a-time look-up of cp1253.h
// (meant for one edit's text) would make the most of its cost.
struct ReverseTable {
  std::vector<std::int16_t> byteOf = std::vector<std::int16_t>(0x10000, -1);
  ReverseTable() {
    for (int b = 0; b < 256; ++b) {
      byteOf[cp1253::toUnicode(static_cast<std::uint8_t>(b))] = static_cast<std::int16_t>(b);
    }
  }
};

enum class Utf8Outcome { ok, unheld, malformed };

// Decodes `utf8`; with `out`, also converts it to code page 1253.
Utf8Outcome scanUtf8(std::string_view utf8, std::string* out) {
  static const ReverseTable table;
  // Never more bytes out than in: written through a pointer, cut at the end.
  char* to = nullptr;
  if (out) {
    out->resize(utf8.size());
    to = out->data();
  }
  Utf8Outcome outcome = Utf8Outcome::ok;
  const std::size_t size = utf8.size();
  std::size_t i = 0;
  while (i < size) {
    // Eight ASCII bytes at a time (telephones, e-mail, Latin names).
    if (i + 8 <= size) {
      std::uint64_t word;
      std::memcpy(&word, utf8.data() + i, 8);
      if ((word & 0x8080808080808080ULL) == 0) {
        if (to) {
          std::memcpy(to, utf8.data() + i, 8);
          to += 8;
        }
        i += 8;
        continue;
      }
    }
    auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      if (to) *to++ = static_cast<char>(lead);
      ++i;
      continue;
    }
    // Two bytes (Greek, and Latin with accents), read straight; anything
    // else, or anything wrong with them, goes the general way below.
    if ((lead & 0xE0) == 0xC0 && lead >= 0xC2 && i + 1 < size &&
        (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      const char32_t two =
          (char32_t{lead & 0x1Fu} << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      i += 2;
      if (table.byteOf[two] < 0) {
        outcome = Utf8Outcome::unheld;
        if (out) return outcome;
        continue;
      }
      if (to) *to++ = static_cast<char>(table.byteOf[two]);
      continue;
    }
    char32_t ch;
    std::size_t extra;
    char32_t min;
    if ((lead & 0xE0) == 0xC0) {
      ch = lead & 0x1F;
      extra = 1;
      min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      ch = lead & 0x0F;
      extra = 2;
      min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      ch = lead & 0x07;
      extra = 3;
      min = 0x10000;
    } else {
      return Utf8Outcome::malformed;
    }
    if (i + extra >= size) return Utf8Outcome::malformed;
    for (std::size_t k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) return Utf8Outcome::malformed;
      ch = (ch << 6) | (c & 0x3F);
    }
    if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
      return Utf8Outcome::malformed;
    }
    i += extra + 1;
    if (ch >= 0x10000 || table.byteOf[ch] < 0) {
      outcome = Utf8Outcome::unheld;
      if (out) return outcome;
      continue;
    }
    if (to) *to++ = static_cast<char>(table.byteOf[ch]);
  }
  if (out) out->resize(static_cast<std::size_t>(to - out->data()));
  return outcome;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return asciiUpper(x) == asciiUpper(y);
         });
}

// The parameter names 2.1 allows bare, and where they belong.
std::string_view bareParamName(std::string_view value) {
  for (std::string_view encoding : {"QUOTED-PRINTABLE", "BASE64", "8BIT", "7BIT", "B"}) {
    if (equalsIgnoringCase(value, encoding)) return "ENCODING";
  }
  return "TYPE";
}

// Calls `take(name, value)` for each value of each parameter in `params`
// (";TYPE=home,voice;PREF=1" or 2.1's ";HOME;VOICE"), quotes removed; stops
// when `take` returns true.
template <typename Take>
void forEachParamValue(std::string_view params, const Take& take) {
  std::size_t pos = 0;
  while (pos < params.size()) {
    if (params[pos] == ';') {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    bool quoted = false;
    while (end < params.size() && (quoted || params[end] != ';')) {
      if (params[end] == '"') quoted = !quoted;
      ++end;
    }
    std::string_view part = params.substr(pos, end - pos);
    pos = end;
    std::string_view name;
    std::string_view values;
    if (auto eq = part.find('='); eq != std::string_view::npos) {
      name = part.substr(0, eq);
      values = part.substr(eq + 1);
    } else {
      name = bareParamName(part);
      values = part;
    }
    std::size_t at = 0;
    while (at <= values.size()) {
      std::size_t cut = at;
      bool inQuotes = false;
      while (cut < values.size() && (inQuotes || values[cut] != ',')) {
        if (values[cut] == '"') inQuotes = !inQuotes;
        ++cut;
      }
      std::string_view value = values.substr(at, cut - at);
      at = cut + 1;
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
        // RFC 6350 quotes a whole list: TYPE="voice,cell".
        bool stop = false;
        for (std::size_t from = 0; !stop && from <= value.size();) {
          std::size_t comma = std::min(value.find(',', from), value.size());
          stop = take(name, value.substr(from, comma - from));
          from = comma + 1;
        }
        if (stop) return;
        continue;
      }
      if (take(name, value)) return;
    }
  }
}

struct Property {
  std::string group;  // lower case, "" when none
  std::string name;   // upper case
  // The parameters as written (";TYPE=cell;PREF=1"), read when asked for,
  // and the value as written (after unfolding): views into the file's
  // bytes, or into the unfolded copy of a folded line, both kept while
  // parsing.
  std::string_view params;
  std::string_view raw;
  int line = 0;

  std::vector<std::string> types() const {
    std::vector<std::string> out;
    forEachParamValue(params, [&](std::string_view name, std::string_view value) {
      if (equalsIgnoringCase(name, "TYPE")) out.push_back(lower(value));
      return false;
    });
    return out;
  }
  // The first value of the parameter `name` (upper case), "" when none.
  std::string param(std::string_view name) const {
    std::string out;
    forEachParamValue(params, [&](std::string_view given, std::string_view value) {
      if (!equalsIgnoringCase(given, name)) return false;
      out = std::string(value);
      return true;
    });
    return out;
  }
};

// "item1.TEL;TYPE=cell;PREF=1:value" -> a Property. False when there is no
// colon outside quotes, or no name.
bool parseLine(std::string_view line, Property& property) {
  std::size_t colon = std::string_view::npos;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) {
      colon = i;
      break;
    }
  }
  if (colon == std::string_view::npos) return false;
  std::string_view head = line.substr(0, colon);
  property.raw = line.substr(colon + 1);
  const std::size_t semicolon = std::min(head.find(';'), head.size());
  std::string_view name = head.substr(0, semicolon);
  property.params = head.substr(semicolon);
  if (auto dot = name.rfind('.'); dot != std::string_view::npos) {
    property.group = lower(name.substr(0, dot));
    name = name.substr(dot + 1);
  }
  property.name = upper(name);
  return !property.name.empty();
}

bool isQuotedPrintable(std::string_view line) {
  std::string_view head = line.substr(0, line.find(':'));
  constexpr std::string_view kWord = "QUOTED-PRINTABLE";
  for (std::size_t at = 0; at + kWord.size() <= head.size(); ++at) {
    // Most heads hold no "Q" at all: one comparison a character.
    if ((head[at] | 0x20) != 'q') continue;
    if (std::equal(kWord.begin(), kWord.end(), head.begin() + static_cast<long>(at),
                   [](char a, char b) { return a == asciiUpper(b); })) {
      return true;
    }
  }
  return false;
}

std::string decodeQuotedPrintable(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && i + 2 < text.size()) {
      int a = hex(text[i + 1]);
      int b = hex(text[i + 2]);
      if (a >= 0 && b >= 0) {
        out += static_cast<char>(a * 16 + b);
        i += 2;
        continue;
      }
    }
    // A soft break left at the very end.
    if (text[i] == '=' && i + 1 == text.size()) break;
    out += text[i];
  }
  return out;
}

void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// ISO 8859-7 is code page 1253 but for a handful of places, and has C1
// controls where the code page has punctuation.
std::optional<std::string> iso88597ToUtf8(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    char32_t ch;
    switch (b) {
      case 0xA1:
        ch = 0x2018;
        break;
      case 0xA2:
        ch = 0x2019;
        break;
      case 0xA4:
        ch = 0x20AC;
        break;
      case 0xA5:
        ch = 0x20AF;
        break;
      case 0xAA:
        ch = 0x037A;
        break;
      case 0xB5:
        ch = 0x0385;
        break;
      case 0xB6:
        ch = 0x0386;
        break;
      default:
        if ((b >= 0x80 && b < 0xA0) || b == 0xAE || !cp1253::isDefined(b)) return std::nullopt;
        ch = cp1253::toUnicode(b);
    }
    appendUtf8(out, ch);
  }
  return out;
}

std::string latin1ToUtf8(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

// The decoded value of a property in UTF-8, or a reason why not.
struct Decoded {
  // Most values need no decoding and are read where they lie.
  std::string_view raw;
  bool decoded = false;
  std::string owned;
  std::string problem;

  std::string_view text() const { return decoded ? std::string_view(owned) : raw; }
};

Decoded decodeValue(const Property& p) {
  Decoded out;
  // Both parameters in one walk over them; most properties have none.
  std::string encoding;
  std::string charset;
  bool haveEncoding = false;
  bool haveCharset = false;
  if (!p.params.empty()) {
    forEachParamValue(p.params, [&](std::string_view name, std::string_view value) {
      if (!haveEncoding && equalsIgnoringCase(name, "ENCODING")) {
        encoding = upper(value);
        haveEncoding = true;
      } else if (!haveCharset && equalsIgnoringCase(name, "CHARSET")) {
        charset = upper(value);
        haveCharset = true;
      }
      return haveEncoding && haveCharset;
    });
  }
  const bool utf8 =
      charset.empty() || charset == "UTF-8" || charset == "UTF8" || charset == "US-ASCII";
  if (encoding != "QUOTED-PRINTABLE" && utf8) {
    // Checked where it is converted for a field (CardBuilder::toTable),
    // which reads each value once rather than twice.
    out.raw = p.raw;
    return out;
  }
  out.decoded = true;
  std::string bytes(p.raw);
  if (encoding == "QUOTED-PRINTABLE") bytes = decodeQuotedPrintable(bytes);
  if (utf8) {
    out.owned = std::move(bytes);
  } else if (charset == "WINDOWS-1253" || charset == "CP1253") {
    for (unsigned char b : bytes) {
      if (!cp1253::isDefined(b)) {
        out.problem = "a byte that windows-1253 leaves undefined";
        return out;
      }
    }
    out.owned = cp1253::toUtf8(bytes);
  } else if (charset == "ISO-8859-7") {
    if (auto text = iso88597ToUtf8(bytes)) {
      out.owned = std::move(*text);
    } else {
      out.problem = "a byte that ISO-8859-7 leaves undefined";
    }
  } else if (charset == "ISO-8859-1" || charset == "LATIN1") {
    out.owned = latin1ToUtf8(bytes);
  } else {
    out.problem = "the character set " + charset + " is not known here";
  }
  return out;
}

std::string unescape(std::string_view text);

// Splits a structured value on ';' that is not escaped, and unescapes each
// part: one text per part. (The escapes pair up from the start of each part
// as they do from the start of the value, since a part begins after a ';'
// that is not escaped.)
std::vector<std::string> splitComponents(std::string_view raw) {
  std::vector<std::string> out;
  out.reserve(7);
  std::size_t start = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size()) {
      ++i;
    } else if (raw[i] == ';') {
      out.push_back(unescape(raw.substr(start, i - start)));
      start = i + 1;
    }
  }
  out.push_back(unescape(raw.substr(start)));
  return out;
}

std::string unescape(std::string_view text) {
  // Most values hold no escape at all.
  if (text.find('\\') == std::string_view::npos) return std::string(text);
  // Never longer than the text: written through a pointer, cut at the end.
  std::string out(text.size(), '\0');
  char* to = out.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char n = text[++i];
      *to++ = n == 'n' || n == 'N' ? '\n' : n;
    } else {
      *to++ = text[i];
    }
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

// `text` unescaped: itself when it holds no escape, else in `storage`.
std::string_view unescaped(std::string_view text, std::string& storage) {
  if (text.find('\\') == std::string_view::npos) return text;
  storage = unescape(text);
  return storage;
}

std::string shorten(std::string_view text) {
  std::string flat;
  for (char c : text) flat += c == '\n' || c == '\r' ? ' ' : c;
  if (flat.size() <= 60) return flat;
  std::size_t cut = 57;
  while (cut > 0 && (static_cast<unsigned char>(flat[cut]) & 0xC0) == 0x80) --cut;
  return flat.substr(0, cut) + "...";
}

std::string joinNonEmpty(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

// The notes as the table stores them (what escapeNotes makes of them), with
// Unix, Mac and Windows line breaks all taken for the CR LF the editor
// writes; in one pass, written through a pointer.
std::string storedNotes(std::string_view text) {
  std::string out(text.size() * 6, '\0');  // a line break becomes "%13%10"
  char* to = out.data();
  auto code = [&to](unsigned char c) {
    *to++ = '%';
    *to++ = static_cast<char>('0' + c / 10);
    *to++ = static_cast<char>('0' + c % 10);
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      code('\r');
      code('\n');
    } else if (c == '%') {
      *to++ = '%';
      *to++ = '%';
    } else if (c < 32) {
      code(c);
    } else {
      *to++ = static_cast<char>(c);
    }
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

std::string fieldName(int field) {
  static const char* const kNames[] = {"",         "last name",  "first name",
                                       "address",  "area/city",  "zip code",
                                       "home tel", "office tel", "mobile",
                                       "e-mail",   "birthday",   "birthday",
                                       "birthday", "name day",   "name day",
                                       "company",  "position",   "fax",
                                       "URL",      "notes",      "registration stamp"};
  return kNames[field];
}

// Whether `text` is UTF-8 throughout: what scanUtf8 does not call malformed.
bool isUtf8(std::string_view text) { return scanUtf8(text, nullptr) != Utf8Outcome::malformed; }

std::string readable(std::string_view text) {
  return isUtf8(text) ? std::string(text) : cp1253::toUtf8(text);
}

std::string trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(start, end - start + 1));
}

std::string companyForm(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t cut = text.find(';', from);
    parts.push_back(trimmed(text.substr(from, cut == std::string_view::npos ? cut : cut - from)));
    if (cut == std::string_view::npos) break;
    from = cut + 1;
  }
  return joinNonEmpty(parts, "; ");
}

class CardBuilder {
 public:
  explicit CardBuilder(Card& card) : card_(card) {}

  void unheld(const Property& p, std::string_view value, std::string reason) {
    card_.unheld.push_back({described(p), shorten(readable(value)), std::move(reason)});
  }
  void changed(const Property& p, std::string_view value, std::string reason) {
    card_.changed.push_back({described(p), shorten(readable(value)), std::move(reason)});
  }
  static std::string described(const Property& p) {
    std::string name = p.name;
    auto types = p.types();
    types.erase(std::remove_if(types.begin(), types.end(),
                               [](const std::string& t) {
                                 return t == "pref" || t == "voice" || t == "internet";
                               }),
                types.end());
    if (!types.empty()) name += " (" + joinNonEmpty(types, ",") + ")";
    return name;
  }

  // The value converted to code page 1253 into `bytes`, or false (and
  // listed, `bytes` left empty) when it holds a character the code page does
  // not have.
  bool toTableInto(const Property& p, std::string_view text, std::string& bytes) {
    Utf8Outcome outcome = scanUtf8(text, &bytes);
    if (outcome == Utf8Outcome::ok) return true;
    bytes.clear();
    if (outcome == Utf8Outcome::malformed && p.param("CHARSET").empty() &&
        std::all_of(text.begin(), text.end(),
                    [](char c) { return cp1253::isDefined(static_cast<std::uint8_t>(c)); })) {
      bytes = std::string(text);
      card_.readAsCodePage = true;
      return true;
    }
    if (outcome == Utf8Outcome::malformed) {
      unheld(p, text,
             p.param("CHARSET").empty()
                 ? "it cannot be read: the value is not UTF-8 and the card names no CHARSET"
                 : "it cannot be read: the value is not UTF-8");
      return false;
    }
    // The slow way, for the message that names the character.
    cp1253::EncodeResult r = cp1253::fromUtf8(text);
    if (r.ok) {
      bytes = std::move(r.bytes);
      return true;
    }
    unheld(p, text, r.message);
    return false;
  }

  std::optional<std::string> toTable(const Property& p, std::string_view text) {
    std::string bytes;
    if (!toTableInto(p, text, bytes)) return std::nullopt;
    return bytes;
  }

  // Puts `text` (UTF-8) into `field` when it is free or already holds it.
  bool assign(const Property& p, int field, std::string_view given) {
    if (given.empty()) return true;
    std::string flat(given);
    if (given.find_first_of("\r\n") != std::string_view::npos) {
      flat.clear();
      for (std::size_t i = 0; i < given.size(); ++i) {
        if (given.substr(i, 2) == "\r\n") continue;
        flat += given[i] == '\r' || given[i] == '\n' ? ' ' : given[i];
      }
      changed(p, flat, "its line breaks are blanks in the " + fieldName(field) + " field");
    }
    std::string_view text = flat;
    std::string& target = card_.record[field];
    // A free field is written where it lies, with no text of its own first.
    if (target.empty()) return toTableInto(p, text, target);
    auto bytes = toTable(p, text);
    if (!bytes) return false;
    if (target == *bytes) return true;
    unheld(p, text, "the " + fieldName(field) + " field already holds \"" + utf8(target) + "\"");
    return false;
  }

 private:
  Card& card_;
};

// The properties the organiser reads, found once per property rather than
// by a chain of comparisons.
enum class Name {
  other,
  bookkeeping,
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

Name nameOf(std::string_view name) {
  // By length first: each comparison is then one of a few bytes.
  switch (name.size()) {
    case 1:
      if (name == "N") return Name::n;
      break;
    case 2:
      if (name == "FN") return Name::fn;
      break;
    case 3:
      if (name == "TEL") return Name::tel;
      if (name == "ADR") return Name::adr;
      if (name == "END") return Name::bookkeeping;
      if (name == "URL") return Name::url;
      if (name == "ORG") return Name::org;
      if (name == "UID") return Name::uid;
      if (name == "REV") return Name::bookkeeping;
      break;
    case 4:
      if (name == "NOTE") return Name::note;
      if (name == "BDAY") return Name::bday;
      if (name == "KIND") return Name::kind;
      if (name == "ROLE") return Name::role;
      break;
    case 5:
      if (name == "EMAIL") return Name::email;
      if (name == "TITLE") return Name::title;
      if (name == "BEGIN") return Name::bookkeeping;
      break;
    case 6:
      if (name == "PRODID") return Name::bookkeeping;
      if (name == "SOURCE") return Name::bookkeeping;
      break;
    case 7:
      if (name == "VERSION") return Name::bookkeeping;
      if (name == "X-ABUID") return Name::bookkeeping;
      break;
    case 9:
      if (name == "X-ABLABEL") return Name::bookkeeping;
      break;
    case 12:
      if (name == "CLIENTPIDMAP") return Name::bookkeeping;
      break;
    case 13:
      if (name == "X-ALMANOX-UID") return Name::bookkeeping;
      break;
    case 17:
      if (name == "X-ALMANOX-NAMEDAY") return Name::nameday;
      break;
    case 20:
      if (name == "X-ALMANOX-REGISTERED") return Name::registered;
      break;
    default:
      break;
  }
  return Name::other;
}

void fillCard(Card& card, const std::vector<Property>& properties) {
  CardBuilder b(card);
  // Apple writes a telephone's kind as "itemN.X-ABLabel:mobile" beside it.
  std::map<std::string, std::string> labels;
  for (const Property& p : properties) {
    if (std::string_view(p.name) == "X-ABLABEL" && !p.group.empty())
      labels[p.group] = std::string(decodeValue(p).text());
  }
  std::string company;
  std::string formatted;
  bool haveN = false;
  std::vector<std::string> notes;
  std::vector<std::pair<const Property*, std::string>> untypedPhones;
  std::string scratch;  // an unescaped value, where it needs a copy

  for (const Property& p : properties) {
    const Name n = nameOf(p.name);
    if (n == Name::bookkeeping) continue;
    if (n == Name::kind && equalsIgnoringCase(p.raw, "individual")) continue;
    Decoded d = decodeValue(p);
    if (!d.problem.empty()) {
      b.unheld(p, p.raw, "it cannot be read: " + d.problem);
      continue;
    }
    if (n == Name::uid) {
      card.uid = std::string(d.text());
    } else if (n == Name::fn) {
      formatted = unescape(d.text());
    } else if (n == Name::n) {
      haveN = true;
      auto parts = splitComponents(d.text());
      parts.resize(std::max<std::size_t>(parts.size(), 5));
      if (!b.assign(p, 1, parts[0])) card.nameHeld = false;
      // Middle names belong with the first name; a title or a suffix has
      // no field.
      if (!b.assign(p, 2, joinNonEmpty({parts[1], parts[2]}, " "))) card.nameHeld = false;
      if (!parts[3].empty()) b.unheld(p, parts[3], "a name prefix has no field");
      if (!parts[4].empty()) b.unheld(p, parts[4], "a name suffix has no field");
    } else if (n == Name::adr) {
      auto parts = splitComponents(d.text());
      parts.resize(std::max<std::size_t>(parts.size(), 7));
      if (!card.record[3].empty() || !card.record[4].empty() || !card.record[5].empty()) {
        b.unheld(p, joinNonEmpty(parts, ", "), "only one address has fields");
        continue;
      }
      // PO box, extended address and street go into the address; the
      // region and the country follow the city.
      b.assign(p, 3, joinNonEmpty({parts[0], parts[1], parts[2]}, ", "));
      b.assign(p, 4, joinNonEmpty({parts[3], parts[4], parts[6]}, ", "));
      b.assign(p, 5, parts[5]);
    } else if (n == Name::tel) {
      std::string number = unescape(d.text());
      if (startsWithIgnoringCase(number, "tel:")) number = number.substr(4);
      const std::string labelAsWritten = p.group.empty() ? "" : labels[p.group];
      const std::string label = lower(labelAsWritten);
      // The TYPE values once, not once for each kind asked about.
      const std::vector<std::string> types = p.types();
      auto has = [&](std::string_view type) {
        return std::find(types.begin(), types.end(), type) != types.end() ||
               label.find(type) != std::string::npos;
      };
      int field = 0;
      if (has("fax")) {
        field = 17;
      } else if (has("cell") || has("mobile") || has("iphone")) {
        field = 8;
      } else if (has("work")) {
        field = 7;
      } else if (has("home")) {
        field = 6;
      }
      if (field == 0) {
        std::string kind;
        if (has("pager")) {
          kind = "pager";
        } else if (!label.empty() && label != "_$!<other>!$_" && label != "_$!<main>!$_" &&
                   label != "other" && label != "main" && label != "voice") {
          kind = readable(labelAsWritten);
        }
        untypedPhones.emplace_back(&p, kind);
        continue;
      }
      b.assign(p, field, number);
    } else if (n == Name::email) {
      b.assign(p, 9, unescaped(d.text(), scratch));
    } else if (n == Name::url) {
      std::string url;
      const std::string_view text = d.text();
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && std::strchr(":,;", text[i + 1]) &&
            text[i + 1] != '\0')
          continue;
        url += text[i];
      }
      b.assign(p, 18, url);
    } else if (n == Name::org) {
      company = companyForm(unescape(d.text()));
      b.assign(p, 15, company);
    } else if (n == Name::title) {
      b.assign(p, 16, unescaped(d.text(), scratch));
    } else if (n == Name::role) {
      b.assign(p, 16, unescaped(d.text(), scratch));
    } else if (n == Name::note) {
      notes.push_back(unescape(d.text()));
    } else if (n == Name::bday) {
      int year = 0, month = 0, day = 0;
      if (!parseDate(d.text(), year, month, day)) {
        b.unheld(p, d.text(), "it is not a date");
        continue;
      }
      std::string omit = p.param("X-APPLE-OMIT-YEAR");
      if (!omit.empty() && omit == std::to_string(year)) year = 0;
      if (year == 1604) year = 0;
      b.assign(p, 10, std::to_string(day));
      b.assign(p, 11, std::to_string(month));
      if (year > 0) b.assign(p, 12, std::to_string(year));
    } else if (n == Name::nameday) {
      int year = 0, month = 0, day = 0;
      if (!parseDate(d.text(), year, month, day)) {
        b.unheld(p, d.text(), "it is not a day and a month");
        continue;
      }
      b.assign(p, 13, std::to_string(day));
      b.assign(p, 14, std::to_string(month));
    } else if (n == Name::registered) {
      b.assign(p, 20, unescaped(d.text(), scratch));
    } else {
      std::string value(d.text());
      if (upper(p.param("ENCODING")) == "BASE64" || upper(p.param("ENCODING")) == "B" ||
          lower(value).rfind("data:", 0) == 0) {
        const std::string size = std::to_string(p.raw.size());
        value = "(" + size + " bytes of data)";
      } else {
        value = unescape(value);
      }
      b.unheld(p, value, "the organiser has no field for it");
    }
  }

  // A telephone without a kind goes to the first free of home, office and
  // mobile, in that order.
  for (const auto& [p, kind] : untypedPhones) {
    std::string number = unescape(decodeValue(*p).text());
    if (startsWithIgnoringCase(number, "tel:")) number = number.substr(4);
    auto bytes = b.toTable(*p, number);
    if (!bytes) continue;
    bool placed = false;
    for (int field : {6, 7, 8}) {
      if (card.record[field] == *bytes) placed = true;
    }
    for (int field : {6, 7, 8}) {
      if (placed) break;
      if (card.record[field].empty()) {
        card.record[field] = *bytes;
        placed = true;
        if (!kind.empty()) {
          b.unheld(*p, number,
                   "its kind \"" + kind + "\" has no field; the number is in the " +
                       fieldName(field) + " field");
        }
      }
    }
    if (!placed) b.unheld(*p, number, "the home, office and mobile fields are taken");
  }

  if (!notes.empty()) {
    std::string joined;
    if (notes.size() > 1) {
      for (const std::string& note : notes) joined += (joined.empty() ? "" : "\n") + note;
    }
    Property noteProperty;
    noteProperty.name = "NOTE";
    if (auto bytes = b.toTable(noteProperty, notes.size() > 1 ? joined : notes[0])) {
      card.record[kNotesField] = storedNotes(*bytes);
    }
  }

  // A card without a structured name (or with an empty one) is filed under
  // its formatted name.
  formatted = trimmed(formatted);
  if (card.record[1].empty() && card.record[2].empty() && !formatted.empty() &&
      (company.empty() || companyForm(formatted) != company)) {
    Property fn;
    fn.name = "FN";
    bool firstName = false;
    if (formatted.find(' ') == std::string::npos) {
      std::string bytes = formatted;
      bool ok = true;
      if (isUtf8(formatted)) {
        cp1253::EncodeResult r = cp1253::fromUtf8(formatted);
        ok = r.ok;
        bytes = r.bytes;
      }
      firstName = ok && namedays::findName(bytes) != nullptr;
    }
    if (!b.assign(fn, firstName ? 2 : 1, formatted)) card.nameHeld = false;
  }
  (void)haveN;

  if (!formatted.empty()) {
    card.name = readable(formatted);
  } else {
    card.name = joinNonEmpty({utf8(card.record[2]), utf8(card.record[1])}, " ");
    if (card.name.empty()) card.name = utf8(card.record[15]);
    if (card.name.empty()) card.name = utf8(card.record[9]);
    if (card.name.empty()) card.name = "the card at line " + std::to_string(card.line);
  }
}

// The logical lines of a file, read in one pass as they are asked for.
// Physical lines end in CR LF or LF; empty ones are skipped. A line
// beginning with a blank or a tab continues the one before; a
// quoted-printable value ending in "=" continues on the next. Most lines
// are neither and are views into the file's bytes; the others are put
// together in `joined_`, whose texts never move.
class LogicalLines {
 public:
  explicit LogicalLines(std::string_view bytes) : bytes_(bytes) { havePeek_ = readPhysical(peek_); }

  bool next(std::string_view& line, int& number) {
    for (;;) {
      if (!havePeek_) return false;
      line = peek_;
      number = peekNumber_;
      havePeek_ = readPhysical(peek_);
      if (!line.empty()) break;
    }
    if (isQuotedPrintable(line)) {
      std::string whole(line);
      while (havePeek_) {
        if (!whole.empty() && whole.back() == '=') {
          whole.pop_back();
          whole.append(peek_);
        } else if (continues()) {
          whole.append(peek_.substr(1));
        } else {
          break;
        }
        havePeek_ = readPhysical(peek_);
      }
      joined_.push_back(std::move(whole));
      line = joined_.back();
      return true;
    }
    if (havePeek_ && continues()) {
      std::string whole(line);
      while (havePeek_ && continues()) {
        whole.append(peek_.substr(1));
        havePeek_ = readPhysical(peek_);
      }
      joined_.push_back(std::move(whole));
      line = joined_.back();
    }
    return true;
  }

 private:
  bool continues() const { return !peek_.empty() && (peek_[0] == ' ' || peek_[0] == '\t'); }

  bool readPhysical(std::string_view& line) {
    if (pos_ >= bytes_.size()) return false;
    std::size_t end = bytes_.find('\n', pos_);
    if (end == std::string_view::npos) end = bytes_.size();
    line = bytes_.substr(pos_, end - pos_);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    peekNumber_ = ++number_;
    return true;
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  int number_ = 0;
  std::string_view peek_;
  int peekNumber_ = 0;
  bool havePeek_ = false;
  std::deque<std::string> joined_;
};

}  // namespace

ParsedFile parseCards(std::string_view bytes) {
  ParsedFile parsed;
  // A hint for the room the cards need; a card is some 800 bytes, and a
  // vector that grows moves them all each time.
  parsed.cards.reserve(vcard::cardsBegun(bytes));
  readCards(
      bytes, [&parsed](Card& card) { parsed.cards.push_back(std::move(card)); }, parsed.problems);
  return parsed;
}

void readCards(std::string_view bytes, const std::function<void(Card&)>& take,
               std::vector<std::string>& problems) {
  std::string storage;
  bytes = vcard::readableBytes(bytes, storage, problems);
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  LogicalLines logical(bytes);

  std::vector<Property> current;
  bool inCard = false;
  int depth = 0;
  // The open card's line and version; the card itself is made once it is
  // complete.
  int cardLine = 0;
  std::string cardVersion;
  // Whether the card's last line was an AGENT with its card to follow.
  bool agentBefore = false;
  std::string_view line;
  int number = 0;
  while (logical.next(line, number)) {
    Property p;
    if (!parseLine(line, p)) {
      if (inCard) {
        problems.push_back("Line " + std::to_string(number) +
                           " is not a vCard property and was skipped: " + shorten(readable(line)));
      } else {
        problems.push_back("Line " + std::to_string(number) +
                           " lies outside any card and was skipped.");
      }
      continue;
    }
    p.line = number;
    if (std::string_view(p.name) == "BEGIN" && equalsIgnoringCase(p.raw, "VCARD")) {
      if (inCard && (depth > 0 || agentBefore)) {
        // A card inside a card (2.1's AGENT) is not a contact of its own.
        ++depth;
        agentBefore = false;
        continue;
      }
      agentBefore = false;
      if (inCard) {
        Card card;
        card.line = cardLine;
        card.version = std::move(cardVersion);
        fillCard(card, current);
        take(card);
        problems.push_back("The card that begins at line " + std::to_string(cardLine) +
                           " has no END:VCARD; it was read up to line " + std::to_string(number) +
                           ", where the next card begins.");
      }
      inCard = true;
      depth = 0;
      cardLine = number;
      cardVersion.clear();
      current.clear();
      continue;
    }
    if (std::string_view(p.name) == "END" && equalsIgnoringCase(p.raw, "VCARD")) {
      if (!inCard) {
        problems.push_back("Line " + std::to_string(number) + " ends a card that was never begun.");
        continue;
      }
      if (depth > 0) {
        --depth;
        continue;
      }
      Card card;
      card.line = cardLine;
      card.version = std::move(cardVersion);
      fillCard(card, current);
      take(card);
      inCard = false;
      continue;
    }
    if (!inCard) {
      problems.push_back("Line " + std::to_string(number) +
                         " lies outside any card and was skipped.");
      continue;
    }
    if (depth > 0) continue;
    if (std::string_view(p.name) == "VERSION") cardVersion = std::string(p.raw);
    agentBefore = p.raw.empty() && p.name == "AGENT";
    current.push_back(std::move(p));
  }
  if (inCard) {
    problems.push_back("The card that begins at line " + std::to_string(cardLine) +
                       " has no END:VCARD; it was not read.");
  }
}

}  // namespace almanox::vcard::reference
