#include "search/search_results_view.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>

#include "search/date_search.h"
#include "search/nameday_search.h"
#include "search/search_results.h"
#include "search/word_search.h"
#include "ui/clock.h"
#include "ui/editor_questions.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

namespace almanox::gui {
namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

}  // namespace

SearchResultsView::SearchResultsView(Globals& globals, Navigator& navigator, QWidget* parent)
    : QGroupBox(QStringLiteral("Search Results"), parent),
      globals_(globals),
      navigator_(navigator) {
  setObjectName(QStringLiteral("GroupBox3"));

  BitBtn15 = button(this, "BitBtn15", QStringLiteral("Search &Today's events"));
  BitBtnNameDays = button(this, "BitBtnNameDays", tr("&Name days today"));
  BitBtnNameDays->setToolTip(
      tr("The contacts whose name day is today: by their name-day fields, and by the "
         "calendar for those whose fields are empty"));
  BitBtn24 = button(this, "BitBtn24", QString());
  UpDown1 = new QSpinBox(this);
  UpDown1->setObjectName(QStringLiteral("UpDown1"));
  UpDown1->setRange(0, kMaxDaysAround);
  UpDown1->setValue(globals_.daysAround);
  UpDown1->setToolTip(QStringLiteral("Days before and after today"));
  // Typed digits count once the edit is left or Enter is pressed, so that
  // typing "12" does not search around 1 day first; the arrows count at once.
  UpDown1->setKeyboardTracking(false);
  BitBtn23 = button(this, "BitBtn23", QStringLiteral("Show &Overdue events"));

  Edit34 = new QLineEdit(this);
  Edit34->setObjectName(QStringLiteral("Edit34"));
  Edit34->setPlaceholderText(QStringLiteral("Word to search"));
  BitBtn16 = button(this, "BitBtn16", QStringLiteral("Search &Word"));
  BitBtn5 = button(this, "BitBtn5", QStringLiteral("&Close"));
  BitBtn5->setToolTip(QStringLiteral("Close the search results"));

  StringGrid2 = new QTableWidget(0, 1, this);
  StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
  StringGrid2->setHorizontalHeaderLabels({QStringLiteral("Description")});
  StringGrid2->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  StringGrid2->horizontalHeader()->setStretchLastSection(false);
  StringGrid2->setColumnWidth(0, kColumnWidth);
  StringGrid2->verticalHeader()->setVisible(false);
  StringGrid2->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid2->setWordWrap(false);
  StringGrid2->setVisible(false);

  Edit23 = new QLineEdit(this);
  Edit23->setObjectName(QStringLiteral("Edit23"));
  Edit23->setReadOnly(true);
  Edit23->setFocusPolicy(Qt::ClickFocus);

  // The date searches on top, the word search under them, then the grid
  // and its count.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 20, 12, 12);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(8);
  // Today's name days right under today's events, the word search beside.
  grid->addWidget(BitBtn15, 0, 0);
  grid->addWidget(BitBtn24, 0, 1);
  grid->addWidget(UpDown1, 0, 2);
  grid->addWidget(BitBtn23, 0, 3);
  grid->addWidget(BitBtnNameDays, 1, 0);
  grid->addWidget(Edit34, 1, 1, 1, 2);
  grid->addWidget(BitBtn16, 1, 3);
  grid->addWidget(StringGrid2, 2, 0, 1, 4);
  grid->addWidget(Edit23, 3, 0, 1, 3);
  grid->addWidget(BitBtn5, 3, 3);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(2, 1);

  setTabOrder(BitBtn15, BitBtn24);
  setTabOrder(BitBtn24, UpDown1);
  setTabOrder(UpDown1, BitBtn23);
  setTabOrder(BitBtn23, BitBtnNameDays);
  setTabOrder(BitBtnNameDays, Edit34);
  setTabOrder(Edit34, BitBtn16);
  setTabOrder(BitBtn16, StringGrid2);
  setTabOrder(StringGrid2, BitBtn5);

  connect(BitBtn15, &QPushButton::clicked, this, &SearchResultsView::BitBtn15Click);
  connect(BitBtnNameDays, &QPushButton::clicked, this, &SearchResultsView::BitBtnNameDaysClick);
  connect(BitBtn24, &QPushButton::clicked, this, &SearchResultsView::BitBtn24Click);
  connect(UpDown1, &QSpinBox::valueChanged, this, &SearchResultsView::UpDown1Click);
  connect(BitBtn23, &QPushButton::clicked, this, &SearchResultsView::BitBtn23Click);
  connect(BitBtn16, &QPushButton::clicked, this, &SearchResultsView::BitBtn16Click);
  connect(Edit34, &QLineEdit::returnPressed, this, &SearchResultsView::Edit34KeyPress);
  connect(BitBtn5, &QPushButton::clicked, this, &SearchResultsView::BitBtn5Click);
  connect(StringGrid2, &QTableWidget::cellClicked, this, &SearchResultsView::StringGrid2Click);
  connect(StringGrid2, &QTableWidget::cellDoubleClicked, this,
          &SearchResultsView::StringGrid2DblClick);

  showResults();
}

void SearchResultsView::lookUp(const QString& text) {
  navigator_.showView(3);
  Edit34->setText(text);
  wordSearch();
}

void SearchResultsView::showResults() {
  const Store& store = globals_.store;
  shown_.clear();
  StringGrid2->clearSelection();
  if (store.resultCount <= 0) {
    StringGrid2->setRowCount(0);
    StringGrid2->setVisible(false);
  } else {
    StringGrid2->setRowCount(store.resultCount);
    for (int row = 1; row <= store.resultCount; ++row) {
      const seearch& result = store.result(row);
      shown_.push_back({result.kind, result.slot});
      StringGrid2->setItem(row - 1, 0, new QTableWidgetItem(fromTable(result.text1)));
    }
    StringGrid2->setColumnWidth(0, kColumnWidth);
    StringGrid2->scrollToTop();
    StringGrid2->setVisible(true);
  }
  Edit23->setText(fromMessage(resultsSummary(store)));
}

void SearchResultsView::setDaysAround(int days) {
  globals_.daysAround = days;
  const QSignalBlocker quiet(UpDown1);
  UpDown1->setValue(days);
  refreshAroundCaption();
}

void SearchResultsView::focusWordEdit() {
  Edit34->setFocus(Qt::ShortcutFocusReason);
  Edit34->selectAll();
}

void SearchResultsView::refreshAroundCaption() {
  BitBtn24->setText(QStringLiteral("Search %1 days Arround").arg(globals_.daysAround));
}

void SearchResultsView::dateSearch(int before, int after) {
  last_ = {LastSearch::Kind::date, before, after, {}};
  runLastSearch();
}

void SearchResultsView::showObligations() {
  last_ = {LastSearch::Kind::obligations, 1, 1, {}};
  showResults();
}

void SearchResultsView::tablesChanged() {
  if (last_.kind != LastSearch::Kind::none) runLastSearch();
}

void SearchResultsView::runLastSearch() {
  switch (last_.kind) {
    case LastSearch::Kind::obligations:
      almanox::dateSearch(globals_.store, today(), 1, 1);
      if (globals_.calendarNameDays) almanox::addCalendarNameDays(globals_.store, today());
      break;
    case LastSearch::Kind::date:
      almanox::dateSearch(globals_.store, today(), last_.before, last_.after);
      break;
    case LastSearch::Kind::overdue:
      almanox::overdueSearch(globals_.store, today());
      break;
    case LastSearch::Kind::word:
      almanox::wordSearch(globals_.store, last_.word);
      break;
    case LastSearch::Kind::nameDays:
      almanox::nameDaySearch(globals_.store, today());
      break;
    case LastSearch::Kind::none:
      return;
  }
  showResults();
}

void SearchResultsView::wordSearch() {
  cp1253::EncodeResult text = toTable(Edit34->text());
  if (!text.ok) {
    // Nothing in the tables can hold such a character; a spelling they can
    // hold is offered, and without one the last results stay.
    const std::optional<QString> spelling =
        offerSpelling(this, tr("Search"), Edit34->text(), text.message);
    if (!spelling) return;
    Edit34->setText(*spelling);
    text = toTable(*spelling);
    if (!text.ok) return;
  }
  last_ = {LastSearch::Kind::word, 0, 0, std::move(text.bytes)};
  runLastSearch();
}

void SearchResultsView::BitBtn15Click() { dateSearch(1, 1); }

void SearchResultsView::BitBtnNameDaysClick() {
  last_ = {LastSearch::Kind::nameDays, 0, 0, {}};
  runLastSearch();
}

void SearchResultsView::BitBtn24Click() { dateSearch(globals_.daysAround, globals_.daysAround); }

void SearchResultsView::UpDown1Click(int position) {
  globals_.daysAround = position;
  refreshAroundCaption();
  dateSearch(globals_.daysAround, globals_.daysAround);
}

void SearchResultsView::BitBtn23Click() {
  last_ = {LastSearch::Kind::overdue, 0, 0, {}};
  runLastSearch();
}

void SearchResultsView::BitBtn16Click() { wordSearch(); }

void SearchResultsView::Edit34KeyPress() { wordSearch(); }

void SearchResultsView::BitBtn5Click() {
  navigator_.hideAllViews();
  navigator_.setSize(1);
}

void SearchResultsView::StringGrid2Click(int row, int) { globals_.selectedResult = row + 1; }

void SearchResultsView::StringGrid2DblClick(int row, int) {
  globals_.selectedResult = row + 1;
  if (row < 0 || static_cast<std::size_t>(row) >= shown_.size()) return;
  const ShownRow shown = shown_[static_cast<std::size_t>(row)];
  Store& store = globals_.store;
  if (shown.kind == 1) {
    store.currentContact = shown.slot;
    navigator_.loadContactEditor();
  } else if (shown.kind == 2) {
    store.currentTodo = shown.slot;
    navigator_.loadTodoEditor();
  } else {
    return;
  }
  // The status line names the current contact and to-do, which just changed.
  navigator_.refreshStatusLine();
}

}  // namespace almanox::gui
