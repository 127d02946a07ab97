#include "store/module_loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace almanox {

std::string programDirectory() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : self.parent_path().string();
}

const void* loadModuleTable(const ModulePlace& module, int version, const std::string& programDir,
                            std::string& why) {
  std::vector<std::string> candidates;
  if (const char* named = std::getenv(module.environmentName); named && *named) {
    // Made absolute, so that a bare file name is not looked up in the
    // system's library path instead.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(named, error);
    candidates.push_back(error ? std::string(named) : absolute.string());
  } else {
    for (const std::string& place : {std::string("/../" ALMANOX_MODULE_DIR),
                                     std::string("/../lib/almanox"), std::string("/lib/almanox")}) {
      const std::string path = programDir + place + "/" + module.fileName;
      if (std::find(candidates.begin(), candidates.end(), path) == candidates.end()) {
        candidates.push_back(path);
      }
    }
  }
  std::string reasons;
  for (const std::string& path : candidates) {
    std::error_code error;
    if (candidates.size() > 1 && !std::filesystem::exists(path, error)) continue;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* reason = ::dlerror();
      reasons = reason ? reason : path;
      continue;
    }
    using Entry = const void* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, module.symbol));
    if (!entry) {
      reasons = path + " is not the " + module.what + " module";
      continue;
    }
    const void* table = entry();
    // Every table begins with its version (see loadModule).
    const int found = table ? *static_cast<const int*>(table) : 0;
    if (found != version) {
      // A table without a version begins with a function's address, which
      // is never a small number: such a module is older than the versions.
      reasons = path + " is a " + module.what + " module of " +
                (found > 0 && found < 1000 ? "version " + std::to_string(found)
                                           : std::string("an older kind")) +
                ", and this program needs version " + std::to_string(version);
      ::dlclose(handle);
      continue;
    }
    return table;
  }
  why = reasons.empty() ? candidates.front() + " is not there" : reasons;
  return nullptr;
}

}  // namespace almanox
