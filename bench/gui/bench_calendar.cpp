// The month calendar at full tables (5000 contacts with every field, 5000
// to-dos), offscreen, in process: from the key press to the painted grid,
// for opening the view (Ctrl+K from another view) and for each change of
// month (Page Down, Page Up). The goal is one frame: 16 ms at the median.
// Beside each, in the same run, the floor of the same paint: the grid
// painted again without building the month.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/program_windows.h"
#include "bench/gui/window_bench.h"
#include "scripts/sample_data.h"
#include "search/calendar_view.h"
#include "store/datafile.h"

namespace {

struct Program {
  almanox::Globals globals;
  ProgramWindows windows{globals};
};

struct Figures {
  double median = 0;
  double p95 = 0;
};

Figures figures(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

template <typename Step>
Figures measure(int rounds, QWidget* painted, Step step) {
  std::vector<double> ms;
  for (int i = 0; i < rounds + 3; ++i) {
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    step(i);
    painted->repaint();
    if (i >= 3) ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  return figures(ms);
}

void report(const char* name, const Figures& f, const Figures& floor) {
  std::printf("%-22s median %6.2f ms  95th percentile %6.2f ms   (the paint alone %5.2f / %5.2f)\n",
              name, f.median, f.p95, floor.median, floor.p95);
  std::printf("ratio %s %.2f (almanox %.2f ms, one-frame 16.0 ms) 95th percentile %.2f ms\n", name,
              f.median / 16.0, f.median, f.p95);
}

}  // namespace

int main(int argc, char** argv) {
  almanox::bench::WindowBenchEnvironment environment;
  QApplication app(argc, argv);
  QTemporaryDir work;
  if (!work.isValid() || !QDir::setCurrent(work.path())) return 1;
  {
    auto store = std::make_unique<almanox::Store>();
    almanox::sample::fillFull(*store, almanox::kSlots, almanox::kSlots);
    if (!almanox::writeDataFile(almanox::kDataFileName, *store).ok()) return 1;
  }
  // The full tables hold today's obligations: the reminder is answered
  // "No" as soon as it shows, so that the start goes on.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  answer.start(50);
  auto program = std::make_unique<Program>();
  program->globals.calendarNameDays = true;
  TForm1& form = program->windows.form1;
  QSignalSpy finished(&form, &TForm1::activationFinished);
  form.show();
  if (!finished.wait(60000) || program->globals.store.contactCount != almanox::kSlots) {
    std::fprintf(stderr, "the program did not start with the full tables\n");
    return 1;
  }
  answer.stop();
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) {
    std::fprintf(stderr, "the window did not become active\n");
    return 1;
  }
  constexpr int kRounds = 60;
  almanox::gui::CalendarView* view = form.GroupBox8();
  QWidget* grid = view->CalendarGrid;

  const Figures open = measure(kRounds, grid, [&](int) {
    QTest::mouseClick(form.BitBtn31, Qt::LeftButton);  // the tools view first
    QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier);
  });
  const Figures floor = measure(kRounds, grid, [&](int) {});
  const Figures pages = measure(kRounds, grid, [&](int i) {
    QTest::keyClick(grid, i % 2 == 0 ? Qt::Key_PageDown : Qt::Key_PageUp);
  });
  const Figures days = measure(kRounds, grid, [&](int i) {
    QTest::keyClick(grid, i % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
  });
  if (!grid->isVisible() || view->days().size() < 28) {
    std::fprintf(stderr, "the calendar is not shown (%d)\n", grid->isVisible());
    return 1;
  }
  report("calendar-open", open, floor);
  report("calendar-month-change", pages, floor);
  report("calendar-day-change", days, floor);
  (void)argc;
  return 0;
}
