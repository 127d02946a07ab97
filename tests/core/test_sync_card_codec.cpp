// The sync's card codec on cards as phones, mail programs and servers write
// them: an edit here changes only the properties (and the components) of
// the fields that changed, with their parameters, and every other line of
// the server's card stays byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "contacts/vcard.h"
#include "online/sync_codecs.h"
#include "store/cp1253.h"

namespace almanox::sync {
namespace {

const char* const kCorpus[] = {
    // A phone's 3.0: untyped and quoted-list telephones, a name prefix and
    // suffix, an address of all seven components, a photo.
    "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Phone//EN\r\nUID:c1\r\n"
    "N:Παπαδόπουλος;Γιώργος;;Δρ.;Jr.\r\nFN:Δρ. Γιώργος Παπαδόπουλος Jr.\r\n"
    "TEL:2105550002\r\nTEL;TYPE=\"WORK,VOICE\":2105550003\r\n"
    "TEL;TYPE=CELL;TYPE=pref:6901112222\r\nEMAIL;TYPE=INTERNET,HOME:gp@example.gr\r\n"
    "ADR;TYPE=home:PO 1;Flat 2;Ερμού 5;Αθήνα;Αττική;10563;Ελλάδα\r\n"
    "NICKNAME:Γιωργάκης\r\nCATEGORIES:Φίλοι,Δουλειά\r\n"
    "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsL\r\n"
    " DBkSEw8UHRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/2wBDAQkJCQwLDBgN\r\n"
    "REV:20240101T000000Z\r\nEND:VCARD\r\n",
    // Apple's 3.0: grouped telephones with labels, an escaped URL, a
    // birthday without a year.
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane;;;\r\nFN:Jane Doe\r\nORG:Acme\\; Division 3;\r\n"
    "item1.TEL;type=pref:+30 210 555 0001\r\nitem1.X-ABLabel:Grandma's\r\n"
    "item2.TEL:+30 690 555 0002\r\nitem2.X-ABLabel:_$!<Mobile>!$_\r\n"
    "item3.URL;type=pref:http\\://example.com\r\nitem3.X-ABLabel:_$!<HomePage>!$_\r\n"
    "BDAY;X-APPLE-OMIT-YEAR=1604:1604-03-14\r\nX-ABUID:5B2C@ABPerson\r\nEND:VCARD\r\n",
    // A mail program's 4.0: telephones as tel: URIs with PREF, notes.
    "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:4f3a\r\nFN:John Smith\r\nN:Smith;John;Paul;;\r\n"
    "TEL;VALUE=uri;TYPE=home;PREF=1:tel:+1-555-0100\r\nTEL;VALUE=uri;TYPE=fax:tel:+1-555-0199\r\n"
    "EMAIL;PREF=1:JS@example.org\r\nTITLE:Head of sales\r\nNOTE:line one\\nline two\r\n"
    "CATEGORIES:work\r\nX-CUSTOM;X-PARAM=1:keep me\r\nEND:VCARD\r\n",
    // A company's card with LF line ends.
    "BEGIN:VCARD\nVERSION:3.0\nN:;;;;\nFN:Acme\nORG:Acme\nTEL;TYPE=WORK:210 1\n"
    "NICKNAME:ACME\nEND:VCARD\n",
};

struct Line {
  std::string raw;   // as written, with its folds and line end
  std::string head;  // before the value
  std::string name;  // upper case, no group
  std::string value;
};

std::vector<Line> linesOf(const std::string& card) {
  std::vector<Line> out;
  std::size_t i = 0;
  while (i < card.size()) {
    std::size_t end = card.find('\n', i);
    end = end == std::string::npos ? card.size() : end + 1;
    std::string physical = card.substr(i, end - i);
    i = end;
    std::string text = physical;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text[0] == ' ' && !out.empty()) {
      out.back().raw += physical;
      out.back().value += text.substr(1);
      continue;
    }
    Line line;
    line.raw = physical;
    std::size_t colon = 0;
    bool quoted = false;
    for (; colon < text.size(); ++colon) {
      if (text[colon] == '"') quoted = !quoted;
      if (text[colon] == ':' && !quoted) break;
    }
    line.head = text.substr(0, colon);
    line.value = colon < text.size() ? text.substr(colon + 1) : std::string();
    std::string name = line.head.substr(0, line.head.find(';'));
    if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(dot + 1);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    line.name = name;
    out.push_back(line);
  }
  return out;
}

std::string digitsOf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out += c;
  }
  return out;
}

human read(const std::string& card) {
  ContactCodec codec;
  std::string uid;
  bool exact = true;
  std::optional<human> record = codec.fromItem(card, uid, exact);
  EXPECT_TRUE(record.has_value()) << card;
  return record.value_or(human{});
}

std::string cp(std::string_view utf8) { return cp1253::fromUtf8(utf8).bytes; }

TEST(SyncCardCodec, AnEditChangesOnlyTheLinesOfTheFieldsThatChangedKeepingTheirParameters) {
  // The fields an edit may touch, each with the property names it lives in.
  struct Editable {
    std::vector<int> fields;
    std::vector<const char*> names;
  };
  const Editable kEditable[] = {
      {{1}, {"N", "FN"}}, {{2}, {"N", "FN"}}, {{3}, {"ADR"}},          {{4}, {"ADR"}},
      {{5}, {"ADR"}},     {{6}, {"TEL"}},     {{7}, {"TEL"}},          {{8}, {"TEL"}},
      {{17}, {"TEL"}},    {{9}, {"EMAIL"}},   {{15}, {"ORG", "FN"}},   {{16}, {"TITLE"}},
      {{18}, {"URL"}},    {{19}, {"NOTE"}},   {{10, 11, 12}, {"BDAY"}}};
  const char* const kValues[] = {"Νέα τιμή",   "Smith, Jones",    "a\\b", "x; y", "Ωμέγα 12",
                                 "2109990000", "+30 694 000 0000"};
  std::mt19937 random(2027);
  auto below = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  int merged = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::string card = kCorpus[below(std::size(kCorpus))];
    const human before = read(card);
    human slot = before;
    std::set<std::string> editedNames;
    std::set<std::string> oldNumbers;  // digits of telephones edited
    const std::size_t edits = 1 + below(3);
    bool bdayUncarried = false;
    for (std::size_t e = 0; e < edits; ++e) {
      const Editable& what = kEditable[below(std::size(kEditable))];
      const bool isName = what.fields[0] <= 2;
      const bool clear = !isName && below(5) == 0;
      if (what.fields[0] == 10) {
        const int pick = static_cast<int>(below(3));
        slot[10] = pick == 2 ? "31" : "5";
        slot[11] = pick == 2 ? "2" : "6";
        slot[12] = pick == 1 ? "" : pick == 2 ? "1990" : "1977";
        bdayUncarried = pick == 2 && !clear;
        if (clear) slot[10] = slot[11] = slot[12] = "";
      } else {
        for (int field : what.fields) {
          if (field >= 6 && field <= 8) oldNumbers.insert(digitsOf(before[field]));
          if (field == 17) oldNumbers.insert(digitsOf(before[field]));
          slot[field] = clear ? std::string() : cp(kValues[below(std::size(kValues))]);
          // Two fields of one number read back as one: each its own.
          const bool telephone = (field >= 6 && field <= 8) || field == 17;
          if (telephone && !clear) slot[field] += std::to_string(field);
        }
      }
      if (!(what.fields[0] == 10 && bdayUncarried && !clear)) {
        for (const char* name : what.names) editedNames.insert(name);
      }
    }
    slot[kChecksumField] = recordChecksum(slot);
    std::string said;
    for (int field = 1; field < kChecksumField; ++field) {
      if (slot[field] != before[field]) {
        said += std::to_string(field) + "=[" + cp1253::toUtf8(slot[field]) + "] ";
      }
    }
    SCOPED_TRACE("round " + std::to_string(round) + ": " + said + "\n" + card);
    const std::string out = mergeIntoCard(card, slot, "uid");
    ASSERT_FALSE(out.empty()) << "the merge did not read back as the slot";
    ++merged;
    // Every line of a property no changed field lives in is there as the
    // server wrote it, in the same order; so is every telephone not edited.
    const std::vector<Line> original = linesOf(card);
    const std::vector<Line> result = linesOf(out);
    std::size_t at = 0;
    for (const Line& line : original) {
      if (line.name == "REV") continue;
      const bool editedTel = line.name == "TEL" && oldNumbers.count(digitsOf(line.value)) > 0;
      const bool mayChange = editedNames.count(line.name) > 0 && (line.name != "TEL" || editedTel);
      auto found = std::find_if(result.begin() + static_cast<long>(at), result.end(),
                                [&](const Line& l) { return l.raw == line.raw; });
      if (!mayChange) {
        ASSERT_NE(found, result.end()) << "lost or changed: " << line.raw << "in\n" << out;
        at = static_cast<std::size_t>(found - result.begin()) + 1;
        continue;
      }
      // An edited line keeps its group and parameters unless it was emptied.
      if (found != result.end()) continue;
      const bool kept = std::any_of(result.begin(), result.end(),
                                    [&](const Line& l) { return l.head == line.head; });
      bool emptied = true;
      for (const Editable& what : kEditable) {
        if (std::find(what.names.begin(), what.names.end(), line.name) == what.names.end())
          continue;
        for (int field : what.fields) emptied = emptied && slot[field].empty();
      }
      if (line.name == "TEL") emptied = !kept;
      EXPECT_TRUE(kept || emptied) << "the parameters of " << line.raw << "are gone in\n" << out;
    }
    // It reads back as the slot, but for a birthday the card cannot carry,
    // which reads as the server had it.
    const human after = read(out);
    for (int field = 1; field < kChecksumField; ++field) {
      const bool carried = !(bdayUncarried && field >= 10 && field <= 12);
      EXPECT_EQ(after[field], carried ? slot[field] : before[field]) << "field " << field;
    }
    // The revision says it changed, and only when something did.
    bool changed = false;
    for (int field = 1; field < kChecksumField; ++field) {
      const bool carried = !(bdayUncarried && field >= 10 && field <= 12);
      changed = changed || (carried && slot[field] != before[field]);
    }
    if (!changed) {
      EXPECT_EQ(out, card);
    }
    if (changed && card.find("REV:") != std::string::npos) {
      EXPECT_EQ(out.find("REV:20240101T000000Z"), std::string::npos) << out;
    }
  }
  EXPECT_EQ(merged, 3000);
}

TEST(SyncCardCodec, ARenameKeepsThePrefixAndSuffixInTheirPlacesAndInTheShownName) {
  human slot = read(kCorpus[0]);
  slot[2] = cp("Νίκος");
  slot[kChecksumField] = recordChecksum(slot);
  const std::string out = mergeIntoCard(kCorpus[0], slot, "c1");
  EXPECT_NE(out.find("\r\nN:Παπαδόπουλος;Νίκος;;Δρ.;Jr.\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\r\nFN:Δρ. Νίκος Παπαδόπουλος Jr.\r\n"), std::string::npos) << out;
}

// The fields the random edits leave alone, the registration stamp and the
// name day, are set, changed and cleared on their own lines, and what the
// card holds beside them stays.
TEST(SyncCardCodec, TheStampAndTheNameDayGoToTheirOwnLines) {
  const std::string card =
      "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:s1\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\n"
      "X-ALMANOX-REGISTERED:01/02/2020 10:00:00\r\nX-ALMANOX-NAMEDAY:--0101\r\n"
      "CATEGORIES:keep\r\nEND:VCARD\r\n";
  const std::string noNameDay =
      "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:s2\r\nN:Lee;Ann;;;\r\nEND:VCARD\r\n";
  struct Case {
    const char* what;
    const std::string& card;
    std::string stamp, day, month;
    const char* line;  // the line the card then holds, or a name it no longer holds
    bool held;
  };
  const Case cases[] = {
      {"a new stamp", card, "24/12/2026 09:15:42", "1", "1",
       "\r\nX-ALMANOX-REGISTERED:24/12/2026 09:15:42\r\n", true},
      {"no stamp", card, "", "1", "1", "X-ALMANOX-REGISTERED", false},
      {"another name day", card, "01/02/2020 10:00:00", "21", "5",
       "\r\nX-ALMANOX-NAMEDAY:--0521\r\n", true},
      {"no name day", card, "01/02/2020 10:00:00", "", "", "X-ALMANOX-NAMEDAY", false},
      {"a first name day", noNameDay, "", "6", "12", "\r\nX-ALMANOX-NAMEDAY:--1206\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    human slot = read(c.card);
    slot[20] = c.stamp;
    slot[13] = c.day;
    slot[14] = c.month;
    slot[kChecksumField] = recordChecksum(slot);
    const std::string out = mergeIntoCard(c.card, slot, "s1");
    ASSERT_FALSE(out.empty()) << "the merge did not read back as the slot";
    EXPECT_EQ(out.find(c.line) != std::string::npos, c.held) << out;
    if (&c.card == &card) {
      EXPECT_NE(out.find("\r\nCATEGORIES:keep\r\n"), std::string::npos) << out;
    }
    const human after = read(out);
    for (int field = 1; field < kChecksumField; ++field) {
      EXPECT_EQ(after[field], slot[field]) << "field " << field;
    }
  }
}

TEST(SyncCardCodec, WhatAServerOnlyReEncodesIsNoChangeAndACompanyIsNoLastName) {
  // A server that writes the escaped semicolon of a company bare.
  const std::string mine =
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Acme\\; Division 3\r\nN:;;;;\r\n"
      "ORG:Acme\\; Division 3\r\nEND:VCARD\r\n";
  const std::string reEncoded =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Acme\\; Division 3\r\nN:;;;;\r\n"
      "ORG:Acme; Division 3\r\nEND:VCARD\r\n";
  const human a = read(mine);
  const human b = read(reEncoded);
  for (int field = 1; field <= kFields; ++field) EXPECT_EQ(a[field], b[field]) << field;
  EXPECT_EQ(a[1], "");
  EXPECT_EQ(cp1253::toUtf8(a[15]), "Acme; Division 3");
  // The organiser's own card of a contact that holds only a company.
  human company;
  company[15] = cp("Almanox Ltd");
  const human back = read(ContactCodec().toItem(company, "u", std::string()));
  EXPECT_EQ(back[1], "");
  EXPECT_EQ(back[15], company[15]);
}

TEST(SyncCardCodec, ALineBreakFromTheServerComesInAsABlankAndItsLineStaysUnlessEdited) {
  const std::string card =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nFN:Ann Lee\r\n"
      "ADR;TYPE=home:;;Main St 1\\nFlat 3;Athens;;111;\r\nEMAIL:ann@example.org\r\nEND:VCARD\r\n";
  ContactCodec codec;
  std::string uid;
  bool exact = true;
  std::optional<human> record = codec.fromItem(card, uid, exact);
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)[3], "Main St 1 Flat 3");
  EXPECT_FALSE(exact);
  human slot = *record;
  slot[9] = "ann@example.net";
  slot[kChecksumField] = recordChecksum(slot);
  const std::string out = codec.toItem(slot, uid, card);
  EXPECT_NE(out.find("ADR;TYPE=home:;;Main St 1\\nFlat 3;Athens;;111;\r\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("EMAIL:ann@example.net\r\n"), std::string::npos) << out;
  // Edited, the street goes up as the field holds it.
  slot[3] = "Main St 2";
  const std::string edited = codec.toItem(slot, uid, card);
  EXPECT_NE(edited.find("ADR;TYPE=home:;;Main St 2;Athens;;111;\r\n"), std::string::npos) << edited;
}

TEST(SyncCardCodec, TellsWhichFieldsACardCannotCarry) {
  const ContactCodec codec;
  human slot;
  slot[1] = "X";
  slot[10] = "31";
  slot[11] = "2";
  slot[12] = "1990";
  slot[18] = std::string(vcard::kUrlPlaceholder);
  for (int field : {10, 11, 12, 18}) EXPECT_FALSE(codec.carries(slot, field)) << field;
  EXPECT_TRUE(codec.carries(slot, 1));
  slot[10] = "28";
  EXPECT_TRUE(codec.carries(slot, 10));
  slot[12] = "19x0";  // a year that is not one: the day and month still go
  EXPECT_TRUE(codec.carries(slot, 10));
  EXPECT_FALSE(codec.carries(slot, 12));
  slot[13] = "30";
  slot[14] = "2";
  EXPECT_FALSE(codec.carries(slot, 13));
}

// What a merge takes over from the dropped card: the lines the kept card
// does not hold and the fields do not carry, each once.
TEST(SyncCardCodec, AMergedCardTakesOnlyWhatTheOtherCardHeldBeyondTheFields) {
  const std::string kept =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:kept\r\nN:Doe;Jane;;;\r\nFN:Jane Doe\r\n"
      "TEL;TYPE=CELL:+30 690 000 0001\r\nEMAIL:jane@a.example\r\n"
      "item1.URL:http://a.example\r\nitem1.X-ABLabel:home\r\nEND:VCARD\r\n";
  const std::string dropped =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:dropped\r\nX-ABUID:dropped-ab\r\nN:Doe;Janet;;;\r\n"
      "FN:Janet Doe\r\nTEL;TYPE=CELL:+306900000001\r\nTEL;TYPE=CELL:6900000009\r\n"
      "EMAIL:JANE@A.EXAMPLE\r\nEMAIL:jd@b.example\r\nitem1.TEL;TYPE=CELL:2100000000\r\n"
      "item1.X-ABLabel:boat\r\nitem2.X-ABLabel:villa\r\nitem2.TEL;TYPE=HOME:2101111111\r\n"
      "CATEGORIES:Friends\r\n"
      "NICKNAME:Jay\r\nNOTE:dropped note\r\nEND:VCARD\r\n";
  ContactCodec codec;
  const std::string merged = codec.withPropertiesOf(kept, dropped);
  auto count = [&](const std::string& needle) {
    int n = 0;
    for (std::size_t at = merged.find(needle); at != std::string::npos;
         at = merged.find(needle, at + 1))
      ++n;
    return n;
  };
  struct Case {
    const char* line;
    int times;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"6900000009", 1},     // a second mobile of its own
           {"+306900000001", 0},  // the same number written otherwise: not doubled
           {"jd@b.example", 1},   // a second e-mail
           {"EMAIL", 2},          // the same e-mail in capitals: not doubled
           {"CATEGORIES:Friends", 1},
           {"NICKNAME:Jay", 1},
           {"2100000000", 1},            // grouped, with its label
           {"X-ABLabel:boat", 1},        // under a group of its own
           {"item1.X-ABLabel:home", 1},  // the kept card's group as it was
           {"UID:dropped", 0},           // the other card's bookkeeping
           {"X-ABUID", 0},
           {"Janet", 0},  // the fields' values are the merged slot's
           {"dropped note", 0},
           {"2101111111", 0},  // it would become the home telephone field,
           {"villa", 0},       // and its label goes with it
       }) {
    EXPECT_EQ(count(c.line), c.times) << c.line << "\n" << merged;
  }
  EXPECT_EQ(merged.find("merged1.TEL;TYPE=CELL:2100000000") != std::string::npos, true) << merged;
  std::string uid;
  bool exact = true;
  EXPECT_EQ(codec.fromItem(merged, uid, exact)->fields, codec.fromItem(kept, uid, exact)->fields);
  EXPECT_EQ(uid, "kept");
  // Nothing to take over: the kept card as it was, byte for byte.
  EXPECT_EQ(codec.withPropertiesOf(kept, kept), kept);
}

}  // namespace
}  // namespace almanox::sync
