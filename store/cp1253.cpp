#include "store/cp1253.h"

#include <array>
#include <cstdio>

namespace almanox::cp1253 {
namespace {

// Bytes 0x80..0xFF in code page 1253 order; 0 marks a byte the code page
// leaves undefined. 0x00..0x7F are ASCII.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0,      0x2030, 0,      0x2039, 0,      0,      0,      0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0,      0x203A, 0,      0,      0,      0,       // 98
    0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0,      0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F,  // B8
    0x0390, 0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397,  // C0
    0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F,  // C8
    0x03A0, 0x03A1, 0,      0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7,  // D0
    0x03A8, 0x03A9, 0x03AA, 0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF,  // D8
    0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7,  // E0
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF,  // E8
    0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4, 0x03C5, 0x03C6, 0x03C7,  // F0
    0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, 0,       // F8
};

std::string describe(char32_t ch) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
  std::string shown;
  if (ch >= 0x20 && ch != 0x7F) {
    shown = "\"";
    appendUtf8(shown, ch);
    shown += "\" ";
  }
  return "The character " + shown + "(" + code +
         ") cannot be stored: the organiser keeps its texts in the Greek code page "
         "1253, which has no such character.";
}

}  // namespace

bool isDefined(std::uint8_t byte) { return byte < 0x80 || kHigh[byte - 0x80] != 0; }

char32_t toUnicode(std::uint8_t byte) {
  if (byte < 0x80) return byte;
  char16_t ch = kHigh[byte - 0x80];
  return ch != 0 ? ch : kUndefinedBase + byte;
}

std::optional<std::uint8_t> fromUnicode(char32_t ch) {
  if (ch < 0x80) return static_cast<std::uint8_t>(ch);
  if (ch >= kUndefinedBase + 0x80 && ch <= kUndefinedBase + 0xFF) {
    auto byte = static_cast<std::uint8_t>(ch - kUndefinedBase);
    if (!isDefined(byte)) return byte;
    return std::nullopt;
  }
  // Reverse look-up over 128 entries; conversions happen at the edges only
  // (one edit's text at a time), so a table of 64K entries would buy nothing.
  for (int i = 0; i < 128; ++i) {
    if (kHigh[static_cast<std::size_t>(i)] == ch) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

std::string toUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) appendUtf8(out, toUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

EncodeResult fromUtf8(std::string_view utf8) {
  EncodeResult result;
  result.bytes.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t ch = 0;
    if (!nextUtf8(utf8, pos, ch)) {
      result.ok = false;
      result.offending = 0xFFFD;
      result.message = "The text is not valid UTF-8 and cannot be stored.";
      result.bytes.clear();
      return result;
    }
    auto byte = fromUnicode(ch);
    if (!byte) {
      result.ok = false;
      result.offending = ch;
      result.message = describe(ch);
      result.bytes.clear();
      return result;
    }
    result.bytes += static_cast<char>(*byte);
  }
  return result;
}

}  // namespace almanox::cp1253
