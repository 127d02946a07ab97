// The streamed copy: a file in its plain form handed on slot by slot,
// without the tables.

#include <array>
#include <string>

#include "store/atomic_file.h"
#include "store/data_line.h"
#include "store/datafile.h"

namespace almanox {

bool streamPlainContacts(const std::string& path, const PlainSlotSink& slot) {
  bool plain = true;
  // (table, slot) of the last line as one number, and its field, to see
  // that each line comes after the one before.
  int lastSlotKey = -1;
  int lastField = 0;
  int handed = 0;   // the last contact slot handed over
  int current = 0;  // the contact slot being gathered, 0 when none
  // The fields of the slot being gathered, as views into the piece being
  // read; a slot whose lines go on into the next piece has its fields so
  // far copied into `held` first.
  RecordView record;
  std::array<std::string, 2> held;
  std::size_t heldNext = 0;
  // What an empty slot below the last used one holds once the missing
  // checksums are filled: the checksum of nothing.
  const std::string emptySum = recordChecksum(RecordView{});

  auto handOver = [&] {
    if (current == 0) return;
    if (handed + 1 < current) {
      RecordView gap;
      gap.fields[kChecksumField - 1] = emptySum;
      for (int s = handed + 1; s < current; ++s) slot(s, gap);
    }
    std::string sum;
    if (record[kChecksumField].empty()) {
      sum = recordChecksum(record);
      record.fields[kChecksumField - 1] = sum;
    }
    slot(current, record);
    handed = current;
    current = 0;
  };
  // Before the bytes the views point into are used again. Two buffers,
  // used in turn: the fields may already be in one of them.
  auto hold = [&] {
    if (current == 0) return;
    std::string& copy = held[heldNext];
    heldNext ^= 1;
    copy.clear();
    for (std::string_view text : record.fields) copy.append(text);
    std::size_t at = 0;
    for (std::string_view& text : record.fields) {
      text = std::string_view(copy.data() + at, text.size());
      at += text.size();
    }
  };

  DataLineReader<Spelling::loose> reader;
  auto line = [&](std::string_view line) {
    const DataLine parsed = reader.read(line);
    if (!parsed) return false;
    if (parsed.slotBegins) {
      // The same slot may be spelt with other bytes (" 0123" for "  123"):
      // its fields must still come in order.
      const int slotKey = reader.slotKey();
      if (slotKey < lastSlotKey) return false;
      if (slotKey > lastSlotKey) lastField = 0;
      lastSlotKey = slotKey;
    }
    const int field = parsed.field;
    if (field <= lastField) return false;
    lastField = field;
    if (reader.table() == 1) {
      // To-dos are not part of the copy; they only have to be plain too.
      handOver();
      return true;
    }
    if (reader.slot() != current) {
      handOver();
      current = reader.slot();
      record = RecordView{};
    }
    record.fields[static_cast<std::size_t>(field - 1)] = parsed.text;
    return true;
  };

  // Splits as the load does, but stops at the first line that is not plain;
  // returns how much of `bytes` was used.
  auto lines = [&](std::string_view bytes, bool last) {
    const char* const begin = bytes.data();
    const char* const stop = begin + bytes.size();
    const char* p = begin;
    while (plain && p < stop) {
      const char* newline = lineFeedOf<LineStart::afterHeader>(p, stop);
      if (newline == nullptr && !last) break;
      const char* end = newline == nullptr ? stop : newline;
      std::string_view text(p, static_cast<std::size_t>(end - p));
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      if (text.empty() || !line(text)) plain = false;
      p = newline == nullptr ? stop : newline + 1;
    }
    return static_cast<std::size_t>(p - begin);
  };

  EncodingHead head;
  LineJoiner joiner;
  Utf8Scan utf8;
  FileRead read = readFileInPieces(path, [&](std::string_view piece, bool last) {
    head.add(piece, last, [&](std::string_view bytes, bool lastBytes) {
      utf8.add(bytes);
      if (!plain) return;
      joiner.take(bytes, lastBytes, lines);
      hold();
    });
  });
  if (!read.ok() || !head.decided() || head.guess().encoding != TextEncoding::cp1253 || !plain ||
      utf8.isGreekUtf8()) {
    return false;
  }
  handOver();
  const RecordView empty;
  for (int s = handed + 1; s <= kSlots; ++s) slot(s, empty);
  return true;
}

}  // namespace almanox
