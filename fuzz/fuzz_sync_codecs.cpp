// Feeds arbitrary bytes to the sync's codecs, as a damaged info.alx.sync or
// a server may hand them over: the input up to its first NUL byte is an
// item (a card or a to-do), the rest is read as a slot, one field a line.
// Each codec reads the item, writes the slot it made, merges it into the
// item as the server's copy, and writes the slot from the input's own
// bytes (code page 1253, anything) merged into the item. Whatever comes
// in must end without a crash, a sanitizer report or a hang (the folding of
// a line once looped for ever on bytes that are not UTF-8), and what a
// codec writes from a slot it read must read back as an item of its kind.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/sync_codecs.h"

namespace {

using almanox::human;
using almanox::sync::ItemCodec;

void fail(const char* what) {
  std::fprintf(stderr, "fuzz_sync_codecs: %s\n", what);
  std::abort();
}

human slotFrom(std::string_view bytes) {
  human slot;
  int field = 1;
  while (field <= 20 && !bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    slot[field++] = std::string(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  return slot;
}

void exercise(const ItemCodec& codec, const std::string& item, const human& raw) {
  std::string uid;
  bool exact = true;
  std::optional<human> read = codec.fromItem(item, uid, exact);
  if (read) {
    const std::string written = codec.toItem(*read, uid.empty() ? "u" : uid, std::string());
    std::string again;
    if (!codec.fromItem(written, again, exact))
      fail("a slot read from an item does not write back");
    (void)codec.toItem(*read, "u", item);
    (void)codec.nameOf(*read);
    (void)codec.nameKey(*read);
    (void)codec.samePerson(*read, raw);
  }
  (void)codec.nameOfItem(item);
  const std::string fresh = codec.toItem(raw, "u", std::string());
  (void)codec.toItem(raw, "u", item);
  std::string back;
  (void)codec.fromItem(fresh, back, exact);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string item(input.substr(0, split));
  const human raw =
      slotFrom(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
  static const almanox::sync::ContactCodec contacts;
  static const almanox::sync::TodoCodec todos(1798761600);  // 1 January 2027
  exercise(contacts, item, raw);
  exercise(todos, item, raw);
  return 0;
}
