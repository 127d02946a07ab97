// The save: the tables written out in the writer's layout, and the checks
// that come before.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "store/atomic_file.h"
#include "store/data_line.h"
#include "store/datafile.h"
#include "store/text.h"

namespace almanox {
namespace {

// Each line starts with the same 8 bytes for every field of a slot
// ("01[  123"); they are put together once per slot. A slot's texts lie
// back to back in its block, so they are read in order with their lengths,
// and room for all of the slot's lines is asked for once.
void putTable(ChunkedOutput& out, const char* tag, const Table& table) {
  constexpr std::size_t kHead = 11;
  const char* const arena = table.arenaBytes().data();
  char head[kHead] = {tag[0], tag[1], '['};
  head[10] = ']';
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (table.isEmpty(slot)) continue;
    putPadded(head + 3, 5, slot);
    const Table::TextSpans spans = table.texts(slot);
    const char* text = arena + spans.begin;
    char* at = out.reserve(spans.end - spans.begin + kFields * (kHead + 2));
    if (at != nullptr) {
      std::uint64_t prefix;
      std::memcpy(&prefix, head, sizeof prefix);
      for (std::size_t i = 0; i < spans.lengths.size(); ++i) {
        const std::size_t size = spans.lengths[i];
        if (size == 0) continue;
        std::memcpy(at, &prefix, sizeof prefix);
        std::memcpy(at + sizeof prefix, kFieldEnds[i], 4);
        at = putBytes(at + kHead, text, size);
        std::memcpy(at, "\r\n", 2);
        at += 2;
        text += size;
      }
      out.commit(at);
      continue;
    }
    // A slot larger than the buffer goes piece by piece.
    for (std::size_t i = 0; i < spans.lengths.size(); ++i) {
      const std::size_t size = spans.lengths[i];
      if (size == 0) continue;
      head[8] = kFieldEnds[i][0];
      head[9] = kFieldEnds[i][1];
      out.put(std::string_view(head, kHead));
      out.put(std::string_view(text, size));
      out.put("\r\n");
      text += size;
    }
  }
}

void putDataFile(const Store& store, const ByteSink& sink) {
  ChunkedOutput out(sink);
  putTable(out, "01", store.contacts);
  putTable(out, "02", store.todos);
}

}  // namespace

std::string dataFileBytes(const Store& store) {
  std::string out;
  out.reserve(store.contacts.textBytes() + store.todos.textBytes() +
              13 * (store.contacts.nonEmptyFields() + store.todos.nonEmptyFields()));
  putDataFile(store, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

Status checkOneLineFields(const Store& store) {
  const struct {
    const Table& table;
    const char* what;
  } tables[] = {{store.contacts, "Contact"}, {store.todos, "To-do"}};
  for (const auto& [table, what] : tables) {
    for (int slot = 1; slot <= kSlots; ++slot) {
      // The table knows of each slot whether it holds a line feed; only
      // such a slot is looked at field by field.
      if (!table.holdsLineFeed(slot)) continue;
      RecordView record = table.view(slot);
      for (int field = 1; field <= kFields; ++field) {
        if (record[field].find('\n') == std::string_view::npos) continue;
        return Status::failure(std::string(what) + " " + std::to_string(slot) + ", field " +
                               std::to_string(field) +
                               ", holds a line break, which would end its line in the file "
                               "early and turn the rest into a line of its own. Nothing was "
                               "written.");
      }
    }
  }
  return Status::success();
}

namespace {

// A file the reader refuses (larger than kMaxReadBytes) would make the next
// start read-only with all of it out of reach: such tables are not written.
Status checkReadableSize(const Store& store) {
  const std::size_t size = store.contacts.textBytes() + store.todos.textBytes() +
                           13 * (store.contacts.nonEmptyFields() + store.todos.nonEmptyFields());
  if (size <= kMaxReadBytes) return Status::success();
  return Status::failure("The data file would be " + std::to_string(size) +
                         " bytes long, larger than the " + std::to_string(kMaxReadBytes >> 20) +
                         " MiB it can be read back from. Nothing was written; shorten or delete "
                         "the longest entry.");
}

}  // namespace

Status writeDataFile(const std::string& path, const Store& store, std::string* notice) {
  if (notice) notice->clear();
  Status allowed = checkWritable(store);
  if (!allowed.ok()) return allowed;
  if (Status lines = checkOneLineFields(store); !lines.ok()) return lines;
  if (Status size = checkReadableSize(store); !size.ok()) return size;
  return writeFileAtomically(
      path, [&store](const ByteSink& put) { putDataFile(store, put); }, Durability::synced, notice);
}

Status writeDataCopy(const std::string& path, const Store& store) {
  Status allowed = checkWritable(store);
  if (!allowed.ok()) return allowed;
  if (Status lines = checkOneLineFields(store); !lines.ok()) return lines;
  if (Status size = checkReadableSize(store); !size.ok()) return size;
  return writeCopyAtomically(
      path, [&store](const ByteSink& put) { putDataFile(store, put); }, Durability::synced);
}

bool preSaveCheck(Store& store) {
  bool ok = true;
  for (int slot = 1; slot <= store.contactCount && slot <= kSlots; ++slot) {
    // An empty slot (a new contact never saved) holds nothing to check and
    // is written as nothing; its missing "0" must not block every save.
    if (store.contacts.isEmpty(slot)) continue;
    // Fields 1..20 lie back to back in the slot's block, field 21 after
    // them: one sum over the first run, compared with the second.
    const Table::ChecksumTexts texts = store.contacts.checksumTexts(slot);
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, byteSum(texts.summed));
    (void)error;
    if (texts.stored != std::string_view(digits, static_cast<std::size_t>(end - digits))) {
      ok = false;
      store.problemMessage =
          std::string(store.contacts.field(slot, 1)) + " - " + std::to_string(slot);
    }
  }
  return ok;
}

SaveResult saveData(Store& store, const std::string& path) {
  // Read-only comes first: with the tables empty the check would pass, and
  // the message the user needs is why nothing can be saved at all.
  if (Status allowed = checkWritable(store); !allowed.ok()) {
    return SaveResult{SaveOutcome::readOnly, allowed.message(), {}};
  }
  if (!preSaveCheck(store)) {
    return SaveResult{SaveOutcome::checksumProblem, "Problem " + store.problemMessage, {}};
  }
  SaveResult result;
  Status written = writeDataFile(path, store, &result.notice);
  if (!written.ok()) return SaveResult{SaveOutcome::writeFailed, written.message(), {}};
  return result;
}

}  // namespace almanox
