#pragma once

// Writes the content lines of vCard (RFC 6350) and iCalendar (RFC 5545)
// straight into one output text: each value converted from code page 1253
// to UTF-8, escaped ("\\", "\,", "\;", line breaks as "\n") and folded at
// 75 octets (CR LF and a blank, never inside a UTF-8 character or an
// escape) in one pass. Exports of 5000 records write some 10 MB this way,
// with no text built per line or per field.
//
// Two layers, one loop:
//   LineWriter writes at a pointer into room its caller has made (the card
//   writer, which knows a card's size before it writes it, makes room once
//   a card);
//   ContentLines makes the room itself, in a text that doubles as it grows:
//     ContentLines lines(out);
//     lines.begin("TEL;TYPE=cell");  // the name and parameters, then ':'
//     lines.text(field);             // a code page 1253 value, escaped
//     lines.raw(";");                // a separator of a structured value
//     lines.end();                   // CR LF
// A line that is already made (UTF-8, escaped) is folded by foldUtf8Line.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace almanox {

namespace content_line {

// Each code page 1253 byte as one 32-bit word: its UTF-8 bytes (one to
// three) in memory order, and their count in the last byte, so that a
// character costs one look-up and one four-byte store. The escaped table
// holds the escapes of "\", "," and ";" and a line feed's "\n" the same way;
// a carriage return, which may swallow the line feed after it, is marked
// kSpecial.
inline constexpr unsigned kCountShift = std::endian::native == std::endian::little ? 24 : 0;
inline constexpr unsigned kByteShift[3] = {std::endian::native == std::endian::little ? 0u : 24u,
                                           std::endian::native == std::endian::little ? 8u : 16u,
                                           std::endian::native == std::endian::little ? 16u : 8u};

constexpr std::uint32_t entry(const char* bytes, unsigned count) {
  std::uint32_t word = static_cast<std::uint32_t>(count) << kCountShift;
  for (unsigned i = 0; i < count; ++i) {
    word |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << kByteShift[i];
  }
  return word;
}

inline unsigned countOf(std::uint32_t word) { return (word >> kCountShift) & 0x7F; }
// In the count's byte: a byte that is not simply looked up (CR).
inline constexpr std::uint32_t kSpecial = std::uint32_t{0x80} << kCountShift;
// A line break in a text value.
inline constexpr std::uint32_t kBreak = entry("\\n", 2);

// The escapes of a text value, the one place they are spelt: each of these
// bytes is written as its two bytes; CR, LF and CR LF are one kBreak.
struct Escape {
  char byte;
  const char* written;
};
inline constexpr Escape kEscapes[] = {{'\\', "\\\\"}, {',', "\\,"}, {';', "\\;"}, {'\n', "\\n"}};

struct Tables {
  std::array<std::uint32_t, 256> verbatim{};     // code page 1253 -> UTF-8
  std::array<std::uint32_t, 256> escaped{};      // the same, escaped as text
  std::array<std::uint32_t, 256> utf8Escaped{};  // UTF-8 bytes as they are, escaped
  Tables();
};
const Tables& tables();

// The length of the UTF-8 character whose lead byte is at `at` when it is
// one whole and well-formed there, else 0.
inline std::size_t utf8Length(std::string_view text, std::size_t at) {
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

}  // namespace content_line

// One content line after another, written at `at`: where the next byte goes
// and the column it lands in, for the fold at 75 octets. The caller makes
// room first: three bytes out for each byte in (an escape is two for one),
// three more for each fold, and eight over the end for the whole-word
// stores.
struct LineWriter {
  char* at;
  unsigned column = 0;
  const std::uint32_t* escaped = content_line::tables().escaped.data();
  const std::uint32_t* plain = content_line::tables().verbatim.data();

  void fold() {
    std::memcpy(at, "\r\n ", 3);
    at += 3;
    column = 1;
  }
  // The name and its parameters with the ':', never folded: no name is
  // near 75 octets.
  void begin(std::string_view nameAndColon) {
    std::memcpy(at, nameAndColon.data(), nameAndColon.size());
    at += nameAndColon.size();
    column = static_cast<unsigned>(nameAndColon.size());
  }
  // ASCII as it is (";", " ", a date, a UID), folded where it must be.
  void raw(std::string_view ascii) {
    for (char c : ascii) {
      if (column >= 75) fold();
      *at++ = c;
      ++column;
    }
  }
  // Code page 1253 bytes, escaped as text; line breaks (CR LF, CR or LF)
  // become "\n".
  void text(std::string_view cp1253) { convert<true, false>(escaped, cp1253); }
  // The same for a text likely to be mostly ASCII (telephones, e-mail,
  // stamps), tried eight bytes at a time.
  void asciiText(std::string_view cp1253) { convert<true, true>(escaped, cp1253); }
  // Code page 1253 bytes as they are (a URI): converted, not escaped.
  void verbatim(std::string_view cp1253) { convert<false, true>(plain, cp1253); }
  // One table word (a character, or kBreak), after a fold when it does not
  // fit on the line.
  void word(std::uint32_t word) {
    const unsigned count = content_line::countOf(word);
    if (column + count > 75) fold();
    std::memcpy(at, &word, 4);
    at += count;
    column += count;
  }
  // The notes as the data file keeps them ("%%" for "%", "%" and two digits
  // for a byte below 32), written as text() writes them once unescaped:
  // the runs between escapes go as they are, and a CR that a line feed
  // follows, written or escaped, is one line break.
  void notes(std::string_view stored);
  // UTF-8 bytes as they are, each well-formed character whole on its line;
  // a byte that is not UTF-8 (a damaged card) is folded where it falls.
  void utf8(std::string_view bytes);
  void end() {
    std::memcpy(at, "\r\n", 2);
    at += 2;
    column = 0;
  }
  // A whole line of ASCII that needs no folding or escaping, with its CR LF.
  void line(std::string_view ascii) {
    std::memcpy(at, ascii.data(), ascii.size());
    at += ascii.size();
    std::memcpy(at, "\r\n", 2);
    at += 2;
    column = 0;
  }
  // kAscii: the text is likely to be mostly ASCII, worth trying eight
  // bytes at a time.
  template <bool kEscape, bool kAscii>
  void convert(const std::uint32_t* table, std::string_view cp1253);
};

template <bool kEscape, bool kAscii>
void LineWriter::convert(const std::uint32_t* table, std::string_view cp1253) {
  using content_line::countOf;
  using content_line::kBreak;
  using content_line::kSpecial;
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  const auto* p = reinterpret_cast<const unsigned char*>(cp1253.data());
  const auto* const end = p + cp1253.size();
  char* out = at;
  // Where this line's 75 octets end.
  char* limit = out + (75 - column);
  while (p < end) {
    if (kAscii && end - p >= 8 && limit - out >= 8) {
      // Eight ASCII bytes that need no escape go as they are.
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      bool plainAscii = (word & kHighs) == 0;
      if (kEscape && plainAscii) {
        auto hasZero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
        // Below 32 (CR, LF), ",", ";", "\".
        plainAscii = (((word - 0x20 * kOnes) & ~word & kHighs) | hasZero(word ^ (',' * kOnes)) |
                      hasZero(word ^ (';' * kOnes)) | hasZero(word ^ ('\\' * kOnes))) == 0;
      }
      if (plainAscii) {
        std::memcpy(out, p, 8);
        out += 8;
        p += 8;
        continue;
      }
    }
    if (end - p >= 4 && limit - out >= 12) {
      // Four characters that surely fit on the line, three bytes at most
      // each.
      const std::uint32_t w0 = table[p[0]];
      const std::uint32_t w1 = table[p[1]];
      const std::uint32_t w2 = table[p[2]];
      const std::uint32_t w3 = table[p[3]];
      if (!kEscape || ((w0 | w1 | w2 | w3) & kSpecial) == 0) {
        std::memcpy(out, &w0, 4);
        out += countOf(w0);
        std::memcpy(out, &w1, 4);
        out += countOf(w1);
        std::memcpy(out, &w2, 4);
        out += countOf(w2);
        std::memcpy(out, &w3, 4);
        out += countOf(w3);
        p += 4;
        continue;
      }
    }
    // One character, after a fold when it does not fit on the line.
    std::uint32_t word = table[*p++];
    if (kEscape && (word & kSpecial) != 0) {
      // CR, CR LF: one line break.
      if (p != end && *p == '\n') ++p;
      word = kBreak;
    }
    const unsigned count = countOf(word);
    if (out + count > limit) {
      std::memcpy(out, "\r\n ", 3);
      out += 3;
      limit = out + 74;
    }
    std::memcpy(out, &word, 4);
    out += count;
  }
  at = out;
  column = 75 - static_cast<unsigned>(limit - out);
}

class ContentLines {
 public:
  // Writes after what `out` holds; `out` is only complete once this is gone.
  // One object writes a whole file: each growth doubles the text.
  explicit ContentLines(std::string& out) : out_(out), used_(out.size()), start_(used_) {}
  ~ContentLines() { out_.resize(used_); }
  ContentLines(const ContentLines&) = delete;
  ContentLines& operator=(const ContentLines&) = delete;

  void begin(std::string_view nameAndParameters) {
    column_ = 0;
    ascii(nameAndParameters);
    LineWriter w = writer();
    w.raw(":");
    done(w);
  }
  // Code page 1253 bytes, escaped as text; line breaks (CR LF, CR or LF)
  // become "\n".
  void text(std::string_view cp1253) {
    LineWriter w = writer(cp1253.size() * 3 + cp1253.size() / 8 + 8);
    w.text(cp1253);
    done(w);
  }
  // Code page 1253 bytes as they are (a URI, a date): converted, not escaped.
  void verbatim(std::string_view cp1253) {
    LineWriter w = writer(cp1253.size() * 3 + cp1253.size() / 8 + 8);
    w.verbatim(cp1253);
    done(w);
  }
  // ASCII as it is.
  void raw(std::string_view ascii) { this->ascii(ascii); }
  void end() {
    LineWriter w = writer(2);
    w.end();
    done(w);
  }
  // Hands what was written so far to `sink` and starts again at the front
  // of the same buffer: a whole export goes out through a few hundred
  // kilobytes that stay in the cache, instead of a text of its full size.
  template <typename Sink>
  void drainInto(const Sink& sink, std::size_t atLeast) {
    if (used_ - start_ < atLeast) return;
    sink(std::string_view(out_.data() + start_, used_ - start_));
    used_ = start_;
  }
  // A whole line of ASCII that needs no folding or escaping.
  void line(std::string_view ascii) {
    LineWriter w = writer(ascii.size() + 2);
    w.line(ascii);
    done(w);
  }

 private:
  // A writer at the end of what is written, with room for `n` more bytes
  // and the folds and whole-word stores they may need.
  LineWriter writer(std::size_t n = 0) {
    if (used_ + n + 8 > out_.size()) out_.resize(std::max(out_.size() * 2, used_ + n + 4096));
    LineWriter w{out_.data() + used_};
    w.column = column_;
    return w;
  }
  void done(const LineWriter& w) {
    used_ = static_cast<std::size_t>(w.at - out_.data());
    column_ = w.column;
  }
  void ascii(std::string_view text) {
    LineWriter w = writer(text.size() + text.size() / 74 * 3 + 3);
    w.raw(text);
    done(w);
  }

  std::string& out_;
  std::size_t used_;
  std::size_t start_;  // where this object's writing began
  unsigned column_ = 0;
};

// Folds one made content line (UTF-8 as a rule, without its CR LF) at 75
// octets and appends it, with CR LF, to `out`.
void foldUtf8Line(std::string& out, std::string_view line);
// Escapes a text value (UTF-8 or any bytes): backslash, comma, semicolon,
// line breaks, as the writers above escape it.
std::string escapeUtf8Text(std::string_view text);

}  // namespace almanox
