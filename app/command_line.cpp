#include "app/command_line.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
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
          "usage: almanox [--help] [--version] [Qt options]\n"
          "\n"
          "Portable Almanox: an address book and a to-do list with reminders.\n"
          "Keeps its data in \"info.alx\" in the directory it is started from.\n"
          "\n"
          "options:\n"
          "  -h, --help     print this help and exit\n"
          "  --version      print the version and exit\n"
          "\n"
          "Qt's own options (-platform, -style, ...) are taken as well.\n"
          "almanox-cli runs the same organiser from a terminal (man almanox-cli).\n");
      return print(text) ? 0 : 1;
    }
  }
  return std::nullopt;
}

}  // namespace almanox::gui
