// The tools view: the dated backup, the export to "address.csv" and the
// consistency check, and what the user is told when a write fails or would
// land on the data file; and what a save tells about a hard-linked file.

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <cstring>

#include "store/datafile.h"
#include "store/export.h"
#include "tests/gui/gui_test_support.h"
#include "ui/clock.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

void click(TForm1& form, const char* name) {
  QTest::mouseClick(almanox::test::control<QPushButton>(form, QLatin1String(name)), Qt::LeftButton);
}

QString backupName() { return QString::fromStdString(backupFileName(gui::today())); }

// Names in the working directory other than the given ones: a failed write
// must leave no temporary file behind. The running window's lock file
// belongs there.
QStringList strayFiles(const QStringList& expected) {
  QStringList names = QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  names.removeAll(QStringLiteral("info.alx.lock"));
  for (const QString& name : expected) names.removeAll(name);
  return names;
}

}  // namespace

class TestToolsView : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void backupCopiesTheDataFileUnderTodaysName();
  void exportWritesEveryContactSlot();
  void checkConsistencyCountsSharedValues_data();
  void checkConsistencyCountsSharedValues();
  void failedWriteIsShownAndTheOldFileKept_data();
  void failedWriteIsShownAndTheOldFileKept();
  void exportOntoADirectoryIsShown();
  void saveDataReportsAChecksumProblem();
  void copiesNeverLandOnTheDataFile_data();
  void copiesNeverLandOnTheDataFile();
  void savingAHardLinkedFileSaysWhatTheOtherNameKeeps();
};

void TestToolsView::backupCopiesTheDataFileUnderTodaysName() {
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  test::putContact(store, test::contact("Καλαμοπούλου", "Ξανθή"));
  test::putContact(store, test::contact("Thornquist", "Alva"));
  human todo;
  todo[7] = "Tile samples";
  test::putTodo(store, todo);
  QVERIFY(test::writeInfoFile(store));
  // An older backup of the same day is replaced.
  QVERIFY(test::writeFile(backupName(), "yesterday's idea of today"));

  Program program;
  QVERIFY(program.start());
  ModalWatcher watcher(ModalWatcher::reject());
  click(program.form, "BitBtn31");
  auto* backup = almanox::test::control<QPushButton>(program.form, "BitBtn4");
  QCOMPARE(backup->text(), QStringLiteral("&Backup Almanox + date"));
  click(program.form, "BitBtn4");

  QCOMPARE(watcher.count(), 0);  // success is not announced
  QCOMPARE(test::readFile(backupName()), test::readFile(QStringLiteral("info.alx")));
  QVERIFY(backupName().startsWith(QLatin1String("almanox_backup_")));
}

void TestToolsView::exportWritesEveryContactSlot() {
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  human greek = test::contact("Γαλανοπέτρου", "Ευδοξία");
  greek[15] = "Semi;colon";
  test::putContact(store, greek);
  QVERIFY(test::writeInfoFile(store));
  QVERIFY(test::writeFile(QStringLiteral("address.csv"), "old export"));

  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  QCOMPARE(almanox::test::control<QPushButton>(program.form, "BitBtn22")->text(),
           QStringLiteral("&Export to Excel \"address.csv\""));
  click(program.form, "BitBtn22");

  const QByteArray csv = test::readFile(QStringLiteral("address.csv"));
  QVERIFY(csv.endsWith("\r\n"));
  const QList<QByteArray> lines = csv.chopped(2).split('\n');
  QCOMPARE(lines.size(), 5000);
  // The Greek name is written in code page 1253, the field with ";" as it is.
  const std::string first =
      std::string(store.contacts.field(1, 1)) + ";" + std::string(store.contacts.field(1, 2)) + ";";
  QVERIFY(lines[0].startsWith(QByteArray::fromStdString(first)));
  QVERIFY(lines[0].contains(";Semi;colon;"));
  QCOMPARE(lines[0].count(';'), 22);
  QVERIFY(lines[1].endsWith('\r'));            // every line ends with CR LF
  QCOMPARE(lines[4999], QByteArray(21, ';'));  // an empty slot, its CR LF chopped above
}

void TestToolsView::checkConsistencyCountsSharedValues_data() {
  QTest::addColumn<int>("contacts");
  QTest::addColumn<QString>("memo");
  QTest::addColumn<QString>("progress");
  // Contacts "A".."E"; the first two share a company, the first three the
  // web address default, which is never counted.
  QTest::newRow("no contacts") << 0 << "0"
                               << "";
  QTest::newRow("one contact") << 1 << "0"
                               << "1";
  QTest::newRow("two share a company") << 2 << "2"
                                       << "2";
  QTest::newRow("three, one shared company") << 3 << "2"
                                             << "3";
}

void TestToolsView::checkConsistencyCountsSharedValues() {
  QFETCH(int, contacts);
  QFETCH(QString, memo);
  QFETCH(QString, progress);
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  for (int i = 0; i < contacts; ++i) {
    human c = test::contact(std::string(1, char('A' + i)), "");
    c[15] = i < 2 ? "Northgale Tiles" : "Orchard Row Clinic";
    c[18] = "http\\\\www.";
    test::putContact(store, c);
  }
  QVERIFY(test::writeInfoFile(store));

  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  auto* result = almanox::test::control<QPlainTextEdit>(program.form, "Memo2");
  result->setPlainText(QStringLiteral("before"));
  QCOMPARE(almanox::test::control<QPushButton>(program.form, "BitBtn26")->text(),
           QStringLiteral("Check &Consistency"));
  click(program.form, "BitBtn26");
  QCOMPARE(result->toPlainText(), memo);
  QCOMPARE(almanox::test::control<QLabel>(program.form, "StaticText1")->text(), progress);
}

void TestToolsView::failedWriteIsShownAndTheOldFileKept_data() {
  QTest::addColumn<QByteArray>("button");  // empty: the main window's saveData()
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("says");
  QTest::newRow("backup") << QByteArray("BitBtn4") << backupName() << "The backup was not made.";
  QTest::newRow("export") << QByteArray("BitBtn22") << "address.csv"
                          << "The contacts were not exported.";
  QTest::newRow("save") << QByteArray() << "info.alx"
                        << "Your changes were not saved.";
}

void TestToolsView::failedWriteIsShownAndTheOldFileKept() {
  QFETCH(QByteArray, button);
  QFETCH(QString, target);
  QFETCH(QString, says);
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  test::putContact(store, test::contact("Λεμονιάδης", "Ορέστης"));
  QVERIFY(test::writeInfoFile(store));
  const QByteArray old = target == QLatin1String("info.alx")
                             ? test::readFile(target)
                             : QByteArray("the copy made last week\r\n");
  QVERIFY(test::writeFile(target, old));

  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  ModalWatcher watcher(ModalWatcher::reject());
  bool saved = true;
  {
    // No new file may grow past 16 bytes: the write fails with EFBIG.
    test::FileSizeLimit limit(16);
    if (button.isEmpty()) {
      saved = program.form.saveData();
    } else {
      click(program.form, button.constData());
    }
  }
  QCOMPARE(watcher.count(), 1);
  const QString text = watcher.texts().value(0);
  QVERIFY2(text.startsWith(says), qPrintable(text));
  QVERIFY2(text.contains(target) && text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
           qPrintable(text));
  QVERIFY(!saved || !button.isEmpty());
  QCOMPARE(test::readFile(target), old);
  QCOMPARE(strayFiles({QStringLiteral("info.alx"), target}), QStringList());
}

void TestToolsView::exportOntoADirectoryIsShown() {
  WorkDir work;
  QVERIFY(work.ok());
  QVERIFY(QDir().mkdir(QStringLiteral("address.csv")));
  QVERIFY(test::writeFile(QStringLiteral("address.csv/keep.txt"), "kept"));

  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  ModalWatcher watcher(ModalWatcher::reject());
  click(program.form, "BitBtn22");
  QCOMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts().value(0).contains(QLatin1String("address.csv")),
           qPrintable(watcher.texts().value(0)));
  QCOMPARE(test::readFile(QStringLiteral("address.csv/keep.txt")), QByteArray("kept"));
  QCOMPARE(strayFiles({}), QStringList());
}

void TestToolsView::saveDataReportsAChecksumProblem() {
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  test::putContact(store, test::contact("Ardanel", "Mirela"));
  human tampered = test::contact("Σταχτοπούλου", "Ιφιγένεια");
  test::putContact(store, tampered);
  store.contacts.setField(2, kChecksumField, "1");
  QVERIFY(test::writeInfoFile(store));
  const QByteArray old = test::readFile(QStringLiteral("info.alx"));

  Program program;
  QVERIFY(program.start());
  ModalWatcher watcher(ModalWatcher::reject());
  QVERIFY(!program.form.saveData());
  QCOMPARE(watcher.texts(), QStringList{QStringLiteral("Problem Σταχτοπούλου - 2")});
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), old);
}

void TestToolsView::copiesNeverLandOnTheDataFile_data() {
  QTest::addColumn<QByteArray>("button");
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("says");
  QTest::newRow("backup") << QByteArray("BitBtn4") << backupName() << "The backup was not made.";
  QTest::newRow("export") << QByteArray("BitBtn22") << "address.csv"
                          << "The contacts were not exported.";
}

// A copy's name that is a link to the data file: writing the copy would
// replace the data file with it.
void TestToolsView::copiesNeverLandOnTheDataFile() {
  QFETCH(QByteArray, button);
  QFETCH(QString, target);
  QFETCH(QString, says);
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  test::putContact(store, test::contact("Λεμονιάδης", "Ορέστης"));
  QVERIFY(test::writeInfoFile(store));
  const QByteArray old = test::readFile(QStringLiteral("info.alx"));
  QVERIFY(QFile::link(QStringLiteral("info.alx"), target));

  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  ModalWatcher watcher(ModalWatcher::reject());
  click(program.form, button.constData());

  QCOMPARE(watcher.count(), 1);
  const QString text = watcher.texts().value(0);
  QVERIFY2(text.startsWith(says) && text.contains(QLatin1String("is the data file")),
           qPrintable(text));
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), old);
  QCOMPARE(QFileInfo(target).symLinkTarget(),
           QFileInfo(QStringLiteral("info.alx")).absoluteFilePath());
  QCOMPARE(strayFiles({QStringLiteral("info.alx"), target}), QStringList());
}

void TestToolsView::savingAHardLinkedFileSaysWhatTheOtherNameKeeps() {
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  test::putContact(store, test::contact("Ardanel", "Mirela"));
  QVERIFY(test::writeInfoFile(store));
  const QByteArray old = test::readFile(QStringLiteral("info.alx"));
  QVERIFY(::link("info.alx", "shared.alx") == 0);

  Program program;
  QVERIFY(program.start());
  // An edit, as the contact editor makes it: the field and a fresh checksum.
  Table& contacts = program.globals.store.contacts;
  contacts.setField(1, 3, "Orchard Row 4");
  contacts.setField(1, kChecksumField, recordChecksum(contacts, 1));
  ModalWatcher watcher(ModalWatcher::reject());
  QVERIFY(program.form.saveData());

  QCOMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts().value(0).contains(QLatin1String("hard link")),
           qPrintable(watcher.texts().value(0)));
  QCOMPARE(test::readFile(QStringLiteral("shared.alx")), old);
  QVERIFY(test::readFile(QStringLiteral("info.alx")).contains("Orchard Row 4"));
}

ALMANOX_GUI_TEST_MAIN(TestToolsView)
#include "test_tools_view.moc"
