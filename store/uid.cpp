#include "store/uid.h"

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

}  // namespace

void putUidFromKey(std::string_view key, char* out) {
  std::uint64_t high = fnv1a(key, 0xcbf29ce484222325ULL);
  std::uint64_t low = fnv1a(key, 0x84222325cbf29ce4ULL ^ high);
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
