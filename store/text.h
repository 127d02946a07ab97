#pragma once

#include <cstring>
#include <functional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
#include <string>
#include <string_view>

namespace almanox {

// Joins texts (std::string, views, literals) into one string, sized once.
template <typename... Parts>
std::string concat(const Parts&... parts) {
  std::string out;
  out.reserve((std::string_view(parts).size() + ... + 0));
  (out.append(std::string_view(parts)), ...);
  return out;
}

// Copies `n` bytes that do not overlap. Most fields are a few bytes long,
// where a call of memcpy costs more than the copy; fixed-size copies of
// overlapping halves compile to plain loads and stores.
inline char* putBytes(char* out, const char* from, std::size_t n) {
  if (n <= 16) {
    if (n >= 8) {
      std::memcpy(out, from, 8);
      std::memcpy(out + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(out, from, 4);
      std::memcpy(out + n - 4, from + n - 4, 4);
    } else if (n >= 2) {
      std::memcpy(out, from, 2);
      std::memcpy(out + n - 2, from + n - 2, 2);
    } else if (n == 1) {
      *out = *from;
    }
  } else if (n <= 32) {
    std::memcpy(out, from, 16);
    std::memcpy(out + n - 16, from + n - 16, 16);
  } else {
    std::memcpy(out, from, n);
  }
  return out + n;
}

inline char* putBytes(char* out, std::string_view text) {
  return putBytes(out, text.data(), text.size());
}

// The first line feed in [p, end), or nullptr. A data file's lines are some
// 26 bytes long, where the call of memchr costs more than the search: sixteen
// bytes are compared at a time here, and memchr only finishes the last few.
inline const char* findLineFeed(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i feed = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed));
    if (found != 0) return p + __builtin_ctz(static_cast<unsigned>(found));
    p += 16;
  }
#endif
  return static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
}

// Gathers small pieces of output in a buffer and hands it on in large
// pieces (half a megabyte: each write to a file has a cost of its own); a
// piece larger than the buffer is handed on as it is.
class ChunkedOutput {
 public:
  using Sink = std::function<void(std::string_view piece)>;
  static constexpr std::size_t kCapacity = std::size_t{1} << 19;

  explicit ChunkedOutput(const Sink& sink) : sink_(sink), buffer_(new char[kCapacity]) {}
  ~ChunkedOutput() { flush(); }
  ChunkedOutput(const ChunkedOutput&) = delete;
  ChunkedOutput& operator=(const ChunkedOutput&) = delete;

  // Room for `n` bytes, or nullptr when they can never fit in the buffer.
  char* reserve(std::size_t n) {
    if (kCapacity - used_ < n) flush();
    return n <= kCapacity ? buffer_.get() + used_ : nullptr;
  }
  void commit(char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }
  void put(std::string_view bytes) {
    if (char* at = reserve(bytes.size())) {
      commit(putBytes(at, bytes));
    } else {
      flush();
      sink_(bytes);
    }
  }
  void flush() {
    if (used_ > 0) sink_(std::string_view(buffer_.get(), used_));
    used_ = 0;
  }

 private:
  const Sink& sink_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

}  // namespace almanox
