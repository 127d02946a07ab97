#include "app/tools_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/print_document.h"
#include "app/print_module.h"
#include "contacts/doubles_window.h"
#include "contacts/transfer.h"
#include "contacts/transfer_view.h"
#include "online/sync_module.h"
#include "online/sync_view.h"
#include "store/atomic_file.h"
#include "store/consistency.h"
#include "store/datafile.h"
#include "store/export.h"
#include "store/open_data_file.h"
#include "tasks/ical.h"
#include "tasks/ical_import.h"
#include "ui/clock.h"
#include "ui/elided_label.h"
#include "ui/field_names.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

namespace almanox::gui {

ToolsView::ToolsView(Globals& globals, Navigator& navigator, OpenDataFile& file, QWidget* parent)
    : QGroupBox(parent), globals_(globals), navigator_(navigator), file_(file) {
  setObjectName(QStringLiteral("GroupBox6"));

  BitBtn4 = new QPushButton(this);
  BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
  BitBtn22 = new QPushButton(this);
  BitBtn22->setObjectName(QStringLiteral("BitBtn22"));
  BitBtn26 = new QPushButton(this);
  BitBtn26->setObjectName(QStringLiteral("BitBtn26"));
  doublesButton = new QPushButton(this);
  doublesButton->setObjectName(QStringLiteral("doublesButton"));
  BitBtn1 = new QPushButton(this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn14 = new QPushButton(this);
  BitBtn14->setObjectName(QStringLiteral("BitBtn14"));
  BitBtn20 = new QPushButton(this);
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

  progressCaption_ = new QLabel(this);
  resultCaption_ = new QLabel(this);

  SharedList = new QTableWidget(0, 3, this);
  SharedList->setObjectName(QStringLiteral("SharedList"));
  SharedList->horizontalHeader()->setStretchLastSection(true);
  SharedList->verticalHeader()->setVisible(false);
  SharedList->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  SharedList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SharedList->setSelectionBehavior(QAbstractItemView::SelectRows);
  SharedList->setSelectionMode(QAbstractItemView::SingleSelection);
  SharedList->setWordWrap(false);

  // Every control at the size its text needs, in either language and at any
  // scale: the view scrolls when the window is smaller than that, and the
  // lists grow with a larger one.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("toolsScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  content->setObjectName(QStringLiteral("toolsContent"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(2, 2, 2, 2);
  outer->addWidget(scroll);

  // Two columns: copies of the data, the obligations count and the language
  // buttons on the left, the check on the right.
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(14, 8, 14, 14);
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(10);
  grid->addWidget(BitBtn4, 0, 0);
  grid->addWidget(BitBtn22, 1, 0);
  grid->addWidget(BitBtn20, 2, 0);
  grid->addWidget(BitBtn1, 3, 0);
  grid->addWidget(BitBtn14, 4, 0);
  {
    auto* checks = new QHBoxLayout;
    checks->addWidget(BitBtn26, 1);
    checks->addWidget(doublesButton);
    grid->addLayout(checks, 0, 1, 1, 2);
  }
  grid->addWidget(progressCaption_, 1, 1);
  grid->addWidget(StaticText1, 1, 2);
  grid->addWidget(resultCaption_, 2, 1, Qt::AlignTop);
  grid->addWidget(Memo2, 2, 2);
  // The values held twice beside the count; printing under the language
  // buttons.
  grid->addWidget(SharedList, 3, 1, 3, 2);
  grid->addWidget(buildPrintBlock(), 5, 0, Qt::AlignTop);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(5, 1);
  {
    // The copies' folder and the feedback line, under everything else.
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(copiesFolderLabel, 1);
    folderRow->addWidget(copiesFolderButton);
    grid->addLayout(folderRow, 6, 0, 1, 3);
    grid->addWidget(feedbackLine, 7, 0, 1, 3);
  }

  setTabOrder(BitBtn4, BitBtn22);
  setTabOrder(BitBtn22, BitBtn20);
  setTabOrder(BitBtn20, BitBtn26);
  setTabOrder(BitBtn26, doublesButton);
  setTabOrder(doublesButton, Memo2);
  setTabOrder(Memo2, SharedList);
  setTabOrder(SharedList, BitBtn1);
  setTabOrder(BitBtn1, BitBtn14);

  connect(BitBtn4, &QPushButton::clicked, this, &ToolsView::BitBtn4Click);
  connect(BitBtn22, &QPushButton::clicked, this, &ToolsView::BitBtn22Click);
  connect(BitBtn26, &QPushButton::clicked, this, &ToolsView::BitBtn26Click);
  connect(doublesButton, &QPushButton::clicked, this, &ToolsView::doublesButtonClick);
  connect(BitBtn1, &QPushButton::clicked, this, &ToolsView::BitBtn1Click);
  connect(BitBtn14, &QPushButton::clicked, this, &ToolsView::BitBtn14Click);
  connect(BitBtn20, &QPushButton::clicked, this, &ToolsView::BitBtn20Click);
  connect(SharedList, &QTableWidget::cellDoubleClicked, this, &ToolsView::SharedListDblClick);
  connect(copiesFolderButton, &QPushButton::clicked, this, &ToolsView::copiesFolderButtonClick);
  connect(printContactsButton, &QPushButton::clicked, this, [this] { printButtonClick(true); });
  connect(printTodosButton, &QPushButton::clicked, this, [this] { printButtonClick(false); });
  connect(pdfContactsButton, &QPushButton::clicked, this, [this] { pdfButtonClick(true); });
  connect(pdfTodosButton, &QPushButton::clicked, this, [this] { pdfButtonClick(false); });

  // Contacts in and out: a block of its own, under the copies' folder; the
  // to-dos' iCalendar buttons in its row are this view's work.
  transferBlock =
      new TransferBlock(globals_, navigator_, file_,
                        {[this] { return copiesFolder(); },
                         [this](std::function<QString()> text) { say(std::move(text)); }},
                        this);
  connect(transferBlock->exportIcsButton, &QPushButton::clicked, this, &ToolsView::exportIcsClick);
  connect(transferBlock->importIcsButton, &QPushButton::clicked, this, &ToolsView::importIcsClick);
  grid->addWidget(transferBlock, 8, 0, 1, 3);

  // The sync, a block of its own.
  syncBlock = new SyncBlock(globals_, navigator_, file_, this);
  grid->addWidget(syncBlock, 9, 0, 1, 3);
  grid->setRowStretch(9, 1);
  scroll->setWidget(content);
  retranslate();
}

void ToolsView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QGroupBox::changeEvent(event);
}

void ToolsView::retranslate() {
  setTitle(tr("  Tools  "));
  BitBtn4->setText(tr("&Backup Almanox + date"));
  BitBtn22->setText(tr("&Export to Excel \"address.csv\""));
  BitBtn26->setText(tr("Check &Consistency"));
  doublesButton->setText(tr("Find &doubles..."));
  BitBtn1->setText(tr("Switch Language to E&nglish"));
  BitBtn14->setText(tr("Switch Language to &Greek"));
  BitBtn20->setText(tr("Check T&hnigs to do (if any)"));
  progressCaption_->setText(tr("Contact checked:"));
  resultCaption_->setText(tr("Values held twice:"));
  SharedList->setAccessibleName(tr("Values held twice"));
  Memo2->setAccessibleName(tr("Number of values held twice"));
  StaticText1->setAccessibleName(tr("Contact checked"));
  SharedList->setHorizontalHeaderLabels({tr("Name"), tr("Field"), tr("Value")});
  SharedList->setToolTip(tr("Double-click a row to open that contact"));
  showSharedFieldNames();
  copiesFolderButton->setText(tr("Choose Folder..."));
  copiesFolderButton->setToolTip(tr("Choose the folder for backups and exports"));
  findChild<QGroupBox*>(QStringLiteral("printBox"))->setTitle(tr("Print"));
  printContactsButton->setText(tr("Print Contacts..."));
  printTodosButton->setText(tr("Print To Do List..."));
  pdfContactsButton->setText(tr("Contacts as PDF..."));
  pdfTodosButton->setText(tr("To Do List as PDF..."));
  showCopiesFolder();
  if (said_) feedbackLine->setFullText(said_());
}

// The core refuses both copies while the data file could not be read; a
// copy never lands on the data file itself (through a link, say).
void ToolsView::BitBtn4Click() {
  const Date date = today();
  // The data file's folder is the working directory: the core is given no
  // folder then, as it always was.
  const std::string directory =
      chosenFolder_.isEmpty() ? std::string() : QFile::encodeName(chosenFolder_).toStdString();
  const std::string name = backupFileName(date);
  std::string writtenName;
  Status status = notTheDataFile(directory.empty() ? name : directory + "/" + name, kDataFileName);
  if (status.ok()) status = writeBackup(globals_.store, directory, date, writtenName);
  if (!status.ok()) {
    say([=, this] { return tr("The backup was not made."); });
    showWriteFailure(tr("The backup was not made."), status.message());
    return;
  }
  say([=, this] {
    return tr("Backup written: %1").arg(QDir(copiesFolder()).filePath(fromMessage(writtenName)));
  });
}

void ToolsView::BitBtn22Click() {
  const std::string path =
      chosenFolder_.isEmpty()
          ? std::string(kCsvFileName)
          : QFile::encodeName(QDir(chosenFolder_).filePath(QLatin1String(kCsvFileName)))
                .toStdString();
  Status status = notTheDataFile(path, kDataFileName);
  if (status.ok()) status = exportCsv(globals_.store, path);
  if (!status.ok()) {
    say([=, this] { return tr("The contacts were not exported."); });
    showWriteFailure(tr("The contacts were not exported."), status.message());
    return;
  }
  say([=, this] {
    return tr("Contacts exported: %1")
        .arg(QDir(copiesFolder()).filePath(QLatin1String(kCsvFileName)));
  });
}

void ToolsView::BitBtn26Click() {
  // Empty tables would give a count of 0, which would read as "no double
  // entries" for a file that was never read.
  Status allowed = checkWritable(globals_.store);
  if (!allowed.ok()) {
    showMessage(this, MessageKind::warning,
                tr("Nothing was checked.") + QLatin1Char('\n') + fromMessage(allowed.message()));
    return;
  }
  long count = duplicateCount(globals_.store, [this](int slot) { StaticText1->setNum(slot); });
  Memo2->setPlainText(QString::number(count));
  showShared();
}

void ToolsView::doublesButtonClick() {
  // Pairs found in tables that were never read would be nobody's doubles.
  Status allowed = checkWritable(globals_.store);
  if (!allowed.ok()) {
    showMessage(this, MessageKind::warning,
                tr("Nothing was checked.") + QLatin1Char('\n') + fromMessage(allowed.message()));
    return;
  }
  DoublesWindow window(globals_, navigator_, this);
  window.exec();
  showShared();
}

void ToolsView::showShared() {
  const Store& store = globals_.store;
  sharedRows_.clear();
  for (const SharedValue& shared : sharedValues(store)) {
    for (int slot : shared.holders) sharedRows_.push_back({slot, shared.field, shared.value});
  }
  SharedList->setRowCount(static_cast<int>(sharedRows_.size()));
  for (std::size_t i = 0; i < sharedRows_.size(); ++i) {
    const SharedRow& row = sharedRows_[i];
    const RecordView contact = store.contacts.view(row.slot);
    const QString name =
        fromTable(std::string(contact[1]) + " " + std::string(contact[2])).trimmed();
    const int r = static_cast<int>(i);
    SharedList->setItem(r, 0, new QTableWidgetItem(name));
    SharedList->setItem(r, 1, new QTableWidgetItem(contactFieldName(row.field)));
    SharedList->setItem(r, 2, new QTableWidgetItem(fromTable(row.value)));
  }
  // The value keeps the room the name and the field leave it.
  SharedList->resizeColumnToContents(0);
  SharedList->resizeColumnToContents(1);
  SharedList->setColumnWidth(0, std::min(SharedList->columnWidth(0), 130));
  SharedList->setColumnWidth(1, std::min(SharedList->columnWidth(1), 110));
}

// The fields' names in the language shown.
void ToolsView::showSharedFieldNames() {
  for (std::size_t i = 0; i < sharedRows_.size(); ++i) {
    if (QTableWidgetItem* item = SharedList->item(static_cast<int>(i), 1)) {
      item->setText(contactFieldName(sharedRows_[i].field));
    }
  }
}

void ToolsView::SharedListDblClick(int row, int) {
  if (row < 0 || static_cast<std::size_t>(row) >= sharedRows_.size()) return;
  const SharedRow& shared = sharedRows_[static_cast<std::size_t>(row)];
  Store& store = globals_.store;
  // A save sorts the contacts and a delete moves them: the row opens its
  // contact only while the slot still holds what the row shows.
  if (shared.slot > store.contactCount ||
      store.contacts.field(shared.slot, shared.field) != shared.value) {
    showMessage(this, MessageKind::information,
                tr("The contacts have changed since the check; it is run again."));
    BitBtn26Click();
    return;
  }
  store.currentContact = shared.slot;
  navigator_.loadContactEditor();
  navigator_.refreshStatusLine();
}

void ToolsView::BitBtn1Click() { navigator_.switchLanguage(Language::english); }

void ToolsView::BitBtn14Click() { navigator_.switchLanguage(Language::greek); }

void ToolsView::BitBtn20Click() { navigator_.countObligations(); }

// --- Feedback, the copies' folder, printing --------------------------------

QWidget* ToolsView::buildPrintBlock() {
  feedbackLine = new ElidedLabel(this);
  feedbackLine->setObjectName(QStringLiteral("feedbackLine"));
  // File names come from the user: shown as they are, never as markup.
  feedbackLine->setTextFormat(Qt::PlainText);
  feedbackLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
  feedbackLine->setFrameShape(QFrame::StyledPanel);
  feedbackLine->setFrameShadow(QFrame::Sunken);
  feedbackLine->setMinimumHeight(fontMetrics().lineSpacing() + 8);
  feedbackLine->setMargin(2);
  feedbackLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  copiesFolderLabel = new ElidedLabel(this);
  copiesFolderLabel->setObjectName(QStringLiteral("copiesFolderLabel"));
  copiesFolderLabel->setTextFormat(Qt::PlainText);
  copiesFolderButton = new QPushButton(tr("Choose Folder..."), this);
  copiesFolderButton->setObjectName(QStringLiteral("copiesFolderButton"));
  copiesFolderButton->setToolTip(tr("Choose the folder for backups and exports"));
  showCopiesFolder();

  auto* box = new QGroupBox(tr("Print"), this);
  box->setObjectName(QStringLiteral("printBox"));
  printContactsButton = new QPushButton(tr("Print Contacts..."), box);
  printContactsButton->setObjectName(QStringLiteral("printContactsButton"));
  printTodosButton = new QPushButton(tr("Print To Do List..."), box);
  printTodosButton->setObjectName(QStringLiteral("printTodosButton"));
  pdfContactsButton = new QPushButton(tr("Contacts as PDF..."), box);
  pdfContactsButton->setObjectName(QStringLiteral("pdfContactsButton"));
  pdfTodosButton = new QPushButton(tr("To Do List as PDF..."), box);
  pdfTodosButton->setObjectName(QStringLiteral("pdfTodosButton"));
  auto* buttons = new QGridLayout(box);
  buttons->addWidget(printContactsButton, 0, 0);
  buttons->addWidget(printTodosButton, 0, 1);
  buttons->addWidget(pdfContactsButton, 1, 0);
  buttons->addWidget(pdfTodosButton, 1, 1);
  return box;
}

QString ToolsView::copiesFolder() const {
  if (!chosenFolder_.isEmpty()) return chosenFolder_;
  return QFileInfo(QString::fromLocal8Bit(kDataFileName)).absolutePath();
}

void ToolsView::setCopiesFolder(const QString& folder) {
  chosenFolder_ = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
  showCopiesFolder();
}

void ToolsView::showCopiesFolder() {
  copiesFolderLabel->setFullText(
      chosenFolder_.isEmpty()
          ? tr("Backups and exports go beside the data file, to %1").arg(copiesFolder())
          : tr("Backups and exports go to %1").arg(copiesFolder()));
}

void ToolsView::say(std::function<QString()> text) {
  said_ = std::move(text);
  feedbackLine->setFullText(said_());
}

void ToolsView::copiesFolderButtonClick() {
  QFileDialog dialog(this, tr("Folder for backups and exports"), copiesFolder());
  dialog.setObjectName(QStringLiteral("copiesFolderDialog"));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString folder = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
  // The data file's own folder is the default, not a choice to remember.
  const QString dataFolder = QFileInfo(QString::fromLocal8Bit(kDataFileName)).absolutePath();
  setCopiesFolder(folder == dataFolder ? QString() : folder);
  say([=, this] { return tr("Backups and exports now go to %1").arg(copiesFolder()); });
}

void ToolsView::printButtonClick(bool contacts) {
  // While the data file could not be read, the lists are empty: printing
  // them would read as "no contacts".
  if (refusedWhileReadOnly(this, globals_.store)) return;
  const PrintKind kind = contacts ? PrintKind::contacts : PrintKind::todos;
  QString problem;
  const PrintModule* module = printModule(&problem);
  if (!module) {
    showMessage(this, MessageKind::failure, problem);
    return;
  }
  const PrintOutcome outcome = module->printWithPreview(
      this, printTitle(kind), tr("Print preview: %1").arg(printTitle(kind)),
      [this, kind](QPagedPaintDevice& target) { printDocumentTo(globals_.store, kind, target); });
  if (!outcome.printed) return;
  if (!outcome.pdfFile.isEmpty()) {
    say([=, this] {
      return tr("%1 saved as PDF: %2")
          .arg(printTitle(kind), QFileInfo(outcome.pdfFile).absoluteFilePath());
    });
  } else {
    say([=, this] {
      return tr("%1 sent to the printer %2").arg(printTitle(kind), outcome.printerName);
    });
  }
}

void ToolsView::pdfButtonClick(bool contacts) {
  if (refusedWhileReadOnly(this, globals_.store)) return;
  const PrintKind kind = contacts ? PrintKind::contacts : PrintKind::todos;
  QFileDialog dialog(this, tr("Save %1 as PDF").arg(printTitle(kind)), copiesFolder());
  dialog.setObjectName(QStringLiteral("pdfFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(tr("PDF files (*.pdf)"));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(contacts ? QStringLiteral("address_book.pdf")
                             : QStringLiteral("todo_list.pdf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  savePdf(contacts, dialog.selectedFiles().constFirst());
}

bool ToolsView::savePdf(bool contacts, const QString& path) {
  if (refusedWhileReadOnly(this, globals_.store)) return false;
  const PrintKind kind = contacts ? PrintKind::contacts : PrintKind::todos;
  const QString full = QFileInfo(path).absoluteFilePath();
  const std::string target = QFile::encodeName(full).toStdString();
  Status status = notTheDataFile(target, kDataFileName);
  if (status.ok()) status = writePdf(globals_.store, kind, target);
  if (!status.ok()) {
    say([=, this] { return tr("The PDF was not written."); });
    showWriteFailure(tr("The PDF was not written."), status.message());
    return false;
  }
  say([=, this] { return tr("%1 saved as PDF: %2").arg(printTitle(kind), full); });
  return true;
}

// --- Contacts in and out ------------------------------------------------------

void ToolsView::exportIcsClick() {
  QString path = transferBlock->askFile(true, tr("Export to-dos to iCalendar"), kIcsFileName,
                                        tr("iCalendar (*.ics);;All files (*)"));
  if (path.isEmpty()) return;
  int written = 0;
  Status status = notTheDataFile(path.toStdString(), kDataFileName);
  if (status.ok()) {
    status = exportIcs(globals_.store, path.toStdString(), std::time(nullptr), &written);
  }
  if (!status.ok()) {
    say([=, this] { return tr("Nothing was exported."); });
    showWriteFailure(tr("The to-dos were not exported."), status.message());
    return;
  }
  say([=, this] {
    return tr("%n to-do(s), with the birthdays and name days, written to %1", nullptr, written)
        .arg(TransferBlock::shown(path));
  });
  const std::vector<std::string> undated = ical::undatedTodos(globals_.store);
  if (!undated.empty()) {
    QString text = tr("%n to-do(s) went out without a date: their day, month and year make none.",
                      nullptr, static_cast<int>(undated.size()));
    for (const std::string& name : undated) text += QLatin1Char('\n') + fromMessage(name);
    showMessage(this, MessageKind::information, text);
  }
}

void ToolsView::importIcsClick() {
  if (refusedWhileReadOnly(this, globals_.store)) return;
  QString path = transferBlock->askFile(false, tr("Import to-dos from iCalendar"), kIcsFileName,
                                        tr("iCalendar (*.ics);;All files (*)"));
  if (path.isEmpty()) return;
  std::string bytes;
  FileRead read = readWholeFile(path.toStdString(), bytes);
  // The reader (libical) comes with the sync module, loaded on first use.
  std::string problem;
  const sync::SyncModule* module =
      read.ok()
          ? sync::loadSyncModule(QCoreApplication::applicationDirPath().toStdString(), problem)
          : nullptr;
  if (!read.ok() || module == nullptr) {
    say([=, this] { return tr("Nothing was imported."); });
    showMessage(this, MessageKind::failure,
                tr("Nothing was imported.") + QLatin1Char('\n') +
                    (read.outcome == ReadOutcome::missing
                         ? tr("There is no file %1.").arg(TransferBlock::shown(path))
                         : fromMessage(read.ok() ? problem : read.message)));
    return;
  }
  cp1253::EncodeResult stamp = toTable(nowStamp());
  TodoImportPlan plan = module->planTodoImport(
      globals_.store, bytes, stamp.ok ? stamp.bytes : std::string(), false, std::time(nullptr));
  const QString summary = fromMessage(todoImportSummary(plan));
  if (plan.toAdd.empty()) {
    say([=, this] { return tr("Nothing was imported from %1.").arg(TransferBlock::shown(path)); });
    showMessage(this, plan.problems.empty() ? MessageKind::information : MessageKind::failure,
                summary);
    return;
  }

  QMessageBox box(plan.losesAnything() ? QMessageBox::Warning : QMessageBox::Question,
                  QStringLiteral("Portable Almanox"), QString(), QMessageBox::NoButton, this);
  box.setObjectName(QStringLiteral("importPreview"));
  box.setTextFormat(Qt::PlainText);
  QString text =
      tr("%n to-do(s) would be added from %1.", nullptr, static_cast<int>(plan.toAdd.size()))
          .arg(TransferBlock::shown(path));
  if (!plan.unheld.empty()) {
    text += QLatin1Char('\n') + tr("%n value(s) cannot be held and would be left out.", nullptr,
                                   static_cast<int>(plan.unheld.size()));
  }
  if (!plan.noRoom.empty()) {
    text += QLatin1Char('\n') + tr("%n to-do(s) do not fit: the to-do list holds 5000.", nullptr,
                                   static_cast<int>(plan.noRoom.size()));
  }
  if (!plan.doubles.empty()) {
    text += QLatin1Char('\n') + tr("%n to-do(s) already held would be skipped.", nullptr,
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
    say([=, this] { return tr("Import stopped; nothing was imported."); });
    return;
  }

  TodoImportUndo undo;
  Status added = addImportedTodos(globals_.store, plan, undo);
  if (!added.ok()) {
    say([=, this] { return tr("Nothing was imported."); });
    showWriteFailure(tr("Nothing was imported."), added.message());
    return;
  }
  const int reloads = file_.reloads();
  navigator_.nameNextChange(tr("Import from %1").arg(QFileInfo(path).fileName()),
                            tr("Imported from «%1»").arg(QFileInfo(path).fileName()));
  if (!navigator_.saveData()) {
    if (file_.reloads() == reloads) undoTodoImport(globals_.store, std::move(undo));
    navigator_.refillTodoGrid();
    navigator_.refreshStatusLine();
    say([=, this] { return tr("Nothing was imported."); });
    return;
  }
  navigator_.refillTodoGrid();
  navigator_.refreshStatusLine();
  const int imported = static_cast<int>(plan.toAdd.size());
  say([=, this] {
    return tr("%n to-do(s) imported from %1 and saved", nullptr, imported)
        .arg(TransferBlock::shown(path));
  });
}

void ToolsView::showWriteFailure(const QString& what, const std::string& message) {
  showMessage(this, MessageKind::failure, what + QLatin1Char('\n') + fromMessage(message));
}

}  // namespace almanox::gui
