#include "tasks/todo_grid_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>
#include <limits>

#include "tasks/todo_texts.h"
#include "ui/qt_text.h"

namespace almanox::gui {

namespace {
constexpr int kColumns = kTodoColumns;
}

TodoGridModel::TodoGridModel(const Store& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store) {}

void TodoGridModel::retranslate() {
  types_ = TodoTypeNames();
  emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kColumns - 1));
}

void TodoGridModel::refresh(const Date& today, int minutesNow) {
  beginResetModel();
  rows_ = std::clamp(store_.todoCount, 0, kSlots);
  today_ = today;
  minutesNow_ = minutesNow;
  endResetModel();
}

int TodoGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int TodoGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant TodoGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_) return {};
  const RecordView todo = store_.todos.view(slotOf(index));
  const std::string_view type = types_.shown(todo[6]);
  switch (role) {
    case Qt::DisplayRole:
      return fromTable(todoGridCell(todo, index.column(), type));
    case kSortRole:
      if (index.column() == 0) {
        return QVariant::fromValue(
            todoDueKey(todo).value_or(std::numeric_limits<qlonglong>::max()));
      }
      if (index.column() == 1) {
        return QVariant::fromValue(
            static_cast<qlonglong>(todoTimeKey(todo).value_or(std::numeric_limits<int>::max())));
      }
      // The bytes, which the list orders as it orders names (Greek-aware).
      return QByteArray::fromStdString(todoGridCell(todo, index.column(), type));
    case Qt::ForegroundRole:
      // Done is greyed; overdue stands out in dark red.
      if (isCompleted(todo[9])) return QBrush(QColor(0x80, 0x80, 0x80));
      if (todoOverdue(todo, today_, minutesNow_)) return QBrush(QColor(0xA0, 0x00, 0x00));
      return {};
    case Qt::FontRole:
      if (!isCompleted(todo[9]) && todoOverdue(todo, today_, minutesNow_)) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
      if (isCompleted(todo[9])) return tr("Completed");
      if (todoOverdue(todo, today_, minutesNow_)) return tr("Overdue");
      return {};
    default:
      return {};
  }
}

QVariant TodoGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;  // the slot number
  switch (section) {
    case 0:
      return tr("Date");
    case 1:
      return tr("Time");
    case 2:
      return tr("Type");
    case 3:
      return tr("For whom");
    case 4:
      return tr("Description");
    default:
      return {};
  }
}

}  // namespace almanox::gui
