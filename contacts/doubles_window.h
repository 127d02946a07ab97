#pragma once

// "Find doubles": the pairs of contacts that are likely one person, the
// most likely first, each with its reasons (search/doubles.h). A pair can
// be merged, in a window that shows the two side by side field by field,
// or marked "Not the same person", which keeps it out of the list from then
// on (in a file beside the data file).

#include <QDialog>
#include <vector>

#include "search/doubles.h"
#include "store/contact_merge.h"
#include "ui/globals.h"
#include "ui/navigator.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QTableWidget;

namespace almanox::gui {

class DoublesWindow : public QDialog {
  Q_OBJECT

 public:
  DoublesWindow(Globals& globals, Navigator& navigator, QWidget* parent = nullptr);

  // Finds the pairs again in the tables as they are now.
  void refresh();
  const std::vector<LikelyDouble>& pairs() const { return pairs_; }

  QTableWidget* DoublesList;
  QLabel* DoublesCount;
  QPushButton* DoublesMerge;    // "Merge..."
  QPushButton* DoublesNotSame;  // "Not the same person"
  QPushButton* DoublesClose;

 private:
  void mergeSelected();
  void markSelected();
  int selected() const;

  Globals& globals_;
  Navigator& navigator_;
  std::vector<LikelyDouble> pairs_;
};

// The two contacts side by side; where they differ the user picks one
// value per field (the newer contact's at first). Accepting leaves the
// choices in the plan.
class MergeWindow : public QDialog {
  Q_OBJECT

 public:
  MergeWindow(const Store& store, MergePlan& plan, QWidget* parent = nullptr);

  // The choice of one field: the side whose value the merged contact takes.
  QButtonGroup* choiceOf(int field) const;

  QPushButton* mergeButton;
  QPushButton* cancelButton;

 private:
  const Store& store_;
  MergePlan& plan_;
  std::vector<std::pair<int, QButtonGroup*>> choices_;
};

}  // namespace almanox::gui
