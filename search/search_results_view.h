#pragma once

// The search view: the results of the date and word searches in a grid, and
// the buttons that run them. Every search goes through the core (which fills
// the store's 200 rows of results) and ends in showResults(), which copies
// the rows into the grid. A double click opens the record of the row shown,
// in the contact or to-do editor, through the navigator.

#include <QGroupBox>
#include <optional>
#include <string>
#include <vector>

#include "ui/globals.h"
#include "ui/navigator.h"
#include "ui/todo_types.h"

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace almanox::gui {

class SearchResultsView : public QGroupBox {
  Q_OBJECT

 public:
  static constexpr int kColumnWidth = 550;
  static constexpr int kMaxDaysAround = 31;  // a month: the window never leaves it

  SearchResultsView(Globals& globals, Navigator& navigator, QWidget* parent = nullptr);

  // Shows this view, puts `text` into the word edit and searches it everywhere.
  void lookUp(const QString& text);
  // Fills the grid and the count from the search results.
  void showResults();
  // Shows today's obligations, which the obligations count has just found
  // (a date search of one day either side, and the calendar's name days
  // when they are counted).
  void showObligations();
  // The tables changed (a save sorted the contacts, a delete moved slots):
  // the search shown is run again, so that every row names and opens the
  // record it shows, and one that is gone is gone from the rows.
  void tablesChanged();
  // The days of the search around today, the day spinner's position and
  // the around button's caption. Setting it does not search.
  void setDaysAround(int days);
  // Puts the keyboard in the word edit, its text selected to be typed over.
  void focusWordEdit();

  QTableWidget* StringGrid2;  // the results, one column "Description"
  QLineEdit* Edit23;          // the count line
  QPushButton* BitBtn15;      // "Search Today's events"
  QPushButton* BitBtn24;      // "Search " + days around + " days Arround"
  QSpinBox* UpDown1;          // days around
  QPushButton* BitBtn23;      // "Show Overdue events"
  QLineEdit* Edit34;          // the word to search
  QPushButton* BitBtn16;      // "Search Word"
  QPushButton* BitBtn5;       // closes the view

  // Today's name days: the typed ones, then the calendar's.
  QPushButton* BitBtnNameDays;

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void BitBtn15Click();
  void BitBtnNameDaysClick();
  void BitBtn24Click();
  void UpDown1Click(int position);
  void BitBtn23Click();
  void BitBtn16Click();
  void Edit34KeyPress();
  void BitBtn5Click();
  void StringGrid2Click(int row, int column);
  void StringGrid2DblClick(int row, int column);

 private:
  void dateSearch(int before, int after);
  void wordSearch();
  void runLastSearch();
  void refreshAroundCaption();

  // The search whose rows are shown, to run again when the tables change.
  struct LastSearch {
    enum class Kind { none, obligations, date, overdue, word, nameDays } kind = Kind::none;
    int before = 0;
    int after = 0;
    std::string word;  // code page 1253
  };
  LastSearch last_;

  // What each grid row came from, copied with its text: a later search that
  // is not shown (an obligations count answered "No") must not change which
  // record a row opens.
  //
  // A row's line is kept in pieces, so that it can be shown in either
  // language: a + word + b + type + c, where the word is one of the
  // searches' own (" Birthday:", "Contact:" ...; none for a line the view
  // does not know) and the type a to-do's type as stored.
  struct ShownRow {
    int kind;
    int slot;
    std::string a;
    const char* word = nullptr;  // English; shown translated
    std::string b;
    std::optional<std::string> type;
    std::string c;
    // A name day by the calendar may end in the rule that set its day
    // (English, as the core writes it; shown translated after " - ").
    std::string rule;
  };
  static ShownRow piecesOf(const Store& store, const seearch& result);
  QString lineOf(const ShownRow& row) const;
  QString summary() const;
  void retranslate();
  void showLines();

  Globals& globals_;
  Navigator& navigator_;
  std::vector<ShownRow> shown_;
  TodoTypeNames types_;
  // The counts the line under the grid tells of.
  int shownCount_ = 0;
  int shownFound_ = 0;
};

}  // namespace almanox::gui
