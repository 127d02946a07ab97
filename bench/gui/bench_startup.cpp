// The start-up inside a running process, offscreen:
//   MainWindow    the program's windows created, the main window shown and
//                 its start-up routine run on a full "info.alx" (5000
//                 contacts with all 21 fields, 5000 to-dos), until done;
//   MainWindowNoData  the same without a data file, so that the difference
//                 is what the data costs.
// The full file dates nothing in the current month, so no reminder opens.
// What the user waits for, the whole process against a bare Qt window
// program, is measured by bench/whole_process.py.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "app/program_windows.h"
#include "bench/gui/window_bench.h"
#include "store/datafile.h"
#include "ui/clock.h"
#include "ui/globals.h"

namespace {

void writeFullDataFile(const almanox::Date& today) {
  auto store = std::make_unique<almanox::Store>();
  const std::string month = std::to_string(today.month % 12 + 1);
  for (int slot = 1; slot <= almanox::kSlots; ++slot) {
    almanox::human c;
    for (int f = 1; f <= almanox::kFields; ++f) {
      c[f] = "contact " + std::to_string(slot) + " field " + std::to_string(f);
    }
    c[10] = c[13] = std::to_string(slot % 28 + 1);
    c[11] = c[14] = month;
    c[19] = almanox::escapeNotes("notes of " + std::to_string(slot) + "\r\nsecond line");
    c[21] = almanox::recordChecksum(c);
    store->contacts.setRecord(slot, c);
    almanox::human t;
    for (int f = 1; f <= almanox::kFields; ++f) {
      t[f] = "to-do " + std::to_string(slot) + " field " + std::to_string(f);
    }
    t[1] = std::to_string(slot % 28 + 1);
    t[2] = month;
    store->todos.setRecord(slot, t);
  }
  store->contactCount = almanox::kSlots;
  store->todoCount = almanox::kSlots;
  if (!almanox::writeDataFile(almanox::kDataFileName, *store).ok()) std::abort();
}

QString fullDir;   // holds the full "info.alx"
QString emptyDir;  // holds none

void startMainWindow(benchmark::State& state, bool full) {
  QDir::setCurrent(full ? fullDir : emptyDir);
  const int expected = full ? almanox::kSlots : 0;
  for (auto _ : state) {
    auto globals = std::make_unique<almanox::Globals>();
    auto windows = std::make_unique<ProgramWindows>(*globals);
    QSignalSpy finished(&windows->form1, &TForm1::activationFinished);
    // What the intro does when it hands over.
    windows->form1.setWindowModality(Qt::ApplicationModal);
    windows->form1.show();
    const char* error = nullptr;
    if (!finished.wait(60000)) {
      error = "start-up did not finish";
    } else if (globals->store.contactCount != expected || globals->store.todoCount != expected) {
      error = "the data file was not loaded as written";
    } else if (globals->store.resultCount != 0) {
      error = "a reminder would have opened";
    }
    if (error) {
      state.SkipWithError(error);
      break;
    }
    QApplication::processEvents();  // its first paint
    state.PauseTiming();
    windows.reset();
    globals.reset();
    state.ResumeTiming();
  }
}

void MainWindow(benchmark::State& state) { startMainWindow(state, true); }
// The same without a data file: how much of the start-up is the data.
void MainWindowNoData(benchmark::State& state) { startMainWindow(state, false); }

BENCHMARK(MainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MainWindowNoData)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  almanox::bench::WindowBenchEnvironment environment;
  QApplication app(argc, argv);

  QTemporaryDir fullWork, emptyWork;
  if (!fullWork.isValid() || !emptyWork.isValid() || !QDir::setCurrent(fullWork.path())) return 1;
  fullDir = fullWork.path();
  emptyDir = emptyWork.path();
  writeFullDataFile(almanox::gui::today());

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
