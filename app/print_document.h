#pragma once

// The printed address book and to-do list. One document serves the print
// dialog, its preview and the PDF files alike, so that what is previewed is
// what is printed and what almanox-cli writes. Needs a QGuiApplication (for
// the fonts), never a display: almanox-print writes the PDFs offscreen.

#include <QByteArray>
#include <QString>
#include <memory>
#include <string>

#include "store/records.h"
#include "store/status.h"

class QPagedPaintDevice;
class QTextDocument;

namespace almanox::gui {

enum class PrintKind { contacts, todos };

// The address book: one block per used contact slot in the table's order
// (name, address, telephones, e-mail, web address, company, position,
// birthday and name day, notes). The to-do list: one row per used to-do
// slot (date, time, type, for whom, description, completed) in date order,
// the entries without a date last. Telephones and dates never break
// across lines.
std::unique_ptr<QTextDocument> printDocument(const Store& store, PrintKind kind);

// "Address book" or "To-do list", for the title of a dialog and the PDF.
QString printTitle(PrintKind kind);

// Lays the document out on the device's pages (A4 unless the device says
// otherwise) and paints them.
void printDocumentTo(const Store& store, PrintKind kind, QPagedPaintDevice& device);

// The document as the bytes of a PDF file.
QByteArray pdfBytes(const Store& store, PrintKind kind);

// Writes the PDF to `path` (UTF-8) through the core's writer: the file is
// replaced whole or not at all.
Status writePdf(const Store& store, PrintKind kind, const std::string& path);

}  // namespace almanox::gui
