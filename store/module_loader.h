#pragma once

// The program's optional parts (the sync, the network, printing) are shared
// libraries of their own beside the program, loaded the first time the user
// needs them, so that a start pays for none of them. Each exports one
// function returning its table of functions, and every table begins with its
// version: a module built for another version of the table is refused with
// a message, rather than called through a table of another shape.
//
//   struct SyncModule {
//     static constexpr int kVersion = 2;
//     int version;  // first, always
//     ...
//   };
//   const auto* sync = loadModule<SyncModule>(
//       {"sync", "ALMANOX_SYNC_MODULE", "libalmanox_sync.so", "almanoxSyncModule"}, dir, why);
//
// The module is looked for in the environment variable `environmentName`,
// when set, and else as `fileName` in ../ALMANOX_MODULE_DIR/ from the
// program's directory `programDir` (where cmake --install puts it), in
// ../lib/almanox/ (where the build puts it, beside app/) and in lib/almanox/
// (beside almanox-cli in the build tree). A module stays loaded for the rest
// of the run.

#include <cstddef>
#include <string>
#include <type_traits>

namespace almanox {

struct ModulePlace {
  const char* what;             // "sync", for the messages
  const char* environmentName;  // names the module's file when set
  const char* fileName;
  const char* symbol;  // the exported function returning the table
};

// The module's table, or nullptr with the reason (naming the file) in `why`.
const void* loadModuleTable(const ModulePlace& module, int version, const std::string& programDir,
                            std::string& why);

template <typename Table>
const Table* loadModule(const ModulePlace& module, const std::string& programDir,
                        std::string& why) {
  static_assert(std::is_standard_layout_v<Table> && offsetof(Table, version) == 0,
                "a module's table begins with its version");
  return static_cast<const Table*>(loadModuleTable(module, Table::kVersion, programDir, why));
}

// The directory of the running program.
std::string programDirectory();

}  // namespace almanox
