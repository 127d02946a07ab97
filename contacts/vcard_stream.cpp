#include "contacts/vcard_stream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <unordered_map>
#include <utility>

#include "contacts/vcard.h"
#include "contacts/vcard_model.h"
#include "store/atomic_file.h"
#include "store/content_line.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "store/date.h"
#include "store/uid.h"

namespace almanox::vcard {
namespace {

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

// Property `I` of the table of vcard_model.h, when `c` has a value for it.
// Each row is made at compile time, so that its name and its form cost
// nothing when a card is written.
template <std::size_t I>
void putProperty(LineWriter& line, const RecordView& c) {
  constexpr const CardProperty& p = kCardProperties[I];
  constexpr int f0 = p.fields[0];
  constexpr int f1 = p.fields[1];
  constexpr int f2 = p.fields[2];
  if constexpr (p.form == Form::formattedName) {
    // FN is required; a contact without names is shown by its company.
    const std::string_view last = c[f0];
    const std::string_view first = c[f1];
    line.begin(p.written);
    if (!first.empty() || !last.empty()) {
      line.text(first);
      if (!first.empty() && !last.empty()) line.raw(" ");
      line.text(last);
    } else {
      line.text(c[f2]);
    }
    line.end();
  } else if constexpr (p.form == Form::name) {
    line.begin(p.written);
    line.text(c[f0]);
    line.raw(";");
    line.text(c[f1]);
    line.raw(";;;");
    line.end();
  } else if constexpr (p.form == Form::address) {
    if (c[f0].empty() && c[f1].empty() && c[f2].empty()) return;
    line.begin(p.written);
    line.raw(";;");
    line.text(c[f0]);
    line.raw(";");
    line.text(c[f1]);
    line.raw(";;");
    line.text(c[f2]);
    line.raw(";");
    line.end();
  } else if constexpr (p.form == Form::phone || p.form == Form::ascii) {
    if (c[f0].empty()) return;
    line.begin(p.written);
    line.asciiText(c[f0]);
    line.end();
  } else if constexpr (p.form == Form::uri) {
    if (c[f0].empty() || c[f0] == kUrlPlaceholder) return;
    line.begin(p.written);
    line.verbatim(c[f0]);
    line.end();
  } else if constexpr (p.form == Form::text) {
    if (c[f0].empty()) return;
    line.begin(p.written);
    line.text(c[f0]);
    line.end();
  } else if constexpr (p.form == Form::date) {
    char date[8];
    const std::size_t size = putDate(date, c[f0], c[f1], f2 > 0 ? c[f2] : std::string_view());
    if (size == 0) return;
    line.begin(p.written);
    line.raw(std::string_view(date, size));
    line.end();
  } else {
    static_assert(p.form == Form::notes);
    if (c[f0].empty()) return;
    line.begin(p.written);
    line.notes(c[f0]);
    line.end();
  }
}

template <std::size_t... I>
void putProperties(LineWriter& line, const RecordView& c, std::index_sequence<I...>) {
  (putProperty<I>(line, c), ...);
}

// Every property of a card after its UID, in the table's order; the same
// bytes whoever writes the card.
void putProperties(LineWriter& line, const RecordView& c) {
  putProperties(line, c, std::make_index_sequence<std::size(kCardProperties)>());
  line.line("END:VCARD");
}

// The bytes a card of `c` may take beside its UID: each byte is at most
// three bytes out (an escape two), FN repeats the names or the company,
// and a fold of three bytes comes at most every 72.
std::size_t cardRoom(const RecordView& c, std::size_t texts) {
  const std::size_t values = texts + c[1].size() + c[2].size() + c[15].size();
  return values * 4 + 1024;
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

bool carries(const RecordView& c, int field) {
  for (const CardProperty& p : kCardProperties) {
    const auto [f0, f1, f2] = p.fields;
    if (p.form == Form::date && (field == f0 || field == f1 || (f2 > 0 && field == f2))) {
      const std::string_view year = f2 > 0 ? c[f2] : std::string_view();
      if (c[f0].empty() && c[f1].empty() && year.empty()) return true;
      char date[8];
      const std::size_t size = putDate(date, c[f0], c[f1], year);
      if (size == 0) return false;
      // A year that is not a number, or makes no date with the day, is left out.
      return field != f2 || year.empty() || date[0] != '-';
    }
    if (p.form == Form::uri && field == f0) return c[f0] != kUrlPlaceholder;
  }
  return field >= 1 && field < kChecksumField;
}

// Straight on, a piece goes out once this much is written.
constexpr std::size_t kPiece = std::size_t{128} << 10;
// Room for the stamps of a full table, at most five eighths used.
constexpr std::size_t kStampWidth = 8192;
static_assert(kStampWidth * 5 >= 8 * kSlots);

CardWriter::CardWriter(std::size_t expectedBytes) {
  capacity_ = expectedBytes + (std::size_t{64} << 10);
  buffer_.reset(new char[capacity_]);
}

CardWriter::CardWriter(const std::function<void(std::string_view)>& sink) : sink_(&sink) {
  // Megabytes of fresh memory would cost more in page faults than writing
  // the cards into it: the pieces go through a buffer that stays in the
  // cache.
  capacity_ = kPiece + (std::size_t{64} << 10);
  buffer_.reset(new char[capacity_]);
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
  LineWriter line{room(cardRoom(c, texts))};

  line.line("BEGIN:VCARD");
  line.line("VERSION:4.0");
  line.begin("UID:");
  Key key;
  key.uidAt = static_cast<std::size_t>(line.at - buffer_.get());
  line.at += kUidSize;  // filled in by finish()
  line.end();
  // The key of a stamp no other contact holds, whole, then the names.
  if (keys_.capacity() == 0) {
    const std::size_t expected = sink_ ? 1024 : kSlots;
    keys_.reserve(expected);
    keyTexts_.reserve(expected * 48);
  }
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
  putProperties(line, c);
  size_ = static_cast<std::size_t>(line.at - buffer_.get());
  if (sink_ && size_ >= kPiece) drain(false);
  return true;
}

void CardWriter::add(const RecordView& c, std::string_view uid) {
  std::size_t texts = 0;
  for (std::string_view text : c.fields) texts += text.size();
  ++cards_;
  LineWriter line{room(cardRoom(c, texts) + uid.size() * 2)};
  line.line("BEGIN:VCARD");
  line.line("VERSION:4.0");
  if (!uid.empty()) {
    line.begin("UID:");
    line.raw(uid);
    line.end();
  }
  putProperties(line, c);
  size_ = static_cast<std::size_t>(line.at - buffer_.get());
  if (sink_ && size_ >= kPiece) drain(false);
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
