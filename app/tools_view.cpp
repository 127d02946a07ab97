#include "app/tools_view.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "contacts/transfer.h"
#include "online/sync_view.h"
#include "store/atomic_file.h"
#include "store/consistency.h"
#include "store/datafile.h"
#include "store/export.h"
#include "ui/clock.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

namespace almanox::gui {

ToolsView::ToolsView(Globals& globals, Navigator& navigator, QWidget* parent)
    : QGroupBox(QStringLiteral("  Tools  "), parent), globals_(globals), navigator_(navigator) {
  setObjectName(QStringLiteral("GroupBox6"));

  BitBtn4 = new QPushButton(QStringLiteral("Backup Almanox + date"), this);
  BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
  BitBtn22 = new QPushButton(QStringLiteral("Export to Excel \"address.csv\""), this);
  BitBtn22->setObjectName(QStringLiteral("BitBtn22"));
  BitBtn26 = new QPushButton(QStringLiteral("Check Consistency"), this);
  BitBtn26->setObjectName(QStringLiteral("BitBtn26"));
  BitBtn1 = new QPushButton(QStringLiteral("Switch Language to English"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn14 = new QPushButton(QStringLiteral("Switch Language to Greek"), this);
  BitBtn14->setObjectName(QStringLiteral("BitBtn14"));
  BitBtn20 = new QPushButton(QStringLiteral("Check Thnigs to do (if any)"), this);
  BitBtn20->setObjectName(QStringLiteral("BitBtn20"));

  StaticText1 = new QLabel(this);
  StaticText1->setObjectName(QStringLiteral("StaticText1"));
  StaticText1->setFrameShape(QFrame::StyledPanel);
  StaticText1->setFrameShadow(QFrame::Sunken);
  StaticText1->setMinimumWidth(80);

  Memo2 = new QPlainTextEdit(this);
  Memo2->setObjectName(QStringLiteral("Memo2"));
  Memo2->setReadOnly(true);
  Memo2->setFixedHeight(60);

  auto* progressCaption = new QLabel(QStringLiteral("Contact checked:"), this);
  auto* resultCaption = new QLabel(QStringLiteral("Values held twice:"), this);

  // Two columns: copies of the data, the obligations count and the language
  // buttons on the left, the check on the right.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(16, 20, 16, 16);
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(10);
  grid->addWidget(BitBtn4, 0, 0);
  grid->addWidget(BitBtn22, 1, 0);
  grid->addWidget(BitBtn20, 2, 0);
  grid->addWidget(BitBtn1, 3, 0);
  grid->addWidget(BitBtn14, 4, 0);
  grid->addWidget(BitBtn26, 0, 1, 1, 2);
  grid->addWidget(progressCaption, 1, 1);
  grid->addWidget(StaticText1, 1, 2);
  grid->addWidget(resultCaption, 2, 1, Qt::AlignTop);
  grid->addWidget(Memo2, 2, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(7, 1);

  setTabOrder(BitBtn4, BitBtn22);
  setTabOrder(BitBtn22, BitBtn20);
  setTabOrder(BitBtn20, BitBtn26);
  setTabOrder(BitBtn26, Memo2);
  setTabOrder(Memo2, BitBtn1);
  setTabOrder(BitBtn1, BitBtn14);

  connect(BitBtn4, &QPushButton::clicked, this, &ToolsView::BitBtn4Click);
  connect(BitBtn22, &QPushButton::clicked, this, &ToolsView::BitBtn22Click);
  connect(BitBtn26, &QPushButton::clicked, this, &ToolsView::BitBtn26Click);
  connect(BitBtn1, &QPushButton::clicked, this, &ToolsView::BitBtn1Click);
  connect(BitBtn14, &QPushButton::clicked, this, &ToolsView::BitBtn14Click);
  connect(BitBtn20, &QPushButton::clicked, this, &ToolsView::BitBtn20Click);

  buildTransferBlock();
  grid->addWidget(transferBlock_, 5, 0, 1, 3);

  // The sync, a block of its own.
  syncBlock = new SyncBlock(globals_, navigator_, this);
  grid->addWidget(syncBlock, 6, 0, 1, 3);
}

// The core refuses both copies while the data file could not be read; a
// copy never lands on the data file itself (through a link, say).
void ToolsView::BitBtn4Click() {
  const Date date = today();
  std::string writtenName;
  Status status = notTheDataFile(backupFileName(date), kDataFileName);
  if (status.ok()) status = writeBackup(globals_.store, std::string(), date, writtenName);
  if (!status.ok()) showWriteFailure(QStringLiteral("The backup was not made."), status.message());
}

void ToolsView::BitBtn22Click() {
  Status status = notTheDataFile(kCsvFileName, kDataFileName);
  if (status.ok()) status = exportCsv(globals_.store);
  if (!status.ok()) {
    showWriteFailure(QStringLiteral("The contacts were not exported."), status.message());
  }
}

void ToolsView::BitBtn26Click() {
  // Empty tables would give a count of 0, which would read as "no double
  // entries" for a file that was never read.
  Status allowed = checkWritable(globals_.store);
  if (!allowed.ok()) {
    showMessage(this, MessageKind::warning,
                QStringLiteral("Nothing was checked.\n") + fromMessage(allowed.message()));
    return;
  }
  long count = duplicateCount(globals_.store, [this](int slot) { StaticText1->setNum(slot); });
  Memo2->setPlainText(QString::number(count));
}

void ToolsView::BitBtn1Click() { navigator_.applyCaptions(Language::english); }

void ToolsView::BitBtn14Click() { navigator_.applyCaptions(Language::greek); }

void ToolsView::BitBtn20Click() { navigator_.countObligations(); }

// --- Contacts in and out ------------------------------------------------------

void ToolsView::buildTransferBlock() {
  transferBlock_ = new QWidget(this);
  transferBlock_->setObjectName(QStringLiteral("transferBlock"));
  auto make = [this](const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, transferBlock_);
    button->setObjectName(QLatin1String(name));
    return button;
  };
  exportVcardButton = make("exportVcardButton", tr("Export contacts to vCard..."));
  importVcardButton = make("importVcardButton", tr("Import contacts from vCard..."));
  exportIcsButton = make("exportIcsButton", tr("Export to-dos to iCalendar..."));
  exportCsvRfcButton = make("exportCsvRfcButton", tr("Export contacts as CSV (RFC 4180)..."));
  transferResult = new QLabel(transferBlock_);
  transferResult->setObjectName(QStringLiteral("transferResult"));
  transferResult->setWordWrap(true);
  transferResult->setTextFormat(Qt::PlainText);
  transferResult->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* grid = new QGridLayout(transferBlock_);
  grid->setContentsMargins(0, 6, 0, 0);
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(10);
  grid->addWidget(exportVcardButton, 0, 0);
  grid->addWidget(importVcardButton, 0, 1);
  grid->addWidget(exportIcsButton, 1, 0);
  grid->addWidget(exportCsvRfcButton, 1, 1);
  grid->addWidget(transferResult, 2, 0, 1, 2);

  connect(exportVcardButton, &QPushButton::clicked, this, &ToolsView::exportVcardClick);
  connect(importVcardButton, &QPushButton::clicked, this, &ToolsView::importVcardClick);
  connect(exportIcsButton, &QPushButton::clicked, this, &ToolsView::exportIcsClick);
  connect(exportCsvRfcButton, &QPushButton::clicked, this, &ToolsView::exportCsvRfcClick);
}

QString ToolsView::askFile(bool save, const QString& title, const char* defaultName,
                           const QString& filter) {
  // Qt's own dialog rather than the desktop's: the same on every desktop,
  // and one a test can answer.
  QFileDialog dialog(this, title, QDir::current().filePath(QLatin1String(defaultName)), filter);
  dialog.setObjectName(QStringLiteral("transferFileDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

namespace {

// The file's path as the user would read it back.
QString shown(const QString& path) { return QDir::toNativeSeparators(QDir::cleanPath(path)); }

}  // namespace

void ToolsView::exportVcardClick() {
  QString path = askFile(true, tr("Export contacts to vCard"), kVcardFileName,
                         tr("vCard (*.vcf);;All files (*)"));
  if (path.isEmpty()) return;
  int written = 0;
  Status status = notTheDataFile(path.toStdString(), kDataFileName);
  if (status.ok()) status = exportVcard(globals_.store, path.toStdString(), &written);
  if (!status.ok()) {
    transferResult->setText(tr("Nothing was exported."));
    showWriteFailure(tr("The contacts were not exported."), status.message());
    return;
  }
  transferResult->setText(tr("%n contact(s) written to %1", nullptr, written).arg(shown(path)));
}

void ToolsView::exportIcsClick() {
  QString path = askFile(true, tr("Export to-dos to iCalendar"), kIcsFileName,
                         tr("iCalendar (*.ics);;All files (*)"));
  if (path.isEmpty()) return;
  int written = 0;
  Status status = notTheDataFile(path.toStdString(), kDataFileName);
  if (status.ok()) {
    status = exportIcs(globals_.store, path.toStdString(), std::time(nullptr), &written);
  }
  if (!status.ok()) {
    transferResult->setText(tr("Nothing was exported."));
    showWriteFailure(tr("The to-dos were not exported."), status.message());
    return;
  }
  transferResult->setText(
      tr("%n to-do(s), with the birthdays and name days, written to %1", nullptr, written)
          .arg(shown(path)));
}

void ToolsView::exportCsvRfcClick() {
  QString path = askFile(true, tr("Export contacts as CSV"), kContactsCsvFileName,
                         tr("CSV (*.csv);;All files (*)"));
  if (path.isEmpty()) return;
  int written = 0;
  Status status = notTheDataFile(path.toStdString(), kDataFileName);
  if (status.ok()) status = exportContactsCsv(globals_.store, path.toStdString(), &written);
  if (!status.ok()) {
    transferResult->setText(tr("Nothing was exported."));
    showWriteFailure(tr("The contacts were not exported."), status.message());
    return;
  }
  transferResult->setText(tr("%n contact(s) written to %1", nullptr, written).arg(shown(path)));
}

void ToolsView::importVcardClick() {
  if (refusedWhileReadOnly(this, globals_.store)) return;
  QString path = askFile(false, tr("Import contacts from vCard"), kVcardFileName,
                         tr("vCard (*.vcf *.vcard);;All files (*)"));
  if (path.isEmpty()) return;
  std::string bytes;
  FileRead read = readWholeFile(path.toStdString(), bytes);
  if (!read.ok()) {
    transferResult->setText(tr("Nothing was imported."));
    showMessage(
        this, MessageKind::failure,
        tr("Nothing was imported.") + QLatin1Char('\n') +
            (read.outcome == ReadOutcome::missing ? tr("There is no file %1.").arg(shown(path))
                                                  : fromMessage(read.message)));
    return;
  }
  // The stamp the editor gives a new contact; each imported one adds its
  // place in the file.
  cp1253::EncodeResult stamp = toTable(nowStamp());
  ImportPlan plan = planImport(globals_.store, bytes, stamp.ok ? stamp.bytes : std::string());
  const QString summary = fromMessage(importSummary(plan));
  if (plan.toAdd.empty()) {
    transferResult->setText(tr("Nothing was imported from %1.").arg(shown(path)));
    showMessage(this, MessageKind::information, summary);
    return;
  }

  QMessageBox box(plan.losesAnything() ? QMessageBox::Warning : QMessageBox::Question,
                  QStringLiteral("Portable Almanox"), QString(), QMessageBox::NoButton, this);
  box.setObjectName(QStringLiteral("importPreview"));
  box.setTextFormat(Qt::PlainText);
  QString text =
      tr("%n contact(s) would be added from %1.", nullptr, static_cast<int>(plan.toAdd.size()))
          .arg(shown(path));
  if (!plan.unheld.empty()) {
    text += QLatin1Char('\n') + tr("%n value(s) cannot be held and would be left out.", nullptr,
                                   static_cast<int>(plan.unheld.size()));
  }
  if (!plan.noRoom.empty()) {
    text += QLatin1Char('\n') + tr("%n contact(s) do not fit: the address book holds 5000.",
                                   nullptr, static_cast<int>(plan.noRoom.size()));
  }
  if (!plan.doubles.empty()) {
    text += QLatin1Char('\n') + tr("%n contact(s) already held would be skipped.", nullptr,
                                   static_cast<int>(plan.doubles.size()));
  }
  box.setText(text + QStringLiteral("\n\n") + tr("The details list each of them."));
  box.setDetailedText(summary);
  QPushButton* goOn = box.addButton(plan.losesAnything() ? tr("Import without them") : tr("Import"),
                                    QMessageBox::AcceptRole);
  goOn->setObjectName(QStringLiteral("importGoOn"));
  QPushButton* stop = box.addButton(tr("Stop"), QMessageBox::RejectRole);
  stop->setObjectName(QStringLiteral("importStop"));
  box.setDefaultButton(stop);
  box.exec();
  if (box.clickedButton() != goOn) {
    transferResult->setText(tr("Import stopped; nothing was imported."));
    return;
  }

  ImportUndo undo;
  Status added = addImported(globals_.store, plan, undo);
  if (!added.ok()) {
    transferResult->setText(tr("Nothing was imported."));
    showWriteFailure(tr("Nothing was imported."), added.message());
    return;
  }
  const int reloads = navigator_.dataFileReloads();
  if (!navigator_.saveData()) {
    // Nothing half-imported: the tables go back to what they were, unless
    // the save replaced them with the file read again.
    if (navigator_.dataFileReloads() == reloads) undoImport(globals_.store, std::move(undo));
    navigator_.refillContactGrid();
    navigator_.refreshStatusLine();
    transferResult->setText(tr("Nothing was imported."));
    return;
  }
  navigator_.refillContactGrid();
  navigator_.refreshStatusLine();
  transferResult->setText(
      tr("%n contact(s) imported from %1 and saved", nullptr, static_cast<int>(plan.toAdd.size()))
          .arg(shown(path)));
}

void ToolsView::showWriteFailure(const QString& what, const std::string& message) {
  showMessage(this, MessageKind::failure, what + QLatin1Char('\n') + fromMessage(message));
}

}  // namespace almanox::gui
