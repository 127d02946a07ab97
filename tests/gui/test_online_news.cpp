// The about view against a stand-in for the maker's site on 127.0.0.1: the
// news and the version, the update button, the web address, and what the
// user is told when the site fails in any of the ways a site can.

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSslSocket>
#include <QTest>
#include <QTime>
#include <QTimer>

#include "online/http_fetch.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/local_site.h"

using namespace almanox;
using almanox::test::LocalSite;
using almanox::test::ModalWatcher;
using almanox::test::Program;
using almanox::test::ScopedEnv;
using almanox::test::Steps;
using almanox::test::WorkDir;

namespace {

const QString kNewsPath = QStringLiteral("/downloads/almanox/almanox.txt");
const QString kVersionPath = QStringLiteral("/downloads/almanox/version.txt");
const QString kRetrieving = QStringLiteral("Retrieving Info .........");

void click(TForm1& form, const char* name) {
  QTest::mouseClick(almanox::test::control<QPushButton>(form, QLatin1String(name)), Qt::LeftButton);
}

QString newsText(TForm1& form) {
  return almanox::test::control<QPlainTextEdit>(form, QStringLiteral("RichEdit1"))->toPlainText();
}

QPushButton* updateButton(TForm1& form) {
  return almanox::test::control<QPushButton>(form, QStringLiteral("BitBtn38"));
}

class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

int secondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000; }

// Receives the addresses the program asks the desktop to open.
class UrlCatcher : public QObject {
  Q_OBJECT

 public slots:
  void open(const QUrl& url) { opened << url; }

 public:
  QList<QUrl> opened;
};

}  // namespace

class TestOnlineNews : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void showsNewsAndOffersAnUpdate_data();
  void showsNewsAndOffersAnUpdate();
  void newsInTheProgramsCodePage();
  void followsARedirect();
  void redirectLimit_data();
  void redirectLimit();
  void failuresAreShownAndTheViewStaysUsable_data();
  void failuresAreShownAndTheViewStaysUsable();
  void anAnswerOfTheLimitIsTakenOneByteMoreIsNot_data();
  void anAnswerOfTheLimitIsTakenOneByteMoreIsNot();
  void siteThatNeverAnswersIsGivenUpInTime();
  void httpsWorks();
  void secureToInsecureRedirectIsRefused();
  void webAddressOpensTheSite();
  void unusableSiteSettingIsShown();

 private:
  bool startProgram();

  std::unique_ptr<WorkDir> work_;
  std::unique_ptr<LocalSite> site_;
  std::unique_ptr<ScopedEnv> env_;
  std::unique_ptr<Program> program_;
};

void TestOnlineNews::init() {
  work_ = std::make_unique<WorkDir>();
  QVERIFY(work_->ok());
  site_ = std::make_unique<LocalSite>();
  QVERIFY2(site_->start(), qPrintable(site_->error()));
  env_ = std::make_unique<ScopedEnv>();
  env_->set("ALMANOX_SITE", site_->url().toUtf8());
}

void TestOnlineNews::cleanup() {
  program_.reset();
  env_.reset();
  site_.reset();
  work_.reset();
}

bool TestOnlineNews::startProgram() {
  program_ = std::make_unique<Program>();
  return program_->start();
}

void TestOnlineNews::showsNewsAndOffersAnUpdate_data() {
  QTest::addColumn<QByteArray>("published");
  QTest::addColumn<bool>("offered");
  QTest::addColumn<QString>("caption");
  QTest::newRow("same version") << QByteArray("3.31") << false << "";
  QTest::newRow("same version, line end") << QByteArray("3.31\r\n") << false << "";
  QTest::newRow("newer") << QByteArray("3.32\n") << true << "Update to version 3.32";
  QTest::newRow("older") << QByteArray("3.30") << true << "Update to version 3.30";
  QTest::newRow("empty") << QByteArray() << true << "Update to version ";
}

void TestOnlineNews::showsNewsAndOffersAnUpdate() {
  QFETCH(QByteArray, published);
  QFETCH(bool, offered);
  QFETCH(QString, caption);
  // Markup from the site is text, never rendered.
  const QString news =
      QStringLiteral("<b>Almanox 3.32</b> & <a href=\"x\">friends</a>\nΚαλή χρονιά!");
  QVERIFY(site_->put(kNewsPath, news.toUtf8()));
  QVERIFY(site_->put(kVersionPath, published));
  QVERIFY(startProgram());
  TForm1& form = program_->form;
  // The about view, and its button with it, is built when first opened.
  QVERIFY(!updateButton(form) || !updateButton(form)->isVisible());

  ModalWatcher watcher(ModalWatcher::reject());
  const int before = secondsSinceMidnight();
  click(form, "BitBtn29");
  const int after = secondsSinceMidnight();

  QCOMPARE(watcher.texts(), QStringList());
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox7")});
  QCOMPARE(form.height(), 500);
  QCOMPARE(newsText(form), news);
  QCOMPARE(updateButton(form)->isVisible(), offered);
  if (offered) QCOMPARE(updateButton(form)->text(), caption);
  QCOMPARE(QApplication::overrideCursor(), nullptr);  // the busy cursor is gone

  // The news first, then the version; each with the seconds since local
  // midnight as "ts", and no login.
  const QList<test::SeenRequest> seen = site_->requests();
  QCOMPARE(seen.size(), 2);
  QCOMPARE(seen[0].path, kNewsPath);
  QCOMPARE(seen[1].path, kVersionPath);
  for (const test::SeenRequest& request : seen) {
    QVERIFY2(request.query.startsWith(QLatin1String("ts=")), qPrintable(request.target));
    bool number = false;
    const int ts = request.query.mid(3).toInt(&number);
    QVERIFY2(number, qPrintable(request.target));
    const bool inTime = after >= before ? ts >= before && ts <= after : ts >= before || ts <= after;
    QVERIFY2(inTime,
             qPrintable(QStringLiteral("ts=%1 not in %2..%3").arg(ts).arg(before).arg(after)));
    QCOMPARE(request.authorization, QString());
  }
}

void TestOnlineNews::newsInTheProgramsCodePage() {
  // A text file without a charset that is not UTF-8 is the program's own
  // code page 1253.
  QVERIFY(site_->put(kNewsPath, QByteArray("\xCD\xDD\xE1 \xDD\xEA\xE4\xEF\xF3\xE7 3.32")));
  QVERIFY(site_->put(kVersionPath, "3.31"));
  QVERIFY(startProgram());
  click(program_->form, "BitBtn29");
  QCOMPARE(newsText(program_->form), QStringLiteral("Νέα έκδοση 3.32"));
}

void TestOnlineNews::followsARedirect() {
  QVERIFY(site_->route(kNewsPath,
                       QJsonObject{{"status", 302}, {"location", "/moved/news.txt?from=old"}}));
  QVERIFY(site_->route(QStringLiteral("/moved/news.txt"),
                       QJsonObject{{"status", 301}, {"location", site_->url() + "/final.txt"}}));
  QVERIFY(site_->put(QStringLiteral("/final.txt"), "News after two moves"));
  QVERIFY(site_->put(kVersionPath, "3.31"));
  QVERIFY(startProgram());
  ModalWatcher watcher(ModalWatcher::reject());
  click(program_->form, "BitBtn29");
  QCOMPARE(watcher.texts(), QStringList());
  QCOMPARE(newsText(program_->form), QStringLiteral("News after two moves"));
  QCOMPARE(site_->requests(QStringLiteral("/moved/news.txt")).value(0).query,
           QStringLiteral("from=old"));
  QCOMPARE(site_->requests(QStringLiteral("/final.txt")).size(), 1);
}

void TestOnlineNews::redirectLimit_data() {
  QTest::addColumn<int>("redirects");
  QTest::addColumn<bool>("followed");
  QTest::newRow("10 redirects") << 10 << true;
  QTest::newRow("11 redirects") << 11 << false;
}

// Ten redirects are followed to their end, the eleventh is not.
void TestOnlineNews::redirectLimit() {
  QFETCH(int, redirects);
  QFETCH(bool, followed);
  QVERIFY(site_->route(kNewsPath, QJsonObject{{"status", 302}, {"location", "/hop1"}}));
  for (int hop = 1; hop < redirects; ++hop) {
    QVERIFY(site_->route(
        QStringLiteral("/hop%1").arg(hop),
        QJsonObject{{"status", 302}, {"location", QStringLiteral("/hop%1").arg(hop + 1)}}));
  }
  const QString last = QStringLiteral("/hop%1").arg(redirects);
  QVERIFY(site_->put(last, "News at the end of the chain"));
  QVERIFY(site_->put(kVersionPath, "3.31"));
  QVERIFY(startProgram());
  ModalWatcher watcher(ModalWatcher::reject());
  click(program_->form, "BitBtn29");
  QCOMPARE(site_->requests(last).size(), followed ? 1 : 0);
  if (followed) {
    QCOMPARE(watcher.texts(), QStringList());
    QCOMPARE(newsText(program_->form), QStringLiteral("News at the end of the chain"));
  } else {
    QCOMPARE(watcher.count(), 0);  // the view says it, once
    QVERIFY2(newsText(program_->form).contains(QLatin1String("redirected more than 10 times")),
             qPrintable(newsText(program_->form)));
  }
}

void TestOnlineNews::failuresAreShownAndTheViewStaysUsable_data() {
  QTest::addColumn<QString>("failure");
  QTest::addColumn<QString>("reason");
  QTest::newRow("HTTP 500") << "500"
                            << "answered with HTTP status 500";
  QTest::newRow("HTTP 404") << "404"
                            << "answered with HTTP status 404";
  QTest::newRow("refused") << "refused"
                           << "refused the connection";
  QTest::newRow("redirect loop") << "loop"
                                 << "redirects in a loop";
  QTest::newRow("endless redirects") << "endless"
                                     << "redirected more than 10 times";
  QTest::newRow("oversized") << "oversized"
                             << "is larger than 1 MiB; it was not taken";
}

void TestOnlineNews::failuresAreShownAndTheViewStaysUsable() {
  QFETCH(QString, failure);
  QFETCH(QString, reason);
  QVERIFY(site_->put(kVersionPath, "3.32"));
  QVERIFY(site_->put(kNewsPath, "The news"));
  if (failure == QLatin1String("500")) {
    QVERIFY(site_->route(kNewsPath, QJsonObject{{"status", 500}, {"body", "<h1>Oops</h1>"}}));
  } else if (failure == QLatin1String("404")) {
    QVERIFY(site_->route(kNewsPath, QJsonObject{{"status", 404}}));
  } else if (failure == QLatin1String("refused")) {
    env_->set("ALMANOX_SITE",
              QByteArray("http://127.0.0.1:") + QByteArray::number(test::closedPort()));
  } else if (failure == QLatin1String("loop")) {
    QVERIFY(site_->route(kNewsPath, QJsonObject{{"status", 302}, {"location", "/b"}}));
    QVERIFY(site_->route(QStringLiteral("/b"),
                         QJsonObject{{"status", 307}, {"location", kNewsPath + "?ts=1"}}));
  } else if (failure == QLatin1String("endless")) {
    // Always somewhere new: /r1 -> /r2 -> ...
    QVERIFY(site_->route(kNewsPath, QJsonObject{{"status", 302}, {"location", "/r1"}}));
    for (int i = 1; i <= 12; ++i) {
      QVERIFY(site_->route(
          QStringLiteral("/r%1").arg(i),
          QJsonObject{{"status", 302}, {"location", QStringLiteral("/r%1").arg(i + 1)}}));
    }
  } else if (failure == QLatin1String("oversized")) {
    QVERIFY(site_->route(kNewsPath, QJsonObject{{"size", (1 << 20) + 1}}));
  }
  QVERIFY(startProgram());
  TForm1& form = program_->form;

  ModalWatcher watcher(ModalWatcher::reject());
  click(form, "BitBtn29");
  // One failure, one message: the view says it, with the reason, and no
  // message box says it again.
  QCOMPARE(watcher.count(), 0);
  const QString message = newsText(form);
  QVERIFY2(message.startsWith(QLatin1String("The news could not be retrieved.\n")),
           qPrintable(message));
  QVERIFY2(message.contains(reason), qPrintable(message));
  QVERIFY2(!message.contains(QLatin1String("Oops")), qPrintable(message));
  QVERIFY(!updateButton(form)->isVisible());
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QVERIFY(form.isVisible());

  // Usable afterwards: once the site is mended, the same button gets the
  // news.
  if (failure == QLatin1String("refused")) return;
  QVERIFY(site_->clearRoutes());
  click(form, "BitBtn29");
  QCOMPARE(watcher.count(), 0);
  QCOMPARE(newsText(form), QStringLiteral("The news"));
  QVERIFY(updateButton(form)->isVisible());
}

void TestOnlineNews::anAnswerOfTheLimitIsTakenOneByteMoreIsNot_data() {
  QTest::addColumn<int>("size");
  QTest::addColumn<bool>("taken");
  QTest::newRow("exactly the limit") << 4096 << true;
  QTest::newRow("one byte more") << 4097 << false;
}

// The fetch itself, with a small limit: the limit is the largest answer
// taken, not the first one refused.
void TestOnlineNews::anAnswerOfTheLimitIsTakenOneByteMoreIsNot() {
  QFETCH(int, size);
  QFETCH(bool, taken);
  QVERIFY(site_->route(QStringLiteral("/sized"), QJsonObject{{"size", size}}));
  gui::HttpLimits limits;
  limits.maxBytes = 4096;
  const gui::FetchResult result =
      gui::httpGet(QUrl(site_->url() + QStringLiteral("/sized")), {}, limits);
  if (taken) {
    QVERIFY2(result.ok(), qPrintable(result.message));
    QCOMPARE(result.body, QByteArray(size, 'x'));
  } else {
    QCOMPARE(result.failure, gui::FetchResult::Failure::tooLarge);
    QVERIFY2(result.message.contains(QLatin1String("is larger than 4 KiB")),
             qPrintable(result.message));
    QVERIFY(result.body.isEmpty());
  }
}

void TestOnlineNews::siteThatNeverAnswersIsGivenUpInTime() {
  env_->set("ALMANOX_HTTP_TIMEOUT", "2");
  QVERIFY(site_->route(kNewsPath, QJsonObject{{"hang", true}}));
  QVERIFY(startProgram());
  TForm1& form = program_->form;

  // While the site keeps silent the window goes on: it shows that it is
  // busy, its clock ticks, another view can be opened, and it is painted.
  int ticks = 0;
  connect(almanox::test::control<QTimer>(form, QStringLiteral("Timer1")), &QTimer::timeout,
          [&] { ++ticks; });
  // The tools view is built the first time it is opened: once before, so
  // that its paints can be counted; only those while the site is silent.
  click(form, "BitBtn31");
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QVERIFY(test::runQueuedEvents());
  PaintCounter tools;
  almanox::test::control<QGroupBox>(form, QStringLiteral("GroupBox6"))->installEventFilter(&tools);
  Steps steps;
  bool busyShown = false;
  steps.add(
      "the request is under way", [&] { return !site_->requests(kNewsPath).isEmpty(); },
      [&] {
        busyShown = newsText(form) == kRetrieving && QApplication::overrideCursor() &&
                    QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        click(form, "BitBtn31");
      });
  steps.add(
      "the tools view is painted and the clock ticks",
      [&] { return tools.paints > 0 && ticks >= 3; },
      [&] { QCOMPARE(test::messageBox(), nullptr); });
  QElapsedTimer elapsed;
  elapsed.start();
  click(form, "BitBtn29");
  const qint64 waited = elapsed.elapsed();

  QVERIFY2(steps.done(), qPrintable(steps.waitingFor()));
  QVERIFY(busyShown);
  QCOMPARE(test::visibleViews(form), QStringList{QStringLiteral("GroupBox6")});
  QVERIFY2(waited >= 1900 && waited < 12000, qPrintable(QString::number(waited)));
  // Said once, in the news view.
  QCOMPARE(steps.messages().size(), 0);
  QVERIFY2(newsText(form).contains(QLatin1String("did not answer within 2 s")),
           qPrintable(newsText(form)));
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QCOMPARE(site_->requests(kVersionPath).size(), 0);
}

void TestOnlineNews::httpsWorks() {
  QVERIFY2(QSslSocket::supportsSsl(), "no TLS backend");
  LocalSite secure(LocalSite::Scheme::https);
  QVERIFY2(secure.start(), qPrintable(secure.error()));
  QVERIFY(secure.put(kNewsPath, "Securely delivered news"));
  QVERIFY(secure.put(kVersionPath, "3.40"));
  env_->set("ALMANOX_SITE", secure.url().toUtf8());
  QVERIFY(startProgram());
  TForm1& form = program_->form;

  // Before the certificate is trusted the connection is refused as
  // insecure, and the news is not taken.
  ModalWatcher watcher(ModalWatcher::reject());
  click(form, "BitBtn29");
  QCOMPARE(watcher.count(), 0);
  QVERIFY2(newsText(form).contains(QLatin1String("No secure connection to 127.0.0.1:")),
           qPrintable(newsText(form)));

  QVERIFY(secure.trustCertificate());
  click(form, "BitBtn29");
  QCOMPARE(watcher.count(), 0);
  QCOMPARE(newsText(form), QStringLiteral("Securely delivered news"));
  QCOMPARE(updateButton(form)->text(), QStringLiteral("Update to version 3.40"));
}

// A secure site that sends the program to a plain http address is not
// followed: what the user asked for securely would come in the clear.
void TestOnlineNews::secureToInsecureRedirectIsRefused() {
  LocalSite secure(LocalSite::Scheme::https);
  QVERIFY2(secure.start(), qPrintable(secure.error()));
  QVERIFY(secure.trustCertificate());
  QVERIFY(secure.route(kNewsPath,
                       QJsonObject{{"status", 302}, {"location", site_->url() + "/plain.txt"}}));
  QVERIFY(secure.put(kVersionPath, "3.31"));
  QVERIFY(site_->put(QStringLiteral("/plain.txt"), "News in the clear"));
  env_->set("ALMANOX_SITE", secure.url().toUtf8());
  QVERIFY(startProgram());
  ModalWatcher watcher(ModalWatcher::reject());
  click(program_->form, "BitBtn29");
  QCOMPARE(watcher.count(), 0);  // the view says it, once
  QVERIFY2(newsText(program_->form)
               .contains(QLatin1String("redirected from a secure to an insecure address")),
           qPrintable(newsText(program_->form)));
  QCOMPARE(secure.requests(kNewsPath).size(), 1);
  QCOMPARE(site_->requests(QStringLiteral("/plain.txt")).size(), 0);
  QVERIFY(!newsText(program_->form).contains(QLatin1String("in the clear")));
}

void TestOnlineNews::webAddressOpensTheSite() {
  QVERIFY(site_->put(kNewsPath, "News"));
  QVERIFY(site_->put(kVersionPath, "3.31"));
  QVERIFY(startProgram());
  TForm1& form = program_->form;
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
  click(form, "BitBtn29");
  auto* label = almanox::test::control<QLabel>(form, QStringLiteral("Label35"));
  QCOMPARE(label->text(), site_->url());
  QTest::mouseClick(label, Qt::LeftButton);
  QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
  QCOMPARE(catcher.opened, QList<QUrl>{QUrl(site_->url())});
}

void TestOnlineNews::unusableSiteSettingIsShown() {
  env_->set("ALMANOX_SITE", "www.almanox.example");
  QVERIFY(startProgram());
  ModalWatcher watcher(ModalWatcher::reject());
  click(program_->form, "BitBtn29");
  QCOMPARE(watcher.count(), 0);  // the view says it, once
  const QString shown = newsText(program_->form);
  QVERIFY(shown.startsWith(QLatin1String("The news could not be retrieved.\n")));
  QVERIFY2(shown.contains(QLatin1String(
               "ALMANOX_SITE from the environment (\"www.almanox.example\") is not an http:// "
               "or https:// address with a host. The online services are off")),
           qPrintable(shown));
  QVERIFY(site_->requests().isEmpty());
}

ALMANOX_GUI_TEST_MAIN(TestOnlineNews)
#include "test_online_news.moc"
