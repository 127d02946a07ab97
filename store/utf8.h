#pragma once

// UTF-8 one character at a time: the one encoder and the one decoder that
// every conversion (code page 1253, UTF-16, ISO 8859-7, the checks of a
// value's bytes) goes through. Inline, because the callers' loops run them
// once a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace almanox {

// Appends the UTF-8 form of `ch` (at most U+10FFFF) to `out`.
inline void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// Reads one UTF-8 character of `s` at `pos` (which must be inside `s`) into
// `ch` and moves `pos` past it; false, leaving `pos` where it was, on a
// malformed or overlong sequence, a surrogate or a value above U+10FFFF.
inline bool nextUtf8(std::string_view s, std::size_t& pos, char32_t& ch) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(pos);
  std::size_t extra = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    ch = lead;
    ++pos;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    ch = lead & 0x1F;
    extra = 1;
    min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    ch = lead & 0x0F;
    extra = 2;
    min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    ch = lead & 0x07;
    extra = 3;
    min = 0x10000;
  } else {
    return false;
  }
  if (pos + extra >= s.size()) return false;
  for (std::size_t i = 1; i <= extra; ++i) {
    const unsigned char c = byte(pos + i);
    if ((c & 0xC0) != 0x80) return false;
    ch = (ch << 6) | (c & 0x3F);
  }
  if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
  pos += extra + 1;
  return true;
}

}  // namespace almanox
