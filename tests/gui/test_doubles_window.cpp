// "Find doubles" as a user meets it: the tools view's button, the pairs
// with their reasons, "Not the same person" kept across runs, and a merge
// field by field that saves once and loses no value of either contact.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "contacts/doubles_window.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "tests/gui/gui_test_support.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

void writeBook() {
  Store store;
  human a = test::contact("Παπαδόπουλος", "Γιώργος");
  a[6] = "+30 210 123 4567";
  a[9] = "giorgos@example.gr";
  a[19] = escapeNotes("met at work");
  a[20] = "01/02/2020 10:00:00";
  test::putContact(store, a);
  human b = test::contact("Papadopoulos", "Giorgos");
  b[6] = "2101234567";
  b[8] = "6941234567";
  b[9] = "g.papadopoulos@example.com";
  b[20] = "05/06/2021 09:00:00";
  test::putContact(store, b);
  human c = test::contact("Roe", "Ann");
  c[6] = "2105550000";
  test::putContact(store, c);
  human d = test::contact("ROE", "ANN");
  test::putContact(store, d);
  sortContacts(store);
  QVERIFY(test::writeInfoFile(store));
}

QStringList rowsOf(gui::DoublesWindow& window) {
  QStringList rows;
  for (int row = 0; row < window.DoublesList->rowCount(); ++row) {
    rows << window.DoublesList->item(row, 0)->text() + " / " +
                window.DoublesList->item(row, 1)->text() + ": " +
                window.DoublesList->item(row, 2)->text();
  }
  return rows;
}

}  // namespace

class TestDoublesWindow : public QObject {
  Q_OBJECT

 private slots:
  void theToolsViewOpensTheList();
  void notTheSameIsKeptAndMergeLosesNothing();
};

void TestDoublesWindow::theToolsViewOpensTheList() {
  WorkDir work;
  QVERIFY(work.ok());
  writeBook();
  Program program;
  QVERIFY(program.start());
  QStringList seen;
  ModalWatcher watcher([&seen](QWidget* dialog) {
    if (auto* window = qobject_cast<gui::DoublesWindow*>(dialog)) {
      seen = rowsOf(*window);
      QTest::mouseClick(window->DoublesClose, Qt::LeftButton);
    } else {
      dialog->close();
    }
  });
  QTest::mouseClick(test::control<QPushButton>(program.form, "BitBtn31"), Qt::LeftButton);
  QTest::mouseClick(test::control<QPushButton>(program.form, "doublesButton"), Qt::LeftButton);
  QCOMPARE(watcher.names(), QStringList{QStringLiteral("doublesWindow")});
  QCOMPARE(seen, (QStringList{
                     "Παπαδόπουλος Γιώργος / Papadopoulos Giorgos: the same telephone; the same "
                     "name in Greek and Latin letters",
                     "ROE ANN / Roe Ann: the same name",
                 }));
}

void TestDoublesWindow::notTheSameIsKeptAndMergeLosesNothing() {
  WorkDir work;
  QVERIFY(work.ok());
  writeBook();
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  {
    gui::DoublesWindow window(program.globals, form);
    window.show();
    QCOMPARE(window.pairs().size(), 2u);
    window.DoublesList->selectRow(1);  // the two Ann Roes
    QTest::mouseClick(window.DoublesNotSame, Qt::LeftButton);
    QCOMPARE(window.pairs().size(), 1u);
    QVERIFY(QFile::exists(work.file("info.alx.notsame")));
  }
  // Another run of the window keeps them apart.
  gui::DoublesWindow window(program.globals, form);
  window.show();
  QCOMPARE(window.pairs().size(), 1u);
  QCOMPARE(window.DoublesCount->text(), QStringLiteral("1 likely double, the most likely first."));

  // The merge window: the newer contact's e-mail by default; the user takes
  // the older one's, and keeps everything else.
  QStringList choices;
  ModalWatcher watcher([&choices](QWidget* dialog) {
    auto* merge = qobject_cast<gui::MergeWindow*>(dialog);
    if (!merge) {
      dialog->close();
      return;
    }
    QButtonGroup* email = merge->choiceOf(9);
    QVERIFY(email);
    choices << email->checkedButton()->text();
    email->button(1)->click();  // Παπαδόπουλος, the older, sorted first
    choices << email->checkedButton()->text();
    QTest::mouseClick(merge->mergeButton, Qt::LeftButton);
  });
  const QByteArray before = test::readFile(work.file("info.alx"));
  QTest::mouseClick(window.DoublesMerge, Qt::LeftButton);
  QCOMPARE(watcher.names(), QStringList{QStringLiteral("mergeWindow")});
  QCOMPARE(choices, (QStringList{"g.papadopoulos@example.com", "giorgos@example.gr"}));
  QVERIFY(test::readFile(work.file("info.alx")) != before);
  QCOMPARE(window.pairs().size(), 0u);

  Store saved;
  QCOMPARE(loadDataFile(kDataFileName, saved).outcome, LoadOutcome::loaded);
  QCOMPARE(saved.contactCount, 3);
  const RecordView merged = saved.contacts.view(1);
  QCOMPARE(merged[1], std::string_view("Papadopoulos"));
  QCOMPARE(merged[6], std::string_view("2101234567"));
  QCOMPARE(merged[8], std::string_view("6941234567"));
  QCOMPARE(merged[9], std::string_view("giorgos@example.gr"));
  QCOMPARE(unescapeNotes(merged[19]), std::string("met at work"));
  QCOMPARE(merged[20], std::string_view("05/06/2021 09:00:00"));
}

ALMANOX_GUI_TEST_MAIN(TestDoublesWindow)
#include "test_doubles_window.moc"
