#include "tasks/todo_editor_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "store/datafile.h"
#include "store/date.h"
#include "tasks/todo_texts.h"
#include "tasks/type_box.h"
#include "ui/clock.h"
#include "ui/editor_questions.h"
#include "ui/elided_label.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/todo_types.h"

namespace almanox::gui {

namespace {

// The locale's short date with the day and month in two digits and the year
// in four: "d/M/yy" shows 3 January 2027 as "3/1/27", which reads as well
// as 1 March and names no century; this shows "03/01/2027", in the order
// and with the separators the language uses.
QString fullDate(const QString& shortFormat) {
  QString out;
  for (qsizetype i = 0; i < shortFormat.size();) {
    const QChar c = shortFormat.at(i);
    if (c == QLatin1Char('\'')) {  // quoted text, kept as it is
      const qsizetype end = shortFormat.indexOf(QLatin1Char('\''), i + 1);
      const qsizetype stop = end < 0 ? shortFormat.size() : end + 1;
      out += shortFormat.mid(i, stop - i);
      i = stop;
      continue;
    }
    qsizetype run = 1;
    while (i + run < shortFormat.size() && shortFormat.at(i + run) == c) ++run;
    if (c == QLatin1Char('y')) {
      out += QLatin1String("yyyy");
    } else if ((c == QLatin1Char('d') || c == QLatin1Char('M')) && run <= 2) {
      out += QString(2, c);
    } else {
      out += shortFormat.mid(i, run);
    }
    i += run;
  }
  return out;
}

QLineEdit* fieldEdit(QWidget* parent, const char* name, int width = 0) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  if (width > 0) edit->setFixedWidth(width);
  return edit;
}

// A button whose caption and hint the view sets. The style's standard icons
// would load the image format plugins at start-up, for two small pictures.
QPushButton* namedButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

}  // namespace

TodoEditorView::TodoEditorView(Globals& globals, Navigator& navigator, QWidget* parent)
    : QGroupBox(parent), globals_(globals), navigator_(navigator) {
  setObjectName(QStringLiteral("GroupBox5"));

  const int small = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16;
  Edit24 = fieldEdit(this, "Edit24", small);
  Edit25 = fieldEdit(this, "Edit25", small);
  Edit26 = fieldEdit(this, "Edit26", small + 16);
  DateTimePicker1 = new QDateEdit(this);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setDate(QDate::currentDate());
  Edit27 = fieldEdit(this, "Edit27", small);
  Edit28 = fieldEdit(this, "Edit28", small);

  ComboBox1 = new TypeBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  // Free text is accepted as a type, but it must not grow the list.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->addItems(TodoTypeNames().shownList());
  ComboBox1->setMinimumWidth(160);

  Edit29 = fieldEdit(this, "Edit29");
  Edit35 = fieldEdit(this, "Edit35");
  CheckBox1 = new QCheckBox(this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  Label36 = new QLabel(this);
  Label36->setObjectName(QStringLiteral("Label36"));
  // The stamp comes from the file: shown as it is, never taken for markup.
  Label36->setTextFormat(Qt::PlainText);
  Label36->setTextInteractionFlags(Qt::TextSelectableByMouse);

  BitBtn9 = namedButton(this, "BitBtn9");
  BitBtn10 = namedButton(this, "BitBtn10");
  BitBtn18 = namedButton(this, "BitBtn18");
  BitBtn21 = namedButton(this, "BitBtn21");

  // The captions beside the fields, each naming its field for a screen
  // reader as well.
  auto caption = [this](const char* text, QWidget* buddy) {
    auto* label = new QLabel(this);
    label->setBuddy(buddy);
    captions_.push_back({label, buddy, text});
    return label;
  };

  // Date and time on the first two rows, what and for whom below, the state
  // of the entry under them and the buttons at the bottom.
  auto* date = new QHBoxLayout;
  date->addWidget(Edit24);
  date->addWidget(caption(QT_TR_NOOP("Month"), Edit25));
  date->addWidget(Edit25);
  date->addWidget(caption(QT_TR_NOOP("Year"), Edit26));
  date->addWidget(Edit26);
  date->addSpacing(12);
  date->addWidget(DateTimePicker1);
  date->addStretch(1);
  auto* time = new QHBoxLayout;
  time->addWidget(Edit27);
  time->addWidget(caption(QT_TR_NOOP("Minutes"), Edit28));
  time->addWidget(Edit28);
  time->addStretch(1);
  auto* type = new QHBoxLayout;
  type->addWidget(ComboBox1);
  type->addStretch(1);

  auto* form = new QGridLayout;
  form->setHorizontalSpacing(10);
  form->setVerticalSpacing(10);
  form->addWidget(caption(QT_TR_NOOP("Day"), Edit24), 0, 0);
  form->addLayout(date, 0, 1);
  form->addWidget(caption(QT_TR_NOOP("Hour"), Edit27), 1, 0);
  form->addLayout(time, 1, 1);
  form->addWidget(caption(QT_TR_NOOP("Type"), ComboBox1), 2, 0);
  form->addLayout(type, 2, 1);
  form->addWidget(caption(QT_TR_NOOP("Description"), Edit29), 3, 0);
  form->addWidget(Edit29, 3, 1);
  form->addWidget(caption(QT_TR_NOOP("For Whom"), Edit35), 4, 0);
  form->addWidget(Edit35, 4, 1);
  form->addWidget(CheckBox1, 5, 1);
  form->addWidget(caption(QT_TR_NOOP("Registered:"), Label36), 6, 0);
  form->addWidget(Label36, 6, 1);
  form->setColumnStretch(1, 1);

  feedbackLine = new ElidedLabel(this);
  feedbackLine->setObjectName(QStringLiteral("feedbackLine"));
  feedbackLine->setTextFormat(Qt::PlainText);
  feedbackLine->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn9);
  buttons->addWidget(BitBtn10);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn18);
  buttons->addWidget(BitBtn21);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 20, 16, 12);
  column->addLayout(form);
  column->addStretch(1);
  column->addWidget(feedbackLine);
  column->addLayout(buttons);

  QWidget* order[] = {Edit24, Edit25, Edit26,    DateTimePicker1, Edit27,   Edit28,   ComboBox1,
                      Edit29, Edit35, CheckBox1, BitBtn9,         BitBtn10, BitBtn18, BitBtn21};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TodoEditorView::DateTimePicker1Change);
  // The picker follows the date as it is typed, so that the two never show
  // different days.
  for (QLineEdit* part : {Edit24, Edit25, Edit26}) {
    connect(part, &QLineEdit::textChanged, this, &TodoEditorView::followTypedDate);
  }
  connect(BitBtn9, &QPushButton::clicked, this, &TodoEditorView::BitBtn9Click);
  connect(BitBtn10, &QPushButton::clicked, this, &TodoEditorView::BitBtn10Click);
  connect(BitBtn18, &QPushButton::clicked, this, &TodoEditorView::BitBtn18Click);
  connect(BitBtn21, &QPushButton::clicked, this, &TodoEditorView::BitBtn21Click);
  // Enter in a one-line field saves, as the Save button does.
  for (QLineEdit* edit :
       {Edit24, Edit25, Edit26, Edit27, Edit28, Edit29, Edit35, ComboBox1->lineEdit()}) {
    connect(edit, &QLineEdit::returnPressed, this, &TodoEditorView::BitBtn9Click);
  }

  retranslate();
  updateButtons();
  takeSnapshot();
}

QStringList TodoEditorView::editorState() const {
  return {Edit24->text(),
          Edit25->text(),
          Edit26->text(),
          Edit27->text(),
          Edit28->text(),
          ComboBox1->currentText(),
          Edit29->text(),
          Edit35->text(),
          CheckBox1->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO")};
}

void TodoEditorView::takeSnapshot() { snapshot_ = editorState(); }

bool TodoEditorView::isDirty() const {
  // Without an entry there is nothing the edits could be saved to.
  return hasCurrentTodo() && editorState() != snapshot_;
}

bool TodoEditorView::mayLeave() {
  if (!isDirty()) {
    dropUntouchedNewEntry();
    return true;
  }
  switch (askBeforeLeaving(this, tr("the to-do"))) {
    case LeaveAnswer::save:
      if (!saveEntry()) return false;
      showCurrent();
      return true;
    case LeaveAnswer::discard:
      showCurrent();
      dropUntouchedNewEntry();
      return true;
    case LeaveAnswer::stay:
      break;
  }
  return false;
}

void TodoEditorView::dropUntouchedNewEntry() {
  // A new entry left without a word typed takes no row: the count it
  // raised goes back, so the list shows no blank entry.
  Store& store = globals_.store;
  const int slot = store.currentTodo;
  if (slot < 1 || slot != store.todoCount || !store.todos.isEmpty(slot)) return;
  store.todoCount = slot - 1;
  updateButtons();
  navigator_.refreshStatusLine();
}

void TodoEditorView::saveFromKeyboard() {
  if (BitBtn9->isEnabled()) BitBtn9->click();
}

void TodoEditorView::leave() {
  if (!mayLeave()) return;
  navigator_.showView(4);
}

void TodoEditorView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QGroupBox::changeEvent(event);
}

void TodoEditorView::retranslate() {
  // The type shown in the other language is no change of the user's.
  const bool unchanged = !isDirty();
  setTitle(tr("To Do Information"));
  for (const Caption& c : captions_) {
    c.label->setText(tr(c.text));
    // "Registered:" names the stamp, which needs no name of its own.
    if (c.buddy != Label36) c.buddy->setAccessibleName(tr(c.text));
  }
  // The date in the language shown, whole.
  DateTimePicker1->setLocale(QLocale());
  DateTimePicker1->setDisplayFormat(fullDate(QLocale().dateFormat(QLocale::ShortFormat)));
  DateTimePicker1->setAccessibleName(tr("Pick the date"));
  DateTimePicker1->setToolTip(tr("Pick the date"));
  CheckBox1->setText(tr("Completed"));
  BitBtn9->setText(tr("&Save"));
  BitBtn9->setToolTip(tr("Save changes"));
  BitBtn9->setAccessibleName(BitBtn9->toolTip());
  BitBtn10->setText(tr("&Cancel"));
  BitBtn10->setToolTip(tr("Cancel Changes"));
  BitBtn10->setAccessibleName(BitBtn10->toolTip());
  BitBtn18->setText(tr("&New Entry"));
  BitBtn21->setText(tr("&Delete"));
  // A screen reader names the box and its text field by the label, not by
  // the type they show.
  ComboBox1->lineEdit()->setAccessibleName(tr("Type"));

  // The type box: the list in the new language, and the type shown in it
  // too when it is one of the six. A text the code page cannot hold (which
  // saving refuses) stays as typed.
  const QString current = ComboBox1->currentText();
  const bool encodable = toTable(current).ok;
  const std::string stored = encodable ? storedType(current) : std::string();
  const bool loadedShown = encodable && toTable(current).bytes == loadedShown_;
  const TodoTypeNames types;
  {
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    ComboBox1->addItems(types.shownList());
  }
  ComboBox1->setEditText(encodable ? fromTable(types.shown(stored)) : current);
  if (loadedShown) loadedShown_ = std::string(types.shown(loadedType_));
  if (unchanged) takeSnapshot();
}

std::string TodoEditorView::storedType(const QString& shown) const {
  cp1253::EncodeResult bytes = toTable(shown);
  if (!bytes.ok) return {};
  if (!loadedShown_.empty() && bytes.bytes == loadedShown_) return loadedType_;
  return std::string(TodoTypeNames().stored(bytes.bytes));
}

bool TodoEditorView::hasCurrentTodo() const {
  const Store& store = globals_.store;
  return store.currentTodo >= 1 && store.currentTodo <= store.todoCount;
}

void TodoEditorView::updateButtons() {
  // Save and Delete need an entry to work on; without one they are off
  // rather than silently doing nothing.
  BitBtn9->setEnabled(hasCurrentTodo());
  BitBtn21->setEnabled(hasCurrentTodo());
}

QLineEdit* TodoEditorView::editOf(int field) const {
  switch (field) {
    case 1:
      return Edit24;
    case 2:
      return Edit25;
    case 3:
      return Edit26;
    case 4:
      return Edit27;
    case 5:
      return Edit28;
    case 6:
      return ComboBox1->lineEdit();
    case 7:
      return Edit29;
    case 8:
      return Edit35;
    default:
      return nullptr;
  }
}

void TodoEditorView::clearEditor() {
  // Nothing stored stands behind a cleared edit: what it shows is typed.
  shown_.fill(ShownField{});
  for (QLineEdit* edit : {Edit24, Edit25, Edit26, Edit27, Edit28, Edit29, Edit35}) {
    showInLineEdit(edit, {}, edit->accessibleName());
  }
  ComboBox1->lineEdit()->setReadOnly(false);
  Edit28->setText(QStringLiteral("00"));
  Label36->setText(nowStamp());
  feedbackLine->clear();
  updateButtons();
  takeSnapshot();
}

void TodoEditorView::loadEditor() {
  navigator_.hideAllViews();
  feedbackLine->clear();
  showCurrent();
  navigator_.showView(5);
}

void TodoEditorView::showCurrent() {
  if (hasCurrentTodo()) {
    const RecordView todo = globals_.store.todos.view(globals_.store.currentTodo);
    QStringList tooLong;
    for (int field = 1; field <= 8; ++field) {
      QLineEdit* edit = editOf(field);
      const QString name = field == 6 ? ComboBox1->accessibleName() : edit->accessibleName();
      ShownField& shown = shown_[static_cast<std::size_t>(field - 1)];
      shown = showInLineEdit(edit, todo[field], name);
      if (shown.cut) tooLong << edit->toolTip();
    }
    // The type in the language shown; saved unchanged, it is stored as it
    // was (see storedType()).
    loadedType_ = std::string(todo[6]);
    loadedShown_ = std::string(TodoTypeNames().shown(todo[6]));
    ComboBox1->setEditText(fromTable(loadedShown_));
    CheckBox1->setChecked(isCompleted(todo[9]));
    Label36->setText(fromTable(todo[20]));
    shown_[19] = ShownField{std::string(todo[20]), Label36->text(), false};
    // Said once for an entry, not again at each save of it.
    const QString warning = tooLong.join(QLatin1Char('\n'));
    const bool told = globals_.store.currentTodo == tooLongSlot_ && warning == tooLongShown_;
    tooLongSlot_ = globals_.store.currentTodo;
    tooLongShown_ = warning;
    if (!warning.isEmpty() && !told) showMessage(this, MessageKind::information, warning);
    // The picker follows the entry's date when it is one, without writing it
    // back: the fields stay as they were typed.
    if (auto day = parseInt(todo[1]), month = parseInt(todo[2]), year = parseInt(todo[3]);
        day && month && year) {
      const QDate shown(*year, *month, *day);
      if (shown.isValid() && shown >= DateTimePicker1->minimumDate() &&
          shown <= DateTimePicker1->maximumDate()) {
        const QSignalBlocker quiet(DateTimePicker1);
        DateTimePicker1->setDate(shown);
      }
    }
  } else {
    // Nothing to show: never the edits of an entry that is gone.
    clearEditor();
  }
  updateButtons();
  takeSnapshot();
}

void TodoEditorView::followTypedDate() {
  const std::optional<int> day = parseInt(toTable(Edit24->text().trimmed()).bytes);
  const std::optional<int> month = parseInt(toTable(Edit25->text().trimmed()).bytes);
  const std::optional<int> year = parseInt(toTable(Edit26->text().trimmed()).bytes);
  if (!day || !month || !year) return;  // not a whole date (yet): the picker keeps its day
  const QDate typed(*year, *month, *day);
  if (!typed.isValid() || typed < DateTimePicker1->minimumDate() ||
      typed > DateTimePicker1->maximumDate()) {
    return;
  }
  // Quietly: the fields stay as typed ("05" is not rewritten to "5").
  const QSignalBlocker quiet(DateTimePicker1);
  DateTimePicker1->setDate(typed);
}

void TodoEditorView::DateTimePicker1Change() {
  const QDate picked = DateTimePicker1->date();
  Edit24->setText(QString::number(picked.day()));
  Edit25->setText(QString::number(picked.month()));
  Edit26->setText(QString::number(picked.year()));
}

bool TodoEditorView::startNewEntry() {
  Store& store = globals_.store;
  // A new entry takes its slot at once, and the slot only means something if
  // it can be saved; both are checked before anything changes.
  if (refusedWhileReadOnly(this, globals_.store)) return false;
  const int slot = store.todos.firstEmptySlot();
  if (slot == 0) {
    showMessage(this, MessageKind::warning,
                tr("The to-do list is full: all %1 entries are in use. Delete an "
                   "entry to make room for a new one.")
                    .arg(kSlots));
    return false;
  }
  navigator_.hideAllViews();
  store.currentTodo = 0;
  navigator_.showView(5);
  store.currentTodo = slot;
  if (store.currentTodo > store.todoCount) store.todoCount = store.currentTodo;
  navigator_.refreshStatusLine();
  clearEditor();
  // A new entry is open and of the first type, whatever the entry shown
  // before was: a to-do made after a completed one must not be born
  // completed, and so never overdue.
  CheckBox1->setChecked(false);
  ComboBox1->setCurrentIndex(0);
  ComboBox1->setEditText(ComboBox1->itemText(0));
  DateTimePicker1->setDate(QDate::currentDate());
  DateTimePicker1Change();
  takeSnapshot();
  Edit29->setFocus();
  return true;
}

void TodoEditorView::newEntry() {
  // A read-only organiser takes no new entry: said before anything is asked.
  if (refusedWhileReadOnly(this, globals_.store)) return;
  if (mayLeave()) startNewEntry();
}

void TodoEditorView::newEntryForCurrentContact() {
  const Store& store = globals_.store;
  std::string forWhom;
  if (Table::isSlot(store.currentContact)) {
    forWhom = todoForWhom(store.contacts.field(store.currentContact, 1),
                          store.contacts.field(store.currentContact, 2));
  }
  if (forWhom.empty()) {
    showMessage(this, MessageKind::information,
                tr("There is no contact to make a to-do for: open a contact that "
                   "has a name, or save the new one, first."));
    return;
  }
  if (refusedWhileReadOnly(this, globals_.store)) return;
  if (!mayLeave() || !startNewEntry()) return;
  Edit35->setText(fromTable(forWhom));
  takeSnapshot();
}

void TodoEditorView::newEntryOn(const Date& day) {
  if (refusedWhileReadOnly(this, globals_.store)) return;
  if (!mayLeave() || !startNewEntry()) return;
  DateTimePicker1->setDate(QDate(day.year, day.month, day.day));
  DateTimePicker1Change();
  takeSnapshot();
}

bool TodoEditorView::readEditor(int slot, human& record) {
  record = globals_.store.todos.record(slot);
  const struct {
    int field;
    QString text;
    const char* label;
    QLineEdit* control;  // none for the stamp, which the user does not type
  } fields[] = {
      {1, Edit24->text(), QT_TR_NOOP("Day"), Edit24},
      {2, Edit25->text(), QT_TR_NOOP("Month"), Edit25},
      {3, Edit26->text(), QT_TR_NOOP("Year"), Edit26},
      {4, Edit27->text(), QT_TR_NOOP("Hour"), Edit27},
      {5, Edit28->text(), QT_TR_NOOP("Minutes"), Edit28},
      {6, ComboBox1->currentText(), QT_TR_NOOP("Type"), ComboBox1->lineEdit()},
      {7, Edit29->text(), QT_TR_NOOP("Description"), Edit29},
      {8, Edit35->text(), QT_TR_NOOP("For Whom"), Edit35},
      {20, Label36->text(), QT_TR_NOOP("Registered"), nullptr},
  };
  for (const auto& f : fields) {
    // A field left as it was shown is written back as it was stored; what
    // the user typed or pasted goes on one line.
    cp1253::EncodeResult encoded = shown_[static_cast<std::size_t>(f.field - 1)].forTable(f.text);
    if (!encoded.ok && f.control) {
      // The user accepts or edits a spelling the code page holds; nothing
      // is stored changed without that.
      const std::optional<QString> spelling =
          offerSpelling(this, tr(f.label), oneLineText(f.text), encoded.message);
      if (spelling) {
        if (f.control == ComboBox1->lineEdit()) {
          ComboBox1->setEditText(*spelling);
        } else {
          f.control->setText(*spelling);
        }
        encoded = toTable(oneLineText(*spelling));
      }
      if (!encoded.ok) {
        f.control->setFocus();
        return false;
      }
    }
    if (!encoded.ok) {
      showMessage(this, MessageKind::warning,
                  tr("The entry was not saved.") + QLatin1Char('\n') + tr(f.label) +
                      QStringLiteral(": ") + fromMessage(encoded.message));
      return false;
    }
    record[f.field] = std::move(encoded.bytes);
  }
  // The type as it was stored when it is shown unchanged; one of the six in
  // English whatever the language shown.
  // (The text as the loop above made it fit one line.)
  record[6] = !loadedShown_.empty() && record[6] == loadedShown_
                  ? loadedType_
                  : std::string(TodoTypeNames().stored(record[6]));
  record[9] = completedField(CheckBox1->isChecked());
  return true;
}

bool TodoEditorView::datesAccepted() {
  // Only what the user changed is asked about: an entry read from the file
  // is saved with its date and time as they stand.
  const QStringList state = editorState();
  auto changed = [&](int from, int to) {
    for (int i = from; i <= to; ++i) {
      if (state[i] != snapshot_.value(i)) return true;
    }
    return false;
  };
  auto bytes = [](QLineEdit* edit) { return toTable(edit->text()).bytes; };
  QLineEdit* parts[] = {Edit24, Edit25, Edit26, Edit27, Edit28};
  struct Check {
    bool asked;
    std::optional<TypedDateFault> fault;
    const char* name;
  };
  const Check checks[] = {
      {changed(0, 2), checkTypedDate(bytes(Edit24), bytes(Edit25), bytes(Edit26)),
       QT_TR_NOOP("Date")},
      {changed(3, 4), checkTypedTime(bytes(Edit27), bytes(Edit28)), QT_TR_NOOP("Time")},
  };
  for (const Check& check : checks) {
    if (!check.asked || !check.fault) continue;
    QLineEdit* edit = parts[static_cast<int>(check.fault->part)];
    if (keepDateAsTyped(this, tr(check.name), edit->text(), *check.fault)) continue;
    edit->setFocus();
    edit->selectAll();
    return false;
  }
  return true;
}

bool TodoEditorView::saveEntry() {
  if (!hasCurrentTodo() || refusedWhileReadOnly(this, globals_.store)) return false;
  if (!datesAccepted()) return false;
  const int slot = globals_.store.currentTodo;
  human record;
  if (!readEditor(slot, record)) return false;
  const bool added = globals_.store.todos.isEmpty(slot);
  globals_.store.todos.setRecord(slot, record);
  const QString what = fromTable(globals_.store.todos.field(slot, 7)).trimmed();
  navigator_.nameNextChange(added ? tr("Add to-do %1").arg(what) : tr("Save to-do %1").arg(what));
  // A refused or failed save has been shown; the entry stays in the table
  // and in the edits as typed, so that nothing the user wrote is lost.
  const bool saved = navigator_.saveData();
  navigator_.refillTodoGrid();
  return saved;
}

void TodoEditorView::BitBtn9Click() {
  const int slot = globals_.store.currentTodo;
  if (!saveEntry()) return;
  loadEditor();
  // Hidden and shown again, the editor lost the focus to a button of the
  // bar; the user goes on in the entry's first field.
  Edit24->setFocus(Qt::OtherFocusReason);
  feedbackLine->setText(
      tr("Entry %1 saved in %2")
          .arg(slot)
          .arg(QFileInfo(QString::fromLocal8Bit(kDataFileName)).absoluteFilePath()));
}

void TodoEditorView::BitBtn10Click() {
  // "Cancel Changes" says what it does: the edits go back to the entry as
  // it is, without a question.
  showCurrent();
  navigator_.hideAllViews();
  navigator_.setSize(1);
}

void TodoEditorView::BitBtn18Click() { newEntry(); }

void TodoEditorView::BitBtn21Click() {
  if (!hasCurrentTodo() || refusedWhileReadOnly(this, globals_.store)) return;
  if (!navigator_.confirm(tr("Are you sure you want to delete?"))) return;
  const QString what =
      fromTable(globals_.store.todos.field(globals_.store.currentTodo, 7)).trimmed();
  if (!deleteCurrentTodo(globals_.store)) return;
  navigator_.nameNextChange(tr("Delete to-do %1").arg(what), tr("Deleted «%1»").arg(what));
  // The slot now holds the next entry (or nothing); the edits still show the
  // deleted one, and saving them would write it over its neighbour. The
  // editor is emptied and has no entry until one is opened or started.
  globals_.store.currentTodo = 0;
  clearEditor();
  navigator_.refreshStatusLine();
  navigator_.saveData();
  navigator_.refillTodoGrid();
}

}  // namespace almanox::gui
