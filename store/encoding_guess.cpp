#include "store/encoding_guess.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace almanox {

// Whether bytes are UTF-8 with Greek letters in it, fed piece by piece. Code
// page 1253 Greek is never valid UTF-8 for long (a letter is a byte of 0xC1
// or above, and two letters in a row are no UTF-8 sequence), so the scan
// usually gives up within the first Greek word.
void Utf8Scan::add(std::string_view bytes) {
  if (!valid_) return;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    if (pending_ == 0) {
      // Plain ASCII eight bytes at a time; it ends a word.
      while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ull) break;
        p += 8;
        previousLetter_ = false;
      }
      if (p == end) break;
      const unsigned char c = *p++;
      if (c < 0x80) {
        previousLetter_ = false;
        continue;
      }
      if (c >= 0xC2 && c <= 0xDF) {
        pending_ = 1;
        cp_ = c & 0x1F;
        min_ = 0x80;
      } else if (c >= 0xE0 && c <= 0xEF) {
        pending_ = 2;
        cp_ = c & 0x0F;
        min_ = 0x800;
      } else if (c >= 0xF0 && c <= 0xF4) {
        pending_ = 3;
        cp_ = c & 0x07;
        min_ = 0x10000;
      } else {
        valid_ = false;
        return;
      }
      continue;
    }
    const unsigned char c = *p++;
    if ((c & 0xC0) != 0x80) {
      valid_ = false;
      return;
    }
    cp_ = (cp_ << 6) | (c & 0x3F);
    if (--pending_ == 0) {
      if (cp_ < min_ || cp_ > 0x10FFFF || (cp_ >= 0xD800 && cp_ <= 0xDFFF)) {
        valid_ = false;
        return;
      }
      // Two Greek letters in a row: a word. Code page 1253 text that
      // happens to be valid UTF-8 gives at most a lone letter now and
      // then ("Ξ·" is U+03B7), hardly ever two.
      const bool letter = (cp_ >= 0x386 && cp_ <= 0x3CE) || (cp_ >= 0x1F00 && cp_ <= 0x1FFF);
      if (letter && previousLetter_) greek_ = true;
      previousLetter_ = letter;
    }
  }
}

// What the first bytes of a file say: a byte-order mark, or the NULs that
// UTF-16 puts beside every ASCII character (each line of a data file starts
// with eleven of them), on one side of the pairs only. Greek letters in
// UTF-16 have 0x03 on that side instead, so a file of long Greek fields
// holds few NULs; those sides are counted too. In code page 1253 a NUL is a
// stray byte, and 0x03 is none at all.
EncodingGuess guessFromHead(std::string_view bytes) {
  auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  if (starts("\xEF\xBB\xBF")) return {TextEncoding::utf8, true};
  if (starts("\xFF\xFE")) return {TextEncoding::utf16le, true};
  if (starts("\xFE\xFF")) return {TextEncoding::utf16be, true};
  const std::size_t pairs = std::min(bytes.size(), kEncodingHeadBytes) / 2;
  if (pairs < 2) return {};
  std::size_t nuls[2] = {0, 0};
  std::size_t greek[2] = {0, 0};  // a NUL or the Greek block's high byte
  for (std::size_t i = 0; i < pairs; ++i) {
    for (int side = 0; side < 2; ++side) {
      const char byte = bytes[2 * i + static_cast<std::size_t>(side)];
      if (byte == '\0') ++nuls[side];
      if (byte == '\0' || byte == '\x03') ++greek[side];
    }
  }
  // side 1 is the high byte of UTF-16 LE, side 0 that of UTF-16 BE.
  auto highSide = [&](int side) {
    const int other = 1 - side;
    if (nuls[side] * 4 >= pairs && nuls[other] * 8 <= nuls[side]) return true;
    return nuls[side] * 32 >= pairs && nuls[other] == 0 && greek[side] * 8 >= pairs * 7;
  };
  if (highSide(1)) return {TextEncoding::utf16le, false};
  if (highSide(0)) return {TextEncoding::utf16be, false};
  return {};
}

std::string encodingName(TextEncoding encoding, bool byteOrderMark) {
  std::string name;
  switch (encoding) {
    case TextEncoding::cp1253:
      return "code page 1253";
    case TextEncoding::utf8:
      name = "UTF-8";
      break;
    case TextEncoding::utf16le:
      name = "UTF-16 LE";
      break;
    case TextEncoding::utf16be:
      name = "UTF-16 BE";
      break;
  }
  return byteOrderMark ? name + " with a byte-order mark" : name;
}

EncodingGuess guessEncoding(std::string_view bytes) {
  EncodingGuess head = guessFromHead(bytes);
  if (head.encoding != TextEncoding::cp1253) return head;
  Utf8Scan scan;
  scan.add(bytes);
  if (scan.isGreekUtf8()) return {TextEncoding::utf8, false};
  return {};
}

}  // namespace almanox
