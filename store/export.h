#pragma once

#include <string>

#include "store/date.h"
#include "store/records.h"
#include "store/status.h"

namespace almanox {

inline constexpr const char* kCsvFileName = "address.csv";

// "almanox_backup_" + YYYY-MM-DD + ".txt": ISO order, valid in a file name on
// every system, and backups sort by date.
std::string backupFileName(const Date& today);

// Writes both tables in the data-file format to `directory`/backupFileName.
// No pre-save check runs for a backup; a read-only store refuses it. On
// success `writtenName` holds the file name (without the directory).
Status writeBackup(const Store& store, const std::string& directory, const Date& today,
                   std::string& writtenName);

// The bytes of "address.csv": one CR LF line per contact slot 1..5000, each
// the 21 fields as held, every one followed by ";".
std::string csvBytes(const Store& store);
// Refused while the store is read-only.
Status exportCsv(const Store& store, const std::string& path = kCsvFileName);

// The same bytes as exportCsv() after a load of `dataPath`, made straight
// from the file without holding the tables, when the file is in its plain
// form (see streamPlainContacts). Returns false, with nothing written and
// `path` as it was, for any other file and when the copy could not be
// written: the caller then loads the file and exports from the tables, which
// says what is wrong.
bool exportCsvFromDataFile(const std::string& dataPath, const std::string& path);

// A copy must never land on the data file itself, which a symbolic link, a
// hard link or another spelling of its path could make it do. Fails, saying
// so, when `output` is the existing file `dataPath` under any name.
Status notTheDataFile(const std::string& output, const std::string& dataPath);

}  // namespace almanox
