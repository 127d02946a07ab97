#include "store/uid.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

namespace almanox {
namespace {

// FNV-1a, 64 bits, twice with different offsets: 128 bits of a hash that is
// the same on every machine and in every version of the program.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// fnv1a of four keys at once: each byte of a key waits for the
// multiplication before it, so four keys side by side take little longer
// than one.
void fnv1aFour(const std::string_view* keys, const std::uint64_t* seeds, std::uint64_t* hashes) {
  std::size_t common = keys[0].size();
  for (int k = 1; k < 4; ++k) common = std::min(common, keys[k].size());
  std::uint64_t h0 = seeds[0], h1 = seeds[1], h2 = seeds[2], h3 = seeds[3];
  const auto* b0 = reinterpret_cast<const unsigned char*>(keys[0].data());
  const auto* b1 = reinterpret_cast<const unsigned char*>(keys[1].data());
  const auto* b2 = reinterpret_cast<const unsigned char*>(keys[2].data());
  const auto* b3 = reinterpret_cast<const unsigned char*>(keys[3].data());
  for (std::size_t i = 0; i < common; ++i) {
    h0 = (h0 ^ b0[i]) * 0x100000001b3ULL;
    h1 = (h1 ^ b1[i]) * 0x100000001b3ULL;
    h2 = (h2 ^ b2[i]) * 0x100000001b3ULL;
    h3 = (h3 ^ b3[i]) * 0x100000001b3ULL;
  }
  hashes[0] = fnv1a(keys[0].substr(common), h0);
  hashes[1] = fnv1a(keys[1].substr(common), h1);
  hashes[2] = fnv1a(keys[2].substr(common), h2);
  hashes[3] = fnv1a(keys[3].substr(common), h3);
}

void putUid(std::uint64_t high, std::uint64_t low, char* out) {
  // RFC 9562 version 8 (vendor-specific) and the RFC 4122 variant bits.
  high = (high & ~0xF000ULL) | 0x8000ULL;
  low = (low & ~(0xC000000000000000ULL)) | 0x8000000000000000ULL;
  // "urn:uuid:" and 8-4-4-4-12 hex digits, the high half first: two
  // digits a byte, and a hyphen before bytes 4, 6, 8 and 10.
  static constexpr char kHex[] = "0123456789abcdef";
  std::memcpy(out, "urn:uuid:", 9);
  out += 9;
  for (int byte = 0; byte < 16; ++byte) {
    if (byte == 4 || byte == 6 || byte == 8 || byte == 10) *out++ = '-';
    const std::uint64_t half = byte < 8 ? high : low;
    const auto value = static_cast<unsigned>((half >> (56 - 8 * (byte % 8))) & 0xFF);
    out[0] = kHex[value >> 4];
    out[1] = kHex[value & 0xF];
    out += 2;
  }
}

}  // namespace

void putUidFromKey(std::string_view key, char* out) {
  std::uint64_t high = fnv1a(key, 0xcbf29ce484222325ULL);
  std::uint64_t low = fnv1a(key, 0x84222325cbf29ce4ULL ^ high);
  putUid(high, low, out);
}

void putUidsFromKeys(const std::string_view* keys, char* const* outs, std::size_t count) {
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const std::uint64_t first[4] = {0xcbf29ce484222325ULL, 0xcbf29ce484222325ULL,
                                    0xcbf29ce484222325ULL, 0xcbf29ce484222325ULL};
    std::uint64_t high[4];
    fnv1aFour(keys + i, first, high);
    std::uint64_t second[4];
    for (int k = 0; k < 4; ++k) second[k] = 0x84222325cbf29ce4ULL ^ high[k];
    std::uint64_t low[4];
    fnv1aFour(keys + i, second, low);
    for (std::size_t k = 0; k < 4; ++k) putUid(high[k], low[k], outs[i + k]);
  }
  for (; i < count; ++i) putUidFromKey(keys[i], outs[i]);
}

std::string uidFromKey(std::string_view key) {
  std::string text(kUidSize, '\0');
  putUidFromKey(key, text.data());
  return text;
}

std::vector<std::string> recordUids(const Table& table, RecordKind kind) {
  const std::string_view prefix = kind == RecordKind::contact ? "contact\x1f" : "todo\x1f";
  std::unordered_map<std::string_view, int> stampUses;
  stampUses.reserve(kSlots);
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (!table.isEmpty(slot)) ++stampUses[table.field(slot, 20)];
  }
  std::vector<std::string> uids(kSlots + 1);
  std::unordered_map<std::string, int> fallbackUses;
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (table.isEmpty(slot)) continue;
    RecordView record = table.view(slot);
    std::string key(prefix);
    key += record[20];
    if (record[20].empty() || stampUses[record[20]] > 1) {
      key += '\x1f';
      key += record[1];
      key += '\x1f';
      key += record[2];
      int seen = fallbackUses[key]++;
      if (seen > 0) key += "\x1f#" + std::to_string(seen);
    }
    uids[static_cast<std::size_t>(slot)] = uidFromKey(key);
  }
  return uids;
}

}  // namespace almanox
