#include "app/contactform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "online/online_services.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

namespace {

// The busy flag for as long as a request of the window runs, so that a
// second click does not start a second one inside the first.
class Busy {
 public:
  explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
  ~Busy() { flag_ = false; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  bool& flag_;
};

}  // namespace

Tcontactmessage::Tcontactmessage(almanox::gui::OnlineServices& online, QWidget* parent)
    : QDialog(parent), online_(online) {
  setObjectName(QStringLiteral("contactmessage"));
  resize(460, 380);

  RichEdit1 = new QPlainTextEdit(this);
  RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  RichEdit1->setReadOnly(true);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));

  BitBtn1 = new QPushButton(this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setAutoDefault(false);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Edit1, 1);
  bottom->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RichEdit1, 1);
  layout->addWidget(Memo1, 1);
  layout->addLayout(bottom);

  connect(BitBtn1, &QPushButton::clicked, this, &Tcontactmessage::BitBtn1Click);
  retranslate();
}

void Tcontactmessage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(event);
}

void Tcontactmessage::retranslate() {
  setWindowTitle(tr("Send a message"));
  Memo1->setPlaceholderText(tr("Your message"));
  Edit1->setPlaceholderText(tr("Put your email here"));
  BitBtn1->setText(tr("&Send"));
}

void Tcontactmessage::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Queued, so that the window is on the screen while the site is asked.
  if (!event->spontaneous()) QTimer::singleShot(0, this, &Tcontactmessage::FormActivate);
}

QString Tcontactmessage::unreachableNote() const {
  return tr("<Could not contact %1 site>").arg(online_.siteHost());
}

void Tcontactmessage::FormActivate() {
  if (busy_ || !isVisible()) return;
  Busy busy(busy_);
  Memo1->clear();
  RichEdit1->setPlainText(tr("Retrieving Info ........."));
  if (!online_.ready(this)) {
    RichEdit1->setPlainText(unreachableNote());
    return;
  }
  const almanox::gui::OnlineCheck check = online_.checkOnline();
  if (!check.problem.isEmpty() && isVisible())
    almanox::gui::showMessage(this, almanox::gui::MessageKind::warning, check.problem);
  if (!check.online) {
    RichEdit1->setPlainText(unreachableNote());
    return;
  }
  const almanox::gui::FetchResult text = online_.fetchText(online_.texts().contactTextUrl);
  if (!text.ok()) {
    RichEdit1->setPlainText(unreachableNote());
    if (isVisible()) {
      almanox::gui::showFetchFailure(this, tr("The contact text could not be retrieved."), text);
    }
    return;
  }
  RichEdit1->setPlainText(almanox::gui::answerText(text));
}

void Tcontactmessage::BitBtn1Click() {
  if (busy_) return;
  Busy busy(busy_);
  QString message = Memo1->toPlainText();
  if (message.trimmed().isEmpty()) {
    almanox::gui::showMessage(this, almanox::gui::MessageKind::warning,
                              tr("You should enter a message to send"));
    return;
  }
  if (!online_.ready(this)) return;
  if (!online_.checkOnline().online) {
    almanox::gui::showMessage(this, almanox::gui::MessageKind::warning,
                              tr("Internet connection failed!") + QLatin1Char('\n') +
                                  tr("Please check your internet connection!"));
    return;
  }
  // The contact script takes the program's own code page, with the line ends
  // of a Windows memo.
  message.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  const almanox::cp1253::EncodeResult content = almanox::gui::toTable(message);
  const almanox::cp1253::EncodeResult email = almanox::gui::toTable(Edit1->text());
  for (const almanox::cp1253::EncodeResult* part : {&content, &email}) {
    if (!part->ok) {
      almanox::gui::showMessage(this, almanox::gui::MessageKind::warning,
                                tr("The message was not sent.") + QLatin1Char('\n') +
                                    almanox::gui::fromMessage(part->message));
      return;
    }
  }
  const almanox::gui::FetchResult answer =
      online_.contactQuery("Comment", content.bytes, email.bytes);
  if (!answer.ok()) {
    almanox::gui::showFetchFailure(this, tr("The message could not be sent."), answer);
    return;
  }
  // Delivered: the message is not kept for a second, accidental send.
  Memo1->clear();
  const QString reply = almanox::gui::answerText(answer);
  almanox::gui::showMessage(this, almanox::gui::MessageKind::information,
                            reply.trimmed().isEmpty() ? tr("Your message was sent.") : reply);
}
