#pragma once

// One sync of both tables with the server, for the command line and the
// window alike:
//   1. the server's collections: those remembered from the last sync for
//      the same server and user, else found again (dav_collection.h);
//   2. contacts, then to-dos (sync_engine.h), each deciding first and then
//      acting, and neither starting when the other's collection is not
//      there;
//   3. the data file, then the state beside it, each replaced whole.
// A state is never written ahead of its data file: with the old state and
// either data file, the next sync still tells each item's side truly.
//
// The caller holds the data file's lock and has loaded it into `store`.

#include <atomic>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "online/dav_settings.h"
#include "store/records.h"
#include "sync/sync_engine.h"

namespace almanox::sync {

struct SyncRequest {
  std::string dataPath;
  DavSettings settings;
  std::time_t now = 0;  // shown in local time in the stamps of items taken in
  // Go on although a side that held items is empty now.
  bool allowEmptySide = false;
  // Forget what the last sync remembered: both sides are merged as at a
  // first sync, and nothing is deleted on either.
  bool restart = false;
  const std::atomic<bool>* cancel = nullptr;
  // Asked right before the data file is written; a non-empty answer (why
  // it must not be, UTF-8) stops the sync with nothing written.
  std::function<std::string()> mayWriteDataFile;
  // What is being done ("contacts", "to-dos") and how far it is.
  std::function<void(const std::string& what, const Progress&)> progress;
};

struct SyncOutcome {
  // Everything synced on both sides, and both files written.
  bool complete = false;
  // Why the sync did not run or stopped (UTF-8), else empty.
  std::string message;
  std::vector<std::string> notes;  // collections made, a first sync
  std::vector<CollectionReport> collections;
  int requests = 0;
  bool tablesChanged = false;
  bool dataFileWritten = false;
};

SyncOutcome runSync(Store& store, const SyncRequest& request);

// The outcome as the command line prints it and the window lists it.
std::string describe(const SyncOutcome& outcome);
// One line for the tools view.
std::string summaryLine(const SyncOutcome& outcome);

}  // namespace almanox::sync
