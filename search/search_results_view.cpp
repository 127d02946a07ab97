#include "search/search_results_view.h"

#include <QPushButton>

namespace almanox::gui {

SearchResultsView::SearchResultsView(Globals& globals, Navigator& navigator, QWidget* parent)
    : QGroupBox(QStringLiteral("Search Results"), parent),
      globals_(globals),
      navigator_(navigator) {
  setObjectName(QStringLiteral("GroupBox3"));

  BitBtn24 = new QPushButton(this);
  BitBtn24->setObjectName(QStringLiteral("BitBtn24"));
  BitBtn24->setGeometry(12, 26, 190, 28);
}

void SearchResultsView::lookUp(const QString& text) {
  // FIXME: arrives with the word search.
  (void)text;
}

void SearchResultsView::showResults() {
  // FIXME: arrives with the results grid.
}

void SearchResultsView::setDaysAround(int days) {
  // FIXME: arrives with the day spinner.
  (void)days;
}

}  // namespace almanox::gui
