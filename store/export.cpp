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
  out.reserve(kSlots * (kFields + 2));
  for (const human& record : store.contacts) {
    for (const auto& text : record.fields) {
      out += text;
      out += ';';
    }
    out += "\r\n";
  }
  return out;
}

Status exportCsv(const Store& store, const std::string& path) {
  return writeFileAtomically(path, csvBytes(store));
}

}  // namespace almanox
