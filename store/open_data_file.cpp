#include "store/open_data_file.h"

#include <algorithm>
#include <utility>

#include "store/atomic_file.h"

namespace almanox {

OpenDataFile::OpenDataFile(Store& store, std::string path)
    : store_(store), path_(std::move(path)) {}

LockResult OpenDataFile::takeLock(int waitMilliseconds) {
  // Asked once per program: a reload keeps the lock it has (or the
  // read-only state chosen without it).
  if (lockAsked_) return LockResult{};
  lockAsked_ = true;
  return lock_.lockWaiting(path_, waitMilliseconds);
}

void OpenDataFile::openReadOnly(const std::string& reason) {
  readOnlyByLock_ = true;
  markReadOnly(store_, reason);
}

OpenReport OpenDataFile::open(const OpenPolicy& policy, std::time_t now,
                              const ConversionQuestion& ask) {
  OpenReport opened = read(policy, now, ask);
  tablesChanged();
  return opened;
}

OpenReport OpenDataFile::reload(const OpenPolicy& policy, std::time_t now,
                                const ConversionQuestion& ask) {
  // Read into fresh tables: what cannot be read leaves them empty and the
  // store read-only, as at start-up.
  ++reloads_;
  const std::string keepReadOnly = store_.readOnlyReason;
  clearTables();
  store_.contactCount = 0;
  store_.todoCount = 0;
  OpenReport opened = read(policy, now, ask);
  if (!keepReadOnly.empty() && canWrite(store_)) markReadOnly(store_, keepReadOnly);
  tablesChanged();
  return opened;
}

OpenReport OpenDataFile::read(const OpenPolicy& policy, std::time_t now,
                              const ConversionQuestion& ask) {
  OpenReport opened;
  seen_ = DataFileStamp::of(path_);
  opened.report = loadDataFile(path_, store_);
  // Converting rewrites the file, which only the holder of the lock may do.
  if (opened.report.outcome == LoadOutcome::otherEncoding && !readOnlyByLock_ &&
      convert(opened.report, ask, opened)) {
    // The file written here is the one read.
    seen_ = DataFileStamp::of(path_);
    opened.report = loadDataFile(path_, store_);
  }
  if (opened.unread()) return opened;
  if (policy.clearsTemporaryFiles) removeStaleTemporaryFiles(now);
  // The next save rewrites the file from the tables, which would drop the
  // lines that could not be read; they are copied aside first. Where they
  // cannot be kept, nothing is saved.
  if (policy.keepsUnreadLines && opened.hasUnreadLines()) {
    opened.keepingFailed = keepUnreadLines(path_, opened.report, now);
    if (!opened.keepingFailed.ok()) markReadOnly(store_, opened.keepingFailed.message());
  }
  return opened;
}

bool OpenDataFile::convert(const LoadReport& report, const ConversionQuestion& ask,
                           OpenReport& opened) {
  if (!ask) return false;
  const Conversion conversion = convertDataFile(path_, report.encoding);
  if (!conversion.ok) {
    // It stays read-only, and says why.
    markReadOnly(store_, report.problem + " " + conversion.problem);
    return false;
  }
  const std::string keptName =
      path_ + (report.encoding.encoding == TextEncoding::utf8 ? ".utf-8" : ".utf-16");
  if (!ask(report, keptName)) return false;
  opened.conversionFailed =
      replaceWithConversion(path_, report.encoding, conversion, opened.keptAs);
  if (!opened.conversionFailed.ok()) return false;
  // The file that made the tables read-only is gone; the converted one is
  // loaded as any other, into empty tables.
  opened.converted = true;
  store_.readOnlyReason.clear();
  clearTables();
  store_.contactCount = 0;
  store_.todoCount = 0;
  return true;
}

void OpenDataFile::replaceTables(std::string_view bytes) {
  clearTables();
  store_.contactCount = 0;
  store_.todoCount = 0;
  // An empty file is no file to read (and would make the store read-only).
  if (!bytes.empty()) loadDataBytes(bytes, store_);
  fillChecksums();
  tablesChanged();
}

void OpenDataFile::clearTables() {
  store_.contacts.clear();
  store_.todos.clear();
  clearSearchResults(store_);
}

void OpenDataFile::fillChecksums() { fillMissingChecksums(store_); }

int OpenDataFile::removeStaleTemporaryFiles(std::time_t now) {
  // A save killed half-way leaves its temporary file beside the data file.
  return almanox::removeStaleTemporaryFiles(path_, now);
}

SaveReport OpenDataFile::save() {
  SaveReport saved;
  if (canWrite(store_) && !unchanged()) {
    saved.changedElsewhere = true;
    return saved;
  }
  saved.result = saveData(store_, path_);
  if (saved.result.ok()) seen_ = DataFileStamp::of(path_);
  return saved;
}

bool OpenDataFile::unchanged() const { return DataFileStamp::of(path_) == seen_; }

std::string OpenDataFile::changedElsewhereMessage() const {
  return "\"" + path_ +
         "\" was changed by another program since it was read. Nothing was written over it.";
}

void OpenDataFile::stampAgain() { seen_ = DataFileStamp::of(path_); }

int OpenDataFile::onTablesChanged(TablesListener listener) {
  listeners_.push_back({nextId_, std::move(listener), {}});
  return nextId_++;
}

int OpenDataFile::onFileNotice(FileListener listener) {
  listeners_.push_back({nextId_, {}, std::move(listener)});
  return nextId_++;
}

void OpenDataFile::unsubscribe(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void OpenDataFile::tablesChanged() {
  // A copy: a listener may subscribe or unsubscribe while it is told.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& l : listeners) {
    if (l.tables) l.tables();
  }
}

void OpenDataFile::writtenForUs() {
  stampAgain();
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& l : listeners) {
    if (l.file) l.file(FileNotice::writtenForUs, std::string());
  }
}

void OpenDataFile::changedByOther(const std::string& why) {
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& l : listeners) {
    if (l.file) l.file(FileNotice::changedByOther, why);
  }
}

}  // namespace almanox
