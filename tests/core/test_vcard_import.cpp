// The vCard import against cards in the forms real programs write them:
// their line ends and encodings, type lists and labels, values a one-line
// field cannot hold as written, a missing END, 8-bit text without a
// charset, dates without a year, and the doubles rule.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "contacts/transfer.h"
#include "contacts/vcard.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "support.h"

namespace almanox {
namespace {

using test::newStore;

bool validUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    if (lead >= 0xC2 && lead < 0xE0) {
      extra = 1;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      extra = 2;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      extra = 3;
    } else if (lead >= 0x80) {
      return false;
    }
    if (i + extra >= text.size() && extra > 0) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string utf16(std::string_view utf8, bool bigEndian, bool byteOrderMark) {
  std::u32string chars;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) ch = (ch << 6) | (utf8[i + k] & 0x3F);
    chars += ch;
    i += extra + 1;
  }
  std::string out;
  auto unit = [&](char32_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  };
  if (byteOrderMark) unit(0xFEFF);
  for (char32_t ch : chars) {
    if (ch >= 0x10000) {
      unit(0xD800 + ((ch - 0x10000) >> 10));
      unit(0xDC00 + ((ch - 0x10000) & 0x3FF));
    } else {
      unit(ch);
    }
  }
  return out;
}

const std::string kGreekCard =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Παπαδόπουλος;Γιώργος;;;\r\nTEL;TYPE=cell:6901112222\r\n"
    "NOTE:😀\r\nEND:VCARD\r\n";

struct Expect {
  int added;
  std::vector<std::pair<int, std::string>> fields;  // of the first added, UTF-8
  std::vector<std::string> inSummary;               // texts the preview must say
  std::vector<std::string> notInSummary;
};

struct Case {
  const char* what;
  std::string bytes;
  Expect expect;
};

TEST(VcardImport, CardsAsRealProgramsWriteThemComeInWithWhatIsChangedOrLeftOutSaid) {
  const Case cases[] = {
      {"iOS 6 CR CR LF line ends, and a label of the user's",
       test::readFixture("vcard/ios6_crcrlf.vcf"),
       {1,
        {{1, "Doe"}, {2, "Jane"}, {8, "690 555 0002"}, {6, "+30 210 555 0001"}},
        {"its kind \"Grandma's\" has no field; the number is in the home tel field"},
        {"outside any card", "not understood"}}},
      {"CR-only line ends and quoted type lists",
       test::readFixture("vcard/oldmac_cr.vcf"),
       {1, {{1, "Roe"}, {8, "690 555 0003"}, {6, "210 555 0004"}}, {}, {"not understood"}}},
      {"UTF-16 LE with a byte-order mark",
       utf16(kGreekCard, false, true),
       {1, {{1, "Παπαδόπουλος"}, {2, "Γιώργος"}, {8, "6901112222"}}, {"NOTE"}, {}}},
      {"UTF-16 LE without one",
       utf16(kGreekCard, false, false),
       {1, {{1, "Παπαδόπουλος"}, {8, "6901112222"}}, {}, {}}},
      {"UTF-16 BE with one",
       utf16(kGreekCard, true, true),
       {1, {{1, "Παπαδόπουλος"}, {8, "6901112222"}}, {}, {}}},
      {"a line break in a street, a 2.1 address and a title",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nADR;TYPE=home:;;Main St 1\\nFlat 3;Athens;;"
       "111;\r\nTITLE:Head\\nof sales\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lee;Bob\r\nTEL;HOME:1\r\n"
       "ADR;HOME;ENCODING=QUOTED-PRINTABLE:;;Odos 1=0D=0AFloor 2;;;;\r\nEND:VCARD\r\n",
       {2,
        {{3, "Main St 1 Flat 3"}, {16, "Head of sales"}},
        {"3 values come in as close as the fields allow",
         "TITLE: \"Head of sales\" - its line breaks are blanks in the position field",
         "ADR (home): \"Odos 1 Floor 2\""},
        {}}},
      {"a card without END:VCARD ends at the next",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:One;A;;;\r\nTEL:1\r\n"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Two;B;;;\r\nTEL:2\r\nEND:VCARD\r\n",
       {2,
        {{1, "One"}},
        {"The card that begins at line 1 has no END:VCARD; it was read up to line 5"},
        {}}},
      {"2.1's AGENT card stays inside its card",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Boss;C\r\nAGENT:\r\nBEGIN:VCARD\r\nN:Aide;D\r\n"
       "END:VCARD\r\nEND:VCARD\r\n",
       {1, {{1, "Boss"}}, {"AGENT"}, {"has no END"}}},
      {"a pager, with home taken",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Pag;E;;;\r\nTEL;TYPE=home:1\r\nTEL;TYPE=PAGER:2\r\n"
       "END:VCARD\r\n",
       {1,
        {{6, "1"}, {7, "2"}},
        {"TEL (pager): \"2\" - its kind \"pager\" has no field; the number is in the office tel "
         "field"},
        {}}},
      {"Apple's escaped URL, Thunderbird's year 1604, an omitted year",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Url;F;;;\r\nURL:http\\://example.com/a\\,b\r\n"
       "BDAY:16040101\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Url;G;;;\r\nBDAY;X-APPLE-OMIT-YEAR=1604:1604-03-14\r\n"
       "END:VCARD\r\n",
       {2, {{18, "http://example.com/a,b"}, {10, "1"}, {11, "1"}, {12, ""}}, {}, {}}},
      {"a single-space FN beside the name",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN: \r\nN:;;;;\r\nTEL:5\r\nEND:VCARD\r\n",
       {1, {{1, ""}, {2, ""}, {6, "5"}}, {}, {}}},
      {"an FN-only known first name, and an FN-only surname",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Γιώργος\r\nTEL:1\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Παπαδόπουλος\r\nTEL:2\r\nEND:VCARD\r\n",
       {2, {{1, ""}, {2, "Γιώργος"}}, {}, {}}},
      {"a company's own card",
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Acme\\; Division 3\r\nN:;;;;\r\n"
       "ORG:Acme\\; Division 3\r\nEND:VCARD\r\n",
       {1, {{1, ""}, {2, ""}, {15, "Acme; Division 3"}}, {}, {}}},
      {"windows-1253 in a 2.1 card that names no CHARSET",
       test::readFixture("vcard/phone21_bare1253.vcf"),
       {2,
        {{1, "Παπαδόπουλος"}, {2, "Γιώργος"}, {3, "Ερμού 5"}},
        {"2 cards hold text that is not UTF-8 and names no character set; it was read as code "
         "page 1253"},
        {"cannot be held"}}},
      {"two Cyrillic-named people who share an office number",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Иванов;Иван;;;\r\nTEL;TYPE=work:2105550000\r\n"
       "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nN:Петров;Пётр;;;\r\n"
       "TEL;TYPE=work:2105550000\r\nEND:VCARD\r\n",
       {2, {{7, "2105550000"}}, {"Иванов"}, {"already held"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = newStore();
    ImportPlan plan = planImport(*store, c.bytes, "03/01/2027 16:59:37");
    const std::string summary = importSummary(plan);
    EXPECT_TRUE(validUtf8(summary)) << summary;
    EXPECT_EQ(static_cast<int>(plan.toAdd.size()), c.expect.added) << summary;
    if (static_cast<int>(plan.toAdd.size()) != c.expect.added) continue;
    for (const auto& [field, value] : c.expect.fields) {
      EXPECT_EQ(cp1253::toUtf8(plan.toAdd[0][field]), value) << "field " << field << "\n"
                                                             << summary;
    }
    for (const std::string& text : c.expect.inSummary) {
      EXPECT_NE(summary.find(text), std::string::npos) << text << "\n" << summary;
    }
    for (const std::string& text : c.expect.notInSummary) {
      EXPECT_EQ(summary.find(text), std::string::npos) << text << "\n" << summary;
    }
    // What the preview promised is what goes in: nothing a save refuses.
    ImportUndo undo;
    EXPECT_TRUE(addImported(*store, plan, undo).ok());
    EXPECT_TRUE(checkOneLineFields(*store).ok()) << checkOneLineFields(*store).message();
    EXPECT_EQ(store->contactCount, c.expect.added);
    // The same file again adds nothing.
    ImportPlan again = planImport(*store, c.bytes, "03/01/2027 16:59:38");
    EXPECT_EQ(again.toAdd.size(), 0u) << importSummary(again);
  }
}

TEST(VcardImport, TheProgramsOwnExportOfACompanyAndAFirstNameComesBackAsItWent) {
  auto store = newStore();
  human company;
  company[15] = cp1253::fromUtf8("Almanox Ltd").bytes;
  company[7] = "2100000000";
  company[20] = "01/01/2027 10:00:00";
  company[kChecksumField] = recordChecksum(company);
  store->contacts.setRecord(1, company);
  human george;
  george[2] = cp1253::fromUtf8("Γιώργος").bytes;
  george[20] = "01/01/2027 10:00:01";
  george[kChecksumField] = recordChecksum(george);
  store->contacts.setRecord(2, george);
  store->contactCount = 2;
  const std::string file = vcard::writeCards(*store);
  ImportPlan again = planImport(*store, file, "s");
  EXPECT_EQ(again.toAdd.size(), 0u) << importSummary(again);
  EXPECT_EQ(again.doubles.size(), 2u);
  ImportPlan fresh = planImport(*newStore(), file, "s");
  ASSERT_EQ(fresh.toAdd.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const RecordView back = fresh.toAdd[i];
    const int slot = back[15].empty() ? 2 : 1;
    for (int field = 1; field < kChecksumField; ++field) {
      EXPECT_EQ(back[field], store->contacts.field(slot, field)) << "field " << field;
    }
  }
}

TEST(VcardImport, AFileReadInPiecesConvertsUtf16AndCrLineEndsAsAWholeOneDoes) {
  test::TempDir dir;
  for (const std::string& bytes :
       {utf16(kGreekCard + kGreekCard, false, false), test::readFixture("vcard/oldmac_cr.vcf"),
        test::readFixture("vcard/ios6_crcrlf.vcf")}) {
    test::writeFile(dir.file("in.vcf"), bytes);
    auto store = newStore();
    FileRead read;
    ImportPlan inPieces = planImportFile(*store, dir.file("in.vcf"), "s", read);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(importSummary(inPieces), importSummary(planImport(*store, bytes, "s")));
    EXPECT_EQ(inPieces.toAdd.size(), 1u);
  }
  // UTF-16 that is not valid throughout is said, not read as something else.
  std::string broken = utf16(kGreekCard, false, true);
  broken += std::string("\x00\xDC", 2);  // a lone low surrogate
  auto store = newStore();
  ImportPlan plan = planImport(*store, broken, "s");
  EXPECT_EQ(plan.cardsRead, 0);
  ASSERT_EQ(plan.problems.size(), 1u);
  EXPECT_NE(plan.problems[0].find("not valid throughout"), std::string::npos);
}

TEST(VcardImport, DoublesAreJudgedOnTelephonesAndEmailWithoutCase) {
  auto store = newStore();
  human held;
  held[1] = "Smith";
  held[2] = "John";
  held[6] = "210 555 0001";
  held[9] = "John.Smith@Example.org";
  held[20] = "01/01/2027 10:00:00";
  held[kChecksumField] = recordChecksum(held);
  store->contacts.setRecord(1, held);
  store->contactCount = 1;
  auto card = [](const std::string& lines) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith;John;;;\r\n" + lines + "END:VCARD\r\n";
  };
  const struct {
    const char* what;
    std::string lines;
    bool isDouble;
  } cases[] = {
      {"a namesake without e-mail and another telephone", "TEL:210 555 0002\r\n", false},
      {"the same e-mail in other case", "EMAIL:JOHN.SMITH@example.ORG\r\n", true},
      {"the same telephone written otherwise", "TEL;TYPE=work:+210-555-0001\r\n", true},
      {"another e-mail only", "EMAIL:js@example.net\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ImportPlan plan = planImport(*store, card(c.lines), "s");
    EXPECT_EQ(plan.doubles.size(), c.isDouble ? 1u : 0u) << importSummary(plan);
    EXPECT_EQ(plan.toAdd.size(), c.isDouble ? 0u : 1u);
  }
}

TEST(VcardImport, Iso88597UpperHalfGivesItsCodePoints) {
  // The code points of ISO 8859-7:2003 for 0xA0..0xFF; 0 where it has none.
  static const char32_t kTable[96] = {
      0x00A0, 0x2018, 0x2019, 0x00A3, 0x20AC, 0x20AF, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x037A,
      0x00AB, 0x00AC, 0x00AD, 0x0000, 0x2015, 0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x0385,
      0x0386, 0x00B7, 0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F, 0x0390,
      0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397, 0x0398, 0x0399, 0x039A, 0x039B,
      0x039C, 0x039D, 0x039E, 0x039F, 0x03A0, 0x03A1, 0x0000, 0x03A3, 0x03A4, 0x03A5, 0x03A6,
      0x03A7, 0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF, 0x03B0, 0x03B1,
      0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7, 0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC,
      0x03BD, 0x03BE, 0x03BF, 0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7,
      0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, 0x0000};
  static const char kHex[] = "0123456789ABCDEF";
  for (int b = 0xA0; b <= 0xFF; ++b) {
    SCOPED_TRACE(b);
    std::string card = "BEGIN:VCARD\r\nVERSION:2.1\r\nN:X;Y\r\nTEL:1\r\n";
    card += "TITLE;CHARSET=ISO-8859-7;ENCODING=QUOTED-PRINTABLE:=";
    card += kHex[b >> 4];
    card += kHex[b & 15];
    card += "\r\nEND:VCARD\r\n";
    vcard::ParsedFile parsed = vcard::parseCards(card);
    ASSERT_EQ(parsed.cards.size(), 1u);
    const vcard::Card& c = parsed.cards[0];
    const char32_t expected = kTable[b - 0xA0];
    std::u32string asUnicode;
    for (unsigned char byte : c.record[16]) asUnicode += cp1253::toUnicode(byte);
    if (expected == 0) {
      EXPECT_TRUE(c.record[16].empty());
      EXPECT_EQ(c.unheld.size(), 1u);
      continue;
    }
    // The code page has most of them; the rest are listed, never replaced.
    bool codePageHasIt = false;
    for (int x = 0; x < 256; ++x) {
      if (cp1253::isDefined(static_cast<std::uint8_t>(x)) &&
          cp1253::toUnicode(static_cast<std::uint8_t>(x)) == expected)
        codePageHasIt = true;
    }
    if (codePageHasIt) {
      EXPECT_EQ(asUnicode, std::u32string(1, expected));
      EXPECT_TRUE(c.unheld.empty());
    } else {
      EXPECT_TRUE(c.record[16].empty());
      EXPECT_EQ(c.unheld.size(), 1u);
    }
  }
}

TEST(VcardImport, TwoImportsInOneSecondGiveEveryContactAStampOfItsOwn) {
  auto store = newStore();
  const std::string stamp = "03/01/2027 16:59:37";
  for (const char* name : {"First", "Second"}) {
    std::string file;
    for (int i = 1; i <= 3; ++i) {
      file += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + std::string(name) + ";N" + std::to_string(i) +
              ";;;\r\nTEL:" + std::to_string(i) + "\r\nEND:VCARD\r\n";
    }
    ImportPlan plan = planImport(*store, file, stamp);
    ASSERT_EQ(plan.toAdd.size(), 3u) << importSummary(plan);
    ImportUndo undo;
    ASSERT_TRUE(addImported(*store, plan, undo).ok());
  }
  std::set<std::string> stamps;
  for (int slot = 1; slot <= store->contactCount; ++slot) {
    stamps.insert(std::string(store->contacts.field(slot, 20)));
  }
  EXPECT_EQ(store->contactCount, 6);
  EXPECT_EQ(stamps.size(), 6u);
}

}  // namespace
}  // namespace almanox
