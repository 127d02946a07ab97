#pragma once

// The calendar view's two print buttons: the month in the print preview,
// and the month as a PDF file chosen in a file dialog. Each returns what
// the view says under its buttons (empty when the user gave up).

#include <QString>

#include "store/records.h"

class QWidget;

namespace almanox::gui {

QString printMonthWithPreview(QWidget* parent, const Store& store, int year, int month);
QString saveMonthAsPdf(QWidget* parent, const Store& store, int year, int month);
// The PDF to `path` without a dialog (the dialog's second half).
QString saveMonthPdfTo(QWidget* parent, const Store& store, int year, int month,
                       const QString& path);

}  // namespace almanox::gui
