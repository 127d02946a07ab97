// Contacts in and out through the tools view, and the one-writer rule as a
// user meets it: a second window, almanox-cli beside a running window, and
// a data file changed under the window by another program.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "app/Unit1.h"
#include "contacts/transfer.h"
#include "contacts/vcard.h"
#include "gui_test_support.h"
#include "store/datafile.h"
#include "store/lock.h"
#include "ui/qt_text.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

void click(TForm1& form, const char* name) {
  QTest::mouseClick(almanox::test::control<QPushButton>(form, QLatin1String(name)), Qt::LeftButton);
}

// Answers the file dialog with `path` and each message box with the button
// named `button`.
ModalWatcher::Answer answer(const QString& path, const char* button) {
  return [path, button = QString::fromLatin1(button)](QWidget* dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
      // The name typed into the dialog's name box, then the dialog closed
      // with it (selectFile leaves the box alone while it has the focus).
      files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
      static_cast<QDialog*>(files)->done(QDialog::Accepted);
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(dialog);
    QPushButton* pressed = box ? box->findChild<QPushButton*>(button) : nullptr;
    if (pressed) {
      QTest::mouseClick(pressed, Qt::LeftButton);
    } else if (box && box->buttons().size() == 1) {
      box->buttons().front()->click();
    } else {
      qobject_cast<QDialog*>(dialog)->reject();
    }
  };
}

void writeTwoContacts() {
  Store store;
  test::putContact(store, test::contact("Καλαμοπούλου", "Ξανθή"));
  human second = test::contact("Thornquist", "Alva");
  second[8] = "6900000002";
  test::putContact(store, second);
  QVERIFY(test::writeInfoFile(store));
}

QString resultLine(TForm1& form) {
  // The tools view's own feedback line (other views have one too).
  return almanox::test::control<QWidget>(form, QStringLiteral("GroupBox6"))
      ->findChild<QLabel*>(QStringLiteral("feedbackLine"))
      ->text();
}

}  // namespace

class TestTransfer : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void exportButtonsWriteTheChosenFilesAndSaySo();
  void importShowsWhatItWouldAddAndAddsOnlyWhenToldTo();
  void secondWindowOnTheSameFileOpensReadOnlyOrQuits();
  void secondWindowNeverConvertsTheFile();
  void cliSaveFailsWhileTheWindowRuns();
  void fileChangedUnderTheWindowIsNotWrittenOver();
};

void TestTransfer::exportButtonsWriteTheChosenFilesAndSaySo() {
  WorkDir work;
  QVERIFY(work.ok());
  writeTwoContacts();
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  struct Case {
    const char* button;
    const char* file;
    const char* said;
  };
  for (const Case& c : {Case{"exportVcardButton", "out.vcf", "2 contact(s) written to "},
                        Case{"exportIcsButton", "out.ics", "0 to-do(s), with the birthdays"},
                        Case{"exportCsvRfcButton", "out.csv", "2 contact(s) written to "}}) {
    const QString path = work.file(QLatin1String(c.file));
    ModalWatcher watcher(answer(path, ""));
    click(program.form, c.button);
    QCOMPARE(watcher.names().value(0), QStringLiteral("transferFileDialog"));
    QVERIFY2(resultLine(program.form).startsWith(QLatin1String(c.said)),
             qPrintable(resultLine(program.form)));
    QVERIFY2(resultLine(program.form).endsWith(QDir::toNativeSeparators(path)),
             qPrintable(resultLine(program.form) + QLatin1String(" / ") + path));
    QVERIFY(QFile::exists(path));
  }
  vcard::ParsedFile parsed =
      vcard::parseCards(test::readFile(work.file(QStringLiteral("out.vcf"))).toStdString());
  QCOMPARE(static_cast<int>(parsed.cards.size()), 2);
  // A copy never goes onto the data file.
  const QByteArray before = test::readFile(QStringLiteral("info.alx"));
  ModalWatcher watcher(answer(work.file(QStringLiteral("info.alx")), ""));
  click(program.form, "exportVcardButton");
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), before);
  QCOMPARE(resultLine(program.form), QStringLiteral("Nothing was exported."));
}

void TestTransfer::importShowsWhatItWouldAddAndAddsOnlyWhenToldTo() {
  WorkDir work;
  QVERIFY(work.ok());
  writeTwoContacts();
  const QString file = work.file(QStringLiteral("phone.vcf"));
  QVERIFY(
      test::writeFile(file,
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ivanova;Olga;;;\r\nTEL;TYPE=cell:+7 1\r\n"
                      "NOTE:\xD0\x9C\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Thornquist;Alva;;;\r\n"
                      "TEL;TYPE=cell:6900000002\r\nEND:VCARD\r\n"));
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  const QByteArray before = test::readFile(QStringLiteral("info.alx"));
  {
    ModalWatcher watcher(answer(file, "importStop"));
    click(program.form, "importVcardButton");
    QCOMPARE(watcher.names(),
             (QStringList{QStringLiteral("transferFileDialog"), QStringLiteral("importPreview")}));
    QVERIFY2(watcher.texts().value(1).contains(QLatin1String("1 contact(s) would be added")),
             qPrintable(watcher.texts().value(1)));
    QVERIFY(watcher.texts().value(1).contains(QLatin1String("1 value(s) cannot be held")));
    QVERIFY(watcher.texts().value(1).contains(QLatin1String("1 contact(s) already held")));
    QCOMPARE(test::readFile(QStringLiteral("info.alx")), before);
    QCOMPARE(program.globals.store.contactCount, 2);
  }
  {
    ModalWatcher watcher(answer(file, "importGoOn"));
    click(program.form, "importVcardButton");
    QCOMPARE(program.globals.store.contactCount, 3);
    QVERIFY2(resultLine(program.form).startsWith(QLatin1String("1 contact(s) imported from")),
             qPrintable(resultLine(program.form)));
    Store saved;
    QVERIFY(loadDataFile("info.alx", saved).loaded());
    QCOMPARE(saved.contactCount, 3);
    int found = 0;
    for (int slot = 1; slot <= saved.contactCount; ++slot) {
      if (saved.contacts.field(slot, 1) == "Ivanova") found = slot;
    }
    QVERIFY(found > 0);
    QCOMPARE(std::string(saved.contacts.field(found, 8)), std::string("+7 1"));
    QVERIFY(saved.contacts.field(found, 19).empty());  // the Cyrillic note left out
  }
  {
    // Again: nothing to add, only a message saying why.
    const QByteArray once = test::readFile(QStringLiteral("info.alx"));
    ModalWatcher watcher(answer(file, ""));
    click(program.form, "importVcardButton");
    QCOMPARE(watcher.names().size(), 2);
    QVERIFY(watcher.texts().value(1).contains(QLatin1String("0 contacts would be added")));
    QCOMPARE(test::readFile(QStringLiteral("info.alx")), once);
    QCOMPARE(program.globals.store.contactCount, 3);
  }
}

void TestTransfer::secondWindowOnTheSameFileOpensReadOnlyOrQuits() {
  WorkDir work;
  QVERIFY(work.ok());
  writeTwoContacts();
  Program first;
  QVERIFY(first.start());
  QVERIFY(first.form.holdsDataFileLock());
  {
    Program second;
    {
      ModalWatcher watcher(ModalWatcher::clickButton("openReadOnly"));
      QVERIFY(second.start());
      QCOMPARE(watcher.names().value(0), QStringLiteral("alreadyOpen"));
      QVERIFY(watcher.texts().value(0).contains(
          QStringLiteral("already open on \"info.alx\" in another window (process %1)")
              .arg(QCoreApplication::applicationPid())));
    }
    QVERIFY(!second.form.holdsDataFileLock());
    QVERIFY(second.form.windowTitle().endsWith(QLatin1String(TForm1::kReadOnlyMark)));
    QCOMPARE(second.globals.store.contactCount, 2);  // it shows the data
    QVERIFY(!canWrite(second.globals.store));
    const QByteArray before = test::readFile(QStringLiteral("info.alx"));
    ModalWatcher refusal(ModalWatcher::reject());
    QVERIFY(!second.form.saveData());
    QCOMPARE(refusal.count(), 1);
    QVERIFY(refusal.texts().value(0).contains(QLatin1String("another window")));
    QCOMPARE(test::readFile(QStringLiteral("info.alx")), before);
  }
  {
    Program third;
    ModalWatcher watcher(ModalWatcher::clickButton("quit"));
    QVERIFY(third.start());
    QCOMPARE(watcher.names().value(0), QStringLiteral("alreadyOpen"));
    QTRY_VERIFY(!third.form.isVisible());
  }
  // The first window still holds the file and saves.
  QVERIFY(first.form.holdsDataFileLock());
  QVERIFY(first.form.saveData());
}

// Converting a file in another encoding rewrites it: not the business of a
// window that is not the file's writer.
void TestTransfer::secondWindowNeverConvertsTheFile() {
  WorkDir work;
  QVERIFY(work.ok());
  const QByteArray utf8 = QStringLiteral("01[    1 1]Αλεξίου\r\n").toUtf8();
  QVERIFY(test::writeFile(QStringLiteral("info.alx"), utf8));
  DataFileLock other;  // the first window, in effect
  QVERIFY(other.tryLock("info.alx").ok());
  Program program;
  ModalWatcher watcher([](QWidget* dialog) {
    if (auto* readOnly = dialog->findChild<QPushButton*>(QStringLiteral("openReadOnly"))) {
      QTest::mouseClick(readOnly, Qt::LeftButton);
    } else if (auto* yes = dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1"))) {
      QTest::mouseClick(yes, Qt::LeftButton);  // would say yes to a conversion
    } else {
      qobject_cast<QDialog*>(dialog)->reject();
    }
  });
  QVERIFY(program.start());
  QCOMPARE(watcher.names().value(0), QStringLiteral("alreadyOpen"));
  QVERIFY(!watcher.names().contains(QStringLiteral("Confirm")));
  QCOMPARE(test::readFile(QStringLiteral("info.alx")), utf8);
  QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden),
           (QStringList{"info.alx", "info.alx.lock"}));
  QVERIFY(!canWrite(program.globals.store));
}

void TestTransfer::cliSaveFailsWhileTheWindowRuns() {
  WorkDir work;
  QVERIFY(work.ok());
  writeTwoContacts();
  Program program;
  QVERIFY(program.start());
  QProcess cli;
  cli.setWorkingDirectory(work.path());
  cli.start(QStringLiteral(ALMANOX_CLI_PATH), {QStringLiteral("save")});
  QVERIFY(cli.waitForFinished(20000));
  QCOMPARE(cli.exitCode(), 1);
  const QString err = QString::fromUtf8(cli.readAllStandardError());
  QVERIFY2(err.contains(QLatin1String("The organiser is already open on \"info.alx\"")),
           qPrintable(err));
  QVERIFY(err.contains(QLatin1String("Nothing was written")));
  // Reading needs no lock.
  cli.start(QStringLiteral(ALMANOX_CLI_PATH), {QStringLiteral("stats")});
  QVERIFY(cli.waitForFinished(20000));
  QCOMPARE(cli.exitCode(), 0);
  QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()),
           QStringLiteral("contacts: 2\ntodos: 0\n"));
}

void TestTransfer::fileChangedUnderTheWindowIsNotWrittenOver() {
  WorkDir work;
  QVERIFY(work.ok());
  writeTwoContacts();
  Program program;
  QVERIFY(program.start());
  // Another program writes the file while the window runs.
  Store other;
  test::putContact(other, test::contact("Elsewhere", "Written"));
  QVERIFY(test::writeInfoFile(other));
  const QByteArray theirs = test::readFile(QStringLiteral("info.alx"));
  {
    ModalWatcher watcher(ModalWatcher::clickButton("keep"));
    QVERIFY(!program.form.saveData());
    QCOMPARE(watcher.names().value(0), QStringLiteral("dataFileChanged"));
    QCOMPARE(test::readFile(QStringLiteral("info.alx")), theirs);
    QCOMPARE(program.globals.store.contactCount, 2);  // still what it had
  }
  {
    ModalWatcher watcher(ModalWatcher::clickButton("reload"));
    QVERIFY(!program.form.saveData());
    QCOMPARE(watcher.names().value(0), QStringLiteral("dataFileChanged"));
    QCOMPARE(program.globals.store.contactCount, 1);
    QCOMPARE(QString::fromStdString(std::string(program.globals.store.contacts.field(1, 1))),
             QStringLiteral("Elsewhere"));
  }
  // Once read again, the window saves as before.
  ModalWatcher none(ModalWatcher::reject());
  QVERIFY(program.form.saveData());
  QCOMPARE(none.count(), 0);
}

ALMANOX_GUI_TEST_MAIN(TestTransfer)
#include "test_transfer.moc"
