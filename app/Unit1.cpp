#include "app/Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <ctime>
#include <utility>

#include "app/allertunit.h"
#include "app/artwork.h"
#include "app/calendar_printing.h"
#include "app/confirmunit.h"
#include "app/contactform.h"
#include "app/tools_view.h"
#include "contacts/contact_editor_view.h"
#include "contacts/contact_list_view.h"
#include "online/about_view.h"
#include "online/online_services.h"
#include "search/calendar_view.h"
#include "search/date_search.h"
#include "search/nameday_search.h"
#include "search/search_results_view.h"
#include "store/atomic_file.h"
#include "store/datafile.h"
#include "tasks/todo_editor_view.h"
#include "tasks/todo_list_view.h"
#include "ui/clock.h"
#include "ui/language.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

using almanox::gui::Glyph;

namespace {

constexpr int kViewLeft = 10;
constexpr int kViewTop = 40;
constexpr int kViewBottom = 10;
// The least the open window may be made; the views' own layouts fit at
// this size, and the tools view scrolls.
constexpr int kMinimumFullWidth = 560;
constexpr int kMinimumFullHeight = 360;

constexpr int kButtonSize = 32;
constexpr int kButtonTop = 4;
constexpr int kButtonStep = 34;

QPushButton* navigationButton(QWidget* parent, const char* name, int x, Glyph glyph) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(x, kButtonTop, kButtonSize, kButtonSize);
  button->setIcon(almanox::gui::glyphIcon(glyph));
  button->setIconSize(QSize(24, 24));
  return button;
}

// The navigation buttons' hints, in English; shown translated.
struct Hint {
  const char* button;
  const char* text;
};
constexpr Hint kHints[] = {
    {"BitBtn27", QT_TRANSLATE_NOOP("TForm1", "View the list with Contacts")},
    {"BitBtn28", QT_TRANSLATE_NOOP("TForm1", "Create a new Contact")},
    {"BitBtn33", QT_TRANSLATE_NOOP("TForm1", "View to do List")},
    {"BitBtn34", QT_TRANSLATE_NOOP("TForm1", "Create a new task to do")},
    {"BitBtn32", QT_TRANSLATE_NOOP("TForm1", "Search for anything")},
    {"BitBtn31", QT_TRANSLATE_NOOP("TForm1", "Go to tools ")},
    {"BitBtn29", QT_TRANSLATE_NOOP("TForm1", "Info about almanox - what is new")},
    {"BitBtn37", QT_TRANSLATE_NOOP("TForm1", "Send a message to  veltrosoft")},
    {"BitBtnCalendar",
     QT_TRANSLATE_NOOP("TForm1", "The month's birthdays, name days, holidays and to-dos")},
    {"BitBtn35", QT_TRANSLATE_NOOP("TForm1", "Minimize/Maximize the form")},
    {"BitBtn30", QT_TRANSLATE_NOOP("TForm1", "Click here to exit the application")},
};

}  // namespace

TForm1::TForm1(almanox::Globals& globals, almanox::gui::OnlineServices& online, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      globals_(globals),
      online_(online),
      file_(globals.store, almanox::kDataFileName) {
  // The bar has a fixed size; the window open in full may be resized and
  // maximised, and its views grow with it.
  setObjectName(QStringLiteral("Form1"));
  setWindowIcon(almanox::gui::appIcon());
  // The bar's place and size before the first show, so that the window does
  // not appear elsewhere and jump when the start-up routine places it.
  move(200, 200);
  setFixedSize(kWidth, kBarHeight);

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(almanox::gui::appIcon().pixmap(32, 32));
  Image1->setGeometry(4, kButtonTop, 32, 32);

  int x = 40;
  auto next = [&x] {
    int at = x;
    x += kButtonStep;
    return at;
  };
  BitBtn27 = navigationButton(this, "BitBtn27", next(), Glyph::contacts);
  BitBtn28 = navigationButton(this, "BitBtn28", next(), Glyph::newContact);
  BitBtn33 = navigationButton(this, "BitBtn33", next(), Glyph::todoList);
  BitBtn34 = navigationButton(this, "BitBtn34", next(), Glyph::newTodo);
  BitBtn32 = navigationButton(this, "BitBtn32", next(), Glyph::search);
  BitBtn31 = navigationButton(this, "BitBtn31", next(), Glyph::tools);
  BitBtn29 = navigationButton(this, "BitBtn29", next(), Glyph::news);
  BitBtn37 = navigationButton(this, "BitBtn37", next(), Glyph::message);
  BitBtnCalendar = navigationButton(this, "BitBtnCalendar", next(), Glyph::calendar);
  BitBtn35 = navigationButton(this, "BitBtn35", kWidth - 2 * kButtonStep, Glyph::resize);
  BitBtn30 = navigationButton(this, "BitBtn30", kWidth - kButtonStep, Glyph::exit);

  // The clock and the status line share a sunken panel between the
  // navigation buttons and the size and exit buttons.
  const int panelLeft = x + 4;
  const int panelWidth = kWidth - 2 * kButtonStep - 4 - panelLeft;
  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameShape(QFrame::StyledPanel);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(panelLeft, kButtonTop, panelWidth, kButtonSize);

  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(panelLeft + 6, kButtonTop + 1, panelWidth - 10, 15);
  Label34 = new QLabel(this);
  Label34->setObjectName(QStringLiteral("Label34"));
  Label34->setGeometry(panelLeft + 6, kButtonTop + 16, panelWidth - 10, 15);
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.9);
  Label2->setFont(small);
  Label34->setFont(small);

  // A rule under the bar, so that the collapsed window reads as a tool bar.
  rule_ = new QFrame(this);
  rule_->setFrameShape(QFrame::HLine);
  rule_->setFrameShadow(QFrame::Sunken);
  rule_->setGeometry(0, kViewTop - 3, kWidth, 2);

  QWidget* order[] = {BitBtn27, BitBtn28, BitBtn33,       BitBtn34, BitBtn32, BitBtn31,
                      BitBtn29, BitBtn37, BitBtnCalendar, BitBtn35, BitBtn30};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(100);

  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  connect(BitBtn27, &QPushButton::clicked, this, &TForm1::BitBtn27Click);
  connect(BitBtn28, &QPushButton::clicked, this, &TForm1::BitBtn28Click);
  connect(BitBtn32, &QPushButton::clicked, this, &TForm1::BitBtn32Click);
  connect(BitBtn33, &QPushButton::clicked, this, &TForm1::BitBtn33Click);
  connect(BitBtn34, &QPushButton::clicked, this, &TForm1::BitBtn34Click);
  connect(BitBtn31, &QPushButton::clicked, this, &TForm1::BitBtn31Click);
  connect(BitBtn29, &QPushButton::clicked, this, &TForm1::BitBtn29Click);
  connect(BitBtn37, &QPushButton::clicked, this, &TForm1::BitBtn37Click);
  connect(BitBtnCalendar, &QPushButton::clicked, this, &TForm1::BitBtnCalendarClick);
  connect(BitBtn35, &QPushButton::clicked, this, &TForm1::BitBtn35Click);
  connect(BitBtn30, &QPushButton::clicked, this, &TForm1::BitBtn30Click);
  // The keyboard, wherever the focus is in the window.
  const struct {
    QKeySequence keys;
    void (TForm1::*handler)();
  } shortcuts[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_N), &TForm1::newInViewShown},
      {QKeySequence(Qt::CTRL | Qt::Key_S), &TForm1::saveInViewShown},
      {QKeySequence(Qt::CTRL | Qt::Key_F), &TForm1::goToSearchBox},
      {QKeySequence(Qt::CTRL | Qt::Key_Q), &TForm1::BitBtn30Click},
      {QKeySequence(Qt::CTRL | Qt::Key_K), &TForm1::BitBtnCalendarClick},
      {QKeySequence(Qt::Key_Escape), &TForm1::leaveEditorShown},
      {QKeySequence(Qt::CTRL | Qt::Key_Z), &TForm1::undoChange},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TForm1::redoChange},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), &TForm1::redoChange},
  };
  for (const auto& shortcut : shortcuts) {
    auto* key = new QShortcut(shortcut.keys, this);
    connect(key, &QShortcut::activated, this, shortcut.handler);
  }
  retranslate();
  subscribeToDataFile();
  Timer1->start();

  // Key presses and clicks go to whichever control is under the mouse or has
  // the focus, and most controls keep them; only the application sees them
  // all on their way.
  QCoreApplication::instance()->installEventFilter(this);
}

void TForm1::setAuxiliaryWindows(TConfirm* confirm, Tallert* allert,
                                 Tcontactmessage* contactMessage) {
  confirm_ = confirm;
  allert_ = allert;
  contactMessage_ = contactMessage;
}

// --- Frame -----------------------------------------------------------------

void TForm1::setWindowHeight(int height) {
  constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;
  if (height == kBarHeight) {
    if (isOpenFull() && !(windowState() & kLarge)) fullSize_ = size();
    if (windowState() & kLarge) setWindowState(windowState() & ~kLarge);
    setFixedSize(kWidth, kBarHeight);
    return;
  }
  if (isOpenFull()) return;  // already open, at the size the user gave it
  // Never larger than the screen's free area, the window manager's frame
  // taken off (at 2x the default size may not fit).
  QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (const QScreen* shown = screen()) {
    const QSize frame = frameGeometry().size() - geometry().size();
    room = shown->availableGeometry().size() - frame;
  }
  const QSize least = QSize(kMinimumFullWidth, kMinimumFullHeight).boundedTo(room);
  setMinimumSize(least);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(fullSize_.boundedTo(room).expandedTo(least));
  keepOnScreen();
}

void TForm1::keepOnScreen() {
  const QScreen* shown = screen();
  if (!shown) return;
  const QRect free = shown->availableGeometry();
  QRect frame = frameGeometry();
  // Up and to the left as far as needed, never past the top-left corner.
  if (frame.right() > free.right()) frame.moveRight(free.right());
  if (frame.bottom() > free.bottom()) frame.moveBottom(free.bottom());
  if (frame.left() < free.left()) frame.moveLeft(free.left());
  if (frame.top() < free.top()) frame.moveTop(free.top());
  if (frame.topLeft() != frameGeometry().topLeft()) move(frame.topLeft());
}

QRect TForm1::viewArea() const {
  const QSize open = isOpenFull() ? size() : fullSize_;
  return QRect(kViewLeft, kViewTop, std::max(0, open.width() - 2 * kViewLeft),
               std::max(0, open.height() - kViewTop - kViewBottom));
}

void TForm1::layOutFrame() {
  const int w = width();
  BitBtn35->move(w - 2 * kButtonStep, kButtonTop);
  BitBtn30->move(w - kButtonStep, kButtonTop);
  const int panelLeft = Bevel1->x();
  const int panelWidth = std::max(0, w - 2 * kButtonStep - 4 - panelLeft);
  Bevel1->resize(panelWidth, kButtonSize);
  Label2->resize(std::max(0, panelWidth - 10), Label2->height());
  Label34->resize(std::max(0, panelWidth - 10), Label34->height());
  rule_->resize(w, rule_->height());
  overlayViews();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOutFrame();
}

void TForm1::setSize(int mode) {
  if (mode == 2) {
    setWindowHeight(kFullHeight);
    globals_.sizeMode = 2;
  } else if (mode == 1) {
    setWindowHeight(kBarHeight);
    globals_.sizeMode = 1;
  } else if (!isOpenFull()) {
    setFixedSize(kWidth, height());
  }
  globals_.idleTicks = 0;
}

std::array<QWidget*, 8> TForm1::views() const {
  return {contactEditor_, contactList_, searchResults_, todoList_,
          todoEditor_,    tools_,       about_,         calendar_};
}

bool TForm1::viewBuilt(int n) const {
  return n >= 1 && n <= 8 && views()[static_cast<std::size_t>(n - 1)] != nullptr;
}

QWidget* TForm1::view(int n) {
  switch (n) {
    case 1:
      return GroupBox1();
    case 2:
      return GroupBox2();
    case 3:
      return GroupBox3();
    case 4:
      return GroupBox4();
    case 5:
      return GroupBox5();
    case 6:
      return GroupBox6();
    case 7:
      return GroupBox7();
    case 8:
      return GroupBox8();
    default:
      return nullptr;
  }
}

void TForm1::placeView(QWidget* view) {
  view->setGeometry(viewArea());
  view->setVisible(false);
}

almanox::gui::ContactEditorView* TForm1::GroupBox1() {
  if (!contactEditor_) {
    contactEditor_ = new almanox::gui::ContactEditorView(globals_, *this, this);
    placeView(contactEditor_);
    for (almanox::Language language : captionOrder_) contactEditor_->applyCaptions(language);
    // As the start-up routine (and every reload) leaves it.
    contactEditor_->clearEditor();
  }
  return contactEditor_;
}

almanox::gui::ContactListView* TForm1::GroupBox2() {
  if (!contactList_) {
    contactList_ = new almanox::gui::ContactListView(globals_, *this, this);
    placeView(contactList_);
    contactList_->refill();
    if (gridCaptions_) contactList_->applyCaptions(*gridCaptions_);
  }
  return contactList_;
}

almanox::gui::SearchResultsView* TForm1::GroupBox3() {
  if (!searchResults_) {
    // It takes the days around from the globals.
    searchResults_ = new almanox::gui::SearchResultsView(globals_, *this, this);
    placeView(searchResults_);
    if (obligationsCountedAt_) {
      searchResults_->showObligations();
      // Today's rows would point at slots that now hold other records.
      if (*obligationsCountedAt_ != tableChanges_) searchResults_->tablesChanged();
    }
  }
  return searchResults_;
}

almanox::gui::TodoListView* TForm1::GroupBox4() {
  if (!todoList_) {
    todoList_ = new almanox::gui::TodoListView(globals_, *this, this);
    placeView(todoList_);
    todoList_->refill();
  }
  return todoList_;
}

almanox::gui::TodoEditorView* TForm1::GroupBox5() {
  if (!todoEditor_) {
    todoEditor_ = new almanox::gui::TodoEditorView(globals_, *this, this);
    placeView(todoEditor_);
    todoEditor_->clearEditor();
  }
  return todoEditor_;
}

almanox::gui::ToolsView* TForm1::GroupBox6() {
  if (!tools_) {
    tools_ = new almanox::gui::ToolsView(globals_, *this, file_, this);
    placeView(tools_);
  }
  return tools_;
}

almanox::gui::AboutView* TForm1::GroupBox7() {
  if (!about_) {
    about_ = new almanox::gui::AboutView(online_, this);
    placeView(about_);
    // The updater replaces the program, which therefore ends once it runs.
    connect(about_, &almanox::gui::AboutView::updaterStarted, this, &QWidget::close);
  }
  return about_;
}

almanox::gui::CalendarView* TForm1::GroupBox8() {
  if (!calendar_) {
    calendar_ = new almanox::gui::CalendarView(globals_, *this, this);
    placeView(calendar_);
    connect(calendar_, &almanox::gui::CalendarView::printMonthRequested, this, [this] {
      const almanox::Date& month = calendar_->picked();
      calendar_->say(
          almanox::gui::printMonthWithPreview(this, globals_.store, month.year, month.month));
    });
    connect(calendar_, &almanox::gui::CalendarView::pdfMonthRequested, this, [this] {
      const almanox::Date& month = calendar_->picked();
      calendar_->say(almanox::gui::saveMonthAsPdf(this, globals_.store, month.year, month.month));
    });
  }
  return calendar_;
}

void TForm1::hideAllViews() {
  for (QWidget* view : views()) {
    if (view) view->setVisible(false);
  }
}

void TForm1::showView(int n) {
  globals_.idleTicks = 0;
  hideAllViews();
  if (QWidget* shown = view(n)) shown->setVisible(true);
}

void TForm1::refreshStatusLine() {
  const almanox::Store& s = globals_.store;
  Label34->setText(tr(" Contact:%1/%2  To Do:%3/%4")
                       .arg(s.currentContact)
                       .arg(s.contactCount)
                       .arg(s.currentTodo)
                       .arg(s.todoCount));
}

void TForm1::subscribeToDataFile() {
  // A save sorts the contacts and a delete moves them up: the results must
  // not go on pointing at slots that now hold someone else. A view not
  // built yet reads the tables when it is.
  file_.onTablesChanged([this] {
    ++tableChanges_;
    if (searchResults_) searchResults_->tablesChanged();
    if (calendar_) calendar_->tablesChanged();
  });
  file_.onFileNotice([this](almanox::FileNotice notice, const std::string& why) {
    switch (notice) {
      case almanox::FileNotice::writtenForUs:
        journal_.startFrom(almanox::kDataFileName, tr("the data file was synced").toStdString());
        return;
      case almanox::FileNotice::changedByOther:
        offerReload(almanox::gui::fromMessage(why));
        return;
    }
  });
}

void TForm1::offerReload(const QString& why) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Portable Almanox"),
                  why + QStringLiteral("\n\n") +
                      tr("Reload the file now? What you changed since it was read is then lost; "
                         "without reloading, nothing can be saved."),
                  QMessageBox::NoButton, this);
  box.setObjectName(QStringLiteral("dataFileChanged"));
  box.setTextFormat(Qt::PlainText);
  QPushButton* reload = box.addButton(tr("Reload"), QMessageBox::AcceptRole);
  reload->setObjectName(QStringLiteral("reload"));
  QPushButton* keep = box.addButton(tr("Do not reload"), QMessageBox::RejectRole);
  keep->setObjectName(QStringLiteral("keep"));
  box.setDefaultButton(reload);
  box.exec();
  if (box.clickedButton() == reload) reloadDataFile();
}

bool TForm1::saveData() {
  const QString label = std::exchange(nextLabel_, QString());
  const QString announcement = std::exchange(nextAnnouncement_, QString());
  const almanox::SaveReport saved = file_.save();
  if (saved.changedElsewhere) {
    journal_.end(tr("\"%1\" was changed by another program")
                     .arg(QLatin1String(almanox::kDataFileName))
                     .toStdString());
    offerReload(tr("\"%1\" was changed by another program since the organiser read it. "
                   "Your change was not saved, so as not to write over it.")
                    .arg(QLatin1String(almanox::kDataFileName)));
    return false;
  }
  const almanox::SaveResult& result = saved.result;
  if (result.ok()) {
    journal_.record((label.isEmpty() ? tr("Save") : label).toStdString(), almanox::kDataFileName);
    if (!announcement.isEmpty()) sayOnUndoLine(announcement, true);
  }
  switch (result.outcome) {
    case almanox::SaveOutcome::saved:
      // Saved, but other hard links of the file keep the earlier content.
      if (!result.notice.empty()) {
        almanox::gui::showMessage(this, almanox::gui::MessageKind::information,
                                  almanox::gui::fromMessage(result.notice));
      }
      return true;
    case almanox::SaveOutcome::checksumProblem:
      // The message names a last name, so it is code page 1253 like the table.
      almanox::gui::showMessage(
          this, almanox::gui::MessageKind::warning,
          almanox::gui::translatedCoreMessage(almanox::gui::fromTable(result.message)));
      return false;
    case almanox::SaveOutcome::readOnly:
    case almanox::SaveOutcome::writeFailed:
      almanox::gui::showMessage(this, almanox::gui::MessageKind::failure,
                                tr("Your changes were not saved.") + QLatin1Char('\n') +
                                    almanox::gui::fromMessage(result.message));
      return false;
  }
  return false;
}

bool TForm1::confirm(const QString& question) {
  if (!confirm_) return false;
  confirm_->Memo1->setPlainText(question);
  confirm_->exec();
  return globals_.confirmAnswer;
}

// --- Requests of the views -------------------------------------------------

void TForm1::loadContactEditor() { GroupBox1()->loadEditor(); }

void TForm1::tablesChanged() { file_.tablesChanged(); }

void TForm1::refillContactGrid() {
  // A list not built yet is filled when it is.
  if (contactList_) contactList_->refill();
  gridCaptions_.reset();
  tablesChanged();
}

void TForm1::loadTodoEditor() { GroupBox5()->loadEditor(); }

void TForm1::refillTodoGrid() {
  if (todoList_) todoList_->refill();
  tablesChanged();
}

void TForm1::newTodo() { GroupBox5()->newEntry(); }

void TForm1::newTodoForCurrentContact() { GroupBox5()->newEntryForCurrentContact(); }

void TForm1::newTodoOn(const almanox::Date& day) { GroupBox5()->newEntryOn(day); }

bool TForm1::mayLeaveEditors() {
  // An editor not built yet holds nothing unsaved.
  if ((!contactEditor_ || contactEditor_->mayLeave()) &&
      (!todoEditor_ || todoEditor_->mayLeave())) {
    return true;
  }
  // The user stays in the editor: a folded window opens to show it.
  if (height() == kBarHeight) setSize(2);
  return false;
}

void TForm1::lookUp(const QString& text) { GroupBox3()->lookUp(text); }

void TForm1::applyCaptions(almanox::Language language) {
  std::erase(captionOrder_, language);
  captionOrder_.push_back(language);
  gridCaptions_ = language;
  // A contact view not built yet takes the captions when it is.
  if (contactEditor_) contactEditor_->applyCaptions(language);
  if (contactList_) contactList_->applyCaptions(language);
}

void TForm1::switchLanguage(almanox::Language language) {
  almanox::gui::installLanguage(language);
  applyCaptions(language);
  const almanox::Status remembered = almanox::gui::rememberLanguage(language);
  if (!remembered.ok()) {
    almanox::gui::showMessage(
        this, almanox::gui::MessageKind::warning,
        tr("The language was switched, but it could not be remembered for the next start.") +
            QLatin1Char('\n') + almanox::gui::fromMessage(remembered.message()));
  }
}

void TForm1::retranslate() {
  for (const Hint& hint : kHints) {
    auto* button = findChild<QPushButton*>(QLatin1String(hint.button));
    const QString text = tr(hint.text);
    button->setToolTip(text);
    button->setAccessibleName(text.trimmed());
  }
  setCaption();
  refreshStatusLine();
  showClock();
}

void TForm1::showClock() { Label2->setText(tr("Now:") + almanox::gui::nowStamp()); }

// --- Start-up --------------------------------------------------------------

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // A text field keeps Ctrl+Z for what is being typed in it; one with
      // nothing of its own to take back lets the window undo the last save.
      auto* key = static_cast<QKeyEvent*>(event);
      const bool undo = key->matches(QKeySequence::Undo);
      const bool redo = key->matches(QKeySequence::Redo) ||
                        key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
      if ((undo || redo) && watched->isWidgetType() &&
          static_cast<QWidget*>(watched)->window() == this && !textFieldTakesUndo(watched, redo)) {
        event->ignore();
        return true;
      }
      break;
    }
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        globals_.idleTicks = 0;
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) scheduleActivation();
  if (event->type() == QEvent::Resize) placeUndoLine();
  return QWidget::event(event);
}

void TForm1::showEvent(QShowEvent* event) {
  // A window manager that prevents focus stealing may map the window without
  // activating it; the organiser must load its data all the same.
  scheduleActivation();
  QWidget::showEvent(event);
}

void TForm1::scheduleActivation() {
  // The start-up routine runs once, on the first activation. Running it on
  // every activation would reload the file and clear both editors whenever
  // focus comes back from another window (the reminder, a confirmation, any
  // other program), throwing away what the user was typing. It is queued
  // rather than run inside the activation event, because it may open the
  // modal reminder.
  if (activationScheduled_) return;
  activationScheduled_ = true;
  QTimer::singleShot(0, this, &TForm1::FormActivate);
}

void TForm1::FormActivate() {
  deleteLeftOverUpdater();
  setOnlineTexts();
  setCaption();
  resetSearchAround();
  placeWindow();
  overlayViews();
  applyStartCaptions();
  hideAllViews();
  clearTables();
  loadDataFile();
  fillChecksums();
  goToFirstContact();
  fillGrids();
  clearTodoEditor();
  clearContactEditor();
  countObligations();
  emit activationFinished();
}

void TForm1::deleteLeftOverUpdater() {
  almanox::gui::OnlineServices::removeLeftOverUpdater(QCoreApplication::applicationDirPath());
}

void TForm1::setOnlineTexts() { online_.configure(QCoreApplication::applicationDirPath()); }

void TForm1::setCaption() {
  QString title = tr("Portable Almanox Ver: %1 - Released %2")
                      .arg(QLatin1String(almanox::kVersion), QLatin1String(almanox::kReleaseDate));
  if (readOnly_) title += readOnlyMark();
  setWindowTitle(title);
}

QString TForm1::readOnlyMark() { return tr(kReadOnlyMark); }

void TForm1::resetSearchAround() {
  globals_.idleTicks = 0;
  globals_.daysAround = 4;
  if (searchResults_) searchResults_->setDaysAround(4);
}

void TForm1::placeWindow() {
  move(200, 200);
  setSize(1);
}

void TForm1::overlayViews() {
  for (QWidget* view : views()) {
    if (view) view->setGeometry(viewArea());
  }
}

void TForm1::applyStartCaptions() { applyCaptions(almanox::gui::installedLanguage()); }

void TForm1::clearTables() { file_.clearTables(); }

bool TForm1::takeDataFileLock() {
  // Asked once per window: the start-up runs once, and a reload keeps the
  // lock it has (or the read-only state it chose).
  if (file_.lockAsked()) return true;
  almanox::LockResult locked = file_.takeLock(kLockWaitMilliseconds);
  if (locked.ok()) return true;
  if (locked.outcome == almanox::LockOutcome::failed) {
    // Without the lock another writer could not be kept off, so this window
    // writes nothing; it says why once, and in its title from then on.
    file_.openReadOnly(locked.message);
    showReadOnly();
    almanox::gui::showMessage(this, almanox::gui::MessageKind::failure,
                              almanox::gui::fromMessage(locked.message) + QStringLiteral("\n") +
                                  tr("The organiser is opened read-only: nothing can be saved."));
    return true;
  }
  QMessageBox box(
      QMessageBox::Question, QStringLiteral("Portable Almanox"),
      tr("The organiser is already open on \"%1\" in another window%2.\n\n"
         "Open it here read-only (nothing can be saved in this window), or quit?")
          .arg(QLatin1String(almanox::kDataFileName),
               locked.holderPid > 0 ? tr(" (process %1)").arg(locked.holderPid) : QString()),
      QMessageBox::NoButton, this);
  box.setObjectName(QStringLiteral("alreadyOpen"));
  box.setTextFormat(Qt::PlainText);
  QPushButton* readOnly = box.addButton(tr("Open read-only"), QMessageBox::AcceptRole);
  readOnly->setObjectName(QStringLiteral("openReadOnly"));
  QPushButton* quit = box.addButton(tr("Quit"), QMessageBox::RejectRole);
  quit->setObjectName(QStringLiteral("quit"));
  box.setDefaultButton(readOnly);
  box.exec();
  file_.openReadOnly(QCoreApplication::translate("TForm1",
                                                 "The organiser is open on \"%1\" in another "
                                                 "window, which alone may write it.")
                         .arg(QLatin1String(almanox::kDataFileName))
                         .toStdString());
  showReadOnly();
  return box.clickedButton() != quit;
}

void TForm1::reloadDataFile() {
  // What was saved before the reload cannot be taken back across it; an
  // undo past it says why (another program's change, when that was it).
  const std::string why = journal_.ended() && !journal_.endedBecause().empty()
                              ? journal_.endedBecause()
                              : tr("the data file was read again").toStdString();
  loadDataFile(true);
  if (!journal_.ended()) journal_.startFrom(almanox::kDataFileName, why);
  fillChecksums();
  goToFirstContact();
  fillGrids();
  clearTodoEditor();
  clearContactEditor();
  showView(2);
}

void TForm1::loadDataFile(bool again) {
  almanox::Store& store = globals_.store;
  if (!takeDataFileLock()) {
    // The user chose to quit rather than look at another window's file.
    QTimer::singleShot(0, this, &QWidget::close);
  }
  const auto ask = [this](const almanox::LoadReport& report, const std::string& keptName) {
    return askToConvert(report, keptName);
  };
  const almanox::OpenPolicy policy;
  const almanox::OpenReport opened = again ? file_.reload(policy, std::time(nullptr), ask)
                                           : file_.open(policy, std::time(nullptr), ask);
  refreshStatusLine();
  if (!opened.conversionFailed.ok()) {
    almanox::gui::showMessage(this, almanox::gui::MessageKind::failure,
                              tr("The data file was not converted.") + QLatin1Char('\n') +
                                  almanox::gui::fromMessage(opened.conversionFailed.message()));
  }
  if (opened.converted) {
    almanox::gui::showMessage(
        this, almanox::gui::MessageKind::information,
        tr("The data file was converted to code page 1253. The original is kept as %1.")
            .arg(almanox::gui::fromMessage(opened.keptAs)));
  }
  if (opened.unread()) {
    journal_.end(almanox::checkWritable(store).message());
    // The file is there but could not be read: the tables hold none of it,
    // and the core now refuses every save, backup, delete and export. The
    // window says so, in its title for as long as it runs.
    showReadOnly();
    almanox::gui::showMessage(this, almanox::gui::MessageKind::failure,
                              almanox::gui::fromMessage(almanox::checkWritable(store).message()));
    return;
  }
  // The changes of this run are taken back to the file as read now.
  journal_.startFrom(almanox::kDataFileName);
  if (!opened.hasUnreadLines()) return;
  // The lines that could not be read were copied aside before any save
  // could drop them; the user is told where. Where they could not be kept,
  // nothing is saved.
  QString text =
      almanox::gui::fromMessage(almanox::unreadLinesMessage(almanox::kDataFileName, opened.report));
  if (!opened.keepingFailed.ok()) {
    showReadOnly();
    text +=
        QStringLiteral("\n") + almanox::gui::fromMessage(almanox::checkWritable(store).message());
  }
  almanox::gui::showMessage(this, almanox::gui::MessageKind::warning, text);
}

bool TForm1::askToConvert(const almanox::LoadReport& report, const std::string& keptName) {
  return confirm(almanox::gui::fromMessage(report.problem) + QStringLiteral("\n\n") +
                 tr("Every character in it fits code page 1253. Convert it? The original is kept "
                    "beside it, untouched, as %1 (or that name with a number added). If you say "
                    "No, it is opened read-only.")
                     .arg(QString::fromStdString(keptName)));
}

void TForm1::showReadOnly() {
  readOnly_ = true;
  setCaption();
}

void TForm1::fillChecksums() { file_.fillChecksums(); }

void TForm1::goToFirstContact() {
  hideAllViews();
  almanox::goToFirstContact(globals_.store);
  // Refreshed after the current contact is settled, so the status line never
  // shows the first empty slot as the current contact.
  refreshStatusLine();
}

// A view not built yet is filled, or cleared, when it is built.
void TForm1::fillGrids() {
  if (contactList_) contactList_->refill();
  gridCaptions_.reset();
  if (todoList_) todoList_->refill();
}

void TForm1::clearTodoEditor() {
  if (todoEditor_) todoEditor_->clearEditor();
}

void TForm1::clearContactEditor() {
  if (contactEditor_) contactEditor_->clearEditor();
}

void TForm1::countObligations() {
  const almanox::Date today = almanox::gui::today();
  // The calendar's name days come after the obligations' rows, which stay as
  // they are, and are counted on a line of their own.
  const almanox::TodaysObligations found =
      almanox::countTodaysObligations(globals_.store, today, globals_.calendarNameDays);
  // Completed to-dos are found by the search but are nothing to remind of.
  const int count = found.open();
  const int celebrating = found.celebrating;
  if ((count >= 1 || celebrating >= 1) && allert_) {
    QString calendarLine;
    if (celebrating == 1) {
      calendarLine = tr("1 contact has a name day today by the calendar.");
    } else if (celebrating > 1) {
      calendarLine = tr("%1 contacts have a name day today by the calendar.").arg(celebrating);
    }
    // In English as the core writes it for the command line: " You have 3
    // obligations Today!"; no line of "0 obligations" above a name day.
    QStringList lines;
    if (count >= 1) lines << tr(" You have %n obligations Today!", nullptr, count);
    if (!calendarLine.isEmpty()) lines << calendarLine;
    allert_->Label1->setText(lines.takeFirst());
    lines << tr("Show them?");
    allert_->setSecondLine(lines.join(QLatin1Char('\n')));
    allert_->exec();
  }
  // The results are today's whatever the answer, which only decides
  // whether the view opens. The answer is the reminder's last one: it is
  // reset only when the reminder is shown again.
  if (searchResults_) {
    searchResults_->showObligations();
  } else {
    // Shown when the view is built.
    obligationsCountedAt_ = tableChanges_;
  }
  if (globals_.reminderAnswer) {
    setSize(2);
    showView(3);
  }
}

// --- Clock -----------------------------------------------------------------

void TForm1::Timer1Timer() {
  globals_.idleTicks += 1;
  // Collapsing leaves the size mode as it is; the size button looks at the
  // height instead.
  if (globals_.idleTicks > kIdleLimit && height() != kBarHeight) setWindowHeight(kBarHeight);
  showClock();
}

// --- Navigation ------------------------------------------------------------

void TForm1::BitBtn27Click() {
  if (!mayLeaveEditors()) return;
  setSize(2);
  showView(2);
}

void TForm1::BitBtn28Click() {
  if (!mayLeaveEditors()) return;
  setSize(2);
  GroupBox1()->newContact();
}

void TForm1::BitBtn32Click() {
  if (!mayLeaveEditors()) return;
  setSize(2);
  showView(3);
}

void TForm1::BitBtn33Click() {
  if (!mayLeaveEditors()) return;
  setSize(2);
  showView(4);
}

void TForm1::BitBtn34Click() {
  // The to-do editor asks about its own changes when it starts the entry.
  if (contactEditor_ && !contactEditor_->mayLeave()) return;
  setSize(2);
  GroupBox5()->newEntry();
}

void TForm1::BitBtn31Click() {
  if (!mayLeaveEditors()) return;
  setSize(2);
  showView(6);
}

void TForm1::BitBtn29Click() {
  if (!mayLeaveEditors()) return;
  setSize(2);
  GroupBox7()->prepareNews();
  showView(7);
  repaint();
  GroupBox7()->fetchNews();
}

void TForm1::BitBtn37Click() {
  if (contactMessage_) contactMessage_->exec();
}

void TForm1::BitBtnCalendarClick() {
  if (!mayLeaveEditors()) return;
  setSize(2);
  showView(8);
  GroupBox8()->CalendarGrid->setFocus(Qt::ShortcutFocusReason);
}

void TForm1::BitBtn35Click() {
  // The idle collapse folds the window without changing the size mode, so
  // the toggle goes by the height the user sees: a folded window opens with
  // the first press.
  if (height() == kBarHeight) {
    setSize(2);
  } else if (mayLeaveEditors()) {
    setSize(1);
  }
}

// The power button and Ctrl+Q close the window, which asks as any close does.
void TForm1::BitBtn30Click() { close(); }

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  // Maximised while it is the bar (a double click on the title, a key):
  // the window opens in full, maximised, as the user asked.
  if (event->type() == QEvent::WindowStateChange &&
      (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) && !isOpenFull()) {
    QTimer::singleShot(0, this, [this] {
      if (isOpenFull() || !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
      const Qt::WindowStates large = windowState();
      setWindowState(large & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
      setSize(2);
      setWindowState(large);
    });
  }
  QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // What the editors hold unsaved is asked about; everything else was saved
  // when it was made.
  if (!mayLeaveEditors()) {
    event->ignore();
    return;
  }
  event->accept();
  QCoreApplication::quit();
}

int TForm1::viewShown() const {
  const auto all = views();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] && !all[i]->isHidden()) return static_cast<int>(i) + 1;
  }
  return 0;
}

void TForm1::newInViewShown() {
  switch (viewShown()) {
    case 1:
    case 2:
      BitBtn28Click();
      break;
    case 4:
    case 5:
      BitBtn34Click();
      break;
    default:
      break;  // nothing to make anew in the other views
  }
}

void TForm1::saveInViewShown() {
  if (height() == kBarHeight) return;  // nothing the user sees to save
  switch (viewShown()) {
    case 1:
      contactEditor_->saveFromKeyboard();
      break;
    case 5:
      todoEditor_->saveFromKeyboard();
      break;
    default:
      break;
  }
}

void TForm1::leaveEditorShown() {
  if (height() == kBarHeight) return;
  if (viewShown() == 1) contactEditor_->leave();
  if (viewShown() == 5) todoEditor_->leave();
}

void TForm1::goToSearchBox() {
  // In a list, Ctrl+F narrows the list itself.
  if (height() != kBarHeight && viewShown() == 2 && contactList_) {
    contactList_->focusFilter();
    return;
  }
  if (height() != kBarHeight && viewShown() == 4 && todoList_) {
    todoList_->focusFilter();
    return;
  }
  if (viewShown() != 3 || height() == kBarHeight) {
    if (!mayLeaveEditors()) return;
    setSize(2);
    showView(3);
  }
  GroupBox3()->focusWordEdit();
}
