#pragma once

// The main window. A bar of navigation buttons, the clock and the status
// line on top, and below it seven working views laid over one another at
// 10,40, of which at most one is visible:
//
//   1 GroupBox1 contact editor    2 GroupBox2 contact list
//   3 GroupBox3 search results    4 GroupBox4 to-do list
//   5 GroupBox5 to-do editor      6 GroupBox6 tools
//   7 GroupBox7 about             8 GroupBox8 month calendar
//
// The window has two sizes: the collapsed bar (660 x 60) and the full window
// (660 x 500). Navigation opens the full window; the clock collapses it after
// about 500 idle seconds. All data lives in the one Globals object that
// main() owns; the window reads the clock and hands the core today's date.

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "store/datafile.h"
#include "store/open_data_file.h"
#include "store/undo_journal.h"
#include "ui/globals.h"
#include "ui/navigator.h"

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TConfirm;
class Tallert;
class Tcontactmessage;

namespace almanox::gui {
class ContactEditorView;
class ContactListView;
class SearchResultsView;
class TodoListView;
class TodoEditorView;
class ToolsView;
class AboutView;
class CalendarView;
class OnlineServices;
}  // namespace almanox::gui

class TForm1 : public QWidget, public almanox::gui::Navigator {
  Q_OBJECT

 public:
  static constexpr int kWidth = 660;
  static constexpr int kBarHeight = 60;
  static constexpr int kFullHeight = 500;
  static constexpr int kIdleLimit = 5000;  // clock ticks of 100 ms
  // Ends the window title while the data file could not be read (in
  // English; shown translated, see readOnlyMark()).
  static constexpr const char* kReadOnlyMark = QT_TR_NOOP(" [read-only]");
  static QString readOnlyMark();

  // `online` is what the about view and the message window share.
  TForm1(almanox::Globals& globals, almanox::gui::OnlineServices& online,
         QWidget* parent = nullptr);

  // One writer per data file: from its load step on, the window holds the
  // lock beside "info.alx" (store/lock.h) for as long as it lives, so that
  // a second window and almanox-cli's writing commands keep off. A second
  // window finds it held and offers to open the file read-only or to quit.
  // How long the start-up waits for the lock before asking: a command of
  // almanox-cli holds it for a moment only.
  static constexpr int kLockWaitMilliseconds = 1000;
  bool holdsDataFileLock() const { return file_.holdsLock(); }
  // The data file the window has open; the views that read or write it
  // beyond a save (the sync, the imports) are handed it.
  almanox::OpenDataFile& dataFile() { return file_; }

  // The windows the main window asks questions with; set once at entry.
  void setAuxiliaryWindows(TConfirm* confirm, Tallert* allert, Tcontactmessage* contactMessage);

  // 2 opens the full window, 1 collapses it to the bar; any other mode only
  // restores the width. Every call restarts the idle count.
  void setSize(int mode) override;
  void hideAllViews() override;
  // Restarts the idle count and shows view n (1..7) alone; any other n leaves
  // all views hidden.
  void showView(int n) override;
  void refreshStatusLine() override;

  // Checks the contacts' checksums and rewrites "info.alx". A checksum
  // mismatch, a failed write or a read-only store (the file could not be
  // read at start-up) is shown in a message box; returns true when the file
  // was written.
  //
  // Before writing, the window makes sure that the file on disk is still the
  // one it read (or last wrote): a file another program changed meanwhile is
  // not written over. The user is told and offered to reload it, which
  // replaces the tables (and the change not saved) with the file's content.
  bool saveData() override;
  // The sync wrote the data file on the window's behalf: the window takes
  // it for its own, not for a change by another program.
  void dataFileWrittenElsewhere() { file_.writtenForUs(); }
  // Another program changed the data file while the window worked on its
  // own copy (`why` says what was not done): the window keeps the file as
  // it is and offers to read it again.
  void offerReload(const QString& why);
  bool confirm(const QString& question) override;
  void nameNextChange(const QString& label, const QString& announcement = QString()) override;

  // Undo and redo of the changes saved in this run (Ctrl+Z, Ctrl+Shift+Z
  // and Ctrl+Y, the Undo line, the window's context menu). Each is a save
  // of its own: the file on disk must still be the one last saved here, and
  // the earlier (later) bytes replace it atomically; the tables are then read
  // again from them. A reload, a sync or a change by another program ends
  // the history; an undo then says so on the Undo line.
  void undoChange();
  void redoChange();
  const almanox::UndoJournal& undoJournal() const { return journal_; }
  // The menu the window opens on a right click outside a text field:
  // "Undo «Save Doe Jane»" and "Redo «...»", each disabled when there is
  // nothing to undo or redo.
  QMenu* changeMenu();
  // How long the Undo line stays after a delete or an import.
  static constexpr int kUndoLineMilliseconds = 8000;

  // Requests of one view for another, each passed to the view that owns it.
  void loadContactEditor() override;
  void refillContactGrid() override;
  void loadTodoEditor() override;
  void refillTodoGrid() override;
  void newTodo() override;
  void newTodoForCurrentContact() override;
  void newTodoOn(const almanox::Date& day) override;
  bool mayLeaveEditors() override;
  void lookUp(const QString& text) override;
  void countObligations() override;
  void applyCaptions(almanox::Language language) override;
  // The two language buttons: every window in `language` at once, the
  // caption sets of the contact views, and the choice remembered for the
  // next start.
  void switchLanguage(almanox::Language language) override;

  // Controls outside the views.
  QLabel* Label2;   // clock
  QLabel* Label34;  // status line
  QLabel* Image1;
  QFrame* Bevel1;
  QTimer* Timer1;  // 100 ms
  QPushButton* BitBtn27;
  QPushButton* BitBtn28;
  QPushButton* BitBtn32;
  QPushButton* BitBtn33;
  QPushButton* BitBtn34;
  QPushButton* BitBtn31;
  QPushButton* BitBtn29;
  QPushButton* BitBtn37;
  QPushButton* BitBtnCalendar;  // the month calendar
  QPushButton* BitBtn35;
  QPushButton* BitBtn30;

  // The seven views. Each is built the first time it is shown or asked for
  // (most runs open one or two of them, and building all seven cost as much
  // as the rest of the start-up); until then it does not exist, and what
  // the start-up routine does to it (the grids filled, the editors cleared,
  // the caption set, today's obligations) is done when it is built.
  almanox::gui::ContactEditorView* GroupBox1();
  almanox::gui::ContactListView* GroupBox2();
  almanox::gui::SearchResultsView* GroupBox3();
  almanox::gui::TodoListView* GroupBox4();
  almanox::gui::TodoEditorView* GroupBox5();
  almanox::gui::ToolsView* GroupBox6();
  almanox::gui::AboutView* GroupBox7();
  almanox::gui::CalendarView* GroupBox8();
  // View n (1..8), built if it was not; null for any other n.
  QWidget* view(int n);
  // Whether view n has been built yet.
  bool viewBuilt(int n) const;

 signals:
  // The start-up routine has run to its end (after the reminder, if any).
  void activationFinished();

 protected:
  bool event(QEvent* event) override;
  // Any key press or mouse click inside the window restarts the idle count.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private slots:
  void FormActivate();
  void Timer1Timer();
  void BitBtn27Click();
  void BitBtn28Click();
  void BitBtn32Click();
  void BitBtn33Click();
  void BitBtn34Click();
  void BitBtn31Click();
  void BitBtn29Click();
  void BitBtn37Click();
  void BitBtnCalendarClick();
  void BitBtn35Click();
  void BitBtn30Click();
  // The keyboard: a new record, save, the search box and quit.
  void newInViewShown();
  void saveInViewShown();
  void goToSearchBox();
  void leaveEditorShown();

 private:
  // The number of the view shown (1..7), or 0 when none is.
  int viewShown() const;
  void scheduleActivation();
  // Every text of the frame in the language installed now.
  void retranslate();
  void showClock();
  void setWindowHeight(int height);
  // Whether the window is open beyond the bar (it may be resized then).
  bool isOpenFull() const { return maximumHeight() != kBarHeight; }
  // Where the views lie: under the bar, filling the window open in full (or
  // the size it opens to, while it is the bar).
  QRect viewArea() const;
  // The bar's controls at the window's width, the views over its area.
  void layOutFrame();
  // The window's frame within the screen's free area.
  void keepOnScreen();
  // The size the full window opens to: the one the user left it at, at
  // first kWidth x kFullHeight, each no larger than the screen allows.
  QSize fullSize_{kWidth, kFullHeight};
  QFrame* rule_ = nullptr;

  // The start-up routine, one step each, in the order they run.
  void deleteLeftOverUpdater();
  void setOnlineTexts();
  void setCaption();
  void resetSearchAround();
  void placeWindow();
  void overlayViews();
  // The views built so far in their numbered order, view n at index n - 1,
  // null for one not built yet.
  std::array<QWidget*, 8> views() const;
  // Lays a view just built over the others, hidden, as the start-up routine
  // leaves every view.
  void placeView(QWidget* view);
  // The caption sets in the language of the start (English unless the
  // start is Greek).
  void applyStartCaptions();
  void clearTables();
  // The start-up's read of the data file; `again` reads it into fresh
  // tables (a reload), keeping the lock or the read-only state chosen.
  void loadDataFile(bool again = false);
  // Takes the lock, or asks the user what to do when another window has it;
  // false when the user chose to quit.
  bool takeDataFileLock();
  // Reads the data file again into fresh tables, as the start-up does.
  void reloadDataFile();
  // A data file in another encoding whose every character fits: asks
  // whether to convert it, keeping the original as `keptName`.
  bool askToConvert(const almanox::LoadReport& report, const std::string& keptName);
  // What the file's object tells the window: the views that show the
  // tables are brought up to date, the history restarts after a sync.
  void subscribeToDataFile();
  void showReadOnly();
  void fillChecksums();
  void goToFirstContact();
  void fillGrids();
  void clearTodoEditor();
  void clearContactEditor();
  // The tables changed: the search view's rows are searched again.
  void tablesChanged();
  // The Undo line at the foot of the views, built on first use: `text`,
  // with the Undo button when `offerUndo`, for kUndoLineMilliseconds.
  void sayOnUndoLine(const QString& text, bool offerUndo);
  void placeUndoLine();
  void moveThroughChanges(bool back);
  // The tables read again from the bytes an undo or redo wrote.
  void tablesFromUndo(const almanox::UndoResult& result);
  // Whether Ctrl+Z (Ctrl+Shift+Z) is left to the text field with the focus:
  // only one with an edit of its own to take back keeps it.
  static bool textFieldTakesUndo(QObject* watched, bool redo);

  almanox::Globals& globals_;
  almanox::gui::OnlineServices& online_;
  almanox::gui::ContactEditorView* contactEditor_ = nullptr;
  almanox::gui::ContactListView* contactList_ = nullptr;
  almanox::gui::SearchResultsView* searchResults_ = nullptr;
  almanox::gui::TodoListView* todoList_ = nullptr;
  almanox::gui::TodoEditorView* todoEditor_ = nullptr;
  almanox::gui::ToolsView* tools_ = nullptr;
  almanox::gui::AboutView* about_ = nullptr;
  almanox::gui::CalendarView* calendar_ = nullptr;
  // The caption sets applied so far, each once, in the order of its last
  // application: a set writes only its own controls, so applying them again
  // in this order leaves a view just built as the sets left a built one.
  std::vector<almanox::Language> captionOrder_;
  // The caption set applied to the contact grid since it was last filled
  // (a fill puts the grid's own headings back).
  std::optional<almanox::Language> gridCaptions_;
  // Today's obligations were counted while the search view was not built:
  // the count of table changes then, so that the view counts them again
  // when it is built if the tables changed since, as a built view does at
  // every change.
  std::optional<long> obligationsCountedAt_;
  long tableChanges_ = 0;
  TConfirm* confirm_ = nullptr;
  Tallert* allert_ = nullptr;
  Tcontactmessage* contactMessage_ = nullptr;
  bool activationScheduled_ = false;
  bool readOnly_ = false;
  // The lock, the stamp of the file as read or last written, the reloads.
  almanox::OpenDataFile file_;
  // The changes saved in this run, and the name of the next one.
  almanox::UndoJournal journal_;
  QString nextLabel_;
  QString nextAnnouncement_;
  QFrame* undoLine_ = nullptr;
  QLabel* undoLineText_ = nullptr;
  QPushButton* undoLineButton_ = nullptr;
  QTimer* undoLineTimer_ = nullptr;
  QMenu* changeMenu_ = nullptr;
};
