#pragma once

// Every window of the program, created in the order the program has always
// created them: the intro first, then the main window and the auxiliary
// windows. main(), the GUI tests, the benchmark and the screenshot driver
// all start the program through this one object, so they run the same
// wiring.

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/allertunit.h"
#include "app/confirmunit.h"
#include "app/contactform.h"
#include "app/introform.h"
#include "online/online_services.h"
#include "store/globals.h"

struct ProgramWindows {
  explicit ProgramWindows(almanox::Globals& globals);

  // Not a window: the online services' settings and texts, which the about
  // view and the message window share.
  almanox::gui::OnlineServices online;
  Tintro intro;
  TForm1 form1;
  TConfirm confirm;
  Tallert allert;
  TForm2 form2;
  Tcontactmessage contactmessage;
};
