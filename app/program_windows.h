#pragma once

// Every window of the program, created in the order the program has always
// created them: the intro first, then the main window and the auxiliary
// windows. main(), the GUI tests, the benchmark and the screenshot driver
// all start the program through this one object, so they run the same
// wiring.

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/alarm_clock.h"
#include "app/alarm_window.h"
#include "app/allertunit.h"
#include "app/confirmunit.h"
#include "app/contactform.h"
#include "app/introform.h"
#include "online/online_services.h"
#include "ui/globals.h"

struct ProgramWindows {
  explicit ProgramWindows(almanox::Globals& globals);

  // For timing the start-up, nothing waits for the clock or for the user:
  // the intro is built and shown as always but hands over as soon as it has
  // been painted, and a reminder at start-up is answered "No" as soon as it
  // appears (the answer that leaves the main window as the start-up made it).
  // Every other window behaves as always.
  void skipStartUpWaits();

  // The online services' settings and texts and the latest version fetched,
  // which the about view and the message window share. Declared first, so
  // that it outlives the windows that use it.
  almanox::gui::OnlineServices online;

  // Installed before any window is built, so that each is built in the
  // language of the start.
  struct StartLanguage {
    StartLanguage();
    almanox::Language language;
  } startLanguage;

  Tintro intro;
  TForm1 form1;
  TConfirm confirm;
  Tallert allert;
  TForm2 form2;
  Tcontactmessage contactmessage;

  // The to-do alarms and their own alert window. main() starts the clock
  // once the start-up routine is over; a test starts it when it needs it,
  // with the clock it pins.
  AlarmWindow alarmWindow;
  AlarmClock alarms;
};
