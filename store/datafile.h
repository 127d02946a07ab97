#pragma once

// The data file "info.alx": one line per non-empty field of every slot,
//   "01[" slot(5, right-aligned) field(2, right-aligned) "]" text CR LF
// contacts ("01") first, then to-dos ("02"), ascending slot and field.

#include <string>

#include "store/records.h"
#include "store/status.h"

namespace almanox {

inline constexpr const char* kDataFileName = "info.alx";

struct LoadReport {
  bool opened = false;  // false: the file could not be opened (e.g. missing)
  int linesRead = 0;
  int linesIgnored = 0;      // unknown tag, bad number, slot or field out of range
  int firstIgnoredLine = 0;  // 1-based line number of the first ignored line
  std::string ignoredLines;  // the ignored lines as read, each ended by CR LF
};

// Reads the file into the tables. Accepts CR LF and LF-only endings and a last
// line without an ending. A line whose slot is not 1..5000, whose field is not
// 1..21 or whose numbers do not convert is ignored and changes no counter;
// each count becomes the highest valid slot seen (unchanged when none is).
LoadReport loadDataFile(const std::string& path, Store& store);
// The same from bytes already in memory.
LoadReport loadDataBytes(std::string_view bytes, Store& store);

// The next save rewrites the file from the tables, so lines that could not be
// read would be gone. Before that, they are kept beside the data file in
// `dataPath` + ".unread" (replacing an earlier copy), so that a damaged file
// never costs the user what is still legible in it. Does nothing when no line
// was ignored.
inline constexpr const char* kUnreadSuffix = ".unread";
Status keepUnreadLines(const std::string& dataPath, const LoadReport& report);

// A sentence for the user about the lines that were skipped (UTF-8), e.g.
// "2 lines of info.alx could not be read (first: line 7) ...".
std::string unreadLinesMessage(const std::string& dataPath, const LoadReport& report);

// The bytes the data file would hold.
std::string dataFileBytes(const Store& store);

// Writes both tables to the file atomically (temporary file, sync, rename):
// on failure the old file is left exactly as it was.
Status writeDataFile(const std::string& path, const Store& store);

// Compares every contact's checksum with its field 21; on a mismatch fills
// store.problemMessage with the last name + " - " + slot of the last
// mismatching slot and returns false.
bool preSaveCheck(Store& store);

// Fails, with a message for the user, while the tables are read-only (the
// data file could not be read). Every change that would end in a save asks
// this first, so that nothing is changed on screen that cannot be kept.
Status checkWritable(const Store& store);

enum class SaveOutcome { saved, checksumProblem, writeFailed, readOnly };

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::saved;
  // checksumProblem: "Problem " + last name + " - " + slot (code page 1253).
  // writeFailed, readOnly: a UTF-8 description of the failure.
  std::string message;
  bool ok() const { return outcome == SaveOutcome::saved; }
};

// The pre-save check, then the write. Nothing is written when the check fails
// or the tables are read-only.
SaveResult saveData(Store& store, const std::string& path = kDataFileName);

}  // namespace almanox
