#include "store/content_line.h"

#include <array>
#include <cstdint>
#include <cstring>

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
  // At most three bytes a character (an escape is two for one), and a fold
  // of three bytes every 74 of them: 9/74 of the input, under 1/8. The room
  // left over also covers the four bytes stored for each character.
  room(cp1253.size() * 3 + cp1253.size() / 8 + 8);
  static constexpr char kBackslash[4] = {'\\', '\\'};
  static constexpr char kComma[4] = {'\\', ','};
  static constexpr char kSemicolon[4] = {'\\', ';'};
  static constexpr char kBreak[4] = {'\\', 'n'};
  // Held in registers for the loop, written back at the end.
  char* at = at_;
  unsigned column = column_;
  const char* const data = cp1253.data();
  const std::size_t size = cp1253.size();
  for (std::size_t i = 0; i < size; ++i) {
    const auto b = static_cast<unsigned char>(data[i]);
    const char* bytes;
    unsigned length;
    if (escape && (b == '\\' || b == ',' || b == ';' || b == '\r' || b == '\n')) {
      length = 2;
      if (b == '\\') {
        bytes = kBackslash;
      } else if (b == ',') {
        bytes = kComma;
      } else if (b == ';') {
        bytes = kSemicolon;
      } else {
        if (b == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
        bytes = kBreak;
      }
    } else {
      bytes = table.bytes[b].data();
      length = table.length[b];
    }
    if (column + length > 75) {
      at[0] = '\r';
      at[1] = '\n';
      at[2] = ' ';
      at += 3;
      column = 1;
    }
    std::memcpy(at, bytes, 4);
    at += length;
    column += length;
  }
  used_ += static_cast<std::size_t>(at - at_);
  at_ = at;
  column_ = column;
}

}  // namespace almanox
