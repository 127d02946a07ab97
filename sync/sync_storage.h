#pragma once

// What the sync asks of each side: a small storage interface for the
// server and one of the same shape (list, update, remove, create) for this
// machine's table. The DAV collection is one server storage
// (dav_collection.h), the data file's table one local storage
// (in sync_engine.cpp), and the tests keep either in memory; the sync algorithm
// knows none of them.

#include <string>
#include <vector>

#include "store/records.h"

namespace almanox::sync {

struct ListedItem {
  std::string href;
  std::string etag;
};

struct Listing {
  // true: `items` is everything the collection holds; false: only what
  // changed since `sinceToken`, with `removed` what went.
  bool complete = true;
  std::vector<ListedItem> items;
  std::vector<std::string> removed;
  std::string syncToken;  // to ask from next time; empty when the server has none
  // Items listed that the sync will not touch (an href outside the
  // collection), each a line for the report; the listing is then not
  // complete, and the sync not "in sync".
  std::vector<std::string> refused;
  // The server said it cannot list changes since a token for this
  // collection: later syncs list it whole at once (see skipChangeListing).
  bool noChangeListing = false;
};

struct FetchedItem {
  std::string href;
  std::string etag;
  std::string data;
};

enum class Outcome {
  done,
  changedMeanwhile,  // the ETag given is no longer the item's (412), or a new href is taken
  gone,              // the item is not there (404 on update or delete)
  refused,           // the server will not take this one item (400, 403, 413, 415...):
                     // it is held back, and the others go on
  failed,            // the server could not be reached or refused: stop the sync
};

struct Result {
  Outcome outcome = Outcome::done;
  std::string message;  // for the user when failed
  bool ok() const { return outcome == Outcome::done; }
};

class ServerStorage {
 public:
  virtual ~ServerStorage() = default;
  // Changes since `sinceToken` when it is not empty and the server still
  // knows it; else a complete listing.
  virtual Result list(const std::string& sinceToken, Listing& out) = 0;
  // Called before `list` where an earlier listing said `noChangeListing`:
  // the listing is then complete at once, without asking for changes.
  virtual void skipChangeListing() {}
  // The named items; one the server no longer holds is left out.
  virtual Result fetch(const std::vector<std::string>& hrefs, std::vector<FetchedItem>& out) = 0;
  // A new item under a name of its own (from its UID); never replaces one.
  virtual Result create(const std::string& uid, const std::string& data, std::string& href,
                        std::string& etag) = 0;
  // Replaces the item only while its ETag is still `etag`.
  virtual Result update(const std::string& href, const std::string& etag, const std::string& data,
                        std::string& newEtag) = 0;
  // Deletes the item only while its ETag is still `etag`.
  virtual Result remove(const std::string& href, const std::string& etag) = 0;

  struct NewItem {
    std::string uid;
    std::string data;
  };
  struct Created {
    Result result;
    std::string href;
    std::string etag;
  };
  // Many new items, each as `create` would put it; a result for each, in
  // their order. A server storage may send them several at a time.
  virtual std::vector<Created> createMany(const std::vector<NewItem>& items) {
    std::vector<Created> out(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
      out[i].result = create(items[i].uid, items[i].data, out[i].href, out[i].etag);
    return out;
  }
};

// One item of this machine's side: a slot of the table and its 21 fields.
struct LocalRecord {
  int slot = 0;     // where it is now; slots may move between syncs
  std::string uid;  // the record's stable UID (its exports carry it), or empty
  human record;
};

// This machine's side. The sync lists it once, and at its end makes its
// changes in this order: updates, removals (highest slot first), creations.
// Nothing it asks of this side can fail: the data file is written after the
// sync, as a whole, by its caller.
class LocalStorage {
 public:
  virtual ~LocalStorage() = default;
  // Every item held, by slot.
  virtual std::vector<LocalRecord> list() = 0;
  // How many items more it can hold.
  virtual int room() const = 0;
  virtual void update(int slot, const human& record) = 0;
  // The slots after `slot` move down by one.
  virtual void remove(int slot) = 0;
  // After the last item.
  virtual void create(const human& record) = 0;
  // Called once the sync changed anything (the contacts are sorted again).
  virtual void settle() {}
};

}  // namespace almanox::sync
