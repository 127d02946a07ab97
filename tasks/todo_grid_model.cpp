#include "tasks/todo_grid_model.h"

#include <algorithm>

#include "tasks/todo_texts.h"
#include "ui/qt_text.h"

namespace almanox::gui {

namespace {
constexpr int kColumns = 3;
}

TodoGridModel::TodoGridModel(const Store& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {}

void TodoGridModel::retranslate() {
  types_ = TodoTypeNames();
  emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kColumns - 1));
}

void TodoGridModel::refresh() {
  beginResetModel();
  rows_ = std::clamp(store_.todoCount, 0, kSlots);
  endResetModel();
}

int TodoGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int TodoGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant TodoGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_) return {};
  const RecordView todo = store_.todos.view(slotOf(index));
  return fromTable(todoGridCell(todo, index.column(), types_.shown(todo[6])));
}

QVariant TodoGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;  // the slot number
  switch (section) {
    case 0:
      return tr("Date");
    case 1:
      return tr("Type");
    case 2:
      return tr("Description");
    default:
      return {};
  }
}

}  // namespace almanox::gui
