#pragma once

// The contact table as a Qt model for the contact grid: row r - 1 is contact
// slot r, for slots 1..contact count as of the last refill. It keeps no copy
// of the table: each cell is read from the store when the grid paints it, so
// filling 5000 rows is one model reset and only the visible rows cost text.

#include <QAbstractTableModel>
#include <QString>
#include <array>

#include "contacts/contact_grid_text.h"
#include "store/records.h"

namespace almanox::gui {

class ContactGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ContactGridModel(const Store& store, QObject* parent = nullptr);

  // Shows slots 1..contact count with the grid's own headings.
  void refill();
  // The grid's own headings and the telephones' prefixes in the language
  // installed now; headings of a caption set stay.
  void retranslate();
  // Headings set by a caption set; they stand until the next refill.
  void setHeadings(const std::array<QString, kGridColumns>& headings);
  // Back to the grid's own headings, in the language installed now.
  void useOwnHeadings();

  static int slotOfRow(int row) { return row + 1; }
  static int rowOfSlot(int slot) { return slot - 1; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  const Store& store_;
  int rows_ = 0;
  std::array<QString, kGridColumns> headings_;
  bool ownHeadings_ = true;
  // Code page 1253 bytes of the prefixes, and the prefixes pointing at them.
  std::array<std::string, 3> prefixBytes_;
  PhonePrefixes prefixes_;
};

}  // namespace almanox::gui
