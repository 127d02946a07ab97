#include "ui/module_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace almanox::gui {

void* resolveModuleEntry(const char* environmentName, const char* fileName, const char* symbol,
                         QString* why) {
  QString path = qEnvironmentVariable(environmentName);
  if (path.isEmpty()) {
    // Installed in ALMANOX_MODULE_DIR beside bin/; the build tree keeps them
    // in lib/almanox/ beside app/.
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString name = QString::fromLatin1(fileName);
    const QString installed =
        programDir + QStringLiteral("/../") + QStringLiteral(ALMANOX_MODULE_DIR "/") + name;
    const QString built = programDir + QStringLiteral("/../lib/almanox/") + name;
    path = QFileInfo::exists(installed) || !QFileInfo::exists(built) ? installed : built;
  }
  // QLibrary does not unload the library when this object goes.
  QLibrary library(QFileInfo(path).absoluteFilePath());
  void* entry = reinterpret_cast<void*>(library.resolve(symbol));
  if (!entry && why) *why = library.errorString();
  return entry;
}

}  // namespace almanox::gui
