// Reading vCards (see vcard.h). An import reads thousands of cards of a
// dozen properties each, so the common road allocates nothing of its own:
// lines are views into the file's bytes (a folded line is joined once, into
// storage kept from card to card), parameters are read where they lie, and
// each value is unescaped, joined and converted to code page 1253 in
// buffers that are reused, and copied once, into its field. What cannot be
// held is described the slow way, since it is rare and its messages are
// made of copies anyway.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contacts/vcard.h"
#include "contacts/vcard_lines.h"
#include "contacts/vcard_model.h"
#include "lang/namedays.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "store/date.h"
#include "store/utf8.h"

namespace almanox::vcard {
namespace {

// Property and parameter names are ASCII: case is folded without the
// locale, which costs a library call a character.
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

bool sameLettersIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return asciiUpper(x) == asciiUpper(y); });
}

// Most comparisons fail on the sizes, which are compared where it is called.
inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sameLettersIgnoringCase(a, b);
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool containsByte(std::string_view text, char c) {
  return !text.empty() && std::memchr(text.data(), c, text.size()) != nullptr;
}

std::string utf8(std::string_view table) { return cp1253::toUtf8(table); }

// Makes `buffer` at least `n` bytes long (never shorter) and returns it.
char* room(std::string& buffer, std::size_t n) {
  if (buffer.size() < n) buffer.resize(std::max(n, buffer.size() * 2));
  return buffer.data();
}

// --- UTF-8 to code page 1253 ------------------------------------------------

// The byte of each character below U+0800 (Latin, Greek) by table, the
// rest of the code page's few characters (quotes, dashes, the euro sign,
// the undefined bytes' private-use characters) by a short search.
class ReverseTable {
 public:
  ReverseTable() {
    narrow_.fill(-1);
    for (int b = 0; b < 256; ++b) {
      const char32_t ch = cp1253::toUnicode(static_cast<std::uint8_t>(b));
      if (ch < narrow_.size()) {
        narrow_[ch] = static_cast<std::int16_t>(b);
      } else {
        wide_[wideCount_++] = {ch, static_cast<std::uint8_t>(b)};
      }
    }
  }
  // The byte of a character below U+0800, or -1.
  int narrow(char32_t ch) const { return narrow_[ch]; }
  // The byte of any character, or -1.
  int byteOf(char32_t ch) const {
    if (ch < narrow_.size()) return narrow_[ch];
    for (std::size_t i = 0; i < wideCount_; ++i) {
      if (wide_[i].first == ch) return wide_[i].second;
    }
    return -1;
  }

 private:
  std::array<std::int16_t, 0x800> narrow_;
  std::array<std::pair<char32_t, std::uint8_t>, 256> wide_{};
  std::size_t wideCount_ = 0;
};

enum class Utf8Outcome { ok, unheld, malformed };

// Converts `text` (UTF-8) to code page 1253 at `to`, which has room for
// text.size() bytes (never more come out than go in), and says how many were
// written. Stops at the first character that is malformed or has no byte.
Utf8Outcome toCodePage(std::string_view text, char* to, std::size_t& written) {
  static const ReverseTable table;
  char* const start = to;
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    unsigned char lead = in[i];
    if (lead < 0x80) {
      // A run of ASCII (telephones, e-mail, Latin names), eight bytes at a
      // time while they last.
      while (i + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        if ((word & 0x8080808080808080ULL) != 0) break;
        std::memcpy(to, in + i, 8);
        to += 8;
        i += 8;
      }
      while (i < size && in[i] < 0x80) *to++ = static_cast<char>(in[i++]);
      continue;
    }
    // A run of two-byte characters (Greek, and Latin with accents), read
    // straight; anything else, or anything wrong with them, goes the
    // general way below.
    if (lead >= 0xC2 && lead < 0xE0 && i + 1 < size && (in[i + 1] & 0xC0) == 0x80) {
      for (;;) {
        const int byte = table.narrow((char32_t{lead & 0x1Fu} << 6) | (in[i + 1] & 0x3Fu));
        if (byte < 0) return Utf8Outcome::unheld;
        *to++ = static_cast<char>(byte);
        i += 2;
        if (i + 1 >= size) break;
        lead = in[i];
        if (lead < 0xC2 || lead >= 0xE0 || (in[i + 1] & 0xC0) != 0x80) break;
      }
      continue;
    }
    char32_t ch;
    if (!nextUtf8(text, i, ch)) return Utf8Outcome::malformed;
    const int byte = ch >= 0x10000 ? -1 : table.byteOf(ch);
    if (byte < 0) return Utf8Outcome::unheld;
    *to++ = static_cast<char>(byte);
  }
  written = static_cast<std::size_t>(to - start);
  return Utf8Outcome::ok;
}

// --- Lines and properties ---------------------------------------------------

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

// The first value of the parameter `name`, "" when none.
std::string_view firstParam(std::string_view params, std::string_view name) {
  std::string_view out;
  forEachParamValue(params, [&](std::string_view given, std::string_view value) {
    if (!equalsIgnoringCase(given, name)) return false;
    out = value;
    return true;
  });
  return out;
}

// The TYPE values (lower case) as a report names them.
std::vector<std::string> typesOf(std::string_view params) {
  std::vector<std::string> out;
  forEachParamValue(params, [&](std::string_view name, std::string_view value) {
    if (equalsIgnoringCase(name, "TYPE")) out.push_back(lower(value));
    return false;
  });
  return out;
}

// What a property's parameters say, read in one walk over them.
struct Params {
  std::string_view encoding;  // the first ENCODING value, as written
  std::string_view charset;   // the first CHARSET value, as written
  unsigned types = 0;         // of the telephone kinds' bits (vcard_model.h)

  static Params of(std::string_view params) {
    Params out;
    if (params.empty()) return out;
    // The common ";TYPE=cell": one value, nothing quoted or listed.
    if (params.size() > 6 && equalsIgnoringCase(params.substr(0, 6), ";TYPE=") &&
        params.find_first_of(";,\"", 6) == std::string_view::npos) {
      out.types = telTypeBit(params.substr(6));
      return out;
    }
    bool haveEncoding = false;
    bool haveCharset = false;
    forEachParamValue(params, [&](std::string_view name, std::string_view value) {
      if (equalsIgnoringCase(name, "TYPE")) {
        out.types |= telTypeBit(value);
      } else if (!haveEncoding && equalsIgnoringCase(name, "ENCODING")) {
        out.encoding = value;
        haveEncoding = true;
      } else if (!haveCharset && equalsIgnoringCase(name, "CHARSET")) {
        out.charset = value;
        haveCharset = true;
      }
      return false;
    });
    return out;
  }
};

// One content line, all views: into the file's bytes, or into the joined
// copy of a folded line, both kept until the card is read.
struct Property {
  std::string_view group;   // as written, "" when none
  std::string_view name;    // as written
  std::string_view params;  // ";TYPE=cell;PREF=1"
  std::string_view raw;     // the value as written (after unfolding)
  Name kind = Name::other;
  int line = 0;
};

// "item1.TEL;TYPE=cell;PREF=1:value" -> a Property. False when there is no
// colon outside quotes, or no name.
bool parseLine(std::string_view line, Property& property) {
  Head head;
  if (splitHead(line, head) != HeadParse::ok) return false;
  property.group = head.group;
  property.name = head.name;
  property.params = head.params;
  property.raw = head.value;
  property.kind = classify(head.name);
  return true;
}

bool isQuotedPrintable(std::string_view line) {
  std::string_view head = line.substr(0, line.find(':'));
  constexpr std::string_view kWord = "QUOTED-PRINTABLE";
  for (std::size_t at = 0; at + kWord.size() <= head.size(); ++at) {
    // Most heads hold no "Q" at all: one comparison a character.
    if ((head[at] | 0x20) != 'q') continue;
    if (equalsIgnoringCase(head.substr(at, kWord.size()), kWord)) return true;
  }
  return false;
}

// The logical lines of a file, read in one pass as they are asked for.
// Physical lines end in CR LF, CR CR LF or LF (readableBytes makes CR
// alone LF); empty ones are skipped. A line
// beginning with a blank or a tab continues the one before; a
// quoted-printable value ending in "=" continues on the next. Most lines
// are neither and are views into the file's bytes; the others are put
// together in storage that lasts until release(), which keeps its
// room for the next card.
class LogicalLines {
 public:
  // Reads `bytes` from their start, which is the start of a physical line;
  // `linesBefore` physical lines came before it.
  void reset(std::string_view bytes, int linesBefore) {
    bytes_ = bytes;
    pos_ = 0;
    number_ = linesBefore;
    used_ = 0;
  }

  bool next(std::string_view& line, int& number) {
    for (;;) {
      if (pos_ >= bytes_.size()) return false;
      start_ = pos_;
      line = physical();
      number = number_;
      if (!line.empty()) break;
    }
    // Only a line ending in "=" or followed by a folded one can be joined.
    if (line.back() != '=' && !continues()) return true;
    if (isQuotedPrintable(line)) {
      whole_.assign(line);
      while (pos_ < bytes_.size()) {
        if (!whole_.empty() && whole_.back() == '=') {
          whole_.pop_back();
          whole_.append(physical());
        } else if (continues()) {
          whole_.append(physical().substr(1));
        } else {
          break;
        }
      }
      line = keep(whole_);
    } else if (continues()) {
      whole_.assign(line);
      while (continues()) whole_.append(physical().substr(1));
      line = keep(whole_);
    }
    return true;
  }

  // The joined lines handed out so far are no longer needed.
  void release() { used_ = 0; }
  // Where the line last handed out begins in the bytes.
  std::size_t lineStart() const { return start_; }
  // The physical lines read so far, with those before.
  int linesRead() const { return number_; }

 private:
  bool continues() const {
    return pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t');
  }

  std::string_view physical() {
    const char* start = bytes_.data() + pos_;
    const std::size_t left = bytes_.size() - pos_;
    const void* newline = std::memchr(start, '\n', left);
    std::size_t length =
        newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - start) : left;
    pos_ += length + 1;
    ++number_;
    // CR LF, and the CR CR LF of some phones: one line end.
    while (length > 0 && start[length - 1] == '\r') --length;
    return {start, length};
  }

  // A copy of `text` that stays where it is until release(); the texts of a
  // deque never move, and each keeps its room for the next card's line.
  std::string_view keep(const std::string& text) {
    if (used_ == joined_.size()) joined_.emplace_back();
    std::string& slot = joined_[used_++];
    slot.assign(text);
    return slot;
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::size_t start_ = 0;
  int number_ = 0;
  std::string whole_;
  std::deque<std::string> joined_;
  std::size_t used_ = 0;
};

// --- Values -----------------------------------------------------------------

std::string decodeQuotedPrintable(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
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
  std::string_view text;  // the value where it lies, or in the storage given
  std::string problem;
};

// Most values need no decoding and are read where they lie; the others are
// decoded into `storage`.
Decoded decodeValue(const Property& p, const Params& params, std::string& storage) {
  Decoded out;
  if (p.params.empty()) {
    out.text = p.raw;
    return out;
  }
  const std::string_view charset = params.charset;
  const bool utf8 = charset.empty() || equalsIgnoringCase(charset, "UTF-8") ||
                    equalsIgnoringCase(charset, "UTF8") || equalsIgnoringCase(charset, "US-ASCII");
  const bool quotedPrintable = equalsIgnoringCase(params.encoding, "QUOTED-PRINTABLE");
  if (!quotedPrintable && utf8) {
    // Checked where it is converted for a field, which reads each value
    // once rather than twice.
    out.text = p.raw;
    return out;
  }
  std::string bytes = quotedPrintable ? decodeQuotedPrintable(p.raw) : std::string(p.raw);
  if (utf8) {
    storage = std::move(bytes);
  } else if (equalsIgnoringCase(charset, "WINDOWS-1253") || equalsIgnoringCase(charset, "CP1253")) {
    for (unsigned char b : bytes) {
      if (!cp1253::isDefined(b)) {
        out.problem = "a byte that windows-1253 leaves undefined";
        return out;
      }
    }
    storage = cp1253::toUtf8(bytes);
  } else if (equalsIgnoringCase(charset, "ISO-8859-7")) {
    auto text = iso88597ToUtf8(bytes);
    if (!text) {
      out.problem = "a byte that ISO-8859-7 leaves undefined";
      return out;
    }
    storage = std::move(*text);
  } else if (equalsIgnoringCase(charset, "ISO-8859-1") || equalsIgnoringCase(charset, "LATIN1")) {
    storage = latin1ToUtf8(bytes);
  } else {
    out.problem = "the character set " + upper(charset) + " is not known here";
    return out;
  }
  out.text = storage;
  return out;
}

std::string unescape(std::string_view text) {
  std::string out;
  appendUnescaped(out, text);
  return out;
}

// `text` unescaped: itself when it holds no escape, else in `storage`.
std::string_view unescaped(std::string_view text, std::string& storage) {
  if (!containsByte(text, '\\')) return text;
  storage.clear();
  appendUnescaped(storage, text);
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

bool validUtf8(std::string_view text) {
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = in[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    char32_t ch;
    if (!nextUtf8(text, i, ch)) return false;
  }
  return true;
}

// Text for a report: itself when it is UTF-8, else its bytes read as the
// code page's (a value that named no character set).
std::string readable(std::string_view text) {
  return validUtf8(text) ? std::string(text) : cp1253::toUtf8(text);
}

bool allDefinedInCodePage(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return cp1253::isDefined(static_cast<std::uint8_t>(c)); });
}

bool holdsBreak(std::string_view text) {
  return containsByte(text, '\n') || containsByte(text, '\r');
}

// `text` with each line break (CR LF, CR or LF) as one blank.
void breaksAsBlanks(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
  }
}

// A company as the organiser keeps it: the parts of ORG (organisation,
// units), each cut of blanks, joined by "; ". A semicolon inside a part
// ("Acme\; Division 3") reads the same as one between parts, since servers
// re-encode one as the other.
void companyForm(std::string_view unescapedText, std::string& out) {
  out.clear();
  std::size_t from = 0;
  while (from <= unescapedText.size()) {
    std::size_t cut = std::min(unescapedText.find(';', from), unescapedText.size());
    std::string_view part = unescapedText.substr(from, cut - from);
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
    if (!part.empty()) {
      if (!out.empty()) out += "; ";
      out.append(part);
    }
    from = cut + 1;
  }
}

// A URL as Apple writes it, "http\://...": the escapes of text taken off
// the colon, comma and semicolon; any other backslash is part of it.
void unescapeUrl(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() &&
        (text[i + 1] == ':' || text[i + 1] == ',' || text[i + 1] == ';')) {
      continue;
    }
    out += text[i];
  }
}

// Apple's telephone labels that name no kind.
bool plainLabel(std::string_view lowered) {
  return lowered == "_$!<other>!$_" || lowered == "_$!<main>!$_" || lowered == "other" ||
         lowered == "main" || lowered == "voice";
}

// The notes as the table stores them (what escapeNotes makes of them), with
// Unix, Mac and Windows line breaks all taken for the CR LF the editor
// writes; in one pass, written through a pointer.
void storeNotes(std::string_view text, std::string& scratch, std::string& field) {
  char* const begin = room(scratch, text.size() * 6);  // a line break becomes "%13%10"
  char* to = begin;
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
  field.assign(begin, static_cast<std::size_t>(to - begin));
}

const char* fieldName(int field) {
  static const char* const kNames[] = {"",         "last name",  "first name",
                                       "address",  "area/city",  "zip code",
                                       "home tel", "office tel", "mobile",
                                       "e-mail",   "birthday",   "birthday",
                                       "birthday", "name day",   "name day",
                                       "company",  "position",   "fax",
                                       "URL",      "notes",      "registration stamp"};
  return kNames[field];
}

// A small number as text, without a string of its own.
struct Number {
  char digits[12];
  std::size_t size = 0;
  explicit Number(int n) {
    size = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
  }
  std::string_view text() const { return {digits, size}; }
};

// --- Cards ------------------------------------------------------------------

// The fields of the properties of several, from the one table.
constexpr std::array<int, 3> fieldsOf(Name kind) { return propertyOf(kind, fieldOf(kind))->fields; }
constexpr std::array<int, 3> kName = fieldsOf(Name::n);           // last, first
constexpr std::array<int, 3> kAddress = fieldsOf(Name::adr);      // street, city, postal code
constexpr std::array<int, 3> kBirthday = fieldsOf(Name::bday);    // day, month, year
constexpr std::array<int, 3> kNameDay = fieldsOf(Name::nameday);  // day, month

// Makes the cards' fields from their properties. One of it reads a whole
// file; its buffers keep their room from card to card.
class CardFiller {
 public:
  void fill(Card& card, const std::vector<Property>& properties);

 private:
  void unheld(const Property& p, std::string_view value, std::string reason) {
    card_->unheld.push_back({described(p), shorten(readable(value)), std::move(reason)});
  }
  void changed(const Property& p, std::string_view value, std::string reason) {
    card_->changed.push_back({described(p), shorten(readable(value)), std::move(reason)});
  }
  // "TEL (cell)": the property and its kinds, as a report names it.
  static std::string described(const Property& p) {
    std::string name = upper(p.name);
    auto types = typesOf(p.params);
    types.erase(std::remove_if(types.begin(), types.end(),
                               [](const std::string& t) {
                                 return t == "pref" || t == "voice" || t == "internet";
                               }),
                types.end());
    if (!types.empty()) {
      std::string listed;
      for (const std::string& type : types) {
        if (type.empty()) continue;
        if (!listed.empty()) listed += ",";
        listed += type;
      }
      name += " (" + listed + ")";
    }
    return name;
  }

  // The value converted to code page 1253 into `bytes`, or false (and
  // listed, `bytes` left empty) when it holds a character the code page does
  // not have.
  bool toTable(const Property& p, std::string_view text, std::string& bytes) {
    char* to = room(converted_, text.size());
    std::size_t written = 0;
    const Utf8Outcome outcome = toCodePage(text, to, written);
    if (outcome == Utf8Outcome::ok) {
      bytes.assign(to, written);
      return true;
    }
    bytes.clear();
    const bool namesCharset = !firstParam(p.params, "CHARSET").empty();
    if (outcome == Utf8Outcome::malformed && !namesCharset && allDefinedInCodePage(text)) {
      // Old Greek phones write their 8-bit text so; the bytes are the
      // code page's already.
      bytes.assign(text);
      card_->readAsCodePage = true;
      return true;
    }
    if (outcome == Utf8Outcome::malformed) {
      unheld(p, text,
             !namesCharset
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

  // Puts `text` (UTF-8) into `field` when it is free or already holds it.
  bool assign(const Property& p, int field, std::string_view text) {
    if (text.empty()) return true;
    if (holdsBreak(text)) {
      // A one-line field holds the value with its breaks as blanks.
      breaksAsBlanks(text, flat_);
      changed(p, flat_,
              std::string("its line breaks are blanks in the ") + fieldName(field) + " field");
      text = flat_;
    }
    std::string& target = card_->record[field];
    // A free field is written where it lies, with no text of its own first.
    if (target.empty()) return toTable(p, text, target);
    if (!toTable(p, text, other_)) return false;
    if (target == other_) return true;
    unheld(
        p, text,
        std::string("the ") + fieldName(field) + " field already holds \"" + utf8(target) + "\"");
    return false;
  }

  // The parts `which` of parts_ (those there are) unescaped and joined by
  // `separator` where not empty, in joined_.
  template <std::size_t N>
  std::string_view join(const std::array<std::size_t, N>& which, std::string_view separator) {
    joined_.clear();
    for (std::size_t i : which) {
      if (i >= parts_.size() || parts_[i].empty()) continue;
      if (!joined_.empty()) joined_.append(separator);
      appendUnescaped(joined_, parts_[i]);
    }
    return joined_;
  }
  std::string_view joinAll(std::string_view separator) {
    joined_.clear();
    for (std::string_view part : parts_) {
      if (part.empty()) continue;
      if (!joined_.empty()) joined_.append(separator);
      appendUnescaped(joined_, part);
    }
    return joined_;
  }
  std::string_view part(std::size_t i) {
    return i < parts_.size() ? unescaped(parts_[i], single_) : std::string_view();
  }

  // The telephone number of a TEL value: unescaped, without "tel:".
  std::string_view number(std::string_view text) {
    return withoutTelScheme(unescaped(text, single_));
  }

  // Apple writes a telephone's kind as "itemN.X-ABLabel:mobile" beside it:
  // the last such label of the group, lower case.
  std::string_view labelOf(const Property& tel, const std::vector<Property>& properties) {
    label_.clear();
    labelAsWritten_.clear();
    if (tel.group.empty()) return label_;
    for (const Property& p : properties) {
      if (p.kind != Name::label || !equalsIgnoringCase(p.group, tel.group)) continue;
      std::string storage;
      labelAsWritten_.assign(decodeValue(p, Params::of(p.params), storage).text);
      label_ = lower(labelAsWritten_);
    }
    return label_;
  }

  static void trimBlanks(std::string& text);
  void putBirthday(const Property& p, std::string_view text);
  void putNameDay(const Property& p, std::string_view text);
  void putOther(const Property& p, const Params& params, std::string_view text);

  Card* card_ = nullptr;
  std::vector<std::string_view> parts_;
  // Telephones without a field of their kind, with the kind ("" when they
  // name none).
  std::vector<std::pair<const Property*, std::string>> untypedPhones_;
  std::string converted_;  // code page bytes, before they go into a field
  std::string other_;      // a value compared with what a field holds
  std::string joined_;     // parts joined
  std::string single_;     // one value unescaped
  std::string decoded_;    // a value decoded from quoted-printable or a charset
  std::string label_;
  std::string labelAsWritten_;
  std::string flat_;       // a value with its line breaks as blanks
  std::string company_;    // ORG as the company field holds it (UTF-8)
  std::string formatted_;  // FN
  std::string notes_;      // every NOTE, one a line
};

void CardFiller::putBirthday(const Property& p, std::string_view text) {
  int year = 0, month = 0, day = 0;
  if (!parseDate(text, year, month, day)) {
    unheld(p, text, "it is not a date");
    return;
  }
  std::string_view omit = firstParam(p.params, "X-APPLE-OMIT-YEAR");
  if (!omit.empty() && omit == Number(year).text()) year = 0;
  // Several address books write a birthday without a year in 1604.
  if (year == 1604) year = 0;
  assign(p, kBirthday[0], Number(day).text());
  assign(p, kBirthday[1], Number(month).text());
  if (year > 0) assign(p, kBirthday[2], Number(year).text());
}

void CardFiller::putNameDay(const Property& p, std::string_view text) {
  int year = 0, month = 0, day = 0;
  if (!parseDate(text, year, month, day)) {
    unheld(p, text, "it is not a day and a month");
    return;
  }
  assign(p, kNameDay[0], Number(day).text());
  assign(p, kNameDay[1], Number(month).text());
}

void CardFiller::putOther(const Property& p, const Params& params, std::string_view text) {
  std::string value;
  if (equalsIgnoringCase(params.encoding, "BASE64") || equalsIgnoringCase(params.encoding, "B") ||
      startsWithIgnoringCase(text, "data:")) {
    value = "(" + std::to_string(p.raw.size()) + " bytes of data)";
  } else {
    value = unescape(text);
  }
  unheld(p, value, "the organiser has no field for it");
}

void CardFiller::fill(Card& card, const std::vector<Property>& properties) {
  card_ = &card;
  formatted_.clear();
  notes_.clear();
  bool haveNotes = false;
  untypedPhones_.clear();
  company_.clear();

  for (const Property& p : properties) {
    const Name n = p.kind;
    if (isBookkeeping(n)) continue;
    if (n == Name::kind && equalsIgnoringCase(p.raw, "individual")) continue;
    const Params params = Params::of(p.params);
    Decoded d = decodeValue(p, params, decoded_);
    if (!d.problem.empty()) {
      unheld(p, p.raw, "it cannot be read: " + d.problem);
      continue;
    }
    const std::string_view text = d.text;
    switch (n) {
      case Name::uid:
        card.uid.assign(text);
        break;
      case Name::fn:
        formatted_.clear();
        appendUnescaped(formatted_, text);
        break;
      case Name::n:
        splitComponents(text, parts_);
        if (!assign(p, kName[0], part(0))) card.nameHeld = false;
        // Middle names belong with the first name; a title or a suffix has
        // no field.
        if (!assign(p, kName[1], join(std::array<std::size_t, 2>{1, 2}, " ")))
          card.nameHeld = false;
        if (parts_.size() > 3 && !parts_[3].empty())
          unheld(p, part(3), "a name prefix has no field");
        if (parts_.size() > 4 && !parts_[4].empty())
          unheld(p, part(4), "a name suffix has no field");
        break;
      case Name::adr:
        splitComponents(text, parts_);
        if (!card.record[kAddress[0]].empty() || !card.record[kAddress[1]].empty() ||
            !card.record[kAddress[2]].empty()) {
          unheld(p, joinAll(", "), "only one address has fields");
          break;
        }
        // PO box, extended address and street go into the address; the
        // region and the country follow the city.
        assign(p, kAddress[0], join(std::array<std::size_t, 3>{0, 1, 2}, ", "));
        assign(p, kAddress[1], join(std::array<std::size_t, 3>{3, 4, 6}, ", "));
        assign(p, kAddress[2], part(5));
        break;
      case Name::tel: {
        const std::string_view label = labelOf(p, properties);
        const int field = telField(params.types, label);
        if (field == 0) {
          // A pager, or a label of the user's ("Grandma's"), is a kind
          // without a field: the number still goes into a free one, and
          // the kind is reported.
          std::string kind;
          if ((params.types & kPager.type) != 0 ||
              label.find(kPager.word) != std::string_view::npos) {
            kind = "pager";
          } else if (!label.empty() && !plainLabel(label)) {
            kind = readable(labelAsWritten_);
          }
          untypedPhones_.emplace_back(&p, std::move(kind));
          break;
        }
        assign(p, field, number(text));
        break;
      }
      case Name::email:
        assign(p, fieldOf(Name::email), unescaped(text, single_));
        break;
      case Name::url:
        unescapeUrl(text, single_);
        assign(p, fieldOf(Name::url), single_);
        break;
      case Name::org:
        companyForm(unescaped(text, single_), company_);
        assign(p, fieldOf(Name::org), company_);
        break;
      case Name::title:
      case Name::role:
        assign(p, fieldOf(Name::title), unescaped(text, single_));
        break;
      case Name::note:
        // Several notes are kept one a line.
        if (!notes_.empty()) notes_ += '\n';
        appendUnescaped(notes_, text);
        haveNotes = true;
        break;
      case Name::bday:
        putBirthday(p, text);
        break;
      case Name::nameday:
        putNameDay(p, text);
        break;
      case Name::registered:
        assign(p, fieldOf(Name::registered), unescaped(text, single_));
        break;
      default:
        putOther(p, params, text);
        break;
    }
  }

  // A telephone without a kind goes to the first free of home, office and
  // mobile, in that order.
  for (const auto& [p, kind] : untypedPhones_) {
    const std::string_view text = decodeValue(*p, Params::of(p->params), decoded_).text;
    const std::string_view phone = number(text);
    if (!toTable(*p, phone, other_)) continue;
    bool placed = false;
    for (int field : kUntypedTelFields) {
      if (card.record[field] == other_) placed = true;
    }
    for (int field : kUntypedTelFields) {
      if (placed) break;
      if (card.record[field].empty()) {
        card.record[field] = other_;
        placed = true;
        if (!kind.empty()) {
          unheld(*p, phone,
                 "its kind \"" + kind + "\" has no field; the number is in the " +
                     fieldName(field) + " field");
        }
      }
    }
    if (!placed) unheld(*p, phone, "the home, office and mobile fields are taken");
  }

  if (haveNotes) {
    Property note;
    note.name = "NOTE";
    if (toTable(note, notes_, other_)) storeNotes(other_, converted_, card.record[kNotesField]);
  }

  // A card without a structured name (or with an empty one) is filed under
  // its formatted name: a single known first name as the first name, and
  // not at all when it is the company's (a company's own card).
  trimBlanks(formatted_);
  if (card.record[1].empty() && card.record[2].empty() && !formatted_.empty()) {
    Property fn;
    fn.name = "FN";
    companyForm(formatted_, joined_);
    if (company_.empty() || joined_ != company_) {
      const bool oneWord = formatted_.find(' ') == std::string::npos;
      bool firstName = false;
      if (oneWord) {
        // (A name that is not UTF-8 is the code page's bytes already.)
        cp1253::EncodeResult bytes = validUtf8(formatted_)
                                         ? cp1253::fromUtf8(formatted_)
                                         : cp1253::EncodeResult{formatted_, true, 0, {}};
        firstName = bytes.ok && namedays::findName(bytes.bytes) != nullptr;
      }
      if (!assign(fn, firstName ? 2 : 1, formatted_)) card.nameHeld = false;
    }
  }

  if (!formatted_.empty()) {
    card.name = readable(formatted_);
  } else {
    std::string first = utf8(card.record[2]);
    std::string last = utf8(card.record[1]);
    card.name = first.empty() || last.empty() ? first + last : first + " " + last;
    if (card.name.empty()) card.name = utf8(card.record[15]);
    if (card.name.empty()) card.name = utf8(card.record[9]);
    if (card.name.empty()) card.name = "the card at line " + std::to_string(card.line);
  }
}

void CardFiller::trimBlanks(std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  std::size_t start = 0;
  while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
  if (start > 0 || end < text.size()) text = text.substr(start, end - start);
}

// Where a file read in pieces can be cut: the start of the last physical
// line of `text` that surely begins a logical line of its own, or 0 when
// none is known yet. It does when its first byte (which must be there) is
// not a blank or a tab, so that it folds nothing onto the line before, and
// the line before is at least two bytes long and does not end in "=", so
// that whatever that line ends (folded or quoted-printable) ends with it.
std::size_t safeCut(std::string_view text) {
  std::size_t end = text.size();
  // A few lines back at most: one of a few lines long always qualifies.
  for (int tries = 0; tries < 64 && end > 0; ++tries) {
    const std::size_t newline = text.rfind('\n', end - 1);
    if (newline == std::string_view::npos) return 0;
    const std::size_t start = newline + 1;
    if (start < text.size() && text[start] != ' ' && text[start] != '\t') {
      std::size_t before = newline == 0 ? std::string_view::npos : text.rfind('\n', newline - 1);
      before = before == std::string_view::npos ? 0 : before + 1;
      std::size_t length = newline - before;
      while (length > 0 && text[before + length - 1] == '\r') --length;
      if (length >= 2 && text[before + length - 1] != '=') return start;
    }
    end = newline;
  }
  return 0;
}

// Reads cards from spans of a file that each begin outside any card. What a
// span leaves unfinished (the card it ends in) is read again, whole, with
// the next span: the problems found in a card are kept back until the card
// ends, so that none is told twice. Its buffers keep their room from card
// to card.
class CardReader {
 public:
  // Reads the cards of `text`, whose first line is line `linesBefore` + 1;
  // `last` when the file ends with it. Returns how many of its bytes are
  // done with: all of them, or up to the card it ends in.
  template <typename Take>
  std::size_t read(std::string_view text, int linesBefore, bool last, const Take& take,
                   std::vector<std::string>& problems) {
    logical_.reset(text, linesBefore);
    bool inCard = false;
    int depth = 0;
    int cardLine = 0;
    std::size_t cardStart = 0;
    std::string_view cardVersion;
    std::string_view line;
    int number = 0;
    // Whether the card's last line was an AGENT with its card to follow.
    bool agentBefore = false;
    cardProblems_.clear();
    while (logical_.next(line, number)) {
      Property p;
      if (!parseLine(line, p)) {
        if (inCard) {
          cardProblems_.push_back(
              "Line " + std::to_string(number) +
              " is not a vCard property and was skipped: " + shorten(readable(line)));
        } else {
          problems.push_back("Line " + std::to_string(number) +
                             " lies outside any card and was skipped.");
        }
        continue;
      }
      p.line = number;
      if (p.kind == Name::begin && equalsIgnoringCase(p.raw, "VCARD")) {
        if (inCard && (depth > 0 || agentBefore)) {
          // A card inside a card (2.1's AGENT) is not a contact of its own.
          ++depth;
          agentBefore = false;
          continue;
        }
        if (inCard) {
          // A card whose end is missing ends where the next one begins,
          // rather than taking every card after it for its own lines.
          endCard(cardLine, cardVersion, take, problems);
          problems.push_back("The card that begins at line " + std::to_string(cardLine) +
                             " has no END:VCARD; it was read up to line " + std::to_string(number) +
                             ", where the next card begins.");
        }
        agentBefore = false;
        inCard = true;
        depth = 0;
        cardLine = number;
        cardStart = logical_.lineStart();
        cardVersion = {};
        current_.clear();
        continue;
      }
      if (p.kind == Name::end && equalsIgnoringCase(p.raw, "VCARD")) {
        if (!inCard) {
          problems.push_back("Line " + std::to_string(number) +
                             " ends a card that was never begun.");
          continue;
        }
        if (depth > 0) {
          --depth;
          continue;
        }
        endCard(cardLine, cardVersion, take, problems);
        inCard = false;
        continue;
      }
      if (!inCard) {
        problems.push_back("Line " + std::to_string(number) +
                           " lies outside any card and was skipped.");
        continue;
      }
      if (depth > 0) continue;
      if (p.kind == Name::version) cardVersion = p.raw;
      agentBefore = p.raw.empty() && equalsIgnoringCase(p.name, "AGENT");
      current_.push_back(p);
    }
    linesRead_ = logical_.linesRead();
    if (inCard && !last) {
      // Read again with what follows; the lines before it are done with.
      cardProblems_.clear();
      current_.clear();
      logical_.release();
      linesRead_ = cardLine - 1;
      return cardStart;
    }
    if (inCard) {
      keepProblems(problems);
      problems.push_back("The card that begins at line " + std::to_string(cardLine) +
                         " has no END:VCARD; it was not read.");
    }
    return text.size();
  }

  // The physical lines done with after the last read().
  int linesRead() const { return linesRead_; }

 private:
  template <typename Take>
  void endCard(int cardLine, std::string_view cardVersion, const Take& take,
               std::vector<std::string>& problems) {
    keepProblems(problems);
    for (std::string& field : card_.record.fields) field.clear();
    card_.uid.clear();
    card_.name.clear();
    card_.unheld.clear();
    card_.changed.clear();
    card_.readAsCodePage = false;
    card_.nameHeld = true;
    card_.line = cardLine;
    card_.version.assign(cardVersion);
    filler_.fill(card_, current_);
    take(card_);
    logical_.release();
  }

  void keepProblems(std::vector<std::string>& problems) {
    for (std::string& problem : cardProblems_) problems.push_back(std::move(problem));
    cardProblems_.clear();
  }

  LogicalLines logical_;
  CardFiller filler_;
  std::vector<Property> current_;
  std::vector<std::string> cardProblems_;
  // One card, made again for each: its texts keep their room where the
  // taker leaves them.
  Card card_;
  int linesRead_ = 0;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whether a file's line ends are CR alone: its first line end is one or
// more CR followed by anything but a line feed.
bool crOnly(std::string_view bytes) {
  const std::size_t end = bytes.find_first_of("\r\n");
  if (end == std::string_view::npos || bytes[end] == '\n') return false;
  const std::size_t after = bytes.find_first_not_of('\r', end);
  return after != std::string_view::npos && bytes[after] != '\n';
}

// Whether readableBytes would convert a file that begins with `head`.
bool needsConverting(std::string_view head) {
  const TextEncoding encoding = guessEncoding(head).encoding;
  return encoding == TextEncoding::utf16le || encoding == TextEncoding::utf16be || crOnly(head);
}

// UTF-16 -> UTF-8; false on an odd length or a lone surrogate.
bool fromUtf16(std::string_view bytes, bool bigEndian, std::string& out) {
  if (bytes.size() % 2 != 0) return false;
  out.clear();
  out.reserve(bytes.size());
  auto unit = [&](std::size_t i) -> char32_t {
    const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    return static_cast<char32_t>(hi << 8 | lo);
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t ch = unit(i);
    if (ch >= 0xD800 && ch <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return false;
      const char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      ch = 0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (ch >= 0xDC00 && ch <= 0xDFFF) {
      return false;
    }
    appendUtf8(out, ch);
  }
  return true;
}

template <typename Take>
void readEachCard(std::string_view bytes, const Take& take, std::vector<std::string>& problems) {
  std::string storage;
  bytes = readableBytes(bytes, storage, problems);
  if (bytes.substr(0, 3) == kByteOrderMark) bytes.remove_prefix(3);
  CardReader reader;
  reader.read(bytes, 0, true, take, problems);
}

}  // namespace

std::string_view readableBytes(std::string_view bytes, std::string& storage,
                               std::vector<std::string>& problems) {
  const EncodingGuess guess = guessEncoding(bytes.substr(0, 4096));
  if (guess.encoding == TextEncoding::utf16le || guess.encoding == TextEncoding::utf16be) {
    const bool big = guess.encoding == TextEncoding::utf16be;
    std::string_view text = bytes;
    if (text.substr(0, 2) == (big ? "\xFE\xFF" : "\xFF\xFE")) text.remove_prefix(2);
    if (!fromUtf16(text, big, storage)) {
      problems.push_back("The file is " + encodingName(guess.encoding, guess.byteOrderMark) +
                         " but not valid throughout; no card of it was read.");
      storage.clear();
    }
    bytes = storage;
  }
  if (crOnly(bytes)) {
    if (bytes.data() != storage.data()) storage.assign(bytes);
    std::replace(storage.begin(), storage.end(), '\r', '\n');
    bytes = storage;
  }
  return bytes;
}

bool parseDate(std::string_view text, int& year, int& month, int& day) {
  if (auto t = text.find('T'); t != std::string_view::npos) text = text.substr(0, t);
  // The digits, hyphens left out; at most eight matter.
  char digits[8];
  std::size_t count = 0;
  bool noYear = false;
  if (text.substr(0, 2) == "--") {
    noYear = true;
    text.remove_prefix(2);
  }
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (count < sizeof digits) digits[count] = c;
      ++count;
    } else if (c != '-') {
      return false;
    }
  }
  auto number = [&](std::size_t at, std::size_t n) {
    int value = 0;
    for (std::size_t i = at; i < at + n; ++i) value = value * 10 + (digits[i] - '0');
    return value;
  };
  if (noYear && count == 4) {
    year = 0;
    month = number(0, 2);
    day = number(2, 2);
  } else if (!noYear && count == 8) {
    year = number(0, 4);
    month = number(4, 2);
    day = number(6, 2);
  } else {
    return false;
  }
  return realDay(year, month, day);
}

std::size_t cardsBegun(std::string_view bytes) {
  std::size_t begins = 0;
  for (std::size_t at = bytes.find("BEGIN:V"); at != std::string_view::npos;
       at = bytes.find("BEGIN:V", at + 7)) {
    ++begins;
  }
  return begins;
}

ParsedFile parseCards(std::string_view bytes) {
  ParsedFile parsed;
  // A hint for the room the cards need; a card is some 800 bytes, and a
  // vector that grows moves them all each time.
  parsed.cards.reserve(cardsBegun(bytes));
  readEachCard(
      bytes, [&parsed](Card& card) { parsed.cards.push_back(std::move(card)); }, parsed.problems);
  return parsed;
}

void readCards(std::string_view bytes, const std::function<void(Card&)>& take,
               std::vector<std::string>& problems) {
  readEachCard(bytes, take, problems);
}

struct CardStream::Reader {
  Reader(std::function<void(Card&)> take, std::vector<std::string>& problems)
      : take(std::move(take)), problems(problems) {}

  // Reads what can be read of `pending`, up to `end`, and keeps the rest.
  void readUpTo(std::size_t end, bool last) {
    const std::size_t done =
        reader.read(std::string_view(pending).substr(0, end), linesBefore, last, take, problems);
    linesBefore = reader.linesRead();
    pending.erase(0, done);
    // A card longer than what came is read again only once what is kept
    // has doubled, so that a card of any length is read a few times at most.
    waitFor = done < end ? 2 * pending.size() : 0;
  }

  std::function<void(Card&)> take;
  std::vector<std::string>& problems;
  CardReader reader;
  std::string pending;  // from the start of a physical line outside any card
  int linesBefore = 0;
  bool begun = false;  // whether the byte-order mark is behind
  std::size_t waitFor = 0;
  // A UTF-16 or CR-only file is converted whole, at the end.
  bool whole = false;
};

CardStream::CardStream(std::function<void(Card&)> take, std::vector<std::string>& problems)
    : reader_(std::make_unique<Reader>(std::move(take), problems)) {}

CardStream::~CardStream() = default;

void CardStream::feed(std::string_view piece) {
  Reader& r = *reader_;
  r.pending.append(piece);
  if (r.whole) return;
  if (!r.begun) {
    // What the file is, from its head (or from all of it, in finish()).
    if (r.pending.size() < 4096) return;
    if (needsConverting(r.pending)) {
      r.whole = true;
      return;
    }
    if (std::string_view(r.pending).substr(0, 3) == kByteOrderMark) r.pending.erase(0, 3);
    r.begun = true;
  }
  if (r.pending.size() < r.waitFor) return;
  const std::size_t cut = safeCut(r.pending);
  if (cut == 0) {
    r.waitFor = 2 * r.pending.size();
    return;
  }
  r.readUpTo(cut, false);
}

void CardStream::finish() {
  Reader& r = *reader_;
  if (r.whole || (!r.begun && needsConverting(r.pending))) {
    std::string storage;
    const std::string_view bytes = readableBytes(r.pending, storage, r.problems);
    if (bytes.data() == storage.data()) r.pending = std::move(storage);
    r.whole = false;
  }
  if (!r.begun && std::string_view(r.pending).substr(0, 3) == kByteOrderMark) {
    r.pending.erase(0, 3);
  }
  r.begun = true;
  r.readUpTo(r.pending.size(), true);
}

}  // namespace almanox::vcard
