// Portable Almanox: the organiser's windows. The data file "info.alx" is read
// from and written to the working directory.
//
// ALMANOX_EXIT_AFTER_STARTUP=1 makes a run that times the start-up: nothing
// waits for the clock or the user (ProgramWindows::skipStartUpWaits), and the
// program ends with status 0 as soon as the main window's start-up routine has
// run to its end.

#include <QApplication>

#include "app/artwork.h"
#include "app/command_line.h"
#include "app/program_windows.h"
#include "store/datafile.h"
#include "store/lock.h"
#include "ui/globals.h"

int main(int argc, char* argv[]) {
  // --help and --version print and end here, before any window or display.
  if (auto answered = almanox::gui::answerInformationOptions(argc, argv)) return *answered;

  // The data file is read on a thread of its own while Qt starts and the
  // windows are built; the start-up routine takes the tables when it gets to
  // its load step.
  // The file's stamp comes first: a change made by another program from
  // here on is noticed before the window writes over it.
  const auto seenBefore = almanox::DataFileStamp::of(almanox::kDataFileName);
  auto loadedAhead = almanox::loadDataFileAhead(almanox::kDataFileName);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("almanox"));
  QApplication::setApplicationVersion(QStringLiteral("3.31"));
  QGuiApplication::setDesktopFileName(QStringLiteral("almanox"));
  QApplication::setWindowIcon(almanox::gui::appIcon());

  almanox::Globals globals;
  ProgramWindows windows(globals);
  windows.form1.loadDataFileAhead(std::move(loadedAhead), seenBefore);
  if (qEnvironmentVariableIntValue("ALMANOX_EXIT_AFTER_STARTUP") == 1) {
    windows.skipStartUpWaits();
    QObject::connect(&windows.form1, &TForm1::activationFinished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
  } else {
    // The to-do alarms ring from the end of the start-up on.
    QObject::connect(&windows.form1, &TForm1::activationFinished, &windows.alarms,
                     &AlarmClock::start);
  }
  windows.intro.show();
  return app.exec();
}
