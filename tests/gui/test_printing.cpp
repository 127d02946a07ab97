// Printing and the feedback lines: the address book and the to-do list as
// PDF, from the tools view and from almanox-cli, read back with pdftotext
// (Greek included); the print preview; and the line of the view that says
// where a backup, an export, a PDF or a to-do save went.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "app/tools_view.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "store/export.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/local_site.h"
#include "ui/clock.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::ScopedEnv;
using almanox::test::WorkDir;

namespace {

void click(TForm1& form, const char* name) {
  QTest::mouseClick(almanox::test::control<QPushButton>(form, QLatin1String(name)), Qt::LeftButton);
}

QString text(TForm1& form, const char* view, const char* name) {
  return almanox::test::control<QWidget>(form, QLatin1String(view))
      ->findChild<QLabel*>(QLatin1String(name))
      ->text();
}

std::string cp(const char* utf8) { return cp1253::fromUtf8(utf8).bytes; }

// Contacts and to-dos in Latin and Greek, one name that looks like markup.
struct Fixture {
  QStringList names;         // as each contact's block starts
  QStringList descriptions;  // of every to-do
};

Fixture writeFixture() {
  Fixture f;
  Store store;
  const struct {
    const char* last;
    const char* first;
    const char* mobile;
  } contacts[] = {
      {"Αλεξίου", "Μαρία", "6900000001"},
      {"Brown", "Anna", ""},
      {"Γαλανοπέτρου", "Ευδοξία", "6944123456"},
      {"<b>Thornquist</b>", "Alva & co", ""},
  };
  for (const auto& c : contacts) {
    human record = test::contact(c.last, c.first);
    record[8] = c.mobile;
    record[15] = cp("Κεραμεικός Α.Ε.");
    test::putContact(store, record);
    f.names << QString::fromUtf8(c.last) + QLatin1Char(' ') + QString::fromUtf8(c.first);
  }
  const struct {
    const char* description;
    const char* person;
  } todos[] = {
      {"Call the accountant", "Brown Anna"},
      {"Πληρωμή ενοικίου", "Αλεξίου Μαρία"},
      {"Tile samples", ""},
  };
  for (const auto& t : todos) {
    human record;
    record[1] = "24";
    record[2] = "12";
    record[3] = "2026";
    record[4] = '9';
    record[5] = "30";
    record[6] = "Call";
    record[7] = cp(t.description);
    record[8] = cp(t.person);
    record[9] = "NO";
    test::putTodo(store, record);
    f.descriptions << QString::fromUtf8(t.description);
  }
  if (!test::writeInfoFile(store)) f.names.clear();
  return f;
}

// The text of a PDF as pdftotext reads it, its line breaks made blanks.
QString pdfText(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
  return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

// Its lines as pdftotext reads them, each simplified.
QStringList pdfLines(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
  QStringList lines;
  for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\n')) {
    if (!line.simplified().isEmpty()) lines << line.simplified();
  }
  return lines;
}

void expectAll(const QString& pdf, const QStringList& wanted) {
  QVERIFY2(!pdf.isEmpty(), "pdftotext read nothing");
  for (const QString& w : wanted) QVERIFY2(pdf.contains(w), qPrintable(w + " not in: " + pdf));
}

// Starts the program; today's reminder, if the date brings one, is answered
// "No". The watcher goes with the start, so that it answers no later dialog.
bool start(Program& program) {
  ModalWatcher reminder(ModalWatcher::clickButton("BitBtn2"));
  return program.start();
}

struct CliRun {
  int exitCode = -1;
  QString err;
};

CliRun runCli(const QStringList& args) {
  QProcess cli;
  // No display: the PDFs are made offscreen.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  cli.setProcessEnvironment(env);
  cli.start(QStringLiteral(ALMANOX_CLI_PATH), args);
  if (!cli.waitForFinished(60000)) return {};
  return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
          QString::fromUtf8(cli.readAllStandardError())};
}

}  // namespace

class TestPrinting : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void pdfsHoldEveryNameAndEveryDescription();
  void theAddressBookHoldsEveryFieldAndKeepsNumbersWhole();
  void theTodoListIsInDateOrderUndatedLast();
  void theCommandLineWritesTheSamePdfs();
  // Before the preview's test: the module, once loaded, stays for the run.
  void aMissingPrintModuleIsSaidSo();
  void thePrintPreviewShowsTheAddressBook();
  void backupAndExportSayWhereTheyWentAndTheFolderCanBeChosen();
  void aFailedCopySaysWhatBecameOfTheOldFile();
  void aTodoSaveSaysWhereItWent();
};

void TestPrinting::pdfsHoldEveryNameAndEveryDescription() {
  WorkDir work;
  QVERIFY(work.ok());
  const Fixture fixture = writeFixture();
  QVERIFY(!fixture.names.isEmpty());
  Program program;
  QVERIFY(start(program));
  click(program.form, "BitBtn31");
  auto* tools = almanox::test::control<almanox::gui::ToolsView>(program.form, "GroupBox6");

  QVERIFY(tools->savePdf(true, QStringLiteral("contacts.pdf")));
  const QString contacts = pdfText(QStringLiteral("contacts.pdf"));
  expectAll(contacts, fixture.names);
  expectAll(contacts, {QStringLiteral("Mobile: 6944123456"), QStringLiteral("Κεραμεικός Α.Ε.")});
  // In the table's order.
  QVERIFY(contacts.indexOf(fixture.names[0]) < contacts.indexOf(fixture.names[1]));
  QVERIFY(contacts.indexOf(fixture.names[1]) < contacts.indexOf(fixture.names[2]));
  QCOMPARE(
      text(program.form, "GroupBox6", "feedbackLine"),
      QStringLiteral("Address book saved as PDF: ") + work.file(QStringLiteral("contacts.pdf")));

  QVERIFY(tools->savePdf(false, QStringLiteral("todos.pdf")));
  expectAll(
      pdfText(QStringLiteral("todos.pdf")),
      fixture.descriptions + QStringList{QStringLiteral("Αλεξίου Μαρία"),
                                         QStringLiteral("24/12/2026"), QStringLiteral("9:30")});

  // The button asks where, beginning in the copies' folder.
  QString startedIn;
  ModalWatcher asked([&](QWidget* dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) startedIn = files->directory().path();
    qobject_cast<QDialog*>(dialog)->reject();
  });
  click(program.form, "pdfContactsButton");
  QCOMPARE(asked.names(), QStringList{QStringLiteral("pdfFileDialog")});
  QCOMPARE(QFileInfo(startedIn).canonicalFilePath(), QFileInfo(work.path()).canonicalFilePath());
}

void TestPrinting::theAddressBookHoldsEveryFieldAndKeepsNumbersWhole() {
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  // Four long telephones make a line longer than the page is wide.
  const std::string phone = "+30 210 333 4444";
  human c = test::contact("Γαλανοπέτρου", "Ευδοξία");
  for (int field : {6, 7, 8, 17}) c[field] = phone;
  c[3] = cp("Ερμού 10");
  c[4] = cp("Αθήνα");
  c[5] = "10563";
  c[9] = "eudoxia@example.gr";
  c[10] = "20";
  c[11] = "12";
  c[12] = "1980";
  c[15] = cp("Κεραμεικός Α.Ε.");
  c[16] = cp("Λογίστρια");
  c[18] = "https://www.example.gr";
  c[19] = escapeNotes(cp("Καλεί μετά τις 5\r\nκλειδί στον 2ο όροφο"));
  test::putContact(store, c);
  QVERIFY(test::writeInfoFile(store));
  Program program;
  QVERIFY(start(program));
  click(program.form, "BitBtn31");
  auto* tools = almanox::test::control<almanox::gui::ToolsView>(program.form, "GroupBox6");
  QVERIFY(tools->savePdf(true, QStringLiteral("contacts.pdf")));

  const QStringList lines = pdfLines(QStringLiteral("contacts.pdf"));
  const QString all = lines.join(QLatin1Char(' '));
  expectAll(
      all, {QStringLiteral("Address: Ερμού 10, 10563 Αθήνα"), QStringLiteral("Position: Λογίστρια"),
            QStringLiteral("Company: Κεραμεικός Α.Ε."),
            QStringLiteral("Web: https://www.example.gr"), QStringLiteral("Birthday: 20/12/1980"),
            QStringLiteral("Notes: Καλεί μετά τις 5"), QStringLiteral("κλειδί στον 2ο όροφο")});
  // The notes keep their line break.
  QVERIFY2(lines.contains(QStringLiteral("κλειδί στον 2ο όροφο")), qPrintable(lines.join('|')));
  // The telephones took more than one line, and each is whole on its line.
  int seen = 0;
  for (const QString& line : lines) {
    if (!line.contains(QLatin1String("+30")) && !line.contains(QLatin1String("4444"))) continue;
    ++seen;
    QCOMPARE(line.count(QLatin1String("+30")), line.count(QString::fromStdString(phone)));
    QCOMPARE(line.count(QLatin1String("4444")), line.count(QString::fromStdString(phone)));
  }
  QVERIFY2(seen >= 2, qPrintable(lines.join('|')));
  QCOMPARE(all.count(QString::fromStdString(phone)), 4);
}

void TestPrinting::theTodoListIsInDateOrderUndatedLast() {
  WorkDir work;
  QVERIFY(work.ok());
  Store store;
  // In entry order; printed by date, the year counting, then the entries
  // without a year, then those without a date.
  const struct {
    const char* day;
    const char* month;
    const char* year;
    const char* hour;
    const char* description;
  } todos[] = {
      {"", "", "", "", "Undated one"},         {"24", "12", "2026", "9", "Christmas Eve call"},
      {"3", "1", "2027", "", "January bill"},  {"15", "8", "", "", "Every August"},
      {"24", "12", "2026", "8", "Early call"}, {"20", "12", "2026", "", "December rent"},
  };
  for (const auto& t : todos) {
    human record;
    record[1] = t.day;
    record[2] = t.month;
    record[3] = t.year;
    record[4] = t.hour;
    record[5] = *t.hour ? "00" : "";
    record[6] = "Payment";
    record[7] = t.description;
    record[9] = "NO";
    test::putTodo(store, record);
  }
  QVERIFY(test::writeInfoFile(store));
  Program program;
  QVERIFY(start(program));
  click(program.form, "BitBtn31");
  auto* tools = almanox::test::control<almanox::gui::ToolsView>(program.form, "GroupBox6");
  QVERIFY(tools->savePdf(false, QStringLiteral("todos.pdf")));
  const QString text = pdfText(QStringLiteral("todos.pdf"));
  const QStringList order = {QStringLiteral("December rent"),      QStringLiteral("Early call"),
                             QStringLiteral("Christmas Eve call"), QStringLiteral("January bill"),
                             QStringLiteral("Every August"),       QStringLiteral("Undated one")};
  expectAll(text, order + QStringList{QStringLiteral("20/12/2026"), QStringLiteral("3/1/2027"),
                                      QStringLiteral("15/8"), QStringLiteral("8:00")});
  for (int i = 0; i + 1 < order.size(); ++i) {
    QVERIFY2(text.indexOf(order[i]) < text.indexOf(order[i + 1]),
             qPrintable(order[i] + " after " + order[i + 1] + ": " + text));
  }
}

void TestPrinting::theCommandLineWritesTheSamePdfs() {
  WorkDir work;
  QVERIFY(work.ok());
  const Fixture fixture = writeFixture();
  QVERIFY(!fixture.names.isEmpty());

  CliRun run = runCli({QStringLiteral("print-contacts"), QStringLiteral("book.pdf")});
  QVERIFY2(run.exitCode == 0, qPrintable(run.err));
  expectAll(pdfText(QStringLiteral("book.pdf")), fixture.names);
  run = runCli({QStringLiteral("--file"), work.file(QStringLiteral("info.alx")),
                QStringLiteral("print-todos"), QStringLiteral("list.pdf")});
  QVERIFY2(run.exitCode == 0, qPrintable(run.err));
  expectAll(pdfText(QStringLiteral("list.pdf")), fixture.descriptions);

  // Nothing to print from is said so, and nothing is written; nor is the
  // data file ever written over.
  run = runCli({QStringLiteral("--file"), QStringLiteral("gone.alx"),
                QStringLiteral("print-contacts"), QStringLiteral("none.pdf")});
  QCOMPARE(run.exitCode, 1);
  QVERIFY2(run.err.contains(QLatin1String("gone.alx")), qPrintable(run.err));
  QVERIFY(!QFile::exists(QStringLiteral("none.pdf")));
  const QByteArray data = test::readFile(QStringLiteral("info.alx"));
  run = runCli({QStringLiteral("print-todos"), QStringLiteral("info.alx")});
  QCOMPARE(run.exitCode, 1);
  QVERIFY2(run.err.contains(QLatin1String("is the data file")), qPrintable(run.err));
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), data);
  // A PDF that cannot be written names its folder.
  run = runCli({QStringLiteral("print-todos"), QStringLiteral("no-such-folder/list.pdf")});
  QCOMPARE(run.exitCode, 1);
  QVERIFY2(run.err.contains(work.file(QStringLiteral("no-such-folder"))), qPrintable(run.err));
}

void TestPrinting::aMissingPrintModuleIsSaidSo() {
  WorkDir work;
  QVERIFY(work.ok());
  QVERIFY(!writeFixture().names.isEmpty());
  const QString missing = work.file(QStringLiteral("no-such-print-module.so"));
  ScopedEnv env;
  env.set("ALMANOX_PRINT_MODULE", missing.toUtf8());
  Program program;
  QVERIFY(start(program));
  click(program.form, "BitBtn31");
  ModalWatcher watcher(ModalWatcher::reject());
  click(program.form, "printContactsButton");
  QTRY_COMPARE(watcher.count(), 1);
  QVERIFY(watcher.names().constFirst() != QStringLiteral("printPreview"));
  const QString said = watcher.texts().constFirst();
  QVERIFY2(said.startsWith(QStringLiteral("The program's printing part could not be loaded")),
           qPrintable(said));
  QVERIFY2(said.contains(missing), qPrintable(said));
  // Nothing was printed, and nothing is said to have been.
  QCOMPARE(text(program.form, "GroupBox6", "feedbackLine"), QString());
}

void TestPrinting::thePrintPreviewShowsTheAddressBook() {
  WorkDir work;
  QVERIFY(work.ok());
  QVERIFY(!writeFixture().names.isEmpty());
  Program program;
  QVERIFY(start(program));
  click(program.form, "BitBtn31");
  int pages = 0;
  QString title;
  ModalWatcher watcher([&](QWidget* dialog) {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog);
    if (preview) {
      auto* widget = preview->findChild<QPrintPreviewWidget*>();
      if (widget) {
        widget->updatePreview();
        pages = widget->pageCount();
      }
      title = preview->windowTitle();
    }
    qobject_cast<QDialog*>(dialog)->reject();
  });
  click(program.form, "printContactsButton");
  QCOMPARE(watcher.names(), QStringList{QStringLiteral("printPreview")});
  QCOMPARE(pages, 1);
  QCOMPARE(title, QStringLiteral("Print preview: Address book"));
  // Nothing was printed, and nothing is said to have been.
  QCOMPARE(text(program.form, "GroupBox6", "feedbackLine"), QString());
}

void TestPrinting::backupAndExportSayWhereTheyWentAndTheFolderCanBeChosen() {
  WorkDir work;
  QVERIFY(work.ok());
  QVERIFY(!writeFixture().names.isEmpty());
  Program program;
  QVERIFY(start(program));
  click(program.form, "BitBtn31");
  const QString backup = QString::fromStdString(backupFileName(gui::today()));

  click(program.form, "BitBtn4");
  QCOMPARE(text(program.form, "GroupBox6", "feedbackLine"),
           QStringLiteral("Backup written: ") + work.file(backup));
  QVERIFY(QFile::exists(work.file(backup)));
  QVERIFY(text(program.form, "GroupBox6", "copiesFolderLabel").endsWith(work.path()));
  click(program.form, "BitBtn22");
  QCOMPARE(text(program.form, "GroupBox6", "feedbackLine"),
           QStringLiteral("Contacts exported: ") + work.file(QStringLiteral("address.csv")));

  // Another folder, chosen in the folder dialog.
  QVERIFY(QDir().mkdir(QStringLiteral("copies")));
  const QString copies = work.file(QStringLiteral("copies"));
  ModalWatcher choose([&](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    if (!files) return qobject_cast<QDialog*>(dialog)->reject();
    files->setDirectory(copies);
    static_cast<QDialog*>(files)->accept();
  });
  click(program.form, "copiesFolderButton");
  QCOMPARE(choose.names(), QStringList{QStringLiteral("copiesFolderDialog")});
  QCOMPARE(text(program.form, "GroupBox6", "copiesFolderLabel"),
           QStringLiteral("Backups and exports go to ") + copies);
  click(program.form, "BitBtn4");
  QCOMPARE(text(program.form, "GroupBox6", "feedbackLine"),
           QStringLiteral("Backup written: ") + copies + QLatin1Char('/') + backup);
  QCOMPARE(test::readFile(copies + QLatin1Char('/') + backup),
           test::readFile(QStringLiteral("info.alx")));
  click(program.form, "BitBtn22");
  QVERIFY(QFile::exists(copies + QStringLiteral("/address.csv")));
  QCOMPARE(choose.count(), 1);
}

void TestPrinting::aFailedCopySaysWhatBecameOfTheOldFile() {
  WorkDir work;
  QVERIFY(work.ok());
  QVERIFY(!writeFixture().names.isEmpty());
  Program program;
  QVERIFY(start(program));
  click(program.form, "BitBtn31");
  // A folder that went away after it was chosen: there was no old file.
  QVERIFY(QDir().mkdir(QStringLiteral("gone")));
  almanox::test::control<almanox::gui::ToolsView>(program.form, "GroupBox6")
      ->setCopiesFolder(work.file(QStringLiteral("gone")));
  QVERIFY(QDir().rmdir(QStringLiteral("gone")));
  ModalWatcher watcher(ModalWatcher::reject());
  click(program.form, "BitBtn22");
  QCOMPARE(watcher.count(), 1);
  const QString said = watcher.texts().value(0);
  QVERIFY2(said.startsWith(QLatin1String("The contacts were not exported.")), qPrintable(said));
  QVERIFY2(said.contains(QStringLiteral("in the folder \"") + work.file(QStringLiteral("gone"))),
           qPrintable(said));
  QVERIFY2(!said.contains(QLatin1String("previous file")), qPrintable(said));
  QCOMPARE(text(program.form, "GroupBox6", "feedbackLine"),
           QStringLiteral("The contacts were not exported."));
}

void TestPrinting::aTodoSaveSaysWhereItWent() {
  WorkDir work;
  QVERIFY(work.ok());
  QVERIFY(!writeFixture().names.isEmpty());
  Program program;
  QVERIFY(start(program));
  program.globals.store.currentTodo = 2;
  program.form.loadTodoEditor();
  auto* line = almanox::test::control<QWidget>(program.form, "GroupBox5")
                   ->findChild<QLabel*>("feedbackLine");
  QCOMPARE(line->text(), QString());
  almanox::test::control<QLineEdit>(program.form, "Edit29")
      ->setText(QStringLiteral("Πληρωμή ενοικίου, 2η"));
  click(program.form, "BitBtn9");
  QCOMPARE(line->text(),
           QStringLiteral("Entry 2 saved in ") + work.file(QStringLiteral("info.alx")));
  QVERIFY(test::readFile(QStringLiteral("info.alx")).contains(cp("Πληρωμή ενοικίου, 2η").c_str()));
  // Another entry shown: the line no longer speaks of it.
  program.globals.store.currentTodo = 1;
  program.form.loadTodoEditor();
  QCOMPARE(line->text(), QString());
}

ALMANOX_GUI_TEST_MAIN(TestPrinting)
#include "test_printing.moc"
