#pragma once

// "Test connection" of the sync settings: the discovery a first sync does
// (dav_collection.h), with the address and login typed in the dialog, but
// nothing made on the server and nothing written here. Qt-free; it runs in
// the sync module, on a thread of the dialog's.

#include <atomic>
#include <string>

#include "online/dav_settings.h"

namespace almanox::sync {

struct ProbeOutcome {
  bool ok = false;
  std::string problem;  // English, for the user, when not ok
  // Where the sync would go: the address book and the calendar that holds
  // the to-dos, each found on the server or, when the user has none, where
  // the first sync would make it.
  std::string contacts, todos;
  bool contactsFound = false, todosFound = false;
};

ProbeOutcome probeServer(const DavSettings& settings, const std::atomic<bool>* cancel);

}  // namespace almanox::sync
