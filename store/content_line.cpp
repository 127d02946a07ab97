#include "store/content_line.h"

#include <array>
#include <cstdint>

#include "store/cp1253.h"

namespace almanox {
namespace {

// The UTF-8 bytes of each code page 1253 byte, worked out once.
struct Utf8Table {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<std::uint8_t, 256> length{};

  Utf8Table() {
    for (int b = 0; b < 256; ++b) {
      std::string utf8 = cp1253::toUtf8(std::string(1, static_cast<char>(b)));
      length[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(utf8.size());
      for (std::size_t i = 0; i < utf8.size() && i < 4; ++i) {
        bytes[static_cast<std::size_t>(b)][i] = utf8[i];
      }
    }
  }
};

const Utf8Table& utf8Table() {
  static const Utf8Table table;
  return table;
}

}  // namespace

void ContentLines::convert(std::string_view cp1253, bool escape) {
  const Utf8Table& table = utf8Table();
  // At most three bytes a character, and a fold of three every 74.
  room(cp1253.size() * 3 + cp1253.size() / 24 + 8);
  for (std::size_t i = 0; i < cp1253.size(); ++i) {
    const auto b = static_cast<unsigned char>(cp1253[i]);
    if (b < 0x80) {
      const char c = static_cast<char>(b);
      if (escape) {
        if (c == '\\' || c == ',' || c == ';') {
          putN(c == '\\' ? "\\\\" : c == ',' ? "\\," : "\\;", 2);
          continue;
        }
        if (c == '\r' || c == '\n') {
          if (c == '\r' && i + 1 < cp1253.size() && cp1253[i + 1] == '\n') ++i;
          putN("\\n", 2);
          continue;
        }
      }
      put1(c);
    } else {
      putN(table.bytes[b].data(), table.length[b]);
    }
  }
}

}  // namespace almanox
