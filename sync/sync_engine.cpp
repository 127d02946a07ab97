#include "sync/sync_engine.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <unordered_map>

#include "online/dav_http.h"
#include "store/uid.h"
#include "tasks/todo_texts.h"

namespace almanox::sync {

bool ItemCodec::sameContent(const human& a, const human& b) const {
  for (int field = 1; field < 20; ++field) {
    if (a[field] != b[field]) return false;
  }
  // A registration stamp that one side does not carry is no difference.
  return a[20] == b[20] || a[20].empty() || b[20].empty();
}

namespace {

std::string hex64(std::uint64_t value) {
  static const char* digits = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = digits[value & 0xF];
    value >>= 4;
  }
  return out;
}

// Two FNV-1a hashes of 64 bits with different starting points: 128 bits,
// so that two contents that differ are never taken for the same.
std::string hash128(std::string_view text) {
  std::uint64_t a = 0xcbf29ce484222325ULL;
  std::uint64_t b = 0x84222325cbf29ce4ULL;
  for (unsigned char c : text) {
    a = (a ^ c) * 0x100000001b3ULL;
    b = (b ^ c ^ 0x5a) * 0x100000001b3ULL;
  }
  return hex64(a) + hex64(b ^ text.size());
}

std::string upperName(std::string_view line) {
  std::string name;
  for (char c : line) {
    if (c == ':' || c == ';') break;
    name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  // A group ("item1.TEL") is part of what the line says; only the name
  // decides whether it is left out.
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

}  // namespace

std::string textHash(std::string_view text) { return hash128(text); }

std::string contentHash(std::string_view data) {
  std::vector<std::string> lines;
  std::string current;
  auto finish = [&] {
    while (!current.empty() && (current.back() == ' ' || current.back() == '\t'))
      current.pop_back();
    if (!current.empty()) {
      const std::string name = upperName(current);
      if (name != "PRODID" && name != "REV" && name != "DTSTAMP") lines.push_back(current);
    }
    current.clear();
  };
  std::size_t i = 0;
  while (i < data.size()) {
    std::size_t end = data.find('\n', i);
    if (end == std::string_view::npos) end = data.size();
    std::string_view line = data.substr(i, end - i);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
      current.append(line.substr(1));  // a folded line goes on the one before
    } else {
      finish();
      current.assign(line);
    }
    i = end + 1;
  }
  finish();
  std::sort(lines.begin(), lines.end());
  std::string joined;
  for (const std::string& line : lines) {
    joined += line;
    joined.push_back('\n');
  }
  return hash128(joined);
}

std::string slotHash(const human& slot) {
  std::string joined;
  for (int field = 1; field <= kFields; ++field) {
    joined += slot[field];
    joined.push_back('\x1f');
  }
  return hash128(joined);
}

std::string newUid() {
  static std::mt19937_64 generator{std::random_device{}()};
  return "almanox-" + hex64(generator()) + hex64(generator());
}

namespace {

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
  int merged = -1;  // mergeFields: index into Run::mergedRecords
};

// More deletions here than this, decided on a delta of the server's
// collection, are first checked against a full listing.
constexpr int kDeletesWithoutFullListing = 5;

std::string hrefKey(const std::string& href) {
  return dav::decodedPath(
      dav::pathOf(href.rfind("http", 0) == 0
                      ? href
                      : "http://h" + (href.empty() || href[0] != '/' ? "/" + href : href)));
}

struct Run {
  Store& store;
  TableKind kind;
  const ItemCodec& codec;
  ServerStorage& server;
  CollectionState& state;
  const SyncOptions& options;
  CollectionReport report;

  Run(Store& s, TableKind k, const ItemCodec& c, ServerStorage& srv, CollectionState& st,
      const SyncOptions& o)
      : store(s), kind(k), codec(c), server(srv), state(st), options(o) {}

  std::vector<LocalItem> local;
  std::vector<RemoteItem> remote;
  std::vector<Action> actions;

  // What the table gets once the server's part is done.
  std::vector<std::pair<int, human>> slotUpdates;
  std::vector<int> slotDeletes;
  std::vector<std::pair<human, int>> slotAdds;  // record, state item to fill in
  std::vector<char> dropped;                    // state items to remove
  int room = 0;                                 // slots free for additions

  Table& table() { return kind == TableKind::contacts ? store.contacts : store.todos; }
  int& count() { return kind == TableKind::contacts ? store.contactCount : store.todoCount; }
  const char* noun() const { return kind == TableKind::contacts ? "contact" : "to-do"; }
  const char* nouns() const { return kind == TableKind::contacts ? "contacts" : "to-dos"; }

  std::string quoted(const human& record) const { return "\"" + codec.nameOf(record) + "\""; }
  std::string quoted(const human& record, const RemoteItem& r) const {
    std::string name = codec.nameOf(record);
    if (name.empty()) name = codec.nameOfItem(r.data);
    return "\"" + name + "\"";
  }

  human asStored(human record) const {
    if (kind == TableKind::contacts) record[kChecksumField] = recordChecksum(record);
    return record;
  }

  void gatherLocal() {
    Table& t = table();
    const std::vector<std::string> uids =
        recordUids(t, kind == TableKind::contacts ? RecordKind::contact : RecordKind::todo);
    for (int slot = 1; slot <= std::min(count(), kSlots); ++slot) {
      if (t.isEmpty(slot)) continue;
      LocalItem item;
      item.slot = slot;
      item.uid = uids[static_cast<std::size_t>(slot)];
      item.record = t.record(slot);
      item.hash = slotHash(item.record);
      local.push_back(std::move(item));
    }
  }

  // Finds each slot's item again: by its content, else by its registration
  // stamp and name, else by one of them when only one item has it.
  void matchLocal() {
    std::vector<ItemState>& items = state.items;
    std::vector<char> taken(items.size(), 0);
    std::unordered_multimap<std::string, int> byHash;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!items[i].foreign) byHash.emplace(items[i].localHash, static_cast<int>(i));
    }
    for (LocalItem& item : local) {
      auto range = byHash.equal_range(item.hash);
      for (auto it = range.first; it != range.second; ++it) {
        if (taken[static_cast<std::size_t>(it->second)]) continue;
        item.status = it->second;
        taken[static_cast<std::size_t>(it->second)] = 1;
        break;
      }
    }
    auto pass = [&](bool useStamp, bool useName) {
      std::unordered_multimap<std::string, int> index;
      auto keyOf = [&](const std::string& stamp, const std::string& name) {
        return (useStamp ? stamp : std::string()) + "|" + (useName ? name : std::string());
      };
      const std::string emptyStamp = textHash("");
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (taken[i] || items[i].foreign) continue;
        if (useStamp && items[i].stampHash == emptyStamp) continue;
        index.emplace(keyOf(items[i].stampHash, items[i].nameHash), static_cast<int>(i));
      }
      std::unordered_map<std::string, int> localsWithKey;
      std::vector<std::string> keys(local.size());
      for (std::size_t l = 0; l < local.size(); ++l) {
        if (local[l].status >= 0) continue;
        if (useStamp && local[l].record[20].empty()) continue;
        keys[l] = keyOf(textHash(local[l].record[20]), textHash(codec.nameKey(local[l].record)));
        ++localsWithKey[keys[l]];
      }
      for (std::size_t l = 0; l < local.size(); ++l) {
        if (local[l].status >= 0 || keys[l].empty()) continue;
        auto range = index.equal_range(keys[l]);
        int candidates = 0;
        int found = -1;
        for (auto it = range.first; it != range.second; ++it) {
          if (taken[static_cast<std::size_t>(it->second)]) continue;
          ++candidates;
          found = it->second;
        }
        // Only a match that cannot be mistaken: one item and one slot with
        // that key (both keys together may pair several in turn).
        if (found < 0 ||
            (!(useStamp && useName) && (candidates != 1 || localsWithKey[keys[l]] != 1))) {
          continue;
        }
        local[l].status = found;
        taken[static_cast<std::size_t>(found)] = 1;
      }
    };
    pass(true, true);
    pass(true, false);
    pass(false, true);
  }

  // `full`: a complete listing whatever the token, to check a delta.
  bool gatherRemote(bool full = false) {
    Listing listing;
    if (state.noChangeListing) server.skipChangeListing();
    Result listed = server.list(full ? std::string() : state.syncToken, listing);
    if (!listed.ok()) {
      report.stopped = listed.message;
      return false;
    }
    for (const std::string& why : listing.refused) report.heldBack.push_back(why);
    std::vector<ItemState>& items = state.items;
    std::unordered_map<std::string, int> statusByHref;
    for (std::size_t i = 0; i < items.size(); ++i)
      statusByHref[hrefKey(items[i].href)] = static_cast<int>(i);

    std::map<std::string, ListedItem> picture;
    if (!listing.complete) {
      for (const ItemState& item : items) picture[hrefKey(item.href)] = {item.href, item.etag};
      for (const std::string& href : listing.removed) picture.erase(hrefKey(href));
    }
    for (ListedItem& item : listing.items) picture[hrefKey(item.href)] = item;

    std::vector<std::string> toFetch;
    for (auto& [key, item] : picture) {
      auto it = statusByHref.find(key);
      if (it == statusByHref.end() ||
          items[static_cast<std::size_t>(it->second)].etag != item.etag || item.etag.empty()) {
        toFetch.push_back(item.href);
      }
    }
    std::vector<FetchedItem> fetched;
    if (!toFetch.empty()) {
      Result got = server.fetch(toFetch, fetched);
      if (!got.ok()) {
        report.stopped = got.message;
        return false;
      }
    }
    std::unordered_map<std::string, std::size_t> fetchedByKey;
    for (std::size_t f = 0; f < fetched.size(); ++f) fetchedByKey[hrefKey(fetched[f].href)] = f;
    std::unordered_map<std::string, char> asked;
    for (const std::string& href : toFetch) asked[hrefKey(href)] = 1;

    for (auto& [key, item] : picture) {
      RemoteItem r;
      r.href = item.href;
      r.etag = item.etag;
      auto st = statusByHref.find(key);
      r.status = st == statusByHref.end() ? -1 : st->second;
      const ItemState* known = r.status >= 0 ? &items[static_cast<std::size_t>(r.status)] : nullptr;
      if (asked.count(key)) {
        auto f = fetchedByKey.find(key);
        if (f == fetchedByKey.end()) {
          r.unknown = true;
        } else {
          FetchedItem& got = fetched[f->second];
          if (!got.etag.empty()) r.etag = got.etag;
          r.data = std::move(got.data);
          r.hash = contentHash(r.data);
          r.record = codec.fromItem(r.data, r.uid, r.exact);
          r.foreign = !r.record;
          // A to-do that cannot be read is not an event to leave alone: it
          // is held back and named at every sync until it can be read.
          if (r.foreign && kind == TableKind::todos && holdsToDo(r.data)) {
            r.unknown = true;
            r.unreadable = true;
          }
        }
      } else {
        r.hash = known->serverHash;
        r.data = known->serverCopy;
        r.foreign = known->foreign;
        if (!r.foreign) r.record = codec.fromItem(r.data, r.uid, r.exact);
      }
      if (known && r.uid.empty()) r.uid = known->uid;
      if (r.uid.empty()) r.uid = "href:" + key;
      remote.push_back(std::move(r));
    }
    // A sync token is kept only once the sync has gone through.
    newToken = listing.syncToken;
    listingComplete = listing.complete;
    state.noChangeListing = listing.noChangeListing;
    return true;
  }
  std::string newToken;
  bool listingComplete = false;

  // New items go to the server several at a time: from action `from`, the
  // next few new ones together; each pushNew action then takes its answer.
  // A few at a time, so that the progress moves and a cancel is heard.
  struct Premade {
    std::string uid;
    std::string data;
    ServerStorage::Created created;
  };
  std::unordered_map<int, Premade> premade;  // by local item
  static constexpr std::size_t kSendTogether = 64;
  void sendNewTogether(std::size_t from) {
    std::set<std::string> taken;
    for (const ItemState& known : state.items) taken.insert(known.uid);
    std::vector<ServerStorage::NewItem> batch;
    std::vector<int> owners;
    for (std::size_t i = from; i < actions.size() && batch.size() < kSendTogether; ++i) {
      const Action& a = actions[i];
      if (a.act != Act::pushNew || premade.count(a.local)) continue;
      const LocalItem& l = local[static_cast<std::size_t>(a.local)];
      // The record's own UID, as its exports carry it, unless an item
      // already goes by it.
      std::string uid = l.uid;
      if (uid.empty() || taken.count(uid)) uid = newUid();
      taken.insert(uid);
      batch.push_back({uid, codec.toItem(l.record, uid, std::string())});
      owners.push_back(a.local);
    }
    if (batch.empty()) return;
    std::vector<ServerStorage::Created> created = server.createMany(batch);
    for (std::size_t i = 0; i < batch.size() && i < created.size(); ++i) {
      premade[owners[i]] = {batch[i].uid, std::move(batch[i].data), std::move(created[i])};
    }
  }

  // What of a slot its item carries: the slot written as an item and read
  // back. A birthday that makes no date, say, does not travel; comparing
  // what does tells whether the server already holds this slot.
  human projection(const human& slot) const {
    std::string uid;
    bool exact = true;
    std::optional<human> back = codec.fromItem(codec.toItem(slot, "x", std::string()), uid, exact);
    return back ? *back : slot;
  }
  // The slot of local item `l` as its item carries it, worked out once.
  std::vector<std::optional<human>> projections;
  const human& projectionOf(int l) {
    projections.resize(local.size());
    std::optional<human>& p = projections[static_cast<std::size_t>(l)];
    if (!p) p = projection(local[static_cast<std::size_t>(l)].record);
    return *p;
  }
  bool holdsSlot(int l, const human& item) {
    const human& slot = local[static_cast<std::size_t>(l)].record;
    return codec.sameContent(slot, item) || codec.sameContent(projectionOf(l), item);
  }

  bool sideEmptied() {
    int synced = 0;
    for (const ItemState& item : state.items) synced += item.foreign ? 0 : 1;
    if (synced == 0 || options.allowEmptySide) return false;
    int remoteItems = 0;
    for (const RemoteItem& r : remote) remoteItems += r.foreign ? 0 : 1;
    if (local.empty()) {
      report.sideEmptied = true;
      report.stopped = std::to_string(synced) + " " + nouns() +
                       " were synced last time, and there are none here now. Nothing was "
                       "deleted on the server. If they were meant to go, sync again and say "
                       "to go on (almanox-cli sync --allow-empty).";
      return true;
    }
    if (remoteItems == 0) {
      report.sideEmptied = true;
      report.stopped = std::to_string(synced) + " " + nouns() +
                       " were synced last time, and the server's collection " + state.url +
                       " holds none now (a server reset, or another collection?). Nothing was "
                       "deleted here. If they were meant to go, sync again and say to go on "
                       "(almanox-cli sync --allow-empty).";
      return true;
    }
    return false;
  }

  // A delta is the server's word on what changed, and a server may leave
  // out what it should name: many deletions here, or all of them, are made
  // only on what a full listing shows.
  bool deletesNeedConfirming() const {
    if (listingComplete) return false;
    int deletes = 0;
    int synced = 0;
    for (const Action& a : actions) deletes += a.act == Act::deleteLocal ? 1 : 0;
    for (const LocalItem& l : local) synced += l.status >= 0 ? 1 : 0;
    return deletes > kDeletesWithoutFullListing || (deletes > 0 && deletes == synced);
  }

  bool relistInFull() {
    remote.clear();
    actions.clear();
    projections.clear();
    mergedRecords.clear();
    return gatherRemote(true);
  }

  static bool holdsToDo(const std::string& data) {
    std::string upper(data.size(), ' ');
    std::transform(data.begin(), data.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.find("BEGIN:VTODO") != std::string::npos;
  }
  // The SUMMARY line's text as the item has it, for naming what could not be
  // read.
  static std::string summaryOf(const std::string& data) {
    const std::size_t at = data.find("\nSUMMARY");
    if (at == std::string::npos) return {};
    const std::size_t colon = data.find(':', at);
    if (colon == std::string::npos) return {};
    std::string text = data.substr(colon + 1, data.find('\n', colon) - colon - 1);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
  }

  // Listed, but not delivered when asked for (the server's next answer may
  // hold it), or delivered in a form that cannot be read. Nothing is
  // decided on it, and the sync does not count as done.
  void noteUndelivered() {
    for (const RemoteItem& r : remote) {
      if (!r.unknown) continue;
      std::string name = r.status >= 0
                             ? nameOfState(state.items[static_cast<std::size_t>(r.status)])
                             : std::string();
      if (r.unreadable && name.empty()) name = summaryOf(r.data);
      if (name.empty()) name = r.href.substr(r.href.find_last_of('/') + 1);
      report.heldBack.push_back(
          "\"" + name +
          (r.unreadable ? "\" on the server could not be read as a to-do; it is left as it is "
                          "there."
                        : "\" was listed by the server but not delivered when asked for; the "
                          "next sync asks again."));
    }
  }

  // The slot for an item changed on both sides: each field as the side
  // that changed it has it, against the item as both sides last agreed on
  // it. Nothing when one field changed to different values on both, or the
  // agreed version is not known. A field the item cannot carry keeps its
  // value here.
  std::vector<human> mergedRecords;
  std::optional<human> fieldMerge(int l, const RemoteItem& r, const ItemState& st) {
    if (st.serverCopy.empty() || !r.record) return std::nullopt;
    std::string uid;
    bool exact = true;
    const std::optional<human> base = codec.fromItem(st.serverCopy, uid, exact);
    if (!base) return std::nullopt;
    const human& mine = projectionOf(l);
    const human& theirs = *r.record;
    human merged = local[static_cast<std::size_t>(l)].record;
    for (int field = 1; field < kChecksumField; ++field) {
      // Changed here only when the item would tell: a value that reads
      // back as the agreed one is no change, nor is the agreed value.
      const bool changedHere = merged[field] != (*base)[field] && mine[field] != (*base)[field];
      const bool changedThere = theirs[field] != (*base)[field];
      if (changedHere && changedThere && mine[field] != theirs[field]) return std::nullopt;
      if (changedThere) merged[field] = theirs[field];
    }
    return asStored(merged);
  }

  // A merge made here, its two sides found: the dropped contact's state
  // item (no slot holds it any more), the kept contact's local item, and
  // the dropped card as listed now (-1: not on the server).
  struct MergePair {
    std::size_t record = 0;
    int dropped = -1;
    int kept = -1;
    int droppedRemote = -1;
  };
  std::vector<MergePair> mergePairs;
  std::vector<std::size_t> mergesSettled;   // found once, before the listing
  std::vector<std::size_t> mergesDecided;   // settled by decide (made again on a relisting)
  std::vector<std::string> mergeLines;      // likewise, for the report
  std::vector<std::size_t> mergesExecuted;  // settled by execute

  std::string mergedName(const std::string& last, const std::string& first) const {
    human h;
    h[1] = last;
    h[2] = first;
    return codec.nameOf(h);
  }

  // Finds the two sides of each merge: by registration stamp and name, else
  // by the stamp alone when only one has it.
  void matchMerges() {
    if (kind != TableKind::contacts) return;
    std::vector<ItemState>& items = state.items;
    std::vector<int> localOf(items.size(), -1);
    for (std::size_t l = 0; l < local.size(); ++l) {
      if (local[l].status >= 0)
        localOf[static_cast<std::size_t>(local[l].status)] = static_cast<int>(l);
    }
    for (std::size_t m = 0; m < options.merges.size(); ++m) {
      const MergeRecord& rec = options.merges[m];
      human droppedKey;
      droppedKey[1] = rec.droppedLast;
      droppedKey[2] = rec.droppedFirst;
      const std::string stampHash = textHash(rec.droppedStamp);
      const std::string nameHash = textHash(codec.nameKey(droppedKey));
      int dropped = -1;
      for (bool useName : {true, false}) {
        int found = -1;
        int candidates = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
          if (items[i].foreign || items[i].stampHash != stampHash) continue;
          if (useName && items[i].nameHash != nameHash) continue;
          ++candidates;
          found = static_cast<int>(i);
        }
        if (candidates == 1) {
          dropped = found;
          break;
        }
      }
      int kept = -1;
      for (bool useName : {true, false}) {
        int found = -1;
        int candidates = 0;
        for (std::size_t l = 0; l < local.size(); ++l) {
          const human& r = local[l].record;
          if (r[20] != rec.keptStamp) continue;
          if (useName && (r[1] != rec.keptLast || r[2] != rec.keptFirst)) continue;
          ++candidates;
          found = static_cast<int>(l);
        }
        if (candidates == 1) {
          kept = found;
          break;
        }
      }
      const std::string names = "\"" + mergedName(rec.droppedLast, rec.droppedFirst) +
                                "\" merged into \"" + mergedName(rec.keptLast, rec.keptFirst) +
                                "\"";
      if (rec.droppedStamp.empty() || dropped < 0 || kept < 0 ||
          (localOf[static_cast<std::size_t>(dropped)] >= 0 &&
           localOf[static_cast<std::size_t>(dropped)] != kept)) {
        report.lines.push_back("the merge of " + names +
                               " was left aside: the two contacts are not both found among "
                               "those synced and those here; nothing was done on the server "
                               "for it.");
        mergesSettled.push_back(m);
        continue;
      }
      if (localOf[static_cast<std::size_t>(dropped)] == kept ||
          local[static_cast<std::size_t>(kept)].status < 0) {
        // The kept contact has no card of its own: the dropped contact's
        // card becomes its card, and keeps all it holds.
        if (local[static_cast<std::size_t>(kept)].status < 0) {
          local[static_cast<std::size_t>(kept)].status = dropped;
          localOf[static_cast<std::size_t>(dropped)] = kept;
        }
        mergesSettled.push_back(m);
        continue;
      }
      mergePairs.push_back({m, dropped, kept, -1});
    }
  }

  // After the items' own decisions: a merge's dropped card is deleted by
  // the kept card's action, once that card holds what the dropped one held.
  void decideMerges(const std::vector<int>& remoteOf) {
    mergesDecided.clear();
    mergeLines.clear();
    for (std::size_t p = 0; p < mergePairs.size(); ++p) {
      MergePair& pair = mergePairs[p];
      const MergeRecord& rec = options.merges[pair.record];
      const std::string droppedName = "\"" + mergedName(rec.droppedLast, rec.droppedFirst) + "\"";
      const std::string keptName = "\"" + mergedName(rec.keptLast, rec.keptFirst) + "\"";
      Action& gone = actions[static_cast<std::size_t>(pair.dropped)];
      pair.droppedRemote = remoteOf[static_cast<std::size_t>(pair.dropped)];
      if (pair.droppedRemote < 0) {
        mergesDecided.push_back(pair.record);  // already gone from the server
        continue;
      }
      const RemoteItem& dr = remote[static_cast<std::size_t>(pair.droppedRemote)];
      if (dr.unknown) continue;  // asked again next time
      if (gone.act != Act::deleteRemote) {
        // Changed on the server since: kept there, and taken back here.
        mergeLines.push_back(droppedName + " was merged here into " + keptName +
                             ", but its card was changed on the server since; it was not "
                             "deleted there, and is back here as a contact of its own.");
        mergesDecided.push_back(pair.record);
        continue;
      }
      const int keptStatus = local[static_cast<std::size_t>(pair.kept)].status;
      Action& keep = actions[static_cast<std::size_t>(keptStatus)];
      if ((keep.act != Act::keep && keep.act != Act::pushUpdate) || keep.remote < 0 ||
          remote[static_cast<std::size_t>(keep.remote)].unknown) {
        // The kept card changed on the server too, or is not there: its
        // own rules first; the dropped card waits for the next sync.
        gone.act = Act::keep;
        mergeLines.push_back("the merge of " + droppedName + " into " + keptName +
                             " is carried to the server by the next sync, once " + keptName +
                             "'s card is settled.");
        continue;
      }
      gone.act = Act::keep;
      keep.act = Act::mergeInto;
      keep.merged = static_cast<int>(p);
    }
  }

  void decide() {
    std::vector<ItemState>& items = state.items;
    std::vector<int> localOf(items.size(), -1);
    std::vector<int> remoteOf(items.size(), -1);
    for (std::size_t l = 0; l < local.size(); ++l) {
      if (local[l].status >= 0)
        localOf[static_cast<std::size_t>(local[l].status)] = static_cast<int>(l);
    }
    for (std::size_t r = 0; r < remote.size(); ++r) {
      if (remote[r].status >= 0)
        remoteOf[static_cast<std::size_t>(remote[r].status)] = static_cast<int>(r);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      const ItemState& st = items[i];
      const int l = localOf[i];
      const int r = remoteOf[i];
      Action a{Act::keep, static_cast<int>(i), l, r};
      if (r >= 0 && remote[static_cast<std::size_t>(r)].unknown) {
        actions.push_back(a);
        continue;
      }
      if (st.foreign || (r >= 0 && remote[static_cast<std::size_t>(r)].foreign)) {
        a.act = r >= 0 ? Act::keep : Act::dropStatus;
        actions.push_back(a);
        continue;
      }
      const bool localChanged = l >= 0 && local[static_cast<std::size_t>(l)].hash != st.localHash;
      const bool remoteChanged =
          r >= 0 && remote[static_cast<std::size_t>(r)].hash != st.serverHash;
      if (l >= 0 && r >= 0) {
        if (localChanged && remoteChanged) {
          const RemoteItem& theirs = remote[static_cast<std::size_t>(r)];
          if (holdsSlot(l, *theirs.record)) {
            a.act = Act::keep;
          } else if (std::optional<human> merged = fieldMerge(l, theirs, st)) {
            a.act = Act::mergeFields;
            a.merged = static_cast<int>(mergedRecords.size());
            mergedRecords.push_back(std::move(*merged));
          } else {
            a.act = Act::conflict;
          }
        } else if (localChanged) {
          a.act = Act::pushUpdate;
        } else if (remoteChanged) {
          a.act = Act::pullUpdate;
        }
      } else if (l >= 0) {
        a.act = localChanged ? Act::recreateRemote : Act::deleteLocal;
      } else if (r >= 0) {
        a.act = remoteChanged ? Act::restoreLocal : Act::deleteRemote;
      } else {
        a.act = Act::dropStatus;
      }
      actions.push_back(a);
    }
    decideMerges(remoteOf);

    // New on both sides: the same content is one item, the same person is
    // merged, the rest is new.
    std::vector<int> newLocal;
    for (std::size_t l = 0; l < local.size(); ++l) {
      if (local[l].status < 0) newLocal.push_back(static_cast<int>(l));
    }
    std::vector<char> paired(local.size(), 0);
    std::unordered_map<std::string, int> newLocalByUid;
    for (int l : newLocal) {
      if (!local[static_cast<std::size_t>(l)].uid.empty()) {
        newLocalByUid.emplace(local[static_cast<std::size_t>(l)].uid, l);
      }
    }
    std::vector<int> newRemote;
    for (std::size_t r = 0; r < remote.size(); ++r) {
      if (remote[r].status >= 0 || remote[r].unknown) continue;
      if (remote[r].foreign) {
        actions.push_back({Act::addForeign, -1, -1, static_cast<int>(r)});
        continue;
      }
      // The same UID and content: this item came from that slot (sent in
      // bulk, or by a sync that was cut short before its status was kept).
      auto same = newLocalByUid.find(remote[r].uid);
      if (same != newLocalByUid.end() && !paired[static_cast<std::size_t>(same->second)] &&
          holdsSlot(same->second, *remote[r].record)) {
        paired[static_cast<std::size_t>(same->second)] = 1;
        actions.push_back({Act::link, -1, same->second, static_cast<int>(r)});
        continue;
      }
      newRemote.push_back(static_cast<int>(r));
    }
    for (bool byContent : {true, false}) {
      for (int& r : newRemote) {
        if (r < 0) continue;
        const human& theirs = *remote[static_cast<std::size_t>(r)].record;
        for (int l : newLocal) {
          if (paired[static_cast<std::size_t>(l)]) continue;
          const human& ours = local[static_cast<std::size_t>(l)].record;
          if (byContent ? holdsSlot(l, theirs) : codec.samePerson(ours, theirs)) {
            paired[static_cast<std::size_t>(l)] = 1;
            actions.push_back({byContent ? Act::link : Act::mergeFirst, -1, l, r});
            r = -1;
            break;
          }
        }
      }
    }
    for (int r : newRemote) {
      if (r >= 0) actions.push_back({Act::pullNew, -1, -1, r});
    }
    for (int l : newLocal) {
      if (!paired[static_cast<std::size_t>(l)]) actions.push_back({Act::pushNew, -1, l, -1});
    }
  }

  ItemState freshState(const std::string& uid, const RemoteItem* r, const human& stored) const {
    ItemState s;
    s.uid = uid;
    if (r) {
      s.href = r->href;
      s.etag = r->etag;
      s.serverHash = r->hash;
      s.serverCopy = r->data;
    }
    s.localHash = slotHash(stored);
    s.stampHash = textHash(stored[20]);
    s.nameHash = textHash(codec.nameKey(stored));
    return s;
  }

  void noteLocalState(ItemState& s, const human& stored) const {
    s.localHash = slotHash(stored);
    s.stampHash = textHash(stored[20]);
    s.nameHash = textHash(codec.nameKey(stored));
  }

  // A server item as it goes into a slot. A stamp the item does not carry
  // is kept from the slot it replaces.
  mutable int intakes = 0;
  std::string freshStamp() const { return options.intakeStamp + " #" + std::to_string(++intakes); }

  human fromRemote(const RemoteItem& r, const human* replaced) const {
    human record = *r.record;
    if (replaced && record[20].empty()) record[20] = (*replaced)[20];
    if (record[20].empty()) record[20] = freshStamp();
    // A to-do's item carries fields 1-9; what the table keeps beside them
    // stays.
    if (replaced && kind == TableKind::todos) {
      for (int field = 10; field <= kFields; ++field) {
        // The series mark is the item's own: a series that ended is no
        // longer marked.
        if (field == kSeriesField && isSeries((*replaced)[field])) continue;
        if (field != 20 && record[field].empty()) record[field] = (*replaced)[field];
      }
    }
    return asStored(record);
  }

  // The slot for an item changed on the server only: the fields the server
  // changed since the version both sides agreed on, and the slot's own
  // values in the rest, so that a value the item cannot carry (a birthday
  // kept as typed, a date without a year) is not cleared by an edit of
  // another field elsewhere.
  human pulled(const RemoteItem& r, const LocalItem& l, const ItemState& st) const {
    std::string uid;
    bool exact = true;
    const std::optional<human> base =
        st.serverCopy.empty() ? std::nullopt : codec.fromItem(st.serverCopy, uid, exact);
    if (!base) return fromRemote(r, &l.record);
    human record = l.record;
    const human& theirs = *r.record;
    for (int field = 1; field < kChecksumField; ++field) {
      if (theirs[field] != (*base)[field]) record[field] = theirs[field];
    }
    if (record[20].empty()) record[20] = l.record[20].empty() ? freshStamp() : l.record[20];
    return asStored(record);
  }

  void reducedNote(const RemoteItem& r, const human& record) {
    if (!r.exact) {
      report.lines.push_back("  " + quoted(record, r) +
                             " holds more than the fields can; it is shown as close as they "
                             "allow, and its card on the server keeps everything.");
    }
  }

  bool takeRoom(const human& record) {
    if (room > 0) {
      --room;
      return true;
    }
    report.heldBack.push_back(quoted(record) + " was not taken in: all " + std::to_string(kSlots) +
                              " " + nouns() + " slots are used.");
    return false;
  }

  // Whether the data file can keep `record` as it is; else it is held
  // back, named, and the other items go on (the file would refuse to be
  // written at all with it).
  bool canKeep(const human& record, const RemoteItem& r) {
    for (int field = 1; field <= kFields; ++field) {
      if (record[field].find('\n') == std::string::npos) continue;
      report.heldBack.push_back(quoted(record, r) +
                                " was not taken in: one of its fields holds a line break where "
                                "the data file keeps one line. Its item on the server is left "
                                "as it is.");
      return false;
    }
    return true;
  }

  // A server failure stops the sync; true when this one did.
  bool stops(const Result& sent, bool& stop) {
    if (sent.outcome != Outcome::failed) return false;
    report.stopped = sent.message;
    stop = true;
    return true;
  }
  void refusedNote(const human& record, const Result& sent) {
    report.heldBack.push_back(quoted(record) + " was not sent: " + sent.message +
                              ". It stays here as it is; the next sync tries again.");
  }
  int serverCreates = 0;  // items made on the server

  // Sends the slot as a new item; true when the server took it.
  bool sendNew(const human& record, const std::string& uid, const std::string& serverCopy,
               ItemState& out, bool& stop) {
    const std::string data = codec.toItem(record, uid, serverCopy);
    std::string href;
    std::string etag;
    Result sent = server.create(uid, data, href, etag);
    return tookSent(record, uid, data, sent, href, etag, out, stop);
  }
  bool tookSent(const human& record, const std::string& uid, const std::string& data,
                const Result& sent, const std::string& href, const std::string& etag,
                ItemState& out, bool& stop) {
    if (stops(sent, stop)) return false;
    if (sent.outcome == Outcome::refused) {
      refusedNote(record, sent);
      return false;
    }
    if (!sent.ok()) {
      report.heldBack.push_back(quoted(record) +
                                " was not sent: the server holds another item under its name; "
                                "the next sync tries again.");
      return false;
    }
    ++serverCreates;
    out.uid = uid;
    out.href = href;
    out.etag = etag;
    out.serverHash = contentHash(data);
    out.serverCopy = data;
    noteLocalState(out, record);
    return true;
  }

  void execute() {
    std::vector<ItemState>& items = state.items;
    dropped.assign(items.size(), 0);
    int deletes = 0;
    for (const Action& a : actions) deletes += a.act == Act::deleteLocal ? 1 : 0;
    room = kSlots - count() + deletes;
    // Used slots beyond the count do not exist; the count is the last used.
    Progress progress;
    for (const Action& a : actions) progress.total += a.act == Act::keep ? 0 : 1;
    bool stop = false;
    report.lines.insert(report.lines.end(), mergeLines.begin(), mergeLines.end());
    for (const Action& a : actions) {
      // After a stop, new items the server already took are still noted,
      // so that the next sync knows them.
      if (stop && !(a.act == Act::pushNew && premade.count(a.local) &&
                    premade.at(a.local).created.result.ok())) {
        continue;
      }
      if (options.cancel && options.cancel->load()) {
        report.stopped = "The sync was cancelled; the next sync finishes it.";
        break;
      }
      ItemState* st = a.status >= 0 ? &items[static_cast<std::size_t>(a.status)] : nullptr;
      LocalItem* l = a.local >= 0 ? &local[static_cast<std::size_t>(a.local)] : nullptr;
      RemoteItem* r = a.remote >= 0 ? &remote[static_cast<std::size_t>(a.remote)] : nullptr;
      switch (a.act) {
        case Act::keep:
          // Only an ETag the server rewrote on the same content changes.
          if (st && r && !r->unknown) st->etag = r->etag;
          if (st && r && l && !r->unknown && !r->foreign && st->serverHash != r->hash) {
            // The same content on both sides after both changed (a sync cut
            // short after one side was written).
            st->serverHash = r->hash;
            st->serverCopy = r->data;
            noteLocalState(*st, l->record);
          }
          continue;
        case Act::pullUpdate: {
          human record = pulled(*r, *l, *st);
          if (!canKeep(record, *r)) break;
          st->etag = r->etag;
          st->serverHash = r->hash;
          st->serverCopy = r->data;
          noteLocalState(*st, record);
          report.lines.push_back("fetched " + quoted(record, *r) + " (changed on the server)");
          reducedNote(*r, record);
          slotUpdates.emplace_back(l->slot, std::move(record));
          ++report.fetched;
          break;
        }
        case Act::pushUpdate: {
          const std::string data = codec.toItem(l->record, st->uid, r->data);
          std::string etag;
          Result sent = server.update(r->href, r->etag, data, etag);
          if (stops(sent, stop)) break;
          if (sent.outcome == Outcome::refused) {
            refusedNote(l->record, sent);
            break;
          }
          if (sent.outcome == Outcome::changedMeanwhile || sent.outcome == Outcome::gone) {
            report.heldBack.push_back(quoted(l->record) +
                                      " changed on the server during the sync; the next sync "
                                      "takes both versions in.");
            break;
          }
          st->etag = etag;
          st->serverHash = contentHash(data);
          st->serverCopy = data;
          noteLocalState(*st, l->record);
          if (std::optional<human> moved = codec.afterSend(data, l->record)) {
            noteLocalState(*st, *moved);
            slotUpdates.emplace_back(l->slot, std::move(*moved));
          }
          report.lines.push_back("sent " + quoted(l->record) + " (changed here)");
          if (!r->exact) {
            report.lines.push_back(
                "  merged into its card on the server, which keeps what the "
                "fields cannot hold");
            ++report.merged;
          }
          ++report.sent;
          break;
        }
        case Act::conflict: {
          human theirs = fromRemote(*r, &l->record);
          if (!canKeep(theirs, *r)) break;
          if (!takeRoom(l->record)) break;
          // This machine's version becomes a record of its own, with a
          // stamp of its own.
          human mine = l->record;
          mine[20] = freshStamp();
          mine = asStored(mine);
          ItemState copy;
          if (!sendNew(mine, newUid(), std::string(), copy, stop)) {
            ++room;
            break;
          }
          st->etag = r->etag;
          st->serverHash = r->hash;
          st->serverCopy = r->data;
          noteLocalState(*st, theirs);
          report.lines.push_back("conflict: " + quoted(l->record) +
                                 " was changed here and on the server. Its slot holds the "
                                 "server's version; this machine's version is kept as a " +
                                 noun() + " of its own and sent to the server.");
          slotUpdates.emplace_back(l->slot, std::move(theirs));
          slotAdds.emplace_back(std::move(mine), static_cast<int>(items.size()));
          items.push_back(std::move(copy));
          dropped.push_back(0);
          ++report.conflicts;
          break;
        }
        case Act::pullNew:
        case Act::restoreLocal: {
          human record = fromRemote(*r, nullptr);
          if (!canKeep(record, *r) || !takeRoom(record)) break;
          if (a.act == Act::pullNew) {
            report.lines.push_back("fetched " + quoted(record, *r) + " (new on the server)");
            items.push_back(freshState(r->uid, r, record));
            dropped.push_back(0);
            slotAdds.emplace_back(std::move(record), static_cast<int>(items.size()) - 1);
          } else {
            report.lines.push_back("kept " + quoted(record) +
                                   ": deleted here, but changed on the server since; it is "
                                   "back here");
            st->etag = r->etag;
            st->serverHash = r->hash;
            st->serverCopy = r->data;
            noteLocalState(*st, record);
            slotAdds.emplace_back(std::move(record), a.status);
          }
          reducedNote(*r, slotAdds.back().first);
          ++report.fetched;
          break;
        }
        case Act::pushNew: {
          ItemState fresh;
          if (!stop && !premade.count(a.local))
            sendNewTogether(static_cast<std::size_t>(&a - actions.data()));
          auto made = premade.find(a.local);
          if (made != premade.end()) {
            const Premade& p = made->second;
            if (!tookSent(l->record, p.uid, p.data, p.created.result, p.created.href,
                          p.created.etag, fresh, stop)) {
              break;
            }
          } else {
            // The record's own UID, as its exports carry it, unless an item
            // already goes by it.
            std::string uid = l->uid;
            for (const ItemState& known : items) {
              if (uid.empty() || known.uid == uid) {
                uid = newUid();
                break;
              }
            }
            if (!sendNew(l->record, uid, std::string(), fresh, stop)) break;
          }
          report.lines.push_back("sent " + quoted(l->record) + " (new here)");
          items.push_back(std::move(fresh));
          dropped.push_back(0);
          ++report.sent;
          break;
        }
        case Act::recreateRemote: {
          ItemState again;
          // The server's copy as last seen keeps what the fields cannot hold.
          if (!sendNew(l->record, st->uid, st->serverCopy, again, stop)) break;
          report.lines.push_back("kept " + quoted(l->record) +
                                 ": deleted on the server, but changed here since; it was sent "
                                 "again");
          *st = std::move(again);
          ++report.sent;
          break;
        }
        case Act::link: {
          items.push_back(freshState(r->uid, r, l->record));
          dropped.push_back(0);
          break;
        }
        case Act::mergeFirst: {
          // The same contact on both sides at a first sync: the fields here
          // win, and the server's fill those left empty here.
          human merged = l->record;
          const human& theirs = *r->record;
          for (int field = 1; field < kChecksumField; ++field) {
            if (merged[field].empty()) merged[field] = theirs[field];
          }
          merged = asStored(merged);
          if (!canKeep(merged, *r)) break;
          ItemState s = freshState(r->uid, r, merged);
          if (!codec.sameContent(merged, theirs)) {
            const std::string data = codec.toItem(merged, r->uid, r->data);
            std::string etag;
            Result sent = server.update(r->href, r->etag, data, etag);
            if (stops(sent, stop)) break;
            if (sent.outcome == Outcome::refused) {
              refusedNote(merged, sent);
              break;
            }
            if (!sent.ok()) {
              report.heldBack.push_back(quoted(merged) +
                                        " changed on the server during the sync; the next sync "
                                        "merges it.");
              break;
            }
            s.etag = etag;
            s.serverHash = contentHash(data);
            s.serverCopy = data;
          }
          report.lines.push_back("merged " + quoted(merged) + " (held here and on the server)");
          ++report.merged;
          if (!codec.sameContent(merged, l->record)) slotUpdates.emplace_back(l->slot, merged);
          items.push_back(std::move(s));
          dropped.push_back(0);
          break;
        }
        case Act::mergeFields: {
          const human& merged = mergedRecords[static_cast<std::size_t>(a.merged)];
          if (!canKeep(merged, *r)) break;
          // The server's item takes only the fields changed here, merged
          // into its own copy: what it holds beyond the fields stays.
          if (!codec.sameContent(projection(merged), *r->record)) {
            const std::string data = codec.toItem(merged, st->uid, r->data);
            std::string etag;
            Result sent = server.update(r->href, r->etag, data, etag);
            if (stops(sent, stop)) break;
            if (sent.outcome == Outcome::refused) {
              refusedNote(merged, sent);
              break;
            }
            if (!sent.ok()) {
              report.heldBack.push_back(quoted(merged) +
                                        " changed on the server during the sync; the next sync "
                                        "merges it.");
              break;
            }
            st->etag = etag;
            st->serverHash = contentHash(data);
            st->serverCopy = data;
          } else {
            st->etag = r->etag;
            st->serverHash = r->hash;
            st->serverCopy = r->data;
          }
          noteLocalState(*st, merged);
          report.lines.push_back("merged " + quoted(merged) +
                                 " (changed here and on the server, in different fields)");
          ++report.merged;
          if (slotHash(merged) != l->hash) slotUpdates.emplace_back(l->slot, merged);
          break;
        }
        case Act::deleteLocal:
          report.lines.push_back("deleted here " + quoted(l->record) + " (deleted on the server)");
          slotDeletes.push_back(l->slot);
          dropped[static_cast<std::size_t>(a.status)] = 1;
          ++report.deletedHere;
          break;
        case Act::deleteRemote: {
          Result gone = server.remove(r->href, r->etag);
          if (stops(gone, stop)) break;
          if (gone.outcome == Outcome::refused) {
            report.heldBack.push_back("\"" + nameOfState(*st) +
                                      "\" was not deleted on the server: " + gone.message +
                                      "; the next sync tries again.");
            break;
          }
          if (gone.outcome == Outcome::changedMeanwhile) {
            report.heldBack.push_back("\"" + nameOfState(*st) +
                                      "\" was changed on the server during the sync and not "
                                      "deleted; the next sync takes it back in.");
            break;
          }
          report.lines.push_back("deleted on the server \"" + nameOfState(*st) +
                                 "\" (deleted here)");
          dropped[static_cast<std::size_t>(a.status)] = 1;
          ++report.deletedThere;
          break;
        }
        case Act::dropStatus:
          dropped[static_cast<std::size_t>(a.status)] = 1;
          break;
        case Act::mergeInto:
          mergeCards(a, *st, *l, *r, stop);
          break;
        case Act::addForeign: {
          ItemState s;
          s.uid = r->uid;
          s.href = r->href;
          s.etag = r->etag;
          s.serverHash = r->hash;
          s.foreign = true;
          items.push_back(std::move(s));
          dropped.push_back(0);
          break;
        }
      }
      ++progress.done;
      if (options.progress) options.progress(progress);
    }
  }

  // The kept card with the merged slot's fields and every property of the
  // dropped card as last synced that it does not hold, sent under
  // If-Match; then the dropped card is deleted under If-Match.
  void mergeCards(const Action& a, ItemState& st, const LocalItem& l, const RemoteItem& r,
                  bool& stop) {
    const MergePair& pair = mergePairs[static_cast<std::size_t>(a.merged)];
    ItemState& gone = state.items[static_cast<std::size_t>(pair.dropped)];
    const RemoteItem& dr = remote[static_cast<std::size_t>(pair.droppedRemote)];
    const std::string data =
        codec.withPropertiesOf(codec.toItem(l.record, st.uid, r.data), gone.serverCopy);
    std::string etag = r.etag;
    if (contentHash(data) != r.hash) {
      Result sent = server.update(r.href, r.etag, data, etag);
      if (stops(sent, stop)) return;
      if (sent.outcome == Outcome::refused) {
        refusedNote(l.record, sent);
        return;
      }
      if (!sent.ok()) {
        report.heldBack.push_back(quoted(l.record) +
                                  " changed on the server during the sync; the next sync "
                                  "takes both versions in, and then carries the merge out.");
        return;
      }
      ++report.sent;
      report.lines.push_back("sent " + quoted(l.record) + " (merged here with \"" +
                             nameOfState(state.items[static_cast<std::size_t>(pair.dropped)]) +
                             "\"; its card keeps what both cards held beyond the fields)");
    }
    st.etag = etag;
    st.serverHash = contentHash(data);
    st.serverCopy = data;
    noteLocalState(st, l.record);
    const std::string droppedName = "\"" + nameOfState(gone) + "\"";
    ++report.merged;
    Result removed = server.remove(dr.href, dr.etag);
    if (stops(removed, stop)) return;
    if (removed.outcome == Outcome::refused) {
      report.heldBack.push_back(droppedName + " was not deleted on the server: " + removed.message +
                                "; the next sync tries again.");
      return;
    }
    mergesExecuted.push_back(pair.record);
    if (removed.outcome == Outcome::changedMeanwhile) {
      report.heldBack.push_back(droppedName + " was merged here into " + quoted(l.record) +
                                ", but its card was changed on the server during the sync; it "
                                "was not deleted there, and the next sync takes it back in.");
      return;
    }
    report.lines.push_back("deleted on the server " + droppedName + " (merged here into " +
                           quoted(l.record) + ")");
    dropped[static_cast<std::size_t>(pair.dropped)] = 1;
    ++report.deletedThere;
  }

  std::string nameOfState(const ItemState& st) const {
    std::string uid;
    bool exact = true;
    if (auto record = codec.fromItem(st.serverCopy, uid, exact)) return codec.nameOf(*record);
    return st.uid;
  }

  // The token read before the sync's own writes does not cover them, and a
  // delta from it need not name an item made since and deleted later (an
  // item that was there at the token is always named). So after making
  // items the server is asked again: a token that comes with nothing but
  // what this sync wrote is kept; anything else (another client's change
  // meanwhile) leaves no token, and the next sync lists in full.
  void coverOwnWrites() {
    Listing after;
    Result listed = server.list(newToken, after);
    state.syncToken.clear();
    if (!listed.ok() || after.syncToken.empty()) return;
    std::unordered_map<std::string, const ItemState*> known;
    for (const ItemState& item : state.items) known[hrefKey(item.href)] = &item;
    std::set<std::string> listedKeys;
    for (const ListedItem& item : after.items) {
      const std::string key = hrefKey(item.href);
      auto it = known.find(key);
      // An ETag the server did not give back on a write is asked for
      // anyway by the next sync.
      if (it == known.end() || (!it->second->etag.empty() && it->second->etag != item.etag)) return;
      listedKeys.insert(key);
    }
    if (after.complete) {
      if (listedKeys.size() != known.size()) return;
    } else {
      for (const std::string& href : after.removed) {
        if (known.count(hrefKey(href))) return;
      }
    }
    state.syncToken = after.syncToken;
  }

  void applyToTable() {
    Table& t = table();
    for (auto& [slot, record] : slotUpdates) t.setRecord(slot, record);
    std::sort(slotDeletes.begin(), slotDeletes.end(), std::greater<int>());
    for (int slot : slotDeletes) {
      t.removeSlot(slot, count());
      --count();
    }
    for (auto& [record, item] : slotAdds) {
      // Earlier additions and deletions leave the count at the last used
      // slot; the new one goes after it.
      t.setRecord(count() + 1, record);
      ++count();
    }
    report.changedHere = !slotUpdates.empty() || !slotDeletes.empty() || !slotAdds.empty();
    if (kind == TableKind::contacts && report.changedHere) sortContacts(store);
    std::vector<ItemState> kept;
    kept.reserve(state.items.size());
    for (std::size_t i = 0; i < state.items.size(); ++i) {
      if (!dropped[i]) kept.push_back(std::move(state.items[i]));
    }
    state.items = std::move(kept);
  }
};

}  // namespace

CollectionReport syncCollection(Store& store, TableKind kind, const ItemCodec& codec,
                                ServerStorage& server, CollectionState& state,
                                const SyncOptions& options) {
  Run run(store, kind, codec, server, state, options);
  run.report.what = run.nouns();
  // The count names the last used slot; trailing empty slots are not items.
  while (run.count() > 0 && run.table().isEmpty(run.count())) --run.count();
  run.gatherLocal();
  run.matchLocal();
  run.matchMerges();
  if (!run.gatherRemote()) return run.report;
  if (run.sideEmptied()) return run.report;
  run.decide();
  if (run.deletesNeedConfirming()) {
    if (!run.relistInFull()) return run.report;
    if (run.sideEmptied()) return run.report;
    run.decide();
  }
  run.noteUndelivered();
  run.execute();
  run.applyToTable();
  for (const auto* settled : {&run.mergesSettled, &run.mergesDecided, &run.mergesExecuted})
    run.report.mergesSettled.insert(run.report.mergesSettled.end(), settled->begin(),
                                    settled->end());
  // The token says "everything up to here is known": only a sync that went
  // through may keep it, else the next one would miss what was skipped.
  if (run.report.stopped.empty() && run.report.heldBack.empty()) {
    state.syncToken = run.newToken;
    if (run.serverCreates > 0 && !run.newToken.empty()) run.coverOwnWrites();
  } else {
    state.syncToken.clear();
  }
  return std::move(run.report);
}

}  // namespace almanox::sync
