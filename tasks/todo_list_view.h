#pragma once

// The to-do list: the to-do table in a grid, one row per slot in slot order
// (row r is slot r), and the way into the to-do editor. A click on a row, a
// double click, Enter or "View Entry" opens that entry in the editor; moving
// through the rows with the keyboard only makes the row the current to-do.
// A click on a column head sorts the rows by it (the date by date), a second
// click the other way round, a third back to the order of entry; only the
// view changes, never the slots. Overdue entries stand out, completed ones
// are greyed.

#include <QGroupBox>

#include "ui/globals.h"
#include "ui/navigator.h"

class QModelIndex;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace almanox::gui {

class TodoGridModel;
class FilterBar;
class ListFilter;

class TodoListView : public QGroupBox {
  Q_OBJECT

 public:
  TodoListView(Globals& globals, Navigator& navigator, QWidget* parent = nullptr);

  // Shows the to-do table as it is now: to-do count rows.
  void refill();
  // Ctrl+F: the cursor in the filter field above the list.
  void focusFilter();

  QTableView* StringGrid3;
  QPushButton* BitBtn11;  // "New Entry"
  QPushButton* BitBtn12;  // "View Entry"
  QPushButton* BitBtn13;  // "Cancel"

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private slots:
  void StringGrid3Click(const QModelIndex& index);
  void StringGrid3DblClick(const QModelIndex& index);
  void StringGrid3CurrentChanged(const QModelIndex& current);
  void StringGrid3KeyPress();
  void BitBtn11Click();
  void BitBtn12Click();
  void BitBtn13Click();
  void headingClicked(int column);

 private:
  void retranslate();
  // The slot a row of the grid shows, whatever the order shown.
  int slotOfRow(const QModelIndex& index) const;
  bool hasCurrentTodo() const;
  void selectCurrentTodo();
  void updateButtons();

  Globals& globals_;
  Navigator& navigator_;
  TodoGridModel* model_;
  QSortFilterProxyModel* order_;
  ListFilter* filter_;
  FilterBar* filterBar_;
  int sortColumn_ = -1;  // -1: the order of entry
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace almanox::gui
