#pragma once

// What a data file's bytes are. Code page 1253 is the only encoding the
// organiser reads; the others are recognised so that such a file is never
// taken for a damaged one and written over.

#include <cstddef>
#include <string>
#include <string_view>

namespace almanox {

enum class TextEncoding { cp1253, utf8, utf16le, utf16be };

// "UTF-8", "UTF-16 LE", ... with "with a byte-order mark" when it has one.
std::string encodingName(TextEncoding encoding, bool byteOrderMark);

// Recognises UTF-16 (a byte-order mark, or NULs between the bytes of its
// first line) and UTF-8 (a byte-order mark, or valid UTF-8 throughout with
// Greek letters in it). Anything else is code page 1253.
struct EncodingGuess {
  TextEncoding encoding = TextEncoding::cp1253;
  bool byteOrderMark = false;
};
EncodingGuess guessEncoding(std::string_view bytes);

// How much of the start of a file guessFromHead looks at.
inline constexpr std::size_t kEncodingHeadBytes = 1024;

// What the first kEncodingHeadBytes of a file say: a byte-order mark, or
// UTF-16 by the NULs beside its ASCII characters. UTF-8 without a mark only
// shows once the whole file has been seen (Utf8Scan).
EncodingGuess guessFromHead(std::string_view bytes);

// Whether bytes are UTF-8 with Greek letters in it, fed piece by piece.
class Utf8Scan {
 public:
  void add(std::string_view bytes);
  bool isGreekUtf8() const { return valid_ && pending_ == 0 && greek_; }

 private:
  bool valid_ = true;
  bool greek_ = false;
  bool previousLetter_ = false;
  int pending_ = 0;
  char32_t cp_ = 0;
  char32_t min_ = 0;
};

// Holds back the start of a file read in pieces until it says the file's
// encoding (gathered first, however the reads cut it), then hands on the
// pieces of a file that may be code page 1253, and none of any other.
class EncodingHead {
 public:
  template <typename Take>
  void add(std::string_view piece, bool last, Take&& take) {
    if (decided_) {
      if (guess_.encoding == TextEncoding::cp1253) take(piece, last);
      return;
    }
    head_.append(piece);
    if (head_.size() < kEncodingHeadBytes && !last) return;
    decided_ = true;
    guess_ = guessFromHead(head_);
    if (guess_.encoding != TextEncoding::cp1253) return;
    std::string first;
    first.swap(head_);
    take(std::string_view(first), last);
  }
  // Whether a piece came at all.
  bool decided() const { return decided_; }
  // What the head says (code page 1253 until decided).
  EncodingGuess guess() const { return guess_; }

 private:
  std::string head_;
  bool decided_ = false;
  EncodingGuess guess_;
};

}  // namespace almanox
