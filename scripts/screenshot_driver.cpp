// Starts the organiser's real windows on an X server with an invented data
// file, walks through the bar and every view the way a user would (clicking
// the navigation buttons) and saves a PNG of each. Run by
// scripts/screenshots.sh under Xvfb:
//   almanox-screenshots OUTPUT_DIRECTORY

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/artwork.h"
#include "app/clock.h"
#include "app/globals.h"
#include "app/program_windows.h"
#include "scripts/sample_data.h"
#include "store/datafile.h"

namespace {

QString outputDir;
int failures = 0;

void save(QWidget* window, const QString& name) {
  QApplication::processEvents();
  QPixmap picture = window->grab();
  QString path = QDir(outputDir).filePath(name + QStringLiteral(".png"));
  if (!picture.save(path)) {
    std::fprintf(stderr, "could not save %s\n", qPrintable(path));
    ++failures;
    return;
  }
  std::printf("%s (%dx%d)\n", qPrintable(path), picture.width(), picture.height());
}

bool waitFor(const std::function<bool()>& condition, int ms = 5000) {
  QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(20);
  }
  return true;
}

void click(TForm1& form, const char* name) {
  auto* button = form.findChild<QPushButton*>(QLatin1String(name));
  if (!button) {
    std::fprintf(stderr, "no button %s\n", name);
    ++failures;
    return;
  }
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::qWait(50);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(almanox::gui::appIcon());
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
    return 2;
  }
  outputDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(outputDir);

  QTemporaryDir work;
  if (!work.isValid() || !QDir::setCurrent(work.path())) return 1;
  {
    almanox::Store sample;
    almanox::sample::fill(sample, almanox::gui::today());
    if (!almanox::writeDataFile(almanox::kDataFileName, sample).ok()) return 1;
  }

  almanox::Globals globals;
  ProgramWindows windows(globals);
  TForm1& form = windows.form1;

  windows.intro.show();
  if (!QTest::qWaitForWindowExposed(&windows.intro)) ++failures;
  save(&windows.intro, QStringLiteral("intro"));

  // The intro hands over by itself; the sample data has a birthday today, so
  // the reminder comes up. It is pictured and answered "No".
  bool reminderSeen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() == &windows.allert && !reminderSeen) {
      reminderSeen = true;
      QTest::qWait(100);
      save(&windows.allert, QStringLiteral("reminder"));
      QTest::mouseClick(windows.allert.BitBtn2, Qt::LeftButton);
    }
  });
  poll.start(50);
  bool finished = false;
  QObject::connect(&form, &TForm1::activationFinished, [&] { finished = true; });
  if (!waitFor([&] { return finished; }, 10000)) {
    std::fprintf(stderr, "the main window did not finish its start-up\n");
    return 1;
  }
  poll.stop();
  if (!reminderSeen) ++failures;
  QTest::qWait(200);
  save(&form, QStringLiteral("bar"));

  const struct {
    const char* button;
    const char* name;
  } views[] = {
      {"BitBtn28", "view1-contact-editor"}, {"BitBtn27", "view2-contacts"},
      {"BitBtn32", "view3-search"},         {"BitBtn33", "view4-todo-list"},
      {"BitBtn34", "view5-todo-editor"},    {"BitBtn31", "view6-tools"},
      {"BitBtn29", "view7-about"},
  };
  for (const auto& view : views) {
    click(form, view.button);
    if (QLatin1String(view.button) == QLatin1String("BitBtn31")) click(form, "BitBtn26");
    // The reminder was answered "No": the search view is pictured with the
    // days around today it finds.
    if (QLatin1String(view.button) == QLatin1String("BitBtn32")) click(form, "BitBtn24");
    save(&form, QLatin1String(view.name));
  }

  windows.confirm.Memo1->setPlainText(QStringLiteral("Are you sure you want to delete?"));
  windows.confirm.open();
  QTest::qWait(150);
  save(&windows.confirm, QStringLiteral("confirm"));
  windows.confirm.reject();

  return failures == 0 ? 0 : 1;
}
