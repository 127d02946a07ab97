#include "app/print_month.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "contacts/contact_grid_text.h"
#include "search/month_calendar.h"
#include "store/atomic_file.h"
#include "ui/qt_text.h"

namespace almanox::gui {
namespace {

bool greek() { return QLocale().language() == QLocale::Greek; }

QString nameOf(const RecordView& contact) { return fromTable(contactName(contact)); }

QStringList linesOf(const Store& store, const MonthDay& day) {
  QStringList out;
  for (const Holiday& h : day.holidays) out << QString::fromUtf8(greek() ? h.greek : h.english);
  for (const MonthBirthday& b : day.birthdays) {
    QString text = QStringLiteral("\u2605 ") + nameOf(store.contacts.view(b.slot));
    if (b.age) text += QStringLiteral(" (%1)").arg(*b.age);
    out << text;
  }
  for (int slot : day.nameDays) {
    out << QStringLiteral("\u2740 ") + nameOf(store.contacts.view(slot));
  }
  for (const CalendarNameDay& c : day.calendarNameDays) {
    out << QStringLiteral("\u2740 ") + nameOf(store.contacts.view(c.slot));
  }
  for (const MonthTodo& t : day.todos) {
    const RecordView todo = store.todos.view(t.slot);
    QString text =
        t.mark == TodoMark::completed ? QStringLiteral("\u2713 ") : QStringLiteral("\u2022 ");
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = fromTable(todo[4]).toInt(&hourOk);
    const int minute = fromTable(todo[5]).toInt(&minuteOk);
    if (hourOk) {
      text += QStringLiteral("%1:%2 ")
                  .arg(hour, 2, 10, QChar('0'))
                  .arg(minuteOk ? minute : 0, 2, 10, QChar('0'));
    }
    text += fromTable(todo[7]);
    if (!todo[8].empty()) text += " (" + fromTable(todo[8]) + ")";
    if (t.notADate) text += " [" + fromTable(todo[1]) + "/" + fromTable(todo[2]) + "]";
    out << text;
  }
  return out;
}

void prepare(QPdfWriter& writer, int year, int month) {
  writer.setTitle(monthTitle(year, month));
  writer.setCreator(QStringLiteral("Portable Almanox"));
  writer.setResolution(300);
}

}  // namespace

QString monthTitle(int year, int month) {
  return QLocale().standaloneMonthName(month, QLocale::LongFormat) + " " + QString::number(year);
}

void paintMonth(const Store& store, int year, int month, const Date& today,
                QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                   QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
  const std::vector<MonthDay> days = buildMonth(store, year, month, today);
  if (days.empty()) return;
  QPainter p(&device);
  const QRectF page(0, 0, device.width(), device.height());
  const qreal dpi = device.logicalDpiY();
  auto points = [&](qreal pt) { return pt * dpi / 72.0; };

  QFont titleFont(QStringLiteral("DejaVu Sans"));
  titleFont.setPixelSize(static_cast<int>(points(20)));
  titleFont.setBold(true);
  p.setFont(titleFont);
  const qreal titleHeight = QFontMetricsF(titleFont).height() * 1.3;
  p.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight), Qt::AlignCenter,
             monthTitle(year, month));

  QFont headFont(QStringLiteral("DejaVu Sans"));
  headFont.setPixelSize(static_cast<int>(points(10)));
  headFont.setBold(true);
  const qreal headHeight = QFontMetricsF(headFont).height() * 1.5;
  const int lead = (days.front().weekday + 6) % 7;
  const int weeks = (lead + static_cast<int>(days.size()) + 6) / 7;
  const qreal top = page.top() + titleHeight + headHeight;
  const qreal w = page.width() / 7;
  const qreal h = (page.bottom() - top) / weeks;
  const QColor red(0xB0, 0x00, 0x00);
  p.setFont(headFont);
  for (int column = 0; column < 7; ++column) {
    p.setPen(column == 6 ? red : Qt::black);
    p.drawText(QRectF(page.left() + column * w, top - headHeight, w, headHeight), Qt::AlignCenter,
               QLocale().standaloneDayName(column + 1, QLocale::LongFormat));
  }

  QFont numberFont(QStringLiteral("DejaVu Sans"));
  numberFont.setPixelSize(static_cast<int>(points(12)));
  numberFont.setBold(true);
  QFont itemFont(QStringLiteral("DejaVu Sans"));
  itemFont.setPixelSize(static_cast<int>(points(7)));
  const QFontMetricsF itemMetrics(itemFont);
  for (const MonthDay& day : days) {
    const int index = lead + day.date.day - 1;
    const QRectF cell(page.left() + (index % 7) * w, top + (index / 7) * h, w, h);
    const bool setApart = !day.holidays.empty() || day.weekday == 0;
    if (setApart) p.fillRect(cell, QColor(0xF3, 0xE6, 0xE6));
    p.setPen(QPen(Qt::gray, points(0.5)));
    p.drawRect(cell);
    p.setPen(setApart ? red : Qt::black);
    p.setFont(numberFont);
    const qreal pad = points(3);
    const QRectF inner = cell.adjusted(pad, pad, -pad, -pad);
    p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, QString::number(day.date.day));
    p.setFont(itemFont);
    p.setPen(Qt::black);
    qreal y = inner.top() + QFontMetricsF(numberFont).height();
    const QStringList lines = linesOf(store, day);
    for (int i = 0; i < lines.size(); ++i) {
      const bool last = y + 2 * itemMetrics.height() > inner.bottom();
      if (y + itemMetrics.height() > inner.bottom()) break;
      QString text = lines[i];
      if (last && i + 1 < lines.size()) {
        text = QStringLiteral("+%1 …").arg(lines.size() - i);
      }
      // Whole words elided at the cell's edge: a number is never cut.
      p.drawText(QRectF(inner.left(), y, inner.width(), itemMetrics.height()),
                 Qt::AlignLeft | Qt::AlignTop,
                 itemMetrics.elidedText(text, Qt::ElideRight, inner.width()));
      y += itemMetrics.height();
      if (last) break;
    }
  }
}

QByteArray monthPdfBytes(const Store& store, int year, int month, const Date& today) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    prepare(writer, year, month);
    paintMonth(store, year, month, today, writer);
  }
  buffer.close();
  return bytes;
}

Status writeMonthPdf(const Store& store, int year, int month, const Date& today,
                     const std::string& path) {
  const QByteArray bytes = monthPdfBytes(store, year, month, today);
  if (bytes.isEmpty()) {
    return Status::failure("Could not make the PDF for \"" + path + "\"; nothing was written.");
  }
  return writeFileAtomically(
      path,
      [&bytes](const ByteSink& put) {
        put(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
      },
      Durability::unsynced);
}

}  // namespace almanox::gui
