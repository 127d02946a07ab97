#include "search/calendar_view.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "contacts/contact_grid_text.h"
#include "lang/easter.h"
#include "tasks/todo_texts.h"
#include "ui/clock.h"
#include "ui/qt_text.h"

namespace almanox::gui {
namespace {

constexpr int kWeeks = 6;
constexpr int kItemKind = Qt::UserRole;      // 1 contact, 2 to-do, 0 nothing to open
constexpr int kItemSlot = Qt::UserRole + 1;  // its slot

bool sameDay(const Date& a, const Date& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool greek() { return QLocale().language() == QLocale::Greek; }

QString nameOf(const RecordView& contact) { return fromTable(contactName(contact)); }

QString timeOf(const RecordView& todo) { return fromTable(todoTimeText(todo[4], todo[5])); }

// Light enough on a dark palette, dark enough on a light one.
QColor holidayColour(const QPalette& palette) {
  return palette.color(QPalette::Base).lightness() < 128 ? QColor(0xFF, 0x8A, 0x80)
                                                         : QColor(0xB0, 0x00, 0x00);
}

}  // namespace

CalendarView::CalendarView(Globals& globals, Navigator& navigator, QWidget* parent)
    : QGroupBox(parent), globals_(globals), navigator_(navigator) {
  setObjectName(QStringLiteral("GroupBox8"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  CalendarPrevious = new QPushButton(this);
  CalendarPrevious->setObjectName(QStringLiteral("CalendarPrevious"));
  CalendarPrevious->setText(QStringLiteral("\u25C0"));
  CalendarTitle = new QLabel(this);
  CalendarTitle->setObjectName(QStringLiteral("CalendarTitle"));
  CalendarTitle->setAlignment(Qt::AlignCenter);
  QFont titleFont = CalendarTitle->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
  CalendarTitle->setFont(titleFont);
  CalendarNext = new QPushButton(this);
  CalendarNext->setObjectName(QStringLiteral("CalendarNext"));
  CalendarNext->setText(QStringLiteral("\u25B6"));
  CalendarToday = new QPushButton(this);
  CalendarToday->setObjectName(QStringLiteral("CalendarToday"));
  CalendarHolidays = new QCheckBox(this);
  CalendarHolidays->setObjectName(QStringLiteral("CalendarHolidays"));
  CalendarHolidays->setChecked(true);
  for (QPushButton* button : {CalendarPrevious, CalendarNext, CalendarToday}) {
    button->setFocusPolicy(Qt::TabFocus);
  }
  top->addWidget(CalendarPrevious);
  top->addWidget(CalendarTitle, 1);
  top->addWidget(CalendarNext);
  top->addWidget(CalendarToday);
  top->addWidget(CalendarHolidays);
  layout->addLayout(top);

  CalendarGrid = new MonthGrid(*this, this);
  CalendarGrid->setObjectName(QStringLiteral("CalendarGrid"));
  layout->addWidget(CalendarGrid, 3);

  auto* bottom = new QHBoxLayout;
  CalendarDayItems = new QListWidget(this);
  CalendarDayItems->setObjectName(QStringLiteral("CalendarDayItems"));
  bottom->addWidget(CalendarDayItems, 1);
  auto* buttons = new QVBoxLayout;
  CalendarNewTodo = new QPushButton(this);
  CalendarNewTodo->setObjectName(QStringLiteral("CalendarNewTodo"));
  CalendarPrint = new QPushButton(this);
  CalendarPrint->setObjectName(QStringLiteral("CalendarPrint"));
  CalendarPdf = new QPushButton(this);
  CalendarPdf->setObjectName(QStringLiteral("CalendarPdf"));
  buttons->addWidget(CalendarNewTodo);
  buttons->addWidget(CalendarPrint);
  buttons->addWidget(CalendarPdf);
  buttons->addStretch(1);
  bottom->addLayout(buttons);
  layout->addLayout(bottom, 2);
  CalendarSaid = new QLabel(this);
  CalendarSaid->setObjectName(QStringLiteral("CalendarSaid"));
  CalendarSaid->setWordWrap(true);
  layout->addWidget(CalendarSaid);

  connect(CalendarPrevious, &QPushButton::clicked, this, [this] { moveMonths(-1); });
  connect(CalendarNext, &QPushButton::clicked, this, [this] { moveMonths(1); });
  connect(CalendarToday, &QPushButton::clicked, this, &CalendarView::goToToday);
  connect(CalendarHolidays, &QCheckBox::toggled, this, &CalendarView::rebuild);
  connect(CalendarNewTodo, &QPushButton::clicked, this, &CalendarView::newTodoOnPickedDay);
  connect(CalendarPrint, &QPushButton::clicked, this, &CalendarView::printMonthRequested);
  connect(CalendarPdf, &QPushButton::clicked, this, &CalendarView::pdfMonthRequested);
  connect(CalendarDayItems, &QListWidget::itemActivated, this, &CalendarView::openItem);
  // Enter or a double click on a day goes on to its items, where Enter or
  // a double click opens one.
  connect(CalendarGrid, &MonthGrid::dayActivated, this, [this] {
    if (CalendarDayItems->count() == 0) return;
    CalendarDayItems->setCurrentRow(0);
    CalendarDayItems->setFocus(Qt::OtherFocusReason);
  });
  // The day changes at midnight while the program runs: today's mark and
  // what is overdue move with it.
  midnight_ = new QTimer(this);
  midnight_->setInterval(30 * 1000);
  connect(midnight_, &QTimer::timeout, this, &CalendarView::checkTheDay);
  midnight_->start();

  setFocusProxy(CalendarGrid);
  retranslate();
  today_ = today();
  picked_ = today_;
  rebuild();
}

void CalendarView::retranslate() {
  setTitle(tr("Calendar"));
  CalendarPrevious->setToolTip(tr("Previous month"));
  CalendarNext->setToolTip(tr("Next month"));
  CalendarToday->setText(tr("Today"));
  CalendarToday->setToolTip(tr("Back to today"));
  CalendarHolidays->setText(tr("Public holidays"));
  CalendarNewTodo->setText(tr("New To Do on this day"));
  CalendarPrint->setText(tr("Print month"));
  CalendarPdf->setText(tr("Month as PDF"));
  CalendarPrevious->setAccessibleName(tr("Previous month"));
  CalendarNext->setAccessibleName(tr("Next month"));
  CalendarGrid->setAccessibleName(tr("Days of the month"));
  CalendarDayItems->setAccessibleName(tr("What the picked day holds"));
}

void CalendarView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    retranslate();
    rebuild();
  }
  QGroupBox::changeEvent(event);
}

void CalendarView::showEvent(QShowEvent* event) {
  checkTheDay();
  QGroupBox::showEvent(event);
}

void CalendarView::checkTheDay() {
  const Date now = today();
  if (sameDay(now, today_)) return;
  today_ = now;
  rebuild();
}

void CalendarView::pickDay(const Date& day) {
  const bool otherMonth = day.year != picked_.year || day.month != picked_.month;
  picked_ = day;
  if (otherMonth) {
    rebuild();
  } else {
    fillDayItems();
    CalendarGrid->update();
  }
}

void CalendarView::goToToday() {
  today_ = today();
  picked_ = Date{};  // always built again: today may be another day now
  pickDay(today_);
}

void CalendarView::moveMonths(int months) {
  int index = picked_.year * 12 + (picked_.month - 1) + months;
  const int year = index / 12;
  const int month = index % 12 + 1;
  if (year < 1 || year > 9999) return;
  pickDay(Date{year, month, std::min(picked_.day, daysInMonth(year, month))});
}

void CalendarView::tablesChanged() { rebuild(); }

void CalendarView::say(const QString& text) {
  if (!text.isEmpty()) CalendarSaid->setText(text);
}

void CalendarView::rebuild() {
  MonthOptions options;
  options.holidays = CalendarHolidays->isChecked();
  options.calendar = globals_.calendarNameDays;
  days_ = buildMonth(globals_.store, picked_.year, picked_.month, today_, options);
  CalendarTitle->setText(QLocale().standaloneMonthName(picked_.month, QLocale::LongFormat) + " " +
                         QString::number(picked_.year));
  fillDayItems();
  CalendarGrid->update();
  emit monthShown();
}

QStringList CalendarView::itemTexts(const MonthDay& day, bool forToolTip) const {
  QStringList out;
  const Store& store = globals_.store;
  for (const Holiday& h : day.holidays) {
    QString text = QString::fromUtf8(greek() ? h.greek : h.english);
    const char* note = greek() ? h.noteGreek : h.noteEnglish;
    if (note && !forToolTip) text += " (" + QString::fromUtf8(note) + ")";
    out << text;
  }
  for (const MonthBirthday& b : day.birthdays) {
    const QString name = nameOf(store.contacts.view(b.slot));
    out << (b.age ? tr("Birthday: %1, %2 years").arg(name).arg(*b.age)
                  : tr("Birthday: %1").arg(name));
  }
  for (int slot : day.nameDays) out << tr("Name day: %1").arg(nameOf(store.contacts.view(slot)));
  for (const CalendarNameDay& c : day.calendarNameDays) {
    out << tr("Name day (calendar): %1").arg(nameOf(store.contacts.view(c.slot)));
  }
  for (const MonthTodo& t : day.todos) {
    const RecordView todo = store.todos.view(t.slot);
    QString text = tr("To do");
    if (t.notADate) {
      text += " " + tr("(its date %1/%2 is not a date)")
                        .arg(fromTable(todo[1]),
                             fromTable(todo[2]) +
                                 (todo[3].empty() ? QString() : "/" + fromTable(todo[3])));
    }
    const QString time = timeOf(todo);
    if (!time.isEmpty()) text += " " + time;
    if (!todo[6].empty()) text += " " + fromTable(todo[6]);
    if (!todo[8].empty()) text += ", " + tr("for %1").arg(fromTable(todo[8]));
    text += ": " + fromTable(todo[7]);
    if (t.mark == TodoMark::overdue) text += " " + tr("[overdue]");
    if (t.mark == TodoMark::completed) text += " " + tr("[completed]");
    out << text;
  }
  if (!day.celebrated.empty()) {
    QStringList names;
    const std::size_t shown =
        forToolTip ? std::min<std::size_t>(day.celebrated.size(), 6) : day.celebrated.size();
    for (std::size_t i = 0; i < shown; ++i) names << QString::fromUtf8(day.celebrated[i]->name);
    if (shown < day.celebrated.size()) names << QStringLiteral("…");
    out << tr("Celebrating: %1").arg(names.join(", "));
  }
  return out;
}

QString CalendarView::toolTipOf(const MonthDay& day) const {
  const QString date =
      QLocale().toString(QDate(day.date.year, day.date.month, day.date.day), QLocale::LongFormat);
  return (QStringList{date} + itemTexts(day, true)).join("\n");
}

QStringList CalendarView::dayItemTexts() const {
  QStringList out;
  for (int i = 0; i < CalendarDayItems->count(); ++i) out << CalendarDayItems->item(i)->text();
  return out;
}

void CalendarView::fillDayItems() {
  CalendarDayItems->clear();
  if (picked_.day < 1 || static_cast<std::size_t>(picked_.day) > days_.size()) return;
  const MonthDay& day = days_[static_cast<std::size_t>(picked_.day - 1)];
  const QStringList texts = itemTexts(day, false);
  // The texts come in the order itemTexts writes them: holidays, birthdays,
  // name days (fields, calendar), to-dos, then the calendar's names.
  std::vector<std::pair<int, int>> targets;
  for (std::size_t i = 0; i < day.holidays.size(); ++i) targets.push_back({0, 0});
  for (const MonthBirthday& b : day.birthdays) targets.push_back({1, b.slot});
  for (int slot : day.nameDays) targets.push_back({1, slot});
  for (const CalendarNameDay& c : day.calendarNameDays) targets.push_back({1, c.slot});
  for (const MonthTodo& t : day.todos) targets.push_back({2, t.slot});
  for (int i = 0; i < texts.size(); ++i) {
    auto* item = new QListWidgetItem(texts[i], CalendarDayItems);
    const auto target = static_cast<std::size_t>(i) < targets.size()
                            ? targets[static_cast<std::size_t>(i)]
                            : std::pair<int, int>{0, 0};
    item->setData(kItemKind, target.first);
    item->setData(kItemSlot, target.second);
  }
}

void CalendarView::openItem(QListWidgetItem* item) {
  if (!item) return;
  const int kind = item->data(kItemKind).toInt();
  const int slot = item->data(kItemSlot).toInt();
  if (kind == 0 || !Table::isSlot(slot)) return;
  if (!navigator_.mayLeaveEditors()) return;
  Store& store = globals_.store;
  if (kind == 1) {
    store.currentContact = slot;
    navigator_.loadContactEditor();
  } else {
    store.currentTodo = slot;
    navigator_.loadTodoEditor();
  }
  navigator_.refreshStatusLine();
}

void CalendarView::newTodoOnPickedDay() { navigator_.newTodoOn(picked_); }

MonthGrid::MonthGrid(CalendarView& view, QWidget* parent) : QWidget(parent), view_(view) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize MonthGrid::sizeHint() const { return {7 * 80, headingHeight() + kWeeks * 44}; }

QSize MonthGrid::minimumSizeHint() const {
  const int line = fontMetrics().height();
  return {7 * (fontMetrics().horizontalAdvance(QStringLiteral("00 B9")) + 4),
          headingHeight() + kWeeks * (2 * line + 4)};
}

int MonthGrid::headingHeight() const { return fontMetrics().height() + 6; }

QRect MonthGrid::cellOf(int day) const {
  const auto& days = view_.days();
  if (day < 1 || static_cast<std::size_t>(day) > days.size()) return {};
  const int lead = (days.front().weekday + 6) % 7;
  const int index = lead + day - 1;
  const int column = index % 7;
  const int row = index / 7;
  const int w = width() / 7;
  const int h = (height() - headingHeight()) / kWeeks;
  return QRect(column * w, headingHeight() + row * h, w, h);
}

int MonthGrid::dayAt(const QPoint& point) const {
  const auto& days = view_.days();
  for (std::size_t d = 1; d <= days.size(); ++d) {
    if (cellOf(static_cast<int>(d)).contains(point)) return static_cast<int>(d);
  }
  return 0;
}

void MonthGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(rect(), pal.color(QPalette::Base));
  const QColor red = holidayColour(pal);
  const int w = width() / 7;
  // Monday first; Qt's days run 1 Monday .. 7 Sunday.
  for (int column = 0; column < 7; ++column) {
    painter.setPen(column == 6 ? red : pal.color(QPalette::Text));
    painter.drawText(QRect(column * w, 0, w, headingHeight()), Qt::AlignCenter,
                     QLocale().dayName(column + 1, QLocale::ShortFormat));
  }
  const auto& days = view_.days();
  const Date now = today();
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  for (const MonthDay& day : days) {
    const QRect cell = cellOf(day.date.day).adjusted(1, 1, -1, -1);
    const bool picked = view_.picked().day == day.date.day;
    const bool isToday = sameDay(day.date, now);
    if (picked) {
      painter.fillRect(cell, pal.color(QPalette::Highlight));
    } else if (!day.holidays.empty() || day.weekday == 0) {
      painter.fillRect(cell, pal.color(QPalette::AlternateBase));
    }
    const QColor text = picked ? pal.color(QPalette::HighlightedText)
                        : (!day.holidays.empty() || day.weekday == 0) ? red
                                                                      : pal.color(QPalette::Text);
    painter.setPen(isToday ? QPen(pal.color(QPalette::Link), 2) : QPen(pal.color(QPalette::Mid)));
    painter.drawRect(cell);
    painter.setPen(text);
    QFont number = font();
    number.setBold(isToday || !day.holidays.empty());
    painter.setFont(number);
    painter.drawText(cell.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(day.date.day));
    // One mark per kind, with the count when there are several.
    struct Mark {
      const char* letter;
      int count;
    } marks[] = {
        {"B", static_cast<int>(day.birthdays.size())},
        {"N", static_cast<int>(day.nameDays.size() + day.calendarNameDays.size())},
        {"T", day.count(TodoMark::due)},
        {"!", day.count(TodoMark::overdue)},
        {"\u2713", day.count(TodoMark::completed)},
    };
    QStringList shown;
    for (const Mark& mark : marks) {
      if (mark.count == 0) continue;
      shown << QString::fromUtf8(mark.letter) +
                   (mark.count > 1 ? QString::number(mark.count) : QString());
    }
    painter.setFont(small);
    painter.drawText(cell.adjusted(4, 2, -4, -2),
                     Qt::AlignLeft | Qt::AlignBottom | Qt::TextWrapAnywhere, shown.join(' '));
  }
}

void MonthGrid::mousePressEvent(QMouseEvent* event) {
  if (int day = dayAt(event->position().toPoint())) {
    const Date& picked = view_.picked();
    view_.pickDay(Date{picked.year, picked.month, day});
  }
  setFocus(Qt::MouseFocusReason);
}

void MonthGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  if (dayAt(event->position().toPoint())) emit dayActivated();
}

void MonthGrid::keyPressEvent(QKeyEvent* event) {
  const Date picked = view_.picked();
  auto moveDays = [&](int by) { view_.pickDay(addDays(picked, by)); };
  switch (event->key()) {
    case Qt::Key_Left:
      moveDays(-1);
      break;
    case Qt::Key_Right:
      moveDays(1);
      break;
    case Qt::Key_Up:
      moveDays(-7);
      break;
    case Qt::Key_Down:
      moveDays(7);
      break;
    case Qt::Key_PageUp:
      view_.moveMonths(-1);
      break;
    case Qt::Key_PageDown:
      view_.moveMonths(1);
      break;
    case Qt::Key_Home:
      view_.goToToday();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit dayActivated();
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

bool MonthGrid::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int day = dayAt(help->pos());
    if (day == 0) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(),
                         view_.toolTipOf(view_.days()[static_cast<std::size_t>(day - 1)]), this,
                         cellOf(day));
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace almanox::gui
