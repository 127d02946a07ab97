#pragma once

// The program's optional parts (network, printing) are shared libraries of
// their own beside the program, loaded the first time the user needs them,
// so that a start pays for none of them.
//
//   QString why;
//   void* entry = resolveModuleEntry("ALMANOX_PRINT_MODULE", "libalmanox_print_module.so",
//                                    "almanoxPrintModule", &why);
//
// The module is looked for in the environment variable `environmentName`,
// when set, and else as `fileName` in ../ALMANOX_MODULE_DIR/ from the
// program's directory, where cmake --install puts it (lib/almanox unless the
// build was told otherwise), or in ../lib/almanox/, where the build puts it.

#include <QString>

namespace almanox::gui {

// The address of the module's one exported function `symbol`, or nullptr
// with the loader's reason (naming the file) in `why`. The library stays
// loaded for the rest of the run.
void* resolveModuleEntry(const char* environmentName, const char* fileName, const char* symbol,
                         QString* why);

}  // namespace almanox::gui
