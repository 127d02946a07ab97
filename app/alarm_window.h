#pragma once

// The program's own alert for a to-do whose time has come, for a desktop
// with no notification service. It looks like the reminder (no system
// buttons) but is not modal: it must not stop the program while nobody is
// at the machine. "Open" opens the entry; "Close" only closes. Alarms that
// come while one is shown wait their turn.

#include <QString>
#include <deque>
#include <functional>
#include <string>

#include "app/yes_no_window.h"
#include "ui/globals.h"

class QLabel;

class AlarmWindow : public YesNoWindow {
  Q_OBJECT

 public:
  explicit AlarmWindow(almanox::Globals& globals, QWidget* parent = nullptr);

  // Shows the text `text` gives now, or after the alarms shown before it,
  // and asks for it again when the language is switched while it is shown.
  // `open` runs when the user answers "Open".
  using Text = std::function<QString()>;
  void alert(Text text, std::function<void()> open);

  QLabel* Label1;  // the alarm's text

 protected:
  void retranslate() override;

 private:
  void showNext();

  almanox::Globals& globals_;
  struct Pending {
    Text text;
    std::function<void()> open;
  };
  std::deque<Pending> pending_;
  Text text_;  // of the alarm shown
  std::function<void()> open_;
};
