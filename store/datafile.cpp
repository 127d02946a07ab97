#include "store/datafile.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>

#include "store/atomic_file.h"
#include "store/text.h"

namespace almanox {
namespace {

// Columns 4-8 or 9-10 of a line: blanks on the left, then decimal digits, as
// the writer pads them. Anything else is not a number.
std::optional<int> paddedNumber(std::string_view column) {
  std::size_t i = 0;
  while (i < column.size() && column[i] == ' ') ++i;
  if (i == column.size()) return std::nullopt;
  int value = 0;
  for (; i < column.size(); ++i) {
    char c = column[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Lines come slot by slot, each slot's fields in ascending order, so a
// slot's texts are gathered here and packed into its table once, when the
// next slot begins. A slot met again further down (a file put together by
// hand) is merged with what it already holds.
class Loader {
 public:
  explicit Loader(Store& store) : store_(store) {}

  bool line(std::string_view line) {
    if (line.size() < 10) return false;
    std::string_view tag = line.substr(0, 2);
    int table;
    if (tag == "01") {
      table = 0;
    } else if (tag == "02") {
      table = 1;
    } else {
      return false;
    }
    auto slot = paddedNumber(line.substr(3, 5));
    auto field = paddedNumber(line.substr(8, 2));
    if (!slot || !field || !Table::isSlot(*slot) || *field < 1 || *field > kFields) return false;
    std::string_view text = line.size() > 11 ? line.substr(11) : std::string_view();
    if (table != table_ || *slot != slot_) {
      flush();
      table_ = table;
      slot_ = *slot;
    }
    auto at = static_cast<std::size_t>(*field - 1);
    staged_[at] = text;
    given_[at] = true;
    int& highest = table == 0 ? highestContact_ : highestTodo_;
    if (*slot > highest) highest = *slot;
    return true;
  }

  // The staged texts are views into the bytes being read; before those
  // bytes go away, the texts of a slot still being gathered are copied.
  void ownStaged() {
    if (slot_ == 0) return;
    std::size_t size = 0;
    for (std::string_view text : staged_) size += text.size();
    std::string owned;
    owned.reserve(size);
    for (std::string_view text : staged_) owned.append(text);
    owned_.swap(owned);
    std::size_t at = 0;
    for (std::string_view& text : staged_) {
      text = std::string_view(owned_).substr(at, text.size());
      at += text.size();
    }
  }

  void finish() {
    flush();
    if (highestContact_ > 0) store_.contactCount = highestContact_;
    if (highestTodo_ > 0) store_.todoCount = highestTodo_;
  }

 private:
  void flush() {
    if (slot_ == 0) return;
    Table& table = table_ == 0 ? store_.contacts : store_.todos;
    RecordView fields = table.view(slot_);
    for (std::size_t i = 0; i < staged_.size(); ++i) {
      if (given_[i]) fields.fields[i] = staged_[i];
    }
    table.setFields(slot_, fields.fields);
    given_.fill(false);
    staged_.fill(std::string_view());
    slot_ = 0;
  }

  Store& store_;
  int table_ = -1;
  int slot_ = 0;
  std::array<std::string_view, kFields> staged_;
  std::string owned_;
  std::array<bool, kFields> given_{};
  int highestContact_ = 0;
  int highestTodo_ = 0;
};

// Splits `bytes` into lines and hands each to the loader; returns how much
// of `bytes` was used (all of it when `last`, else up to the last line end).
std::size_t loadLines(std::string_view bytes, bool last, Loader& loader, LoadReport& report) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos && !last) break;
    std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++report.linesRead;
    // An empty line (a file's trailing blank, say) is not a record; it is
    // skipped without being counted as damage.
    if (!line.empty() && !loader.line(line)) {
      if (report.linesIgnored == 0) report.firstIgnoredLine = report.linesRead;
      ++report.linesIgnored;
      report.ignoredLines.append(line.data(), line.size());
      report.ignoredLines += "\r\n";
    }
    pos = next;
  }
  return pos;
}

// Writes the right-aligned, blank-padded decimal of `value` into `width`
// characters. A save writes one such header for each of some 150 000 lines,
// where a formatted print would be most of the cost of saving.
void putPadded(char* at, int width, int value) {
  for (int i = width - 1; i >= 0; --i) {
    at[i] = value > 0 || i == width - 1 ? static_cast<char>('0' + value % 10) : ' ';
    value /= 10;
  }
}

// Each line starts with the same 8 bytes for every field of a slot
// ("01[  123"); they are put together once per slot.
void putTable(ChunkedOutput& out, const char* tag, const Table& table) {
  char prefix[8] = {tag[0], tag[1], '['};
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (table.isEmpty(slot)) continue;
    putPadded(prefix + 3, 5, slot);
    RecordView record = table.view(slot);
    for (int field = 1; field <= kFields; ++field) {
      std::string_view text = record[field];
      if (text.empty()) continue;
      char head[11];
      std::memcpy(head, prefix, 8);
      head[8] = field < 10 ? ' ' : static_cast<char>('0' + field / 10);
      head[9] = static_cast<char>('0' + field % 10);
      head[10] = ']';
      if (char* at = out.reserve(sizeof head + text.size() + 2)) {
        at = putBytes(at, head, sizeof head);
        at = putBytes(at, text);
        at[0] = '\r';
        at[1] = '\n';
        out.commit(at + 2);
      } else {
        out.put(std::string_view(head, sizeof head));
        out.put(text);
        out.put("\r\n");
      }
    }
  }
}

void putDataFile(const Store& store, const ByteSink& sink) {
  ChunkedOutput out(sink);
  putTable(out, "01", store.contacts);
  putTable(out, "02", store.todos);
}

}  // namespace

LoadReport loadDataBytes(std::string_view bytes, Store& store) {
  LoadReport report;
  report.opened = true;
  Loader loader(store);
  // The texts are less than the file; untouched reserve costs no memory.
  store.contacts.reserveText(bytes.size());
  store.todos.reserveText(bytes.size());
  loadLines(bytes, true, loader, report);
  loader.finish();
  return report;
}

LoadReport loadDataFile(const std::string& path, Store& store) {
  LoadReport report;
  Loader loader(store);
  // The file is read in pieces rather than whole, so a load never holds the
  // file's bytes and the tables' texts at the same time.
  std::size_t size = fileSizeOf(path);
  store.contacts.reserveText(size);
  store.todos.reserveText(size);
  std::string carry;  // a line cut by the end of the previous piece
  bool opened = readFileInPieces(path, [&](std::string_view piece, bool last) {
    if (!carry.empty()) {
      std::size_t end = piece.find('\n');
      if (end == std::string_view::npos && !last) {
        carry.append(piece);
        return;
      }
      std::size_t take = end == std::string_view::npos ? piece.size() : end + 1;
      carry.append(piece.substr(0, take));
      loadLines(carry, true, loader, report);
      loader.ownStaged();
      carry.clear();
      piece.remove_prefix(take);
    }
    std::size_t used = loadLines(piece, last, loader, report);
    loader.ownStaged();
    carry.assign(piece.substr(used));
  });
  if (!opened) return LoadReport{};
  report.opened = true;
  loader.finish();
  return report;
}

Status keepUnreadLines(const std::string& dataPath, const LoadReport& report) {
  if (report.linesIgnored == 0) return Status::success();
  return writeFileAtomically(dataPath + kUnreadSuffix, report.ignoredLines);
}

std::string unreadLinesMessage(const std::string& dataPath, const LoadReport& report) {
  if (report.linesIgnored == 0) return {};
  std::string count = std::to_string(report.linesIgnored);
  return (report.linesIgnored == 1 ? "1 line" : count + " lines") + " of " + dataPath +
         " could not be read (first: line " + std::to_string(report.firstIgnoredLine) +
         "). Everything else was loaded; the unreadable " +
         (report.linesIgnored == 1 ? "line was" : "lines were") + " copied to " + dataPath +
         kUnreadSuffix + " before anything is saved.";
}

std::string dataFileBytes(const Store& store) {
  std::string out;
  out.reserve(store.contacts.textBytes() + store.todos.textBytes() +
              13 * (store.contacts.nonEmptyFields() + store.todos.nonEmptyFields()));
  putDataFile(store, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

Status writeDataFile(const std::string& path, const Store& store) {
  return writeFileAtomically(path, [&store](const ByteSink& put) { putDataFile(store, put); });
}

bool preSaveCheck(Store& store) {
  bool ok = true;
  for (int slot = 1; slot <= store.contactCount && slot <= kSlots; ++slot) {
    RecordView record = store.contacts.view(slot);
    if (!checksumMatches(record)) {
      ok = false;
      store.problemMessage = std::string(record[1]) + " - " + std::to_string(slot);
    }
  }
  return ok;
}

Status checkWritable(const Store& store) {
  if (!store.readOnly) return Status::success();
  return Status::failure("The organiser is read-only: " + store.readOnlyReason +
                         " Nothing was changed or saved.");
}

SaveResult saveData(Store& store, const std::string& path) {
  if (Status writable = checkWritable(store); !writable.ok()) {
    return SaveResult{SaveOutcome::readOnly, writable.message()};
  }
  if (!preSaveCheck(store)) {
    return SaveResult{SaveOutcome::checksumProblem, "Problem " + store.problemMessage};
  }
  Status written = writeDataFile(path, store);
  if (!written.ok()) return SaveResult{SaveOutcome::writeFailed, written.message()};
  return SaveResult{};
}

}  // namespace almanox
