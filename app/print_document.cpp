#include "app/print_document.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "store/atomic_file.h"
#include "store/date.h"
#include "tasks/todo_texts.h"
#include "ui/qt_text.h"

namespace almanox::gui {
namespace {

// The texts of this file, under a context of their own that lupdate
// finds as well.
struct Printing {
  Q_DECLARE_TR_FUNCTIONS(Printing)
};

// A field of the table, ready to go into the document's markup: whatever a
// name or a note holds ("<", "&") is printed as it is, never read as markup.
QString cell(std::string_view bytes) { return fromTable(bytes).toHtmlEscaped(); }

// One of the six to-do types, stored by its English name, is printed in the
// language the program shows; a type of the user's own words as typed.
QString typeCell(std::string_view type) {
  for (const char* english : kTodoTypes) {
    if (type == english) return QCoreApplication::translate("TodoType", english).toHtmlEscaped();
  }
  return cell(type);
}

// What must stay on one line: a label with its telephone or date. A page
// (or a narrow table column) breaks lines between such pieces, never inside
// "+30 210 333 4444" or "20/12/2026".
QString unbroken(const QString& html) {
  return QStringLiteral("<span style=\"white-space:nowrap\">") + html + QStringLiteral("</span>");
}

// "day/month/year" of three fields, or of two when the year is not set;
// empty when neither day nor month is.
QString dateText(std::string_view day, std::string_view month, std::string_view year = {}) {
  if (day.empty() && month.empty()) return {};
  QString text = cell(day) + QLatin1Char('/') + cell(month);
  if (!year.empty()) text += QLatin1Char('/') + cell(year);
  return unbroken(text);
}

// The notes as they were typed, line by line.
QString notesText(std::string_view stored) {
  QString text = fromTable(unescapeNotes(stored));
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text.trimmed().toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

// The street, then the zip code with the area or city: "Ermou 10, 10563 Athens".
QString addressText(const RecordView& c) {
  QStringList town;
  if (!c[5].empty()) town << unbroken(cell(c[5]));
  if (!c[4].empty()) town << cell(c[4]);
  QStringList parts;
  if (!c[3].empty()) parts << cell(c[3]);
  if (!town.isEmpty()) parts << town.join(QLatin1Char(' '));
  return parts.join(QStringLiteral(", "));
}

QString contactBlock(const RecordView& c) {
  QString name = cell(c[1]);
  if (!c[2].empty()) name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + cell(c[2]);
  QStringList lines;
  QStringList phones;
  const struct {
    int field;
    const char* label;
  } telephones[] = {{6, QT_TRANSLATE_NOOP("Printing", "Home")},
                    {7, QT_TRANSLATE_NOOP("Printing", "Office")},
                    {8, QT_TRANSLATE_NOOP("Printing", "Mobile")},
                    {17, QT_TRANSLATE_NOOP("Printing", "Fax")}};
  for (const auto& t : telephones) {
    if (!c[t.field].empty())
      phones << unbroken(Printing::tr(t.label) + QStringLiteral(": ") + cell(c[t.field]));
  }
  if (QString address = addressText(c); !address.isEmpty()) {
    lines << Printing::tr("Address") + QStringLiteral(": ") + address;
  }
  if (!phones.isEmpty()) lines << phones.join(QStringLiteral(" &nbsp; "));
  if (!c[9].empty()) lines << Printing::tr("E-mail") + QStringLiteral(": ") + cell(c[9]);
  if (!c[18].empty()) lines << Printing::tr("Web") + QStringLiteral(": ") + cell(c[18]);
  if (!c[15].empty()) lines << Printing::tr("Company") + QStringLiteral(": ") + cell(c[15]);
  if (!c[16].empty()) lines << Printing::tr("Position") + QStringLiteral(": ") + cell(c[16]);
  QStringList days;
  if (QString d = dateText(c[10], c[11], c[12]); !d.isEmpty()) {
    days << unbroken(Printing::tr("Birthday") + QStringLiteral(": ") + d);
  }
  if (QString d = dateText(c[13], c[14]); !d.isEmpty()) {
    days << unbroken(Printing::tr("Name day") + QStringLiteral(": ") + d);
  }
  if (!days.isEmpty()) lines << days.join(QStringLiteral(" &nbsp; "));
  if (QString notes = notesText(c[19]); !notes.isEmpty()) {
    lines << Printing::tr("Notes") + QStringLiteral(": ") + notes;
  }
  QString html = QStringLiteral("<p style=\"margin-top:0px; margin-bottom:10px\"><b>") + name +
                 QStringLiteral("</b>");
  for (const QString& line : lines) html += QStringLiteral("<br>") + line;
  return html + QStringLiteral("</p>");
}

// The order of the printed to-do list: by date and time (the year counts),
// then the entries dated without a year by day of the year, then those
// without a date; in entry order among equals.
struct TodoOrder {
  int rank = 2;  // 0 a full date, 1 a day and month only, 2 no date
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  int slot = 0;

  static TodoOrder of(const RecordView& t, int slot) {
    TodoOrder o;
    o.slot = slot;
    const std::optional<int> day = parseInt(t[1]), month = parseInt(t[2]), year = parseInt(t[3]);
    if (!day || !month) return o;
    o.day = *day;
    o.month = *month;
    o.rank = year ? 0 : 1;
    o.year = year.value_or(0);
    o.hour = parseInt(t[4]).value_or(0);
    o.minute = parseInt(t[5]).value_or(0);
    return o;
  }
  bool operator<(const TodoOrder& other) const {
    return std::tie(rank, year, month, day, hour, minute, slot) <
           std::tie(other.rank, other.year, other.month, other.day, other.hour, other.minute,
                    other.slot);
  }
};

QString todoRow(const RecordView& t) {
  QString time;
  if (!t[4].empty())
    time = unbroken(cell(t[4]) + QLatin1Char(':') +
                    (t[5].empty() ? QStringLiteral("00") : cell(t[5])));
  const QString done = isCompleted(t[9]) ? Printing::tr("Yes") : Printing::tr("No");
  QString row = QStringLiteral("<tr>");
  for (const QString& text :
       {dateText(t[1], t[2], t[3]), time, typeCell(t[6]), cell(t[8]), cell(t[7]), done}) {
    row += QStringLiteral("<td>") + text + QStringLiteral("</td>");
  }
  return row + QStringLiteral("</tr>");
}

QString heading(PrintKind kind, int count) {
  return QStringLiteral("<h2>") + QStringLiteral("Portable Almanox \u2013 ") +
         printTitle(kind).toHtmlEscaped() + QStringLiteral("</h2><p>") +
         (kind == PrintKind::contacts ? Printing::tr("Contacts: %1") : Printing::tr("Entries: %1"))
             .arg(count) +
         QStringLiteral("</p>");
}

}  // namespace

QString printTitle(PrintKind kind) {
  return kind == PrintKind::contacts ? Printing::tr("Address book") : Printing::tr("To-do list");
}

std::unique_ptr<QTextDocument> printDocument(const Store& store, PrintKind kind) {
  auto document = std::make_unique<QTextDocument>();
  // A font with Greek and Latin alike, the one the program's packages bring.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(10);
  document->setDefaultFont(font);
  document->setMetaInformation(QTextDocument::DocumentTitle, printTitle(kind));

  QString body;
  int count = 0;
  if (kind == PrintKind::contacts) {
    for (int slot = 1; slot <= store.contactCount && slot <= kSlots; ++slot) {
      if (store.contacts.isEmpty(slot)) continue;
      body += contactBlock(store.contacts.view(slot));
      ++count;
    }
  } else {
    body = QStringLiteral(
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
        "style=\"border-collapse:collapse\"><thead><tr>");
    for (const char* title :
         {QT_TRANSLATE_NOOP("Printing", "Date"), QT_TRANSLATE_NOOP("Printing", "Time"),
          QT_TRANSLATE_NOOP("Printing", "Type"), QT_TRANSLATE_NOOP("Printing", "For whom"),
          QT_TRANSLATE_NOOP("Printing", "Description"),
          QT_TRANSLATE_NOOP("Printing", "Completed")}) {
      body += QStringLiteral("<th align=\"left\">") + Printing::tr(title) + QStringLiteral("</th>");
    }
    body += QStringLiteral("</tr></thead>");
    std::vector<TodoOrder> order;
    for (int slot = 1; slot <= store.todoCount && slot <= kSlots; ++slot) {
      if (!store.todos.isEmpty(slot)) order.push_back(TodoOrder::of(store.todos.view(slot), slot));
    }
    std::sort(order.begin(), order.end());
    for (const TodoOrder& entry : order) {
      body += todoRow(store.todos.view(entry.slot));
      ++count;
    }
    body += QStringLiteral("</table>");
  }
  document->setHtml(QStringLiteral("<html><body>") + heading(kind, count) + body +
                    QStringLiteral("</body></html>"));
  return document;
}

void printDocumentTo(const Store& store, PrintKind kind, QPagedPaintDevice& device) {
  std::unique_ptr<QTextDocument> document = printDocument(store, kind);
  document->print(&device);
}

namespace {

void prepare(QPdfWriter& writer, PrintKind kind) {
  writer.setTitle(printTitle(kind));
  writer.setCreator(QStringLiteral("Portable Almanox"));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
  writer.setResolution(300);
}

}  // namespace

QByteArray pdfBytes(const Store& store, PrintKind kind) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    prepare(writer, kind);
    printDocumentTo(store, kind, writer);
  }
  buffer.close();
  return bytes;
}

Status writePdf(const Store& store, PrintKind kind, const std::string& path) {
  const QByteArray bytes = pdfBytes(store, kind);
  if (bytes.isEmpty()) {
    return Status::failure("Could not make the PDF for \"" + path + "\"; nothing was written.");
  }
  // A copy made again at will: replaced whole, not waited for on the disk.
  return writeFileAtomically(
      path,
      [&bytes](const ByteSink& put) {
        put(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
      },
      Durability::unsynced);
}

}  // namespace almanox::gui
