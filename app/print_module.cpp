#include "app/print_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace almanox::gui {

const PrintModule* printModule(QString* problem) {
  // Loaded once; a module that could not be loaded is tried again on the
  // next request, so that the reason is shown each time.
  static const PrintModule* loaded = nullptr;
  if (loaded) return loaded;
  QString path = qEnvironmentVariable("ALMANOX_PRINT_MODULE");
  if (path.isEmpty()) {
    path = QCoreApplication::applicationDirPath() +
           QStringLiteral("/../lib/almanox/libalmanox_print_module.so");
  }
  QLibrary library(QFileInfo(path).absoluteFilePath());
  using Entry = const PrintModule* (*)();
  auto entry = reinterpret_cast<Entry>(library.resolve("almanoxPrintModule"));
  if (!entry) {
    if (problem) {
      *problem =
          QCoreApplication::translate("almanox::gui::PrintModule",
                                      "The program's printing part could not be loaded (%1).")
              .arg(library.errorString());
    }
    return nullptr;
  }
  // The library stays loaded for the rest of the run: QLibrary does not
  // unload it when this object goes.
  loaded = entry();
  return loaded;
}

}  // namespace almanox::gui
