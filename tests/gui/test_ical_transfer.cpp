// To-dos in and out through the tools view: the iCalendar import beside
// the vCard one, and the export saying which to-dos went out undated.

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "app/Unit1.h"
#include "gui_test_support.h"
#include "store/datafile.h"

using namespace almanox;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

void click(TForm1& form, const char* name) {
  QTest::mouseClick(almanox::test::control<QPushButton>(form, QLatin1String(name)), Qt::LeftButton);
}

// Answers the file dialog with `path` and each message box with the button
// named `button` (a box of one button: that one).
ModalWatcher::Answer answer(const QString& path, const char* button) {
  return [path, button = QString::fromLatin1(button)](QWidget* dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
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

QString resultLine(TForm1& form) {
  return almanox::test::control<QWidget>(form, QStringLiteral("GroupBox6"))
      ->findChild<QLabel*>(QStringLiteral("feedbackLine"))
      ->text();
}

human todo(const char* day, const char* month, const char* year, const char* what) {
  human r;
  r[1] = day;
  r[2] = month;
  r[3] = year;
  r[6] = "Call";
  r[7] = what;
  r[9] = "NO";
  r[20] = "01/01/2027 10:00:00";
  return r;
}

}  // namespace

class TestIcalTransfer : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void importIcsShowsWhatItWouldAddAndAddsOnlyWhenToldTo();
  void exportIcsNamesTheToDosThatWentOutWithoutADate();
};

void TestIcalTransfer::importIcsShowsWhatItWouldAddAndAddsOnlyWhenToldTo() {
  WorkDir work;
  QVERIFY(work.ok());
  Store start;
  test::putTodo(start, todo("24", "12", "2026", "Pay the rent"));
  QVERIFY(test::writeInfoFile(start));
  const QString file = work.file(QStringLiteral("tasks.ics"));
  QVERIFY(test::writeFile(
      file,
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tasks//EN\r\n"
      "BEGIN:VTODO\r\nUID:a\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Call the bank\r\n"
      "CATEGORIES:Call\r\nDUE;VALUE=DATE:20270115\r\nPRIORITY:1\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:b\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Pay the rent\r\n"
      "DUE;VALUE=DATE:20261224\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"));
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  // Beside the vCard import, in the same block.
  auto* vcard =
      almanox::test::control<QPushButton>(program.form, QStringLiteral("importVcardButton"));
  auto* ics = almanox::test::control<QPushButton>(program.form, QStringLiteral("importIcsButton"));
  QCOMPARE(ics->parentWidget(), vcard->parentWidget());
  QCOMPARE(ics->text(), QStringLiteral("Import iCalendar..."));
  QVERIFY(ics->isVisible());

  const QByteArray before = test::readFile(QStringLiteral("info.alx"));
  {
    ModalWatcher watcher(answer(file, "importStop"));
    click(program.form, "importIcsButton");
    QCOMPARE(watcher.names(),
             (QStringList{QStringLiteral("transferFileDialog"), QStringLiteral("importPreview")}));
    const QString text = watcher.texts().value(1);
    QVERIFY2(text.contains(QLatin1String("1 to-do(s) would be added")), qPrintable(text));
    QVERIFY(text.contains(QLatin1String("1 value(s) cannot be held")));
    QVERIFY(text.contains(QLatin1String("1 to-do(s) already held would be skipped")));
    QCOMPARE(test::readFile(QStringLiteral("info.alx")), before);
    QCOMPARE(program.globals.store.todoCount, 1);
  }
  {
    ModalWatcher watcher(answer(file, "importGoOn"));
    click(program.form, "importIcsButton");
    QVERIFY2(resultLine(program.form).startsWith(QLatin1String("1 to-do(s) imported from")),
             qPrintable(resultLine(program.form)));
    Store saved;
    QVERIFY(loadDataFile("info.alx", saved).loaded());
    QCOMPARE(saved.todoCount, 2);
    QCOMPARE(std::string(saved.todos.field(2, 7)), std::string("Call the bank"));
    QCOMPARE(std::string(saved.todos.field(2, 1)) + "/" + std::string(saved.todos.field(2, 2)),
             std::string("15/1"));
    QCOMPARE(program.globals.store.todoCount, 2);
  }
  {
    const QByteArray once = test::readFile(QStringLiteral("info.alx"));
    ModalWatcher watcher(answer(file, ""));
    click(program.form, "importIcsButton");
    QCOMPARE(watcher.names().size(), 2);
    QVERIFY2(watcher.texts().value(1).contains(QLatin1String("0 to-dos would be added")),
             qPrintable(watcher.texts().value(1)));
    QCOMPARE(test::readFile(QStringLiteral("info.alx")), once);
  }
}

void TestIcalTransfer::exportIcsNamesTheToDosThatWentOutWithoutADate() {
  WorkDir work;
  QVERIFY(work.ok());
  Store start;
  test::putTodo(start, todo("31", "2", "2027", "Impossible day"));
  test::putTodo(start, todo("6", "3", "", "Every year"));
  QVERIFY(test::writeInfoFile(start));
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  ModalWatcher watcher(answer(work.file(QStringLiteral("out.ics")), ""));
  click(program.form, "exportIcsButton");
  QCOMPARE(watcher.names().size(), 2);
  const QString text = watcher.texts().value(1);
  QVERIFY2(text.contains(QLatin1String("1 to-do(s) went out without a date")), qPrintable(text));
  QVERIFY(text.contains(QLatin1String("Impossible day (31/2/2027)")));
  QVERIFY(!text.contains(QLatin1String("Every year")));
}

QTEST_MAIN(TestIcalTransfer)
#include "test_ical_transfer.moc"
