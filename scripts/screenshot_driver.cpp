// Starts the organiser's real windows on an X server with an invented data
// file, walks through the bar and every view the way a user would (clicking
// the navigation buttons) and saves a PNG of each. Run by
// scripts/screenshots.sh under Xvfb:
//   almanox-screenshots OUTPUT_DIRECTORY

#include <QApplication>
#include <QColor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/artwork.h"
#include "app/contactform.h"
#include "app/print_document.h"
#include "app/print_month.h"
#include "app/program_windows.h"
#include "contacts/doubles_window.h"
#include "lang/namedays.h"
#include "scripts/sample_data.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "ui/clock.h"
#include "ui/globals.h"

namespace {

QString outputDir;
int failures = 0;

void save(QWidget* window, const QString& name) {
  QApplication::processEvents();
  QPixmap picture = window->grab();
  QString path = QDir(outputDir).filePath(name + QStringLiteral(".png"));
  if (!picture.save(path)) {
    std::fprintf(stderr, "could not save %s\n", qPrintable(path));
    ++failures;
    return;
  }
  std::printf("%s (%dx%d)\n", qPrintable(path), picture.width(), picture.height());
}

bool waitFor(const std::function<bool()>& condition, int ms = 5000) {
  QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(20);
  }
  return true;
}

void click(TForm1& form, const char* name) {
  auto* button = form.findChild<QPushButton*>(QLatin1String(name));
  if (!button) {
    std::fprintf(stderr, "no button %s\n", name);
    ++failures;
    return;
  }
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::qWait(50);
}

// A stand-in for the maker's site on 127.0.0.1 with an invented news text,
// a newer version and a contact text, so that the about view and the
// message window have something to show; the program is pointed at it and
// at an empty settings file of its own.
class SampleSite {
 public:
  bool start() {
    if (!root_.isValid()) return false;
    const QDir root(root_.path());
    root.mkpath(QStringLiteral("downloads/almanox"));
    auto put = [&](const char* name, const char* text) {
      QFile file(root.filePath(QStringLiteral("downloads/almanox/") + QLatin1String(name)));
      return file.open(QIODevice::WriteOnly) && file.write(text) >= 0;
    };
    if (!put("almanox.txt",
             "Portable Almanox 3.32 is out.\n\n"
             "- Name days up to 2012\n"
             "- The word search also finds Greek words without their accents\n"
             "- Faster start with a full address book\n") ||
        !put("version.txt", "3.32\n") ||
        !put("contactus.txt",
             "Questions, ideas, a bug? Write to us below: we read every message.\n")) {
      return false;
    }
    QFile settings(root.filePath(QStringLiteral("almanox.conf")));
    if (!settings.open(QIODevice::WriteOnly)) return false;
    settings.close();

    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(QStringLiteral("python3"),
                  {QStringLiteral(ALMANOX_ONLINE_SITE_SCRIPT), QStringLiteral("--root"),
                   root_.path(), QStringLiteral("--lifetime"), QStringLiteral("120")});
    if (!server_.waitForStarted(10000)) return false;
    while (!server_.canReadLine()) {
      if (!server_.waitForReadyRead(10000)) return false;
    }
    const QByteArray line = server_.readLine().trimmed();
    if (!line.startsWith("port ")) return false;
    qputenv("ALMANOX_SITE", "http://127.0.0.1:" + line.mid(5));
    qputenv("ALMANOX_SETTINGS_FILE", QFile::encodeName(settings.fileName()));
    qputenv("ALMANOX_UPDATE_DIR", QFile::encodeName(root_.path()));
    return true;
  }

  ~SampleSite() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.closeWriteChannel();
    if (!server_.waitForFinished(2000)) server_.kill();
    server_.waitForFinished(2000);
  }

 private:
  QTemporaryDir root_;
  QProcess server_;
};

}  // namespace

// Two contacts more, after the others in last-name order, whose first names
// the name-day calendar has celebrating today (none on a day it has no
// feast for): their name-day fields stay empty, as most people leave them.
int celebrants = 0;

void addCalendarCelebrants(almanox::Store& store, const almanox::Date& today) {
  const char* lastNames[] = {"Χατζηγεωργίου", "Ψαρρού"};
  for (const almanox::namedays::Name& name : almanox::namedays::allNames()) {
    if (celebrants == 2) break;
    if (!almanox::namedays::celebrationOn(name, today)) continue;
    almanox::human c;
    c[1] = almanox::cp1253::fromUtf8(lastNames[celebrants]).bytes;
    c[2] = almanox::cp1253::fromUtf8(name.name).bytes;
    c[almanox::kChecksumField] = almanox::recordChecksum(c);
    store.contacts.setRecord(++store.contactCount, c);
    ++celebrants;
  }
}

// One person twice, as a phone and a desk write them, for the merge window.
void addLikelyDouble(almanox::Store& store) {
  auto put = [&store](const char* last, const char* first, const char* phone, const char* mail,
                      const char* stamp) {
    const int slot = store.contacts.firstEmptySlot();
    if (slot == 0) return;
    almanox::human c;
    c[1] = almanox::cp1253::fromUtf8(last).bytes;
    c[2] = almanox::cp1253::fromUtf8(first).bytes;
    c[6] = phone;
    c[9] = mail;
    c[20] = stamp;
    c[21] = almanox::recordChecksum(c);
    store.contacts.setRecord(slot, c);
    if (slot > store.contactCount) store.contactCount = slot;
  };
  put("Παπαδοπούλου", "Ελένη", "+30 210 555 0101", "eleni@example.gr", "12/03/2019 18:20:00");
  put("Papadopoulou", "Eleni", "2105550101", "e.papadopoulou@example.com", "02/11/2024 09:41:12");
  almanox::sortContacts(store);
}

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(almanox::gui::appIcon());
  if (qEnvironmentVariableIsSet("ALMANOX_SCREENSHOT_DARK")) {
    // A dark desktop's colours, as a user with a dark theme sees the windows.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xc6));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ToolTipText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    QApplication::setPalette(dark);
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
    return 2;
  }
  outputDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(outputDir);

  QTemporaryDir work;
  if (!work.isValid() || !QDir::setCurrent(work.path())) return 1;
  {
    almanox::Store sample;
    almanox::sample::fill(sample, almanox::gui::today());
    addCalendarCelebrants(sample, almanox::gui::today());
    addLikelyDouble(sample);
    if (!almanox::writeDataFile(almanox::kDataFileName, sample).ok()) return 1;
    // The printed address book, made into a picture by screenshots.sh.
    const std::string printed =
        QDir(outputDir).filePath(QStringLiteral("printed-contacts.pdf")).toStdString();
    if (!almanox::gui::writePdf(sample, almanox::gui::PrintKind::contacts, printed).ok()) {
      std::fprintf(stderr, "could not write %s\n", printed.c_str());
      ++failures;
    }
    // And this month on one page.
    const almanox::Date today = almanox::gui::today();
    const std::string month =
        QDir(outputDir).filePath(QStringLiteral("printed-month.pdf")).toStdString();
    if (!almanox::gui::writeMonthPdf(sample, today.year, today.month, today, month).ok()) {
      std::fprintf(stderr, "could not write %s\n", month.c_str());
      ++failures;
    }
  }

  SampleSite site;
  if (!site.start()) {
    std::fprintf(stderr, "the sample site did not start\n");
    return 1;
  }

  almanox::Globals globals;
  ProgramWindows windows(globals);
  TForm1& form = windows.form1;

  windows.intro.show();
  if (!QTest::qWaitForWindowExposed(&windows.intro)) ++failures;
  save(&windows.intro, QStringLiteral("intro"));

  // The intro hands over by itself; the sample data has a birthday today, so
  // the reminder comes up. It is pictured and answered "No".
  bool reminderSeen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() == &windows.allert && !reminderSeen) {
      reminderSeen = true;
      QTest::qWait(100);
      save(&windows.allert, QStringLiteral("reminder"));
      QTest::mouseClick(windows.allert.BitBtn2, Qt::LeftButton);
    }
  });
  poll.start(50);
  bool finished = false;
  QObject::connect(&form, &TForm1::activationFinished, [&] { finished = true; });
  if (!waitFor([&] { return finished; }, 10000)) {
    std::fprintf(stderr, "the main window did not finish its start-up\n");
    return 1;
  }
  poll.stop();
  if (!reminderSeen) ++failures;
  QTest::qWait(200);
  save(&form, QStringLiteral("bar"));

  const struct {
    const char* button;
    const char* name;
  } views[] = {
      {"BitBtn28", "view1-contact-editor"}, {"BitBtn27", "view2-contacts"},
      {"BitBtn32", "view3-search"},         {"BitBtn33", "view4-todo-list"},
      {"StringGrid3", "view5-todo-editor"}, {"BitBtn31", "view6-tools"},
      {"BitBtn29", "view7-about"},
  };
  for (const auto& view : views) {
    if (QLatin1String(view.button) == QLatin1String("StringGrid3")) {
      // The editor with an entry in it says more than an empty new one: a
      // click on the first row of the to-do list, which is open just before.
      auto* grid = form.findChild<QTableView*>(QStringLiteral("StringGrid3"));
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                        grid->visualRect(grid->model()->index(0, 0)).center());
      QTest::qWait(50);
      save(&form, QLatin1String(view.name));
      continue;
    }
    click(form, view.button);
    if (QLatin1String(view.button) == QLatin1String("BitBtn31")) click(form, "BitBtn26");
    if (QLatin1String(view.button) == QLatin1String("BitBtn28")) {
      // The editor with a contact in it, opened from the list as a user
      // would, says more than an empty new one.
      click(form, "BitBtn27");
      auto* grid = form.findChild<QTableView*>(QStringLiteral("StringGrid1"));
      const QModelIndex row = grid->model()->index(3, 0);
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
      QTest::qWait(50);
    }
    // The reminder was answered "No": the search view is pictured with the
    // days around today it finds.
    if (QLatin1String(view.button) == QLatin1String("BitBtn32")) click(form, "BitBtn24");
    save(&form, QLatin1String(view.name));
  }

  // Today's name days, typed and by the calendar, and the first of them in
  // the editor with the calendar's suggestion beside its empty fields.
  click(form, "BitBtn32");
  click(form, "BitBtnNameDays");
  save(&form, QStringLiteral("view3-namedays"));
  if (celebrants > 0) {
    auto* grid = form.findChild<QTableWidget*>(QStringLiteral("StringGrid2"));
    const QPoint at = grid->visualItemRect(grid->item(0, 0)).center();
    // As the mouse sends it: a click, the second press as a double click,
    // its release.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(50);
    save(&form, QStringLiteral("view1-nameday-suggestion"));
  } else {
    std::printf("no name of the calendar celebrates today: no editor picture of it\n");
  }

  // The message window fetches its text while it is open; it is pictured
  // once the text is there, with a message typed.
  bool messageSeen = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    Tcontactmessage& message = windows.contactmessage;
    if (messageSeen || QApplication::activeModalWidget() != &message ||
        !message.RichEdit1->toPlainText().startsWith(QLatin1String("Questions"))) {
      return;
    }
    messageSeen = true;
    message.Memo1->setPlainText(QStringLiteral("Could the reminder also show name days?"));
    message.Edit1->setText(QStringLiteral("reader@example.org"));
    save(&message, QStringLiteral("message"));
    message.reject();
  });
  poll.start(50);
  click(form, "BitBtn37");
  poll.stop();
  if (!messageSeen) ++failures;

  // The month calendar.
  click(form, "BitBtnCalendar");
  save(&form, QStringLiteral("view8-calendar"));

  // Likely doubles, and the merge window of the first pair.
  {
    almanox::gui::DoublesWindow doubles(globals, form);
    doubles.show();
    QTest::qWait(100);
    save(&doubles, QStringLiteral("doubles"));
    if (!doubles.pairs().empty()) {
      const almanox::LikelyDouble pair = doubles.pairs().front();
      almanox::MergePlan plan = almanox::planMerge(globals.store, pair.first, pair.second);
      almanox::gui::MergeWindow merge(globals.store, plan);
      merge.show();
      QTest::qWait(100);
      save(&merge, QStringLiteral("merge"));
    } else {
      std::fprintf(stderr, "no likely double to picture\n");
      ++failures;
    }
  }

  windows.confirm.Memo1->setPlainText(QCoreApplication::translate(
      "almanox::gui::ContactEditorView", "Are you sure you want to delete?"));
  windows.confirm.open();
  QTest::qWait(150);
  save(&windows.confirm, QStringLiteral("confirm"));
  windows.confirm.reject();

  return failures == 0 ? 0 : 1;
}
