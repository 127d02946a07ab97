#include "contacts/contact_grid_model.h"

#include <algorithm>

#include "ui/qt_text.h"

namespace almanox::gui {
namespace {

std::array<QString, kGridColumns> ownHeadings() {
  return {QStringLiteral("Last Name"), QStringLiteral("Telephone "), QStringLiteral("Company")};
}

}  // namespace

ContactGridModel::ContactGridModel(const Store& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store), headings_(ownHeadings()) {}

void ContactGridModel::refill() {
  beginResetModel();
  rows_ = std::clamp(store_.contactCount, 0, kSlots);
  headings_ = ownHeadings();
  endResetModel();
}

void ContactGridModel::setHeadings(const std::array<QString, kGridColumns>& headings) {
  headings_ = headings;
  emit headerDataChanged(Qt::Horizontal, 0, kGridColumns - 1);
}

int ContactGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int ContactGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kGridColumns;
}

QVariant ContactGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_ || index.column() >= kGridColumns) return {};
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  const int slot = slotOfRow(index.row());
  return fromTable(contactGridCell(store_.contacts.view(slot), index.column()));
}

QVariant ContactGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return slotOfRow(section);
  if (section < 0 || section >= kGridColumns) return {};
  return headings_[static_cast<std::size_t>(section)];
}

}  // namespace almanox::gui
