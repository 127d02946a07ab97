#include "tasks/todo_grid_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "tasks/todo_texts.h"
#include "ui/qt_text.h"

namespace almanox::gui {

namespace {
constexpr int kColumns = kTodoColumns;

double luminance(const QColor& c) {
  auto channel = [](double v) {
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The first of `candidates` that reads on the list's background at the
// contrast asked of text (4.5:1), else the palette's own text colour.
QColor readable(std::initializer_list<QColor> candidates) {
  const QPalette palette = QGuiApplication::palette();
  const QColor base = palette.color(QPalette::Base);
  for (const QColor& c : candidates) {
    if (contrast(c, base) >= 4.5) return c;
  }
  return palette.color(QPalette::Text);
}

// Completed: the text colour half way to the background, if that still
// reads; overdue: a dark red on a light list, a light one on a dark list.
QColor completedColour() {
  const QPalette palette = QGuiApplication::palette();
  const QColor text = palette.color(QPalette::Text), base = palette.color(QPalette::Base);
  auto mix = [&](double t) {
    return QColor::fromRgbF(static_cast<float>(text.redF() * (1 - t) + base.redF() * t),
                            static_cast<float>(text.greenF() * (1 - t) + base.greenF() * t),
                            static_cast<float>(text.blueF() * (1 - t) + base.blueF() * t));
  };
  return readable({mix(0.45), mix(0.35), mix(0.25)});
}

QColor overdueColour() {
  return readable({QColor(0xA0, 0x00, 0x00), QColor(0xFF, 0x80, 0x80), QColor(0xFF, 0xB0, 0xB0)});
}

}  // namespace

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
      // A series kept on a server shows a mark before its type.
      if (index.column() == 2 && isSeries(todo[kSeriesField])) {
        return QStringLiteral("\u21BB ") + fromTable(todoGridCell(todo, index.column(), type));
      }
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
      // Done is greyed; overdue stands out in red; both from the palette's
      // own colours, so that they read on a light list and a dark one.
      if (isCompleted(todo[9])) return QBrush(completedColour());
      if (todoOverdue(todo, today_, minutesNow_)) return QBrush(overdueColour());
      return {};
    case Qt::FontRole:
      if (!isCompleted(todo[9]) && todoOverdue(todo, today_, minutesNow_)) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
      QStringList says;
      if (isCompleted(todo[9])) {
        says << tr("Completed");
      } else if (todoOverdue(todo, today_, minutesNow_)) {
        says << tr("Overdue");
      }
      if (isSeries(todo[kSeriesField])) says << tr("Recurring: the next one of a series");
      if (says.isEmpty()) return {};
      return says.join(QLatin1Char('\n'));
    }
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
