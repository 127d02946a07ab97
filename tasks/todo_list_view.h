#pragma once

// The to-do list: the to-do table in a grid, one row per slot in slot order
// (row r is slot r), and the way into the to-do editor. A click on a row, a
// double click, Enter or "View Entry" opens that entry in the editor; moving
// through the rows with the keyboard only makes the row the current to-do.

#include <QGroupBox>

#include "ui/globals.h"
#include "ui/navigator.h"

class QModelIndex;
class QPushButton;
class QTableView;

namespace almanox::gui {

class TodoGridModel;

class TodoListView : public QGroupBox {
  Q_OBJECT

 public:
  TodoListView(Globals& globals, Navigator& navigator, QWidget* parent = nullptr);

  // Shows the to-do table as it is now: to-do count rows.
  void refill();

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

 private:
  void retranslate();
  bool hasCurrentTodo() const;
  void selectCurrentTodo();
  void updateButtons();

  Globals& globals_;
  Navigator& navigator_;
  TodoGridModel* model_;
};

}  // namespace almanox::gui
