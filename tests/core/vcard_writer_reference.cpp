// The vCard writer as it was before the writers were made one, kept only
// for the tests: the card writer's bytes are checked against it on random
// tables (test_vcard_stream.cpp), and the one line writer's escaping and
// folding against its byte-at-a-time loops (test_vcard_folding.cpp). It is
// not part of the program.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "store/cp1253.h"
#include "store/date.h"
#include "store/uid.h"
#include "tests/core/vcard_reference.h"

namespace almanox::vcard::reference {
namespace {

// The UTF-8 bytes of each code page 1253 byte, worked out once.
struct Utf8Table {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<std::uint8_t, 256> length{};

  Utf8Table() {
    for (int b = 0; b < 256; ++b) {
      std::string utf8 = cp1253::toUtf8(std::string(1, static_cast<char>(b)));
      length[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(utf8.size());
      for (std::size_t i = 0; i < utf8.size() && i < 4; ++i) {
        bytes[static_cast<std::size_t>(b)][i] = utf8[i];
      }
    }
  }
};

const Utf8Table& utf8Table() {
  static const Utf8Table table;
  return table;
}

}  // namespace

class ContentLines {
 public:
  // Writes after what `out` holds; `out` is only complete once this is gone.
  // One object writes a whole file: each growth doubles the text.
  explicit ContentLines(std::string& out) : out_(out), used_(out.size()), start_(used_) {}
  ~ContentLines() { out_.resize(used_); }
  ContentLines(const ContentLines&) = delete;
  ContentLines& operator=(const ContentLines&) = delete;

  void begin(std::string_view nameAndParameters) {
    column_ = 0;
    ascii(nameAndParameters);
    put1(':');
  }
  // Code page 1253 bytes, escaped as text; line breaks (CR LF, CR or LF)
  // become "\n".
  void text(std::string_view cp1253) { convert(cp1253, true); }
  // Code page 1253 bytes as they are (a URI, a date): converted, not escaped.
  void verbatim(std::string_view cp1253) { convert(cp1253, false); }
  // ASCII as it is.
  void raw(std::string_view ascii) { this->ascii(ascii); }
  void end() {
    room(2);
    at_[0] = '\r';
    at_[1] = '\n';
    advance(2);
    column_ = 0;
  }
  // Hands what was written so far to `sink` and starts again at the front
  // of the same buffer: a whole export goes out through a few hundred
  // kilobytes that stay in the cache, instead of a text of its full size.
  template <typename Sink>
  void drainInto(const Sink& sink, std::size_t atLeast) {
    if (used_ - start_ < atLeast) return;
    sink(std::string_view(out_.data() + start_, used_ - start_));
    used_ = start_;
    at_ = out_.data() + used_;
  }
  // A whole line of ASCII that needs no folding or escaping.
  void line(std::string_view ascii) {
    room(ascii.size() + 2);
    std::memcpy(at_, ascii.data(), ascii.size());
    at_[ascii.size()] = '\r';
    at_[ascii.size() + 1] = '\n';
    advance(ascii.size() + 2);
    column_ = 0;
  }

 private:
  // Room for `n` more bytes, and the folds they may need, at at_.
  void room(std::size_t n) {
    if (used_ + n + 8 > out_.size()) out_.resize(std::max(out_.size() * 2, used_ + n + 4096));
    at_ = out_.data() + used_;
  }
  void advance(std::size_t n) {
    used_ += n;
    at_ += n;
  }
  void ascii(std::string_view text) {
    room(text.size() + text.size() / 74 * 3 + 3);
    for (char c : text) put1(c);
  }
  // The caller has made room.
  void put1(char c) {
    if (column_ >= 75) fold();
    *at_ = c;
    advance(1);
    ++column_;
  }
  void putN(const char* bytes, unsigned n) {
    if (column_ + n > 75) fold();
    for (unsigned i = 0; i < n; ++i) at_[i] = bytes[i];
    advance(n);
    column_ += n;
  }
  void fold() {
    at_[0] = '\r';
    at_[1] = '\n';
    at_[2] = ' ';
    advance(3);
    column_ = 1;
  }
  void convert(std::string_view cp1253, bool escape);

  std::string& out_;
  std::size_t used_;
  std::size_t start_;  // where this object's writing began
  char* at_ = nullptr;
  unsigned column_ = 0;
};

void ContentLines::convert(std::string_view cp1253, bool escape) {
  const Utf8Table& table = utf8Table();
  // At most three bytes a character (an escape is two for one), and a fold
  // of three bytes every 74 of them: 9/74 of the input, under 1/8. The room
  // left over also covers the four bytes stored for each character.
  room(cp1253.size() * 3 + cp1253.size() / 8 + 8);
  static constexpr char kBackslash[4] = {'\\', '\\'};
  static constexpr char kComma[4] = {'\\', ','};
  static constexpr char kSemicolon[4] = {'\\', ';'};
  static constexpr char kBreak[4] = {'\\', 'n'};
  // Held in registers for the loop, written back at the end.
  char* at = at_;
  unsigned column = column_;
  const char* const data = cp1253.data();
  const std::size_t size = cp1253.size();
  for (std::size_t i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(data[i]);
    const char* bytes;
    unsigned length;
    if (escape && (b == '\\' || b == ',' || b == ';' || b == '\r' || b == '\n')) {
      length = 2;
      if (b == '\\') {
        bytes = kBackslash;
      } else if (b == ',') {
        bytes = kComma;
      } else if (b == ';') {
        bytes = kSemicolon;
      } else {
        if (b == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
        bytes = kBreak;
      }
    } else {
      bytes = table.bytes[b].data();
      length = table.length[b];
    }
    if (column + length > 75) {
      at[0] = '\r';
      at[1] = '\n';
      at[2] = ' ';
      at += 3;
      column = 1;
    }
    std::memcpy(at, bytes, 4);
    at += length;
    column += length;
  }
  used_ += static_cast<std::size_t>(at - at_);
  at_ = at;
  column_ = column;
}

namespace {

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Whether day and month name a real day; without a year, 29 February does.
bool realDay(int year, int month, int day) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  int days = kDays[month - 1];
  if (month == 2 && year > 0 && !isLeap(year)) days = 28;
  return day <= days;
}

// "--MMDD" or "YYYYMMDD" from the texts of a day, a month and a year field,
// or nothing when they make no date. A year that is not a number from 1 to
// 9999 is left out rather than spoiling the day.
std::string dateValue(std::string_view dayText, std::string_view monthText,
                      std::string_view yearText) {
  auto day = parseInt(dayText);
  auto month = parseInt(monthText);
  if (!day || !month) return {};
  auto year = yearText.empty() ? std::nullopt : parseInt(yearText);
  int y = year && *year >= 1 && *year <= 9999 ? *year : 0;
  if (y > 0 && !realDay(y, *month, *day)) y = 0;
  if (!realDay(y, *month, *day)) return {};
  auto two = [](std::string& out, int n) {
    out += static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
  };
  std::string text;
  if (y > 0) {
    two(text, y / 100);
    two(text, y % 100);
  } else {
    text = "--";
  }
  two(text, *month);
  two(text, *day);
  return text;
}

}  // namespace

std::string escapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case ',':
        out += "\\,";
        break;
      case ';':
        out += "\\;";
        break;
      case '\r':
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "\\n";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

// The length of the UTF-8 character whose lead byte is at `at` when it is
// one whole and well-formed there, else 0.
std::size_t utf8Length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                             : lead >= 0xE0                ? 3
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                                                           : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

void appendFolded(std::string& out, std::string_view line) {
  // 75 octets on the first line; each further line is a blank and 74 more.
  std::size_t pos = 0;
  std::size_t room = 75;
  while (line.size() - pos > room) {
    std::size_t cut = pos + room;
    // Never between the bytes of one UTF-8 character: the cut moves back to
    // the start of a well-formed character it would split. Bytes that are
    // not UTF-8 (a damaged card) are cut where they fall, so that every
    // line takes at least one byte.
    std::size_t lead = cut;
    while (lead > pos && cut - lead < 3 && (static_cast<unsigned char>(line[lead]) & 0xC0) == 0x80)
      --lead;
    if (lead > pos && lead < cut && utf8Length(line, lead) > cut - lead) cut = lead;
    out.append(line.substr(pos, cut - pos));
    out += "\r\n ";
    pos = cut;
    room = 74;
  }
  out.append(line.substr(pos));
  out += "\r\n";
}

namespace {

void putCard(ContentLines& lines, const RecordView& c, std::string_view uid) {
  lines.line("BEGIN:VCARD");
  lines.line("VERSION:4.0");
  if (!uid.empty()) {
    lines.begin("UID");
    lines.raw(uid);
    lines.end();
  }
  // FN is required; a contact without names is shown by its company.
  lines.begin("FN");
  if (!c[2].empty() || !c[1].empty()) {
    lines.text(c[2]);
    if (!c[2].empty() && !c[1].empty()) lines.raw(" ");
    lines.text(c[1]);
  } else {
    lines.text(c[15]);
  }
  lines.end();
  lines.begin("N");
  lines.text(c[1]);
  lines.raw(";");
  lines.text(c[2]);
  lines.raw(";;;");
  lines.end();
  if (!c[3].empty() || !c[4].empty() || !c[5].empty()) {
    lines.begin("ADR");
    lines.raw(";;");
    lines.text(c[3]);
    lines.raw(";");
    lines.text(c[4]);
    lines.raw(";;");
    lines.text(c[5]);
    lines.raw(";");
    lines.end();
  }
  auto put = [&](std::string_view name, std::string_view value) {
    if (value.empty()) return;
    lines.begin(name);
    lines.text(value);
    lines.end();
  };
  put("TEL;TYPE=home", c[6]);
  put("TEL;TYPE=work", c[7]);
  put("TEL;TYPE=cell", c[8]);
  put("TEL;TYPE=fax", c[17]);
  put("EMAIL", c[9]);
  if (!c[18].empty() && c[18] != kUrlPlaceholder) {
    lines.begin("URL");
    lines.verbatim(c[18]);
    lines.end();
  }
  put("ORG", c[15]);
  put("TITLE", c[16]);
  if (std::string bday = dateValue(c[10], c[11], c[12]); !bday.empty()) {
    lines.begin("BDAY");
    lines.raw(bday);
    lines.end();
  }
  if (std::string nameday = dateValue(c[13], c[14], {}); !nameday.empty()) {
    lines.begin("X-ALMANOX-NAMEDAY");
    lines.raw(nameday);
    lines.end();
  }
  put("X-ALMANOX-REGISTERED", c[20]);
  if (!c[kNotesField].empty()) put("NOTE", unescapeNotes(c[kNotesField]));
  lines.line("END:VCARD");
}

}  // namespace

std::string writeCard(const RecordView& c, std::string_view uid) {
  std::string out;
  {
    ContentLines lines(out);
    putCard(lines, c, uid);
  }
  return out;
}

std::string writeCards(const Store& store) {
  std::vector<std::string> uids = recordUids(store.contacts, RecordKind::contact);
  std::string out;
  {
    ContentLines lines(out);
    for (int slot = 1; slot <= kSlots; ++slot) {
      if (store.contacts.isEmpty(slot)) continue;
      putCard(lines, store.contacts.view(slot), uids[static_cast<std::size_t>(slot)]);
    }
  }
  return out;
}

std::string contentLine(std::string_view name, std::string_view cp1253, bool escape) {
  std::string out;
  {
    ContentLines lines(out);
    lines.begin(name);
    if (escape) {
      lines.text(cp1253);
    } else {
      lines.verbatim(cp1253);
    }
    lines.end();
  }
  return out;
}

}  // namespace almanox::vcard::reference
