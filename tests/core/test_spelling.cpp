// The spelling the organiser offers for a text code page 1253 cannot hold.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "store/cp1253.h"
#include "store/spelling.h"

namespace almanox::cp1253 {
namespace {

TEST(NearestSpelling, OffersWhatTheCodePageHolds) {
  struct Case {
    const char* text;
    std::optional<std::string> offer;
  };
  const std::vector<Case> cases = {
      {"Müller", "Muller"},
      {"Jörg", "Jorg"},
      {"Øresund", "Oresund"},
      {"Ærø", "AEro"},
      {"Straße", "Strasse"},
      {"Łódź", "Lodz"},
      {"François Lefèvre", "Francois Lefevre"},
      {"Dvořák", "Dvorak"},
      {"İstanbul ılık", "Istanbul ilik"},
      {"Œuvre", "OEuvre"},
      // Greek the code page holds stays exactly as it is, accents and all.
      {"Παπαδάκη Ϊωάννα", "Παπαδάκη Ϊωάννα"},
      // A polytonic spelling becomes the monotonic one.
      {"ἀγάπη", "αγάπη"},
      {"Ἀθῆναι", "Αθήναι"},
      {"ὤν", "ών"},
      {"Müller – €5 «ναι»", "Muller – €5 «ναι»"},
      {"a‐b", "a-b"},  // U+2010 hyphen
      // No spelling to offer: the refusal stands.
      {"中文", std::nullopt},
      {"Müller 😀", std::nullopt},
      {"Ж", std::nullopt},
      {"\xC3", std::nullopt},  // not UTF-8
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<std::string> offer = nearestSpelling(c.text);
    EXPECT_EQ(offer, c.offer);
    // Whatever is offered can be stored.
    if (offer) {
      EXPECT_TRUE(fromUtf8(*offer).ok);
    }
  }
}

TEST(NearestSpelling, EveryOfferIsHeldByTheCodePage) {
  // Each character of the blocks the table covers, alone: an offer must
  // always encode, and a character the code page holds is offered as itself.
  for (char32_t ch = 0xA0; ch < 0x2040; ++ch) {
    if (ch >= 0xD800 && ch <= 0xDFFF) continue;
    std::string utf8;
    if (ch < 0x800) {
      utf8 += static_cast<char>(0xC0 | (ch >> 6));
      utf8 += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (ch >> 12));
      utf8 += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (ch & 0x3F));
    }
    const std::optional<std::string> offer = nearestSpelling(utf8);
    if (fromUnicode(ch)) {
      EXPECT_EQ(offer, utf8) << std::hex << static_cast<unsigned>(ch);
    } else if (offer) {
      EXPECT_TRUE(fromUtf8(*offer).ok) << std::hex << static_cast<unsigned>(ch);
      EXPECT_FALSE(offer->empty());
    }
  }
}

}  // namespace
}  // namespace almanox::cp1253
