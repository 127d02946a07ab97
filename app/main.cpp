// Portable Almanox: the organiser's windows. The data file "info.alx" is read
// from and written to the working directory.

#include <QApplication>

#include "app/artwork.h"
#include "app/globals.h"
#include "app/program_windows.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("almanox"));
  QApplication::setApplicationVersion(QStringLiteral("3.31"));
  QGuiApplication::setDesktopFileName(QStringLiteral("almanox"));
  QApplication::setWindowIcon(almanox::gui::appIcon());

  almanox::Globals globals;
  ProgramWindows windows(globals);
  windows.intro.show();
  return app.exec();
}
