#include "app/tools_view.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "store/consistency.h"
#include "store/datafile.h"
#include "store/export.h"
#include "ui/clock.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

namespace almanox::gui {

ToolsView::ToolsView(Globals& globals, Navigator& navigator, QWidget* parent)
    : QGroupBox(parent), globals_(globals), navigator_(navigator) {
  setObjectName(QStringLiteral("GroupBox6"));

  BitBtn4 = new QPushButton(this);
  BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
  BitBtn22 = new QPushButton(this);
  BitBtn22->setObjectName(QStringLiteral("BitBtn22"));
  BitBtn26 = new QPushButton(this);
  BitBtn26->setObjectName(QStringLiteral("BitBtn26"));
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
  grid->addWidget(progressCaption_, 1, 1);
  grid->addWidget(StaticText1, 1, 2);
  grid->addWidget(resultCaption_, 2, 1, Qt::AlignTop);
  grid->addWidget(Memo2, 2, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(5, 1);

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

  retranslate();
}

void ToolsView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QGroupBox::changeEvent(event);
}

void ToolsView::retranslate() {
  setTitle(tr("  Tools  "));
  BitBtn4->setText(tr("Backup Almanox + date"));
  BitBtn22->setText(tr("Export to Excel \"address.csv\""));
  BitBtn26->setText(tr("Check Consistency"));
  BitBtn1->setText(tr("Switch Language to English"));
  BitBtn14->setText(tr("Switch Language to Greek"));
  BitBtn20->setText(tr("Check Thnigs to do (if any)"));
  progressCaption_->setText(tr("Contact checked:"));
  resultCaption_->setText(tr("Values held twice:"));
}

// The core refuses both copies while the data file could not be read; a
// copy never lands on the data file itself (through a link, say).
void ToolsView::BitBtn4Click() {
  const Date date = today();
  std::string writtenName;
  Status status = notTheDataFile(backupFileName(date), kDataFileName);
  if (status.ok()) status = writeBackup(globals_.store, std::string(), date, writtenName);
  if (!status.ok()) showWriteFailure(tr("The backup was not made."), status.message());
}

void ToolsView::BitBtn22Click() {
  Status status = notTheDataFile(kCsvFileName, kDataFileName);
  if (status.ok()) status = exportCsv(globals_.store);
  if (!status.ok()) {
    showWriteFailure(tr("The contacts were not exported."), status.message());
  }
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
}

void ToolsView::BitBtn1Click() { navigator_.switchLanguage(Language::english); }

void ToolsView::BitBtn14Click() { navigator_.switchLanguage(Language::greek); }

void ToolsView::BitBtn20Click() { navigator_.countObligations(); }

void ToolsView::showWriteFailure(const QString& what, const std::string& message) {
  showMessage(this, MessageKind::failure, what + QLatin1Char('\n') + fromMessage(message));
}

}  // namespace almanox::gui
