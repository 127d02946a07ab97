// The conversion of a data file in another encoding to code page 1253.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "store/atomic_file.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "store/datafile_detail.h"
#include "store/utf8.h"

namespace almanox {
namespace {

// UTF-16 -> UTF-8; false on an odd length or a lone surrogate.
bool utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string& out) {
  if (bytes.size() % 2 != 0) return false;
  out.reserve(bytes.size());
  auto unit = [&](std::size_t i) -> char32_t {
    auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    return static_cast<char32_t>(hi << 8 | lo);
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t ch = unit(i);
    if (ch >= 0xD800 && ch <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return false;
      char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      ch = 0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (ch >= 0xDC00 && ch <= 0xDFFF) {
      return false;
    }
    appendUtf8(out, ch);
  }
  return true;
}

std::string keptName(const std::string& path, TextEncoding encoding) {
  return path + (encoding == TextEncoding::utf8 ? ".utf-8" : ".utf-16");
}

}  // namespace

Conversion convertDataFile(const std::string& path, EncodingGuess encoding) {
  Conversion conversion;
  std::string bytes;
  FileRead read = readWholeFile(path, bytes);
  if (!read.ok()) {
    conversion.problem =
        read.outcome == ReadOutcome::missing ? "\"" + path + "\" is not there." : read.message;
    return conversion;
  }
  if (guessEncoding(bytes).encoding != encoding.encoding) {
    conversion.problem = "\"" + path + "\" changed since it was looked at.";
    return conversion;
  }
  std::string_view text = bytes;
  std::string utf8;
  switch (encoding.encoding) {
    case TextEncoding::cp1253:
      conversion.problem = "\"" + path + "\" is already in code page 1253.";
      return conversion;
    case TextEncoding::utf8:
      if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
      utf8.assign(text);
      break;
    case TextEncoding::utf16le:
    case TextEncoding::utf16be:
      if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") text.remove_prefix(2);
      if (!utf16ToUtf8(text, encoding.encoding == TextEncoding::utf16be, utf8)) {
        conversion.problem = "\"" + path + "\" is not valid " +
                             encodingName(encoding.encoding, false) + " throughout.";
        return conversion;
      }
      break;
  }
  cp1253::EncodeResult encoded = cp1253::fromUtf8(utf8);
  if (!encoded.ok) {
    conversion.problem =
        "\"" + path + "\" cannot be converted to code page 1253: " + encoded.message;
    return conversion;
  }
  conversion.ok = true;
  conversion.bytes = std::move(encoded.bytes);
  return conversion;
}

Status replaceWithConversion(const std::string& path, EncodingGuess encoding,
                             const Conversion& conversion, std::string& keptAs) {
  keptAs.clear();
  if (!conversion.ok) return Status::failure(conversion.problem);
  std::string original;
  FileRead read = readWholeFile(path, original);
  if (!read.ok()) return Status::failure(read.message);
  // The original goes to a name of its own, made new (never a file or a link
  // that is there already), and is on the disk before the data file changes.
  const std::string base = keptName(path, encoding.encoding);
  int fd = -1;
  std::string name;
  for (int n = 0; n < 100 && fd < 0; ++n) {
    name = n == 0 ? base : base + "." + std::to_string(n);
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                dataFileMode(path));
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    return Status::failure("The original of \"" + path + "\" could not be kept as \"" + name +
                           "\" (" + std::strerror(errno) + "), so it was not converted.");
  }
  int error = 0;
  bool kept = writeAll(fd, original, error);
  if (kept && syncToDisk(fd) != 0) {
    kept = false;
    error = errno;
  }
  if (::close(fd) != 0 && kept) {
    kept = false;
    error = errno;
  }
  if (!kept) {
    ::unlink(name.c_str());
    return Status::failure("The original of \"" + path + "\" could not be kept as \"" + name +
                           "\" (" + std::strerror(error) + "), so it was not converted.");
  }
  Status written = writeFileAtomically(path, conversion.bytes);
  if (!written.ok()) {
    ::unlink(name.c_str());
    return written;
  }
  keptAs = name;
  return Status::success();
}

}  // namespace almanox
