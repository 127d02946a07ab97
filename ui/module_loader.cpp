#include "ui/module_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace almanox::gui {

void* resolveModuleEntry(const char* environmentName, const char* fileName, const char* symbol,
                         QString* why) {
  QString path = qEnvironmentVariable(environmentName);
  if (path.isEmpty()) {
    path = QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/almanox/") +
           QString::fromLatin1(fileName);
  }
  // QLibrary does not unload the library when this object goes.
  QLibrary library(QFileInfo(path).absoluteFilePath());
  void* entry = reinterpret_cast<void*>(library.resolve(symbol));
  if (!entry && why) *why = library.errorString();
  return entry;
}

}  // namespace almanox::gui
