#pragma once

// The data file a program has open: the one place that knows how the
// organiser opens, saves and reads again "info.alx". The window and every
// command of almanox-cli go through it, so that the lock, the stamp, the
// lines that could not be read and the stale temporary files are handled
// the same way by both.
//
//   OpenDataFile file(store, "info.alx");
//   LockResult locked = file.takeLock(1000);     // one writer per file
//   OpenReport opened = file.open(policy, now);  // stamp, load, settle
//   file.fillChecksums();
//   ... the tables are changed ...
//   SaveReport saved = file.save();              // refused when changed elsewhere
//
// It returns outcomes and the core's own messages (UTF-8); what the user is
// asked (convert? open read-only? reload?) is the caller's, since the window
// asks in a dialog and the command line does not ask at all.
//
// Listeners are told when the tables change (a load, a reload, the bytes of
// an undo, or a caller's own edit announced through tablesChanged()) and
// when the file on disk turned out to be another's or was written on the
// program's behalf.

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/datafile.h"
#include "store/lock.h"
#include "store/records.h"
#include "store/status.h"

namespace almanox {

// What an open does beyond the load. A program that writes clears the
// temporary files a killed save left; one that saves the data file first
// copies aside the lines the save would drop.
struct OpenPolicy {
  bool clearsTemporaryFiles = true;
  bool keepsUnreadLines = true;
};

struct OpenReport {
  LoadReport report;
  // The file in another encoding was converted (and then loaded); keptAs
  // names the original, kept beside it.
  bool converted = false;
  std::string keptAs;
  // A conversion that was agreed to but could not be written.
  Status conversionFailed = Status::success();
  // The lines that could not be read could not be kept aside: the store is
  // read-only now, and this says why.
  Status keepingFailed = Status::success();

  // The file is there but its content is not in the tables (nothing will
  // be written over it).
  bool unread() const {
    return report.outcome == LoadOutcome::unreadable ||
           report.outcome == LoadOutcome::otherEncoding;
  }
  bool hasUnreadLines() const { return report.linesIgnored + report.linesReplaced > 0; }
};

struct SaveReport {
  // Another program changed the file since it was read or last written
  // here: nothing was written (result is left as it was made, unused).
  bool changedElsewhere = false;
  SaveResult result;
  bool ok() const { return !changedElsewhere && result.ok(); }
};

// What a listener of the file is told besides a change of the tables.
enum class FileNotice {
  // The file was written on this program's behalf (by the sync): it is
  // taken as the one read.
  writtenForUs,
  // Another program changed the file; `why` says what was not done.
  changedByOther,
};

class OpenDataFile {
 public:
  using TablesListener = std::function<void()>;
  using FileListener = std::function<void(FileNotice notice, const std::string& why)>;
  // Asked whether a file in another encoding, every character of which fits
  // the code page, is to be converted; `keptName` is where the original
  // would be kept. No question (an empty function) means no conversion.
  using ConversionQuestion =
      std::function<bool(const LoadReport& report, const std::string& keptName)>;

  explicit OpenDataFile(Store& store, std::string path = kDataFileName);
  OpenDataFile(const OpenDataFile&) = delete;
  OpenDataFile& operator=(const OpenDataFile&) = delete;

  const std::string& path() const { return path_; }
  Store& store() { return store_; }
  const Store& store() const { return store_; }

  // --- The lock -----------------------------------------------------------
  // Takes the lock beside the file, waiting up to `waitMilliseconds`. It is
  // asked once: a later call (a reload) keeps what the first one got and
  // answers acquired.
  LockResult takeLock(int waitMilliseconds);
  bool lockAsked() const { return lockAsked_; }
  bool holdsLock() const { return lock_.locked(); }
  // Without the lock another writer could not be kept off: the store is
  // read-only from now on, for `reason`, and no conversion is offered.
  void openReadOnly(const std::string& reason);
  bool readOnlyByLock() const { return readOnlyByLock_; }

  // --- Open and read again ------------------------------------------------
  // Stamps the file (before the read, so that a change after it is noticed
  // at the next save rather than written over), reads it into the tables as
  // they are, offers a conversion of a file in another encoding through
  // `ask` (only while no other window has the file), and then does what
  // `policy` asks. The checksums are the caller's (fillChecksums).
  OpenReport open(const OpenPolicy& policy, std::time_t now, const ConversionQuestion& ask = {});
  // Reads the file again into fresh tables, as the start-up does; a
  // read-only state the store had before stays. Counted (reloads()).
  OpenReport reload(const OpenPolicy& policy, std::time_t now, const ConversionQuestion& ask = {});
  int reloads() const { return reloads_; }
  // The tables read from `bytes` (a version this program wrote or read)
  // into fresh tables, with their checksums; no bytes are no file.
  void replaceTables(std::string_view bytes);
  // Empties both tables, their counts and the search results.
  void clearTables();
  void fillChecksums();
  int removeStaleTemporaryFiles(std::time_t now);

  // --- Save ---------------------------------------------------------------
  // The pre-save check and the write, refused (changedElsewhere) while the
  // tables may be written and the file on disk is not the one they came
  // from. A write stamps the file again.
  SaveReport save();
  // Whether the file on disk is still the one read or last written here.
  bool unchanged() const;
  // "\"info.alx\" was changed by another program since it was read. Nothing
  // was written over it."
  std::string changedElsewhereMessage() const;
  // The file on disk is taken as the one the tables hold (written by this
  // program another way: an undo).
  void stampAgain();

  // --- Listeners ----------------------------------------------------------
  // Each returns an id for unsubscribe.
  int onTablesChanged(TablesListener listener);
  int onFileNotice(FileListener listener);
  void unsubscribe(int id);
  // Tells the listeners that the tables changed (an edit of the caller's).
  void tablesChanged();
  // The sync wrote the file for this program: stamped again, and told.
  void writtenForUs();
  // Another program's change was found by a caller (the sync): told, with
  // what was not done.
  void changedByOther(const std::string& why);

 private:
  OpenReport read(const OpenPolicy& policy, std::time_t now, const ConversionQuestion& ask);
  bool convert(const LoadReport& report, const ConversionQuestion& ask, OpenReport& opened);

  Store& store_;
  std::string path_;
  DataFileLock lock_;
  bool lockAsked_ = false;
  bool readOnlyByLock_ = false;
  DataFileStamp seen_;
  int reloads_ = 0;
  struct Listener {
    int id;
    TablesListener tables;
    FileListener file;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace almanox
