#pragma once

// The month on paper: one A4 page in landscape, the grid of the month with
// each day's holidays, birthdays, name days and to-dos written in, for a
// fridge or a wall. The same painting serves the print preview and the PDF
// that the calendar view and almanox-cli print-month write.

#include <QByteArray>
#include <QString>
#include <string>

#include "store/date.h"
#include "store/records.h"
#include "store/status.h"

class QPagedPaintDevice;

namespace almanox::gui {

// "March 2027" in the language shown.
QString monthTitle(int year, int month);

// Sets the device to A4 landscape and paints the month on one page.
void paintMonth(const Store& store, int year, int month, const Date& today,
                QPagedPaintDevice& device);

QByteArray monthPdfBytes(const Store& store, int year, int month, const Date& today);

// Writes the PDF to `path` (UTF-8), replaced whole or not at all.
Status writeMonthPdf(const Store& store, int year, int month, const Date& today,
                     const std::string& path);

}  // namespace almanox::gui
