#pragma once

// Writes the content lines of vCard (RFC 6350) and iCalendar (RFC 5545)
// straight into one output text: each value converted from code page 1253
// to UTF-8, escaped ("\\", "\,", "\;", line breaks as "\n") and folded at
// 75 octets (CR LF and a blank, never inside a UTF-8 character) in one pass.
// Exports of 5000 records write some 10 MB this way, with no text built
// per line or per field.
//
//   ContentLines lines(out);
//   lines.begin("TEL;TYPE=cell");  // the name and parameters, then ':'
//   lines.text(field);             // a code page 1253 value, escaped
//   lines.raw(";");                // a separator of a structured value
//   lines.end();                   // CR LF

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace almanox {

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
    put1(':');
  }
  // Code page 1253 bytes, escaped as text; line breaks (CR LF, CR or LF)
  // become "\n".
  void text(std::string_view cp1253) { convert(cp1253, true); }
  // Code page 1253 bytes as they are (a URI, a date): converted, not escaped.
  void verbatim(std::string_view cp1253) { convert(cp1253, false); }
  // ASCII as it is.
  void raw(std::string_view ascii) { this->ascii(ascii); }
  void end() {
    room(2);
    at_[0] = '\r';
    at_[1] = '\n';
    advance(2);
    column_ = 0;
  }
  // Hands what was written so far to `sink` and starts again at the front
  // of the same buffer: a whole export goes out through a few hundred
  // kilobytes that stay in the cache, instead of a text of its full size.
  template <typename Sink>
  void drainInto(const Sink& sink, std::size_t atLeast) {
    if (used_ - start_ < atLeast) return;
    sink(std::string_view(out_.data() + start_, used_ - start_));
    used_ = start_;
    at_ = out_.data() + used_;
  }
  // A whole line of ASCII that needs no folding or escaping.
  void line(std::string_view ascii) {
    room(ascii.size() + 2);
    std::memcpy(at_, ascii.data(), ascii.size());
    at_[ascii.size()] = '\r';
    at_[ascii.size() + 1] = '\n';
    advance(ascii.size() + 2);
    column_ = 0;
  }

 private:
  // Room for `n` more bytes, and the folds they may need, at at_.
  void room(std::size_t n) {
    if (used_ + n + 8 > out_.size()) out_.resize(std::max(out_.size() * 2, used_ + n + 4096));
    at_ = out_.data() + used_;
  }
  void advance(std::size_t n) {
    used_ += n;
    at_ += n;
  }
  void ascii(std::string_view text) {
    room(text.size() + text.size() / 74 * 3 + 3);
    for (char c : text) put1(c);
  }
  // The caller has made room.
  void put1(char c) {
    if (column_ >= 75) fold();
    *at_ = c;
    advance(1);
    ++column_;
  }
  void putN(const char* bytes, unsigned n) {
    if (column_ + n > 75) fold();
    for (unsigned i = 0; i < n; ++i) at_[i] = bytes[i];
    advance(n);
    column_ += n;
  }
  void fold() {
    at_[0] = '\r';
    at_[1] = '\n';
    at_[2] = ' ';
    advance(3);
    column_ = 1;
  }
  void convert(std::string_view cp1253, bool escape);

  std::string& out_;
  std::size_t used_;
  std::size_t start_;  // where this object's writing began
  char* at_ = nullptr;
  unsigned column_ = 0;
};

}  // namespace almanox
