#pragma once

// The search view: the results of the date and word searches in a grid, and
// the buttons that run them. The around-today button is here from the start
// because the main window keeps its caption up to date; the grid, the other
// search buttons and the day spinner arrive with the searches' own change.

#include <QGroupBox>

#include "app/globals.h"
#include "app/navigator.h"

class QPushButton;

namespace almanox::gui {

class SearchResultsView : public QGroupBox {
  Q_OBJECT

 public:
  SearchResultsView(Globals& globals, Navigator& navigator, QWidget* parent = nullptr);

  // Puts `text` into the word edit and searches it everywhere.
  void lookUp(const QString& text);
  // Fills the grid and the count from the search results.
  void showResults();
  // The day spinner's position; the caption is the main window's.
  void setDaysAround(int days);

  QPushButton* BitBtn24;  // "Search " + days around + " days Arround"

 private:
  Globals& globals_;
  Navigator& navigator_;
};

}  // namespace almanox::gui
