#pragma once

// Code page 1253 (Greek) <-> UTF-8. The tables hold code page 1253 bytes; the
// user and the terminal see Unicode. This is the one place that converts.
//
// The 17 byte values the code page leaves undefined (0x81, 0x88, 0x8A,
// 0x8C-0x90, 0x98, 0x9A, 0x9C-0x9F, 0xAA, 0xD2, 0xFF) may still turn up in a
// file written elsewhere. They decode to private-use characters U+F700 + byte
// (shown as a box, never mistaken for text) and encode back to the same byte,
// so a record holding them survives being shown and saved again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/utf8.h"

namespace almanox::cp1253 {

inline constexpr char32_t kUndefinedBase = 0xF700;

// The Unicode character of a byte; for an undefined byte U+F700 + byte.
char32_t toUnicode(std::uint8_t byte);
// The byte of a character, if code page 1253 (or the undefined-byte range
// above) can hold it.
std::optional<std::uint8_t> fromUnicode(char32_t ch);
bool isDefined(std::uint8_t byte);

// Code page 1253 bytes -> UTF-8. Never fails.
std::string toUtf8(std::string_view bytes);

struct EncodeResult {
  std::string bytes;  // the text in code page 1253, when ok
  bool ok = true;
  char32_t offending = 0;  // the first character that could not be held
  std::string message;     // UTF-8, names that character, when not ok
};

// UTF-8 -> code page 1253. A character the code page cannot hold is refused
// with a message naming it; nothing is ever turned into "?". Malformed UTF-8
// is refused too.
EncodeResult fromUtf8(std::string_view utf8);

// The UTF-8 decoder (store/utf8.h), under the name its callers know here.
using almanox::nextUtf8;

}  // namespace almanox::cp1253
