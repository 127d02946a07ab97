// The message window against a stand-in for the maker's site on 127.0.0.1:
// the on-line test, the contact text, and Send with the configured login.
// The window runs its requests while it is open (modal), so each test is a
// list of steps polled from inside it.

#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "tests/gui/gui_test_support.h"
#include "tests/gui/local_site.h"

using namespace almanox;
using almanox::test::LocalSite;
using almanox::test::Program;
using almanox::test::ScopedEnv;
using almanox::test::Steps;
using almanox::test::WorkDir;

namespace {

const QString kContactTextPath = QStringLiteral("/downloads/almanox/contactus.txt");
const QString kContactPath = QStringLiteral("/controlcenter/contact_veltrosoft.php");
const QByteArray kUser = "messenger";
const QByteArray kPassword = "κωδικός-7";

QString basicAuthorization() {
  return QString::fromLatin1("Basic " + (kUser + ':' + kPassword).toBase64());
}

}  // namespace

class TestOnlineMessage : public almanox::test::GuiTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void onLineShowsTheContactTextAndSends();
  void emptyMessageIsNotSent();
  void offLine();
  void failedSendIsShownAndTheMessageKept();
  void loginStaysWithTheSite();

 private:
  // Opens the message window with the message button; the steps run while
  // it is open, and the last of them must close it.
  void openMessageWindow(Steps& steps);
  void addWaitForContactText(Steps& steps, const QString& text);

  Tcontactmessage& window() { return program_->windows.contactmessage; }

  std::unique_ptr<WorkDir> work_;
  std::unique_ptr<LocalSite> site_;
  std::unique_ptr<ScopedEnv> env_;
  std::unique_ptr<Program> program_;
};

void TestOnlineMessage::init() {
  work_ = std::make_unique<WorkDir>();
  QVERIFY(work_->ok());
  site_ = std::make_unique<LocalSite>();
  QVERIFY2(site_->start(), qPrintable(site_->error()));
  QVERIFY(site_->put(kContactTextPath, "Write to us: we answer within a week."));
  QVERIFY(site_->route(kContactPath, QJsonObject{{"body", "Thank you, we got your message."}}));
  env_ = std::make_unique<ScopedEnv>();
  env_->set("ALMANOX_SITE", site_->url().toUtf8());
  env_->set("ALMANOX_CONTACT_USER", kUser);
  env_->set("ALMANOX_CONTACT_PASSWORD", kPassword);
  program_ = std::make_unique<Program>();
  QVERIFY(program_->start());
}

void TestOnlineMessage::cleanup() {
  program_.reset();
  env_.reset();
  site_.reset();
  work_.reset();
}

void TestOnlineMessage::openMessageWindow(Steps& steps) {
  QTest::mouseClick(almanox::test::control<QPushButton>(program_->form, QStringLiteral("BitBtn37")),
                    Qt::LeftButton);
  QVERIFY2(steps.done(), qPrintable(QStringLiteral("waiting for ") + steps.waitingFor()));
  QVERIFY(!window().isVisible());
}

void TestOnlineMessage::addWaitForContactText(Steps& steps, const QString& text) {
  steps.add(
      "the contact text", [this, text] { return window().RichEdit1->toPlainText() == text; },
      [] {});
}

void TestOnlineMessage::onLineShowsTheContactTextAndSends() {
  // Left from the last time the window was open: opening it empties the
  // message.
  window().Memo1->setPlainText(QStringLiteral("left from before"));
  Steps steps;
  addWaitForContactText(steps, QStringLiteral("Write to us: we answer within a week."));
  steps.add(
      "typing and Send", [] { return true; },
      [this] {
        QCOMPARE(window().Memo1->toPlainText(), QString());
        QTest::keyClicks(window().Memo1, QStringLiteral("Hello, world"));
        QTest::keyClick(window().Memo1, Qt::Key_Return);
        // QTest types ASCII only.
        window().Memo1->insertPlainText(QStringLiteral("Καλημέρα @ 3.31"));
        QTest::keyClicks(window().Edit1, QStringLiteral("reader@example.org"));
        QTest::mouseClick(window().findChild<QPushButton*>(QStringLiteral("BitBtn1")),
                          Qt::LeftButton);
      });
  steps.answerMessageBox("the script's answer");
  steps.add(
      "the message is cleared", [this] { return window().Memo1->toPlainText().isEmpty(); },
      [this] { window().reject(); });
  openMessageWindow(steps);

  QCOMPARE(window().Edit1->placeholderText(), QStringLiteral("Put your email here"));
  QCOMPARE(window().findChild<QPushButton*>(QStringLiteral("BitBtn1"))->text(),
           QStringLiteral("&Send"));
  QCOMPARE(steps.messages(), QStringList{QStringLiteral("Thank you, we got your message.")});

  // The contact text without a login; the report with it, its six
  // parameters encoded as the script decodes them.
  QCOMPARE(site_->requests(kContactTextPath).size(), 1);
  QCOMPARE(site_->requests(kContactTextPath)[0].authorization, QString());
  const QList<test::SeenRequest> sent = site_->requests(kContactPath);
  QCOMPARE(sent.size(), 1);
  const test::SeenRequest& report = sent[0];
  QCOMPARE(report.authorization, basicAuthorization());
  QCOMPARE(report.param("application"), QStringLiteral("Almanox"));
  QCOMPARE(report.param("version"), QStringLiteral("3.31"));
  QCOMPARE(report.param("type"), QStringLiteral("Comment"));
  QCOMPARE(report.param("content"), QStringLiteral("Hello, world\r\nΚαλημέρα @ 3.31"));
  QCOMPARE(report.param("email"), QStringLiteral("reader@example.org"));
  QCOMPARE(report.param("appcode"), QStringLiteral("freeware"));
  // On the wire: a space is "+", the comma per-cent encoded (Qt writes the
  // hex digits in capitals, which the script reads alike), "@" and "." as
  // they are, the Greek letters as code page 1253 bytes.
  QVERIFY2(report.query.contains(
               QLatin1String("&content=Hello%2C+world%0D%0A%CA%E1%EB%E7%EC%DD%F1%E1+@+3.31&"),
               Qt::CaseInsensitive),
           qPrintable(report.query));
  QVERIFY2(report.query.contains(QLatin1String("&email=reader@example.org&")),
           qPrintable(report.query));
}

void TestOnlineMessage::emptyMessageIsNotSent() {
  Steps steps;
  addWaitForContactText(steps, QStringLiteral("Write to us: we answer within a week."));
  steps.add(
      "Send with blanks only", [] { return true; },
      [this] {
        window().Memo1->setPlainText(QStringLiteral("  \n "));
        QTest::mouseClick(window().BitBtn1, Qt::LeftButton);
      });
  steps.answerMessageBox();
  steps.add(
      "closing", [] { return true; }, [this] { window().reject(); });
  openMessageWindow(steps);
  QCOMPARE(steps.messages(), QStringList{QStringLiteral("You should enter a message to send")});
  QVERIFY(site_->requests(kContactPath).isEmpty());
}

void TestOnlineMessage::offLine() {
  const int port = test::closedPort();
  env_->set("ALMANOX_SITE", "http://127.0.0.1:" + QByteArray::number(port));
  program_ = std::make_unique<Program>();
  QVERIFY(program_->start());

  Steps steps;
  addWaitForContactText(steps, QStringLiteral("<Could not contact 127.0.0.1 site>"));
  steps.add(
      "Send", [] { return true; },
      [this] {
        QTest::keyClicks(window().Memo1, QStringLiteral("Anyone there?"));
        QTest::mouseClick(window().BitBtn1, Qt::LeftButton);
      });
  steps.answerMessageBox();
  steps.add(
      "closing", [] { return true; }, [this] { window().reject(); });
  openMessageWindow(steps);
  QCOMPARE(steps.messages(),
           QStringList{QStringLiteral("Internet connection failed!\nPlease check your internet "
                                      "connection!")});
  QCOMPARE(window().Memo1->toPlainText(), QStringLiteral("Anyone there?"));
}

void TestOnlineMessage::failedSendIsShownAndTheMessageKept() {
  QVERIFY(site_->route(kContactPath, QJsonObject{{"status", 500}, {"body", "<b>broken</b>"}}));
  Steps steps;
  addWaitForContactText(steps, QStringLiteral("Write to us: we answer within a week."));
  steps.add(
      "Send", [] { return true; },
      [this] {
        QTest::keyClicks(window().Memo1, QStringLiteral("Please keep this"));
        QTest::mouseClick(window().BitBtn1, Qt::LeftButton);
      });
  steps.answerMessageBox();
  steps.add(
      "closing", [] { return true; }, [this] { window().reject(); });
  openMessageWindow(steps);
  QCOMPARE(steps.messages().size(), 1);
  QVERIFY2(steps.messages()[0].startsWith(QLatin1String("The message could not be sent.\n")),
           qPrintable(steps.messages()[0]));
  QVERIFY2(steps.messages()[0].contains(QLatin1String("HTTP status 500")),
           qPrintable(steps.messages()[0]));
  QCOMPARE(window().Memo1->toPlainText(), QStringLiteral("Please keep this"));
}

void TestOnlineMessage::loginStaysWithTheSite() {
  // The contact script has moved to another site: the redirect is followed,
  // but the login is not handed to the other site.
  LocalSite elsewhere;
  QVERIFY2(elsewhere.start(), qPrintable(elsewhere.error()));
  QVERIFY(elsewhere.route(kContactPath, QJsonObject{{"body", "Received elsewhere"}}));
  QVERIFY(site_->route(kContactPath,
                       QJsonObject{{"status", 302}, {"location", elsewhere.url() + kContactPath}}));
  Steps steps;
  addWaitForContactText(steps, QStringLiteral("Write to us: we answer within a week."));
  steps.add(
      "Send", [] { return true; },
      [this] {
        QTest::keyClicks(window().Memo1, QStringLiteral("Moved?"));
        QTest::mouseClick(window().BitBtn1, Qt::LeftButton);
      });
  steps.answerMessageBox();
  steps.add(
      "closing", [] { return true; }, [this] { window().reject(); });
  openMessageWindow(steps);
  QCOMPARE(steps.messages(), QStringList{QStringLiteral("Received elsewhere")});
  QCOMPARE(site_->requests(kContactPath).value(0).authorization, basicAuthorization());
  QCOMPARE(elsewhere.requests(kContactPath).size(), 1);
  QCOMPARE(elsewhere.requests(kContactPath)[0].authorization, QString());
}

ALMANOX_GUI_TEST_MAIN(TestOnlineMessage)
#include "test_online_message.moc"
