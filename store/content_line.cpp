#include "store/content_line.h"

#include "store/cp1253.h"

namespace almanox {
namespace content_line {

Tables::Tables() {
  for (int b = 0; b < 256; ++b) {
    const std::string utf8 = cp1253::toUtf8(std::string(1, static_cast<char>(b)));
    // Every byte of the code page is one to three UTF-8 bytes (the bytes
    // it leaves undefined map into the private use area).
    const auto count = static_cast<unsigned>(utf8.size());
    const auto at = static_cast<std::size_t>(b);
    verbatim[at] = entry(utf8.data(), count);
    escaped[at] = verbatim[at];
    const char byte = static_cast<char>(b);
    utf8Escaped[at] = entry(&byte, 1);
  }
  for (const Escape& e : kEscapes) {
    const auto at = static_cast<unsigned char>(e.byte);
    escaped[at] = entry(e.written, 2);
    utf8Escaped[at] = escaped[at];
  }
  escaped['\r'] = kSpecial;
  utf8Escaped['\r'] = kSpecial;
}

const Tables& tables() {
  static const Tables instance;
  return instance;
}

}  // namespace content_line

void LineWriter::notes(std::string_view stored) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto lineFeedAt = [&](std::size_t i) {
    return (i < stored.size() && stored[i] == '\n') ||
           (i + 2 < stored.size() && stored.compare(i, 3, "%10") == 0);
  };
  std::size_t i = 0;
  while (i < stored.size()) {
    std::size_t percent = stored.find('%', i);
    if (percent == std::string_view::npos) percent = stored.size();
    std::string_view run = stored.substr(i, percent - i);
    if (!run.empty() && run.back() == '\r' && percent < stored.size() && lineFeedAt(percent)) {
      text(run.substr(0, run.size() - 1));
      word(content_line::kBreak);
      i = percent + 3;
      continue;
    }
    text(run);
    i = percent;
    if (i == stored.size()) break;
    if (i + 1 < stored.size() && stored[i + 1] == '%') {
      word(escaped[static_cast<unsigned char>('%')]);
      i += 2;
    } else if (i + 2 < stored.size() && digit(stored[i + 1]) && digit(stored[i + 2])) {
      const auto byte =
          static_cast<unsigned char>((stored[i + 1] - '0') * 10 + (stored[i + 2] - '0'));
      i += 3;
      if (byte == '\r') {
        if (i < stored.size() && stored[i] == '\n') {
          i += 1;
        } else if (lineFeedAt(i)) {
          i += 3;
        }
        word(content_line::kBreak);
      } else {
        word(escaped[byte]);
      }
    } else {
      word(escaped[static_cast<unsigned char>('%')]);
      i += 1;
    }
  }
}

void LineWriter::utf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t whole = content_line::utf8Length(bytes, i);
    const std::size_t n = whole == 0 ? 1 : whole;
    if (column + n > 75) fold();
    std::memcpy(at, bytes.data() + i, n);
    at += n;
    column += static_cast<unsigned>(n);
    i += n;
  }
}

void foldUtf8Line(std::string& out, std::string_view line) {
  const std::size_t before = out.size();
  // A fold of three bytes at most every 74, the line end, and the room for
  // the whole-word stores.
  out.resize(before + line.size() + line.size() / 24 + 16);
  LineWriter w{out.data() + before};
  w.utf8(line);
  w.end();
  out.resize(static_cast<std::size_t>(w.at - out.data()));
}

std::string escapeUtf8Text(std::string_view text) {
  const std::uint32_t* table = content_line::tables().utf8Escaped.data();
  std::string out;
  out.resize(text.size() * 2 + 8);
  char* at = out.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t word = table[static_cast<unsigned char>(text[i])];
    if ((word & content_line::kSpecial) != 0) {
      // CR, CR LF: one line break.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      word = content_line::kBreak;
    }
    std::memcpy(at, &word, 4);
    at += content_line::countOf(word);
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
  return out;
}

}  // namespace almanox
