#include "search/search_results_view.h"

#include <QPushButton>

namespace almanox::gui {

SearchResultsView::SearchResultsView(QWidget* parent)
    : QGroupBox(QStringLiteral("Search Results"), parent) {
  setObjectName(QStringLiteral("GroupBox3"));

  BitBtn24 = new QPushButton(this);
  BitBtn24->setObjectName(QStringLiteral("BitBtn24"));
  BitBtn24->setGeometry(12, 26, 190, 28);
}

}  // namespace almanox::gui
