#pragma once

// The search view: the results of the date and word searches in a grid, and
// the buttons that run them. The around-today button is here from the start
// because the main window keeps its caption up to date; the grid, the other
// search buttons and the day spinner arrive with the searches' own change.

#include <QGroupBox>

class QPushButton;

namespace almanox::gui {

class SearchResultsView : public QGroupBox {
  Q_OBJECT

 public:
  explicit SearchResultsView(QWidget* parent = nullptr);

  QPushButton* BitBtn24;  // "Search " + days around + " days Arround"
};

}  // namespace almanox::gui
