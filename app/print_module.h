#pragma once

// The print preview and the printer, kept in a module of its own
// (almanox_print_module, a shared library beside the program) that is loaded
// the first time the user prints. A run that never prints never loads Qt
// Print Support: the program starts faster and smaller. Saving a PDF needs
// no module (QPdfWriter is Qt GUI's own).
//
// The module is looked for in ALMANOX_PRINT_MODULE, when set, and else in
// ../ALMANOX_MODULE_DIR/ from the program's directory, where cmake --install
// puts it, or in ../lib/almanox/, where the build does (store/module_loader.h).

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace almanox::gui {

struct PrintOutcome {
  bool printed = false;  // the user printed from the preview
  QString pdfFile;       // where it went, when the printer was a PDF file
  QString printerName;   // else the printer it went to
};

struct PrintModule {
  // Raised whenever the table changes; a module of another version is refused.
  static constexpr int kVersion = 2;
  int version;
  // Shows the print preview (objectName "printPreview", titled
  // `windowTitle`) of a document named `docName` that `paint` draws on the
  // printer; the preview's print button opens the print dialog and prints.
  PrintOutcome (*printWithPreview)(QWidget* parent, const QString& docName,
                                   const QString& windowTitle,
                                   const std::function<void(QPagedPaintDevice&)>& paint);
};

// The module's table, loading it on first use; nullptr when it cannot be
// loaded, with the reason (naming the file) in `problem`.
const PrintModule* printModule(QString* problem);

}  // namespace almanox::gui

// The one symbol the module exports.
extern "C" const almanox::gui::PrintModule* almanoxPrintModule();
