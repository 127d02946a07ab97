// The vCard line folding over any bytes: a card's text from a damaged file
// or a server need not be UTF-8, and folding it must still end, keep every
// byte, and keep each line within 75 octets.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "contacts/vcard.h"
#include "store/content_line.h"
#include "tests/core/vcard_reference.h"

namespace almanox {
namespace {

struct Case {
  const char* what;
  std::string line;
};

std::string repeated(std::string_view piece, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// Whether `at` is inside a well-formed UTF-8 character of `text`.
bool insideCharacter(const std::string& text, std::size_t at) {
  for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
    const auto lead = static_cast<unsigned char>(text[at - back]);
    if ((lead & 0xC0) == 0x80) continue;
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                                                             : 1;
    if (length <= back || at - back + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
      if ((static_cast<unsigned char>(text[at - back + i]) & 0xC0) != 0x80) return false;
    }
    return true;
  }
  return false;
}

// What must hold for a folded line; empty when it does.
std::string problemOf(const std::string& line) {
  std::string folded;
  vcard::appendFolded(folded, line);
  std::string joined;
  std::size_t pos = 0;
  std::size_t original = 0;
  bool first = true;
  while (pos < folded.size()) {
    const std::size_t end = folded.find("\r\n", pos);
    if (end == std::string::npos) return "a line without CR LF";
    std::string physical = folded.substr(pos, end - pos);
    if (physical.size() > 75) return "a line of " + std::to_string(physical.size()) + " octets";
    if (!first) {
      if (physical.empty() || physical[0] != ' ') return "a continuation without its blank";
      physical.erase(0, 1);
      if (physical.empty()) return "an empty continuation line";
      if (insideCharacter(line, original)) {
        return "a fold inside a character at octet " + std::to_string(original);
      }
    }
    original += physical.size();
    joined += physical;
    first = false;
    pos = end + 2;
  }
  if (joined != line) return "the unfolded line differs";
  return {};
}

[[noreturn]] void foldInChild(const std::string& line) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer's shadow memory is address space of its own: there
  // only the clock bounds a fold that never ends.
  ::alarm(3);
#else
  const rlimit memory{std::size_t{512} << 20, std::size_t{512} << 20};
  ::setrlimit(RLIMIT_AS, &memory);
  ::alarm(10);
#endif
  const std::string problem = problemOf(line);
  if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
  std::_Exit(problem.empty() ? 0 : 1);
}

// Each case runs in a child with a time and memory limit, so that a fold
// that never ends fails the test instead of taking the machine's memory.
TEST(VcardFolding, AnyBytesFoldWithinTheLimitAndUnfoldToThemselves) {
  std::vector<Case> cases = {
      {"plain ASCII", "NOTE:" + std::string(300, 'a')},
      {"exactly 75 octets", std::string(75, 'x')},
      {"continuation bytes only", "NOTE:" + std::string(400, '\x80')},
      {"continuation bytes from the cut on", std::string(70, 'a') + std::string(40, '\xBF')},
      {"lead bytes without their continuations", "NOTE:" + std::string(200, '\xE2')},
      {"bytes that never start UTF-8", "NOTE:" + repeated("\xFF\xFE\xC0\xC1\xF8", 60)},
      {"a three-byte character at every offset", "NOTE:" + repeated("a\xE2\x82\xAC", 90)},
      {"Greek two-byte letters", "FN:" + repeated("\xCE\xB1\xCE\xB2", 80)},
      {"four-byte characters", "NOTE:b" + repeated("\xF0\x9F\x98\x80", 60)},
      {"a character cut short at the fold",
       std::string(73, 'a') + "\xE2\x82" + "bcd" + std::string(100, 'e')},
      {"an overlong run after a lead",
       std::string(74, 'a') + "\xE2" + std::string(10, '\x80') + std::string(90, 'f')},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(foldInChild(c.line), ::testing::ExitedWithCode(0), "") << c.what;
  }
}

// The one line writer against the byte-at-a-time loops it replaced: the
// iCalendar lines (ContentLines), a server's card lines folded as made
// (appendFolded) and their escaping, on random bytes that mix ASCII, the
// escapes, line breaks of every kind, Greek, the code page's odd bytes and
// broken UTF-8, with heads of every length so that folds fall everywhere.
TEST(VcardFolding, TheLineWriterWritesTheBytesOfTheLoopsItReplaced) {
  std::mt19937 random(20270103);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string pool = std::string("abcXYZ 019;,\\\"':\r\n\t%") +
                           "\xC1\xE1\xF9\xDC\xB6\x80\xFF\xD2\xAA\xCE\xB1\xE2\x82\xAC\xF0\x9F\x98" +
                           '\0';
  auto text = [&] {
    std::string out;
    const int size = below(8) == 0 ? 200 + below(600) : below(90);
    const bool ascii = below(3) == 0;
    for (int i = 0; i < size; ++i) {
      out += ascii && below(10) != 0 ? static_cast<char>('a' + below(26))
                                     : pool[static_cast<std::size_t>(below(int(pool.size())))];
    }
    return out;
  };
  for (int round = 0; round < 4000; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string name = "X-" + std::string(static_cast<std::size_t>(below(70)), 'N');
    const std::string value = text();
    const bool escape = below(2) == 0;
    std::string lines;
    {
      ContentLines writer(lines);
      writer.begin(name);
      if (escape) {
        writer.text(value);
      } else {
        writer.verbatim(value);
      }
      writer.end();
    }
    EXPECT_EQ(lines, vcard::reference::contentLine(name, value, escape));

    const std::string made = name + ":" + value;
    std::string folded = "before";
    std::string expected = "before";
    vcard::appendFolded(folded, made);
    vcard::reference::appendFolded(expected, made);
    EXPECT_EQ(folded, expected);
    EXPECT_EQ(vcard::escapeText(value), vcard::reference::escapeText(value));
  }
}

}  // namespace
}  // namespace almanox
