#pragma once

// What the sync remembers between runs, in a file beside the data file
// ("info.alx.sync"): which server and collections it talks to, each
// collection's sync token, and per item its UID, where it lives on the
// server (href, ETag, a hash of its content and the content itself, to merge
// an edit into), and how to find its slot again (a hash of the slot's
// fields, of its registration stamp and of its name). The data file keeps
// its 21 fields and its bytes; slots may be sorted, deleted and moved
// between syncs, since nothing here names a slot number.
//
// The file is replaced whole by the atomic writer, after the data file, so
// that a sync cut short leaves the last good state.

#include <sys/types.h>

#include <string>
#include <vector>

#include "store/status.h"

namespace almanox::sync {

struct ItemState {
  std::string uid;
  std::string href;
  std::string etag;
  std::string serverHash;
  std::string localHash;
  std::string stampHash;
  std::string nameHash;
  bool foreign = false;    // not an item of this kind (an event in the calendar): left alone
  std::string serverCopy;  // the item as the server held it at the last sync
};

struct CollectionState {
  std::string url;
  std::string syncToken;
  bool noChangeListing = false;  // the server lists this collection only whole
  std::vector<ItemState> items;
};

struct SyncState {
  std::string server;  // the address the user gave
  std::string user;
  CollectionState contacts;
  CollectionState todos;
};

inline constexpr const char* kStateSuffix = ".sync";

std::string statePathFor(const std::string& dataPath);

enum class StateRead { read, missing, failed };

// `failed`: the file is there but could not be read or is not a state file;
// `message` says so. A state that cannot be read is never taken for a first
// sync, which would treat every item as new.
StateRead readState(const std::string& path, SyncState& state, std::string& message);
std::string stateBytes(const SyncState& state);
Status parseState(std::string_view bytes, SyncState& state);
// `maxMode` bounds its permission bits (those of the data file it belongs
// to: it holds every card's text).
Status writeState(const std::string& path, const SyncState& state, mode_t maxMode = 07777);

}  // namespace almanox::sync
