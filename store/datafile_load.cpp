// The load: the data file's lines into the tables.

#include <array>
#include <cstdint>
#include <string>

#include "store/atomic_file.h"
#include "store/data_line.h"
#include "store/datafile.h"
#include "store/datafile_detail.h"

namespace almanox {
namespace {

// Lines come slot by slot, each slot's fields in ascending order, so a
// slot's texts are written straight into its table as they come. Anything
// else (a slot met again further down, a field out of order or given twice) is gathered here and
// packed into the table when the next slot begins, merged with what the slot already holds.
class Loader {
 public:
  Loader(Store& store, LoadReport& report) : store_(store), report_(report) {}

  bool line(std::string_view line) {
    const DataLine parsed = reader_.read(line);
    if (!parsed) return false;
    const int field = parsed.field;
    if (reader_.slotKey() != slotKey_) startSlot();
    const std::string_view text = parsed.text;
    const std::uint32_t bit = std::uint32_t{1} << field;
    const bool again = (*seenHere_ & bit) != 0;
    *seenHere_ |= bit;
    if (building_) {
      if (!again && current_->addField(field, text)) return true;
      gatherBuiltFields();
    }
    if (again) keepEarlier(table_, slot_, field);
    auto at = static_cast<std::size_t>(field - 1);
    staged_[at] = text;
    given_[at] = true;
    return true;
  }

  // The staged texts are views into the bytes being read; before those
  // bytes go away, the texts of a slot still being gathered are copied.
  void ownStaged() {
    if (slot_ == 0 || building_) return;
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
  Table& tableOf(int table) { return table == 0 ? store_.contacts : store_.todos; }

  // The line just read is the first of another slot than the one before.
  void startSlot() {
    flush();
    table_ = reader_.table();
    slot_ = reader_.slot();
    slotKey_ = reader_.slotKey();
    current_ = &tableOf(table_);
    seenHere_ = &seen_[static_cast<std::size_t>(table_ * kSlots + slot_ - 1)];
    int& highest = table_ == 0 ? highestContact_ : highestTodo_;
    if (slot_ > highest) highest = slot_;
    building_ = current_->isEmpty(slot_);
    if (building_) current_->beginSlot(slot_);
  }

  // The later line wins; the earlier one joins the lines the load could not
  // use, so that its value is not lost without a trace. It is rebuilt from
  // what it gave, in the writer's layout, so it reads back as it was meant
  // (only zeros padding a number, if it had any, are not kept).
  void keepEarlier(int table, int slot, int field) {
    auto at = static_cast<std::size_t>(field - 1);
    std::string_view earlier =
        given_[at] ? std::string_view(staged_[at]) : tableOf(table).field(slot, field);
    appendDataLine(report_.ignoredLines, table, slot, field, earlier);
    ++report_.linesReplaced;
  }

  // What was written of the slot so far becomes the gathered fields.
  void gatherBuiltFields() {
    Table& table = tableOf(table_);
    RecordView built = table.pendingFields();
    table.abandonSlot();
    building_ = false;
    for (std::size_t i = 0; i < staged_.size(); ++i) {
      staged_[i] = built.fields[i];
      given_[i] = !built.fields[i].empty();
    }
  }

  void flush() {
    if (slot_ == 0) return;
    Table& table = tableOf(table_);
    if (building_) {
      // The texts were cut from the file at its line feeds.
      table.finishSlot(true);
      building_ = false;
      slot_ = 0;
      slotKey_ = -1;
      return;
    }
    RecordView fields = table.view(slot_);
    for (std::size_t i = 0; i < staged_.size(); ++i) {
      if (given_[i]) fields.fields[i] = staged_[i];
    }
    table.setFields(slot_, fields.fields);
    given_.fill(false);
    staged_.fill(std::string_view());
    slot_ = 0;
    slotKey_ = -1;
  }

  Store& store_;
  LoadReport& report_;
  DataLineReader<Spelling::loose> reader_;
  int table_ = -1;
  int slot_ = 0;
  int slotKey_ = -1;          // reader_.slotKey() of table_ and slot_
  Table* current_ = nullptr;  // the table of slot_
  bool building_ = false;     // the slot is being written straight into its table
  std::array<std::string_view, kFields> staged_;
  std::string owned_;
  std::array<bool, kFields> given_{};
  // For each slot of both tables, the fields this load has set (bit n for
  // field n), to notice a second line for one of them whatever the tables
  // held before; seenHere_ is slot_'s.
  std::array<std::uint32_t, 2 * kSlots> seen_{};
  std::uint32_t* seenHere_ = nullptr;
  int highestContact_ = 0;
  int highestTodo_ = 0;
};

// Hands each line of `bytes` to the loader; returns how much of `bytes` was
// used (all of it when `last`, else up to the last line end).
std::size_t loadLines(std::string_view bytes, bool last, Loader& loader, LoadReport& report) {
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* p = begin;
  int read = report.linesRead;
  int loaded = report.linesLoaded;
  while (p < end) {
    const char* newline = lineFeedOf<LineStart::anyLength>(p, end);
    if (newline == nullptr && !last) break;
    const char* next = newline == nullptr ? end : newline + 1;
    const char* stop = newline == nullptr ? end : newline;
    if (stop > p && stop[-1] == '\r') --stop;
    const std::string_view line(p, static_cast<std::size_t>(stop - p));
    ++read;
    // An empty line (a file's trailing blank, say) is not a record; it is
    // skipped without being counted as damage.
    if (line.empty()) {
      // skipped
    } else if (loader.line(line)) {
      ++loaded;
    } else {
      if (report.linesIgnored == 0) report.firstIgnoredLine = read;
      ++report.linesIgnored;
      report.ignoredLines.append(line.data(), line.size());
      report.ignoredLines += "\r\n";
    }
    p = next;
  }
  report.linesRead = read;
  report.linesLoaded = loaded;
  return static_cast<std::size_t>(p - begin);
}

std::string otherEncodingProblem(const std::string& path, EncodingGuess encoding) {
  return "\"" + path + "\" is text in " + encodingName(encoding.encoding, encoding.byteOrderMark) +
         ", not in code page 1253 (Greek), the only encoding the organiser reads. Nothing was "
         "read from it, and it is not written over.";
}

std::string nothingReadableProblem(const std::string& path, const LoadReport& report) {
  return "Not one of the " + linesOf(report.linesIgnored) + " of \"" + path +
         "\" could be read: it is not a data file of the organiser, or it is damaged "
         "throughout. It is not written over.";
}

// A file in another encoding, or one where nothing could be read: the tables
// hold nothing of it and must never replace it.
void refuseWholeFile(Store& store, LoadReport& report, LoadOutcome outcome, std::string problem) {
  store.contacts.clear();
  store.todos.clear();
  store.contactCount = 0;
  store.todoCount = 0;
  markReadOnly(store, problem);
  LoadReport refused;
  refused.outcome = outcome;
  refused.problem = std::move(problem);
  refused.encoding = report.encoding;
  refused.linesRead = report.linesRead;
  refused.linesIgnored = report.linesIgnored;
  report = std::move(refused);
}

}  // namespace

LoadReport loadDataBytes(std::string_view bytes, Store& store) {
  LoadReport report;
  report.encoding = guessEncoding(bytes);
  if (report.encoding.encoding != TextEncoding::cp1253) {
    refuseWholeFile(store, report, LoadOutcome::otherEncoding,
                    otherEncodingProblem("the data", report.encoding));
    return report;
  }
  Loader loader(store, report);
  // The texts are less than the file; untouched reserve costs no memory.
  store.contacts.reserveText(bytes.size());
  store.todos.reserveText(bytes.size());
  loadLines(bytes, true, loader, report);
  loader.finish();
  if (report.linesIgnored > 0 && report.linesLoaded == 0) {
    refuseWholeFile(store, report, LoadOutcome::unreadable,
                    nothingReadableProblem("the data", report));
  }
  return report;
}

LoadReport loadDataFile(const std::string& path, Store& store) {
  LoadReport report;
  Loader loader(store, report);
  // The file is read in pieces rather than whole, so a load never holds the
  // file's bytes and the tables' texts at the same time.
  std::size_t size = fileSizeOf(path);
  if (size <= kMaxReadBytes) {
    store.contacts.reserveText(size);
    store.todos.reserveText(size);
  }
  // The encoding is looked at before anything is taken from the file: a
  // byte-order mark or UTF-16 shows in the first kilobyte, UTF-8 only once
  // the whole file has been seen.
  EncodingHead head;
  LineJoiner joiner;
  Utf8Scan utf8;
  FileRead read = readFileInPieces(path, [&](std::string_view piece, bool last) {
    head.add(piece, last, [&](std::string_view bytes, bool lastBytes) {
      utf8.add(bytes);
      joiner.take(bytes, lastBytes, [&](std::string_view lines, bool lastLines) {
        return loadLines(lines, lastLines, loader, report);
      });
      loader.ownStaged();
    });
  });
  switch (read.outcome) {
    case ReadOutcome::read: {
      bool foreign = head.guess().encoding != TextEncoding::cp1253;
      report.encoding = head.guess();
      if (!foreign && utf8.isGreekUtf8()) {
        foreign = true;
        report.encoding = EncodingGuess{TextEncoding::utf8, false};
      }
      if (foreign) {
        refuseWholeFile(store, report, LoadOutcome::otherEncoding,
                        otherEncodingProblem(path, report.encoding));
        return report;
      }
      loader.finish();
      if (report.linesIgnored > 0 && report.linesLoaded == 0) {
        refuseWholeFile(store, report, LoadOutcome::unreadable,
                        nothingReadableProblem(path, report));
      }
      return report;
    }
    case ReadOutcome::missing: {
      LoadReport missing;
      missing.outcome = LoadOutcome::missing;
      return missing;
    }
    case ReadOutcome::failed:
      break;
  }
  // Some slots may already be in the tables; they are a part of the file,
  // and a part saved, backed up or exported would stand for the whole.
  store.contacts.clear();
  store.todos.clear();
  store.contactCount = 0;
  store.todoCount = 0;
  markReadOnly(store, read.message);
  LoadReport failed;
  failed.outcome = LoadOutcome::unreadable;
  failed.problem = read.message;
  return failed;
}

}  // namespace almanox
