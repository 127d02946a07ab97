#pragma once

// What the tests of the contact views share: finding the main window's
// controls by name, typing into them as a user does, fixtures of contacts
// given in UTF-8, and the data file read back from disk.

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "app/Unit1.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "tests/gui/gui_test_support.h"

namespace almanox::test {

inline QLineEdit* editOf(TForm1& form, int field) {
  return control<QLineEdit>(form, QStringLiteral("Edit%1").arg(field));
}

inline void click(TForm1& form, const char* name) {
  QTest::mouseClick(control<QPushButton>(form, name), Qt::LeftButton);
}

// Types `text` into a widget as key presses carrying each character, as an
// input method delivers Greek or an emoji (QTest::keyClicks knows only
// ASCII).
inline void typeKeys(QWidget* widget, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString character = text.mid(i, length);
    i += length - 1;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(widget, &release);
  }
}

// Replaces the text of an edit by typing, as a user would.
inline void type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  typeKeys(edit, text);
}

// A contact from UTF-8 texts: field number -> text.
inline human person(std::initializer_list<std::pair<int, std::string>> fields) {
  human record;
  for (const auto& [field, utf8] : fields) record[field] = cp1253::fromUtf8(utf8).bytes;
  return record;
}

// The data file as the organiser would read it at its next start.
inline std::unique_ptr<Store> readBack() {
  auto store = std::make_unique<Store>();
  loadDataFile(kDataFileName, *store);
  return store;
}

inline QString fieldText(const Store& store, int slot, int field) {
  return QString::fromStdString(cp1253::toUtf8(store.contacts.field(slot, field)));
}

inline QTableView* contactGrid(TForm1& form) { return control<QTableView>(form, "StringGrid1"); }

inline QString gridCell(TForm1& form, int row, int column) {
  QAbstractItemModel* model = contactGrid(form)->model();
  return model->data(model->index(row, column)).toString();
}

inline QStringList gridHeadings(TForm1& form) {
  QAbstractItemModel* model = contactGrid(form)->model();
  QStringList out;
  for (int c = 0; c < model->columnCount(); ++c) {
    out << model->headerData(c, Qt::Horizontal).toString();
  }
  return out;
}

inline QPoint rowCentre(TForm1& form, int row) {
  QTableView* grid = contactGrid(form);
  return grid->visualRect(grid->model()->index(row, 0)).center();
}

// A double click as the desktop delivers it to a row: the first click opens
// the contact, and the grid gets the double click too.
inline void doubleClickRow(TForm1& form, int row) {
  QWidget* viewport = contactGrid(form)->viewport();
  const QPoint at = rowCentre(form, row);
  QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

}  // namespace almanox::test
