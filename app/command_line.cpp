#include "app/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "online/online_texts.h"

namespace almanox::gui {
namespace {

// Printed before QApplication exists; the texts still go through the
// translation system so that a translation can take them up.
// The texts of this file, under a context of their own that lupdate
// finds as well.
struct CommandLine {
  Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

bool print(const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) ==
             static_cast<std::size_t>(bytes.size()) &&
         std::fflush(stdout) == 0;
}

}  // namespace

std::optional<int> answerInformationOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      return print(QStringLiteral("almanox %1\n").arg(QLatin1String(kVersion))) ? 0 : 1;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      const QString text = CommandLine::tr(
          "usage: almanox [--help] [--version] [--in-data-folder] [Qt options]\n"
          "\n"
          "Portable Almanox: an address book and a to-do list with reminders.\n"
          "Keeps its data in \"info.alx\" in the directory it is started from.\n"
          "\n"
          "options:\n"
          "  -h, --help        print this help and exit\n"
          "  --version         print the version and exit\n"
          "  --in-data-folder  start in $XDG_DATA_HOME/almanox (by default\n"
          "                    ~/.local/share/almanox), made when missing,\n"
          "                    instead of the current directory (the menu\n"
          "                    entry does this)\n"
          "\n"
          "Qt's own options (-platform, -style, ...) are taken as well.\n"
          "almanox-cli runs the same organiser from a terminal (man almanox-cli).\n");
      return print(text) ? 0 : 1;
    }
  }
  return std::nullopt;
}

namespace {

// Makes `path` and any missing folder above it, each with mode 0700.
bool makeFolders(const std::string& path, std::string& failed, int& error) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      failed = part;
      error = errno;
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

}  // namespace

std::string enterDataFolderIfAsked(int& argc, char** argv) {
  bool asked = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], kDataFolderOption) == 0) {
      asked = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  if (!asked) return {};
  argc = kept;
  argv[argc] = nullptr;

  // A relative XDG_DATA_HOME is to be ignored, as an unset one.
  std::string base;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') {
    base = dataHome;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
      return CommandLine::tr(
                 "Neither XDG_DATA_HOME nor HOME names a folder, so the data folder "
                 "cannot be found.")
          .toStdString();
    }
    base = std::string(home) + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string folder = base + "/almanox";
  std::string failed;
  int error = 0;
  if (!makeFolders(folder, failed, error)) {
    return CommandLine::tr("The data folder \"%1\" could not be made (%2).")
        .arg(QString::fromLocal8Bit(failed.c_str()), QString::fromLocal8Bit(std::strerror(error)))
        .toStdString();
  }
  if (::chdir(folder.c_str()) != 0) {
    const int why = errno;
    return CommandLine::tr("The data folder \"%1\" could not be entered (%2).")
        .arg(QString::fromLocal8Bit(folder.c_str()), QString::fromLocal8Bit(std::strerror(why)))
        .toStdString();
  }
  return {};
}

}  // namespace almanox::gui
