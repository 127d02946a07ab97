#pragma once

// The reminder window: tells how many obligations fall on today and asks
// whether to see them, answered in globals.reminderAnswer. The answer keeps
// its value until the window is shown again.

#include "app/yes_no_window.h"
#include "ui/globals.h"

class QLabel;

class Tallert : public YesNoWindow {
  Q_OBJECT

 public:
  explicit Tallert(almanox::Globals& globals, QWidget* parent = nullptr);

  QLabel* Label1;  // the message, set by the caller

  // A second line under the message (the name days of the calendar); empty
  // hides it and gives the window its first size back.
  void setSecondLine(const QString& text);
  QLabel* Label2;

 protected:
  void retranslate() override;
};
