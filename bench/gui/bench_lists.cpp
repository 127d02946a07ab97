// Find as you type and undo at full tables (5000 contacts with every field,
// 5000 to-dos), offscreen, in process.
//   filter-contacts, filter-todos  from a key press in the list's filter field
//       to the painted grid, over typed sequences of one to eight characters
//       of names and descriptions the tables hold, each typed and then taken
//       back with Backspace; goal one frame: 16 ms median, 33 ms at the 95th
//       percentile.
//   undo-delete  Ctrl+Z after a contact's delete (the file checked, the
//       earlier bytes written atomically, the tables read again and both
//       grids filled) beside a save of the same tables (saveData); goal at
//       most 1.5 times the save.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "app/program_windows.h"
#include "bench/gui/window_bench.h"
#include "contacts/contact_list_view.h"
#include "scripts/sample_data.h"
#include "store/datafile.h"
#include "tasks/todo_list_view.h"
#include "ui/qt_text.h"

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

double since(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// Types the first one to eight characters of each of `words`, then takes
// them back with Backspace, each key timed to the painted grid.
Figures typeInto(QLineEdit* field, QTableView* grid, const std::vector<QString>& words) {
  std::vector<double> ms;
  int narrowed = 0;
  std::mt19937 random(5);
  for (const QString& word : words) {
    const int length = std::min<int>(static_cast<int>(word.size()),
                                     std::uniform_int_distribution<int>(1, 8)(random));
    auto press = [&](Qt::Key key, const QString& text) {
      QApplication::processEvents();
      QElapsedTimer timer;
      timer.start();
      QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
      QApplication::sendEvent(field, &down);
      grid->repaint();
      ms.push_back(since(timer));
      QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
      QApplication::sendEvent(field, &up);
    };
    for (int i = 0; i < length; ++i) press(Qt::Key_unknown, word.mid(i, 1));
    if (grid->model()->rowCount() < almanox::kSlots) ++narrowed;
    for (int i = 0; i < length; ++i) press(Qt::Key_Backspace, QString());
  }
  // A filter that kept every row would be timed doing nothing.
  if (narrowed == 0 || grid->model()->rowCount() != almanox::kSlots) {
    std::fprintf(stderr, "the filter did not narrow the list and widen it again\n");
    std::exit(1);
  }
  return figures(ms);
}

void reportFrame(const char* name, const Figures& f) {
  std::printf("%-16s median %6.2f ms  95th percentile %6.2f ms\n", name, f.median, f.p95);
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
  // The full tables hold today's obligations, and a delete asks first: every
  // modal window is closed as soon as it shows.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  answer.start(50);
  auto program = std::make_unique<Program>();
  TForm1& form = program->windows.form1;
  almanox::Store& store = program->globals.store;
  QSignalSpy finished(&form, &TForm1::activationFinished);
  form.show();
  if (!finished.wait(60000) || store.contactCount != almanox::kSlots) {
    std::fprintf(stderr, "the program did not start with the full tables\n");
    return 1;
  }
  answer.stop();
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) return 1;

  std::mt19937 random(11);
  auto words = [&](const almanox::Table& table, int field) {
    std::vector<QString> out;
    for (int i = 0; i < 40; ++i) {
      const int slot = std::uniform_int_distribution<int>(1, almanox::kSlots)(random);
      const QString text = almanox::gui::fromTable(table.field(slot, field));
      if (!text.isEmpty()) out.push_back(text);
    }
    return out;
  };

  QTest::mouseClick(form.BitBtn27, Qt::LeftButton);
  almanox::gui::ContactListView* contacts = form.GroupBox2();
  QTest::keyClick(contacts->StringGrid1, Qt::Key_F, Qt::ControlModifier);
  auto* contactField = contacts->findChild<QLineEdit*>("filterField");
  if (QApplication::focusWidget() != contactField) {
    std::fprintf(stderr, "Ctrl+F did not reach the contact list's filter\n");
    return 1;
  }
  const Figures contactKeys =
      typeInto(contactField, contacts->StringGrid1, words(store.contacts, 1));

  QTest::mouseClick(form.BitBtn33, Qt::LeftButton);
  almanox::gui::TodoListView* todos = form.GroupBox4();
  auto* todoGrid = todos->findChild<QTableView*>("StringGrid3");
  auto* todoField = todos->findChild<QLineEdit*>("filterField");
  const Figures todoKeys = typeInto(todoField, todoGrid, words(store.todos, 7));

  // Undo of a delete beside a save of the same tables.
  QTest::mouseClick(form.BitBtn27, Qt::LeftButton);
  std::vector<double> saves;
  std::vector<double> undos;
  for (int round = 0; round < 15; ++round) {
    QElapsedTimer timer;
    timer.start();
    if (!form.saveData()) return 1;
    saves.push_back(since(timer));
    store.currentContact = std::uniform_int_distribution<int>(1, store.contactCount)(random);
    almanox::deleteCurrentContact(store);
    form.nameNextChange(QStringLiteral("Delete"), QString());
    if (!form.saveData()) return 1;
    QApplication::processEvents();
    timer.restart();
    form.undoChange();
    undos.push_back(since(timer));
    if (store.contactCount != almanox::kSlots) {
      std::fprintf(stderr, "the undo did not bring the contact back\n");
      return 1;
    }
  }
  const Figures save = figures(saves);
  const Figures undo = figures(undos);

  reportFrame("filter-contacts", contactKeys);
  reportFrame("filter-todos", todoKeys);
  std::printf("%-16s median %6.2f ms  95th percentile %6.2f ms   (the save %6.2f / %6.2f)\n",
              "undo-delete", undo.median, undo.p95, save.median, save.p95);
  std::printf("ratio undo-delete %.2f (almanox %.2f ms, save %.2f ms)\n", undo.median / save.median,
              undo.median, save.median);
  (void)argc;
  return 0;
}
