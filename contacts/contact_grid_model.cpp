#include "contacts/contact_grid_model.h"

#include <algorithm>

#include "ui/qt_text.h"

namespace almanox::gui {
namespace {

std::array<QString, kGridColumns> ownHeadings() {
  return {ContactGridModel::tr("Last Name"), ContactGridModel::tr("Telephone "),
          ContactGridModel::tr("Company")};
}

// A prefix is a word or two; one the code page cannot hold is shown in
// English rather than not at all.
std::string prefixBytes(const QString& translated, std::string_view english) {
  cp1253::EncodeResult bytes = toTable(translated);
  return bytes.ok ? std::move(bytes.bytes) : std::string(english);
}

}  // namespace

ContactGridModel::ContactGridModel(const Store& store, QObject* parent)
    : QAbstractTableModel(parent), store_(store), headings_(ownHeadings()) {
  retranslate();
}

void ContactGridModel::refill() {
  beginResetModel();
  rows_ = std::clamp(store_.contactCount, 0, kSlots);
  headings_ = ownHeadings();
  ownHeadings_ = true;
  endResetModel();
}

void ContactGridModel::retranslate() {
  const PhonePrefixes english;
  prefixBytes_ = {prefixBytes(tr("M:", "mobile telephone"), english.mobile),
                  prefixBytes(tr("W:", "office telephone"), english.office),
                  prefixBytes(tr("H:", "home telephone"), english.home)};
  prefixes_ = PhonePrefixes{prefixBytes_[0], prefixBytes_[1], prefixBytes_[2]};
  if (ownHeadings_) headings_ = ownHeadings();
  emit headerDataChanged(Qt::Horizontal, 0, kGridColumns - 1);
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kGridColumns - 1));
}

void ContactGridModel::setHeadings(const std::array<QString, kGridColumns>& headings) {
  headings_ = headings;
  ownHeadings_ = false;
  emit headerDataChanged(Qt::Horizontal, 0, kGridColumns - 1);
}

void ContactGridModel::useOwnHeadings() {
  ownHeadings_ = true;
  headings_ = ownHeadings();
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
  return fromTable(contactGridCell(store_.contacts.view(slot), index.column(), prefixes_));
}

QVariant ContactGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return slotOfRow(section);
  if (section < 0 || section >= kGridColumns) return {};
  return headings_[static_cast<std::size_t>(section)];
}

}  // namespace almanox::gui
