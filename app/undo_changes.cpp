// The main window's undo and redo of saved changes, and the Undo line.

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <string>

#include "app/Unit1.h"
#include "contacts/contact_editor_view.h"
#include "store/atomic_file.h"
#include "store/datafile.h"
#include "tasks/todo_editor_view.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

void TForm1::nameNextChange(const QString& label, const QString& announcement) {
  nextLabel_ = label;
  nextAnnouncement_ = announcement;
}

bool TForm1::textFieldTakesUndo(QObject* watched, bool redo) {
  if (auto* line = qobject_cast<QLineEdit*>(watched)) {
    return !line->isReadOnly() && (redo ? line->isRedoAvailable() : line->isUndoAvailable());
  }
  if (auto* combo = qobject_cast<QComboBox*>(watched)) {
    return combo->isEditable() && combo->lineEdit() && textFieldTakesUndo(combo->lineEdit(), redo);
  }
  const QTextDocument* document = nullptr;
  bool readOnly = true;
  if (auto* plain = qobject_cast<QPlainTextEdit*>(watched)) {
    document = plain->document();
    readOnly = plain->isReadOnly();
  } else if (auto* rich = qobject_cast<QTextEdit*>(watched)) {
    document = rich->document();
    readOnly = rich->isReadOnly();
  }
  if (document) {
    return !readOnly && (redo ? document->isRedoAvailable() : document->isUndoAvailable());
  }
  // A spin box keeps its own line to itself; it keeps the keys too.
  return qobject_cast<QAbstractSpinBox*>(watched) != nullptr;
}

void TForm1::undoChange() { moveThroughChanges(true); }

void TForm1::redoChange() { moveThroughChanges(false); }

void TForm1::moveThroughChanges(bool back) {
  const QString cannot =
      back ? tr("The changes cannot be undone: %1") : tr("The changes cannot be redone: %1");
  if (!almanox::canWrite(globals_.store)) {
    sayOnUndoLine(
        cannot.arg(almanox::gui::fromMessage(almanox::checkWritable(globals_.store).message())),
        false);
    return;
  }
  if (!file_.unchanged()) {
    journal_.end(tr("\"%1\" was changed by another program")
                     .arg(QLatin1String(almanox::kDataFileName))
                     .toStdString());
  }
  const bool possible = back ? journal_.canUndo() : journal_.canRedo();
  // An editor with unsaved edits would go on showing what the undo takes
  // away; it is saved or discarded first, as when leaving it.
  if (possible && !mayLeaveEditors()) return;

  std::string notice;
  almanox::UndoResult result = back ? journal_.undo(almanox::kDataFileName, &notice)
                                    : journal_.redo(almanox::kDataFileName, &notice);
  const QString label = QString::fromStdString(result.label);
  switch (result.outcome) {
    case almanox::UndoOutcome::done:
      file_.stampAgain();
      tablesFromUndo(result);
      sayOnUndoLine(back ? tr("Undone: %1").arg(label) : tr("Redone: %1").arg(label), false);
      if (!notice.empty()) {
        almanox::gui::showMessage(this, almanox::gui::MessageKind::information,
                                  almanox::gui::fromMessage(notice));
      }
      return;
    case almanox::UndoOutcome::nothing:
      sayOnUndoLine(back ? tr("There is nothing to undo.") : tr("There is nothing to redo."),
                    false);
      return;
    case almanox::UndoOutcome::ended:
    case almanox::UndoOutcome::changed:
      sayOnUndoLine(cannot.arg(QString::fromStdString(result.message)), false);
      return;
    case almanox::UndoOutcome::failed:
      almanox::gui::showMessage(this, almanox::gui::MessageKind::failure,
                                (back ? tr("Nothing was undone.") : tr("Nothing was redone.")) +
                                    QLatin1Char('\n') + almanox::gui::fromMessage(result.message));
      return;
  }
}

void TForm1::tablesFromUndo(const almanox::UndoResult& result) {
  almanox::Store& store = globals_.store;
  const int contact = store.currentContact;
  const int todo = store.currentTodo;
  const int shown = viewShown();
  // The bytes are the ones this window saved or read, so they load whole;
  // the views that show the tables are told.
  file_.replaceTables(result.existsNow ? std::string_view(result.bytes) : std::string_view());
  store.currentContact = std::min(contact, store.contactCount);
  store.currentTodo = std::min(todo, store.todoCount);
  fillGrids();
  // The editors show what their slots hold now; the view shown stays.
  if (contactEditor_) {
    if (store.currentContact >= 1) {
      contactEditor_->loadEditor();
    } else {
      contactEditor_->clearEditor();
    }
  }
  if (todoEditor_) {
    if (store.currentTodo >= 1) {
      todoEditor_->loadEditor();
    } else {
      todoEditor_->clearEditor();
    }
  }
  if (shown >= 1) {
    showView(shown);
  } else {
    hideAllViews();
  }
  refreshStatusLine();
}

void TForm1::sayOnUndoLine(const QString& text, bool offerUndo) {
  if (!undoLine_) {
    undoLine_ = new QFrame(this);
    undoLine_->setObjectName(QStringLiteral("undoLine"));
    undoLine_->setFrameShape(QFrame::StyledPanel);
    undoLine_->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(undoLine_);
    row->setContentsMargins(6, 0, 2, 0);
    undoLineText_ = new QLabel(undoLine_);
    undoLineText_->setObjectName(QStringLiteral("undoLineText"));
    undoLineText_->setTextFormat(Qt::PlainText);
    undoLineButton_ = new QPushButton(tr("Undo"), undoLine_);
    undoLineButton_->setObjectName(QStringLiteral("undoLineButton"));
    undoLineButton_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(undoLineText_, 1);
    row->addWidget(undoLineButton_);
    connect(undoLineButton_, &QPushButton::clicked, this, [this] {
      undoLine_->hide();
      undoChange();
    });
    undoLineTimer_ = new QTimer(this);
    undoLineTimer_->setSingleShot(true);
    connect(undoLineTimer_, &QTimer::timeout, undoLine_, &QWidget::hide);
  }
  undoLineText_->setText(offerUndo ? text + QStringLiteral(" \u2014") : text);
  undoLineButton_->setVisible(offerUndo);
  placeUndoLine();
  undoLine_->show();
  undoLine_->raise();
  undoLineTimer_->start(kUndoLineMilliseconds);
}

void TForm1::placeUndoLine() {
  if (!undoLine_) return;
  // At the foot of the view shown; in the folded bar, below its buttons.
  constexpr int kLineHeight = 24;
  constexpr int kMargin = 10;
  const int top = std::max(kBarHeight - kLineHeight + 4, height() - kLineHeight - 2);
  undoLine_->setGeometry(kMargin, top, kWidth - 2 * kMargin, kLineHeight);
}

QMenu* TForm1::changeMenu() {
  if (!changeMenu_) {
    changeMenu_ = new QMenu(this);
    changeMenu_->setObjectName(QStringLiteral("changeMenu"));
    QAction* undo = changeMenu_->addAction(QString(), this, &TForm1::undoChange);
    undo->setObjectName(QStringLiteral("undoAction"));
    QAction* redo = changeMenu_->addAction(QString(), this, &TForm1::redoChange);
    redo->setObjectName(QStringLiteral("redoAction"));
  }
  const QList<QAction*> actions = changeMenu_->actions();
  const QString undoLabel = QString::fromStdString(journal_.undoLabel());
  const QString redoLabel = QString::fromStdString(journal_.redoLabel());
  actions[0]->setText(undoLabel.isEmpty() ? tr("Undo") : tr("Undo «%1»").arg(undoLabel));
  actions[0]->setEnabled(!undoLabel.isEmpty());
  actions[1]->setText(redoLabel.isEmpty() ? tr("Redo") : tr("Redo «%1»").arg(redoLabel));
  actions[1]->setEnabled(!redoLabel.isEmpty());
  return changeMenu_;
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
  // Reached from anywhere in the window that has no menu of its own (the
  // text fields keep theirs, with their own Undo).
  changeMenu()->popup(event->globalPos());
  event->accept();
}
