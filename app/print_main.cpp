// almanox-print: writes the printed address book or to-do list as a PDF, with
// no display, for almanox-cli's print-contacts and print-todos:
//   almanox-print contacts|todos DATAFILE OUT.pdf
//   almanox-print month YYYY-MM TODAY DATAFILE OUT.pdf
// almanox-cli has checked the data file and the output's name; this reads
// the file the same way and paints the same pages as the program's print
// dialog. Exit status 0 when the PDF was written, 1 when not (the reason on
// standard error), 2 for a wrong command line.

#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/print_document.h"
#include "app/print_month.h"
#include "store/datafile.h"
#include "store/records.h"

int main(int argc, char** argv) {
  const bool monthPage = argc == 6 && std::string(argv[1]) == "month";
  std::optional<almanox::Date> month;
  std::optional<almanox::Date> today;
  if (monthPage) {
    month = almanox::parseIsoDate(std::string(argv[2]) + "-01");
    today = almanox::parseIsoDate(argv[3]);
    if (!month || !today) {
      std::fprintf(stderr, "almanox-print: month wants YYYY-MM and today's YYYY-MM-DD\n");
      return 2;
    }
  }
  if (!monthPage && argc != 4) {
    std::fprintf(stderr,
                 "usage: almanox-print contacts|todos DATAFILE OUT.pdf\n"
                 "       almanox-print month YYYY-MM TODAY DATAFILE OUT.pdf\n");
    return 2;
  }
  const char* dataFile = argv[monthPage ? 4 : 2];
  const char* out = argv[monthPage ? 5 : 3];
  const std::string kindName = argv[1];
  if (!monthPage && kindName != "contacts" && kindName != "todos") {
    std::fprintf(stderr, "almanox-print: \"%s\" is neither contacts nor todos\n", argv[1]);
    return 2;
  }
  const auto kind =
      kindName == "contacts" ? almanox::gui::PrintKind::contacts : almanox::gui::PrintKind::todos;

  // Fonts and painting need a QGuiApplication, which needs a platform; the
  // offscreen one needs no display, and it wants a runtime directory.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  }
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  // The command line speaks English: the month's names and days are
  // English too, whatever the system's language (Japanese, say).
  if (monthPage) QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));

  auto store = std::make_unique<almanox::Store>();
  const almanox::LoadReport report = almanox::loadDataFile(dataFile, *store);
  if (report.outcome == almanox::LoadOutcome::missing) {
    std::fprintf(stderr, "almanox-print: no data file there: \"%s\" does not exist\n", dataFile);
    return 1;
  }
  if (report.outcome == almanox::LoadOutcome::unreadable ||
      report.outcome == almanox::LoadOutcome::otherEncoding) {
    std::fprintf(stderr, "almanox-print: %s Nothing was written.\n", report.problem.c_str());
    return 1;
  }
  const almanox::Status written =
      monthPage ? almanox::gui::writeMonthPdf(*store, month->year, month->month, *today, out)
                : almanox::gui::writePdf(*store, kind, out);
  if (!written.ok()) {
    std::fprintf(stderr, "almanox-print: %s\n", written.message().c_str());
    return 1;
  }
  return 0;
}
