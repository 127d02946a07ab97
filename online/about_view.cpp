#include "online/about_view.h"

#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "online/online_services.h"
#include "online/updater.h"
#include "ui/qt_text.h"

namespace almanox::gui {

namespace {

// Marks the about view busy for as long as it runs a request.
class BusyFlag {
 public:
  explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyFlag() { flag_ = false; }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace

AboutView::AboutView(OnlineServices& online, QWidget* parent) : QGroupBox(parent), online_(online) {
  setObjectName(QStringLiteral("GroupBox7"));

  Label35 = new QLabel(this);
  Label35->setObjectName(QStringLiteral("Label35"));
  Label35->setTextFormat(Qt::PlainText);
  Label35->setCursor(Qt::PointingHandCursor);
  Label35->setFocusPolicy(Qt::StrongFocus);
  QFont link = Label35->font();
  link.setUnderline(true);
  Label35->setFont(link);
  Label35->setStyleSheet(QStringLiteral("color: palette(link);"));
  Label35->installEventFilter(this);

  RichEdit1 = new QPlainTextEdit(this);
  RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  RichEdit1->setReadOnly(true);

  BitBtn38 = new QPushButton(this);
  BitBtn38->setObjectName(QStringLiteral("BitBtn38"));
  BitBtn38->setVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label35);
  layout->addWidget(RichEdit1, 1);
  layout->addWidget(BitBtn38, 0, Qt::AlignLeft);

  connect(BitBtn38, &QPushButton::clicked, this, &AboutView::BitBtn38Click);
  retranslate();
}

void AboutView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QGroupBox::changeEvent(event);
}

void AboutView::retranslate() {
  setTitle(tr("  About   "));
  Label35->setToolTip(tr("Open the maker's web site"));
  // The button shows only while an update is offered, with its version.
  if (!BitBtn38->isVisibleTo(this)) {
    BitBtn38->setText(tr("Update to new Version"));
  } else {
    BitBtn38->setText(
        tr("Update to version %1").arg(QString::fromStdString(online_.latestVersion)));
  }
  // The news are the maker's; only what the view says itself changes.
  if (note_) RichEdit1->setPlainText(tr(note_) + noteDetail_);
}

void AboutView::showNote(const char* note, const QString& detail) {
  note_ = note;
  noteDetail_ = detail;
  RichEdit1->setPlainText(tr(note) + detail);
}

void AboutView::showEvent(QShowEvent* event) {
  // The address comes from the settings, which the start-up routine reads.
  Label35->setText(online_.siteAddress());
  QGroupBox::showEvent(event);
}

bool AboutView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label35) {
    const bool clicked = event->type() == QEvent::MouseButtonRelease &&
                         static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    const bool pressed = event->type() == QEvent::KeyPress &&
                         (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter ||
                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
    if (clicked || pressed) {
      Label35Click();
      return true;
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

void AboutView::prepareNews() {
  if (busy_) return;
  showNote(QT_TR_NOOP("Retrieving Info ........."));
  BitBtn38->setVisible(false);
}

void AboutView::fetchNews() {
  if (busy_) return;
  BusyFlag busy(busy_);
  // A failure of the news is told once, in the view where the news would
  // have been, with its reason; no message box says it a second time.
  if (online_.settings().site.empty()) {
    QStringList why;
    for (const std::string& problem : online_.settings().problems) {
      why << fromMessage(problem);
    }
    showNote(QT_TR_NOOP("The news could not be retrieved."),
             QLatin1Char('\n') + why.join(QLatin1Char('\n')));
    return;
  }
  if (!online_.ready(this)) {
    showNote(QT_TR_NOOP("The news could not be retrieved."));
    return;
  }

  const FetchResult news = online_.fetchText(online_.texts().newsUrl);
  if (!news.ok()) {
    showNote(QT_TR_NOOP("The news could not be retrieved."), QLatin1Char('\n') + news.message);
    return;
  }
  note_ = nullptr;
  RichEdit1->setPlainText(answerText(news));

  const FetchResult version = online_.fetchText(online_.texts().versionUrl);
  if (!version.ok()) {
    showFetchFailure(this, tr("The latest version could not be retrieved."), version);
    return;
  }
  const QString published = answerText(version);
  online_.latestVersion = publishedVersion(published.toStdString());
  if (updateOffered(online_.latestVersion)) {
    BitBtn38->setText(
        tr("Update to version %1").arg(QString::fromStdString(online_.latestVersion)));
    BitBtn38->setVisible(true);
  }
}

void AboutView::BitBtn38Click() {
  if (busy_) return;
  BusyFlag busy(busy_);
  if (!online_.ready(this)) return;
  BitBtn38->setEnabled(false);
  // The report of the update is the maker's business: if it does not get
  // through, the update goes ahead all the same.
  online_.contactQuery("Update", "Auto Update", "just updating to new version");
  const bool started = downloadAndStartUpdater(online_, this);
  BitBtn38->setEnabled(true);
  if (started) emit updaterStarted();
}

void AboutView::Label35Click() {
  if (!online_.ready(this)) return;
  QDesktopServices::openUrl(QUrl(online_.siteAddress()));
}

}  // namespace almanox::gui
