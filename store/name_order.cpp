#include "store/name_order.h"

#include <array>
#include <cstdint>

namespace almanox {
namespace {

// The place of each byte in the order: a byte that is no letter keeps its
// own value; a letter takes the place of its capital without accent, the
// Greek alphabet from kGreek, the Latin one from kLatin.
constexpr std::uint16_t kGreek = 0x100;
constexpr std::uint16_t kLatin = 0x200;

constexpr std::array<std::uint16_t, 256> makeWeights() {
  std::array<std::uint16_t, 256> w{};
  for (int b = 0; b < 256; ++b) w[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(b);
  for (int c = 'A'; c <= 'Z'; ++c) {
    w[static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(kLatin + (c - 'A'));
    w[static_cast<std::size_t>(c - 'A' + 'a')] = static_cast<std::uint16_t>(kLatin + (c - 'A'));
  }
  // The 24 capitals Alpha (0xC1) to Omega (0xD9); 0xD2 is no character.
  int letter = 0;
  for (int c = 0xC1; c <= 0xD9; ++c) {
    if (c == 0xD2) continue;
    const auto weight = static_cast<std::uint16_t>(kGreek + letter++);
    w[static_cast<std::size_t>(c)] = weight;         // capital
    w[static_cast<std::size_t>(c + 0x20)] = weight;  // small (0xE1..0xF9)
  }
  auto same = [&w](int byte, int as) {
    w[static_cast<std::size_t>(byte)] = w[static_cast<std::size_t>(as)];
  };
  same(0xF2, 0xD3);  // final sigma
  // Accented and diaeresis letters, capital and small.
  same(0xA2, 0xC1);  // Alpha with tonos
  same(0xB8, 0xC5);  // Epsilon
  same(0xB9, 0xC7);  // Eta
  same(0xBA, 0xC9);  // Iota
  same(0xBC, 0xCF);  // Omicron
  same(0xBE, 0xD5);  // Upsilon
  same(0xBF, 0xD9);  // Omega
  same(0xDA, 0xC9);  // Iota with dialytika
  same(0xDB, 0xD5);  // Upsilon with dialytika
  same(0xDC, 0xC1);
  same(0xDD, 0xC5);
  same(0xDE, 0xC7);
  same(0xDF, 0xC9);
  same(0xFC, 0xCF);
  same(0xFD, 0xD5);
  same(0xFE, 0xD9);
  same(0xFA, 0xC9);
  same(0xFB, 0xD5);
  same(0xC0, 0xC9);  // iota with dialytika and tonos
  same(0xE0, 0xD5);  // upsilon with dialytika and tonos
  return w;
}

constexpr std::array<std::uint16_t, 256> kWeights = makeWeights();

}  // namespace

int compareNames(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint16_t x = kWeights[static_cast<unsigned char>(a[i])];
    const std::uint16_t y = kWeights[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // The same letters: the bytes decide (compared as 0..255).
  const int bytes = a.compare(b);
  return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}

}  // namespace almanox
