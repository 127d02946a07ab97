#pragma once

// Two-way sync of one table with one server collection. The shape is that
// of the careful sync clients: two sides and a status (sync_state.h), and
// one algorithm that first decides, per item, what to do on each side, and
// then does it. A failed action leaves that item's status as it was, so the
// next sync does it again; a status written after a sync cut short still
// describes both sides truly, and what was half done is recognised by
// content (an item found on both sides with the same content is linked, not
// doubled).
//
// Safety rules:
//  - both sides changed an item: merged field by field against the item as
//    both last agreed on it (the state's copy of it); changes to different
//    fields make one item. Only one field changed to different values on
//    both sides is a conflict, and then both versions are kept. The slot
//    takes the server's version (the card every other device sees, which
//    may hold more than the 21 fields), and this machine's version becomes
//    a contact (or to-do) of its own, sent to the server as a new item; the
//    report names it.
//  - an edit taken from the server changes only the fields it changed: a
//    value the item cannot carry stays in the slot.
//  - deleted on one side, changed on the other: the change wins.
//  - an item the 21 fields cannot hold whole is never replaced by the
//    reduced copy: an edit here is merged into the server's item as last
//    seen (ItemCodec::toItem), and every property the fields do not hold
//    survives.
//  - a side that held items at the last sync and is found empty stops the
//    sync before anything is done (unless the user said to go on). Many
//    deletions here, or all, asked for by a delta are decided on a full
//    listing instead.
//  - one item that cannot be taken in, sent, read or delivered is held back
//    and named; the others go on, and the sync does not count as done.
//  - the sync token kept covers the sync's own new items, and none is kept
//    after anything was held back.
//  - a changed ETag with the same content hash is no change.
//  - two contacts merged here: the kept contact's card takes every property
//    of the dropped contact's card that the fields do not carry, and only
//    then is the dropped card deleted (both under If-Match). A dropped card
//    changed on the server since is not deleted: it comes back here.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/contact_merge.h"
#include "store/records.h"
#include "sync/sync_state.h"
#include "sync/sync_storage.h"

namespace almanox::sync {

enum class TableKind { contacts, todos };

// Slot <-> item (vCard or VTODO) for one table.
class ItemCodec {
 public:
  virtual ~ItemCodec() = default;
  // The item for a slot under `uid`. `serverCopy`, when not empty, is the
  // server's item as last synced: the slot's fields are merged into it, so
  // that what they cannot hold survives.
  virtual std::string toItem(const human& slot, const std::string& uid,
                             const std::string& serverCopy) const = 0;
  // The slot for an item, or nullopt when it is not one of this kind (an
  // event in a calendar). `uid` gets the item's UID (empty when it has
  // none); `exact` is false when the fields cannot hold it whole.
  virtual std::optional<human> fromItem(const std::string& data, std::string& uid,
                                        bool& exact) const = 0;
  // How the report names a slot (UTF-8).
  virtual std::string nameOf(const human& slot) const = 0;
  // How the report names an item whose name the fields cannot hold (a
  // Cyrillic name, say): as the item gives it.
  virtual std::string nameOfItem(const std::string& data) const {
    (void)data;
    return {};
  }
  // A key that finds the same contact or to-do after an edit: the last and
  // first name, the description and person.
  virtual std::string nameKey(const human& slot) const = 0;
  // Whether two slots say the same (field 21, a checksum, aside).
  virtual bool sameContent(const human& a, const human& b) const;
  // Whether two slots are the same contact or to-do, seen on both sides at
  // a first sync (the import's matching).
  virtual bool samePerson(const human& local, const human& server) const = 0;
  // The slot as the item just sent reads back, when that differs from
  // `slot` (a to-do series ticked here moves on to its next occurrence).
  // `kept` with every property of `dropped` that it does not hold and the
  // fields do not carry (a second telephone, a photo, categories), for a
  // merge of two items into `kept`; `kept` as it reads stays as it reads.
  virtual std::string withPropertiesOf(const std::string& kept, const std::string& dropped) const {
    (void)dropped;
    return kept;
  }
  virtual std::optional<human> afterSend(const std::string& data, const human& slot) const {
    (void)data;
    (void)slot;
    return std::nullopt;
  }
};

struct Progress {
  int done = 0;
  int total = 0;
};

struct SyncOptions {
  // Go on although a side that held items at the last sync is empty now.
  bool allowEmptySide = false;
  // The registration stamp (code page 1253) of an item taken in that brings
  // none, followed by " #" and a number: the moment of the sync, as an
  // import stamps what it adds. It lets the item be found again after an
  // edit here.
  std::string intakeStamp = "sync";
  const std::atomic<bool>* cancel = nullptr;
  std::function<void(const Progress&)> progress;
  // Contacts merged here since the last sync (contacts only): the dropped
  // contact's card is deleted on the server, once the kept contact's card
  // has taken what the dropped card held beyond the fields.
  std::vector<MergeRecord> merges;
};

struct CollectionReport {
  std::string what;  // "contacts" or "to-dos"
  int sent = 0;      // new and changed items sent to the server
  int fetched = 0;   // new and changed items taken from the server
  int merged = 0;    // items merged (first sync, or an edit into a richer card)
  int deletedHere = 0;
  int deletedThere = 0;
  int conflicts = 0;
  int requestsBefore = 0;
  std::vector<std::string> lines;     // what was done, one item a line
  std::vector<std::string> heldBack;  // what was not done, and why
  std::string stopped;                // why the sync of this collection stopped, when it did
  bool complete() const { return stopped.empty() && heldBack.empty(); }
  bool changedHere = false;  // the table was changed (to be saved)
  // Stopped because a side that held items is empty now; going on is the
  // user's choice.
  bool sideEmptied = false;
  // The merges (indices into SyncOptions::merges) carried out, or found to
  // have nothing left to do: their records go.
  std::vector<std::size_t> mergesSettled;
};

// One sync of one collection: the plan (sync_plan.h), then its actions,
// then this side's changes. `here` is this machine's side of the collection.
CollectionReport syncCollection(LocalStorage& here, TableKind kind, const ItemCodec& codec,
                                ServerStorage& server, CollectionState& state,
                                const SyncOptions& options);
// The same with the store's table of that kind as this machine's side.
CollectionReport syncCollection(Store& store, TableKind kind, const ItemCodec& codec,
                                ServerStorage& server, CollectionState& state,
                                const SyncOptions& options);

// A hash of an item's content that ignores what servers rewrite at will
// (line folding and endings, order of lines, PRODID, REV, DTSTAMP).
std::string contentHash(std::string_view data);
// A hash of a slot's 21 fields.
std::string slotHash(const human& slot);
std::string textHash(std::string_view text);
// A fresh UID, random.
std::string newUid();

}  // namespace almanox::sync
