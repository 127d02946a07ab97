// The data file's jobs each have a file of their own: the line format
// (data_line.h), the encoding guess (encoding_guess.cpp), the load
// (datafile_load.cpp), the streamed copy (datafile_stream.cpp), the
// as-written check (datafile_check.cpp), kept lines (datafile_kept.cpp), the
// save (datafile_save.cpp) and the conversion (datafile_convert.cpp). Here is
// whether the tables may be written at all, and what those files share.

#include "store/datafile.h"

#include <sys/stat.h>

#include <string>

#include "store/datafile_detail.h"

namespace almanox {

std::string linesOf(int count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

mode_t dataFileMode(const std::string& dataPath) {
  struct stat st {};
  if (::stat(dataPath.c_str(), &st) == 0) return st.st_mode & 0666;
  return 0666;
}

bool canWrite(const Store& store) { return store.readOnlyReason.empty(); }

Status checkWritable(const Store& store) {
  if (canWrite(store)) return Status::success();
  return Status::failure(store.readOnlyReason +
                         " The organiser is read-only: nothing is saved, deleted, backed up or "
                         "exported until it is started again with a file it can read.");
}

void markReadOnly(Store& store, std::string reason) {
  if (reason.empty()) reason = "The data file could not be read.";
  store.readOnlyReason = std::move(reason);
}

}  // namespace almanox
