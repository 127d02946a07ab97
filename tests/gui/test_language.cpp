// The interface language: every window walked in Greek and in English with
// the texts a user reads listed, so that any text left untranslated (or a
// Greek one left in the English interface) is named; the to-do types, which
// the file keeps in one language and the windows show in the other; the
// choice remembered for the next start, and the override.

#include <fcntl.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "app/tools_view.h"
#include "search/search_results_view.h"
#include "tests/gui/contact_test_support.h"
#include "ui/clock.h"
#include "ui/core_messages.h"
#include "ui/language.h"
#include "ui/qt_text.h"

using namespace almanox;
using almanox::test::click;
using almanox::test::control;
using almanox::test::editOf;
using almanox::test::englishWordIn;
using almanox::test::person;
using almanox::test::Program;
using almanox::test::type;
using almanox::test::WorkDir;

namespace {

bool hasGreekLetter(const QString& text) {
  for (QChar c : text) {
    if (c.script() == QChar::Script_Greek) return true;
  }
  return false;
}

// One text a user reads, and where.
struct Seen {
  QString where;
  QString text;
};

QString nameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                   : w->objectName();
}

// The texts of a window and of its visible controls: titles, captions,
// hints, placeholders, read-only texts, the items of a list and the headings
// and cells of a grid. What the user types is not among them.
void collect(QWidget* window, QList<Seen>& out) {
  auto add = [&out](const QWidget* w, const char* what, const QString& text) {
    if (!text.trimmed().isEmpty()) {
      out.push_back({nameOf(w->window()) + QLatin1Char('/') + nameOf(w) + QLatin1Char('.') +
                         QLatin1String(what),
                     text});
    }
  };
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    if (!w->isVisible()) continue;
    if (w->isWindow()) add(w, "title", w->windowTitle());
    add(w, "hint", w->toolTip());
    add(w, "name", w->accessibleName());
    if (auto* label = qobject_cast<QLabel*>(w)) add(w, "text", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) add(w, "text", button->text());
    if (auto* box = qobject_cast<QGroupBox*>(w)) add(w, "title", box->title());
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      add(w, "placeholder", edit->placeholderText());
      if (edit->isReadOnly()) add(w, "text", edit->text());
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
      add(w, "placeholder", memo->placeholderText());
      if (memo->isReadOnly()) add(w, "text", memo->toPlainText());
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < combo->count(); ++i) add(w, "item", combo->itemText(i));
      add(w, "text", combo->currentText());
    }
    if (auto* box = qobject_cast<QMessageBox*>(w)) add(w, "text", box->text());
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      QAbstractItemModel* model = view->model();
      if (!model) continue;
      for (int c = 0; c < model->columnCount(); ++c) {
        add(w, "heading", model->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < std::min(model->rowCount(), 20); ++r) {
          add(w, "cell", model->data(model->index(r, c)).toString());
        }
      }
    }
  }
}

void collectShownWindows(QList<Seen>& out) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) collect(window, out);
  }
}

// The texts of the fixture's data, which are the user's and stay as typed.
const QStringList kDataWords = {QStringLiteral("Παπαδόπουλος"), QStringLiteral("Ελένη"),
                                QStringLiteral("Κύμα"),         QStringLiteral("Λογίστρια"),
                                QStringLiteral("Δημητρίου"),    QStringLiteral("Νίκος"),
                                QStringLiteral("Ενοίκιο"),      QStringLiteral("Οδοντίατρος")};

// Lists the texts of `seen` left in the other language: in Greek a Latin
// word of the interface, in English a Greek word that is not data.
QStringList leftUntranslated(const QList<Seen>& seen, Language shown,
                             const QSet<QString>& allowedPlaces = {}) {
  // The file dialog lists the system's folders by their names, with their
  // dates in the system's own form.
  static const QRegularExpression fileDialog(QStringLiteral("^copiesFolderDialog/"));
  static const QRegularExpression systemDate(
      QStringLiteral("^\\d{1,2} [A-Za-z]{3} \\d{4} \\d\\d:\\d\\d:\\d\\d$"));
  QStringList out;
  for (const Seen& s : seen) {
    if (allowedPlaces.contains(s.where)) continue;
    if (fileDialog.match(s.where).hasMatch() &&
        (s.where.contains(QLatin1String("/sidebar.")) || systemDate.match(s.text).hasMatch())) {
      continue;
    }
    if (shown == Language::greek) {
      const QString word = englishWordIn(s.text);
      if (!word.isEmpty()) out << s.where + QStringLiteral(": \"") + s.text + QLatin1Char('"');
    } else {
      QString text = s.text;
      for (const QString& data : kDataWords) text.remove(data);
      if (hasGreekLetter(text)) out << s.where + QStringLiteral(": \"") + s.text + QLatin1Char('"');
    }
  }
  out.removeDuplicates();
  return out;
}

// Records what every modal dialog shows, then answers it "No" (or closes
// it). The message window is read once its contact text has come.
test::ModalWatcher::Answer recordAndClose(QList<Seen>& seen) {
  return [&seen](QWidget* dialog) {
    if (dialog->objectName() == QLatin1String("contactmessage")) {
      auto* text = dialog->findChild<QPlainTextEdit*>(QStringLiteral("RichEdit1"));
      QDeadlineTimer deadline(10000);
      while (!deadline.hasExpired() && (text->toPlainText().isEmpty() ||
                                        text->toPlainText().endsWith(QLatin1String("...")))) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      }
    }
    collect(dialog, seen);
    // Unsaved work is let go, so that the walk goes on.
    if (auto* discard = dialog->findChild<QPushButton*>(QStringLiteral("discardButton"))) {
      QTest::mouseClick(discard, Qt::LeftButton);
    } else if (auto* no = dialog->findChild<QPushButton*>(QStringLiteral("BitBtn2"))) {
      QTest::mouseClick(no, Qt::LeftButton);
    } else {
      qobject_cast<QDialog*>(dialog)->reject();
    }
  };
}

// Restores an environment variable when it goes.
class Env {
 public:
  Env(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = std::string(old);
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~Env() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

QString todoType(const Store& store, int slot) {
  return gui::fromTable(store.todos.field(slot, 6));
}

QTableView* todoGrid(TForm1& form) { return control<QTableView>(form, "StringGrid3"); }

QString todoCell(TForm1& form, int row, int column) {
  QAbstractItemModel* model = todoGrid(form)->model();
  return model->data(model->index(row, column)).toString();
}

void openTodo(TForm1& form, int row) {
  click(form, "BitBtn33");
  QTableView* grid = todoGrid(form);
  const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class TestLanguage : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void everyWindowInTheLanguageShown_data();
  void everyWindowInTheLanguageShown();
  void messagesOfTheCoreInGreek();
  void refusalOfTheCoreInGreek();
  void coreMessages_data();
  void coreMessages();
  void failedSaveInGreek();
  void statusLineInGreek();
  void otherEncodingInGreek();
  void todoTypeShownInTheOtherLanguage_data();
  void todoTypeShownInTheOtherLanguage();
  void typePickedInGreekIsStoredInEnglish();
  void searchLinesInGreek();
  void choiceRememberedAndOverridden();
  void choiceThatCannotBeRemembered();
  void systemLanguage_data();
  void systemLanguage();
  void datesInTheLanguageShown();
  void datePickerShowsTheWholeDate();
  void importPreviewInGreek();
  void feedbackLinesFollowTheSwitch();
  void greekTextsFit();
  void printedInGreek();

 private:
  void writeFixture();

  std::unique_ptr<WorkDir> work_;
};

void TestLanguage::init() {
  work_ = std::make_unique<WorkDir>();
  QVERIFY(work_->ok());
  QFile::remove(gui::languageSettingsPath());
}

void TestLanguage::cleanup() {
  work_.reset();
  QFile::remove(gui::languageSettingsPath());
}

// Two contacts with today's birthday and name day, and two to-dos, one due
// today and one overdue: three obligations today, so that the reminder
// comes up at the start.
void TestLanguage::writeFixture() {
  const Date today = gui::today();
  const std::string day = std::to_string(today.day), month = std::to_string(today.month);
  Store store;
  test::putContact(store, person({{1, "Παπαδόπουλος"},
                                  {2, "Ελένη"},
                                  {6, "2101234567"},
                                  {8, "6941234567"},
                                  {10, day},
                                  {11, month},
                                  {12, "1980"},
                                  {15, "Κύμα"},
                                  {16, "Λογίστρια"}}));
  test::putContact(store, person({{1, "Δημητρίου"}, {2, "Νίκος"}, {13, day}, {14, month}}));
  human due = person(
      {{1, day}, {2, month}, {3, "2026"}, {4, "9"}, {5, "30"}, {6, "Payment"}, {7, "Ενοίκιο"}});
  test::putTodo(store, due);
  const std::string earlier = std::to_string(today.month == 1 ? 1 : today.month - 1);
  human overdue = person({{1, "1"},
                          {2, earlier},
                          {3, "2026"},
                          {6, "Meeting"},
                          {7, "Οδοντίατρος"},
                          {8, "Δημητρίου Νίκος"},
                          {9, "NO"}});
  test::putTodo(store, overdue);
  QVERIFY(test::writeInfoFile(store));
}

void TestLanguage::everyWindowInTheLanguageShown_data() {
  QTest::addColumn<QByteArray>("start");
  QTest::addColumn<QString>("button");  // the language button pressed first, if any
  QTest::addColumn<int>("shown");
  QTest::newRow("started in Greek") << QByteArray("el") << QString() << int(Language::greek);
  QTest::newRow("switched to Greek") << QByteArray("en") << "BitBtn14" << int(Language::greek);
  QTest::newRow("started in English") << QByteArray("en") << QString() << int(Language::english);
  QTest::newRow("switched back to English")
      << QByteArray("el") << "BitBtn1" << int(Language::english);
}

void TestLanguage::everyWindowInTheLanguageShown() {
  QFETCH(QByteArray, start);
  QFETCH(QString, button);
  QFETCH(int, shown);
  const Language language = static_cast<Language>(shown);
  writeFixture();
  Env override("ALMANOX_LANGUAGE", start.constData());
  QList<Seen> seen;
  test::ModalWatcher watcher(recordAndClose(seen));
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  almanox::test::control<QTimer>(form, "Timer1")->stop();
  // The reminder came up at the start.
  QCOMPARE(watcher.names().value(0), QStringLiteral("allert"));
  if (!button.isEmpty()) {
    click(form, "BitBtn31");
    click(form, button.toLatin1().constData());
    // What came before the switch was in the other language.
    seen.clear();
  }

  // Every view, with something in it.
  auto look = [&] { collectShownWindows(seen); };
  look();
  click(form, "BitBtn27");
  test::doubleClickRow(form, 0);
  look();
  click(form, "BitBtn17");  // delete: the confirmation, answered "No"
  // A spelling the code page lacks, then unsaved work left behind.
  click(form, "BitBtn27");
  test::doubleClickRow(form, 0);
  type(editOf(form, 3), QStringLiteral("Οδός ü 5"));
  click(form, "BitBtn3");
  type(editOf(form, 10), QStringLiteral("45"));
  click(form, "BitBtn3");
  click(form, "BitBtn33");
  look();
  openTodo(form, 1);
  look();
  click(form, "BitBtn34");
  look();
  click(form, "BitBtn32");
  click(form, "BitBtn15");
  look();
  click(form, "BitBtn23");
  look();
  type(control<QLineEdit>(form, "Edit34"), QStringLiteral("Δημητρίου"));
  click(form, "BitBtn16");
  look();
  type(control<QLineEdit>(form, "Edit34"), QStringLiteral("zzz"));
  click(form, "BitBtn16");
  look();
  click(form, "BitBtn31");
  look();
  click(form, "BitBtn26");
  look();
  // The sync, with no server set.
  click(form, "syncButton");
  QTRY_VERIFY(!control<QLabel>(form, "syncResult")->text().isEmpty());
  look();
  // Qt's own dialogs: the folder chooser and the print preview.
  click(form, "copiesFolderButton");
  click(form, "printContactsButton");
  click(form, "BitBtn20");  // the reminder again
  click(form, "BitBtn29");  // the news: the site does not answer
  look();
  click(form, "BitBtn37");  // the message window
  // A message box of the contact editor, with Qt's button.
  click(form, "BitBtn28");
  QTest::mouseClick(control<QAbstractButton>(form, "BitBtn36"), Qt::LeftButton);
  // And the window collapsed to the bar, with the status line.
  click(form, "BitBtn35");
  look();

  QVERIFY(watcher.count() >= 5);
  QVERIFY(watcher.names().contains(QStringLiteral("copiesFolderDialog")));
  QVERIFY(watcher.names().contains(QStringLiteral("printPreview")));
  for (const char* question : {"SpellingOffer", "DateQuestion", "LeaveQuestion"}) {
    QVERIFY2(watcher.names().contains(QLatin1String(question)), question);
  }
  QVERIFY(seen.size() > 100);
  const QStringList left = leftUntranslated(seen, language, {});
  QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("\n") + left.join(QLatin1Char('\n'))));

  // Spot checks that the walk saw what it should.
  QStringList texts;
  for (const Seen& s : seen) texts << QString(s.text).remove(QLatin1Char('&'));
  if (language == Language::greek) {
    QVERIFY(texts.contains(QStringLiteral(" Έχετε 3 υποχρεώσεις σήμερα!")));
    QVERIFY(texts.contains(QStringLiteral("Εντάξει")));  // Qt's own button
    QVERIFY(texts.contains(QStringLiteral("Ναι")));
  } else {
    QVERIFY(texts.contains(QStringLiteral(" You have 3 obligations Today!")));
    QVERIFY(texts.contains(QStringLiteral("OK")));
  }
}

// A data file that is a folder: the organiser starts read-only and says why,
// the core's message in the language shown.
void TestLanguage::messagesOfTheCoreInGreek() {
  QVERIFY(QDir().mkdir(QString::fromLatin1(kDataFileName)));
  Env override("ALMANOX_LANGUAGE", "el");
  test::ModalWatcher watcher(test::ModalWatcher::reject());
  Program program;
  QVERIFY(program.start());
  QCOMPARE(watcher.count(), 1);
  const QString text = watcher.texts().value(0);
  QCOMPARE(text, QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του \"info.alx\": είναι φάκελος, "
                                "όχι αρχείο. Το ημερολόγιο είναι μόνο για ανάγνωση: τίποτα δεν "
                                "αποθηκεύεται, δεν διαγράφεται, δεν αντιγράφεται και δεν "
                                "εξάγεται, μέχρι να ξεκινήσει ξανά με αρχείο που μπορεί να "
                                "διαβάσει."));
  QVERIFY(program.form.windowTitle().endsWith(QStringLiteral(" [μόνο ανάγνωση]")));
}

// A data file its owner may not write: the save is refused, and the core's
// sentence and its reason are in Greek. The reason is the one this user
// meets: the system refuses an ordinary user ("permission denied"), while
// root, whom the system lets write, is stopped by the program's own look at
// the permission bits.
void TestLanguage::failedSaveInGreek() {
  Store store;
  test::putContact(store, person({{1, "Βλάχου"}, {2, "Ελένη"}}));
  QVERIFY(test::writeInfoFile(store));
  QVERIFY(QFile::setPermissions(QString::fromLatin1(kDataFileName), QFile::ReadOwner));
  const int probe = ::open(kDataFileName, O_WRONLY);
  const int refusal = probe < 0 ? errno : 0;
  if (probe >= 0) ::close(probe);
  QVERIFY2(refusal == 0 || refusal == EACCES, std::strerror(refusal));
  const QString reason = refusal == EACCES
                             ? QStringLiteral("Δεν επιτρέπεται η πρόσβαση")
                             : QStringLiteral("τα δικαιώματά του δεν επιτρέπουν εγγραφή");
  Env override("ALMANOX_LANGUAGE", "el");
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn27");
  test::doubleClickRow(program.form, 0);
  test::ModalWatcher watcher(test::ModalWatcher::reject());
  click(program.form, "BitBtn3");
  QTRY_COMPARE(watcher.count(), 1);
  const QString text = watcher.texts().value(0);
  QVERIFY2(text.startsWith(QStringLiteral("Οι αλλαγές σας δεν αποθηκεύτηκαν.\nΔεν ήταν δυνατή η "
                                          "αποθήκευση του \"info.alx\" στον φάκελο")),
           qPrintable(text));
  QVERIFY2(text.endsWith(QStringLiteral("το αρχείο είναι μόνο για ανάγνωση (") + reason +
                         QStringLiteral("). Το προηγούμενο αρχείο έμεινε όπως ήταν.")),
           qPrintable(text));
  QVERIFY2(englishWordIn(text).isEmpty(), qPrintable(text));
  QFile::setPermissions(QString::fromLatin1(kDataFileName), QFile::ReadOwner | QFile::WriteOwner);
}

// The status line after a switch to Greek: each number in its place, the
// contact shown before the number of contacts.
void TestLanguage::statusLineInGreek() {
  Store store;
  for (const char* name : {"Αλεξίου", "Βλάχου", "Γεωργίου"}) {
    test::putContact(store, person({{1, name}}));
  }
  test::putTodo(store, person({{1, "5"}, {2, "3"}, {3, "2027"}, {6, "Call"}, {7, "Γιατρός"}}));
  test::putTodo(store, person({{1, "6"}, {2, "3"}, {3, "2027"}, {6, "Call"}, {7, "Οδοντίατρος"}}));
  QVERIFY(test::writeInfoFile(store));
  Env override("ALMANOX_LANGUAGE", "en");
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  click(program.form, "BitBtn14");
  click(program.form, "BitBtn27");
  test::doubleClickRow(program.form, 0);
  QCOMPARE(program.globals.store.currentContact, 1);
  QCOMPARE(control<QLabel>(program.form, "Label34")->text(),
           QStringLiteral(" Επαφή:1/3  Εργασία:0/2"));
}

void TestLanguage::coreMessages_data() {
  QTest::addColumn<QString>("english");
  QTest::addColumn<QString>("greek");
  QTest::newRow("read, with the system's reason")
      << "Could not read \"a%1b.alx\": Permission denied."
      << "Δεν ήταν δυνατή η ανάγνωση του \"a%1b.alx\": Δεν επιτρέπεται η πρόσβαση.";
  QTest::newRow("unread lines, both kinds")
      << "3 lines of info.alx could not be read (first: line 7); 1 line gave a field that a "
         "later line gives again (the later value was loaded). Everything else was loaded; "
         "those lines were added to info.alx.unread before anything is saved."
      << "Δεν ήταν δυνατή η ανάγνωση: 3 γραμμές του info.alx (πρώτη: η γραμμή 7)· 1 γραμμή έδωσε "
         "πεδίο που δίνει ξανά μια επόμενη γραμμή (φορτώθηκε η επόμενη τιμή). Όλα τα άλλα "
         "φορτώθηκαν· οι γραμμές αυτές προστέθηκαν στο info.alx.unread πριν αποθηκευτεί "
         "οτιδήποτε.";
  QTest::newRow("a sync's summary, cut short")
      << "Synced: 3 sent, 2 fetched, 0 merged, 1 conflicts (both kept); not finished: The sync "
         "was cancelled; the next sync finishes it."
      << "Συγχρονισμός: 3 στάλθηκαν, 2 λήφθηκαν, 0 ενώθηκαν, 1 συγκρούσεις (κρατήθηκαν και οι "
         "δύο)· δεν ολοκληρώθηκε: Ο συγχρονισμός ακυρώθηκε· ο επόμενος συγχρονισμός θα τον "
         "ολοκληρώσει.";
  QTest::newRow("a sync's summary, done") << "Synced: 1 sent, 0 fetched, 0 merged."
                                          << "Συγχρονισμός: 1 στάλθηκαν, 0 λήφθηκαν, 0 ενώθηκαν.";
  QTest::newRow("a report of several lines, line by line")
      << "contacts: sent 1, fetched 0, merged 0, deleted here 0, deleted on the server 0, "
         "conflicts 0\n  stopped: The sync was cancelled; the next sync finishes it.\n5 requests; "
         "not everything is in sync.\n"
      << "επαφές: στάλθηκαν 1, λήφθηκαν 0, ενώθηκαν 0, διαγράφηκαν εδώ 0, διαγράφηκαν στον "
         "διακομιστή 0, συγκρούσεις 0\n  σταμάτησε: Ο συγχρονισμός ακυρώθηκε· ο επόμενος "
         "συγχρονισμός θα τον ολοκληρώσει.\n5 αιτήματα· δεν είναι όλα συγχρονισμένα.\n";
  QTest::newRow("what a hostile server made the sync refuse")
      << "  held back: The item \"../other/c.vcf\" lies outside the collection "
         "http://127.0.0.1:5232/home/book/; it is skipped.\n  stopped: The server's answer "
         "lists more than 100000 items, more than the sync takes from one answer. (the answer "
         "to REPORT http://127.0.0.1:5232/home/book/)\n"
      << "  κρατήθηκε πίσω: Το στοιχείο \"../other/c.vcf\" βρίσκεται έξω από τη συλλογή "
         "http://127.0.0.1:5232/home/book/· παραλείπεται.\n  σταμάτησε: Η απάντηση του "
         "διακομιστή αναφέρει περισσότερα από 100000 στοιχεία, περισσότερα απ' όσα δέχεται ο "
         "συγχρονισμός από μία απάντηση. (η απάντηση στο REPORT "
         "http://127.0.0.1:5232/home/book/)\n";
  QTest::newRow("a message of no known form stays") << "Something else happened."
                                                    << "Something else happened.";
  QTest::newRow("a piece with no translation stays")
      << "Could not read \"x\": a reason nobody wrote down."
      << "Δεν ήταν δυνατή η ανάγνωση του \"x\": a reason nobody wrote down.";
}

// The core's messages, taken apart into the forms the core builds them
// from; what the user or the system filled in is kept as it is, "%1" in a
// file's name too.
void TestLanguage::coreMessages() {
  QFETCH(QString, english);
  QFETCH(QString, greek);
  gui::installLanguage(Language::greek);
  QCOMPARE(gui::translatedCoreMessage(english), greek);
  gui::installLanguage(Language::english);
  QCOMPARE(gui::translatedCoreMessage(english), english);
}

// A data file written in UTF-8: the question whether to convert it, and what
// came of it, are Greek.
void TestLanguage::otherEncodingInGreek() {
  Store store;
  test::putContact(store, person({{1, "Βλάχου"}, {2, "Ελένη"}}));
  QVERIFY(test::writeInfoFile(store));
  const QByteArray cp1253 = test::readFile(QString::fromLatin1(kDataFileName));
  QVERIFY(test::writeFile(QString::fromLatin1(kDataFileName),
                          QByteArray::fromStdString(cp1253::toUtf8(cp1253.toStdString()))));
  Env override("ALMANOX_LANGUAGE", "el");
  QList<Seen> seen;
  test::ModalWatcher watcher([&seen](QWidget* dialog) {
    collect(dialog, seen);
    // Yes to the conversion, then OK to what came of it.
    if (auto* yes = dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1"))) {
      QTest::mouseClick(yes, Qt::LeftButton);
    } else {
      qobject_cast<QDialog*>(dialog)->accept();
    }
  });
  Program program;
  QVERIFY(program.start());
  QVERIFY(watcher.count() >= 2);
  QCOMPARE(watcher.names().value(0), QStringLiteral("Confirm"));
  QCOMPARE(gui::fromTable(program.globals.store.contacts.field(1, 1)), QStringLiteral("Βλάχου"));
  const QStringList left = leftUntranslated(seen, Language::greek);
  QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
}

// A character the code page cannot hold, typed into a new contact: the
// core's refusal, with the field's caption and the window's own sentence.
void TestLanguage::refusalOfTheCoreInGreek() {
  QVERIFY(test::writeInfoFile(Store()));
  Env override("ALMANOX_LANGUAGE", "el");
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn28");
  test::typeKeys(editOf(program.form, 1), QStringLiteral("Γιάννης \u263A"));
  test::ModalWatcher watcher(test::ModalWatcher::reject());
  click(program.form, "BitBtn3");
  QCOMPARE(watcher.count(), 1);
  const QString text = watcher.texts().value(0);
  QVERIFY2(text.startsWith(QStringLiteral("Επώνυμο/Όνομα: Ο χαρακτήρας \"\u263A\" (U+263A) δεν "
                                          "μπορεί να αποθηκευτεί: το ημερολόγιο κρατά τα κείμενά "
                                          "του στην ελληνική κωδικοσελίδα 1253, που δεν έχει "
                                          "τέτοιον χαρακτήρα.")),
           qPrintable(text));
  QVERIFY2(englishWordIn(text).isEmpty(), qPrintable(text));
}

void TestLanguage::todoTypeShownInTheOtherLanguage_data() {
  QTest::addColumn<QByteArray>("language");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("switched");  // shown after a switch of language
  QTest::newRow("English type in Greek") << QByteArray("el") << "Meeting"
                                         << "Συνάντηση"
                                         << "Meeting";
  QTest::newRow("Greek type in English") << QByteArray("en") << "Πληρωμή"
                                         << "Payment"
                                         << "Πληρωμή";
  QTest::newRow("English type in English") << QByteArray("en") << "Call"
                                           << "Call"
                                           << "Τηλεφώνημα";
  QTest::newRow("Greek type in Greek") << QByteArray("el") << "Προθεσμία"
                                       << "Προθεσμία"
                                       << "Deadline";
  QTest::newRow("own word in Greek") << QByteArray("el") << "Birthday party"
                                     << "Birthday party"
                                     << "Birthday party";
  QTest::newRow("own word in English") << QByteArray("en") << "Γάμος"
                                       << "Γάμος"
                                       << "Γάμος";
  QTest::newRow("other letters make the user's own word") << QByteArray("el") << "meeting"
                                                          << "meeting"
                                                          << "meeting";
}

// The list, the editor and the search show the type in the language shown;
// saving the entry unchanged keeps the stored type as it was.
void TestLanguage::todoTypeShownInTheOtherLanguage() {
  QFETCH(QByteArray, language);
  QFETCH(QString, stored);
  QFETCH(QString, shown);
  QFETCH(QString, switched);
  Store store;
  const Date today = gui::today();
  test::putTodo(store, person({{1, std::to_string(today.day % 28 + 1)},
                               {2, std::to_string(today.month % 12 + 1)},
                               {3, "2027"},
                               {6, stored.toStdString()},
                               {7, "Τεστ"}}));
  QVERIFY(test::writeInfoFile(store));
  Env override("ALMANOX_LANGUAGE", language.constData());
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;

  click(form, "BitBtn33");
  QCOMPARE(todoCell(form, 0, 2), shown);
  openTodo(form, 0);
  QCOMPARE(control<QComboBox>(form, "ComboBox1")->currentText(), shown);
  click(form, "BitBtn9");
  QCOMPARE(todoType(*test::readBack(), 1), stored);

  // The word search's line names the type in the language shown too.
  click(form, "BitBtn32");
  type(control<QLineEdit>(form, "Edit34"), QStringLiteral("Τεστ"));
  click(form, "BitBtn16");
  auto* results = control<QTableWidget>(form, "StringGrid2");
  QCOMPARE(results->rowCount(), 1);
  QVERIFY2(results->item(0, 0)->text().contains(QLatin1Char(' ') + shown + QLatin1Char(':')),
           qPrintable(results->item(0, 0)->text()));

  // A switch of language shows it in the other one, in the list and in the
  // editor that holds it, and a save still keeps it as it was.
  const bool greek = language == "el";
  click(form, "BitBtn31");
  click(form, greek ? "BitBtn1" : "BitBtn14");
  QCOMPARE(todoCell(form, 0, 2), switched);
  QCOMPARE(control<QComboBox>(form, "ComboBox1")->currentText(), switched);
  openTodo(form, 0);
  click(form, "BitBtn9");
  QCOMPARE(todoType(*test::readBack(), 1), stored);
}

// A type picked from the Greek list, or typed by its Greek name, is stored
// by its English name, so that the file is the same in both languages.
void TestLanguage::typePickedInGreekIsStoredInEnglish() {
  Store store;
  QVERIFY(test::writeInfoFile(store));
  Env override("ALMANOX_LANGUAGE", "el");
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn34");
  auto* types = control<QComboBox>(form, "ComboBox1");
  QCOMPARE(types->count(), 6);
  QCOMPARE(types->itemText(3), QStringLiteral("Τηλεφώνημα"));

  types->setCurrentIndex(3);
  click(form, "BitBtn9");
  click(form, "BitBtn34");
  types->setEditText(QStringLiteral("Υπενθύμιση"));
  click(form, "BitBtn9");
  click(form, "BitBtn34");
  types->setEditText(QStringLiteral("Δικό μου"));
  click(form, "BitBtn9");

  auto saved = test::readBack();
  QCOMPARE(saved->todoCount, 3);
  QCOMPARE(todoType(*saved, 1), QStringLiteral("Call"));
  QCOMPARE(todoType(*saved, 2), QStringLiteral("Reminder"));
  QCOMPARE(todoType(*saved, 3), QStringLiteral("Δικό μου"));
  click(form, "BitBtn33");
  QCOMPARE(todoCell(form, 0, 2), QStringLiteral("Τηλεφώνημα"));
}

// Each kind of line the searches write, shown in Greek: the searches' words
// and the to-do's type translated, the record's own texts as they are; a
// line of no known form stays as the search wrote it.
void TestLanguage::searchLinesInGreek() {
  Store store;
  test::putContact(store, person({{1, "Βλάχου"},
                                  {2, "Ελένη"},
                                  {10, "5"},
                                  {11, "3"},
                                  {12, "1970"},
                                  {13, "21"},
                                  {14, "5"}}));
  test::putTodo(
      store,
      person({{1, "5"}, {2, "3"}, {3, "2027"}, {6, "Call"}, {7, "Γιατρός"}, {8, "Βλάχου Ελένη"}}));
  QVERIFY(test::writeInfoFile(store));
  Env override("ALMANOX_LANGUAGE", "el");
  Program program;
  QVERIFY(program.start());
  Store& shown = program.globals.store;
  const std::vector<std::pair<std::string, QString>> lines = {
      {"5/3/1970 Birthday:Βλάχου Ελένη", "5/3/1970 Γενέθλια:Βλάχου Ελένη"},
      {"21/5         Nameday:Βλάχου Ελένη", "21/5         Γιορτή:Βλάχου Ελένη"},
      {"Contact:Βλάχου Ελένη", "Επαφή:Βλάχου Ελένη"},
      {"21/5         Nameday (calendar):Βλάχου Ελένη - 3 days after Easter",
       "21/5         Γιορτή (εορτολόγιο):Βλάχου Ελένη - 3 ημέρες μετά το Πάσχα"},
      {"21/5         Nameday (calendar):Βλάχου Ελένη - 23/4, or Easter Monday when 23/4 falls on "
       "or before Easter Sunday",
       "21/5         Γιορτή (εορτολόγιο):Βλάχου Ελένη - 23/4, ή Δευτέρα του Πάσχα όταν η 23/4 "
       "πέφτει την Κυριακή του Πάσχα ή νωρίτερα"},
      {"something else:Βλάχου Ελένη", "something else:Βλάχου Ελένη"},
  };
  const std::vector<std::pair<std::string, QString>> todoLines = {
      {"5/3/2027 Call:Γιατρός-Βλάχου Ελένη", "5/3/2027 Τηλεφώνημα:Γιατρός-Βλάχου Ελένη"},
      {"5/3/2027 To Do:Call Γιατρός Βλάχου Ελένη",
       "5/3/2027 Εργασία:Τηλεφώνημα Γιατρός Βλάχου Ελένη"},
      {" To Do :5/3/2027 Call:Γιατρός Βλάχου Ελένη",
       " Εργασία :5/3/2027 Τηλεφώνημα:Γιατρός Βλάχου Ελένη"},
  };
  clearSearchResults(shown);
  QStringList expected;
  for (const auto& [text, greek] : lines) {
    addSearchResult(shown, seearch{1, 1, cp1253::fromUtf8(text).bytes, "", ""});
    expected << greek;
  }
  for (const auto& [text, greek] : todoLines) {
    addSearchResult(shown, seearch{2, 1, cp1253::fromUtf8(text).bytes, "", ""});
    expected << greek;
  }
  program.form.GroupBox3()->showResults();
  auto* grid = control<QTableWidget>(program.form, "StringGrid2");
  QStringList seen;
  for (int row = 0; row < grid->rowCount(); ++row) seen << grid->item(row, 0)->text();
  QCOMPARE(seen, expected);
  QCOMPARE(control<QLineEdit>(program.form, "Edit23")->text(),
           QStringLiteral("  9 αποτελέσματα βρέθηκαν"));

  // Switched to English, the same rows read as the searches wrote them.
  click(program.form, "BitBtn31");
  click(program.form, "BitBtn1");
  seen.clear();
  for (int row = 0; row < grid->rowCount(); ++row) seen << grid->item(row, 0)->text();
  QStringList english;
  for (const auto& line : lines) english << QString::fromStdString(line.first);
  for (const auto& line : todoLines) english << QString::fromStdString(line.first);
  QCOMPARE(seen, english);
  QCOMPARE(control<QLineEdit>(program.form, "Edit23")->text(), QStringLiteral("  9 Results found"));
}

void TestLanguage::choiceRememberedAndOverridden() {
  QVERIFY(test::writeInfoFile(Store()));
  Env noOverride("ALMANOX_LANGUAGE", nullptr);
  const QStringList greekTitle = {
      QStringLiteral("Portable Almanox Έκδ.: 3.31 - Κυκλοφορία "
                     "18/01/2010")};
  const QString englishTitle = QStringLiteral("Portable Almanox Ver: 3.31 - Released 18/01/2010");
  {
    // A first start follows the system's language.
    QVERIFY(!gui::rememberedLanguage());
    Program program;
    QVERIFY(program.start());
    QCOMPARE(gui::installedLanguage(), gui::systemLanguage());
    click(program.form, "BitBtn31");
    click(program.form, "BitBtn14");
    QCOMPARE(program.form.windowTitle(), greekTitle.first());
  }
  QFile settings(gui::languageSettingsPath());
  QVERIFY(settings.open(QIODevice::ReadOnly));
  QCOMPARE(settings.readAll(), QByteArray("language=el\n"));
  settings.close();
  {
    Program program;
    QVERIFY(program.start());
    QCOMPARE(program.form.windowTitle(), greekTitle.first());
    click(program.form, "BitBtn28");
    QCOMPARE(control<QLabel>(program.form, "Label1")->text(), QStringLiteral("Επώνυμο/Όνομα"));
    click(program.form, "BitBtn31");
    QCOMPARE(control<QAbstractButton>(program.form, "BitBtn14")->text().remove(QLatin1Char('&')),
             QStringLiteral("Αλλαγή γλώσσας στα Ελληνικά"));
  }
  {
    Env override("ALMANOX_LANGUAGE", "en");
    Program program;
    QVERIFY(program.start());
    QCOMPARE(program.form.windowTitle(), englishTitle);
    click(program.form, "BitBtn28");
    QCOMPARE(control<QLabel>(program.form, "Label1")->text(), QStringLiteral("Name Last/First"));
  }
  {
    // An override the program does not know is ignored.
    Env override("ALMANOX_LANGUAGE", "de");
    Program program;
    QVERIFY(program.start());
    QCOMPARE(program.form.windowTitle(), greekTitle.first());
    click(program.form, "BitBtn31");
    click(program.form, "BitBtn1");
  }
  QCOMPARE(gui::rememberedLanguage(), std::optional<Language>(Language::english));
  {
    Env override("ALMANOX_LANGUAGE", "el");
    Program program;
    QVERIFY(program.start());
    QCOMPARE(program.form.windowTitle(), greekTitle.first());
  }
  {
    // A settings file this program did not write is read as no choice.
    QVERIFY(test::writeFile(gui::languageSettingsPath(), "language=fr\n"));
    QVERIFY(!gui::rememberedLanguage());
    QVERIFY(test::writeFile(gui::languageSettingsPath(), "# notes\nlanguage=el"));
    QCOMPARE(gui::rememberedLanguage(), std::optional<Language>(Language::greek));
  }
}

// The settings folder cannot be made: the language is switched all the
// same, and the user is told that it will not be remembered.
void TestLanguage::choiceThatCannotBeRemembered() {
  QVERIFY(test::writeInfoFile(Store()));
  const QString blocker = work_->file(QStringLiteral("config"));
  QVERIFY(test::writeFile(blocker, "not a folder"));
  Env config("XDG_CONFIG_HOME", blocker.toLocal8Bit().constData());
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  test::ModalWatcher watcher(test::ModalWatcher::reject());
  click(program.form, "BitBtn14");
  QTRY_COMPARE(watcher.count(), 1);
  QVERIFY2(watcher.texts().value(0).startsWith(
               QStringLiteral("Η γλώσσα άλλαξε, αλλά δεν ήταν δυνατό να απομνημονευθεί")),
           qPrintable(watcher.texts().value(0)));
  QCOMPARE(control<QAbstractButton>(program.form, "BitBtn4")->text().remove(QLatin1Char('&')),
           QStringLiteral("Αντίγραφο Almanox + ημερομηνία"));
}

void TestLanguage::systemLanguage_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<int>("language");
  QTest::newRow("Greek of Greece") << "el_GR" << int(Language::greek);
  QTest::newRow("Greek of Cyprus") << "el_CY" << int(Language::greek);
  QTest::newRow("English") << "en_US" << int(Language::english);
  QTest::newRow("German") << "de_DE" << int(Language::english);
  QTest::newRow("C") << "C" << int(Language::english);
}

void TestLanguage::systemLanguage() {
  QFETCH(QString, locale);
  QFETCH(int, language);
  QCOMPARE(int(gui::systemLanguage(QLocale(locale))), language);
}

// The clock and the stamps take the date and time forms of the language
// shown, in characters the code page holds.
void TestLanguage::datesInTheLanguageShown() {
  QVERIFY(test::writeInfoFile(Store()));
  Env override("ALMANOX_LANGUAGE", "el");
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  QCOMPARE(QLocale().language(), QLocale::Greek);
  const QString clock = control<QLabel>(form, "Label2")->text();
  QVERIFY2(clock.startsWith(QStringLiteral("Τώρα:")), qPrintable(clock));
  QVERIFY2(clock.contains(QStringLiteral("Π.Μ.")) || clock.contains(QStringLiteral("Μ.Μ.")),
           qPrintable(clock));
  QVERIFY(gui::toTable(clock).ok);
  click(form, "BitBtn34");
  const QString stamp = control<QLabel>(form, "Label36")->text();
  QCOMPARE(stamp.section(QLatin1Char(' '), 0, 0),
           QLocale(QLocale::Greek, QLocale::Greece)
               .toString(QDate::currentDate(), QLocale::ShortFormat));
  QVERIFY(gui::toTable(stamp).ok);
  // The calendar of the date picker speaks Greek.
  QCOMPARE(control<QWidget>(form, "DateTimePicker1")->locale().language(), QLocale::Greek);

  click(form, "BitBtn31");
  click(form, "BitBtn1");
  QCOMPARE(QLocale().language(), QLocale::English);
  QCOMPARE(control<QWidget>(form, "DateTimePicker1")->locale().language(), QLocale::English);
  test::tick(almanox::test::control<QTimer>(form, "Timer1"));
  QVERIFY(control<QLabel>(form, "Label2")->text().startsWith(QStringLiteral("Now:")));
}

// The date picker shows a whole date, day and month in two digits and the
// year in four, in the order of the language shown: never "3/1/27".
void TestLanguage::datePickerShowsTheWholeDate() {
  QVERIFY(test::writeInfoFile(Store()));
  Env override("ALMANOX_LANGUAGE", "el");
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn34");
  auto* picker = control<QDateEdit>(form, "DateTimePicker1");
  picker->setDate(QDate(2027, 1, 3));
  QCOMPARE(picker->text(), QStringLiteral("03/01/2027"));
  picker->setDate(QDate(2027, 11, 23));
  QCOMPARE(picker->text(), QStringLiteral("23/11/2027"));
  // The picked date is unsaved work, let go on the way to the tools view.
  test::ModalWatcher watcher(test::ModalWatcher::clickButton("discardButton"));
  click(form, "BitBtn31");
  click(form, "BitBtn1");
  click(form, "BitBtn34");
  QCOMPARE(watcher.count(), 1);
  picker->setDate(QDate(2027, 1, 3));
  // British English, as a Greek user reads dates, where the system speaks
  // no English of its own.
  QCOMPARE(picker->text(), QStringLiteral("03/01/2027"));
}

namespace {

// Answers the file dialog with `path`, and a message box by recording its
// text and details and stopping.
test::ModalWatcher::Answer importAnswer(const QString& path, QStringList& boxes) {
  return [path, &boxes](QWidget* dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
      files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
      static_cast<QDialog*>(files)->done(QDialog::Accepted);
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(dialog);
    QVERIFY(box);
    boxes << box->text() << box->detailedText();
    if (auto* stop = box->findChild<QPushButton*>(QStringLiteral("importStop"))) {
      QTest::mouseClick(stop, Qt::LeftButton);
    } else {
      box->buttons().front()->click();
    }
  };
}

}  // namespace

// A vCard import in Greek: its preview, the details that list the contacts
// already held and why, and the message when nothing is left to add.
void TestLanguage::importPreviewInGreek() {
  Store store;
  human held = test::contact("Καλαμοπούλου", "Ξανθή");
  held[8] = "6900000001";
  test::putContact(store, held);
  QVERIFY(test::writeInfoFile(store));
  const QString twice = work_->file(QStringLiteral("twice.vcf"));
  const QString both = work_->file(QStringLiteral("both.vcf"));
  const QByteArray same =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Καλαμοπούλου;Ξανθή;;;\r\n"
      "TEL;TYPE=cell:6900000001\r\nEND:VCARD\r\n";
  QVERIFY(test::writeFile(twice, same));
  QVERIFY(test::writeFile(both, same + "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Βλάχου;Ελένη;;;\r\n"
                                       "TEL;TYPE=cell:6900000002\r\nEND:VCARD\r\n"));
  Env override("ALMANOX_LANGUAGE", "el");
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  for (const QString& file : {both, twice}) {
    QStringList boxes;
    test::ModalWatcher watcher(importAnswer(file, boxes));
    click(program.form, "importVcardButton");
    QCOMPARE(watcher.count(), 2);
    QCOMPARE(boxes.size(), 2);
    const QString all = boxes.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("1 επαφή υπάρχει ήδη και θα παραλειφθεί:\n"
                                         "  Ξανθή Καλαμοπούλου (ίδιο όνομα και τηλέφωνο)")),
             qPrintable(all));
    QVERIFY2(englishWordIn(all).isEmpty(), qPrintable(englishWordIn(all) + ": " + all));
  }
  QCOMPARE(program.globals.store.contactCount, 1);
}

// What the tools view said before a switch of the language (in its
// feedback line and its sync line) is said again in the new language.
void TestLanguage::feedbackLinesFollowTheSwitch() {
  QVERIFY(test::writeInfoFile(Store()));
  Env override("ALMANOX_LANGUAGE", "en");
  Env noServer("ALMANOX_DAV_URL", nullptr);
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  click(form, "BitBtn31");
  click(form, "BitBtn4");  // a backup
  click(form, "syncButton");
  auto* feedback = control<QLabel>(form, "feedbackLine");
  auto* sync = control<QLabel>(form, "syncResult");
  QTRY_VERIFY(!sync->text().isEmpty());
  QVERIFY2(feedback->text().startsWith(QLatin1String("Backup written: ")),
           qPrintable(feedback->text()));
  const QString backup = feedback->text().mid(16);
  const QString english = sync->text();
  QVERIFY2(english.startsWith(QLatin1String("Not synced")), qPrintable(english));

  click(form, "BitBtn14");
  QCOMPARE(feedback->text(), QStringLiteral("Το αντίγραφο ασφαλείας γράφτηκε: ") + backup);
  QCOMPARE(feedback->toolTip(), feedback->text());
  QVERIFY2(sync->text().startsWith(QStringLiteral("Δεν έγινε συγχρονισμός")),
           qPrintable(sync->text()));
  QVERIFY2(englishWordIn(sync->text()).isEmpty(), qPrintable(sync->text()));

  click(form, "BitBtn1");
  QCOMPARE(feedback->text(), QStringLiteral("Backup written: ") + backup);
  QCOMPARE(sync->text(), english);
}

// Greek words are longer than English ones: in every view of the window at
// its default size each caption has the room it asks for.
void TestLanguage::greekTextsFit() {
  writeFixture();
  Env override("ALMANOX_LANGUAGE", "el");
  test::ModalWatcher watcher(test::ModalWatcher::clickButton("BitBtn2"));
  Program program;
  QVERIFY(program.start());
  TForm1& form = program.form;
  form.setSize(2);
  QStringList cramped;
  for (int n = 1; n <= 7; ++n) {
    form.showView(n);
    auto* view = almanox::test::control<QGroupBox>(form, QStringLiteral("GroupBox%1").arg(n));
    if (n == 7) control<QPushButton>(form, "BitBtn38")->setVisible(true);
    QApplication::processEvents();
    for (QWidget* child : view->findChildren<QWidget*>()) {
      if (!child->isVisible()) continue;
      auto* label = qobject_cast<QLabel*>(child);
      const bool captioned = (label && !label->wordWrap()) || qobject_cast<QAbstractButton*>(child);
      // A view that scrolls has its controls on a page larger than itself.
      bool scrolled = false;
      for (QWidget* up = child->parentWidget(); up && up != view; up = up->parentWidget()) {
        scrolled = scrolled || qobject_cast<QScrollArea*>(up) != nullptr;
      }
      if ((!scrolled && !view->rect().contains(child->geometry())) ||
          (captioned && child->width() < child->sizeHint().width()) ||
          (captioned && child->height() < child->minimumSizeHint().height())) {
        cramped
            << view->objectName() + QLatin1Char('/') + child->objectName() +
                   QStringLiteral(" %1 < %2").arg(child->width()).arg(child->sizeHint().width());
      }
    }
  }
  QVERIFY2(cramped.isEmpty(), qPrintable(cramped.join(QLatin1Char('\n'))));
}

// The address book and the to-do list printed while Greek is shown: the
// document's own words are Greek, the data as it is.
void TestLanguage::printedInGreek() {
  writeFixture();
  Env override("ALMANOX_LANGUAGE", "el");
  test::ModalWatcher watcher(test::ModalWatcher::clickButton("BitBtn2"));
  Program program;
  QVERIFY(program.start());
  click(program.form, "BitBtn31");
  auto* tools = almanox::test::control<gui::ToolsView>(program.form, QStringLiteral("GroupBox6"));
  QVERIFY(tools);
  for (const bool contacts : {true, false}) {
    const QString pdf =
        work_->file(contacts ? QStringLiteral("contacts.pdf") : QStringLiteral("todos.pdf"));
    QVERIFY(tools->savePdf(contacts, pdf));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000) && pdftotext.exitCode() == 0);
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    QVERIFY2(text.contains(contacts ? QStringLiteral("Ευρετήριο επαφών")
                                    : QStringLiteral("Λίστα εργασιών")),
             qPrintable(text));
    QVERIFY2(text.contains(contacts ? QStringLiteral("Παπαδόπουλος") : QStringLiteral("Ενοίκιο")),
             qPrintable(text));
    QVERIFY2(englishWordIn(text).isEmpty(), qPrintable(englishWordIn(text) + ": " + text));
  }
}

ALMANOX_GUI_TEST_MAIN(TestLanguage)
#include "test_language.moc"
