#include "contacts/doubles_window.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "contacts/contact_grid_text.h"
#include "store/datafile.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

namespace almanox::gui {
namespace {

QString nameOf(const Store& store, int slot) {
  return fromTable(contactName(store.contacts.view(slot)));
}

const char* const kFieldNames[] = {
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Last name"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "First name"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Address"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Area-City"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Zip-Code"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Home telephone"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Office telephone"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Mobile"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "E-mail"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Birthday: day"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Birthday: month"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Birthday: year"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Name day: day"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Name day: month"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Company"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Position/Prof"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Fax"),
    QT_TRANSLATE_NOOP("almanox::gui::MergeWindow", "Web address"),
};

// The reasons of a pair in the language shown.
QString reasonsOf(const Store& store, const LikelyDouble& pair) {
  QStringList parts;
  const RecordView a = store.contacts.view(pair.first);
  const RecordView b = store.contacts.view(pair.second);
  for (DoubleReason reason : pair.reasons) {
    switch (reason) {
      case DoubleReason::telephone:
        parts << DoublesWindow::tr("the same telephone");
        break;
      case DoubleReason::email:
        parts << DoublesWindow::tr("the same e-mail (%1)").arg(fromTable(a[9]));
        break;
      case DoubleReason::name:
        parts << DoublesWindow::tr("the same name");
        break;
      case DoubleReason::nameAcross:
        parts << DoublesWindow::tr("the same name in Greek and Latin letters");
        break;
      case DoubleReason::nameDayForms:
        parts << DoublesWindow::tr("the same last name; «%1» and «%2» are forms of one name")
                     .arg(fromTable(a[2]), fromTable(b[2]));
        break;
    }
  }
  return parts.join(QStringLiteral("; "));
}

}  // namespace

DoublesWindow::DoublesWindow(Globals& globals, Navigator& navigator, QWidget* parent)
    : QDialog(parent), globals_(globals), navigator_(navigator) {
  setObjectName(QStringLiteral("doublesWindow"));
  setWindowTitle(tr("Likely doubles"));
  auto* layout = new QVBoxLayout(this);
  DoublesCount = new QLabel(this);
  DoublesCount->setObjectName(QStringLiteral("DoublesCount"));
  DoublesCount->setWordWrap(true);
  layout->addWidget(DoublesCount);
  DoublesList = new QTableWidget(this);
  DoublesList->setObjectName(QStringLiteral("DoublesList"));
  DoublesList->setAccessibleName(tr("Likely doubles"));
  DoublesList->setColumnCount(3);
  DoublesList->setHorizontalHeaderLabels({tr("Contact"), tr("Contact"), tr("Why")});
  DoublesList->horizontalHeader()->setStretchLastSection(true);
  DoublesList->setSelectionBehavior(QAbstractItemView::SelectRows);
  DoublesList->setSelectionMode(QAbstractItemView::SingleSelection);
  DoublesList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(DoublesList, 1);
  auto* buttons = new QHBoxLayout;
  DoublesMerge = new QPushButton(tr("&Merge..."), this);
  DoublesMerge->setObjectName(QStringLiteral("DoublesMerge"));
  DoublesNotSame = new QPushButton(tr("&Not the same person"), this);
  DoublesNotSame->setObjectName(QStringLiteral("DoublesNotSame"));
  DoublesClose = new QPushButton(tr("Close"), this);
  DoublesClose->setObjectName(QStringLiteral("DoublesClose"));
  buttons->addWidget(DoublesMerge);
  buttons->addWidget(DoublesNotSame);
  buttons->addStretch(1);
  buttons->addWidget(DoublesClose);
  layout->addLayout(buttons);
  connect(DoublesMerge, &QPushButton::clicked, this, &DoublesWindow::mergeSelected);
  connect(DoublesNotSame, &QPushButton::clicked, this, &DoublesWindow::markSelected);
  connect(DoublesClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(DoublesList, &QTableWidget::cellDoubleClicked, this, &DoublesWindow::mergeSelected);
  resize(720, 420);
  refresh();
}

void DoublesWindow::refresh() {
  const Store& store = globals_.store;
  const NotTheSameList marked = readNotTheSame(notTheSamePath(kDataFileName));
  pairs_ = findLikelyDoubles(store, marked.keys);
  DoublesList->setRowCount(static_cast<int>(pairs_.size()));
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    const LikelyDouble& pair = pairs_[i];
    const int row = static_cast<int>(i);
    DoublesList->setItem(row, 0, new QTableWidgetItem(nameOf(store, pair.first)));
    DoublesList->setItem(row, 1, new QTableWidgetItem(nameOf(store, pair.second)));
    DoublesList->setItem(row, 2, new QTableWidgetItem(reasonsOf(store, pair)));
  }
  DoublesList->resizeColumnToContents(0);
  DoublesList->resizeColumnToContents(1);
  if (!pairs_.empty()) DoublesList->selectRow(0);
  QString count =
      pairs_.empty() ? tr("No likely doubles.")
      : pairs_.size() == 1
          ? tr("1 likely double, the most likely first.")
          : tr("%1 likely doubles, the most likely first.").arg(static_cast<int>(pairs_.size()));
  if (!marked.problem.empty()) {
    count += QLatin1Char(' ') + tr("The pairs marked \"Not the same person\" could not be read: "
                                   "every pair is listed.");
  }
  DoublesCount->setText(count);
  DoublesMerge->setEnabled(!pairs_.empty());
  DoublesNotSame->setEnabled(!pairs_.empty());
}

int DoublesWindow::selected() const {
  const int row = DoublesList->currentRow();
  return row >= 0 && static_cast<std::size_t>(row) < pairs_.size() ? row : -1;
}

void DoublesWindow::mergeSelected() {
  const int row = selected();
  if (row < 0) return;
  Store& store = globals_.store;
  if (refusedWhileReadOnly(this, store)) return;
  if (!navigator_.mayLeaveEditors()) return;
  const LikelyDouble pair = pairs_[static_cast<std::size_t>(row)];
  MergePlan plan = planMerge(store, pair.first, pair.second);
  MergeWindow window(store, plan, this);
  if (window.exec() != QDialog::Accepted) return;
  const MergeRecord forSync = mergeRecordOf(store, plan);
  auto name = [&store](int slot) {
    return (fromTable(store.contacts.field(slot, 1)) + QLatin1Char(' ') +
            fromTable(store.contacts.field(slot, 2)))
        .trimmed();
  };
  navigator_.nameNextChange(tr("Merge %1 and %2").arg(name(pair.first), name(pair.second)));
  if (Status merged = applyMerge(store, plan); !merged.ok()) {
    showMessage(this, MessageKind::failure, fromMessage(merged.message()));
    return;
  }
  if (navigator_.saveData()) {
    // The next sync deletes the dropped contact's card and gives the kept
    // card what the other held beyond the fields.
    if (Status noted = noteMergeForSync(kDataFileName, forSync); !noted.ok()) {
      showMessage(this, MessageKind::failure, fromMessage(noted.message()));
    }
  }
  navigator_.refillContactGrid();
  navigator_.refreshStatusLine();
  refresh();
}

void DoublesWindow::markSelected() {
  const int row = selected();
  if (row < 0) return;
  const LikelyDouble& pair = pairs_[static_cast<std::size_t>(row)];
  const Store& store = globals_.store;
  const std::string problem = addNotTheSame(
      notTheSamePath(kDataFileName),
      notTheSameKey(store.contacts.view(pair.first), store.contacts.view(pair.second)));
  if (!problem.empty()) {
    showMessage(this, MessageKind::failure, fromMessage(problem));
    return;
  }
  refresh();
}

MergeWindow::MergeWindow(const Store& store, MergePlan& plan, QWidget* parent)
    : QDialog(parent), store_(store), plan_(plan) {
  setObjectName(QStringLiteral("mergeWindow"));
  setWindowTitle(tr("Merge two contacts"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      tr("Where the two differ, pick the value to keep. The notes of both are kept, joined; "
         "the other contact is deleted."),
      this);
  intro->setWordWrap(true);
  layout->addWidget(intro);
  auto* area = new QScrollArea(this);
  area->setWidgetResizable(true);
  auto* inner = new QWidget(area);
  auto* grid = new QGridLayout(inner);
  grid->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(nameOf(store, plan.first)), inner), 0,
                  1);
  grid->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(nameOf(store, plan.second)), inner), 0,
                  2);
  int row = 1;
  for (const MergeField& f : plan.fields) {
    grid->addWidget(new QLabel(tr(kFieldNames[f.field - 1]), inner), row, 0);
    auto* group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("choice%1").arg(f.field));
    for (MergeSide side : {MergeSide::first, MergeSide::second}) {
      const int slot = side == MergeSide::first ? plan.first : plan.second;
      const QString value = fromTable(store.contacts.field(slot, f.field));
      auto* button = new QRadioButton(value.isEmpty() ? tr("(empty)") : value, inner);
      button->setObjectName(
          QStringLiteral("choice%1_%2").arg(f.field).arg(side == MergeSide::first ? 1 : 2));
      button->setEnabled(f.differ || !value.isEmpty());
      button->setChecked(f.chosen == side);
      group->addButton(button, side == MergeSide::first ? 1 : 2);
      grid->addWidget(button, row, side == MergeSide::first ? 1 : 2);
    }
    connect(group, &QButtonGroup::idClicked, this, [this, field = f.field](int id) {
      choose(store_, plan_, field, id == 1 ? MergeSide::first : MergeSide::second);
    });
    choices_.push_back({f.field, group});
    ++row;
  }
  // Spare height below the fields, not between them.
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  area->setWidget(inner);
  layout->addWidget(area, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  mergeButton = new QPushButton(tr("&Merge"), this);
  mergeButton->setObjectName(QStringLiteral("mergeButton"));
  cancelButton = new QPushButton(tr("Cancel"), this);
  cancelButton->setObjectName(QStringLiteral("cancelButton"));
  buttons->addWidget(mergeButton);
  buttons->addWidget(cancelButton);
  layout->addLayout(buttons);
  connect(mergeButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  resize(640, 520);
}

QButtonGroup* MergeWindow::choiceOf(int field) const {
  for (const auto& [f, group] : choices_) {
    if (f == field) return group;
  }
  return nullptr;
}

}  // namespace almanox::gui
