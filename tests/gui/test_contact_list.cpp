// The contact list: the grid over the contact table, and the ways a row
// leads into the contact editor; the typical road of an edit from the list
// to the saved file.

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

#include "tests/gui/contact_test_support.h"
#include "ui/clock.h"

using namespace almanox;
using almanox::test::click;
using almanox::test::control;
using almanox::test::editOf;
using almanox::test::gridCell;
using almanox::test::ModalWatcher;
using almanox::test::person;
using almanox::test::Program;
using almanox::test::WorkDir;

class TestContactList : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void typicalRoadFromTheListToTheFile();
  void rowOpensTheContact_data();
  void rowOpensTheContact();
  void gridCells_data();
  void gridCells();
  void emptySlotsAreEmptyRows();
  void fullTableFillsEveryRow();

 private:
  std::unique_ptr<WorkDir> work_;
};

void TestContactList::init() {
  work_ = std::make_unique<WorkDir>();
  QVERIFY(work_->ok());
}

void TestContactList::cleanup() { work_.reset(); }

void TestContactList::typicalRoadFromTheListToTheFile() {
  Store store;
  test::putContact(store, person({{1, "Adamopoulos"}, {2, "Iris"}, {15, "Kelmar"}}));
  test::putContact(store, person({{1, "Baxendale"}, {2, "Tom"}, {8, "6940000001"}}));
  test::putContact(store, person({{1, "Cordova"}, {2, "Ana"}}));
  QVERIFY(test::writeInfoFile(store));

  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn27");
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox2"});
  QCOMPARE(test::gridHeadings(form), (QStringList{"Last Name", "Telephone ", "Company"}));
  QCOMPARE(test::contactGrid(form)->model()->rowCount(), 3);
  QCOMPARE(gridCell(form, 1, 0), QStringLiteral("Baxendale Tom"));

  test::doubleClickRow(form, 1);
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox1"});
  QCOMPARE(editOf(form, 1)->text(), QStringLiteral("Baxendale"));
  QCOMPARE(control<QLabel>(form, "Label18")->text(), QStringLiteral("2"));

  // Renamed, the contact sorts last; the editor and the grid follow it.
  test::type(editOf(form, 1), QStringLiteral("Zygalakis"));
  test::type(editOf(form, 15), QStringLiteral("Ostria Ltd"));
  ModalWatcher watcher(ModalWatcher::reject());
  click(form, "BitBtn3");
  QCOMPARE(watcher.count(), 0);
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox2"});
  QCOMPARE(program.globals.store.currentContact, 3);
  QCOMPARE(control<QLabel>(form, "Label18")->text(), QStringLiteral("3"));
  QCOMPARE(control<QLabel>(form, "Label34")->text(), QStringLiteral(" Contact:3/3  To Do:0/0"));
  QCOMPARE(gridCell(form, 2, 0), QStringLiteral("Zygalakis Tom"));
  QCOMPARE(gridCell(form, 2, 2), QStringLiteral("Ostria Ltd "));
  QCOMPARE(test::contactGrid(form)->currentIndex().row(), 2);

  auto saved = test::readBack();
  QCOMPARE(saved->contactCount, 3);
  QCOMPARE(test::fieldText(*saved, 1, 1), QStringLiteral("Adamopoulos"));
  QCOMPARE(test::fieldText(*saved, 2, 1), QStringLiteral("Cordova"));
  QCOMPARE(test::fieldText(*saved, 3, 1), QStringLiteral("Zygalakis"));
  QCOMPARE(test::fieldText(*saved, 3, 8), QStringLiteral("6940000001"));
  QCOMPARE(test::fieldText(*saved, 3, 15), QStringLiteral("Ostria Ltd"));
  QCOMPARE(saved->contacts.field(3, 21), recordChecksum(saved->contacts, 3));
  QCOMPARE(control<QLabel>(form, "Label17")->text(),
           QString::fromStdString(recordChecksum(saved->contacts, 3)));
  // The stamp the editor showed when the contact was loaded is kept.
  QCOMPARE(saved->contacts.field(3, 20), store.contacts.field(2, 20));
}

void TestContactList::rowOpensTheContact_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("status");
  // A click and Enter load the editor, which shows itself; the double click
  // shows view 1 as well, the same view.
  QTest::newRow("click") << "click"
                         << " Contact:3/4  To Do:0/0";
  QTest::newRow("double click") << "double click"
                                << " Contact:3/4  To Do:0/0";
  QTest::newRow("Enter") << "Enter"
                         << " Contact:3/4  To Do:0/0";
  QTest::newRow("Return") << "Return"
                          << " Contact:3/4  To Do:0/0";
}

void TestContactList::rowOpensTheContact() {
  QFETCH(QString, how);
  QFETCH(QString, status);
  Store store;
  for (const char* name : {"Alder", "Birch", "Cedar", "Dogwood"}) {
    test::putContact(store, person({{1, name}}));
  }
  QVERIFY(test::writeInfoFile(store));
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn27");
  QTableView* grid = test::contactGrid(form);
  QWidget* viewport = grid->viewport();
  if (how == QLatin1String("click")) {
    QTest::mouseClick(viewport, Qt::LeftButton, {}, test::rowCentre(form, 2));
  } else if (how == QLatin1String("double click")) {
    test::doubleClickRow(form, 2);
  } else {
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(2, 1));
    QTest::keyClick(grid, how == QLatin1String("Enter") ? Qt::Key_Enter : Qt::Key_Return);
  }
  QCOMPARE(program.globals.store.currentContact, 3);
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox1"});
  QCOMPARE(editOf(form, 1)->text(), QStringLiteral("Cedar"));
  QCOMPARE(control<QLabel>(form, "Label34")->text(), status);
}

void TestContactList::gridCells_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("shown");
  QTest::newRow("mobile of 2 characters") << 8 << "69" << 1 << "";
  QTest::newRow("mobile of 3 characters") << 8 << "694" << 1 << "M:694 ";
  QTest::newRow("office of 2 characters") << 7 << "21" << 1 << "";
  QTest::newRow("office of 3 characters") << 7 << "210" << 1 << "W:210 ";
  QTest::newRow("home of 3 characters") << 6 << "231" << 1 << "H:231 ";
  QTest::newRow("company of 2 characters") << 15 << "AB" << 2 << "";
  QTest::newRow("company of 3 characters") << 15 << "ABC" << 2 << "ABC ";
  QTest::newRow("Greek position") << 16 << "Λογίστρια" << 2 << "Λογίστρια";
}

void TestContactList::gridCells() {
  QFETCH(int, field);
  QFETCH(QString, text);
  QFETCH(int, column);
  QFETCH(QString, shown);
  Store store;
  human record = person({{1, "Lindqvist"}, {2, "Ηρώ"}});
  record[field] = cp1253::fromUtf8(text.toStdString()).bytes;
  test::putContact(store, record);
  // Every telephone, company and position at once, in the order shown.
  test::putContact(store, person({{1, "Moraitou"},
                                  {6, "2310111222"},
                                  {7, "2104445556"},
                                  {8, "6977000111"},
                                  {15, "Kyma"},
                                  {16, "Σύμβουλος"}}));
  QVERIFY(test::writeInfoFile(store));
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn27");
  QCOMPARE(gridCell(form, 0, 0), QStringLiteral("Lindqvist Ηρώ"));
  QCOMPARE(gridCell(form, 0, column), shown);
  QCOMPARE(gridCell(form, 1, 1), QStringLiteral("M:6977000111 W:2104445556 H:2310111222 "));
  QCOMPARE(gridCell(form, 1, 2), QStringLiteral("Kyma Σύμβουλος"));
}

void TestContactList::emptySlotsAreEmptyRows() {
  Store store;
  store.contacts.setRecord(1, person({{1, "Ferreira"}}));
  store.contacts.setRecord(3, person({{1, "Hallworth"}}));
  store.contactCount = 3;
  QVERIFY(test::writeInfoFile(store));
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn27");
  QCOMPARE(test::contactGrid(form)->model()->rowCount(), 3);
  QCOMPARE(gridCell(form, 1, 0).trimmed(), QString());
  QCOMPARE(gridCell(form, 1, 1), QString());
  QCOMPARE(gridCell(form, 1, 2), QString());
  QCOMPARE(gridCell(form, 2, 0), QStringLiteral("Hallworth "));

  // A new contact that is never saved is no contact: the count and the
  // list leave it out. (The empty slot 2 got its checksum at start-up, so
  // it counts as used and New passes it by.)
  click(form, "BitBtn28");
  QCOMPARE(program.globals.store.currentContact, 4);
  QCOMPARE(program.globals.store.contactCount, 3);
  QCOMPARE(control<QLabel>(form, "Label34")->text(), QStringLiteral(" Contact:4/3  To Do:0/0"));
  program.form.refillContactGrid();
  QCOMPARE(test::contactGrid(form)->model()->rowCount(), 3);
}

void TestContactList::fullTableFillsEveryRow() {
  Store store;
  test::fillFull(store, gui::today());
  QVERIFY(test::writeInfoFile(store));
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn27");
  QTableView* grid = test::contactGrid(form);
  QCOMPARE(grid->model()->rowCount(), 5000);
  grid->scrollToBottom();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, test::rowCentre(form, 4999));
  QCOMPARE(program.globals.store.currentContact, 5000);
  QCOMPARE(editOf(form, 1)->text(), QStringLiteral("c5000f1"));
}

ALMANOX_GUI_TEST_MAIN(TestContactList)
#include "test_contact_list.moc"
