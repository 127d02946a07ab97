// The print module (app/print_module.h): Qt Print Support's preview and
// printer, loaded by the program the first time the user prints.

#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/print_module.h"

namespace almanox::gui {
namespace {

PrintOutcome printWithPreview(QWidget* parent, const QString& docName, const QString& windowTitle,
                              const std::function<void(QPagedPaintDevice&)>& paint) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(docName);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setObjectName(QStringLiteral("printPreview"));
  preview.setWindowTitle(windowTitle);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&paint](QPrinter* target) { paint(*target); });
  PrintOutcome outcome;
  // The preview's print button opens the print dialog, prints and accepts.
  if (preview.exec() != QDialog::Accepted) return outcome;
  outcome.printed = true;
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    outcome.pdfFile = printer.outputFileName();
  } else {
    outcome.printerName = printer.printerName();
  }
  return outcome;
}

const PrintModule kModule{PrintModule::kVersion, printWithPreview};

}  // namespace
}  // namespace almanox::gui

extern "C" Q_DECL_EXPORT const almanox::gui::PrintModule* almanoxPrintModule() {
  return &almanox::gui::kModule;
}
