#include "store/export.h"

#include "store/atomic_file.h"
#include "store/datafile.h"

namespace almanox {

std::string backupFileName(const Date& today) {
  return "almanox_backup_" + isoDate(today) + ".txt";
}

Status writeBackup(const Store& store, const std::string& directory, const Date& today,
                   std::string& writtenName) {
  std::string name = backupFileName(today);
  std::string path = directory.empty() ? name : directory + "/" + name;
  Status status = writeDataFile(path, store);
  if (status.ok()) writtenName = name;
  return status;
}

std::string csvBytes(const Store& store) {
  std::string out;
  out.reserve(store.contacts.textBytes() + kSlots * (kFields + 2));
  static constexpr char kEmptyLine[] = ";;;;;;;;;;;;;;;;;;;;;\r\n";
  static_assert(sizeof kEmptyLine - 1 == kFields + 2);
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (store.contacts.isEmpty(slot)) {
      out.append(kEmptyLine, sizeof kEmptyLine - 1);
      continue;
    }
    for (std::string_view text : store.contacts.view(slot).fields) {
      out += text;
      out += ';';
    }
    out += "\r\n";
  }
  return out;
}

Status exportCsv(const Store& store, const std::string& path) {
  Status allowed = writable(store);
  if (!allowed.ok()) return allowed;
  return writeFileAtomically(path, csvBytes(store));
}

Status notTheDataFile(const std::string& output, const std::string& dataPath) {
  if (!isSameFile(output, dataPath)) return Status::success();
  return Status::failure("\"" + output + "\" is the data file \"" + dataPath +
                         "\" itself; it was not written over.");
}

}  // namespace almanox
