// The English and Greek captions of the contact editor and the contact grid,
// switched from the tools view, with the edits' accessible names; and the
// stamps, which take the locale's date and time without what code page 1253
// or a user in one time zone cannot use.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "tests/gui/contact_test_support.h"
#include "ui/clock.h"
#include "ui/qt_text.h"

using namespace almanox;
using almanox::test::click;
using almanox::test::control;
using almanox::test::editOf;
using almanox::test::person;
using almanox::test::Program;
using almanox::test::WorkDir;

namespace {

const char* const kLabels[] = {"Label1",  "Label3",  "Label4",  "Label5",  "Label6",
                               "Label8",  "Label9",  "Label10", "Label11", "Label12",
                               "Label13", "Label14", "Label15", "Label16", "Label19"};

const QStringList kEnglish = {"Name Last/First",
                              "Address",
                              "Area",
                              "Zit",
                              "Tel Home/Work",
                              "Mobile/Fax",
                              "Email/Site",
                              "Birthday",
                              "D",
                              "M",
                              "Nameday",
                              "Y",
                              "Company",
                              "Position/Profession",
                              "Varius"};

const QStringList kGreek = {
    "Επώνυμο/Όνομα", "Διεύθυνση",    "Περιοχή",   "Τ.Κώδικα",   "Τηλ Οικ/Εργασ",
    "Κινητό/Fax",    "Email/Ιστοσ.", "Γεννέθλια", "Ημ",         "Μ",
    "Γιορτή",        "Ετος",         "Εταιρεία",  "Θέση/Επάγγ", "Διάφορα"};

QStringList labelTexts(TForm1& form) {
  QStringList out;
  for (const char* name : kLabels) out << control<QLabel>(form, name)->text();
  return out;
}

QString buttonText(TForm1& form, const char* name) {
  return control<QAbstractButton>(form, name)->text();
}

// The accessible names of Edit1, Edit2, Edit9, Edit18, Edit15 and Memo1.
QStringList accessibleNames(TForm1& form) {
  QStringList out;
  for (int field : {1, 2, 9, 18, 15}) out << editOf(form, field)->accessibleName();
  out << control<QPlainTextEdit>(form, "Memo1")->accessibleName();
  return out;
}

// Restores the application's default locale when it goes.
class PinnedLocale {
 public:
  explicit PinnedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~PinnedLocale() { QLocale::setDefault(saved_); }

 private:
  QLocale saved_;
};

}  // namespace

class TestContactCaptions : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void everyStartIsEnglish();
  void switchToGreekAndBack();
  void greekAndBackBeforeTheViewsAreOpened();
  void controlsFitInBothLanguages();
  void stampText_data();
  void stampText();
  void stampsFollowThePinnedLocale();

 private:
  std::unique_ptr<WorkDir> work_;
  std::unique_ptr<Program> program_;
};

void TestContactCaptions::init() {
  work_ = std::make_unique<WorkDir>();
  QVERIFY(work_->ok());
  Store store;
  test::putContact(store, person({{1, "Achterberg"}, {8, "6940001112"}, {15, "Kyma"}}));
  QVERIFY(test::writeInfoFile(store));
  program_ = std::make_unique<Program>();
  QVERIFY(program_->start());
  almanox::test::control<QTimer>(program_->form, "Timer1")->stop();
}

void TestContactCaptions::cleanup() {
  program_.reset();
  work_.reset();
}

void TestContactCaptions::everyStartIsEnglish() {
  TForm1& form = program_->form;
  // The editor as the user first opens it: the English set, not the
  // captions the form is built with ("Last/First name").
  click(form, "BitBtn28");
  QCOMPARE(labelTexts(form), kEnglish);
  QCOMPARE(buttonText(form, "BitBtn2"), QStringLiteral("&New"));
  QCOMPARE(buttonText(form, "BitBtn8"), QStringLiteral("&View entry"));
  // Each box its own name, where two share a label.
  QCOMPARE(accessibleNames(form),
           (QStringList{"Last name", "First name", "E-mail", "Web address", "Company", "Varius"}));
  // The start fills the grid after the captions, with its own headings.
  click(form, "BitBtn27");
  QCOMPARE(test::gridHeadings(form), (QStringList{"Last Name", "Telephone ", "Company"}));
  click(form, "BitBtn31");
  QCOMPARE(buttonText(form, "BitBtn1"), QStringLiteral("Switch Language to E&nglish"));
  QCOMPARE(buttonText(form, "BitBtn14"), QStringLiteral("Switch Language to &Greek"));
  QCOMPARE(control<QAbstractButton>(form, "BitBtn19")->toolTip(),
           QStringLiteral("Create a new To do  concerning the specific contact"));
}

void TestContactCaptions::switchToGreekAndBack() {
  TForm1& form = program_->form;
  click(form, "BitBtn31");
  click(form, "BitBtn14");
  QCOMPARE(test::visibleViews(form), QStringList{"GroupBox6"});
  // The contact views as the user opens them after the switch.
  click(form, "BitBtn28");
  QCOMPARE(labelTexts(form), kGreek);
  QCOMPARE(buttonText(form, "BitBtn2"), QStringLiteral("Νέα Εγγραφή"));
  QCOMPARE(buttonText(form, "BitBtn8"), QStringLiteral("Επισκόπηση Εγγραφής"));
  QCOMPARE(accessibleNames(form),
           (QStringList{"Επώνυμο", "Όνομα", "Email", "Διεύθυνση ιστού", "Εταιρεία", "Διάφορα"}));
  click(form, "BitBtn27");
  // The grid's own headings over its own columns, in Greek at once (the
  // set's four name columns the grid does not have).
  QCOMPARE(test::gridHeadings(form), (QStringList{"Επώνυμο", "Τηλέφωνο ", "Εταιρεία"}));

  click(form, "BitBtn31");
  click(form, "BitBtn1");
  QCOMPARE(labelTexts(form), kEnglish);
  QCOMPARE(test::gridHeadings(form), (QStringList{"Last Name", "Telephone ", "Company"}));
  QCOMPARE(accessibleNames(form).value(4), QStringLiteral("Company"));
  // The two buttons the Greek set names are English again too.
  QCOMPARE(buttonText(form, "BitBtn2"), QStringLiteral("&New"));
  QCOMPARE(buttonText(form, "BitBtn8"), QStringLiteral("&View entry"));

  // The next fill of the grid keeps them.
  click(form, "BitBtn27");
  test::doubleClickRow(form, 0);
  click(form, "BitBtn3");
  QCOMPARE(test::gridHeadings(form), (QStringList{"Last Name", "Telephone ", "Company"}));
  QCOMPARE(test::gridCell(form, 0, 1), QStringLiteral("M:6940001112 "));
}

void TestContactCaptions::greekAndBackBeforeTheViewsAreOpened() {
  // Both switches come before the user first opens the contact views: they
  // show what they would have shown had they been open all along.
  TForm1& form = program_->form;
  click(form, "BitBtn31");
  click(form, "BitBtn14");
  click(form, "BitBtn1");
  click(form, "BitBtn28");
  QCOMPARE(labelTexts(form), kEnglish);
  QCOMPARE(accessibleNames(form).value(4), QStringLiteral("Company"));
  QCOMPARE(buttonText(form, "BitBtn2"), QStringLiteral("&New"));
  QCOMPARE(buttonText(form, "BitBtn8"), QStringLiteral("&View entry"));
  click(form, "BitBtn27");
  QCOMPARE(test::gridHeadings(form), (QStringList{"Last Name", "Telephone ", "Company"}));
}

void TestContactCaptions::controlsFitInBothLanguages() {
  TForm1& form = program_->form;
  click(form, "BitBtn28");
  auto* view = control<QGroupBox>(form, "GroupBox1");
  for (const char* set : {"BitBtn14", "BitBtn1"}) {
    form.applyCaptions(QLatin1String(set) == QLatin1String("BitBtn14") ? Language::greek
                                                                       : Language::english);
    QApplication::processEvents();
    for (QWidget* child : view->findChildren<QWidget*>()) {
      if (!child->isVisibleTo(view)) continue;
      const QByteArray what = set + QByteArray(" ") + child->objectName().toUtf8();
      QVERIFY2(view->rect().contains(child->geometry()), what.constData());
      if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child)) {
        QVERIFY2(child->width() >= child->sizeHint().width(), what.constData());
      }
    }
  }
}

void TestContactCaptions::stampText_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("stamp");
  // 2 January 2024, 13:03:43. Qt's long time format ends in the zone ("t").
  QTest::newRow("Greek") << "el_GR"
                         << "2/1/24 1:03:43 Μ.Μ.";
  QTest::newRow("US English") << "en_US"
                              << "1/2/24 1:03:43 PM";
  QTest::newRow("German") << "de_DE"
                          << "02.01.24 13:03:43";
  QTest::newRow("Russian, digits only") << "ru_RU"
                                        << "02.01.2024 13:03:43";
  QTest::newRow("Chinese, zone first") << "zh_CN"
                                       << "2024/1/2 13:03:43";
  QTest::newRow("C") << "C"
                     << "2 Jan 2024 13:03:43";
  // Forms with characters outside the code page.
  QTest::newRow("Arabic digits") << "ar_EG"
                                 << "02/01/2024 13:03:43";
  QTest::newRow("Persian digits, zone in brackets") << "fa_IR"
                                                    << "02/01/2024 13:03:43";
  QTest::newRow("Japanese words") << "ja_JP"
                                  << "02/01/2024 13:03:43";
  QTest::newRow("Bulgarian words") << "bg_BG"
                                   << "02/01/2024 13:03:43";
}

void TestContactCaptions::stampText() {
  QFETCH(QString, locale);
  QFETCH(QString, stamp);
  const QDateTime moment(QDate(2024, 1, 2), QTime(13, 3, 43));
  const QString text = gui::stampText(moment, QLocale(locale));
  QCOMPARE(text, stamp);
  QVERIFY(gui::toTable(text).ok);
  PinnedLocale pinned{QLocale(locale)};
  QCOMPARE(gui::stampText(moment), stamp);
}

void TestContactCaptions::stampsFollowThePinnedLocale() {
  TForm1& form = program_->form;
  PinnedLocale pinned{QLocale(QStringLiteral("ar_EG"))};
  const QRegularExpression fallback(
      QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
  click(form, "BitBtn28");
  const QString stamp = control<QLabel>(form, "Label7")->text();
  QVERIFY2(fallback.match(stamp).hasMatch(), qPrintable(stamp));
  test::tick(almanox::test::control<QTimer>(form, "Timer1"));
  const QString clock = control<QLabel>(form, "Label2")->text();
  QVERIFY2(clock.startsWith(QLatin1String("Now:")) && fallback.match(clock.mid(4)).hasMatch(),
           qPrintable(clock));

  // The stamp is what the new contact is registered with.
  test::type(editOf(form, 1), QStringLiteral("Bergstrom"));
  test::ModalWatcher watcher(test::ModalWatcher::reject());
  click(form, "BitBtn3");
  QCOMPARE(watcher.texts(), QStringList());
  auto saved = test::readBack();
  QCOMPARE(test::fieldText(*saved, 1, 1), QStringLiteral("Achterberg"));
  QCOMPARE(test::fieldText(*saved, 2, 1), QStringLiteral("Bergstrom"));
  QCOMPARE(test::fieldText(*saved, 2, 20), stamp);
}

ALMANOX_GUI_TEST_MAIN(TestContactCaptions)
#include "test_contact_captions.moc"
