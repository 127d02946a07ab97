#include "store/datafile.h"

#include <cstdio>
#include <optional>

#include "store/atomic_file.h"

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

struct LoadState {
  int highestContact = 0;
  int highestTodo = 0;
};

bool loadLine(std::string_view line, Store& store, LoadState& state) {
  if (line.size() < 10) return false;
  std::string_view tag = line.substr(0, 2);
  Table* table = nullptr;
  int* highest = nullptr;
  if (tag == "01") {
    table = &store.contacts;
    highest = &state.highestContact;
  } else if (tag == "02") {
    table = &store.todos;
    highest = &state.highestTodo;
  } else {
    return false;
  }
  auto slot = paddedNumber(line.substr(3, 5));
  auto field = paddedNumber(line.substr(8, 2));
  if (!slot || !field || !Table::isSlot(*slot) || *field < 1 || *field > kFields) return false;
  std::string_view text = line.size() > 11 ? line.substr(11) : std::string_view();
  (*table)[*slot][*field].assign(text.data(), text.size());
  if (*slot > *highest) *highest = *slot;
  return true;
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

void appendLine(std::string& out, const char* tag, int slot, int field, const std::string& text) {
  char head[11] = {tag[0], tag[1], '['};
  putPadded(head + 3, 5, slot);
  putPadded(head + 8, 2, field);
  head[10] = ']';
  out.append(head, sizeof head);
  out += text;
  out += "\r\n";
}

void appendTable(std::string& out, const char* tag, const Table& table) {
  for (int slot = 1; slot <= kSlots; ++slot) {
    const human& record = table[slot];
    for (int field = 1; field <= kFields; ++field) {
      if (!record[field].empty()) appendLine(out, tag, slot, field, record[field]);
    }
  }
}

}  // namespace

LoadReport loadDataBytes(std::string_view bytes, Store& store) {
  LoadReport report;
  report.opened = true;
  LoadState state;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++report.linesRead;
    // An empty line (a file's trailing blank, say) is not a record; it is
    // skipped without being counted as damage.
    if (!line.empty() && !loadLine(line, store, state)) {
      if (report.linesIgnored == 0) report.firstIgnoredLine = report.linesRead;
      ++report.linesIgnored;
      report.ignoredLines.append(line.data(), line.size());
      report.ignoredLines += "\r\n";
    }
    pos = next;
  }
  if (state.highestContact > 0) store.contactCount = state.highestContact;
  if (state.highestTodo > 0) store.todoCount = state.highestTodo;
  return report;
}

LoadReport loadDataFile(const std::string& path, Store& store) {
  std::string bytes;
  if (!readWholeFile(path, bytes)) return LoadReport{};
  return loadDataBytes(bytes, store);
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
  std::size_t size = 0;
  for (const Table* table : {&store.contacts, &store.todos}) {
    for (const human& record : *table) {
      for (const auto& text : record.fields) {
        if (!text.empty()) size += 13 + text.size();
      }
    }
  }
  out.reserve(size);
  appendTable(out, "01", store.contacts);
  appendTable(out, "02", store.todos);
  return out;
}

Status writeDataFile(const std::string& path, const Store& store) {
  return writeFileAtomically(path, dataFileBytes(store));
}

bool preSaveCheck(Store& store) {
  bool ok = true;
  for (int slot = 1; slot <= store.contactCount && slot <= kSlots; ++slot) {
    const human& record = store.contacts[slot];
    if (recordChecksum(record) != record[kChecksumField]) {
      ok = false;
      store.problemMessage = record[1] + " - " + std::to_string(slot);
    }
  }
  return ok;
}

SaveResult saveData(Store& store, const std::string& path) {
  if (!preSaveCheck(store)) {
    return SaveResult{SaveOutcome::checksumProblem, "Problem " + store.problemMessage};
  }
  Status written = writeDataFile(path, store);
  if (!written.ok()) return SaveResult{SaveOutcome::writeFailed, written.message()};
  return SaveResult{};
}

}  // namespace almanox
