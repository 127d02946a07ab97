// Code page 1253 <-> UTF-8, checked against the C library's own converter.

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "store/cp1253.h"

namespace almanox {
namespace {

// One byte through glibc's "CP1253" converter; false when iconv refuses it.
bool iconvDecode(unsigned char byte, std::string& utf8) {
  iconv_t cd = ::iconv_open("UTF-8", "CP1253");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv has no CP1253 converter";
    return false;
  }
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  const bool ok = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
  ::iconv_close(cd);
  utf8.assign(out, sizeof out - outLeft);
  return ok;
}

const std::set<int> kUndefined = {0x81, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98,
                                  0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xAA, 0xD2, 0xFF};

TEST(Cp1253, DefinedBytesAgreeWithIconv) {
  std::set<int> refusedByIconv;
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const std::string ours = cp1253::toUtf8(std::string(1, static_cast<char>(byte)));
    std::string theirs;
    if (!iconvDecode(static_cast<unsigned char>(byte), theirs)) {
      refusedByIconv.insert(byte);
      EXPECT_FALSE(cp1253::isDefined(static_cast<std::uint8_t>(byte)));
      continue;
    }
    EXPECT_TRUE(cp1253::isDefined(static_cast<std::uint8_t>(byte)));
    EXPECT_EQ(ours, theirs);
  }
  EXPECT_EQ(refusedByIconv, kUndefined);
}

TEST(Cp1253, EveryByteSurvivesDecodeAndEncode) {
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  const std::string utf8 = cp1253::toUtf8(everyByte);
  cp1253::EncodeResult back = cp1253::fromUtf8(utf8);
  ASSERT_TRUE(back.ok) << back.message;
  EXPECT_EQ(back.bytes, everyByte);

  // An undefined byte shows as a private-use character, never as real text.
  for (int byte : kUndefined) {
    const char32_t ch = cp1253::toUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(ch, cp1253::kUndefinedBase + static_cast<char32_t>(byte));
    EXPECT_EQ(cp1253::fromUnicode(ch), static_cast<std::uint8_t>(byte));
  }
}

TEST(Cp1253, EncodesGreekAndTheEuro) {
  cp1253::EncodeResult r = cp1253::fromUtf8("Παπαδόπουλος € Ά ΐ ώ ς");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.bytes, "\xD0\xE1\xF0\xE1\xE4\xFC\xF0\xEF\xF5\xEB\xEF\xF2 \x80 \xA2 \xC0 \xFE \xF2");
}

TEST(Cp1253, RefusesWhatItCannotHoldAndNamesIt) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string named;  // must appear in the message
  };
  const std::vector<Case> cases = {
      {"a-umlaut", "Müller ä", "\"ü\" (U+00FC)"},
      {"CJK", "Tokyo 東京", "\"東\" (U+6771)"},
      {"emoji", "ok \xF0\x9F\x98\x80", "U+1F600"},
      {"Cyrillic", "Иван", "U+0418"},
      {"the private-use twin of a defined byte", "\xEF\x9E\x80", "U+F780"},  // U+F700 + 0x80
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cp1253::EncodeResult r = cp1253::fromUtf8(c.utf8);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.bytes, "") << "nothing may be turned into '?'";
    EXPECT_NE(r.message.find(c.named), std::string::npos) << r.message;
  }
}

TEST(Cp1253, RefusesMalformedUtf8) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"lone continuation byte", "a\x80"},
      {"truncated two-byte sequence", "a\xCE"},
      {"truncated three-byte sequence", "\xE2\x82"},
      {"overlong slash", "\xC0\xAF"},
      {"overlong three-byte", "\xE0\x80\xAF"},
      {"surrogate", "\xED\xA0\x80"},
      {"above U+10FFFF", "\xF4\x90\x80\x80"},
      {"invalid lead byte", "\xFF"},
      {"second byte not a continuation", "\xCE\x41"},
  };
  for (const auto& [name, utf8] : cases) {
    cp1253::EncodeResult r = cp1253::fromUtf8(utf8);
    EXPECT_FALSE(r.ok) << name;
    EXPECT_EQ(r.bytes, "") << name;
    EXPECT_NE(r.message.find("UTF-8"), std::string::npos) << name << ": " << r.message;
  }
}

}  // namespace
}  // namespace almanox
