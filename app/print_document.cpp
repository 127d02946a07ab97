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

// "day/month/year" of three fields, or of two when the year is not set;
// empty when neither day nor month is.
QString dateText(std::string_view day, std::string_view month, std::string_view year = {}) {
  if (day.empty() && month.empty()) return {};
  QString text = cell(day) + QLatin1Char('/') + cell(month);
  if (!year.empty()) text += QLatin1Char('/') + cell(year);
  return text;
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
      phones << Printing::tr(t.label) + QStringLiteral(": ") + cell(c[t.field]);
  }
  if (!phones.isEmpty()) lines << phones.join(QStringLiteral(" &nbsp; "));
  if (!c[9].empty()) lines << Printing::tr("E-mail") + QStringLiteral(": ") + cell(c[9]);
  if (!c[15].empty()) lines << Printing::tr("Company") + QStringLiteral(": ") + cell(c[15]);
  QStringList days;
  if (QString d = dateText(c[10], c[11], c[12]); !d.isEmpty()) {
    days << Printing::tr("Birthday") + QStringLiteral(": ") + d;
  }
  if (QString d = dateText(c[13], c[14]); !d.isEmpty()) {
    days << Printing::tr("Name day") + QStringLiteral(": ") + d;
  }
  if (!days.isEmpty()) lines << days.join(QStringLiteral(" &nbsp; "));
  QString html = QStringLiteral("<p style=\"margin-top:0px; margin-bottom:10px\"><b>") + name +
                 QStringLiteral("</b>");
  for (const QString& line : lines) html += QStringLiteral("<br>") + line;
  return html + QStringLiteral("</p>");
}

QString todoRow(const RecordView& t) {
  QString time;
  if (!t[4].empty())
    time = cell(t[4]) + QLatin1Char(':') + (t[5].empty() ? QStringLiteral("00") : cell(t[5]));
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
    for (int slot = 1; slot <= store.todoCount && slot <= kSlots; ++slot) {
      if (store.todos.isEmpty(slot)) continue;
      body += todoRow(store.todos.view(slot));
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
