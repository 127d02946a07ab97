// Find as you type in the contact list and the to-do list: Ctrl+F puts the
// cursor in the field above the list (elsewhere it still opens the search
// view), each key narrows the rows, Escape empties the field, Down goes into
// the list, a row opens the record it names whatever was filtered or
// sorted, and a change of the tables is filtered again.

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "tests/gui/contact_test_support.h"

using namespace almanox;
using almanox::test::click;
using almanox::test::control;
using almanox::test::editOf;
using almanox::test::person;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

QLineEdit* filterField(TForm1& form, int view) {
  return form.view(view)->findChild<QLineEdit*>("filterField");
}

QString countText(TForm1& form, int view) {
  return form.view(view)->findChild<QLabel*>("filterCount")->text();
}

QStringList column0(QTableView* grid) {
  QStringList rows;
  for (int row = 0; row < grid->model()->rowCount(); ++row) {
    rows << grid->model()->index(row, 0).data().toString();
  }
  return rows;
}

void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), k, modifiers);
}

}  // namespace

class TestListFilter : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void contactsNarrowAsTyped();
  void aFilteredRowOpensItsOwnRecord();
  void changesAreFilteredAgain();
  void todosKeepTheirSort();
  void ctrlFElsewhereStillSearches();

 private:
  void start();

  std::unique_ptr<WorkDir> work_;
  std::unique_ptr<Program> program_;
};

void TestListFilter::init() {
  work_ = std::make_unique<WorkDir>();
  QVERIFY(work_->ok());
}

void TestListFilter::cleanup() {
  program_.reset();
  work_.reset();
}

void TestListFilter::start() {
  Store store;
  test::putContact(store, person({{1, "Doe"}, {2, "Jane"}, {8, "6912345678"}}));
  test::putContact(store, person({{1, "Rahman"}, {2, "Ali"}, {4, "Αθήνα"}}));
  test::putContact(store, person({{1, "Sorensen"}, {2, "Άννα"}, {19, "met in Crete"}}));
  test::putContact(store, person({{1, "Zorba"}, {2, "Anna"}, {15, "ACME"}}));
  test::putTodo(store, person({{1, "5"}, {2, "3"}, {3, "2030"}, {6, "Call"}, {7, "Bank loan"}}));
  test::putTodo(store, person({{1, "6"}, {2, "3"}, {3, "2030"}, {6, "Payment"}, {7, "Rent"}}));
  test::putTodo(store, person({{1, "1"}, {2, "3"}, {3, "2030"}, {6, "Call"}, {7, "Anna"}}));
  QVERIFY(test::writeInfoFile(store));
  program_ = std::make_unique<Program>();
  QVERIFY(program_->start());
  control<QTimer>(program_->form, "Timer1")->stop();
  program_->form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&program_->form));
}

void TestListFilter::contactsNarrowAsTyped() {
  start();
  TForm1& form = program_->form;
  const QByteArray before = test::readFile(QStringLiteral("info.alx"));
  click(form, "BitBtn27");
  QTableView* grid = test::contactGrid(form);
  grid->setFocus();
  key(Qt::Key_F, Qt::ControlModifier);
  QLineEdit* field = filterField(form, 2);
  QCOMPARE(QApplication::focusWidget(), field);
  QCOMPARE(field->placeholderText(), QStringLiteral("Type to filter"));
  QVERIFY(field->isClearButtonEnabled());
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox2"});

  const struct {
    const char* typed;
    QStringList rows;
  } cases[] = {
      // Small letters fold to capitals, accented ones too, as the word
      // search folds; an accented capital stays itself.
      {"ΝΝΑ", {"Sorensen Άννα"}},
      {"ΆΝΝΑ", {"Sorensen Άννα"}},
      {"ANNA", {"Zorba Anna"}},
      {"anna zor", {"Zorba Anna"}},  // every word, in any order
      {"ς", {}},                     // a final sigma is a sigma: none here
      {"αθηνα", {"Rahman Ali"}},     // the city, not shown
      {"crete", {"Sorensen Άννα"}},  // the notes
      {"M:691", {"Doe Jane"}},       // what the row shows
      {"acme", {"Zorba Anna"}},
      {"nobody", {}},
  };
  for (const auto& c : cases) {
    field->clear();
    test::typeKeys(field, QString::fromUtf8(c.typed));
    QCOMPARE(column0(grid), c.rows);
    QCOMPARE(countText(form, 2), QStringLiteral("%1 of 4").arg(c.rows.size()));
  }
  key(Qt::Key_Escape);
  QCOMPARE(field->text(), QString());
  QCOMPARE(grid->model()->rowCount(), 4);
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox2"});  // the view stays
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), before);  // nothing written
}

void TestListFilter::aFilteredRowOpensItsOwnRecord() {
  start();
  TForm1& form = program_->form;
  click(form, "BitBtn27");
  QTableView* grid = test::contactGrid(form);
  grid->setFocus();
  key(Qt::Key_F, Qt::ControlModifier);
  test::typeKeys(filterField(form, 2), QStringLiteral("r"));
  QCOMPARE(column0(grid), (QStringList{"Rahman Ali", "Sorensen Άννα", "Zorba Anna"}));
  key(Qt::Key_Down);
  QCOMPARE(QApplication::focusWidget(), grid);
  key(Qt::Key_Down);  // the second row kept: Sorensen, slot 3
  key(Qt::Key_Return);
  QCOMPARE(program_->globals.store.currentContact, 3);
  QCOMPARE(editOf(form, 1)->text(), QStringLiteral("Sorensen"));

  click(form, "BitBtn27");
  test::doubleClickRow(form, 0);  // Rahman, slot 2
  QCOMPARE(program_->globals.store.currentContact, 2);
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox1"});
  QCOMPARE(editOf(form, 1)->text(), QStringLiteral("Rahman"));
}

void TestListFilter::changesAreFilteredAgain() {
  start();
  TForm1& form = program_->form;
  click(form, "BitBtn27");
  test::doubleClickRow(form, 0);
  test::type(editOf(form, 1), QStringLiteral("Dough"));
  click(form, "BitBtn3");  // saved; the list again
  QTableView* grid = test::contactGrid(form);
  grid->setFocus();
  key(Qt::Key_F, Qt::ControlModifier);
  test::typeKeys(filterField(form, 2), QStringLiteral("dough"));
  QCOMPARE(column0(grid), QStringList{"Dough Jane"});
  // Ctrl+Z in the field takes back the typing; in the list, the save.
  key(Qt::Key_Down);
  key(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(filterField(form, 2)->text(), QStringLiteral("dough"));
  QCOMPARE(column0(grid), QStringList{});
  QCOMPARE(countText(form, 2), QStringLiteral("0 of 4"));
  key(Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(column0(grid), QStringList{"Dough Jane"});
}

void TestListFilter::todosKeepTheirSort() {
  start();
  TForm1& form = program_->form;
  click(form, "BitBtn33");
  auto* grid = control<QTableView>(form, "StringGrid3");
  int described = -1;
  for (int column = 0; column < grid->model()->columnCount(); ++column) {
    if (grid->model()->headerData(column, Qt::Horizontal).toString() ==
        QLatin1String("Description")) {
      described = column;
    }
  }
  QVERIFY(described >= 0);
  // By description, ascending: Anna, Bank loan, Rent.
  QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(grid->horizontalHeader()->sectionViewportPosition(described) + 5, 5));
  auto descriptions = [grid, described] {
    QStringList rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
      rows << grid->model()->index(row, described).data().toString();
    }
    return rows;
  };
  QCOMPARE(descriptions(), (QStringList{"Anna", "Bank loan", "Rent"}));
  grid->setFocus();
  key(Qt::Key_F, Qt::ControlModifier);
  QLineEdit* field = filterField(form, 4);
  QCOMPARE(QApplication::focusWidget(), field);
  test::typeKeys(field, QStringLiteral("call"));  // the type
  QCOMPARE(descriptions(), (QStringList{"Anna", "Bank loan"}));
  QCOMPARE(countText(form, 4), QStringLiteral("2 of 3"));
  field->clear();
  test::typeKeys(field, QStringLiteral("5/3/2030"));  // the date as shown
  QCOMPARE(descriptions(), QStringList{"Bank loan"});
  for (int i = 0; i < 8; ++i) key(Qt::Key_Backspace);
  QCOMPARE(descriptions(), (QStringList{"Anna", "Bank loan", "Rent"}));
  test::typeKeys(field, QStringLiteral("ren"));
  key(Qt::Key_Down);
  key(Qt::Key_Return);
  QCOMPARE(program_->globals.store.currentTodo, 2);
}

void TestListFilter::ctrlFElsewhereStillSearches() {
  start();
  TForm1& form = program_->form;
  click(form, "BitBtn31");  // the tools
  QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox3"});
}

ALMANOX_GUI_TEST_MAIN(TestListFilter)
#include "test_list_filter.moc"
