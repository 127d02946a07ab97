#include "app/tools_view.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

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

  BitBtn4 = new QPushButton(QStringLiteral("&Backup Almanox + date"), this);
  BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
  BitBtn22 = new QPushButton(QStringLiteral("&Export to Excel \"address.csv\""), this);
  BitBtn22->setObjectName(QStringLiteral("BitBtn22"));
  BitBtn26 = new QPushButton(QStringLiteral("Check &Consistency"), this);
  BitBtn26->setObjectName(QStringLiteral("BitBtn26"));
  BitBtn1 = new QPushButton(QStringLiteral("Switch Language to E&nglish"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn14 = new QPushButton(QStringLiteral("Switch Language to &Greek"), this);
  BitBtn14->setObjectName(QStringLiteral("BitBtn14"));
  BitBtn20 = new QPushButton(QStringLiteral("Check T&hnigs to do (if any)"), this);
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

  SharedList = new QTableWidget(0, 3, this);
  SharedList->setObjectName(QStringLiteral("SharedList"));
  SharedList->setAccessibleName(tr("Values held twice"));
  SharedList->setHorizontalHeaderLabels({tr("Name"), tr("Field"), tr("Value")});
  SharedList->horizontalHeader()->setStretchLastSection(true);
  SharedList->verticalHeader()->setVisible(false);
  SharedList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SharedList->setSelectionBehavior(QAbstractItemView::SelectRows);
  SharedList->setSelectionMode(QAbstractItemView::SingleSelection);
  SharedList->setWordWrap(false);
  SharedList->setToolTip(tr("Double-click a row to open that contact"));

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
  grid->addWidget(SharedList, 3, 1, 3, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(5, 1);

  setTabOrder(BitBtn4, BitBtn22);
  setTabOrder(BitBtn22, BitBtn20);
  setTabOrder(BitBtn20, BitBtn26);
  setTabOrder(BitBtn26, Memo2);
  setTabOrder(Memo2, SharedList);
  setTabOrder(SharedList, BitBtn1);
  setTabOrder(BitBtn1, BitBtn14);

  connect(BitBtn4, &QPushButton::clicked, this, &ToolsView::BitBtn4Click);
  connect(BitBtn22, &QPushButton::clicked, this, &ToolsView::BitBtn22Click);
  connect(BitBtn26, &QPushButton::clicked, this, &ToolsView::BitBtn26Click);
  connect(BitBtn1, &QPushButton::clicked, this, &ToolsView::BitBtn1Click);
  connect(BitBtn14, &QPushButton::clicked, this, &ToolsView::BitBtn14Click);
  connect(BitBtn20, &QPushButton::clicked, this, &ToolsView::BitBtn20Click);
  connect(SharedList, &QTableWidget::cellDoubleClicked, this, &ToolsView::SharedListDblClick);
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
  showShared();
}

namespace {

// The contact fields the check compares, as the list names them.
const char* const kFieldNames[] = {
    QT_TRANSLATE_NOOP("ToolsView", "Last name"),
    QT_TRANSLATE_NOOP("ToolsView", "First name"),
    QT_TRANSLATE_NOOP("ToolsView", "Address"),
    QT_TRANSLATE_NOOP("ToolsView", "Area-City"),
    QT_TRANSLATE_NOOP("ToolsView", "Zip-Code"),
    QT_TRANSLATE_NOOP("ToolsView", "Home telephone"),
    QT_TRANSLATE_NOOP("ToolsView", "Office telephone"),
    QT_TRANSLATE_NOOP("ToolsView", "Mobile"),
    QT_TRANSLATE_NOOP("ToolsView", "E-mail"),
    QT_TRANSLATE_NOOP("ToolsView", "Birthday: day"),
    QT_TRANSLATE_NOOP("ToolsView", "Birthday: month"),
    QT_TRANSLATE_NOOP("ToolsView", "Birthday: year"),
    QT_TRANSLATE_NOOP("ToolsView", "Name day: day"),
    QT_TRANSLATE_NOOP("ToolsView", "Name day: month"),
    QT_TRANSLATE_NOOP("ToolsView", "Company"),
    QT_TRANSLATE_NOOP("ToolsView", "Position/Prof"),
    QT_TRANSLATE_NOOP("ToolsView", "Fax"),
    QT_TRANSLATE_NOOP("ToolsView", "Web address"),
};

}  // namespace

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
    SharedList->setItem(r, 1, new QTableWidgetItem(tr(kFieldNames[row.field - 1])));
    SharedList->setItem(r, 2, new QTableWidgetItem(fromTable(row.value)));
  }
  SharedList->resizeColumnToContents(0);
  SharedList->resizeColumnToContents(1);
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

void ToolsView::BitBtn1Click() { navigator_.applyCaptions(Language::english); }

void ToolsView::BitBtn14Click() { navigator_.applyCaptions(Language::greek); }

void ToolsView::BitBtn20Click() { navigator_.countObligations(); }

void ToolsView::showWriteFailure(const QString& what, const std::string& message) {
  showMessage(this, MessageKind::failure, what + QLatin1Char('\n') + fromMessage(message));
}

}  // namespace almanox::gui
