#include "online/sync_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace almanox::sync {

std::string programDirectory() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : self.parent_path().string();
}

const SyncModule* loadSyncModule(const std::string& programDir, std::string& problem) {
  static std::mutex guard;
  static const SyncModule* loaded = nullptr;
  std::lock_guard<std::mutex> lock(guard);
  if (loaded) return loaded;
  std::vector<std::string> candidates;
  if (const char* named = std::getenv("ALMANOX_SYNC_MODULE"); named && *named) {
    candidates.push_back(named);
  } else {
    // Installed in ALMANOX_MODULE_DIR beside bin/; the build tree keeps it
    // in lib/almanox/ beside app/ and beside almanox-cli.
    for (const std::string& place : {std::string("/../" ALMANOX_MODULE_DIR),
                                     std::string("/../lib/almanox"), std::string("/lib/almanox")}) {
      const std::string path = programDir + place + "/libalmanox_sync.so";
      if (std::find(candidates.begin(), candidates.end(), path) == candidates.end()) {
        candidates.push_back(path);
      }
    }
  }
  std::string reasons;
  for (const std::string& path : candidates) {
    std::error_code error;
    if (candidates.size() > 1 && !std::filesystem::exists(path, error)) continue;
    // The module stays loaded for the rest of the run.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = ::dlerror();
      reasons = why ? why : path;
      continue;
    }
    using Entry = const SyncModule* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, "almanoxSyncModule"));
    if (!entry) {
      reasons = path + " is not the sync module";
      continue;
    }
    loaded = entry();
    return loaded;
  }
  problem = "The program's sync part could not be loaded (" +
            (reasons.empty() ? candidates.front() + " is not there" : reasons) + ").";
  return nullptr;
}

}  // namespace almanox::sync
