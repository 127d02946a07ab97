#include "online/sync_view.h"

#include <pthread.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <ctime>

#include "online/dav_settings.h"
#include "online/sync_module.h"
#include "store/datafile.h"
#include "store/lock.h"
#include "store/open_data_file.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

namespace almanox::gui {

SyncBlock::SyncBlock(Globals& globals, Navigator& navigator, OpenDataFile& file, QWidget* parent)
    : QWidget(parent), globals_(globals), navigator_(navigator), file_(file) {
  setObjectName(QStringLiteral("syncBlock"));
  syncButton = new QPushButton(tr("Sync with server"), this);
  syncButton->setObjectName(QStringLiteral("syncButton"));
  syncSettingsButton = new QPushButton(tr("Sync settings..."), this);
  syncSettingsButton->setObjectName(QStringLiteral("syncSettingsButton"));
  syncResult = new QLabel(this);
  syncResult->setObjectName(QStringLiteral("syncResult"));
  syncResult->setWordWrap(true);
  syncResult->setTextFormat(Qt::PlainText);
  syncResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
  syncReport = new QPlainTextEdit(this);
  syncReport->setObjectName(QStringLiteral("syncReport"));
  syncReport->setReadOnly(true);
  // Five lines at least, more as the window grows.
  syncReport->setMinimumHeight(5 * syncReport->fontMetrics().lineSpacing() +
                               2 * syncReport->frameWidth() + 8);
  syncReport->hide();

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 8, 0, 0);
  grid->addWidget(syncButton, 0, 0);
  grid->addWidget(syncSettingsButton, 0, 1);
  grid->addWidget(syncResult, 1, 0, 1, 2);
  grid->addWidget(syncReport, 2, 0, 1, 2);

  connect(syncButton, &QPushButton::clicked, this, &SyncBlock::syncClick);
  connect(syncSettingsButton, &QPushButton::clicked, this, &SyncBlock::settingsClick);
  syncResult->setAccessibleName(tr("Sync result"));
  syncReport->setAccessibleName(tr("Sync details"));
}

void SyncBlock::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    syncButton->setText(tr("Sync with server"));
    syncSettingsButton->setText(tr("Sync settings..."));
    syncResult->setAccessibleName(tr("Sync result"));
    syncReport->setAccessibleName(tr("Sync details"));
  }
  QWidget::changeEvent(event);
}

SyncBlock::~SyncBlock() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

void SyncBlock::syncClick() { start(false, false); }

void SyncBlock::start(bool allowEmptySide, bool restart) {
  if (running()) return;
  if (refusedWhileReadOnly(this, globals_.store)) return;
  // The sync writes the data file from the window's tables: a file another
  // program changed meanwhile would be written over.
  if (!file_.unchanged()) {
    showMessage(this, MessageKind::warning,
                tr("\"%1\" was changed by another program since the organiser read it. Nothing "
                   "was synced; save a change (which offers to reload the file) or start the "
                   "organiser again, then sync.")
                    .arg(QLatin1String(kDataFileName)));
    return;
  }
  std::string problem;
  const std::string programDir = QCoreApplication::applicationDirPath().toStdString();
  const sync::SyncModule* module = sync::loadSyncModule(programDir, problem);
  if (!module) {
    syncResult->setText(tr("Not synced: %1").arg(fromMessage(problem)));
    return;
  }
  sync::SyncRequest request;
  request.dataPath = kDataFileName;
  request.settings = loadDavSettings(processEnvironment(), programDir);
  request.now = std::time(nullptr);
  request.allowEmptySide = allowEmptySide;
  request.restart = restart;
  request.cancel = &cancel_;
  cancel_ = false;
  // Checked again right before the sync writes (the window holds the lock
  // throughout, so only a program that does not ask for it can change the
  // file): a change made meanwhile is kept, not written over.
  auto changed = std::make_shared<std::atomic<bool>>(false);
  request.mayWriteDataFile = [seen = DataFileStamp::of(kDataFileName), changed]() -> std::string {
    if (DataFileStamp::of(kDataFileName) == seen) return {};
    *changed = true;
    return "\"" + std::string(kDataFileName) +
           "\" was changed by another program during the sync, so it was not written over.";
  };

  progress_ = new QProgressDialog(tr("Syncing with the server..."), tr("Cancel"), 0, 0, window());
  progress_->setObjectName(QStringLiteral("syncProgress"));
  progress_->setWindowTitle(QStringLiteral("Portable Almanox"));
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumDuration(0);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  connect(progress_, &QProgressDialog::canceled, this, [this] {
    cancel_ = true;
    if (progress_)
      progress_->setLabelText(tr("Cancelling: the item under way is finished first..."));
  });
  progress_->show();
  syncButton->setEnabled(false);

  QPointer<SyncBlock> self(this);
  request.progress = [self](const std::string& what, const sync::Progress& p) {
    const QString name = QString::fromStdString(what);
    QMetaObject::invokeMethod(
        self,
        [self, name, p] {
          if (self) self->showProgress(name, p.done, p.total);
        },
        Qt::QueuedConnection);
  };
  // The sync works on a copy; the window's tables stay as they are until it
  // is over.
  auto copy = std::make_shared<Store>(globals_.store);
  worker_ = std::thread([self, module, request = std::move(request), copy, changed]() mutable {
    pthread_setname_np(pthread_self(), "almanox-sync");
    auto outcome = std::make_shared<sync::SyncOutcome>(module->run(*copy, request));
    QMetaObject::invokeMethod(
        self,
        [self, outcome, copy, changed] {
          if (self) self->finish(outcome, copy, *changed);
        },
        Qt::QueuedConnection);
  });
}

void SyncBlock::showProgress(const QString& what, int done, int total) {
  if (!progress_ || cancel_) return;
  // A modal progress dialog handles events while it takes a value, which
  // may end the sync (and take the dialog away) before it returns: the
  // label goes first, the value last.
  progress_->setLabelText(what == QLatin1String("contacts")
                              ? tr("Contacts: %1 of %2").arg(done).arg(total)
                              : tr("To-dos: %1 of %2").arg(done).arg(total));
  progress_->setMaximum(total);
  progress_->setValue(done);
}

void SyncBlock::finish(std::shared_ptr<sync::SyncOutcome> outcome, std::shared_ptr<Store> synced,
                       bool changedMeanwhile) {
  if (worker_.joinable()) worker_.join();
  if (progress_) {
    // The dialog shows itself from a zero-time timer that its first value
    // starts; when that value and the end of the sync come in one go, the
    // timer would bring the dialog back over the window (and over the
    // question below) after it is hidden. reset() stops that timer.
    progress_->reset();
    progress_->hide();
    progress_->deleteLater();
    progress_ = nullptr;
  }
  syncButton->setEnabled(true);
  if (changedMeanwhile) {
    // The file on disk is another program's now: the window's tables stay
    // those it read, and the user chooses whether to read the file again.
    syncResult->setText(fromMessage(sync::summaryLine(*outcome)));
    syncReport->setPlainText(fromMessage(sync::describe(*outcome)));
    syncReport->show();
    file_.changedByOther(
        tr("\"%1\" was changed by another program during the sync. It was not written over; "
           "sync again once the file is read again.")
            .arg(QLatin1String(kDataFileName))
            .toStdString());
    return;
  }
  if (outcome->dataFileWritten || outcome->tablesChanged) {
    Store& store = globals_.store;
    store.contacts = std::move(synced->contacts);
    store.todos = std::move(synced->todos);
    store.contactCount = synced->contactCount;
    store.todoCount = synced->todoCount;
    if (store.currentContact > store.contactCount) store.currentContact = store.contactCount;
    if (store.currentTodo > store.todoCount) store.currentTodo = store.todoCount;
    // Slots moved: rows of an earlier search would point at other records.
    clearSearchResults(store);
    if (outcome->dataFileWritten) file_.writtenForUs();
    navigator_.refillContactGrid();
    navigator_.refillTodoGrid();
    navigator_.loadContactEditor();
    navigator_.loadTodoEditor();
    navigator_.refreshStatusLine();
  }
  syncResult->setText(fromMessage(sync::summaryLine(*outcome)));
  syncReport->setPlainText(fromMessage(sync::describe(*outcome)));
  syncReport->show();

  bool emptied = false;
  for (const sync::CollectionReport& r : outcome->collections) emptied = emptied || r.sideEmptied;
  if (!emptied) return;
  // Never taken for "everything was deleted" unasked.
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Portable Almanox"),
                  fromMessage(sync::summaryLine(*outcome)) +
                      tr("\n\nGo on and delete them on the other side too, merge both sides "
                         "deleting nothing, or stop?"),
                  QMessageBox::NoButton, this);
  box.setObjectName(QStringLiteral("syncEmptySide"));
  box.setTextFormat(Qt::PlainText);
  QPushButton* goOn = box.addButton(tr("Go on and delete"), QMessageBox::DestructiveRole);
  goOn->setObjectName(QStringLiteral("syncGoOn"));
  QPushButton* merge = box.addButton(tr("Merge, delete nothing"), QMessageBox::AcceptRole);
  merge->setObjectName(QStringLiteral("syncMerge"));
  QPushButton* stop = box.addButton(tr("Stop"), QMessageBox::RejectRole);
  stop->setObjectName(QStringLiteral("syncStop"));
  box.setDefaultButton(stop);
  box.exec();
  if (box.clickedButton() == goOn) start(true, false);
  if (box.clickedButton() == merge) start(false, true);
}

void SyncBlock::settingsClick() {
  DavSettingsDialog dialog(window());
  dialog.exec();
}

DavSettingsDialog::DavSettingsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("davSettingsDialog"));
  setWindowTitle(tr("Sync settings"));
  const std::string programDir = QCoreApplication::applicationDirPath().toStdString();
  const EnvLookup env = processEnvironment();
  DavSettings settings = loadDavSettings(env, programDir);
  // The user's own file: the shipped one beside the program is never
  // written.
  file_ = settings.file;

  davUrl = new QLineEdit(QString::fromStdString(settings.url), this);
  davUrl->setObjectName(QStringLiteral("davUrl"));
  davUrl->setPlaceholderText(
      tr("https://dav.example.org/ (a server, an address book or a calendar)"));
  davUser = new QLineEdit(QString::fromStdString(settings.user), this);
  davUser->setObjectName(QStringLiteral("davUser"));
  davPassword = new QLineEdit(this);
  davPassword->setObjectName(QStringLiteral("davPassword"));
  davPassword->setEchoMode(QLineEdit::Password);
  if (!settings.password.empty()) davPassword->setPlaceholderText(tr("(set; type to change it)"));
  davNote = new QLabel(this);
  davNote->setObjectName(QStringLiteral("davNote"));
  davNote->setWordWrap(true);
  davNote->setTextFormat(Qt::PlainText);
  QString note = file_.empty()
                     ? tr("There is no folder for your settings: neither XDG_CONFIG_HOME nor HOME "
                          "is set.")
                     : tr("Saved in %1.").arg(QString::fromStdString(file_));
  for (const auto& [name, from] :
       {std::pair{kDavUrlSetting, settings.urlFrom}, std::pair{kDavUserSetting, settings.userFrom},
        std::pair{kDavPasswordSetting, settings.passwordFrom}}) {
    if (from == "the environment") {
      note += QLatin1Char(' ') +
              tr("%1 is set in the environment, which takes the place of the file's value.")
                  .arg(QLatin1String(name));
    }
  }
  davNote->setText(note);
  davSave = new QPushButton(tr("Save"), this);
  davSave->setObjectName(QStringLiteral("davSave"));
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("davCancel"));

  auto* form = new QFormLayout(this);
  form->addRow(tr("Server address:"), davUrl);
  form->addRow(tr("User:"), davUser);
  form->addRow(tr("Password:"), davPassword);
  form->addRow(davNote);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(davSave);
  buttons->addWidget(cancel);
  form->addRow(buttons);
  connect(davSave, &QPushButton::clicked, this, &DavSettingsDialog::saveClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void DavSettingsDialog::saveClick() {
  const std::string url = davUrl->text().trimmed().toStdString();
  if (!url.empty() && normalizedSite(url).empty()) {
    showMessage(this, MessageKind::warning,
                tr("The server address must be an http:// or https:// address with a host, "
                   "and without a user name or password in it."));
    return;
  }
  Status saved = saveDavSettings(file_, url, davUser->text().trimmed().toStdString(),
                                 davPassword->text().toStdString());
  davPassword->clear();
  if (!saved.ok()) {
    showMessage(this, MessageKind::failure,
                tr("The settings were not saved.\n") + fromMessage(saved.message()));
    return;
  }
  accept();
}

}  // namespace almanox::gui
