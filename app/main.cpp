// Portable Almanox: the organiser's windows. The data file "info.alx" is read
// from and written to the working directory.
//
// ALMANOX_EXIT_AFTER_STARTUP=1 makes a run that times the start-up: nothing
// waits for the clock or the user (ProgramWindows::skipStartUpWaits), and the
// program ends with status 0 as soon as the main window's start-up routine has
// run to its end.

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/artwork.h"
#include "app/command_line.h"
#include "app/program_windows.h"
#include "ui/globals.h"

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Without a display, and without a platform chosen by hand, Qt would stop
// the program with an abort and a core dump; one line says what to do.
bool hasSomewhereToShow(int argc, char* argv[]) {
  if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM")) return true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  // --help and --version print and end here, before any window or display.
  if (auto answered = almanox::gui::answerInformationOptions(argc, argv)) return *answered;
  // Before anything reads or writes a file: the menu entry starts the
  // program in the user's data folder.
  const std::string dataFolderProblem = almanox::gui::enterDataFolderIfAsked(argc, argv);

  if (!hasSomewhereToShow(argc, argv)) {
    std::fputs(
        "almanox: no display found: set DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen "
        "to try it without a screen.\n",
        stderr);
    return 1;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("almanox"));
  QApplication::setApplicationVersion(QStringLiteral("3.31"));
  QGuiApplication::setDesktopFileName(QStringLiteral("almanox"));
  QApplication::setWindowIcon(almanox::gui::appIcon());
  if (!dataFolderProblem.empty()) {
    // Started from the menu, where standard error goes unseen.
    std::fprintf(stderr, "almanox: %s\n", dataFolderProblem.c_str());
    QMessageBox::critical(nullptr, QStringLiteral("Portable Almanox"),
                          QString::fromStdString(dataFolderProblem));
    return 1;
  }

  almanox::Globals globals;
  ProgramWindows windows(globals);
  // The data file is read by the start-up routine itself. Read on a thread of
  // its own while Qt started, it gained nothing: the windows were built that
  // much slower, and the start-up took as long or longer.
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
