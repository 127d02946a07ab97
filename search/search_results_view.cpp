#include "search/search_results_view.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <string_view>

#include "search/date_search.h"
#include "search/nameday_search.h"
#include "search/search_results.h"
#include "search/word_search.h"
#include "store/text.h"
#include "ui/clock.h"
#include "ui/editor_questions.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/todo_types.h"

namespace almanox::gui {
namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

// The word of a name-day row that the calendar, not the contact's fields,
// gave.
constexpr std::string_view kCalendarNameDay = "         Nameday (calendar):";

}  // namespace

SearchResultsView::SearchResultsView(Globals& globals, Navigator& navigator, QWidget* parent)
    : QGroupBox(parent), globals_(globals), navigator_(navigator) {
  setObjectName(QStringLiteral("GroupBox3"));

  BitBtn15 = button(this, "BitBtn15", QString());
  BitBtnNameDays = button(this, "BitBtnNameDays", QString());
  BitBtn24 = button(this, "BitBtn24", QString());
  UpDown1 = new QSpinBox(this);
  UpDown1->setObjectName(QStringLiteral("UpDown1"));
  UpDown1->setRange(0, kMaxDaysAround);
  UpDown1->setValue(globals_.daysAround);
  // Typed digits count once the edit is left or Enter is pressed, so that
  // typing "12" does not search around 1 day first; the arrows count at once.
  UpDown1->setKeyboardTracking(false);
  BitBtn23 = button(this, "BitBtn23", QString());

  Edit34 = new QLineEdit(this);
  Edit34->setObjectName(QStringLiteral("Edit34"));
  BitBtn16 = button(this, "BitBtn16", QString());
  BitBtn5 = button(this, "BitBtn5", QString());

  StringGrid2 = new QTableWidget(0, 1, this);
  StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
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

  retranslate();
  showResults();
}

void SearchResultsView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    retranslate();
    showLines();
  }
  QGroupBox::changeEvent(event);
}

void SearchResultsView::retranslate() {
  types_ = TodoTypeNames();
  refreshAroundCaption();
  setTitle(tr("Search Results"));
  BitBtn15->setText(tr("Search &Today's events"));
  BitBtnNameDays->setText(tr("&Name days today"));
  BitBtnNameDays->setToolTip(
      tr("The contacts whose name day is today: by their name-day fields, and by the "
         "calendar for those whose fields are empty"));
  UpDown1->setToolTip(tr("Days before and after today"));
  BitBtn23->setText(tr("Show &Overdue events"));
  Edit34->setPlaceholderText(tr("Word to search"));
  BitBtn16->setText(tr("Search &Word"));
  BitBtn5->setText(tr("&Close"));
  BitBtn5->setToolTip(tr("Close the search results"));
  StringGrid2->setHorizontalHeaderLabels({tr("Description")});
  // Each control its own name for a screen reader, not the view's title.
  UpDown1->setAccessibleName(tr("Days before and after today"));
  Edit34->setAccessibleName(tr("Word to search"));
  StringGrid2->setAccessibleName(tr("Events found"));
  Edit23->setAccessibleName(tr("Number of results"));
}

// The searches write their lines in English. A line is taken apart into the
// record's own texts and the search's words by building each line the
// searches make from the record it names; a line that matches none is
// shown as it is.
SearchResultsView::ShownRow SearchResultsView::piecesOf(const Store& store, const seearch& result) {
  ShownRow row;
  row.kind = result.kind;
  row.slot = result.slot;
  row.a = result.text1;
  const std::string& text = result.text1;
  auto as = [&row](std::string a, const char* word, std::string b, std::optional<std::string> type,
                   std::string c) {
    row.a = std::move(a);
    row.word = word;
    row.b = std::move(b);
    row.type = std::move(type);
    row.c = std::move(c);
  };
  if (result.kind == 1 && Table::isSlot(result.slot)) {
    const RecordView c = store.contacts.view(result.slot);
    const std::string names = concat(c[1], " ", c[2]);
    const std::string birthday = concat(c[10], "/", c[11], "/", c[12]);
    const std::string nameDay = concat(c[13], "/", c[14]);
    if (text == concat(birthday, " Birthday:", names)) {
      as(birthday, QT_TR_NOOP(" Birthday:"), names, std::nullopt, {});
    } else if (text == concat(nameDay, "         Nameday:", names)) {
      as(nameDay, QT_TR_NOOP("         Nameday:"), names, std::nullopt, {});
    } else if (text == concat("Contact:", names)) {
      as({}, QT_TR_NOOP("Contact:"), names, std::nullopt, {});
    } else if (const std::size_t at = text.find(kCalendarNameDay);
               at != std::string::npos &&
               text.compare(at + kCalendarNameDay.size(), names.size(), names) == 0) {
      // "5/3         Nameday (calendar):Last First", perhaps " - " and the rule.
      const std::string rest = text.substr(at + kCalendarNameDay.size() + names.size());
      if (rest.empty() || rest.rfind(" - ", 0) == 0) {
        as(text.substr(0, at), QT_TR_NOOP("         Nameday (calendar):"), names, std::nullopt, {});
        if (!rest.empty()) row.rule = rest.substr(3);
      }
    }
  } else if (result.kind == 2 && Table::isSlot(result.slot)) {
    const RecordView t = store.todos.view(result.slot);
    const std::string date = concat(t[1], "/", t[2], "/", t[3]);
    const std::string type(t[6]);
    if (text == concat(date, " ", type, ":", t[7], "-", t[8])) {
      as(concat(date, " "), nullptr, {}, type, concat(":", t[7], "-", t[8]));
    } else if (text == concat(date, " To Do:", type, " ", t[7], " ", t[8])) {
      as(date, QT_TR_NOOP(" To Do:"), {}, type, concat(" ", t[7], " ", t[8]));
    } else if (text == concat(" To Do :", date, " ", type, ":", t[7], " ", t[8])) {
      as({}, QT_TR_NOOP(" To Do :"), concat(date, " "), type, concat(":", t[7], " ", t[8]));
    }
  }
  return row;
}

QString SearchResultsView::lineOf(const ShownRow& row) const {
  QString line = fromTable(row.a);
  if (row.word) line += tr(row.word);
  line += fromTable(row.b);
  if (row.type) line += fromTable(types_.shown(*row.type));
  line += fromTable(row.c);
  if (!row.rule.empty()) line += QStringLiteral(" - ") + translatedCoreMessage(fromTable(row.rule));
  return line;
}

QString SearchResultsView::summary() const {
  if (shownCount_ <= 0) return tr(" No results found!");
  QString text =
      QStringLiteral("%1").arg(shownCount_, 3) + tr(" Results found", nullptr, shownCount_);
  if (shownFound_ > shownCount_) text += tr(" (%1 in all, more not shown)").arg(shownFound_);
  return text;
}

void SearchResultsView::showLines() {
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    if (QTableWidgetItem* item = StringGrid2->item(static_cast<int>(i), 0)) {
      item->setText(lineOf(shown_[i]));
    }
  }
  Edit23->setText(summary());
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
      shown_.push_back(piecesOf(store, store.result(row)));
      StringGrid2->setItem(row - 1, 0, new QTableWidgetItem(lineOf(shown_.back())));
    }
    StringGrid2->setColumnWidth(0, kColumnWidth);
    StringGrid2->scrollToTop();
    StringGrid2->setVisible(true);
  }
  shownCount_ = store.resultCount;
  shownFound_ = store.resultsFound;
  Edit23->setText(summary());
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
  BitBtn24->setText(tr("Search %1 days Arround").arg(globals_.daysAround));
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
