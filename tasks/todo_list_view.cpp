#include "tasks/todo_list_view.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

#include "search/list_filter.h"
#include "store/name_order.h"
#include "tasks/todo_grid_model.h"
#include "ui/clock.h"
#include "ui/list_filter_bar.h"

namespace almanox::gui {
namespace {

// The time now as the list compares a to-do's time of day with it.
int minutesNow() {
  const QTime now = QTime::currentTime();
  return now.hour() * 100 + now.minute();
}

// The rows in the order of a column: the date by the moment due, the texts
// as the contact list orders names (without regard to case and accents).
class TodoOrder : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
    const QVariant a = left.data(TodoGridModel::kSortRole);
    const QVariant b = right.data(TodoGridModel::kSortRole);
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray) {
      const QByteArray x = a.toByteArray();
      const QByteArray y = b.toByteArray();
      return compareNames(std::string_view(x.constData(), static_cast<std::size_t>(x.size())),
                          std::string_view(y.constData(), static_cast<std::size_t>(y.size()))) < 0;
    }
    return QSortFilterProxyModel::lessThan(left, right);
  }
};

}  // namespace

TodoListView::TodoListView(Globals& globals, Navigator& navigator, QWidget* parent)
    : QGroupBox(parent), globals_(globals), navigator_(navigator) {
  setObjectName(QStringLiteral("GroupBox4"));

  model_ = new TodoGridModel(globals_.store, this);
  StringGrid3 = new QTableView(this);
  StringGrid3->setObjectName(QStringLiteral("StringGrid3"));
  order_ = new TodoOrder(this);
  filter_ = new ListFilter(
      model_, [this](int row) { return todoFilterText(globals_.store.todos, row + 1); }, this);
  order_->setSourceModel(filter_);
  order_->setSortRole(TodoGridModel::kSortRole);
  order_->setDynamicSortFilter(false);
  StringGrid3->setModel(order_);
  StringGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid3->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid3->setSortingEnabled(false);
  StringGrid3->setWordWrap(false);
  StringGrid3->setAlternatingRowColors(true);
  StringGrid3->verticalHeader()->setDefaultSectionSize(StringGrid3->fontMetrics().height() + 6);
  StringGrid3->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid3->horizontalHeader()->setSectionsClickable(true);
  StringGrid3->horizontalHeader()->setHighlightSections(false);
  StringGrid3->horizontalHeader()->setSortIndicatorShown(false);
  StringGrid3->horizontalHeader()->setStretchLastSection(true);
  // Date, time, type and for whom at the room their texts take; the
  // description has the rest.
  const QFontMetrics metrics = StringGrid3->fontMetrics();
  StringGrid3->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("28/12/2026")) + 16);
  StringGrid3->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("00:00")) + 20);
  StringGrid3->setColumnWidth(2, metrics.horizontalAdvance(QStringLiteral("Deadline")) + 24);
  StringGrid3->setColumnWidth(3, 150);
  StringGrid3->installEventFilter(this);

  BitBtn11 = new QPushButton(this);
  BitBtn11->setObjectName(QStringLiteral("BitBtn11"));
  BitBtn12 = new QPushButton(this);
  BitBtn12->setObjectName(QStringLiteral("BitBtn12"));
  BitBtn13 = new QPushButton(this);
  BitBtn13->setObjectName(QStringLiteral("BitBtn13"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn11);
  buttons->addWidget(BitBtn12);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn13);
  filterBar_ = new FilterBar(filter_, StringGrid3, this);
  // The order of a column holds for the rows a filter keeps.
  connect(filterBar_, &FilterBar::filtered, this, [this] {
    order_->sort(sortColumn_, sortOrder_);
    selectCurrentTodo();
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 16, 10, 10);
  column->addWidget(filterBar_);
  column->addWidget(StringGrid3, 1);
  column->addLayout(buttons);

  setTabOrder(StringGrid3, BitBtn11);
  setTabOrder(BitBtn11, BitBtn12);
  setTabOrder(BitBtn12, BitBtn13);

  connect(StringGrid3, &QTableView::clicked, this, &TodoListView::StringGrid3Click);
  connect(StringGrid3, &QTableView::doubleClicked, this, &TodoListView::StringGrid3DblClick);
  connect(StringGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TodoListView::StringGrid3CurrentChanged);
  connect(StringGrid3->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &TodoListView::headingClicked);
  connect(BitBtn11, &QPushButton::clicked, this, &TodoListView::BitBtn11Click);
  connect(BitBtn12, &QPushButton::clicked, this, &TodoListView::BitBtn12Click);
  connect(BitBtn13, &QPushButton::clicked, this, &TodoListView::BitBtn13Click);
  retranslate();

  updateButtons();
}

void TodoListView::retranslate() {
  setTitle(tr("To Do List"));
  StringGrid3->setAccessibleName(tr("To Do List"));
  StringGrid3->horizontalHeader()->setToolTip(
      tr("Click a heading to sort by it; a third click goes back to the order of entry"));
  BitBtn11->setText(tr("&New Entry"));
  BitBtn12->setText(tr("&View Entry"));
  BitBtn13->setText(tr("&Cancel"));
}

void TodoListView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    retranslate();
    model_->retranslate();
  }
  QGroupBox::changeEvent(event);
}

void TodoListView::refill() {
  model_->refresh(today(), minutesNow());
  order_->sort(sortColumn_, sortOrder_);
  selectCurrentTodo();
  updateButtons();
}

void TodoListView::headingClicked(int column) {
  // Ascending, then descending, then the order of entry again.
  if (column != sortColumn_) {
    sortColumn_ = column;
    sortOrder_ = Qt::AscendingOrder;
  } else if (sortOrder_ == Qt::AscendingOrder) {
    sortOrder_ = Qt::DescendingOrder;
  } else {
    sortColumn_ = -1;
    sortOrder_ = Qt::AscendingOrder;
  }
  QHeaderView* heading = StringGrid3->horizontalHeader();
  heading->setSortIndicatorShown(sortColumn_ >= 0);
  if (sortColumn_ >= 0) heading->setSortIndicator(sortColumn_, sortOrder_);
  order_->sort(sortColumn_, sortOrder_);
  selectCurrentTodo();
}

void TodoListView::focusFilter() { filterBar_->focusField(); }

int TodoListView::slotOfRow(const QModelIndex& index) const {
  return TodoGridModel::slotOf(filter_->mapToSource(order_->mapToSource(index)));
}

bool TodoListView::hasCurrentTodo() const {
  const int current = globals_.store.currentTodo;
  return current >= 1 && current <= model_->rowCount();
}

void TodoListView::selectCurrentTodo() {
  // The row of the entry last opened stays marked when the list comes back.
  if (!hasCurrentTodo()) return;
  const QModelIndex row = order_->mapFromSource(
      filter_->mapFromSource(model_->index(globals_.store.currentTodo - 1, 0)));
  if (!row.isValid()) return;
  StringGrid3->selectionModel()->setCurrentIndex(
      row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TodoListView::updateButtons() { BitBtn12->setEnabled(hasCurrentTodo()); }

void TodoListView::showEvent(QShowEvent* event) {
  // The current to-do may have changed elsewhere (a new entry, a search
  // result) while the list was hidden, and the day may have turned.
  model_->refresh(today(), minutesNow());
  order_->sort(sortColumn_, sortOrder_);
  selectCurrentTodo();
  updateButtons();
  QGroupBox::showEvent(event);
}

bool TodoListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid3 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      StringGrid3KeyPress();
      return true;
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

void TodoListView::StringGrid3Click(const QModelIndex& index) {
  if (!index.isValid()) return;
  globals_.store.currentTodo = slotOfRow(index);
  navigator_.loadTodoEditor();
  navigator_.refreshStatusLine();
}

void TodoListView::StringGrid3DblClick(const QModelIndex& index) {
  if (!index.isValid()) return;
  navigator_.loadTodoEditor();
}

void TodoListView::StringGrid3CurrentChanged(const QModelIndex& current) {
  // Arrow keys and the mouse both move the current row; it becomes the
  // current to-do, so that Enter and "View Entry" open the row one sees.
  if (!current.isValid()) return;
  globals_.store.currentTodo = slotOfRow(current);
  navigator_.refreshStatusLine();
  updateButtons();
}

void TodoListView::StringGrid3KeyPress() {
  if (!hasCurrentTodo()) return;
  navigator_.loadTodoEditor();
}

void TodoListView::BitBtn11Click() { navigator_.newTodo(); }

void TodoListView::BitBtn12Click() {
  if (!hasCurrentTodo()) return;
  navigator_.loadTodoEditor();
}

void TodoListView::BitBtn13Click() { navigator_.hideAllViews(); }

}  // namespace almanox::gui
