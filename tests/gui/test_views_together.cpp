// The roads that lead from one view into another, through the real program:
// a contact's to-do, a field looked up everywhere, a search result opened in
// its editor, and a change made there found by the next search.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "store/cp1253.h"
#include "store/datafile.h"
#include "tests/gui/gui_test_support.h"
#include "ui/clock.h"
#include "ui/qt_text.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

template <typename T>
T* find(QWidget& parent, const char* name) {
  return parent.findChild<T*>(QLatin1String(name));
}

void click(QWidget& parent, const char* name) {
  QTest::mouseClick(find<QPushButton>(parent, name), Qt::LeftButton);
}

// A double click as the mouse gives it: a click, the double click, and its
// release, later than a double-click interval after any earlier click.
void doubleClick(QWidget* widget, QPoint at = {}) {
  if (at.isNull()) at = widget->rect().center();
  QTest::mouseClick(widget, Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 10);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// Two contacts of one company, and a to-do for nobody, dated in another
// month so that no reminder comes up.
bool writeOrganiser() {
  auto store = std::make_unique<Store>();
  human first = test::contact("Ζαφειρίου", "Ελένη");
  first[15] = cp1253::fromUtf8("Ναυτιλιακή Πλώρη").bytes;
  human second = test::contact("Thornquist", "Alva");
  second[15] = first[15];
  test::putContact(*store, first);
  test::putContact(*store, second);
  const int otherMonth = gui::today().month % 12 + 1;
  human todo;
  todo[1] = '5';
  todo[2] = std::to_string(otherMonth);
  todo[3] = "2026";
  todo[7] = "Ship the samples";
  test::putTodo(*store, todo);
  return test::writeInfoFile(*store);
}

QStringList resultTexts(TForm1& form) {
  auto* grid = find<QTableWidget>(form, "StringGrid2");
  QStringList out;
  if (!grid->isVisible()) return out;
  for (int row = 0; row < grid->rowCount(); ++row) out << grid->item(row, 0)->text();
  return out;
}

}  // namespace

class TestViewsTogether : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void contactsToDoCarriesTheirName();
  void doubleClickedFieldIsSearchedEverywhere();
  void searchResultOpensAndItsChangeIsFoundAgain();

 private:
  // Opens contact `slot` from the contact list.
  static void openContact(TForm1& form, int slot) {
    click(form, "BitBtn27");
    auto* grid = find<QTableView>(form, "StringGrid1");
    const QModelIndex row = grid->model()->index(slot - 1, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
  }
};

void TestViewsTogether::contactsToDoCarriesTheirName() {
  WorkDir work;
  QVERIFY(work.ok());
  QVERIFY(writeOrganiser());
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;

  openContact(form, 2);
  QCOMPARE(program.globals.store.currentContact, 2);
  click(form, "BitBtn19");

  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox5")});
  QCOMPARE(find<QLineEdit>(form, "Edit35")->text(), QStringLiteral("Thornquist Alva"));
  QCOMPARE(program.globals.store.currentTodo, 2);
  click(form, "BitBtn9");
  Store saved;
  QCOMPARE(loadDataFile(kDataFileName, saved).outcome, LoadOutcome::loaded);
  QCOMPARE(saved.todoCount, 2);
  QCOMPARE(saved.todos.field(2, 8), std::string_view("Thornquist Alva"));
}

void TestViewsTogether::doubleClickedFieldIsSearchedEverywhere() {
  WorkDir work;
  QVERIFY(work.ok());
  QVERIFY(writeOrganiser());
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;

  openContact(form, 1);
  doubleClick(find<QLineEdit>(form, "Edit15"));

  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox3")});
  QCOMPARE(find<QLineEdit>(form, "Edit34")->text(), QStringLiteral("Ναυτιλιακή Πλώρη"));
  QCOMPARE(resultTexts(form), (QStringList{QStringLiteral("Contact:Ζαφειρίου Ελένη"),
                                           QStringLiteral("Contact:Thornquist Alva")}));
  QCOMPARE(find<QLineEdit>(form, "Edit23")->text(), QStringLiteral("  2 Results found"));
}

void TestViewsTogether::searchResultOpensAndItsChangeIsFoundAgain() {
  WorkDir work;
  QVERIFY(work.ok());
  QVERIFY(writeOrganiser());
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;

  click(form, "BitBtn32");
  auto* word = find<QLineEdit>(form, "Edit34");
  word->setText(QStringLiteral("SAMPLES"));
  click(form, "BitBtn16");
  QCOMPARE(resultTexts(form).size(), 1);

  auto* grid = find<QTableWidget>(form, "StringGrid2");
  doubleClick(grid->viewport(), grid->visualItemRect(grid->item(0, 0)).center());
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox5")});
  auto* description = find<QLineEdit>(form, "Edit29");
  QCOMPARE(description->text(), QStringLiteral("Ship the samples"));

  description->setText(QStringLiteral("Ship the tiles"));
  click(form, "BitBtn9");
  click(form, "BitBtn32");
  word->setText(QStringLiteral("tiles"));
  QTest::keyClick(word, Qt::Key_Return);
  QCOMPARE(resultTexts(form).size(), 1);
  QVERIFY(resultTexts(form).first().contains(QStringLiteral("Ship the tiles")));
}

ALMANOX_GUI_TEST_MAIN(TestViewsTogether)

#include "test_views_together.moc"
