#include "contacts/contact_editor_view.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "lang/captions.h"
#include "lang/namedays.h"
#include "store/datafile.h"
#include "ui/clock.h"
#include "ui/editor_questions.h"
#include "ui/field_names.h"
#include "ui/field_text.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

namespace almanox::gui {
namespace {

// What the edits show before the first caption set is applied; every start
// applies the set of its language at once.
struct FormCaption {
  const char* name;
  const char* text;
};
constexpr FormCaption kFormCaptions[] = {
    {"Label1", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Last/First name")},
    {"Label3", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Address")},
    {"Label4", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Area-City")},
    {"Label5", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Zip-Code")},
    {"Label6", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Home/Office Tel")},
    {"Label8", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Mobile/Fax")},
    {"Label9", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Email/Url")},
    {"Label10", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Birthday")},
    {"Label11", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "D")},
    {"Label12", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "M")},
    {"Label14", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Y")},
    {"Label13", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Name Day")},
    {"Label15", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Company")},
    {"Label16", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Position/Prof")},
    {"Label19", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Other")},
};

// The buttons' captions and hints, in English; shown translated. "<" and
// ">" are pictures rather than words.
struct ButtonText {
  const char* name;
  const char* caption;
  const char* hint;
};
constexpr ButtonText kButtonTexts[] = {
    {"BitBtn6", nullptr, QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Previous Contact")},
    {"BitBtn25", nullptr, QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Next Contact")},
    {"BitBtn8", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "&View entry"),
     QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "view entry")},
    {"BitBtn2", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "&New"),
     QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "New Contact")},
    {"BitBtn3", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "&Save"),
     QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Save Changes")},
    {"BitBtn7", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Save + Ne&w"),
     QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Save Changes and start a new Contact")},
    {"BitBtn17", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "&Delete"),
     QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Delete Contact")},
    {"BitBtn19", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "New &To Do"),
     QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView",
                       "Create a new To do  concerning the specific contact")},
    {"BitBtn36", QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Open"),
     QT_TRANSLATE_NOOP("almanox::gui::ContactEditorView", "Open the web address in your browser")},
};

// The caption label of each field 1..19.
constexpr const char* kLabelOfField[kMarkedFields] = {
    "Label1",  "Label1",  "Label3",  "Label4",  "Label5",  "Label6",  "Label6",
    "Label8",  "Label9",  "Label10", "Label10", "Label10", "Label13", "Label13",
    "Label15", "Label16", "Label8",  "Label9",  "Label19"};

// A double click on these fields looks their text up everywhere.
constexpr int kLookUpFields[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 18};

// What a web address edit holds until the user types one.
const QString kUrlDefault = QStringLiteral("http\\\\www.");

// The longest telephone a form must show whole.
const QString kLongTelephone = QStringLiteral("+30 210 333 4444");

QPushButton* button(QWidget* parent, const char* name, const char* caption = "") {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

// The notes are stored with CR LF line breaks (as files written elsewhere
// hold them); the memo works with "\n". A lone CR or LF from elsewhere shows
// as one break as well.
QString notesForDisplay(std::string_view stored) {
  QString text = fromTable(unescapeNotes(stored));
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QString notesForStorage(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return text;
}

// The notes a memo shows for editing, in stored (escaped) bytes. Longer
// notes are shown cut and read-only, and kept as they are: laying out a long
// line costs the square of its length (a megabyte without a break takes the
// memo over a minute), and a data file past its reader's limit could not be
// loaded again.
constexpr std::size_t kLongestNotes = std::size_t{1} << 16;

// The memo refuses a paste or a drop that would take the notes past
// kLongestNotes, before it lays a byte of it out.
class NotesEdit : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    const qsizetype adding = source->hasText() ? source->text().size() : 0;
    if (static_cast<std::size_t>(document()->characterCount() + adding) > kLongestNotes) {
      showMessage(this, MessageKind::warning,
                  QCoreApplication::translate("ContactEditorView",
                                              "That text is %1 characters long; the notes hold "
                                              "at most %2. Nothing was pasted.")
                      .arg(adding)
                      .arg(kLongestNotes));
      return;
    }
    QPlainTextEdit::insertFromMimeData(source);
  }
};

bool sameRecord(const RecordView& slot, const human& record) {
  for (int f = 1; f <= kFields; ++f) {
    if (slot[f] != record[f]) return false;
  }
  return true;
}

// Only a complete web address of a site is handed to the browser: a typed
// "file:", "javascript:" or program name must never start anything.
bool isWebAddress(const QUrl& url) {
  return url.isValid() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
         !url.host().isEmpty();
}

}  // namespace

ContactEditorView::ContactEditorView(Globals& globals, Navigator& navigator, QWidget* parent)
    : QGroupBox(parent),
      globals_(globals),
      navigator_(navigator),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
  setObjectName(QStringLiteral("GroupBox1"));

  for (int field = 1; field <= 18; ++field) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Edit%1").arg(field));
    edits_[static_cast<std::size_t>(field - 1)] = e;
  }

  Memo1 = new NotesEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setTabChangesFocus(true);

  for (const FormCaption& caption : kFormCaptions) {
    auto* label = new QLabel(tr(caption.text), this);
    label->setObjectName(QLatin1String(caption.name));
  }
  for (int field = 1; field <= kMarkedFields; ++field) {
    QLabel* label = findChild<QLabel*>(QLatin1String(kLabelOfField[field - 1]));
    labelOf_[static_cast<std::size_t>(field - 1)] = label;
  }
  for (int field = 1; field <= 18; ++field) {
    // Column heads "D", "M", "Y" stand above the date edits; the others sit
    // beside their label.
    if (field < 10 || field > 14)
      labelOf_[static_cast<std::size_t>(field - 1)]->setBuddy(edit(field));
  }
  labelOf_[kNotesField - 1]->setBuddy(Memo1);

  Label7 = new QLabel(this);
  Label7->setObjectName(QStringLiteral("Label7"));
  Label17 = new QLabel(this);
  Label17->setObjectName(QStringLiteral("Label17"));
  Label18 = new QLabel(this);
  Label18->setObjectName(QStringLiteral("Label18"));
  for (QLabel* label : {Label7, Label17, Label18}) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }

  BitBtn6 = button(this, "BitBtn6", "<");
  BitBtn25 = button(this, "BitBtn25", ">");
  BitBtn8 = button(this, "BitBtn8");
  BitBtn2 = button(this, "BitBtn2");
  BitBtn3 = button(this, "BitBtn3");
  BitBtn7 = button(this, "BitBtn7");
  BitBtn17 = button(this, "BitBtn17");
  BitBtn19 = button(this, "BitBtn19");
  // A small button, so that the web address keeps its room.
  BitBtn36 = new QToolButton(this);
  BitBtn36->setObjectName(QStringLiteral("BitBtn36"));

  LabelNameDay = new QLabel(this);
  LabelNameDay->setObjectName(QStringLiteral("LabelNameDay"));
  LabelNameDay->setWordWrap(true);
  // Its width is the notes column's, whatever its text asks: a long text
  // takes more lines, never a wider column that would move the fields.
  QSizePolicy wraps(QSizePolicy::Ignored, QSizePolicy::Preferred);
  wraps.setHeightForWidth(true);
  LabelNameDay->setSizePolicy(wraps);
  LabelNameDay->setVisible(false);
  BitBtnNameDay = new QPushButton(this);
  BitBtnNameDay->setObjectName(QStringLiteral("BitBtnNameDay"));
  BitBtnNameDay->setVisible(false);

  retranslate();
  buildLayout();
  refreshAccessibleNames();
  for (int field = 1; field <= 18; ++field) {
    baseToolTip_[static_cast<std::size_t>(field - 1)] = edit(field)->toolTip();
    // Enter in a one-line field saves, as the Save button does.
    connect(edit(field), &QLineEdit::returnPressed, this, &ContactEditorView::BitBtn3Click);
  }

  // The look-up edits tell of their double clicks, the web address edit of
  // being entered (it is a look-up edit too; installing twice is harmless).
  for (int field : kLookUpFields) edit(field)->installEventFilter(this);
  edit(18)->installEventFilter(this);

  connect(BitBtn3, &QPushButton::clicked, this, &ContactEditorView::BitBtn3Click);
  connect(BitBtn7, &QPushButton::clicked, this, &ContactEditorView::BitBtn7Click);
  connect(BitBtn2, &QPushButton::clicked, this, &ContactEditorView::BitBtn2Click);
  connect(BitBtn17, &QPushButton::clicked, this, &ContactEditorView::BitBtn17Click);
  connect(BitBtn25, &QPushButton::clicked, this, &ContactEditorView::BitBtn25Click);
  connect(BitBtn6, &QPushButton::clicked, this, &ContactEditorView::BitBtn6Click);
  connect(BitBtn8, &QPushButton::clicked, this, &ContactEditorView::BitBtn8Click);
  connect(BitBtn36, &QToolButton::clicked, this, &ContactEditorView::BitBtn36Click);
  connect(BitBtn19, &QPushButton::clicked, this, &ContactEditorView::BitBtn19Click);
  connect(BitBtnNameDay, &QPushButton::clicked, this, &ContactEditorView::BitBtnNameDayClick);
  for (int field : {2, 13, 14}) {
    connect(edit(field), &QLineEdit::textChanged, this, &ContactEditorView::refreshNameDay);
  }
}

void ContactEditorView::buildLayout() {
  auto label = [this](const char* name) { return findChild<QLabel*>(QLatin1String(name)); };
  // Each field as wide as what it holds, in the font shown: the day and
  // month two digits, the year and the zip code four and five, and a
  // telephone with its country and area codes ("+30 210 333 4444"), which
  // is then seen whole in every language at the window's default size.
  auto widthFor = [](QLineEdit* e, const QString& sample) {
    const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
    const QMargins margins = e->textMargins();
    // 2: the line edit's own margin inside its frame, on each side; 4 for
    // the cursor after the last character.
    return e->fontMetrics().horizontalAdvance(sample) + 2 * (frame + 2) + margins.left() +
           margins.right() + 4;
  };
  for (int field : {10, 11, 13, 14}) {
    edit(field)->setFixedWidth(widthFor(edit(field), QStringLiteral("00")));
  }
  edit(12)->setFixedWidth(widthFor(edit(12), QStringLiteral("0000")));
  edit(5)->setFixedWidth(widthFor(edit(5), QStringLiteral("00000")));
  for (int field : {6, 7, 8, 17})
    edit(field)->setMinimumWidth(widthFor(edit(field), kLongTelephone));

  // Left: who and where. Right: the dates above the notes.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(10, 16, 10, 10);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(6);

  auto* webRow = new QHBoxLayout;
  webRow->setSpacing(4);
  webRow->addWidget(edit(18), 1);
  webRow->addWidget(BitBtn36);

  int row = 0;
  grid->addWidget(label("Label1"), row, 0);
  grid->addWidget(edit(1), row, 1);
  grid->addWidget(edit(2), row, 2);
  grid->addWidget(label("Label3"), ++row, 0);
  grid->addWidget(edit(3), row, 1, 1, 2);
  grid->addWidget(label("Label4"), ++row, 0);
  grid->addWidget(edit(4), row, 1, 1, 2);
  grid->addWidget(label("Label5"), ++row, 0);
  grid->addWidget(edit(5), row, 1, Qt::AlignLeft);
  grid->addWidget(label("Label6"), ++row, 0);
  grid->addWidget(edit(6), row, 1);
  grid->addWidget(edit(7), row, 2);
  grid->addWidget(label("Label8"), ++row, 0);
  grid->addWidget(edit(8), row, 1);
  grid->addWidget(edit(17), row, 2);
  // The e-mail and the web address share their label and get a line each,
  // since both are long.
  grid->addWidget(label("Label9"), ++row, 0);
  grid->addWidget(edit(9), row, 1, 1, 2);
  grid->addLayout(webRow, ++row, 1, 1, 2);
  grid->addWidget(label("Label15"), ++row, 0);
  grid->addWidget(edit(15), row, 1, 1, 2);
  grid->addWidget(label("Label16"), ++row, 0);
  grid->addWidget(edit(16), row, 1, 1, 2);
  const int lastLeftRow = row;

  // The date edits in their own small grid: heads "D", "M", "Y" above them.
  auto* dates = new QGridLayout;
  dates->setHorizontalSpacing(4);
  dates->setVerticalSpacing(2);
  dates->addWidget(label("Label11"), 0, 1, Qt::AlignHCenter);
  dates->addWidget(label("Label12"), 0, 2, Qt::AlignHCenter);
  dates->addWidget(label("Label14"), 0, 3, Qt::AlignHCenter);
  dates->addWidget(label("Label10"), 1, 0);
  dates->addWidget(edit(10), 1, 1);
  dates->addWidget(edit(11), 1, 2);
  dates->addWidget(edit(12), 1, 3);
  dates->addWidget(label("Label13"), 2, 0);
  dates->addWidget(edit(13), 2, 1);
  dates->addWidget(edit(14), 2, 2);
  dates->setColumnStretch(4, 1);

  grid->setColumnMinimumWidth(3, 10);
  grid->addLayout(dates, 0, 4, 3, 1, Qt::AlignTop);
  // The calendar's name day and its fill button, above the notes: their
  // lines (four or five for a moving feast in Greek) come out of the notes'
  // height, so that no field of the form moves when they appear and the
  // text is never cut short.
  // The notes reach down into the free row under the left column.
  const int freeRow = lastLeftRow + 1;
  auto* notes = new QVBoxLayout;
  notes->setSpacing(4);
  notes->addWidget(LabelNameDay);
  notes->addWidget(BitBtnNameDay, 0, Qt::AlignLeft);
  notes->addWidget(label("Label19"));
  notes->addWidget(Memo1, 1);
  grid->addLayout(notes, 3, 4, freeRow - 2, 1);
  grid->setRowStretch(freeRow, 1);
  row = freeRow;

  auto* stamps = new QHBoxLayout;
  stamps->setSpacing(12);
  stamps->addWidget(Label18);
  stamps->addWidget(Label7);
  stamps->addStretch(1);
  stamps->addWidget(Label17);
  grid->addLayout(stamps, ++row, 0, 1, 5);

  // Moving through the contacts and starting new entries above; what is
  // done to the contact shown below, at the right.
  auto* moving = new QHBoxLayout;
  moving->setSpacing(4);
  for (QPushButton* b : {BitBtn6, BitBtn25, BitBtn8}) moving->addWidget(b);
  moving->addStretch(1);
  for (QPushButton* b : {BitBtn2, BitBtn19}) moving->addWidget(b);
  grid->addLayout(moving, ++row, 0, 1, 5);
  auto* acting = new QHBoxLayout;
  acting->setSpacing(4);
  acting->addStretch(1);
  for (QPushButton* b : {BitBtn3, BitBtn7, BitBtn17}) acting->addWidget(b);
  grid->addLayout(acting, ++row, 0, 1, 5);

  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  grid->setColumnStretch(4, 1);

  // Tab goes down the left column, then through the dates and the notes;
  // the buttons beside the fields ("Open", the name day's fill) come after
  // every field, so that Tab from a field always lands on a field and a
  // space typed for it never presses a button.
  QWidget* order[] = {edit(1),  edit(2),  edit(3),       edit(4),  edit(5),  edit(6),
                      edit(7),  edit(8),  edit(17),      edit(9),  edit(18), edit(15),
                      edit(16), edit(10), edit(11),      edit(12), edit(13), edit(14),
                      Memo1,    BitBtn36, BitBtnNameDay, BitBtn6,  BitBtn25, BitBtn8,
                      BitBtn2,  BitBtn19, BitBtn3,       BitBtn7,  BitBtn17};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

// --- Load and clear ----------------------------------------------------------

void ContactEditorView::clearEditor() {
  lastPressed_ = nullptr;
  for (int field = 1; field <= 18; ++field) {
    shown_[static_cast<std::size_t>(field - 1)] = showInLineEdit(edit(field), {}, fieldName(field));
    setMarked(edit(field), false);
  }
  Memo1->clear();
  Memo1->setReadOnly(false);
  Memo1->setToolTip(QString());
  shownNotes_ = ShownField{};
  setMarked(Memo1, false);
  Label7->setText(nowStamp());
  // A new stamp: there is no stored one to keep.
  shownStamp_ = ShownField{};
  Label17->clear();
  Label18->setNum(globals_.store.currentContact);
  takeSnapshot();
}

void ContactEditorView::showCurrent() {
  clearEditor();
  const Store& store = globals_.store;
  const int slot = store.currentContact;
  if (Table::isSlot(slot) && !store.contacts.isEmpty(slot)) {
    const RecordView record = store.contacts.view(slot);
    QStringList tooLong;
    for (int field = 1; field <= 18; ++field) {
      ShownField& shown = shown_[static_cast<std::size_t>(field - 1)];
      shown = showInLineEdit(edit(field), record[field], fieldName(field));
      if (shown.cut) tooLong << edit(field)->toolTip();
    }
    shownNotes_.stored.assign(record[kNotesField]);
    shownNotes_.cut = shownNotes_.stored.size() > kLongestNotes;
    Memo1->setPlainText(notesForDisplay(
        shownNotes_.cut ? record[kNotesField].substr(0, kLongestNotes) : record[kNotesField]));
    Memo1->setReadOnly(shownNotes_.cut);
    Memo1->setToolTip(shownNotes_.cut
                          ? tooLongToEdit(fieldName(kNotesField), shownNotes_.stored.size())
                          : QString());
    if (shownNotes_.cut) tooLong << Memo1->toolTip();
    shownNotes_.shown = Memo1->toPlainText();
    Label7->setText(fromTable(record[20]));
    shownStamp_ = ShownField{std::string(record[20]), Label7->text(), false};
    Label17->setText(fromTable(record[kChecksumField]));
    markShared(sharedFields(store, slot));
    // Said once for a contact, not again at each save of it.
    const QString warning = tooLong.join(QLatin1Char('\n'));
    const bool told = slot == tooLongSlot_ && warning == tooLongShown_;
    tooLongSlot_ = slot;
    tooLongShown_ = warning;
    if (!warning.isEmpty() && !told) showMessage(this, MessageKind::information, warning);
  }
  takeSnapshot();
}

void ContactEditorView::loadEditor() {
  navigator_.hideAllViews();
  showCurrent();
  setVisible(true);
  // Next and Previous change the current contact too; the status line is
  // kept in step with what the editor shows.
  navigator_.refreshStatusLine();
}

QStringList ContactEditorView::editorState() const {
  QStringList state;
  for (int field = 1; field <= 18; ++field) {
    // The web address default appears when the edit is entered; it is no
    // change of the user's.
    const QString text = edit(field)->text();
    state << (field == 18 && text == kUrlDefault ? QString() : text);
  }
  state << Memo1->toPlainText();
  return state;
}

void ContactEditorView::takeSnapshot() { snapshot_ = editorState(); }

bool ContactEditorView::isDirty() const { return editorState() != snapshot_; }

bool ContactEditorView::mayLeave() {
  if (!isDirty()) return true;
  switch (askBeforeLeaving(this, tr("the contact"))) {
    case LeaveAnswer::save:
      if (!saveEditor()) return false;
      showCurrent();
      return true;
    case LeaveAnswer::discard:
      showCurrent();
      return true;
    case LeaveAnswer::stay:
      break;
  }
  return false;
}

void ContactEditorView::saveFromKeyboard() { BitBtn3->click(); }

void ContactEditorView::leave() {
  if (!mayLeave()) return;
  navigator_.showView(2);
}

void ContactEditorView::markShared(const SharedFields& shared) {
  const Store& store = globals_.store;
  // Red only for what points to one person held twice: a telephone, the
  // e-mail, the web address, or the last name together with the first name
  // in one other contact. A town, a birth month or a company many people
  // share is told in the hint only ("also shared").
  bool nameTwice = false;
  if (shared[1] && shared[2]) {
    const std::vector<int> lastNames = otherHolders(store, store.currentContact, 1);
    const std::vector<int> firstNames = otherHolders(store, store.currentContact, 2);
    for (int other : lastNames) {
      nameTwice =
          nameTwice || std::find(firstNames.begin(), firstNames.end(), other) != firstNames.end();
    }
  }
  auto pointsToOnePerson = [nameTwice](int field) {
    switch (field) {
      case 6:
      case 7:
      case 8:
      case 9:
      case 17:
      case 18:
        return true;
      case 1:
      case 2:
        return nameTwice;
      default:
        return false;
    }
  };
  for (int field = 1; field <= kMarkedFields; ++field) {
    QWidget* control = field == kNotesField ? static_cast<QWidget*>(Memo1) : edit(field);
    const bool red = shared[field] && pointsToOnePerson(field);
    setMarked(control, red);
    QString tip = baseToolTip_[static_cast<std::size_t>(field - 1)];
    // A value too long to edit says so first.
    const ShownField& shown =
        field == kNotesField ? shownNotes_ : shown_[static_cast<std::size_t>(field - 1)];
    if (shown.cut) {
      const QString cut = tooLongToEdit(fieldName(field), shown.stored.size());
      tip = tip.isEmpty() ? cut : cut + QLatin1Char('\n') + tip;
    }
    if (shared[field]) {
      // Which other contacts hold the same value, so that the user can find
      // the double entry.
      const std::vector<int> others = otherHolders(store, store.currentContact, field);
      QStringList names;
      for (std::size_t i = 0; i < others.size() && i < 3; ++i) {
        const RecordView other = store.contacts.view(others[i]);
        names << fromTable(std::string(other[1]) + " " + std::string(other[2])).trimmed();
      }
      QString held = red ? tr("The same value is held by: %1").arg(names.join(QStringLiteral(", ")))
                         : tr("Also shared by: %1").arg(names.join(QStringLiteral(", ")));
      if (others.size() > 3)
        held += tr(" and %n more", nullptr, static_cast<int>(others.size() - 3));
      tip = tip.isEmpty() ? held : tip + QLatin1Char('\n') + held;
    }
    control->setToolTip(tip);
  }
}

void ContactEditorView::setMarked(QWidget* control, bool marked) {
  if (!marked) {
    for (int field = 1; field <= kMarkedFields; ++field) {
      QWidget* own = field == kNotesField ? static_cast<QWidget*>(Memo1) : edit(field);
      if (own == control) control->setToolTip(baseToolTip_[static_cast<std::size_t>(field - 1)]);
    }
    // Back to the desktop's own colours (white on a light desktop).
    control->setPalette(QPalette());
    return;
  }
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base, Qt::red);
  palette.setColor(QPalette::Text, Qt::black);
  control->setPalette(palette);
}

void ContactEditorView::showSlotLabels() {
  const Store& store = globals_.store;
  Label18->setNum(store.currentContact);
  if (Table::isSlot(store.currentContact)) {
    Label17->setText(fromTable(store.contacts.field(store.currentContact, kChecksumField)));
  }
}

// --- Writing back --------------------------------------------------------

QString ContactEditorView::fieldName(int field) const {
  return labelOf_[static_cast<std::size_t>(field - 1)]->text();
}

bool ContactEditorView::readEditor(human& record) {
  auto refuse = [](int, QWidget* control) {
    control->setFocus();
    return false;
  };
  // A field the user left as it was shown is written back as it was stored.
  for (int field = 1; field <= 18; ++field) {
    const ShownField& shown = shown_[static_cast<std::size_t>(field - 1)];
    const QString now = edit(field)->text();
    if (now == shown.shown) {
      record[field] = shown.stored;
      continue;
    }
    if (!encodeField(field, edit(field), oneLineText(now), record[field])) {
      return refuse(field, edit(field));
    }
  }
  const QString notesNow = Memo1->toPlainText();
  if (notesNow == shownNotes_.shown) {
    record[kNotesField] = shownNotes_.stored;
  } else {
    std::string notes;
    if (!encodeField(kNotesField, Memo1, notesForStorage(notesNow), notes)) {
      return refuse(kNotesField, Memo1);
    }
    record[kNotesField] = escapeNotes(notes);
    if (record[kNotesField].size() > kLongestNotes) {
      showMessage(this, MessageKind::warning,
                  fieldName(kNotesField) + QStringLiteral(": ") +
                      tr("the notes take %1 characters in the file; at most %2 fit.")
                          .arg(record[kNotesField].size())
                          .arg(kLongestNotes) +
                      QLatin1Char('\n') + tr("The contact was not saved."));
      return refuse(kNotesField, Memo1);
    }
  }
  // The stamp is one the organiser wrote (or read from the file), so it
  // always converts; it is checked all the same rather than stored lossily.
  cp1253::EncodeResult stamp = shownStamp_.forTable(Label7->text());
  if (!stamp.ok) {
    showMessage(this, MessageKind::warning,
                fromMessage(stamp.message) + QLatin1Char('\n') + tr("The contact was not saved."));
    return false;
  }
  record[20] = std::move(stamp.bytes);
  record[kChecksumField] = recordChecksum(record);
  return true;
}

bool ContactEditorView::encodeField(int field, QWidget* control, const QString& text,
                                    std::string& bytes) {
  cp1253::EncodeResult encoded = toTable(text);
  if (encoded.ok) {
    bytes = std::move(encoded.bytes);
    return true;
  }
  // The user accepts or edits a spelling the code page holds; nothing is
  // stored changed without that.
  const std::optional<QString> spelling =
      offerSpelling(this, fieldName(field), text, encoded.message);
  if (!spelling) return false;
  if (auto* line = qobject_cast<QLineEdit*>(control)) {
    line->setText(*spelling);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
    memo->setPlainText(*spelling);
  }
  encoded = toTable(control == Memo1 ? notesForStorage(*spelling) : oneLineText(*spelling));
  if (!encoded.ok) return false;
  bytes = std::move(encoded.bytes);
  return true;
}

bool ContactEditorView::datesAccepted() {
  // Only what the user changed is asked about: a contact read from the file
  // is saved with its dates as they stand.
  const QStringList state = editorState();
  struct Group {
    int first;
    int count;
  };
  for (const Group group : {Group{10, 3}, Group{13, 2}}) {
    bool changed = false;
    for (int f = group.first; f < group.first + group.count; ++f) {
      changed = changed || state[f - 1] != snapshot_.value(f - 1);
    }
    if (!changed) continue;
    const auto text = [this](int field) { return toTable(edit(field)->text()).bytes; };
    const std::optional<TypedDateFault> fault =
        group.count == 3 ? checkTypedDate(text(10), text(11), text(12))
                         : checkTypedDate(text(13), text(14), std::string());
    if (!fault) continue;
    const int field = group.first + static_cast<int>(fault->part);
    if (keepDateAsTyped(this, fieldName(group.first), edit(field)->text(), *fault)) continue;
    edit(field)->setFocus();
    edit(field)->selectAll();
    return false;
  }
  return true;
}

bool ContactEditorView::writeBack() {
  Store& store = globals_.store;
  if (refusedWhileReadOnly(this, store)) return false;
  const int slot = store.currentContact;
  if (!Table::isSlot(slot)) {
    showMessage(this, MessageKind::information,
                tr("No contact is open in the editor; press New to start one."));
    return false;
  }
  if (!datesAccepted()) return false;
  human record;
  if (!readEditor(record)) return false;

  store.contacts.setRecord(slot, record);
  // A slot above the count (left by a delete) would be saved but never
  // listed, and lost from the file's point of view; the count follows it.
  if (slot > store.contactCount) store.contactCount = slot;
  sortContacts(store);
  // The sort may have moved the contact; the editor follows it, so that a
  // second save, Delete or a new to-do concern this contact and no other.
  if (!sameRecord(store.contacts.view(slot), record)) {
    for (int other = 1; other <= store.contactCount; ++other) {
      if (sameRecord(store.contacts.view(other), record)) {
        store.currentContact = other;
        break;
      }
    }
  }
  return true;
}

QString ContactEditorView::currentName() const {
  const Store& store = globals_.store;
  if (!Table::isSlot(store.currentContact)) return QString();
  return (fromTable(store.contacts.field(store.currentContact, 1)) + QLatin1Char(' ') +
          fromTable(store.contacts.field(store.currentContact, 2)))
      .trimmed();
}

bool ContactEditorView::saveEditor() {
  const bool added = Table::isSlot(globals_.store.currentContact) &&
                     globals_.store.contacts.isEmpty(globals_.store.currentContact);
  if (!writeBack()) return false;
  navigator_.nameNextChange(added ? tr("Add %1").arg(currentName())
                                  : tr("Save %1").arg(currentName()));
  const bool saved = navigator_.saveData();
  navigator_.refillContactGrid();
  if (!saved) {
    // The edit stays in the table and on screen, so a second try keeps it.
    showSlotLabels();
    navigator_.refreshStatusLine();
  }
  return saved;
}

void ContactEditorView::BitBtn3Click() {
  if (!saveEditor()) return;
  loadEditor();
  navigator_.showView(2);
  // The editor that had the focus is hidden: the user goes on from the
  // saved contact's row, not from whatever button Qt passed the focus to.
  navigator_.focusCurrentContactRow();
}

void ContactEditorView::BitBtn7Click() {
  if (saveEditor()) newContact();
}

// --- New, delete, next, previous -------------------------------------------

void ContactEditorView::newContact() {
  Store& store = globals_.store;
  const int slot = store.contacts.firstEmptySlot();
  if (slot == 0) {
    showMessage(this, MessageKind::information,
                tr("The address book is full: all %1 contacts are in use. Delete a "
                   "contact to make room for a new one.")
                    .arg(kSlots));
    return;
  }
  navigator_.hideAllViews();
  store.currentContact = slot;
  setVisible(true);
  // The count rises when the contact is first saved: a new contact left
  // unsaved is no contact, and must neither show in the list nor be counted.
  navigator_.refreshStatusLine();
  clearEditor();
  edit(1)->setFocus();
}

void ContactEditorView::BitBtn2Click() {
  if (mayLeave()) newContact();
}

void ContactEditorView::BitBtn17Click() {
  Store& store = globals_.store;
  if (refusedWhileReadOnly(this, store)) return;
  // A new contact not saved yet is in no slot the count covers; deleting it
  // throws away what was typed, after the same question.
  const bool unsavedNew = Table::isSlot(store.currentContact) &&
                          store.currentContact > store.contactCount &&
                          store.contacts.isEmpty(store.currentContact);
  if (!unsavedNew && (store.currentContact < 1 || store.currentContact > store.contactCount)) {
    showMessage(this, MessageKind::information, tr("There is no contact to delete."));
    return;
  }
  // The question names whom it is about, as the editor shows them.
  const QString name =
      QStringLiteral("%1 %2").arg(edit(1)->text().trimmed(), edit(2)->text().trimmed()).trimmed();
  const QString question =
      name.isEmpty() ? tr("Delete this contact, which has no name?") : tr("Delete «%1»?").arg(name);
  if (!navigator_.confirm(question)) return;  // No: the window stays as it was
  if (unsavedNew) {
    store.currentContact = store.contactCount;
  } else {
    navigator_.nameNextChange(tr("Delete %1").arg(currentName()),
                              tr("Deleted «%1»").arg(currentName()));
    deleteCurrentContact(store);
  }
  navigator_.saveData();
  navigator_.refillContactGrid();
  // The editor still shows the contact that is gone, and its slot now holds
  // the next one: saving from there would write the deleted contact over
  // it. The editor shows what the slot holds now.
  if (store.currentContact > store.contactCount) store.currentContact = store.contactCount;
  if (store.currentContact >= 1) {
    loadEditor();
  } else {
    clearEditor();
    navigator_.refreshStatusLine();
  }
  navigator_.setSize(1);
}

void ContactEditorView::BitBtn25Click() {
  Store& store = globals_.store;
  if (store.contactCount < 1) return;  // no contact to step to
  if (!mayLeave()) return;
  store.currentContact = std::min(store.currentContact + 1, store.contactCount);
  loadEditor();
}

void ContactEditorView::BitBtn6Click() {
  if (!mayLeave()) return;
  Store& store = globals_.store;
  store.currentContact = std::max(store.currentContact - 1, 1);
  loadEditor();
}

void ContactEditorView::BitBtn8Click() {
  if (mayLeave()) loadEditor();
}

void ContactEditorView::BitBtn19Click() {
  if (mayLeave()) navigator_.newTodoForCurrentContact();
}

// --- The name-day calendar ---------------------------------------------------

namespace {

QString dayAndMonth(int day, int month) { return QStringLiteral("%1/%2").arg(day).arg(month); }

// The first feast of a name that keeps its day every year, if any.
const namedays::FeastRule* firstFixedFeast(const namedays::Name& name) {
  for (int i = 0; i < name.feastCount(); ++i) {
    if (!namedays::moves(name.feasts[i])) return &name.feasts[i];
  }
  return nullptr;
}

}  // namespace

QString ContactEditorView::easterDayText(int offset) const {
  using namespace namedays;
  switch (offset) {
    case kSaturdayOfTheodore:
      return tr("Saturday of the first week of Lent");
    case kSundayOfOrthodoxy:
      return tr("first Sunday of Lent");
    case kLazarusSaturday:
      return tr("Saturday before Palm Sunday");
    case kPalmSunday:
      return tr("Palm Sunday");
    case kEasterSunday:
      return tr("Easter Sunday");
    case kEasterMonday:
      return tr("Easter Monday");
    case kEasterTuesday:
      return tr("Easter Tuesday");
    case kLifeGivingSpring:
      return tr("Friday after Easter");
    case kThomasSunday:
      return tr("Sunday after Easter");
    case kMyrrhBearers:
      return tr("second Sunday after Easter");
    default:
      break;
  }
  return offset < 0 ? tr("%1 days before Easter").arg(-offset)
                    : tr("%1 days after Easter").arg(offset);
}

QString ContactEditorView::feastText(const namedays::FeastRule& rule, int year) const {
  using namedays::FeastKind;
  if (rule.kind == FeastKind::fixed) return dayAndMonth(rule.day, rule.month);
  QString words;
  if (rule.kind == FeastKind::easter) {
    words = easterDayText(rule.easterOffset);
  } else {
    const QString fixed = dayAndMonth(rule.day, rule.month);
    words = tr("%1, or %2 when %1 falls on or before Easter Sunday")
                .arg(fixed, easterDayText(rule.easterOffset));
  }
  auto date = namedays::feastDate(rule, year);
  if (!date) return words;
  return tr("%1 in %2 (%3)").arg(dayAndMonth(date->day, date->month), QString::number(year), words);
}

void ContactEditorView::refreshNameDay() {
  // A name-day field the user filled is the user's word: the calendar then
  // says nothing, so that it never contradicts it.
  const bool typed = !edit(13)->text().trimmed().isEmpty() || !edit(14)->text().trimmed().isEmpty();
  const namedays::Name* name = nullptr;
  if (!typed) {
    cp1253::EncodeResult first = toTable(edit(2)->text());
    if (first.ok) name = namedays::findName(first.bytes);
  }
  if (!name) {
    LabelNameDay->clear();
    LabelNameDay->setVisible(false);
    BitBtnNameDay->setVisible(false);
    return;
  }
  const int year = today().year;
  QStringList feasts;
  for (int i = 0; i < name->feastCount(); ++i) feasts << feastText(name->feasts[i], year);
  LabelNameDay->setText(tr("Name day by the calendar (%1): %2")
                            .arg(fromMessage(name->name), feasts.join(QStringLiteral("; "))));
  LabelNameDay->setVisible(true);
  // Only a day that is the same every year may go into the fields: a moving
  // feast written there would be wrong the next year.
  if (const namedays::FeastRule* fixed = firstFixedFeast(*name)) {
    BitBtnNameDay->setText(tr("Fill in %1").arg(dayAndMonth(fixed->day, fixed->month)));
    BitBtnNameDay->setToolTip(tr("Put the calendar's name day into the Name Day fields"));
    BitBtnNameDay->setVisible(true);
  } else {
    BitBtnNameDay->setVisible(false);
  }
}

void ContactEditorView::BitBtnNameDayClick() {
  if (!edit(13)->text().trimmed().isEmpty() || !edit(14)->text().trimmed().isEmpty()) return;
  cp1253::EncodeResult first = toTable(edit(2)->text());
  const namedays::Name* name = first.ok ? namedays::findName(first.bytes) : nullptr;
  const namedays::FeastRule* fixed = name ? firstFixedFeast(*name) : nullptr;
  if (!fixed) return;
  edit(13)->setText(QString::number(fixed->day));
  edit(14)->setText(QString::number(fixed->month));
}

// --- The web address ---------------------------------------------------------

void ContactEditorView::Edit18Enter() {
  if (edit(18)->text().isEmpty()) edit(18)->setText(kUrlDefault);
}

void ContactEditorView::BitBtn36Click() {
  const QString text = edit(18)->text().trimmed();
  const QUrl url(text, QUrl::StrictMode);
  if (!isWebAddress(url)) {
    const QString what = text.isEmpty() || text == kUrlDefault
                             ? tr("There is no web address to open.")
                             : tr("\"%1\" is not a web address.").arg(text);
    showMessage(this, MessageKind::information,
                what + QLatin1Char(' ') +
                    tr("Only addresses that begin with http:// or https:// and name a site are "
                       "opened, for example http://www.example.gr. Nothing was opened."));
    return;
  }
  if (!openUrl_(url)) {
    showMessage(this, MessageKind::failure,
                tr("The web address could not be opened: the desktop has no browser for it."));
  }
}

// --- Captions ------------------------------------------------------------

void ContactEditorView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    retranslate();
    refreshNameDay();
    // The marking's hints name the other contacts in the language shown.
    const Store& store = globals_.store;
    if (Table::isSlot(store.currentContact) && !store.contacts.isEmpty(store.currentContact)) {
      markShared(sharedFields(store, store.currentContact));
    }
  }
  QGroupBox::changeEvent(event);
}

// The labels of the fields belong to the caption sets, which the language
// buttons apply; everything else follows the language installed.
void ContactEditorView::retranslate() {
  setTitle(tr("Contact Information"));
  edit(10)->setToolTip(tr("Day of the Month"));
  edit(11)->setToolTip(tr("Month"));
  edit(12)->setToolTip(tr("Year"));
  for (int field : {10, 11, 12}) edit(field)->setAccessibleDescription(edit(field)->toolTip());
  // The hints the marking of shared values adds to.
  for (int field = 1; field <= 18; ++field) {
    baseToolTip_[static_cast<std::size_t>(field - 1)] =
        field >= 10 && field <= 12 ? edit(field)->toolTip() : QString();
  }
  Label7->setToolTip(tr("Registered"));
  Label17->setToolTip(tr("Checksum"));
  Label18->setToolTip(tr("Contact number"));
  for (const ButtonText& text : kButtonTexts) {
    auto* b = findChild<QAbstractButton*>(QLatin1String(text.name));
    // A caption the Greek set gave stays while that set is the one shown.
    const bool keptFromGreekSet =
        greekSetApplied_ && (b == static_cast<QAbstractButton*>(BitBtn2) ||
                             b == static_cast<QAbstractButton*>(BitBtn8));
    if (text.caption && !keptFromGreekSet) b->setText(tr(text.caption));
    b->setToolTip(tr(text.hint));
  }
  for (QAbstractButton* b :
       {static_cast<QAbstractButton*>(BitBtn6), static_cast<QAbstractButton*>(BitBtn25),
        static_cast<QAbstractButton*>(BitBtn36)}) {
    b->setAccessibleName(b->toolTip());
  }
}

void ContactEditorView::applyCaptions(Language language) {
  // The Greek set names the new-contact and view-entry buttons, the English
  // one does not: back in English they take their English captions again,
  // rather than stay Greek in an English window.
  greekSetApplied_ = language == Language::greek;
  if (!greekSetApplied_) retranslate();
  for (const Caption& caption : captions(language)) {
    const QString name =
        QString::fromUtf8(caption.control.data(), static_cast<qsizetype>(caption.control.size()));
    const QString text =
        QString::fromUtf8(caption.text.data(), static_cast<qsizetype>(caption.text.size()));
    if (auto* label = findChild<QLabel*>(name)) {
      label->setText(text);
    } else if (auto* b = findChild<QPushButton*>(name)) {
      b->setText(text);
    }
  }
  refreshAccessibleNames();
}

void ContactEditorView::refreshAccessibleNames() {
  for (int field = 1; field <= 18; ++field) {
    const char* label = kLabelOfField[field - 1];
    const bool labelShared =
        std::count_if(std::begin(kLabelOfField), std::end(kLabelOfField),
                      [label](const char* other) { return std::strcmp(other, label) == 0; }) > 1;
    edit(field)->setAccessibleName(labelShared ? contactFieldName(field) : fieldName(field));
  }
  Memo1->setAccessibleName(fieldName(kNotesField));
}

// --- Events --------------------------------------------------------------

bool ContactEditorView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
      if (watched == edit(18)) Edit18Enter();
      break;
    case QEvent::MouseButtonPress:
      lastPressed_ = watched;
      break;
    case QEvent::MouseButtonDblClick:
      // Opening a contact from the list by a double click puts the editor
      // under the mouse between the two clicks; the second one then lands on
      // an edit that never saw the first, and is no look-up.
      if (watched == lastPressed_) {
        if (auto* e = qobject_cast<QLineEdit*>(watched)) {
          const QString text = e->text();
          if (mayLeave()) navigator_.lookUp(text);
        }
      }
      break;
    default:
      break;
  }
  return QGroupBox::eventFilter(watched, event);
}

}  // namespace almanox::gui
