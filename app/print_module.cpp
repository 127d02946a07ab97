#include "app/print_module.h"

#include <QCoreApplication>

#include "store/module_loader.h"

namespace almanox::gui {

const PrintModule* printModule(QString* problem) {
  // Loaded once; a module that could not be loaded is tried again on the
  // next request, so that the reason is shown each time.
  static const PrintModule* loaded = nullptr;
  if (loaded) return loaded;
  std::string why;
  loaded = loadModule<PrintModule>(
      {"print", "ALMANOX_PRINT_MODULE", "libalmanox_print_module.so", "almanoxPrintModule"},
      QCoreApplication::applicationDirPath().toStdString(), why);
  if (!loaded && problem) {
    *problem = QCoreApplication::translate("almanox::gui::PrintModule",
                                           "The program's printing part could not be loaded (%1).")
                   .arg(QString::fromLocal8Bit(why));
  }
  return loaded;
}

}  // namespace almanox::gui
