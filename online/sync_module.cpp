#include "online/sync_module.h"

#include <mutex>

namespace almanox::sync {

const SyncModule* loadSyncModule(const std::string& programDir, std::string& problem) {
  static std::mutex guard;
  static const SyncModule* loaded = nullptr;
  std::lock_guard<std::mutex> lock(guard);
  if (loaded) return loaded;
  std::string why;
  loaded = loadModule<SyncModule>(
      {"sync", "ALMANOX_SYNC_MODULE", "libalmanox_sync.so", "almanoxSyncModule"}, programDir, why);
  if (!loaded) problem = "The program's sync part could not be loaded (" + why + ").";
  return loaded;
}

}  // namespace almanox::sync
