#include "contacts/contact_list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "contacts/contact_grid_model.h"
#include "lang/captions.h"
#include "search/list_filter.h"
#include "ui/list_filter_bar.h"

namespace almanox::gui {

ContactListView::ContactListView(Globals& globals, Navigator& navigator, QWidget* parent)
    : QGroupBox(parent), globals_(globals), navigator_(navigator) {
  setObjectName(QStringLiteral("GroupBox2"));

  model_ = new ContactGridModel(globals_.store, this);
  StringGrid1 = new QTableView(this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  filter_ = new ListFilter(
      model_,
      [this](int row) {
        return contactFilterText(globals_.store.contacts, ContactGridModel::slotOfRow(row));
      },
      this);
  StringGrid1->setModel(filter_);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setWordWrap(false);
  StringGrid1->setAlternatingRowColors(true);
  StringGrid1->verticalHeader()->hide();
  // Rows of one fixed height and columns of fixed widths: nothing is
  // measured over 5000 rows, so filling and scrolling stay cheap.
  QHeaderView* rows = StringGrid1->verticalHeader();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 6);
  QHeaderView* columns = StringGrid1->horizontalHeader();
  columns->setSectionResizeMode(QHeaderView::Interactive);
  columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  columns->resizeSection(0, 190);
  columns->resizeSection(1, 270);
  columns->setStretchLastSection(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 14, 8, 8);
  filterBar_ = new FilterBar(filter_, StringGrid1, this);
  layout->addWidget(filterBar_);
  layout->addWidget(StringGrid1);

  StringGrid1->installEventFilter(this);
  connect(StringGrid1, &QTableView::clicked, this, &ContactListView::StringGrid1Click);
  connect(StringGrid1, &QTableView::doubleClicked, this, &ContactListView::StringGrid1DblClick);
  retranslate();
}

void ContactListView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    retranslate();
    model_->retranslate();
  }
  QGroupBox::changeEvent(event);
}

void ContactListView::retranslate() {
  setTitle(tr("  Contacts  "));
  StringGrid1->setAccessibleName(tr("Contacts"));
}

void ContactListView::refill() {
  model_->refill();
  const int slot = globals_.store.currentContact;
  if (slot >= 1 && slot <= model_->rowCount()) {
    const QModelIndex row =
        filter_->mapFromSource(model_->index(ContactGridModel::rowOfSlot(slot), 0));
    if (row.isValid()) StringGrid1->setCurrentIndex(row);
  }
}

void ContactListView::focusCurrentRow() {
  const int slot = globals_.store.currentContact;
  if (slot >= 1 && slot <= model_->rowCount()) {
    const QModelIndex row =
        filter_->mapFromSource(model_->index(ContactGridModel::rowOfSlot(slot), 0));
    if (row.isValid()) {
      StringGrid1->setCurrentIndex(row);
      StringGrid1->scrollTo(row);
    }
  }
  StringGrid1->setFocus(Qt::OtherFocusReason);
}

void ContactListView::focusFilter() { filterBar_->focusField(); }

int ContactListView::slotOf(const QModelIndex& index) const {
  return ContactGridModel::slotOfRow(filter_->mapToSource(index).row());
}

void ContactListView::applyCaptions(Language) {
  // The caption sets name four columns (last name, first name, mobile,
  // profession) the grid does not have: it shows the name, the telephones
  // and the company, and keeps its own headings for them, in the language
  // shown.
  model_->useOwnHeadings();
}

bool ContactListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      StringGrid1KeyPress();
      return true;
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

void ContactListView::StringGrid1Click(const QModelIndex& index) {
  if (!index.isValid()) return;
  globals_.store.currentContact = slotOf(index);
  navigator_.loadContactEditor();
  navigator_.refreshStatusLine();
}

void ContactListView::StringGrid1DblClick(const QModelIndex& index) {
  if (!index.isValid()) return;
  globals_.store.currentContact = slotOf(index);
  navigator_.loadContactEditor();
  navigator_.showView(1);
}

void ContactListView::StringGrid1KeyPress() {
  const QModelIndex index = StringGrid1->currentIndex();
  if (!index.isValid()) return;
  globals_.store.currentContact = slotOf(index);
  navigator_.loadContactEditor();
}

}  // namespace almanox::gui
