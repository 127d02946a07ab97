#pragma once

// The data file "info.alx": one line per non-empty field of every slot,
//   "01[" slot(5, right-aligned) field(2, right-aligned) "]" text CR LF
// contacts ("01") first, then to-dos ("02"), ascending slot and field.

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "store/encoding_guess.h"
#include "store/records.h"
#include "store/status.h"

namespace almanox {

inline constexpr const char* kDataFileName = "info.alx";

enum class LoadOutcome {
  loaded,         // the file was read whole (damaged lines are counted below)
  missing,        // there is no file: a first use, the tables are left as they were
  unreadable,     // there is a file that could not be read whole, or of which no
                  // line could be read; see problem
  otherEncoding,  // the file is text in another encoding (see encoding)
};

struct LoadReport {
  LoadOutcome outcome = LoadOutcome::loaded;
  // unreadable, otherEncoding: the file's name and the reason (UTF-8).
  std::string problem;
  // otherEncoding: what the file is.
  EncodingGuess encoding;
  int linesRead = 0;
  int linesLoaded = 0;       // lines that set a field
  int linesIgnored = 0;      // unknown tag, bad header, slot or field out of range
  int firstIgnoredLine = 0;  // 1-based line number of the first ignored line
  // Lines whose (table, slot, field) a later line of the file gives again:
  // the later value is loaded, the earlier line is kept.
  int linesReplaced = 0;
  // The ignored lines as read and the replaced ones, each ended by CR LF, in
  // the order they were found: what the next save would drop.
  std::string ignoredLines;

  bool loaded() const { return outcome == LoadOutcome::loaded; }
};

// Reads the file into the tables. Accepts CR LF and LF-only endings and a last
// line without an ending. A line that does not hold "[" in column 3 and "]"
// in column 11, whose slot is not 1..5000, whose field is not 1..21 or whose
// numbers do not convert is ignored and changes no counter; each count
// becomes the highest valid slot seen (unchanged when none is). When a field
// is given twice, the later line wins.
//
// A file that exists but cannot be read whole (no permission, a read error,
// a directory, a pipe, a device, larger than kMaxReadBytes) leaves both
// tables empty and both counts 0, and makes the store read-only (see
// Store::readOnlyReason): what was read up to the failure is only a part of
// the user's data, and saving a part would lose the rest. A missing file
// leaves the tables as they were and the store writable.
//
// A file in another encoding (see guessEncoding) and a file of which not one
// line could be read are treated the same way: the tables stay empty and the
// store read-only, so that nothing is ever written over the file.
LoadReport loadDataFile(const std::string& path, Store& store);
// The same from bytes already in memory.
LoadReport loadDataBytes(std::string_view bytes, Store& store);

// For a copy made straight from the file, without the tables: reads `path`
// piece by piece and hands `slot` each contact slot 1..5000 in order, with
// the 21 fields a load leaves there once fillMissingChecksums has run (the
// views are valid during the call). Done only for a file in its plain form:
// code page 1253, every line well formed and not empty, contact lines before
// to-do lines, each table in strictly ascending slot and field order (so no
// field given twice). For any other file, and one that is missing, cannot
// be read whole or is in another encoding, it returns false, possibly after
// handing over some slots, which are then not to be used: the caller loads
// the file instead, which says what is wrong with it.
using PlainSlotSink = std::function<void(int slot, const RecordView& fields)>;
bool streamPlainContacts(const std::string& path, const PlainSlotSink& slot);

// A save straight after a load that changed nothing (the command line's
// save): when the file is already what that save would write, or only
// lacks what filling the missing checksums adds (the checksum of a contact
// slot that has none, the "0" of an empty slot below a used one), it is
// rewritten in one pass from its own bytes, with those lines put in, through
// the same atomic, synced write: each line in the writer's layout and order,
// every checksum there matching, code page 1253, checked on the way rather
// than parsed into tables and formatted again. Returns whether it saved.
// False for a file in any other form, one that is missing or cannot be read,
// and when the write failed: the file was then left as it was, and the
// caller loads and saves as usual, which says what is wrong.
bool resaveDataFile(const std::string& path, std::string* notice = nullptr);
// The check it makes without putting anything in: whether `bytes` are what
// loading them and saving the tables would write.
bool isAsWritten(std::string_view bytes);
// What resaveDataFile would write for `bytes`, when it would write them.
bool resavedBytes(std::string_view bytes, std::string& saved);

// Whether the tables may be written out (saved, backed up, exported) and
// slots deleted. An editor asks this before it changes the tables, so that
// the user is told at once rather than when the save is refused.
bool canWrite(const Store& store);
// The same with the message for the user (UTF-8) when they may not.
Status checkWritable(const Store& store);
// Makes the store read-only for the rest of the run; `reason` (UTF-8) says
// why. It stays so: only a fresh store is writable again.
void markReadOnly(Store& store, std::string reason);

// The next save rewrites the file from the tables, so lines that could not be
// read would be gone. Before that, they are added to the end of `dataPath` +
// ".unread", after a line "== <date and time> ... ==" that dates the batch
// (`now`, shown in local time). An earlier batch is never replaced, and the
// file gets the data file's permission bits when it is made. Does nothing
// when no line was ignored or replaced, or when the file already holds the
// same batch (the data file still holds those lines: a start after a start).
// A symbolic link at that name is followed only when it is the user's own
// and leads to a file in the same folder; any other is refused.
inline constexpr const char* kUnreadSuffix = ".unread";
Status keepUnreadLines(const std::string& dataPath, const LoadReport& report, std::time_t now);

// A sentence for the user about the lines that were skipped or replaced
// (UTF-8), e.g. "2 lines of info.alx could not be read (first: line 7) ...".
std::string unreadLinesMessage(const std::string& dataPath, const LoadReport& report);

// The bytes the data file would hold.
std::string dataFileBytes(const Store& store);

// A field whose text holds a line feed would end its line early in the data
// file, and what follows would be read as a line of its own. Fails, naming
// the first such field, when any of either table does; the writers refuse
// such tables rather than write them.
Status checkOneLineFields(const Store& store);

// A data file in another encoding, converted to code page 1253.
struct Conversion {
  bool ok = false;
  std::string bytes;    // the file in code page 1253, when ok
  std::string problem;  // UTF-8: why it cannot be converted, when not ok
};
// Converts the file at `path` (as recognised by guessEncoding) when every
// character it holds fits the code page.
Conversion convertDataFile(const std::string& path, EncodingGuess encoding);
// Replaces the file at `path` with the converted bytes, after copying the
// original, byte for byte, to a new file beside it ("info.alx.utf-16", or
// with a number added when that name is taken). `keptAs` gets that name.
Status replaceWithConversion(const std::string& path, EncodingGuess encoding,
                             const Conversion& conversion, std::string& keptAs);

// Writes both tables to the file atomically (temporary file, sync, rename):
// on failure the old file is left exactly as it was. Refused while the store
// is read-only. `notice`: see writeFileAtomically (hard links).
Status writeDataFile(const std::string& path, const Store& store, std::string* notice = nullptr);

// The same bytes as a copy of the data (a backup): written only as
// writeCopyAtomically allows, never through another user's link.
Status writeDataCopy(const std::string& path, const Store& store);

// Compares every used contact slot's checksum with its field 21 (an empty
// slot has nothing to check); on a mismatch fills
// store.problemMessage with the last name + " - " + slot of the last
// mismatching slot and returns false.
bool preSaveCheck(Store& store);

enum class SaveOutcome { saved, checksumProblem, writeFailed, readOnly };

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::saved;
  // checksumProblem: "Problem " + last name + " - " + slot (code page 1253).
  // writeFailed, readOnly: a UTF-8 description of the failure.
  std::string message;
  // saved: something the user should still know (UTF-8), else empty; for
  // now, that other hard links of the file keep the earlier content.
  std::string notice;
  bool ok() const { return outcome == SaveOutcome::saved; }
};

// The pre-save check, then the write. Nothing is written when the check fails
// or the tables are read-only.
SaveResult saveData(Store& store, const std::string& path = kDataFileName);

}  // namespace almanox
