// The vCard reader against the reader it replaced (kept in
// vcard_reference.cpp): random cards, and random and real files with bytes
// changed, read through both (ours whole and in pieces of random sizes)
// must give the same cards, field for field, with the same report of what
// cannot be held and the same problems.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "contacts/vcard.h"
#include "support.h"
#include "tests/core/vcard_reference.h"

namespace almanox {
namespace {

using Random = std::mt19937;

std::size_t below(Random& random, std::size_t n) {
  return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
}
bool chance(Random& random, int percent) { return static_cast<int>(below(random, 100)) < percent; }

template <typename T, std::size_t N>
const T& pick(Random& random, const T (&choices)[N]) {
  return choices[below(random, N)];
}

// Texts of every kind a value meets: Latin, Greek, what the code page has
// outside Greek, what it does not have, escapes and separators, broken
// UTF-8, the code page's own bytes.
std::string word(Random& random) {
  static const char* const kWords[] = {"Smith",
                                       "John",
                                       "Παπαδόπουλος",
                                       "Γιώργος",
                                       "Ελένη",
                                       "ΑΘΗΝΑ",
                                       "€ 20",
                                       "“quoted”",
                                       "a–b",
                                       "Москва",
                                       "日本",
                                       "😀",
                                       "a\\,b",
                                       "a\\;b",
                                       "a\\\\b",
                                       "line\\nnext",
                                       "x\\Ny",
                                       "\\",
                                       "",
                                       " ",
                                       "a,b",
                                       "tel:210",
                                       "+30 690 111 2222",
                                       "210-555",
                                       "data:image/png",
                                       "mobile",
                                       "cell",
                                       "\xC1\xEB",
                                       "\xFF",
                                       "\xCE",
                                       "\xE2\x82",
                                       "%41",
                                       "=41",
                                       "=",
                                       "\"",
                                       "individual",
                                       "19800314",
                                       "--0314",
                                       "1980-03-14",
                                       "--0230",
                                       "2001-02-29",
                                       "19750228T1000",
                                       "iPhone",
                                       "_$!<Mobile>!$_",
                                       "_$!<HomeFAX>!$_",
                                       "WORK",
                                       "home"};
  std::string out = pick(random, kWords);
  if (chance(random, 20)) out += pick(random, kWords);
  return out;
}

std::string value(Random& random) {
  std::string out;
  const std::size_t parts = below(random, 9);
  for (std::size_t i = 0; i < parts; ++i) {
    if (i > 0) out += chance(random, 80) ? ";" : ",";
    if (chance(random, 75)) out += word(random);
  }
  if (parts == 0 && chance(random, 70)) out = word(random);
  return out;
}

std::string params(Random& random) {
  static const char* const kParams[] = {";TYPE=home",
                                        ";TYPE=work",
                                        ";TYPE=cell",
                                        ";TYPE=fax",
                                        ";TYPE=CELL,VOICE",
                                        ";TYPE=\"voice,home\"",
                                        ";type=Mobile",
                                        ";TYPE=iphone",
                                        ";TYPE=pref",
                                        ";PREF=1",
                                        ";HOME",
                                        ";WORK;VOICE",
                                        ";CELL;PREF",
                                        ";FAX",
                                        ";INTERNET",
                                        ";TYPE=",
                                        ";TYPE=a,,b",
                                        ";CHARSET=UTF-8",
                                        ";CHARSET=utf8",
                                        ";CHARSET=US-ASCII",
                                        ";CHARSET=windows-1253",
                                        ";CHARSET=CP1253",
                                        ";CHARSET=ISO-8859-7",
                                        ";CHARSET=ISO-8859-1",
                                        ";CHARSET=latin1",
                                        ";CHARSET=KOI8-R",
                                        ";CHARSET=",
                                        ";ENCODING=QUOTED-PRINTABLE",
                                        ";QUOTED-PRINTABLE",
                                        ";ENCODING=BASE64",
                                        ";ENCODING=b",
                                        ";BASE64",
                                        ";8BIT",
                                        ";X-APPLE-OMIT-YEAR=1604",
                                        ";X-APPLE-OMIT-YEAR=1980",
                                        ";VALUE=uri",
                                        ";LABEL=\"a:b;c\"",
                                        ";X-X=\"q\"",
                                        ";"};
  std::string out;
  const std::size_t count = below(random, 4);
  for (std::size_t i = 0; i < count; ++i) out += pick(random, kParams);
  return out;
}

std::string quotedPrintable(std::string_view text, Random& random) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  std::size_t run = 0;
  for (unsigned char c : text) {
    if (c >= 0x80 || c == '=' || chance(random, 10)) {
      out += '=';
      out += kHex[c >> 4];
      out += chance(random, 5) ? 'g' : kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
    if (++run > 20 && chance(random, 10)) {
      out += "=\r\n";  // a soft break
      run = 0;
    }
  }
  if (chance(random, 5)) out += '=';
  return out;
}

// Folds a line at random places, with a blank or a tab.
std::string folded(const std::string& line, Random& random) {
  if (!chance(random, 20) || line.size() < 4) return line;
  std::string out;
  std::size_t pos = 0;
  while (line.size() - pos > 3) {
    std::size_t take = 1 + below(random, line.size() - pos - 1);
    out += line.substr(pos, take);
    out += chance(random, 80) ? "\r\n " : "\n\t";
    pos += take;
  }
  return out + line.substr(pos);
}

std::string card(Random& random) {
  static const char* const kNames[] = {"N",
                                       "FN",
                                       "ADR",
                                       "TEL",
                                       "TEL",
                                       "TEL",
                                       "EMAIL",
                                       "URL",
                                       "ORG",
                                       "TITLE",
                                       "ROLE",
                                       "NOTE",
                                       "NOTE",
                                       "BDAY",
                                       "UID",
                                       "KIND",
                                       "PHOTO",
                                       "NICKNAME",
                                       "X-CUSTOM",
                                       "X-ALMANOX-NAMEDAY",
                                       "X-ALMANOX-REGISTERED",
                                       "X-ABLabel",
                                       "REV",
                                       "PRODID",
                                       "VERSION",
                                       "CLIENTPIDMAP",
                                       "X-ABUID",
                                       "SOURCE",
                                       "tel",
                                       "n",
                                       "Email",
                                       "BEGIN",
                                       "END",
                                       "AGENT"};
  static const char* const kVersions[] = {"2.1", "3.0", "4.0", "5", ""};
  const char* eol = chance(random, 80) ? "\r\n" : "\n";
  std::string out = std::string("BEGIN:VCARD") + eol;
  if (chance(random, 90)) out += std::string("VERSION:") + pick(random, kVersions) + eol;
  const std::size_t properties = below(random, 16);
  for (std::size_t i = 0; i < properties; ++i) {
    std::string line;
    if (chance(random, 15))
      line += chance(random, 50) ? "item1." : (chance(random, 50) ? "ITEM2." : "x.y.");
    line += pick(random, kNames);
    std::string p = params(random);
    line += p;
    line += ':';
    std::string v = value(random);
    if (p.find("QUOTED-PRINTABLE") != std::string::npos && chance(random, 80)) {
      v = quotedPrintable(v, random);
    }
    line += v;
    out += folded(line, random) + eol;
    if (chance(random, 3)) out += eol;  // an empty line
    if (chance(random, 2)) out += std::string("a line without a colon") + eol;
    if (chance(random, 2)) {
      // 2.1's AGENT card inside the card, or a card whose end is missing.
      if (chance(random, 50)) out += std::string("AGENT:") + eol;
      out += std::string("BEGIN:VCARD") + eol + "N:Agent;A" + eol + "END:VCARD" + eol;
    }
  }
  if (chance(random, 95)) out += std::string(chance(random, 90) ? "END:VCARD" : "end:vcard") + eol;
  return out;
}

std::string file(Random& random) {
  std::string out = chance(random, 10) ? "\xEF\xBB\xBF" : "";
  if (chance(random, 5)) out += "garbage before\r\n";
  const std::size_t cards = 1 + below(random, 4);
  for (std::size_t i = 0; i < cards; ++i) out += card(random);
  if (chance(random, 5)) out += "END:VCARD\r\n";
  return out;
}

// A few bytes changed, put in, cut out or repeated, with a leaning to
// those that mean something to the reader.
std::string mutated(std::string text, Random& random) {
  static const char kBytes[] = {':', ';', '=',    '\\',   '"',    '\n',   '\r', ' ', '\t', ',',
                                '.', 'Q', '\xCE', '\xC2', '\x80', '\xFF', 'a',  '-', 'T'};
  const std::size_t changes = 1 + below(random, 6);
  for (std::size_t i = 0; i < changes && !text.empty(); ++i) {
    const std::size_t at = below(random, text.size());
    switch (below(random, 5)) {
      case 0:
        text[at] = pick(random, kBytes);
        break;
      case 1:
        text.insert(text.begin() + static_cast<long>(at), pick(random, kBytes));
        break;
      case 2:
        text.erase(at, 1 + below(random, 8));
        break;
      case 3:
        text.insert(at, text.substr(below(random, text.size()), below(random, 40)));
        break;
      default:
        text[at] = static_cast<char>(below(random, 256));
    }
  }
  return text;
}

std::string describe(const vcard::ParsedFile& parsed) {
  std::string out;
  for (const std::string& problem : parsed.problems) out += "problem: " + problem + "\n";
  for (const vcard::Card& c : parsed.cards) {
    out += "card at " + std::to_string(c.line) + " version [" + c.version + "] uid [" + c.uid +
           "] name [" + c.name + "]\n";
    for (int field = 1; field <= kFields; ++field) {
      if (!c.record[field].empty())
        out += "  " + std::to_string(field) + ": " + c.record[field] + "\n";
    }
    for (const vcard::Unheld& u : c.unheld) {
      out += "  unheld " + u.property + " [" + u.value + "] " + u.reason + "\n";
    }
    for (const vcard::Unheld& u : c.changed) {
      out += "  changed " + u.property + " [" + u.value + "] " + u.reason + "\n";
    }
    if (c.readAsCodePage) out += "  read as code page 1253\n";
    if (!c.nameHeld) out += "  name not held\n";
  }
  return out;
}

// `bytes` read in pieces of random sizes, some a byte long, some whole.
vcard::ParsedFile streamed(const std::string& bytes, Random& random) {
  vcard::ParsedFile parsed;
  vcard::CardStream stream([&parsed](vcard::Card& c) { parsed.cards.push_back(std::move(c)); },
                           parsed.problems);
  const std::size_t most = chance(random, 30) ? 4 : 1 + below(random, 300);
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t size = std::min(bytes.size() - at, 1 + below(random, most));
    stream.feed(std::string_view(bytes).substr(at, size));
    at += size;
  }
  stream.finish();
  return parsed;
}

// Whether both readers read `bytes` alike, whole and in pieces; on a
// difference, says so once with the file and both readings.
bool sameReading(const std::string& bytes, const std::string& label, Random& random) {
  const std::string reference = describe(vcard::reference::parseCards(bytes));
  const std::string ours = describe(vcard::parseCards(bytes));
  EXPECT_EQ(ours, reference) << label << "\nfile:\n" << bytes;
  const std::string inPieces = describe(streamed(bytes, random));
  EXPECT_EQ(inPieces, reference) << label << " read in pieces\nfile:\n" << bytes;
  return ours == reference && inPieces == reference;
}

TEST(VcardReader, ReadsRandomCardsAsTheReaderItReplaced) {
  Random random(20261224);
  int checked = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string bytes = file(random);
    if (!sameReading(bytes, "random file " + std::to_string(i), random)) return;
    if (!sameReading(mutated(bytes, random), "mutated random file " + std::to_string(i), random)) {
      return;
    }
    checked += 2;
  }
  EXPECT_EQ(checked, 8000);
}

TEST(VcardReader, ReadsChangedRealFilesAsTheReaderItReplaced) {
  std::vector<std::string> files;
  for (const char* name :
       {"phone21_utf8.vcf", "phone21_cp1253.vcf", "folded30_lf.vcf", "grouped40.vcf"}) {
    files.push_back(test::readFixture(std::string("vcard/") + name));
  }
  // An export of the organiser's own, as import-vcard reads it most.
  auto store = std::make_unique<Store>();
  human r;
  r[1] = "\xD0\xE1\xF0\xE1\xE4\xFC\xF0\xEF\xF5\xEB\xEF\xF2";
  r[2] = "\xC3\xE9\xFE\xF1\xE3\xEF\xF2";
  r[3] = "\xD4\xF3\xE9\xEC\xE9\xF3\xEA\xDE 194";
  r[4] = "\xC7\xF1\xDC\xEA\xEB\xE5\xE9\xEF";
  r[5] = "16531";
  r[6] = "2105722772";
  r[7] = "2106181483";
  r[8] = "6995898654";
  r[9] = "contact35@example.gr";
  r[10] = "14";
  r[11] = "10";
  r[12] = "1958";
  r[13] = "14";
  r[14] = "1";
  r[15] = "Acme; Inc, \\ Sales";
  r[16] = "\xC4\xE9\xE5\xF5\xE8\xF5\xED\xF4\xDE\xF2";
  r[17] = "2100597682";
  r[18] = "http://example.gr/a,b";
  r[19] = escapeNotes("\x80 20\r\nline two; with, marks\r\n" + std::string(200, 'x'));
  r[20] = "15/07/2017 21:57:04";
  r[21] = recordChecksum(r);
  store->contacts.setRecord(1, r);
  r[1] = "Brown";
  r[19].clear();
  store->contacts.setRecord(2, r);
  store->contactCount = 2;
  files.push_back(vcard::writeCards(*store));
  Random random(1253);
  for (const std::string& bytes : files) ASSERT_TRUE(sameReading(bytes, "file as it is", random));
  for (int i = 0; i < 3000; ++i) {
    const std::string& original = files[static_cast<std::size_t>(i) % files.size()];
    if (!sameReading(mutated(original, random), "changed file " + std::to_string(i), random)) {
      return;
    }
  }
}

}  // namespace
}  // namespace almanox
