#pragma once

// The sync and the HTTP and XML libraries it needs live in a module of their
// own (almanox_sync, a shared library beside the program), loaded the first
// time the user syncs: a start of the window or a command of almanox-cli
// that does not sync loads none of them. The module is looked for in
// ALMANOX_SYNC_MODULE when set, else in ../ALMANOX_MODULE_DIR/ (installed:
// lib/almanox unless the build was told otherwise), ../lib/almanox/ and
// lib/almanox/ (the build tree) from the program's directory.

#include <string>

#include "online/dav_probe.h"
#include "store/module_loader.h"
#include "sync/sync_run.h"
#include "tasks/ical_import.h"

namespace almanox::sync {

struct SyncModule {
  // Raised whenever the table changes; a module of another version is refused.
  static constexpr int kVersion = 2;
  int version;
  SyncOutcome (*run)(Store& store, const SyncRequest& request);
  // The iCalendar import's plan (tasks/ical_import.h): it reads through
  // libical, which the module links anyway for the to-dos it syncs.
  TodoImportPlan (*planTodoImport)(const Store& store, std::string_view fileBytes,
                                   std::string_view stamp, bool withDays, std::time_t now);
  // "Test connection" (online/dav_probe.h).
  ProbeOutcome (*probe)(const DavSettings& settings, const std::atomic<bool>* cancel);
};

// nullptr when it cannot be loaded; `problem` says why, naming the file.
const SyncModule* loadSyncModule(const std::string& programDir, std::string& problem);

using almanox::programDirectory;

}  // namespace almanox::sync

extern "C" const almanox::sync::SyncModule* almanoxSyncModule();
