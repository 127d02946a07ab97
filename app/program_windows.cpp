#include "app/program_windows.h"

ProgramWindows::ProgramWindows(almanox::Globals& globals)
    : intro(globals),
      form1(globals, globals.online),
      confirm(globals),
      allert(globals),
      form2(globals),
      contactmessage(globals.online) {
  intro.setMainWindow(&form1);
  form1.setAuxiliaryWindows(&confirm, &allert, &contactmessage);
}
