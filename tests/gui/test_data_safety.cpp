// What the windows must never do to the data file: let a pasted line break,
// CR or NUL into a one-line field, change a byte of a record that was only
// opened and saved, take a file in another encoding for a damaged one, or
// keep the same unreadable lines again at every start.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "store/atomic_file.h"
#include "tests/gui/contact_test_support.h"

using namespace almanox;
using almanox::test::click;
using almanox::test::control;
using almanox::test::ModalWatcher;
using almanox::test::person;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

// Two contacts and two to-dos, the second of each to be edited.
Store fixture() {
  Store store;
  test::putContact(store, person({{1, "Abbott"}, {2, "Ann"}, {20, "01/03/2026 10:00:00"}}));
  test::putContact(store, person({{1, "Baker"}, {2, "Bob"}, {20, "01/03/2026 10:00:00"}}));
  for (const char* what : {"First", "Second"}) {
    human todo;
    todo[1] = '5';
    todo[2] = '3';
    todo[3] = "2026";
    todo[4] = "10";
    todo[5] = "00";
    todo[6] = "Call";
    todo[7] = what;
    todo[8] = "Ann";
    todo[9] = "NO";
    todo[20] = "01/03/2026 10:00:00";
    test::putTodo(store, todo);
  }
  return store;
}

void paste(QLineEdit* edit, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  edit->setFocus();
  edit->selectAll();
  edit->paste();
}

void openContact(TForm1& form, int slot) {
  click(form, "BitBtn27");
  test::doubleClickRow(form, slot - 1);
}

void openTodo(TForm1& form, int slot) {
  click(form, "BitBtn33");
  auto* grid = control<QTableView>(form, "StringGrid3");
  const QRect row = grid->visualRect(grid->model()->index(slot - 1, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
}

bool sameRecord(const Table& a, const Table& b, int slot) {
  for (int field = 1; field <= kFields; ++field) {
    if (a.field(slot, field) != b.field(slot, field)) return false;
  }
  return true;
}

}  // namespace

class TestDataSafety : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void pastedBreaksNeverReachTheFile_data();
  void pastedBreaksNeverReachTheFile();
  void openAndSaveChangesNoByte_data();
  void openAndSaveChangesNoByte();
  void aValueTooLongToEditIsKeptAndSaidSo();
  void aHugePasteIntoTheNotesIsRefused();
  void anotherEncodingIsOfferedForConversion_data();
  void anotherEncodingIsOfferedForConversion();
  void anotherEncodingThatDoesNotFitOpensReadOnly();
  void unreadableLinesAreKeptOnceOverThreeStarts();
  void aLockThatCannotBeTakenOpensReadOnlyAndSaysWhy();

 private:
  std::unique_ptr<WorkDir> work_;
};

void TestDataSafety::init() {
  work_ = std::make_unique<WorkDir>();
  QVERIFY(work_->ok());
}

void TestDataSafety::cleanup() { work_.reset(); }

void TestDataSafety::pastedBreaksNeverReachTheFile_data() {
  QTest::addColumn<bool>("todo");
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("pasted");
  const struct {
    const char* name;
    QString text;
  } breaks[] = {{"LF", QStringLiteral("\n")},
                {"CR", QStringLiteral("\r")},
                {"CR LF", QStringLiteral("\r\n")},
                {"NUL", QString(QChar(u'\0'))}};
  for (const auto& b : breaks) {
    const QString pasted =
        QStringLiteral("meeting") + b.text + QStringLiteral("01[    1 1]Mallory");
    for (int field = 1; field <= 18; ++field) {
      QTest::addRow("contact Edit%d, %s", field, b.name)
          << false << QStringLiteral("Edit%1").arg(field) << field << pasted;
    }
    const struct {
      const char* control;
      int field;
    } todoFields[] = {{"Edit24", 1}, {"Edit25", 2},    {"Edit26", 3}, {"Edit27", 4},
                      {"Edit28", 5}, {"ComboBox1", 6}, {"Edit29", 7}, {"Edit35", 8}};
    for (const auto& t : todoFields) {
      QTest::addRow("to-do %s, %s", t.control, b.name)
          << true << QString::fromLatin1(t.control) << t.field << pasted;
    }
  }
}

// Whatever the save makes of the paste (a check of the field may refuse
// it), the file stays readable, no other record changes, and the field
// holds no break, CR or NUL.
void TestDataSafety::pastedBreaksNeverReachTheFile() {
  QFETCH(bool, todo);
  QFETCH(QString, control);
  QFETCH(int, field);
  QFETCH(QString, pasted);
  const Store before = fixture();
  QVERIFY(test::writeInfoFile(before));
  Program program;
  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn2"));
  QVERIFY(program.start());
  TForm1& form = program.form;
  almanox::test::control<QTimer>(form, "Timer1")->stop();

  QLineEdit* edit = nullptr;
  if (todo) {
    openTodo(form, 2);
    QCOMPARE(program.globals.store.currentTodo, 2);
    auto* combo = almanox::test::control<QComboBox>(form, control);
    edit = combo ? combo->lineEdit() : almanox::test::control<QLineEdit>(form, control);
  } else {
    openContact(form, 2);
    QCOMPARE(program.globals.store.currentContact, 2);
    edit = almanox::test::control<QLineEdit>(form, control);
  }
  QVERIFY(edit);
  paste(edit, pasted);
  QVERIFY2(edit->text().contains(QLatin1String("Mallory")), qPrintable(edit->text()));
  click(form, todo ? "BitBtn9" : "BitBtn3");

  Store after;
  const LoadReport report = loadDataFile(kDataFileName, after);
  QVERIFY(report.loaded());
  QCOMPARE(report.linesIgnored, 0);
  QCOMPARE(after.contactCount, 2);
  QCOMPARE(after.todoCount, 2);
  QVERIFY(sameRecord(before.contacts, after.contacts, 1));
  QVERIFY(sameRecord(before.todos, after.todos, 1));
  const Table& edited = todo ? after.todos : after.contacts;
  const std::string_view value = edited.field(2, field);
  QVERIFY2(value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos,
           std::string(value).c_str());
  QVERIFY(saveData(after).ok());  // no "Problem" left behind
}

void TestDataSafety::openAndSaveChangesNoByte_data() {
  QTest::addColumn<bool>("todo");
  QTest::addColumn<int>("field");
  QTest::addColumn<QByteArray>("value");
  QTest::newRow("a 40,000-character address") << false << 3 << QByteArray(40000, 'a');
  QTest::newRow("a bare CR in the last name") << false << 1 << QByteArray("Ba\rker");
  QTest::newRow("a NUL in the first name") << false << 2 << QByteArray("B\0b", 3);
  QTest::newRow("the undefined bytes") << false << 15 << QByteArray("\x81\x88\xAA\xD2\xFF");
  QTest::newRow("a CR at the end") << false << 16 << QByteArray("boss\r");
  QTest::newRow("notes with a lone CR") << false << 19 << QByteArray("a%13b%1");
  QTest::newRow("notes longer than the memo edits") << false << 19 << QByteArray(70000, 'n');
  QTest::newRow("a stamp with a NUL") << false << 20 << QByteArray("1/3\0", 4);
  QTest::newRow("to-do: a 40,000-character description") << true << 7 << QByteArray(40000, 'd');
  QTest::newRow("to-do: a bare CR in the type") << true << 6 << QByteArray("Ca\rll");
  QTest::newRow("to-do: a NUL for whom") << true << 8 << QByteArray("A\0n", 3);
  QTest::newRow("to-do: undefined bytes in the hour") << true << 4 << QByteArray("\x81\xFF");
}

void TestDataSafety::openAndSaveChangesNoByte() {
  QFETCH(bool, todo);
  QFETCH(int, field);
  QFETCH(QByteArray, value);
  Store store = fixture();
  Table& table = todo ? store.todos : store.contacts;
  table.setField(2, field, value.toStdString());
  if (!todo) store.contacts.setField(2, kChecksumField, recordChecksum(store.contacts, 2));
  QVERIFY(test::writeInfoFile(store));
  const QByteArray bytes = test::readFile(QStringLiteral("info.alx"));

  Program program;
  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn2"));
  QVERIFY(program.start());
  TForm1& form = program.form;
  almanox::test::control<QTimer>(form, "Timer1")->stop();
  if (todo) {
    openTodo(form, 2);
    QCOMPARE(program.globals.store.currentTodo, 2);
    click(form, "BitBtn9");
  } else {
    openContact(form, 2);
    QCOMPARE(program.globals.store.currentContact, 2);
    click(form, "BitBtn3");
  }
  // It was saved (the file was written anew), with every byte as it was.
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), bytes);
  QVERIFY(program.globals.store.readOnlyReason.empty());
  QVERIFY(sameRecord(store.contacts, program.globals.store.contacts, 2));
  QVERIFY(sameRecord(store.todos, program.globals.store.todos, 2));
}

void TestDataSafety::aValueTooLongToEditIsKeptAndSaidSo() {
  Store store = fixture();
  const std::string address(40000, 'a');
  store.contacts.setField(2, 3, address);
  store.contacts.setField(2, kChecksumField, recordChecksum(store.contacts, 2));
  QVERIFY(test::writeInfoFile(store));
  Program program;
  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn2"));
  QVERIFY(program.start());
  TForm1& form = program.form;
  openContact(form, 2);
  QLineEdit* edit = test::editOf(form, 3);
  QVERIFY(edit->isReadOnly());
  QVERIFY2(edit->toolTip().contains(QLatin1String("40000 characters long, too long to edit")),
           qPrintable(edit->toolTip()));
  QVERIFY2(!watcher.texts().isEmpty() && watcher.texts().last() == edit->toolTip(),
           qPrintable(watcher.texts().join(QLatin1Char('|'))));
  // The rest of the contact can still be changed; the address stays whole.
  test::type(test::editOf(form, 2), QStringLiteral("Robert"));
  click(form, "BitBtn3");
  auto saved = test::readBack();
  QCOMPARE(saved->contacts.field(2, 2), "Robert");
  QCOMPARE(saved->contacts.field(2, 3), address);
  // Another contact's edit is editable again.
  openContact(form, 1);
  QVERIFY(!test::editOf(form, 3)->isReadOnly());
  QCOMPARE(test::editOf(form, 3)->toolTip(), QString());
}

void TestDataSafety::aHugePasteIntoTheNotesIsRefused() {
  QVERIFY(test::writeInfoFile(fixture()));
  Program program;
  ModalWatcher watcher(ModalWatcher::clickButton("BitBtn2"));
  QVERIFY(program.start());
  TForm1& form = program.form;
  openContact(form, 2);
  auto* memo = control<QPlainTextEdit>(form, "Memo1");
  QGuiApplication::clipboard()->setText(QString(2 << 20, QLatin1Char('n')));
  memo->setFocus();
  memo->paste();
  QCOMPARE(memo->toPlainText(), QString());
  QVERIFY2(!watcher.texts().isEmpty() &&
               watcher.texts().last().contains(QLatin1String("Nothing was pasted")),
           qPrintable(watcher.texts().join(QLatin1Char('|'))));
  // A paste that fits goes in.
  QGuiApplication::clipboard()->setText(QStringLiteral("fits"));
  memo->paste();
  QCOMPARE(memo->toPlainText(), QStringLiteral("fits"));
}

void TestDataSafety::anotherEncodingIsOfferedForConversion_data() {
  QTest::addColumn<QByteArray>("answer");
  QTest::newRow("yes") << QByteArray("BitBtn1");
  QTest::newRow("no") << QByteArray("BitBtn2");
}

QByteArray utf16le(const QString& text) {
  QByteArray out("\xFF\xFE", 2);
  for (QChar c : text) {
    out += static_cast<char>(c.unicode() & 0xFF);
    out += static_cast<char>(c.unicode() >> 8);
  }
  return out;
}

void TestDataSafety::anotherEncodingIsOfferedForConversion() {
  QFETCH(QByteArray, answer);
  const QByteArray bytes = utf16le(QStringLiteral("01[    1 1]Αλεξίου\r\n02[    1 7]Call\r\n"));
  QVERIFY(test::writeFile(QStringLiteral("info.alx"), bytes));
  Program program;
  QStringList asked;
  ModalWatcher watcher([&](QWidget* dialog) {
    if (auto* memo = dialog->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))) {
      asked << memo->toPlainText();
      ModalWatcher::clickButton(answer.constData())(dialog);
    } else {
      qobject_cast<QDialog*>(dialog)->reject();
    }
  });
  QVERIFY(program.start());
  QCOMPARE(asked.size(), 1);
  QVERIFY2(asked[0].contains(QLatin1String("UTF-16 LE with a byte-order mark")) &&
               asked[0].contains(QLatin1String("Convert it?")),
           qPrintable(asked[0]));
  const Store& store = program.globals.store;
  if (answer == "BitBtn1") {
    QCOMPARE(test::readFile(QStringLiteral("info.alx.utf-16")), bytes);
    QCOMPARE(test::readFile(QStringLiteral("info.alx")),
             QByteArray("01[    1 1]\xC1\xEB\xE5\xEE\xDF\xEF\xF5\r\n02[    1 7]Call\r\n"));
    QCOMPARE(store.contactCount, 1);
    QCOMPARE(store.todoCount, 1);
    QVERIFY(store.readOnlyReason.empty());
    QVERIFY(program.form.saveData());
  } else {
    QCOMPARE(test::readFile(QStringLiteral("info.alx")), bytes);
    // The running window's lock file belongs there.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden),
             (QStringList{"info.alx", "info.alx.lock"}));
    QVERIFY(!store.readOnlyReason.empty());
    QVERIFY(program.form.windowTitle().endsWith(QLatin1String(" [read-only]")));
    QVERIFY(!program.form.saveData());
    QCOMPARE(test::readFile(QStringLiteral("info.alx")), bytes);
  }
}

void TestDataSafety::anotherEncodingThatDoesNotFitOpensReadOnly() {
  const QByteArray bytes = QStringLiteral("01[    1 1]Αλεξίου ☃\r\n").toUtf8();
  QVERIFY(test::writeFile(QStringLiteral("info.alx"), bytes));
  Program program;
  ModalWatcher watcher(ModalWatcher::reject());
  QVERIFY(program.start());
  QCOMPARE(watcher.count(), 1);
  const QString told = watcher.texts().value(0);
  QVERIFY2(told.contains(QLatin1String("UTF-8")) && told.contains(QLatin1String("U+2603")) &&
               told.contains(QLatin1String("read-only")),
           qPrintable(told));
  QVERIFY(!program.form.saveData());
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), bytes);
  QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden),
           (QStringList{"info.alx", "info.alx.lock"}));
}

void TestDataSafety::unreadableLinesAreKeptOnceOverThreeStarts() {
  QVERIFY(
      test::writeFile(QStringLiteral("info.alx"), "01[    1 1]Ardanel\r\n01[    199]damaged\r\n"));
  for (int start = 0; start < 3; ++start) {
    Program program;
    ModalWatcher watcher(ModalWatcher::reject());
    QVERIFY(program.start());
    QCOMPARE(watcher.count(), 1);
  }
  const QByteArray kept = test::readFile(QStringLiteral("info.alx.unread"));
  QCOMPARE(kept.count("01[    199]damaged"), 1);
  QCOMPARE(kept.count("== "), 1);
}

// A link planted at the lock's name: the window neither follows it nor
// writes without the lock; it says why once and opens read-only.
void TestDataSafety::aLockThatCannotBeTakenOpensReadOnlyAndSaysWhy() {
  const QByteArray bytes = "01[    1 1]Ardanel\r\n";
  QVERIFY(test::writeFile(QStringLiteral("info.alx"), bytes));
  QVERIFY(test::writeFile(QStringLiteral("letter.txt"), "the user's letter\n"));
  QVERIFY(QFile::link(QStringLiteral("letter.txt"), QStringLiteral("info.alx.lock")));
  Program program;
  ModalWatcher watcher(ModalWatcher::reject());
  QVERIFY(program.start());
  QCOMPARE(watcher.count(), 1);
  const QString told = watcher.texts().value(0);
  QVERIFY2(told.contains(QLatin1String("is a symbolic link")), qPrintable(told));
  QVERIFY(!program.form.holdsDataFileLock());
  QVERIFY(!program.form.saveData());
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), bytes);
  QCOMPARE(test::readFile(QStringLiteral("letter.txt")), QByteArray("the user's letter\n"));
  QVERIFY(QFileInfo(QStringLiteral("info.alx.lock")).isSymLink());
}

ALMANOX_GUI_TEST_MAIN(TestDataSafety)
#include "test_data_safety.moc"
