// The contact views at a full address book: 5000 contacts with every field
// filled (Greek text, shared cities and companies, as a real book has them).
// Each measure runs beside a baseline in the same run, offscreen:
//   GridRefill        the contact grid filled again and painted;
//   GridBaseline      a bare QTableView of the same size over 5000 rows of
//                     one constant text, reset and painted: Qt's own cost;
//   NextWithMarking   the editor's Next: load the next contact, find the
//                     fields another contact holds too, mark them, paint;
//   EditorTexts       the same 19 controls given the same texts and painted,
//                     without looking at any other contact;
//   SharedFields      the core's one-pass marking of one contact;
//   LiteralMarking    the same marking transcribed literally (19 fields,
//                     each compared with every contact through field()).
// At the end one "ratio" line per pair.

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/program_windows.h"
#include "bench/gui/window_bench.h"
#include "bench/ratio_reporter.h"
#include "contacts/contact_editor_view.h"
#include "contacts/contact_list_view.h"
#include "store/consistency.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "ui/clock.h"
#include "ui/globals.h"
#include "ui/qt_text.h"

namespace {

using almanox::human;
using almanox::kSlots;

std::string cp(const char* utf8) { return almanox::cp1253::fromUtf8(utf8).bytes; }

// Every field of every contact filled; a city among 8 and a company among
// 40, so that a contact shares a few fields with hundreds of others, and
// names and telephones that are nearly all different.
void writeFullBook(const almanox::Date& today) {
  auto store = std::make_unique<almanox::Store>();
  const std::string cities[] = {cp("Αθήνα"),  cp("Θεσσαλονίκη"), cp("Πάτρα"), cp("Ηράκλειο"),
                                cp("Λάρισα"), cp("Βόλος"),       cp("Χανιά"), cp("Ρόδος")};
  const std::string month = std::to_string(today.month % 12 + 1);
  for (int slot = 1; slot <= kSlots; ++slot) {
    const std::string n = std::to_string(slot);
    human c;
    c[1] = cp("Παπαδοπούλου ") + n;
    c[2] = cp("Ευαγγελία");
    c[3] = cp("Λεωφόρος Κηφισίας ") + n;
    c[4] = cities[slot % 8];
    c[5] = std::to_string(10000 + slot % 900);
    c[6] = "210" + std::to_string(1000000 + slot);
    c[7] = "210" + std::to_string(2000000 + slot);
    c[8] = "694" + std::to_string(3000000 + slot);
    c[9] = "person" + n + "@example.gr";
    c[10] = c[13] = std::to_string(slot % 28 + 1);
    c[11] = c[14] = month;
    c[12] = std::to_string(1950 + slot % 50);
    c[15] = cp("Εταιρεία ") + std::to_string(slot % 40);
    c[16] = cp("Λογίστρια");
    c[17] = "210" + std::to_string(4000000 + slot);
    c[18] = "http://www.example" + n + ".gr";
    c[19] = almanox::escapeNotes(cp("Σημειώσεις ") + n + "\r\n" + cp("δεύτερη γραμμή"));
    c[20] = "02/01/2024 13:03:43";
    c[21] = almanox::recordChecksum(c);
    store->contacts.setRecord(slot, c);
  }
  store->contactCount = kSlots;
  if (!almanox::writeDataFile(almanox::kDataFileName, *store).ok()) std::abort();
}

// The program with the full book, started once and kept for every run.
struct Program {
  almanox::Globals globals;
  ProgramWindows windows{globals};
};
Program* program = nullptr;

bool startProgram() {
  program = new Program;
  TForm1& form = program->windows.form1;
  QSignalSpy finished(&form, &TForm1::activationFinished);
  form.setWindowModality(Qt::ApplicationModal);
  form.show();
  if (!finished.wait(60000)) return false;
  return program->globals.store.contactCount == kSlots;
}

void paint(QWidget* widget) {
  QApplication::processEvents();
  widget->repaint();
}

void GridRefill(benchmark::State& state) {
  TForm1& form = program->windows.form1;
  QTest::mouseClick(form.BitBtn27, Qt::LeftButton);
  QTableView* grid = form.GroupBox2()->StringGrid1;
  for (auto _ : state) {
    form.refillContactGrid();
    paint(grid->viewport());
  }
  if (grid->model()->rowCount() != kSlots) state.SkipWithError("the grid is not full");
}

class ConstantModel : public QAbstractTableModel {
 public:
  int rowCount(const QModelIndex& = QModelIndex()) const override { return kSlots; }
  int columnCount(const QModelIndex& = QModelIndex()) const override { return 3; }
  QVariant data(const QModelIndex&, int role) const override {
    return role == Qt::DisplayRole ? QVariant(text) : QVariant();
  }
  void reset() {
    beginResetModel();
    endResetModel();
  }
  QString text = QStringLiteral("Παπαδοπούλου Ευαγγελία");
};

void GridBaseline(benchmark::State& state) {
  TForm1& form = program->windows.form1;
  QTableView* ours = form.GroupBox2()->StringGrid1;
  ConstantModel model;
  QTableView grid;
  grid.setModel(&model);
  grid.resize(ours->size());
  grid.show();
  if (!QTest::qWaitForWindowExposed(&grid)) state.SkipWithError("baseline not exposed");
  for (auto _ : state) {
    model.reset();
    paint(grid.viewport());
  }
}

void NextWithMarking(benchmark::State& state) {
  TForm1& form = program->windows.form1;
  almanox::Store& store = program->globals.store;
  QPushButton* next = form.GroupBox1()->BitBtn25;
  for (auto _ : state) {
    state.PauseTiming();
    store.currentContact = 2500;
    state.ResumeTiming();
    next->click();
    paint(form.GroupBox1());
  }
  if (store.currentContact != 2501 || !form.GroupBox1()->isVisible()) {
    state.SkipWithError("Next did not show contact 2501");
  }
  if (form.GroupBox1()->edit(4)->palette().color(QPalette::Base) != Qt::red) {
    state.SkipWithError("the shared city was not marked");
  }
}

void EditorTexts(benchmark::State& state) {
  TForm1& form = program->windows.form1;
  almanox::gui::ContactEditorView* editor = form.GroupBox1();
  const almanox::Store& store = program->globals.store;
  for (auto _ : state) {
    const almanox::RecordView record = store.contacts.view(2501);
    for (int field = 1; field <= 18; ++field) {
      editor->edit(field)->setText(almanox::gui::fromTable(record[field]));
    }
    editor->Memo1->setPlainText(almanox::gui::fromTable(almanox::unescapeNotes(record[19])));
    paint(editor);
  }
}

void SharedFields(benchmark::State& state) {
  const almanox::Store& store = program->globals.store;
  for (auto _ : state) benchmark::DoNotOptimize(almanox::sharedFields(store, 2501));
}

void LiteralMarking(benchmark::State& state) {
  const almanox::Store& store = program->globals.store;
  for (auto _ : state) {
    std::array<bool, 19> marked{};
    for (int field = 1; field <= 19; ++field) {
      std::string_view value = store.contacts.field(2501, field);
      int holders = 0;
      for (int other = 1; other <= store.contactCount; ++other) {
        if (!value.empty() && store.contacts.field(other, field) == value) ++holders;
      }
      marked[static_cast<std::size_t>(field - 1)] = holders > 1;
    }
    benchmark::DoNotOptimize(marked);
  }
}

// The floor of the marking: every field 1..19 of every contact read once
// and compared with the shown contact's, in one pass; what any marking that
// looks at all contacts must do.
void MarkingFloor(benchmark::State& state) {
  const almanox::Store& store = program->globals.store;
  for (auto _ : state) {
    const almanox::RecordView shown = store.contacts.view(2501);
    std::array<int, 19> holders{};
    for (int other = 1; other <= store.contactCount; ++other) {
      const almanox::RecordView record = store.contacts.view(other);
      for (int field = 1; field <= 19; ++field) {
        holders[static_cast<std::size_t>(field - 1)] += record[field] == shown[field];
      }
    }
    benchmark::DoNotOptimize(holders);
  }
}

BENCHMARK(GridRefill)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GridBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(NextWithMarking)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EditorTexts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SharedFields)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LiteralMarking)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MarkingFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  almanox::bench::WindowBenchEnvironment environment;
  QApplication app(argc, argv);

  QTemporaryDir work;
  if (!work.isValid() || !QDir::setCurrent(work.path())) return 1;
  writeFullBook(almanox::gui::today());
  if (!startProgram()) {
    std::fprintf(stderr, "the program did not start with the full address book\n");
    return 1;
  }

  const int status = almanox::bench::runWithRatios(
      argc, argv,
      {{"contact grid refill / bare table view", "GridRefill", "GridBaseline"},
       {"Next with marking / the editor's texts alone", "NextWithMarking", "EditorTexts"},
       {"literal marking / one-pass marking", "LiteralMarking", "SharedFields"},
       {"one-pass marking / each field read once", "SharedFields", "MarkingFloor"}});
  delete program;
  return status;
}
