#include "contacts/vcard_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <unordered_map>

#include "contacts/vcard.h"
#include "store/atomic_file.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "store/date.h"
#include "store/uid.h"

namespace almanox::vcard {
namespace {

// Each code page 1253 byte as one 32-bit word: its UTF-8 bytes (one to
// three) in memory order, and their count in the last byte, so that a
// character costs one look-up and one four-byte store. The escaped table
// holds the escapes of "\", "," and ";" and a line feed's "\n" the same way;
// a carriage return, which may swallow the line feed after it, is marked
// kSpecial.
constexpr unsigned kCountShift = std::endian::native == std::endian::little ? 24 : 0;
constexpr unsigned kByteShift[3] = {std::endian::native == std::endian::little ? 0u : 24u,
                                    std::endian::native == std::endian::little ? 8u : 16u,
                                    std::endian::native == std::endian::little ? 16u : 8u};

constexpr std::uint32_t entry(const char* bytes, unsigned count) {
  std::uint32_t word = static_cast<std::uint32_t>(count) << kCountShift;
  for (unsigned i = 0; i < count; ++i) {
    word |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << kByteShift[i];
  }
  return word;
}

inline unsigned countOf(std::uint32_t word) { return (word >> kCountShift) & 0x7F; }
// In the count's byte: a byte that is not simply looked up (CR).
constexpr std::uint32_t kSpecial = std::uint32_t{0x80} << kCountShift;

const std::uint32_t kBreak = entry("\\n", 2);

struct Tables {
  std::array<std::uint32_t, 256> verbatim{};
  std::array<std::uint32_t, 256> escaped{};
  Tables() {
    for (int b = 0; b < 256; ++b) {
      const std::string utf8 = cp1253::toUtf8(std::string(1, static_cast<char>(b)));
      // Every byte of the code page is one to three UTF-8 bytes (the bytes
      // it leaves undefined map into the private use area).
      const auto count = static_cast<unsigned>(utf8.size());
      verbatim[static_cast<std::size_t>(b)] = entry(utf8.data(), count);
      escaped[static_cast<std::size_t>(b)] = verbatim[static_cast<std::size_t>(b)];
    }
    escaped['\\'] = entry("\\\\", 2);
    escaped[','] = entry("\\,", 2);
    escaped[';'] = entry("\\;", 2);
    escaped['\n'] = kBreak;
    escaped['\r'] = kSpecial;
  }
};

const Tables& tables() {
  static const Tables instance;
  return instance;
}

// One content line being written: where the next byte goes and the column
// it lands in, for the fold at 75 octets (CR LF and a blank, never inside a
// UTF-8 character or an escape).
struct Line {
  char* at;
  const std::uint32_t* escaped = tables().escaped.data();
  const std::uint32_t* plain = tables().verbatim.data();
  unsigned column = 0;

  void fold() {
    std::memcpy(at, "\r\n ", 3);
    at += 3;
    column = 1;
  }
  // The name and its parameters with the ':', never folded: no name is
  // near 75 octets.
  template <std::size_t N>
  void begin(const char (&nameAndColon)[N]) {
    std::memcpy(at, nameAndColon, N - 1);
    at += N - 1;
    column = N - 1;
  }
  // ASCII of a structured value (";", " ").
  void raw(std::string_view ascii) {
    for (char c : ascii) {
      if (column >= 75) fold();
      *at++ = c;
      ++column;
    }
  }
  // kAscii: the text is likely to be mostly ASCII, worth trying eight
  // bytes at a time.
  template <bool kEscape, bool kAscii>
  void convert(const std::uint32_t* table, std::string_view cp1253) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    const auto* p = reinterpret_cast<const unsigned char*>(cp1253.data());
    const auto* const end = p + cp1253.size();
    char* out = at;
    // Where this line's 75 octets end.
    char* limit = out + (75 - column);
    while (p < end) {
      if (kAscii && end - p >= 8 && limit - out >= 8) {
        // Eight ASCII bytes that need no escape go as they are (telephones,
        // e-mail, web addresses, stamps).
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        bool plainAscii = (word & kHighs) == 0;
        if (kEscape && plainAscii) {
          auto hasZero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
          // Below 32 (CR, LF), ",", ";", "\".
          plainAscii = (((word - 0x20 * kOnes) & ~word & kHighs) | hasZero(word ^ (',' * kOnes)) |
                        hasZero(word ^ (';' * kOnes)) | hasZero(word ^ ('\\' * kOnes))) == 0;
        }
        if (plainAscii) {
          std::memcpy(out, p, 8);
          out += 8;
          p += 8;
          continue;
        }
      }
      if (end - p >= 4 && limit - out >= 12) {
        // Four characters that surely fit on the line, three bytes at most
        // each.
        const std::uint32_t w0 = table[p[0]];
        const std::uint32_t w1 = table[p[1]];
        const std::uint32_t w2 = table[p[2]];
        const std::uint32_t w3 = table[p[3]];
        if (!kEscape || ((w0 | w1 | w2 | w3) & kSpecial) == 0) {
          std::memcpy(out, &w0, 4);
          out += countOf(w0);
          std::memcpy(out, &w1, 4);
          out += countOf(w1);
          std::memcpy(out, &w2, 4);
          out += countOf(w2);
          std::memcpy(out, &w3, 4);
          out += countOf(w3);
          p += 4;
          continue;
        }
      }
      // One character, after a fold when it does not fit on the line.
      std::uint32_t word = table[*p++];
      if (kEscape && (word & kSpecial) != 0) {
        // CR, CR LF: one line break.
        if (p != end && *p == '\n') ++p;
        word = kBreak;
      }
      const unsigned count = countOf(word);
      if (out + count > limit) {
        std::memcpy(out, "\r\n ", 3);
        out += 3;
        limit = out + 74;
      }
      std::memcpy(out, &word, 4);
      out += count;
    }
    at = out;
    column = 75 - static_cast<unsigned>(limit - out);
  }
  // One escaped table word (a character, or kBreak), after a fold when it
  // does not fit on the line.
  void word(std::uint32_t word) {
    const unsigned count = countOf(word);
    if (column + count > 75) fold();
    std::memcpy(at, &word, 4);
    at += count;
    column += count;
  }
  // The notes as the data file keeps them ("%%" for "%", "%" and two digits
  // for a byte below 32), written as unescapeNotes would give them to
  // text(): the runs between escapes go as they are, and a CR that a line
  // feed follows, written or escaped, is one line break.
  void notes(std::string_view stored) {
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
        word(kBreak);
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
          word(kBreak);
        } else {
          word(escaped[byte]);
        }
      } else {
        word(escaped[static_cast<unsigned char>('%')]);
        i += 1;
      }
    }
  }
  void text(std::string_view cp1253) { convert<true, false>(escaped, cp1253); }
  // Telephones, e-mail, stamps.
  void asciiText(std::string_view cp1253) { convert<true, true>(escaped, cp1253); }
  void verbatim(std::string_view cp1253) { convert<false, true>(plain, cp1253); }
  void end() {
    std::memcpy(at, "\r\n", 2);
    at += 2;
  }
  // A whole line of ASCII, with its CR LF.
  template <std::size_t N>
  void line(const char (&ascii)[N]) {
    std::memcpy(at, ascii, N - 1);
    at += N - 1;
  }
};

// A property that is left out when its value is empty.
template <std::size_t N>
void putText(Line& line, const char (&nameAndColon)[N], std::string_view value) {
  if (value.empty()) return;
  line.begin(nameAndColon);
  line.text(value);
  line.end();
}
template <std::size_t N>
void putAscii(Line& line, const char (&nameAndColon)[N], std::string_view value) {
  if (value.empty()) return;
  line.begin(nameAndColon);
  line.asciiText(value);
  line.end();
}

// parseInt (store/date.h) without the call for the one or two digits of a
// day or a month.
std::optional<int> number(std::string_view text) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.size() == 1 && digit(text[0])) return text[0] - '0';
  if (text.size() == 2 && digit(text[0]) && digit(text[1])) {
    return (text[0] - '0') * 10 + (text[1] - '0');
  }
  return parseInt(text);
}

// The BDAY and name-day value writeCard gives for the texts of a day, a
// month and a year field: "YYYYMMDD", "--MMDD" without a (usable) year, or
// nothing (0 bytes) when day and month make no date. Writes at most 8 bytes.
std::size_t putDate(char* out, std::string_view dayText, std::string_view monthText,
                    std::string_view yearText) {
  const std::optional<int> day = number(dayText);
  if (!day) return 0;
  const std::optional<int> month = number(monthText);
  if (!month) return 0;
  std::optional<int> year;
  if (yearText.size() == 4 &&
      std::all_of(yearText.begin(), yearText.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    year = ((yearText[0] - '0') * 10 + (yearText[1] - '0')) * 100 + (yearText[2] - '0') * 10 +
           (yearText[3] - '0');
  } else if (!yearText.empty()) {
    year = parseInt(yearText);
  }
  int y = year && *year >= 1 && *year <= 9999 ? *year : 0;
  if (y > 0 && !realDay(y, *month, *day)) y = 0;
  if (!realDay(y, *month, *day)) return 0;
  auto two = [](char* at, int n) {
    at[0] = static_cast<char>('0' + n / 10);
    at[1] = static_cast<char>('0' + n % 10);
  };
  std::size_t size = 0;
  if (y > 0) {
    two(out, y / 100);
    two(out + 2, y % 100);
  } else {
    out[0] = '-';
    out[1] = '-';
  }
  size = y > 0 ? 4 : 2;
  two(out + size, *month);
  two(out + size + 2, *day);
  return size + 4;
}

// The hash of a registration stamp, for counting who holds the same one:
// eight bytes at a time, a stamp being about twenty.
std::uint64_t stampHash(std::string_view text) {
  std::uint64_t hash = text.size() * 0x9E3779B97F4A7C15ULL;
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    std::uint64_t word = 0;
    const std::size_t n = std::min<std::size_t>(left, 8);
    std::memcpy(&word, p, n);
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 32;
    p += n;
    left -= n;
  }
  return hash;
}

constexpr std::string_view kUidPrefix = "contact\x1f";

}  // namespace

// Straight on, a piece goes out once this much is written.
constexpr std::size_t kPiece = std::size_t{128} << 10;
// Room for the stamps of a full table, at most five eighths used.
constexpr std::size_t kStampWidth = 8192;
static_assert(kStampWidth * 5 >= 8 * kSlots);

CardWriter::CardWriter(std::size_t expectedBytes) {
  capacity_ = expectedBytes + (std::size_t{64} << 10);
  buffer_.reset(new char[capacity_]);
  keys_.reserve(kSlots);
  keyTexts_.reserve(std::size_t{kSlots} * 48);
}

CardWriter::CardWriter(const std::function<void(std::string_view)>& sink) : sink_(&sink) {
  // Megabytes of fresh memory would cost more in page faults than writing
  // the cards into it: the pieces go through a buffer that stays in the
  // cache.
  capacity_ = kPiece + (std::size_t{64} << 10);
  buffer_.reset(new char[capacity_]);
  keys_.reserve(1024);
  keyTexts_.reserve(1024 * 48);
  stamps_.resize(kStampWidth);
}

char* CardWriter::room(std::size_t bytes) {
  // Four bytes more for the last character's whole-word store.
  const std::size_t needed = size_ + bytes + 8;
  if (needed > capacity_) {
    std::size_t grown = std::max(capacity_ * 2, needed + (std::size_t{64} << 10));
    std::unique_ptr<char[]> bigger(new char[grown]);
    std::memcpy(bigger.get(), buffer_.get(), size_);
    buffer_ = std::move(bigger);
    capacity_ = grown;
  }
  return buffer_.get() + size_;
}

bool CardWriter::add(const RecordView& c) {
  std::size_t texts = 0;
  for (std::string_view text : c.fields) texts += text.size();
  if (texts == 0) return true;
  if (sink_) {
    // Straight on, the stamp must be the contact's own.
    const std::string_view stamp = c[20];
    if (stamp.empty()) return false;
    // By its hash alone (0 marks a free entry): a stamp whose hash an
    // earlier one has is taken for that stamp, which at worst sends the
    // export the way that keeps the cards to the end, with the same bytes.
    std::uint64_t hash = stampHash(stamp);
    if (hash == 0) hash = 1;
    std::size_t at = hash & (kStampWidth - 1);
    while (stamps_[at] != 0) {
      if (stamps_[at] == hash) return false;
      at = (at + 1) & (kStampWidth - 1);
    }
    stamps_[at] = hash;
  }
  ++cards_;
  // Each byte is at most three bytes out (an escape two), FN repeats the
  // names or the company, and a fold of three bytes comes at most every 72.
  const std::size_t values = texts + c[1].size() + c[2].size() + c[15].size();
  Line line{room(values * 4 + 1024)};

  line.line("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:");
  Key key;
  key.uidAt = static_cast<std::size_t>(line.at - buffer_.get());
  line.at += kUidSize;  // filled in by finish()
  line.end();
  // The key of a stamp no other contact holds, whole, then the names.
  key.textAt = static_cast<std::uint32_t>(keyTexts_.size());
  key.stampSize = static_cast<std::uint32_t>(c[20].size());
  key.lastSize = static_cast<std::uint32_t>(c[1].size());
  key.firstSize = static_cast<std::uint32_t>(c[2].size());
  const std::size_t keyAt = keyTexts_.size();
  keyTexts_.resize(keyAt + kUidPrefix.size() + c[20].size() + c[1].size() + c[2].size());
  char* keyText = keyTexts_.data() + keyAt;
  for (std::string_view part : {kUidPrefix, c[20], c[1], c[2]}) {
    // An empty field's view may hold no pointer at all, which memcpy must not get.
    if (part.empty()) continue;
    std::memcpy(keyText, part.data(), part.size());
    keyText += part.size();
  }
  keys_.push_back(key);

  // FN is required; a contact without names is shown by its company.
  line.begin("FN:");
  if (!c[2].empty() || !c[1].empty()) {
    line.text(c[2]);
    if (!c[2].empty() && !c[1].empty()) line.raw(" ");
    line.text(c[1]);
  } else {
    line.text(c[15]);
  }
  line.end();
  line.begin("N:");
  line.text(c[1]);
  line.raw(";");
  line.text(c[2]);
  line.raw(";;;");
  line.end();
  if (!c[3].empty() || !c[4].empty() || !c[5].empty()) {
    line.begin("ADR:;;");
    line.text(c[3]);
    line.raw(";");
    line.text(c[4]);
    line.raw(";;");
    line.text(c[5]);
    line.raw(";");
    line.end();
  }
  putAscii(line, "TEL;TYPE=home:", c[6]);
  putAscii(line, "TEL;TYPE=work:", c[7]);
  putAscii(line, "TEL;TYPE=cell:", c[8]);
  putAscii(line, "TEL;TYPE=fax:", c[17]);
  putAscii(line, "EMAIL:", c[9]);
  if (!c[18].empty() && c[18] != kUrlPlaceholder) {
    line.begin("URL:");
    line.verbatim(c[18]);
    line.end();
  }
  putText(line, "ORG:", c[15]);
  putText(line, "TITLE:", c[16]);
  char date[8];
  if (std::size_t size = putDate(date, c[10], c[11], c[12]); size > 0) {
    line.begin("BDAY:");
    line.raw(std::string_view(date, size));
    line.end();
  }
  if (std::size_t size = putDate(date, c[13], c[14], {}); size > 0) {
    line.begin("X-ALMANOX-NAMEDAY:");
    line.raw(std::string_view(date, size));
    line.end();
  }
  putAscii(line, "X-ALMANOX-REGISTERED:", c[20]);
  if (!c[kNotesField].empty()) {
    line.begin("NOTE:");
    line.notes(c[kNotesField]);
    line.end();
  }
  line.line("END:VCARD\r\n");
  size_ = static_cast<std::size_t>(line.at - buffer_.get());
  if (sink_ && size_ >= kPiece) drain(false);
  return true;
}

void CardWriter::drain(bool last) {
  // Each stamp is its own: each key is "contact", the separator and the
  // stamp, kept whole beside the card.
  std::vector<std::string_view> uidKeys(keys_.size());
  std::vector<char*> uidsAt(keys_.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    uidKeys[i] =
        std::string_view(keyTexts_).substr(keys_[i].textAt, kUidPrefix.size() + keys_[i].stampSize);
    uidsAt[i] = buffer_.get() + keys_[i].uidAt;
  }
  putUidsFromKeys(uidKeys.data(), uidsAt.data(), uidKeys.size());
  keys_.clear();
  keyTexts_.clear();
  // Whole pieces of kPiece bytes, so that every write but the last begins
  // and ends on a boundary of the system's pages: the kernel can then take
  // the bytes in large folios rather than page by page, which costs it
  // markedly less (some 7% of the whole export's processor time here). The
  // few bytes after the last whole piece (part of one card, its UID already
  // in) begin the next.
  const std::size_t handed = last ? size_ : size_ - size_ % kPiece;
  if (handed > 0) (*sink_)(std::string_view(buffer_.get(), handed));
  std::memmove(buffer_.get(), buffer_.get() + handed, size_ - handed);
  size_ -= handed;
}

std::string_view CardWriter::finish() {
  if (sink_) {
    drain(true);
    return {};
  }
  // The same keys as recordUids (store/uid.h) makes from a table: the stamp
  // where it singles the contact out, else the stamp and the names, and for
  // contacts equal in all three their order among them.
  const std::string_view texts = keyTexts_;
  auto stampOf = [&](const Key& k) {
    return texts.substr(k.textAt + kUidPrefix.size(), k.stampSize);
  };

  // How many contacts hold each stamp: an open-addressed table of the
  // first card with it, and the count.
  std::size_t width = 16;
  while (width < keys_.size() * 2) width *= 2;
  struct Entry {
    std::uint64_t hash = 0;
    int card = -1;
    int uses = 0;
  };
  std::vector<Entry> entries(width);
  std::vector<std::uint32_t> entryOf(keys_.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const std::string_view stamp = stampOf(keys_[i]);
    const std::uint64_t hash = stampHash(stamp);
    std::size_t at = hash & (width - 1);
    while (entries[at].card >= 0 &&
           (entries[at].hash != hash ||
            stampOf(keys_[static_cast<std::size_t>(entries[at].card)]) != stamp)) {
      at = (at + 1) & (width - 1);
    }
    if (entries[at].card < 0) {
      entries[at].card = static_cast<int>(i);
      entries[at].hash = hash;
    }
    ++entries[at].uses;
    entryOf[i] = static_cast<std::uint32_t>(at);
  }

  std::vector<std::string_view> uidKeys(keys_.size());
  std::vector<char*> uidsAt(keys_.size());
  // The keys of shared stamps, made here (views are taken once all are).
  std::string fallbackTexts;
  std::vector<std::pair<std::size_t, std::size_t>> fallbacks;  // card, end in fallbackTexts
  std::string key;
  std::unordered_map<std::string, int> fallbackUses;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const Key& k = keys_[i];
    const std::string_view stamp = stampOf(k);
    uidsAt[i] = buffer_.get() + k.uidAt;
    if (!stamp.empty() && entries[entryOf[i]].uses == 1) {
      uidKeys[i] = texts.substr(k.textAt, kUidPrefix.size() + k.stampSize);
      continue;
    }
    const std::size_t names = k.textAt + kUidPrefix.size() + k.stampSize;
    key.assign(kUidPrefix);
    key.append(stamp);
    key += '\x1f';
    key.append(texts.substr(names, k.lastSize));
    key += '\x1f';
    key.append(texts.substr(names + k.lastSize, k.firstSize));
    int seen = fallbackUses[key]++;
    if (seen > 0) key += "\x1f#" + std::to_string(seen);
    fallbackTexts += key;
    fallbacks.emplace_back(i, fallbackTexts.size());
  }
  std::size_t begin = 0;
  for (const auto& [card, end] : fallbacks) {
    uidKeys[card] = std::string_view(fallbackTexts).substr(begin, end - begin);
    begin = end;
  }
  putUidsFromKeys(uidKeys.data(), uidsAt.data(), uidKeys.size());
  return std::string_view(buffer_.get(), size_);
}

namespace {

// Thrown out of the writer to drop the export half-made from a file that
// is not in its plain form, or whose stamps do not each single their
// contact out.
struct NotPlain {};
struct StampsShared {};

}  // namespace

bool exportVcardFromDataFile(const std::string& dataPath, const std::string& path, int* written) {
  // Replaced whole, not waited for on the disk: a copy made again at will,
  // as exportVcard() writes it. Lines are split at line feeds, so no text
  // read from the file holds one, and a file in the plain form can be no
  // read-only store's: exportVcard() would refuse nothing.
  //
  // The cards take about as many bytes as the file (Greek letters take two
  // bytes each in UTF-8, the to-dos none): room for that and a quarter more
  // is asked for on the disk before the first card.
  const std::size_t fileSize = fileSizeOf(dataPath);
  auto write = [&path](const ByteProducer& produce, std::size_t expectedBytes) {
    return writeFileAtomically(path, produce, Durability::unsynced, nullptr, expectedBytes);
  };
  int count = 0;
  try {
    // Straight on, as long as each contact has a stamp of its own, as the
    // editor and the import give them.
    Status status = write(
        [&](const ByteSink& put) {
          CardWriter cards(put);
          bool shared = false;
          const bool plain = streamPlainContacts(dataPath, [&](int, const RecordView& fields) {
            if (!shared && !cards.add(fields)) shared = true;
          });
          if (!plain) throw NotPlain{};
          if (shared) throw StampsShared{};
          cards.finish();
          count = cards.cards();
        },
        fileSize + fileSize / 4);
    if (!status.ok()) return false;
    if (written) *written = count;
    return true;
  } catch (const NotPlain&) {
    return false;
  } catch (const StampsShared&) {
  }
  // Some contacts share a stamp, or have none: their UIDs are known only
  // once every stamp is, so the cards are kept until the end.
  CardWriter cards(fileSize + fileSize / 4);
  if (!streamPlainContacts(dataPath,
                           [&cards](int, const RecordView& fields) { cards.add(fields); })) {
    return false;
  }
  const std::string_view bytes = cards.finish();
  Status status = write([bytes](const ByteSink& put) { put(bytes); }, bytes.size());
  if (!status.ok()) return false;
  if (written) *written = cards.cards();
  return true;
}

}  // namespace almanox::vcard
