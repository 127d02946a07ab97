#pragma once

// The to-do table as the rows of the to-do list: row r - 1 of the model is
// slot r, in slot order, never sorted. The model reads the store directly
// and keeps nothing of it but the number of rows, which it takes at each
// refresh, so that the view never sees the row count change behind its back.

#include <QAbstractTableModel>

#include "store/date.h"
#include "store/records.h"
#include "ui/todo_types.h"

namespace almanox::gui {

class TodoGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TodoGridModel(const Store& store, QObject* parent = nullptr);

  // What the list sorts a column by: the moment due for the date column
  // (entries without a readable date last); for the others the code page
  // 1253 bytes of the text, to be ordered as names are (name_order.h).
  static constexpr int kSortRole = Qt::UserRole;

  // Takes the row count from the to-do count and shows the table anew;
  // `today` and the time now (hours * 100 + minutes) decide which entries
  // are marked overdue: one due later today is not yet.
  void refresh(const Date& today, int minutesNow = 2359);
  // The headings and the types in the language installed now.
  void retranslate();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  static int slotOf(const QModelIndex& index) { return index.isValid() ? index.row() + 1 : 0; }

 private:
  const Store& store_;
  int rows_ = 0;
  TodoTypeNames types_;
  Date today_;
  int minutesNow_ = 2359;
};

}  // namespace almanox::gui
