#pragma once

// The fold that makes a search ignore the difference between small and
// capital letters in both alphabets. Texts are code page 1253 bytes, and each
// byte goes through one 256-entry table built from two strings, position by
// position: a small letter becomes its capital, σ and the final ς both become
// Σ, and an accented small letter becomes its capital without the accent.
// Every other byte stays as it is, accented capitals and letters with a
// diaeresis included, so "ΑΝΝΑ" finds "άννα" but not "Άννα".
//
// It sits in the store because the word search, the lists' filter and the
// name days (which fold the names they look up) all use it.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace almanox {

// The two strings of the fold, in code page 1253: the small letters and, at
// the same positions, what they become.
//   abcdefghijklmnopqrstuvwxyzαβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώ
//   ABCDEFGHIJKLMNOPQRSTUVWXYZΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΣΤΥΦΧΨΩΑΕΗΙΟΥΩ
inline constexpr std::string_view kFoldSmall =
    "abcdefghijklmnopqrstuvwxyz"
    "\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF3\xF2\xF4\xF5\xF6\xF7"
    "\xF8\xF9"
    "\xDC\xDD\xDE\xDF\xFC\xFD\xFE";
inline constexpr std::string_view kFoldCapital =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD3\xD3\xD4\xD5\xD6\xD7"
    "\xD8\xD9"
    "\xC1\xC5\xC7\xC9\xCF\xD5\xD9";
static_assert(kFoldSmall.size() == kFoldCapital.size());

using FoldTable = std::array<unsigned char, 256>;

constexpr FoldTable makeFoldTable() {
  FoldTable table{};
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<unsigned char>(b);
  for (std::size_t i = 0; i < kFoldSmall.size(); ++i) {
    table[static_cast<unsigned char>(kFoldSmall[i])] = static_cast<unsigned char>(kFoldCapital[i]);
  }
  return table;
}

// Byte b folds to kFoldTable[b]. A constant, so that the searches' loops
// index it directly.
inline constexpr FoldTable kFoldTable = makeFoldTable();

// The same table, for callers that take it by reference.
const FoldTable& foldTable();

std::string fold(std::string_view text);

// True when `foldedNeedle` (a non-empty result of fold()) occurs as one
// contiguous piece of fold(text). Folds `text` on the fly, without copying.
bool containsFolded(std::string_view text, std::string_view foldedNeedle);

}  // namespace almanox
