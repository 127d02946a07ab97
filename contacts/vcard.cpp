#include "contacts/vcard.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>

#include "store/content_line.h"
#include "store/cp1253.h"
#include "store/date.h"
#include "store/uid.h"

namespace almanox::vcard {
namespace {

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

bool carries(const RecordView& c, int field) {
  switch (field) {
    case 10:
    case 11:
    case 12: {
      if (c[10].empty() && c[11].empty() && c[12].empty()) return true;
      const std::string bday = dateValue(c[10], c[11], c[12]);
      if (bday.empty()) return false;
      // A year that is not a number, or makes no date with the day, is left out.
      return field != 12 || c[12].empty() || bday[0] != '-';
    }
    case 13:
    case 14:
      return (c[13].empty() && c[14].empty()) || !dateValue(c[13], c[14], {}).empty();
    case 18:
      return c[18] != kUrlPlaceholder;
    default:
      return field >= 1 && field <= 20;
  }
}

std::string writeCard(const RecordView& c, std::string_view uid) {
  std::string out;
  {
    ContentLines lines(out);
    putCard(lines, c, uid);
  }
  return out;
}

int usedContacts(const Store& store) {
  int used = 0;
  for (int slot = 1; slot <= kSlots; ++slot) used += store.contacts.isEmpty(slot) ? 0 : 1;
  return used;
}

void writeCards(const Store& store, const std::function<void(std::string_view)>& sink) {
  std::vector<std::string> uids = recordUids(store.contacts, RecordKind::contact);
  constexpr std::size_t kPiece = std::size_t{1} << 19;
  std::string buffer;
  buffer.reserve(kPiece + 8192);
  {
    ContentLines lines(buffer);
    for (int slot = 1; slot <= kSlots; ++slot) {
      if (store.contacts.isEmpty(slot)) continue;
      putCard(lines, store.contacts.view(slot), uids[static_cast<std::size_t>(slot)]);
      lines.drainInto(sink, kPiece);
    }
    lines.drainInto(sink, 1);
  }
}

std::string writeCards(const Store& store) {
  std::string out;
  writeCards(store, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

}  // namespace almanox::vcard
