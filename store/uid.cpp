#include "store/uid.h"

#include <cstdint>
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

}  // namespace

std::string uidFromKey(std::string_view key) {
  std::uint64_t high = fnv1a(key, 0xcbf29ce484222325ULL);
  std::uint64_t low = fnv1a(key, 0x84222325cbf29ce4ULL ^ high);
  // RFC 9562 version 8 (vendor-specific) and the RFC 4122 variant bits.
  high = (high & ~0xF000ULL) | 0x8000ULL;
  low = (low & ~(0xC000000000000000ULL)) | 0x8000000000000000ULL;
  // "urn:uuid:" and 8-4-4-4-12 hex digits, the high half first.
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "urn:uuid:";
  text.reserve(9 + 36);
  for (int nibble = 0; nibble < 32; ++nibble) {
    if (nibble == 8 || nibble == 12 || nibble == 16 || nibble == 20) text += '-';
    std::uint64_t half = nibble < 16 ? high : low;
    text += kHex[(half >> (60 - 4 * (nibble % 16))) & 0xF];
  }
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
