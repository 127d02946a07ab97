#include "app/calendar_printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "app/print_module.h"
#include "app/print_month.h"
#include "store/datafile.h"
#include "store/export.h"
#include "ui/clock.h"
#include "ui/messages.h"
#include "ui/qt_text.h"

namespace almanox::gui {
QString printMonthWithPreview(QWidget* parent, const Store& store, int year, int month) {
  QString problem;
  const PrintModule* module = printModule(&problem);
  if (!module) {
    showMessage(parent, MessageKind::failure, problem);
    return {};
  }
  const QString title = monthTitle(year, month);
  const Date now = today();
  const PrintOutcome outcome = module->printWithPreview(
      parent, title,
      QCoreApplication::translate("CalendarPrinting", "Print preview: %1").arg(title),
      [&](QPagedPaintDevice& target) { paintMonth(store, year, month, now, target); });
  if (!outcome.printed) return {};
  if (!outcome.pdfFile.isEmpty()) {
    return QCoreApplication::translate("CalendarPrinting", "%1 saved as PDF: %2")
        .arg(title, QFileInfo(outcome.pdfFile).absoluteFilePath());
  }
  return QCoreApplication::translate("CalendarPrinting", "%1 sent to the printer %2")
      .arg(title, outcome.printerName);
}

QString saveMonthAsPdf(QWidget* parent, const Store& store, int year, int month) {
  const QString title = monthTitle(year, month);
  QFileDialog dialog(parent,
                     QCoreApplication::translate("CalendarPrinting", "Save %1 as PDF").arg(title),
                     QFileInfo(QString::fromLocal8Bit(kDataFileName)).absolutePath());
  dialog.setObjectName(QStringLiteral("monthPdfDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QCoreApplication::translate("CalendarPrinting", "PDF files (*.pdf)"));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(QStringLiteral("month_%1-%2.pdf").arg(year).arg(month, 2, 10, QChar('0')));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return saveMonthPdfTo(parent, store, year, month, dialog.selectedFiles().constFirst());
}

QString saveMonthPdfTo(QWidget* parent, const Store& store, int year, int month,
                       const QString& path) {
  const QString full = QFileInfo(path).absoluteFilePath();
  const std::string target = QFile::encodeName(full).toStdString();
  Status status = notTheDataFile(target, kDataFileName);
  if (status.ok()) status = writeMonthPdf(store, year, month, today(), target);
  if (!status.ok()) {
    const QString what =
        QCoreApplication::translate("CalendarPrinting", "The PDF was not written.");
    showMessage(parent, MessageKind::failure,
                what + QLatin1Char('\n') + fromMessage(status.message()));
    return what;
  }
  return QCoreApplication::translate("CalendarPrinting", "%1 saved as PDF: %2")
      .arg(monthTitle(year, month), full);
}

}  // namespace almanox::gui
