#include "app/print_module.h"

#include <QCoreApplication>

#include "ui/module_loader.h"

namespace almanox::gui {

const PrintModule* printModule(QString* problem) {
  // Loaded once; a module that could not be loaded is tried again on the
  // next request, so that the reason is shown each time.
  static const PrintModule* loaded = nullptr;
  if (loaded) return loaded;
  QString why;
  using Entry = const PrintModule* (*)();
  auto entry = reinterpret_cast<Entry>(resolveModuleEntry(
      "ALMANOX_PRINT_MODULE", "libalmanox_print_module.so", "almanoxPrintModule", &why));
  if (!entry) {
    if (problem) {
      *problem =
          QCoreApplication::translate("almanox::gui::PrintModule",
                                      "The program's printing part could not be loaded (%1).")
              .arg(why);
    }
    return nullptr;
  }
  loaded = entry();
  return loaded;
}

}  // namespace almanox::gui
