#include "ui/list_filter_bar.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "search/list_filter.h"
#include "search/word_search.h"
#include "ui/qt_text.h"

namespace almanox::gui {

ListFilter::ListFilter(QAbstractItemModel* source, LookUpText lookUpText, QObject* parent)
    : QSortFilterProxyModel(parent), lookUpText_(std::move(lookUpText)) {
  // Before the proxy filters the new rows, the texts of the old ones go.
  auto forget = [this] {
    texts_.clear();
    made_.clear();
  };
  connect(source, &QAbstractItemModel::modelAboutToBeReset, this, forget);
  connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, forget);
  connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, forget);
  connect(source, &QAbstractItemModel::dataChanged, this, forget);
  setSourceModel(source);
}

void ListFilter::setTyped(const QString& typed) {
  std::vector<std::string> words = filterWords(toTable(typed).bytes);
  if (words == words_) return;
  words_ = std::move(words);
  invalidateFilter();
}

const std::string& ListFilter::rowText(int sourceRow) const {
  const auto rows = static_cast<std::size_t>(sourceModel()->rowCount());
  if (texts_.size() != rows) {
    texts_.assign(rows, std::string());
    made_.assign(rows, false);
  }
  const auto at = static_cast<std::size_t>(sourceRow);
  if (!made_[at]) {
    // What the row shows, then what it is looked up by.
    std::string text;
    for (int column = 0; column < sourceModel()->columnCount(); ++column) {
      text += fold(toTable(sourceModel()->index(sourceRow, column).data().toString()).bytes);
      text += '\n';
    }
    if (lookUpText_) text += lookUpText_(sourceRow);
    texts_[at] = std::move(text);
    made_[at] = true;
  }
  return texts_[at];
}

bool ListFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (words_.empty() || sourceParent.isValid()) return true;
  return holdsEveryWord(rowText(sourceRow), words_);
}

FilterBar::FilterBar(ListFilter* filter, QAbstractItemView* list, QWidget* parent)
    : QWidget(parent), filter_(filter), list_(list) {
  setObjectName(QStringLiteral("filterBar"));
  field_ = new QLineEdit(this);
  field_->setObjectName(QStringLiteral("filterField"));
  field_->setClearButtonEnabled(true);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("filterCount"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(field_, 1);
  row->addWidget(count_);
  field_->installEventFilter(this);
  connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
    filter_->setTyped(text);
    refresh();
    emit filtered();
  });
  connect(filter_, &QAbstractItemModel::modelReset, this, &FilterBar::refresh);
  connect(filter_, &QAbstractItemModel::rowsInserted, this, &FilterBar::refresh);
  connect(filter_, &QAbstractItemModel::rowsRemoved, this, &FilterBar::refresh);
  connect(filter_, &QAbstractItemModel::layoutChanged, this, &FilterBar::refresh);
  retranslate();
  refresh();
}

void FilterBar::retranslate() {
  field_->setPlaceholderText(tr("Type to filter"));
  field_->setAccessibleName(tr("Filter"));
  refresh();
}

void FilterBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void FilterBar::refresh() {
  count_->setText(field_->text().trimmed().isEmpty()
                      ? QString()
                      : tr("%1 of %2").arg(filter_->shownRows()).arg(filter_->allRows()));
}

void FilterBar::focusField() {
  field_->setFocus(Qt::ShortcutFocusReason);
  field_->selectAll();
}

bool FilterBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !field_->text().isEmpty()) {
    // Escape empties the field before it leaves the view.
    event->accept();
    return true;
  }
  if (watched == field_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape && !field_->text().isEmpty()) {
      field_->clear();
      return true;
    }
    if (key == Qt::Key_Down) {
      list_->setFocus(Qt::TabFocusReason);
      if (!list_->currentIndex().isValid() && filter_->rowCount() > 0) {
        list_->selectionModel()->setCurrentIndex(
            filter_->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      }
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace almanox::gui
