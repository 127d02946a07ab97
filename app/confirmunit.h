#pragma once

// The confirmation window: a yes/no question asked modally, answered in
// globals.confirmAnswer. Closing it any way but "Yes" leaves false, so an
// unanswered question never deletes.

#include "app/yes_no_window.h"
#include "ui/globals.h"

class QPlainTextEdit;

class TConfirm : public YesNoWindow {
  Q_OBJECT

 public:
  explicit TConfirm(almanox::Globals& globals, QWidget* parent = nullptr);

  QPlainTextEdit* Memo1 = nullptr;  // the question, set by the caller

 protected:
  void retranslate() override;
  void changeEvent(QEvent* event) override;

 private:
  // The question in the window's own colours, whatever the palette.
  void followPalette();
};
