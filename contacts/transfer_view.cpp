#include "contacts/transfer_view.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "contacts/transfer.h"
#include "store/atomic_file.h"
#include "store/datafile.h"
#include "store/export.h"
#include "store/open_data_file.h"
#include "ui/clock.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

namespace almanox::gui {

TransferBlock::TransferBlock(Globals& globals, Navigator& navigator, OpenDataFile& file, Host host,
                             QWidget* parent)
    : QWidget(parent),
      globals_(globals),
      navigator_(navigator),
      file_(file),
      host_(std::move(host)) {
  setObjectName(QStringLiteral("transferBlock"));
  auto make = [this](const char* name) {
    auto* button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    return button;
  };
  exportVcardButton = make("exportVcardButton");
  importVcardButton = make("importVcardButton");
  exportIcsButton = make("exportIcsButton");
  importIcsButton = make("importIcsButton");
  exportCsvRfcButton = make("exportCsvRfcButton");
  retranslate();

  // Short captions, in one row: the view has no room for a second; the
  // tool tips say it whole.
  auto* row = new QGridLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setHorizontalSpacing(4);
  row->setVerticalSpacing(4);
  row->addWidget(exportVcardButton, 1, 0);
  row->addWidget(importVcardButton, 1, 1);
  row->addWidget(exportIcsButton, 1, 2);
  row->addWidget(importIcsButton, 1, 3);
  row->addWidget(exportCsvRfcButton, 1, 4);

  connect(exportVcardButton, &QPushButton::clicked, this, &TransferBlock::exportVcardClick);
  connect(importVcardButton, &QPushButton::clicked, this, &TransferBlock::importVcardClick);
  connect(exportCsvRfcButton, &QPushButton::clicked, this, &TransferBlock::exportCsvRfcClick);
}

void TransferBlock::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void TransferBlock::retranslate() {
  exportVcardButton->setText(tr("Export vCard..."));
  exportVcardButton->setToolTip(tr("Export every contact to a vCard file (contacts.vcf)"));
  importVcardButton->setText(tr("Import vCard..."));
  importVcardButton->setToolTip(
      tr("Import contacts from a vCard file, as phones and mail programs write them"));
  exportIcsButton->setText(tr("Export iCalendar..."));
  exportIcsButton->setToolTip(
      tr("Export the to-dos, birthdays and name days to an iCalendar file (todos.ics)"));
  importIcsButton->setText(tr("Import iCalendar..."));
  importIcsButton->setToolTip(
      tr("Import to-dos from an iCalendar file, as task programs write them"));
  exportCsvRfcButton->setText(tr("Export CSV..."));
  exportCsvRfcButton->setToolTip(
      tr("Export every contact as RFC 4180 CSV with a heading row, UTF-8 (contacts.csv)"));
}

QString TransferBlock::askFile(bool save, const QString& title, const char* defaultName,
                               const QString& filter) {
  // Qt's own dialog rather than the desktop's: the same on every desktop,
  // and one a test can answer. Exports start in the copies' folder.
  const QDir start = save ? QDir(host_.copiesFolder()) : QDir::current();
  QFileDialog dialog(this, title, start.filePath(QLatin1String(defaultName)), filter);
  dialog.setObjectName(QStringLiteral("transferFileDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString TransferBlock::shown(const QString& path) {
  return QDir::toNativeSeparators(QDir::cleanPath(path));
}

void TransferBlock::exportVcardClick() {
  QString path = askFile(true, tr("Export contacts to vCard"), kVcardFileName,
                         tr("vCard (*.vcf);;All files (*)"));
  if (path.isEmpty()) return;
  int written = 0;
  Status status = notTheDataFile(path.toStdString(), kDataFileName);
  if (status.ok()) status = exportVcard(globals_.store, path.toStdString(), &written);
  if (!status.ok()) {
    host_.say(tr("Nothing was exported."));
    showWriteFailure(tr("The contacts were not exported."), status.message());
    return;
  }
  host_.say(tr("%n contact(s) written to %1", nullptr, written).arg(shown(path)));
}

void TransferBlock::exportCsvRfcClick() {
  QString path = askFile(true, tr("Export contacts as CSV"), kContactsCsvFileName,
                         tr("CSV (*.csv);;All files (*)"));
  if (path.isEmpty()) return;
  int written = 0;
  Status status = notTheDataFile(path.toStdString(), kDataFileName);
  if (status.ok()) status = exportContactsCsv(globals_.store, path.toStdString(), &written);
  if (!status.ok()) {
    host_.say(tr("Nothing was exported."));
    showWriteFailure(tr("The contacts were not exported."), status.message());
    return;
  }
  host_.say(tr("%n contact(s) written to %1", nullptr, written).arg(shown(path)));
}

void TransferBlock::importVcardClick() {
  if (refusedWhileReadOnly(this, globals_.store)) return;
  QString path = askFile(false, tr("Import contacts from vCard"), kVcardFileName,
                         tr("vCard (*.vcf *.vcard);;All files (*)"));
  if (path.isEmpty()) return;
  // The stamp the editor gives a new contact; each imported one adds its
  // place in the file. The file is read in pieces, never held whole.
  cp1253::EncodeResult stamp = toTable(nowStamp());
  FileRead read;
  ImportPlan plan = planImportFile(globals_.store, path.toStdString(),
                                   stamp.ok ? stamp.bytes : std::string(), read);
  if (!read.ok()) {
    host_.say(tr("Nothing was imported."));
    showMessage(
        this, MessageKind::failure,
        tr("Nothing was imported.") + QLatin1Char('\n') +
            (read.outcome == ReadOutcome::missing ? tr("There is no file %1.").arg(shown(path))
                                                  : fromMessage(read.message)));
    return;
  }
  const QString summary = fromMessage(importSummary(plan));
  if (plan.toAdd.empty()) {
    host_.say(tr("Nothing was imported from %1.").arg(shown(path)));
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
    host_.say(tr("Import stopped; nothing was imported."));
    return;
  }

  ImportUndo undo;
  Status added = addImported(globals_.store, plan, undo);
  if (!added.ok()) {
    host_.say(tr("Nothing was imported."));
    showWriteFailure(tr("Nothing was imported."), added.message());
    return;
  }
  const int reloads = file_.reloads();
  navigator_.nameNextChange(tr("Import from %1").arg(QFileInfo(path).fileName()),
                            tr("Imported from «%1»").arg(QFileInfo(path).fileName()));
  if (!navigator_.saveData()) {
    // Nothing half-imported: the tables go back to what they were, unless
    // the save replaced them with the file read again.
    if (file_.reloads() == reloads) undoImport(globals_.store, std::move(undo));
    navigator_.refillContactGrid();
    navigator_.refreshStatusLine();
    host_.say(tr("Nothing was imported."));
    return;
  }
  navigator_.refillContactGrid();
  navigator_.refreshStatusLine();
  host_.say(
      tr("%n contact(s) imported from %1 and saved", nullptr, static_cast<int>(plan.toAdd.size()))
          .arg(shown(path)));
}

void TransferBlock::showWriteFailure(const QString& what, const std::string& message) {
  showMessage(this, MessageKind::failure, what + QLatin1Char('\n') + fromMessage(message));
}

}  // namespace almanox::gui
