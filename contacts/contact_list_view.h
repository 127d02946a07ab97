#pragma once

// The contact list: the contact table in the grid StringGrid1, one row per
// slot 1..contact count (empty slots as empty rows), read from the store
// through ContactGridModel. A click, a double click or Enter on a row makes
// that slot the current contact and opens it in the contact editor, which
// the list reaches through the navigator.

#include <QGroupBox>

#include "ui/globals.h"
#include "ui/navigator.h"

class QTableView;

namespace almanox::gui {

class ContactGridModel;
class FilterBar;
class ListFilter;

class ContactListView : public QGroupBox {
  Q_OBJECT

 public:
  ContactListView(Globals& globals, Navigator& navigator, QWidget* parent = nullptr);

  // Shows slots 1..contact count with the grid's own headings and keeps the
  // current contact's row selected.
  void refill();
  // The grid headings of a caption set; the next refill puts back its own.
  void applyCaptions(Language language);
  // The keyboard focus on the current contact's row (made current and
  // scrolled to), or on the list when the filter hides that row.
  void focusCurrentRow();
  // Ctrl+F: the cursor in the filter field above the list.
  void focusFilter();
  FilterBar* filterBar() const { return filterBar_; }

  QTableView* StringGrid1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private slots:
  void StringGrid1Click(const QModelIndex& index);
  void StringGrid1DblClick(const QModelIndex& index);
  void StringGrid1KeyPress();

 private:
  void retranslate();
  Globals& globals_;
  Navigator& navigator_;
  ContactGridModel* model_;
  ListFilter* filter_;
  FilterBar* filterBar_;
  // The contact slot a row of the grid (as filtered) names.
  int slotOf(const QModelIndex& index) const;
};

}  // namespace almanox::gui
