#pragma once

// The first half of a sync: gather and decide. From what this machine's
// table holds, what the server listed and delivered, and what the state
// remembers, it works out one action for each item, sending, writing and
// changing nothing; the second half (sync_engine.cpp) carries the actions
// out. So every decision can be checked without a server.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/records.h"
#include "sync/sync_engine.h"
#include "sync/sync_state.h"
#include "sync/sync_storage.h"

namespace almanox::sync {

struct LocalItem {
  int slot = 0;
  std::string uid;  // the record's stable UID, for a new item
  human record;
  std::string hash;
  int status = -1;  // index into the state's items, -1 when none
};

struct RemoteItem {
  std::string href;
  std::string etag;
  std::string data;
  std::string hash;
  std::string uid;
  std::optional<human> record;
  bool exact = true;
  bool foreign = false;
  bool unknown = false;     // listed but not delivered: left as it is this time
  bool unreadable = false;  // one of this kind the codec cannot read: left as it is
  int status = -1;
};

enum class Act {
  keep,            // nothing changed (the ETag may have)
  pullUpdate,      // server -> slot
  pushUpdate,      // slot -> server
  conflict,        // slot <- server; this machine's version as an item of its own
  pullNew,         // a new slot from a new server item
  pushNew,         // a new server item from a new slot
  link,            // found on both sides with the same content
  mergeFirst,      // found on both sides as the same person: merged
  mergeFields,     // changed on both sides in different fields: one item with both
  deleteLocal,     // deleted on the server, unchanged here
  deleteRemote,    // deleted here, unchanged on the server
  recreateRemote,  // deleted on the server, changed here: sent again
  restoreLocal,    // deleted here, changed on the server: taken back
  dropStatus,      // gone from both sides
  addForeign,      // an item of another kind: remembered, left alone
  mergeInto,       // two contacts merged here: the kept card takes the other's, which goes
};

struct Action {
  Act act = Act::keep;
  int status = -1;
  int local = -1;
  int remote = -1;
  int merged = -1;  // mergeFields: index into Plan::mergedRecords; mergeInto: into mergePairs
};

// A merge made here, its two sides found: the dropped contact's state item
// (no slot holds it any more), the kept contact's local item, and the
// dropped card as listed now (-1: not on the server).
struct MergePair {
  std::size_t record = 0;  // index into SyncOptions::merges
  int dropped = -1;
  int kept = -1;
  int droppedRemote = -1;
};

struct PlanInputs {
  TableKind kind;
  const ItemCodec& codec;
  const CollectionState& state;
  const SyncOptions& options;
};

// This machine's side found again in the state, and the merges made here
// matched to their two sides; it needs nothing of the server.
struct LocalPlan {
  // Shared with the plans made from it, which only read it.
  std::shared_ptr<const std::vector<LocalItem>> local;
  std::vector<MergePair> mergePairs;
  std::vector<std::size_t> mergesSettled;  // nothing left to do for these merges
  std::vector<std::string> lines;          // for the report
};

LocalPlan planLocal(const PlanInputs& in, std::vector<LocalRecord> records);

// What the server holds as far as the sync can tell: a complete listing as
// it is, a delta laid over the state's items; and what of it must be
// fetched (what the state does not know at that ETag).
struct ServerView {
  bool complete = true;                        // from a complete listing
  std::map<std::string, ListedItem> items;     // by hrefKey
  std::unordered_map<std::string, int> known;  // hrefKey -> state item
  std::vector<std::string> toFetch;
};

ServerView serverView(const CollectionState& state, const Listing& listing);

struct Plan {
  std::shared_ptr<const std::vector<LocalItem>> local;
  std::vector<RemoteItem> remote;
  std::vector<Action> actions;  // by state item first, then the new ones
  std::vector<MergePair> mergePairs;
  std::vector<human> mergedRecords;        // the slots of mergeFields actions
  std::vector<std::size_t> mergesDecided;  // merges settled by the decisions
  std::vector<std::string> mergeLines;     // for the report, on the merges
  std::vector<std::string> heldBack;       // items nothing is decided on, and why
  // The sync must not go on (a side found empty), and why.
  std::string stopped;
  bool sideEmptied = false;
  // Deletions asked for by a delta that a full listing must confirm first.
  bool confirmDeletes = false;
};

// `fetched`: what the server delivered of `view.toFetch`.
Plan plan(const PlanInputs& in, const LocalPlan& localPlan, const ServerView& view,
          std::vector<FetchedItem> fetched);

// The key an href is known by, whatever form the server gives it in.
std::string hrefKey(const std::string& href);
// How the report names an item the state remembers.
std::string nameOfState(const ItemCodec& codec, const ItemState& st);
// What of a slot its item carries: the slot written as an item and read
// back.
human projection(const ItemCodec& codec, const human& slot);

}  // namespace almanox::sync
