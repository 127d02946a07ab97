#include "store/export.h"

#include "store/atomic_file.h"
#include "store/datafile.h"
#include "store/text.h"

namespace almanox {

std::string backupFileName(const Date& today) {
  return "almanox_backup_" + isoDate(today) + ".txt";
}

Status writeBackup(const Store& store, const std::string& directory, const Date& today,
                   std::string& writtenName) {
  // A backup of tables that could not be read would be an empty file that
  // could replace a good backup of the same day.
  if (Status writable = checkWritable(store); !writable.ok()) return writable;
  std::string name = backupFileName(today);
  std::string path = directory.empty() ? name : directory + "/" + name;
  Status status = writeDataCopy(path, store);
  if (status.ok()) writtenName = name;
  return status;
}

namespace {

void putCsvRecord(ChunkedOutput& out, const RecordView& record) {
  std::size_t size = kFields + 2;
  for (std::string_view text : record.fields) size += text.size();
  if (char* at = out.reserve(size)) {
    for (std::string_view text : record.fields) {
      at = putBytes(at, text);
      *at++ = ';';
    }
    *at++ = '\r';
    *at++ = '\n';
    out.commit(at);
  } else {
    for (std::string_view text : record.fields) {
      out.put(text);
      out.put(";");
    }
    out.put("\r\n");
  }
}

void putCsv(const Store& store, const ByteSink& sink) {
  static constexpr char kEmptyLine[] = ";;;;;;;;;;;;;;;;;;;;;\r\n";
  static_assert(sizeof kEmptyLine - 1 == kFields + 2);
  ChunkedOutput out(sink);
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (store.contacts.isEmpty(slot)) {
      out.put(std::string_view(kEmptyLine, sizeof kEmptyLine - 1));
      continue;
    }
    putCsvRecord(out, store.contacts.view(slot));
  }
}

// Thrown out of the writer to drop the copy half-made from a file that is
// not in its plain form.
struct NotPlain {};

}  // namespace

std::string csvBytes(const Store& store) {
  std::string out;
  out.reserve(store.contacts.textBytes() + kSlots * (kFields + 2));
  putCsv(store, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

Status exportCsv(const Store& store, const std::string& path) {
  if (Status writable = checkWritable(store); !writable.ok()) return writable;
  // A line break in a field would end the contact's line early; the
  // spreadsheet would show the rest as a contact of its own.
  if (Status lines = checkOneLineFields(store); !lines.ok()) return lines;
  // The export is a copy for a spreadsheet, made again with one click; it is
  // replaced whole, but not waited for on the disk.
  return writeCopyAtomically(
      path, [&store](const ByteSink& put) { putCsv(store, put); }, Durability::unsynced);
}

bool exportCsvFromDataFile(const std::string& dataPath, const std::string& path) {
  try {
    // Lines are split at line feeds, so no text read from the file holds
    // one, and a file in the plain form can be no read-only store's: the
    // checks of exportCsv() hold by themselves.
    Status written = writeCopyAtomically(
        path,
        [&dataPath](const ByteSink& put) {
          ChunkedOutput out(put);
          auto slot = [&out](int, const RecordView& fields) { putCsvRecord(out, fields); };
          if (!streamPlainContacts(dataPath, slot)) throw NotPlain{};
        },
        Durability::unsynced);
    return written.ok();
  } catch (const NotPlain&) {
    return false;
  }
}

Status notTheDataFile(const std::string& output, const std::string& dataPath) {
  if (!isSameFile(output, dataPath)) return Status::success();
  return Status::failure("\"" + output + "\" is the data file \"" + dataPath +
                         "\" itself; it was not written over.");
}

}  // namespace almanox
