#include "store/records.h"

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "store/name_order.h"
#include "store/text.h"

namespace almanox {
namespace {

// A block is 21 lengths in LEB128 (one byte each below 128, which is nearly
// every field), followed by the 21 texts back to back.
char* putLength(char* out, std::size_t length) {
  while (length >= 0x80) {
    *out++ = static_cast<char>((length & 0x7F) | 0x80);
    length >>= 7;
  }
  *out++ = static_cast<char>(length);
  return out;
}

std::size_t lengthSize(std::size_t length) {
  std::size_t size = 1;
  while (length >= 0x80) {
    length >>= 7;
    ++size;
  }
  return size;
}

// Reads the 21 lengths at `p`; returns where the texts start.
const char* readLengths(const char* p, std::array<std::size_t, kFields>& lengths) {
  // Nearly every block has 21 one-byte lengths: three 8-byte loads (the last
  // overlapping) show whether any continuation bit is set.
  std::uint64_t a, b, c;
  std::memcpy(&a, p, 8);
  std::memcpy(&b, p + 8, 8);
  std::memcpy(&c, p + 13, 8);
  if (((a | b | c) & 0x8080808080808080ull) == 0) {
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      lengths[i] = static_cast<unsigned char>(p[i]);
    }
    return p + kFields;
  }
  for (auto& length : lengths) {
    // Most lengths of such a block are still one byte.
    if (static_cast<unsigned char>(*p) < 0x80) {
      length = static_cast<unsigned char>(*p++);
      continue;
    }
    std::size_t value = 0;
    int shift = 0;
    for (;;) {
      auto byte = static_cast<unsigned char>(*p++);
      value |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) break;
      shift += 7;
    }
    length = value;
  }
  return p;
}

std::size_t countNonEmpty(const std::array<std::size_t, kFields>& lengths) {
  return static_cast<std::size_t>(
      std::count_if(lengths.begin(), lengths.end(), [](std::size_t n) { return n > 0; }));
}

// The sum of `n` bytes, eight at a time: each word's bytes are added in
// four 16-bit lanes, which hold the sums of up to 128 words before they are
// folded, so the loop needs no widening of each byte.
std::uint64_t sumOfBytes(const unsigned char* bytes, std::size_t n) {
  constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
  std::uint64_t sum = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time where the processor sums them itself (the sum
  // of absolute differences from zero, into two 64-bit lanes).
  if (n >= 16) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lanes = zero;
    for (; n - i >= 16; i += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
      lanes = _mm_add_epi64(lanes, _mm_sad_epu8(block, zero));
    }
    sum = static_cast<std::uint64_t>(_mm_cvtsi128_si64(lanes)) +
          static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(lanes, lanes)));
  }
#endif
  while (n - i >= 8) {
    std::uint64_t lanes = 0;
    const std::size_t words = std::min<std::size_t>((n - i) / 8, 128);
    for (std::size_t w = 0; w < words; ++w, i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, sizeof word);
      lanes += (word & kLowBytes) + ((word >> 8) & kLowBytes);
    }
    sum += (lanes & 0xFFFF) + ((lanes >> 16) & 0xFFFF) + ((lanes >> 32) & 0xFFFF) + (lanes >> 48);
  }
  for (; i < n; ++i) sum += bytes[i];
  return sum;
}

void appendChecksumOf(unsigned long& sum, std::string_view text) {
  sum += sumOfBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

}  // namespace

bool human::empty() const {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); });
}

void human::clear() {
  for (auto& f : fields) f.clear();
}

Table::Table() : handles_(kSlots, kNoBlock), lineFeeds_(kSlots, 0) {}

RecordView Table::view(int slot) const {
  RecordView out;
  Handle handle = handles_[index(slot)];
  if (handle == kNoBlock) return out;
  std::array<std::size_t, kFields> lengths;
  const char* text = readLengths(arena_.data() + handle, lengths);
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    out.fields[i] = std::string_view(text, lengths[i]);
    text += lengths[i];
  }
  return out;
}

std::size_t Table::fieldSize(int slot, int field) const {
  assert(field >= 1 && field <= kFields);
  const Handle handle = handles_[index(slot)];
  if (handle == kNoBlock) return 0;
  const char* p = arena_.data() + handle;
  // Nearly every block has 21 one-byte lengths (see readLengths).
  std::uint64_t a, b, c;
  std::memcpy(&a, p, 8);
  std::memcpy(&b, p + 8, 8);
  std::memcpy(&c, p + 13, 8);
  if (((a | b | c) & 0x8080808080808080ull) == 0) {
    return static_cast<unsigned char>(p[field - 1]);
  }
  // Otherwise the lengths in front of the field's own are walked.
  std::size_t value = 0;
  for (int f = 1; f <= field; ++f) {
    if (static_cast<unsigned char>(*p) < 0x80) {
      value = static_cast<unsigned char>(*p++);
      continue;
    }
    value = 0;
    int shift = 0;
    for (;;) {
      auto byte = static_cast<unsigned char>(*p++);
      value |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) break;
      shift += 7;
    }
  }
  return value;
}

std::string_view Table::field(int slot, int field) const {
  assert(field >= 1 && field <= kFields);
  return view(slot)[field];
}

human Table::record(int slot) const {
  human out;
  RecordView fields = view(slot);
  for (int f = 1; f <= kFields; ++f) out[f].assign(fields[f]);
  return out;
}

Table::TextSpans Table::texts(int slot) const {
  TextSpans out;
  const Handle handle = handles_[index(slot)];
  if (handle == kNoBlock) {
    out.lengths.fill(0);
    return out;
  }
  // A save asks this of every slot, up to three times. Nearly every block
  // has 21 one-byte lengths (see readLengths): their sum is taken in 16-bit
  // lanes of the words that hold them, with no loop.
  const char* p = arena_.data() + handle;
  std::uint64_t a, b, c;
  std::memcpy(&a, p, 8);
  std::memcpy(&b, p + 8, 8);
  std::memcpy(&c, p + 13, 8);
  if (((a | b | c) & 0x8080808080808080ull) == 0) {
    for (std::size_t i = 0; i < out.lengths.size(); ++i) {
      out.lengths[i] = static_cast<unsigned char>(p[i]);
    }
    constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
    c = 0;
    std::memcpy(&c, p + 16, kFields - 16);
    const std::uint64_t lanes = (a & kLowBytes) + ((a >> 8) & kLowBytes) + (b & kLowBytes) +
                                ((b >> 8) & kLowBytes) + (c & kLowBytes) + ((c >> 8) & kLowBytes);
    const std::size_t sum = (lanes * 0x0001000100010001ull) >> 48;
    out.begin = handle + kFields;
    out.end = out.begin + sum;
    return out;
  }
  const char* text = readLengths(p, out.lengths);
  out.begin = static_cast<std::size_t>(text - arena_.data());
  out.end = out.begin + std::accumulate(out.lengths.begin(), out.lengths.end(), std::size_t{0});
  return out;
}

Table::ChecksumTexts Table::checksumTexts(int slot) const {
  const Handle handle = handles_[index(slot)];
  if (handle == kNoBlock) return {};
  const char* p = arena_.data() + handle;
  std::uint64_t a, b, c;
  std::memcpy(&a, p, 8);
  std::memcpy(&b, p + 8, 8);
  std::memcpy(&c, p + 13, 8);
  std::size_t summed = 0;
  std::size_t stored = 0;
  const char* text = nullptr;
  if (((a | b | c) & 0x8080808080808080ull) == 0) {
    // One-byte lengths (see texts()): fields 1..20 are bytes 0..19.
    constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFull;
    std::uint32_t d;
    std::memcpy(&d, p + 16, 4);
    const std::uint64_t lanes = (a & kLowBytes) + ((a >> 8) & kLowBytes) + (b & kLowBytes) +
                                ((b >> 8) & kLowBytes) + (d & 0x00FF00FFu) +
                                ((d >> 8) & 0x00FF00FFu);
    summed = (lanes * 0x0001000100010001ull) >> 48;
    stored = static_cast<unsigned char>(p[kFields - 1]);
    text = p + kFields;
  } else {
    std::array<std::size_t, kFields> lengths;
    text = readLengths(p, lengths);
    summed = std::accumulate(lengths.begin(), lengths.end() - 1, std::size_t{0});
    stored = lengths[kFields - 1];
  }
  return {std::string_view(text, summed), std::string_view(text + summed, stored)};
}

std::size_t Table::blockSize(Handle handle) const {
  std::array<std::size_t, kFields> lengths;
  const char* text = readLengths(arena_.data() + handle, lengths);
  return static_cast<std::size_t>(text - (arena_.data() + handle)) +
         std::accumulate(lengths.begin(), lengths.end(), std::size_t{0});
}

void Table::release(int slot) {
  Handle& handle = handles_[index(slot)];
  if (handle == kNoBlock) return;
  std::array<std::size_t, kFields> lengths;
  const char* text = readLengths(arena_.data() + handle, lengths);
  std::size_t texts = std::accumulate(lengths.begin(), lengths.end(), std::size_t{0});
  liveTextBytes_ -= texts;
  nonEmptyFields_ -= countNonEmpty(lengths);
  liveBlockBytes_ -= static_cast<std::size_t>(text - (arena_.data() + handle)) + texts;
  handle = kNoBlock;
  lineFeeds_[index(slot)] = 0;
}

void Table::setFields(int slot, const std::array<std::string_view, kFields>& fields) {
  std::size_t texts = 0;
  std::size_t header = 0;
  std::size_t nonEmpty = 0;
  bool aliases = false;
  const char* begin = arena_.data();
  const char* end = begin + arena_.size();
  for (std::string_view text : fields) {
    texts += text.size();
    header += text.size() < 0x80 ? 1 : lengthSize(text.size());
    nonEmpty += text.empty() ? 0 : 1;
    if (!text.empty() && text.data() >= begin && text.data() < end) aliases = true;
  }
  if (texts == 0) {
    release(slot);
    compactIfWasteful();
    return;
  }
  // A view into the arena would dangle once the arena grows, so such texts
  // are copied aside first.
  std::array<std::string_view, kFields> copied;
  std::string aside;
  const std::array<std::string_view, kFields>* source = &fields;
  if (aliases) {
    aside.reserve(texts);
    for (std::string_view text : fields) aside.append(text);
    std::size_t at = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      copied[i] = std::string_view(aside).substr(at, fields[i].size());
      at += fields[i].size();
    }
    source = &copied;
  }
  const std::size_t start = arena_.size();
  char* out = arena_.grow(header + texts);
  for (std::string_view text : *source) out = putLength(out, text.size());
  const char* const textsBegin = out;
  for (std::string_view text : *source) out = putBytes(out, text);
  const bool lineFeed = std::memchr(textsBegin, '\n', texts) != nullptr;
  release(slot);
  assert(start <= kNoBlock - 1);
  handles_[index(slot)] = static_cast<Handle>(start);
  lineFeeds_[index(slot)] = lineFeed ? 1 : 0;
  liveTextBytes_ += texts;
  nonEmptyFields_ += nonEmpty;
  liveBlockBytes_ += header + texts;
  compactIfWasteful();
}

void Table::beginSlot(int slot) {
  assert(pendingSlot_ == 0);
  (void)index(slot);
  pendingSlot_ = slot;
  pendingLast_ = 0;
  pendingStart_ = arena_.size();
  pendingTexts_ = 0;
  pendingNonEmpty_ = 0;
  if (pendingHasLong_) {
    pendingLong_.fill(0);
    pendingHasLong_ = false;
  }
  std::memset(arena_.grow(kFields), 0, kFields);
}

RecordView Table::pendingFields() const {
  assert(pendingSlot_ != 0);
  RecordView out;
  const char* header = arena_.data() + pendingStart_;
  const char* text = header + kFields;
  for (std::size_t i = 0; i < out.fields.size(); ++i) {
    auto size = static_cast<std::size_t>(static_cast<unsigned char>(header[i]));
    if (pendingLong_[i] != 0) size = pendingLong_[i];
    out.fields[i] = std::string_view(text, size);
    text += size;
  }
  return out;
}

void Table::finishSlot(bool cutFromLines) {
  assert(pendingSlot_ != 0);
  const int slot = pendingSlot_;
  pendingSlot_ = 0;
  release(slot);
  if (pendingTexts_ == 0) {
    arena_.truncate(pendingStart_);
    compactIfWasteful();
    return;
  }
  std::size_t header = kFields;
  if (pendingHasLong_) {
    // The long texts' lengths take more than one byte each: the texts move
    // up to make room, and the whole header is written anew.
    std::array<std::size_t, kFields> lengths;
    const char* at = arena_.data() + pendingStart_;
    header = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      lengths[i] = pendingLong_[i] != 0 ? pendingLong_[i] : static_cast<unsigned char>(at[i]);
      header += lengths[i] < 0x80 ? 1 : lengthSize(lengths[i]);
    }
    arena_.grow(header - kFields);
    char* block = arena_.at(pendingStart_);
    std::memmove(block + header, block + kFields, pendingTexts_);
    for (std::size_t length : lengths) block = putLength(block, length);
    pendingLong_.fill(0);
    pendingHasLong_ = false;
  }
  assert(pendingStart_ <= kNoBlock - 1);
  handles_[index(slot)] = static_cast<Handle>(pendingStart_);
  lineFeeds_[index(slot)] = !cutFromLines && std::memchr(arena_.data() + pendingStart_ + header,
                                                         '\n', pendingTexts_) != nullptr;
  liveTextBytes_ += pendingTexts_;
  nonEmptyFields_ += pendingNonEmpty_;
  liveBlockBytes_ += header + pendingTexts_;
}

void Table::abandonSlot() {
  // The bytes written so far stay in the arena as a left-over: views taken
  // of them by pendingFields() must stay readable until the slot is written.
  assert(pendingSlot_ != 0);
  pendingSlot_ = 0;
  if (pendingHasLong_) {
    pendingLong_.fill(0);
    pendingHasLong_ = false;
  }
}

void Table::setField(int slot, int field, std::string_view text) {
  assert(field >= 1 && field <= kFields);
  RecordView fields = view(slot);
  fields.fields[static_cast<std::size_t>(field - 1)] = text;
  setFields(slot, fields.fields);
}

void Table::setRecord(int slot, const human& record) {
  std::array<std::string_view, kFields> fields;
  for (int f = 1; f <= kFields; ++f) fields[static_cast<std::size_t>(f - 1)] = record[f];
  setFields(slot, fields);
}

void Table::clearSlot(int slot) {
  release(slot);
  compactIfWasteful();
}

void Table::copySlot(int destination, int source) {
  if (destination == source) return;
  Handle shared = handles_[index(source)];
  release(destination);
  handles_[index(destination)] = shared;
  lineFeeds_[index(destination)] = lineFeeds_[index(source)];
  if (shared != kNoBlock) {
    // Blocks never change, so two slots may point at one; a later change of
    // either writes a block of its own.
    std::array<std::size_t, kFields> lengths;
    readLengths(arena_.data() + shared, lengths);
    std::size_t texts = std::accumulate(lengths.begin(), lengths.end(), std::size_t{0});
    liveTextBytes_ += texts;
    nonEmptyFields_ += countNonEmpty(lengths);
    liveBlockBytes_ += blockSize(shared);
  }
}

void Table::clear() {
  std::fill(handles_.begin(), handles_.end(), kNoBlock);
  std::fill(lineFeeds_.begin(), lineFeeds_.end(), std::uint8_t{0});
  pendingSlot_ = 0;
  // Keep no memory of an earlier, larger table around.
  arena_.releaseMemory();
  liveTextBytes_ = 0;
  nonEmptyFields_ = 0;
  liveBlockBytes_ = 0;
}

int Table::firstEmptySlot() const {
  auto found = std::find(handles_.begin(), handles_.end(), kNoBlock);
  return found == handles_.end() ? 0 : static_cast<int>(found - handles_.begin()) + 1;
}

void Table::reserveText(std::size_t bytes) { arena_.reserve(arena_.size() + bytes); }

Table::Arena::Arena(const Arena& other) { *this = other; }

Table::Arena& Table::Arena::operator=(const Arena& other) {
  if (this == &other) return *this;
  std::unique_ptr<char[]> bytes(other.size_ ? new char[other.size_] : nullptr);
  if (other.size_) std::memcpy(bytes.get(), other.bytes_.get(), other.size_);
  bytes_ = std::move(bytes);
  size_ = other.size_;
  capacity_ = other.size_;
  return *this;
}

void Table::Arena::reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  // new char[] leaves the bytes uninitialised: pages nobody writes are never
  // touched, so a generous reserve costs address space, not memory.
  std::unique_ptr<char[]> bytes(new char[capacity]);
  if (size_) std::memcpy(bytes.get(), bytes_.get(), size_);
  bytes_ = std::move(bytes);
  capacity_ = capacity;
}

void Table::Arena::releaseMemory() {
  bytes_.reset();
  size_ = 0;
  capacity_ = 0;
}

void Table::removeSlot(int slot, int last) {
  assert(isSlot(slot) && isSlot(last) && slot <= last);
  release(slot);
  std::move(handles_.begin() + static_cast<long>(index(slot)) + 1,
            handles_.begin() + static_cast<long>(index(last)) + 1,
            handles_.begin() + static_cast<long>(index(slot)));
  handles_[index(last)] = kNoBlock;
  std::move(lineFeeds_.begin() + static_cast<long>(index(slot)) + 1,
            lineFeeds_.begin() + static_cast<long>(index(last)) + 1,
            lineFeeds_.begin() + static_cast<long>(index(slot)));
  lineFeeds_[index(last)] = 0;
  compactIfWasteful();
}

void Table::sortRunsBy(int key, KeyLess keyLess) {
  // Adjacent swaps only ever exchange two used neighbours, so an empty slot
  // is a wall: each run of consecutive used slots is sorted on its own, and
  // equal keys keep their order. Sorting handles moves no text.
  struct Entry {
    std::string_view key;
    Handle handle;
    std::uint8_t lineFeed;
  };
  std::vector<Entry> run;
  int slot = 1;
  while (slot <= kSlots) {
    if (isEmpty(slot)) {
      ++slot;
      continue;
    }
    int runEnd = slot;
    while (runEnd + 1 <= kSlots && !isEmpty(runEnd + 1)) ++runEnd;
    if (runEnd > slot) {
      run.clear();
      for (int s = slot; s <= runEnd; ++s)
        run.push_back({field(s, key), handles_[index(s)], lineFeeds_[index(s)]});
      auto less = [keyLess](const Entry& a, const Entry& b) { return keyLess(a.key, b.key); };
      if (!std::is_sorted(run.begin(), run.end(), less)) {
        std::stable_sort(run.begin(), run.end(), less);
        for (int s = slot; s <= runEnd; ++s) {
          handles_[index(s)] = run[static_cast<std::size_t>(s - slot)].handle;
          lineFeeds_[index(s)] = run[static_cast<std::size_t>(s - slot)].lineFeed;
        }
      }
    }
    slot = runEnd + 1;
  }
}

void Table::compactIfWasteful() {
  // Every change leaves its old block behind; once most of the arena is such
  // left-overs, the live blocks are copied into a fresh one.
  if (arena_.size() <= 2 * liveBlockBytes_ + (std::size_t{64} << 10)) return;
  Arena fresh;
  fresh.reserve(liveBlockBytes_ + liveBlockBytes_ / 4 + 4096);
  std::size_t blocks = 0;
  for (Handle& handle : handles_) {
    if (handle == kNoBlock) continue;
    std::size_t size = blockSize(handle);
    Handle moved = static_cast<Handle>(fresh.size());
    std::memcpy(fresh.grow(size), arena_.data() + handle, size);
    handle = moved;
    blocks += size;
  }
  arena_ = std::move(fresh);
  liveBlockBytes_ = blocks;
}

std::string recordChecksum(const human& record) {
  unsigned long sum = 0;
  for (int field = 1; field < kChecksumField; ++field) appendChecksumOf(sum, record[field]);
  return std::to_string(sum);
}

std::string recordChecksum(const RecordView& record) {
  unsigned long sum = 0;
  for (int field = 1; field < kChecksumField; ++field) appendChecksumOf(sum, record[field]);
  return std::to_string(sum);
}

bool checksumMatches(const RecordView& record) {
  // A slot's texts lie back to back in its block, so fields 1..20 are
  // usually one run of bytes, summed in one loop the compiler can widen.
  unsigned long sum = 0;
  const char* first = record[1].data();
  std::size_t length = 0;
  bool contiguous = true;
  for (int field = 1; field < kChecksumField && contiguous; ++field) {
    contiguous = record[field].empty() || record[field].data() == first + length;
    length += record[field].size();
  }
  if (contiguous && first != nullptr) {
    sum = sumOfBytes(reinterpret_cast<const unsigned char*>(first), length);
  } else {
    for (int field = 1; field < kChecksumField; ++field) appendChecksumOf(sum, record[field]);
  }
  char digits[24];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, sum);
  (void)error;
  return record[kChecksumField] == std::string_view(digits, static_cast<std::size_t>(end - digits));
}

std::uint64_t byteSum(std::string_view text) {
  return sumOfBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string recordChecksum(const Table& table, int slot) {
  return recordChecksum(table.view(slot));
}

void fillMissingChecksums(Store& store) {
  for (int slot = 1; slot <= store.contactCount && slot <= kSlots; ++slot) {
    if (store.contacts.fieldSize(slot, kChecksumField) == 0) {
      store.contacts.setField(slot, kChecksumField, recordChecksum(store.contacts.view(slot)));
    }
  }
}

namespace {

bool deleteSlot(Table& table, int& count, int current) {
  if (current < 1 || current > count || count > kSlots) return false;
  table.removeSlot(current, count);
  --count;
  return true;
}

}  // namespace

bool deleteCurrentContact(Store& store) {
  if (!store.readOnlyReason.empty()) return false;
  return deleteSlot(store.contacts, store.contactCount, store.currentContact);
}

bool deleteCurrentTodo(Store& store) {
  if (!store.readOnlyReason.empty()) return false;
  return deleteSlot(store.todos, store.todoCount, store.currentTodo);
}

void clearSearchResults(Store& store) {
  for (auto& row : store.results) row = seearch{};
  store.resultCount = 0;
  store.resultsFound = 0;
}

bool addSearchResult(Store& store, seearch row) {
  ++store.resultsFound;
  if (store.resultCount >= kResultRows) return false;
  ++store.resultCount;
  store.result(store.resultCount) = std::move(row);
  return true;
}

void sortContacts(Store& store) { store.contacts.sortRunsBy(1, nameLess); }

int goToFirstContact(Store& store) {
  store.currentContact = store.contacts.isEmpty(1) ? 0 : 1;
  return store.currentContact;
}

std::string escapeNotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c == '%') {
      out += "%%";
    } else if (c < 32) {
      // Two digits, as "%.2d" would write them, without a formatted print
      // for each line break of every note.
      out += '%';
      out += static_cast<char>('0' + c / 10);
      out += static_cast<char>('0' + c % 10);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string unescapeNotes(std::string_view stored) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::string out;
  out.reserve(stored.size());
  std::size_t i = 0;
  while (i < stored.size()) {
    // The text between escapes as it is, a run at a time.
    std::size_t percent = stored.find('%', i);
    if (percent == std::string_view::npos) percent = stored.size();
    out.append(stored.data() + i, percent - i);
    i = percent;
    if (i == stored.size()) break;
    if (i + 1 < stored.size() && stored[i + 1] == '%') {
      out += '%';
      i += 2;
    } else if (i + 2 < stored.size() && isDigit(stored[i + 1]) && isDigit(stored[i + 2])) {
      out += static_cast<char>((stored[i + 1] - '0') * 10 + (stored[i + 2] - '0'));
      i += 3;
    } else {
      out += '%';
      ++i;
    }
  }
  return out;
}

}  // namespace almanox
