#pragma once

// Find as you type for a list view: a proxy between the list's model and
// its view that keeps the rows holding every typed word, and the field
// above the list it is typed into. Nothing is written: the filter lives in
// the view, and a refill of the model filters the new rows again.

#include <QSortFilterProxyModel>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QAbstractItemView;
class QLabel;
class QLineEdit;

namespace almanox::gui {

class ListFilter : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  // `lookUpText(row)` gives source row's folded texts besides those it
  // shows (contactFilterText, todoFilterText).
  using LookUpText = std::function<std::string(int sourceRow)>;
  ListFilter(QAbstractItemModel* source, LookUpText lookUpText, QObject* parent = nullptr);

  // The typed text; an empty one (or blanks) keeps every row.
  void setTyped(const QString& typed);
  int shownRows() const { return rowCount(); }
  int allRows() const { return sourceModel() ? sourceModel()->rowCount() : 0; }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  // Each source row's folded texts, made when first needed after a reset.
  const std::string& rowText(int sourceRow) const;

  LookUpText lookUpText_;
  std::vector<std::string> words_;
  mutable std::vector<std::string> texts_;
  mutable std::vector<bool> made_;
};

// The field above a list: the hint "Type to filter", a clear button, and
// "12 of 5000" beside it. Escape empties it; Down goes into the list.
class FilterBar : public QWidget {
  Q_OBJECT

 public:
  FilterBar(ListFilter* filter, QAbstractItemView* list, QWidget* parent = nullptr);

  QLineEdit* field() const { return field_; }
  // Puts the cursor in the field, its text selected.
  void focusField();
  // The count again, after the model was refilled.
  void refresh();

 signals:
  // The rows kept changed with what was typed.
  void filtered();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  ListFilter* filter_;
  QAbstractItemView* list_;
  QLineEdit* field_;
  QLabel* count_;
};

}  // namespace almanox::gui
