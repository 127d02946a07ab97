#include "sync/sync_plan.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <unordered_map>

#include "online/dav_http.h"

namespace almanox::sync {

std::string hrefKey(const std::string& href) {
  return dav::decodedPath(
      dav::pathOf(href.rfind("http", 0) == 0
                      ? href
                      : "http://h" + (href.empty() || href[0] != '/' ? "/" + href : href)));
}

std::string nameOfState(const ItemCodec& codec, const ItemState& st) {
  std::string uid;
  bool exact = true;
  if (auto record = codec.fromItem(st.serverCopy, uid, exact)) return codec.nameOf(*record);
  return st.uid;
}

// A birthday that makes no date, say, does not travel; comparing what does
// tells whether the server already holds this slot.
human projection(const ItemCodec& codec, const human& slot) {
  std::string uid;
  bool exact = true;
  std::optional<human> back = codec.fromItem(codec.toItem(slot, "x", std::string()), uid, exact);
  return back ? *back : slot;
}

namespace {

// More deletions here than this, decided on a delta of the server's
// collection, are first checked against a full listing.
constexpr int kDeletesWithoutFullListing = 5;

bool holdsToDo(const std::string& data) {
  std::string upper(data.size(), ' ');
  std::transform(data.begin(), data.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper.find("BEGIN:VTODO") != std::string::npos;
}

// The SUMMARY line's text as the item has it, for naming what could not be
// read.
std::string summaryOf(const std::string& data) {
  const std::size_t at = data.find("\nSUMMARY");
  if (at == std::string::npos) return {};
  const std::size_t colon = data.find(':', at);
  if (colon == std::string::npos) return {};
  std::string text = data.substr(colon + 1, data.find('\n', colon) - colon - 1);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

std::string mergedName(const ItemCodec& codec, const std::string& last, const std::string& first) {
  human h;
  h[1] = last;
  h[2] = first;
  return codec.nameOf(h);
}

const char* nounsOf(TableKind kind) { return kind == TableKind::contacts ? "contacts" : "to-dos"; }

// Finds each slot's item again: by its content, else by its registration
// stamp and name, else by one of them when only one item has it.
void matchLocal(const PlanInputs& in, std::vector<LocalItem>& local) {
  const std::vector<ItemState>& items = in.state.items;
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
      keys[l] = keyOf(textHash(local[l].record[20]), textHash(in.codec.nameKey(local[l].record)));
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

// Finds the two sides of each merge made here: by registration stamp and
// name, else by the stamp alone when only one has it.
void matchMerges(const PlanInputs& in, std::vector<LocalItem>& local, LocalPlan& out) {
  if (in.kind != TableKind::contacts) return;
  const std::vector<ItemState>& items = in.state.items;
  std::vector<int> localOf(items.size(), -1);
  for (std::size_t l = 0; l < local.size(); ++l) {
    if (local[l].status >= 0)
      localOf[static_cast<std::size_t>(local[l].status)] = static_cast<int>(l);
  }
  for (std::size_t m = 0; m < in.options.merges.size(); ++m) {
    const MergeRecord& rec = in.options.merges[m];
    human droppedKey;
    droppedKey[1] = rec.droppedLast;
    droppedKey[2] = rec.droppedFirst;
    const std::string stampHash = textHash(rec.droppedStamp);
    const std::string nameHash = textHash(in.codec.nameKey(droppedKey));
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
    const std::string names = "\"" + mergedName(in.codec, rec.droppedLast, rec.droppedFirst) +
                              "\" merged into \"" +
                              mergedName(in.codec, rec.keptLast, rec.keptFirst) + "\"";
    if (rec.droppedStamp.empty() || dropped < 0 || kept < 0 ||
        (localOf[static_cast<std::size_t>(dropped)] >= 0 &&
         localOf[static_cast<std::size_t>(dropped)] != kept)) {
      out.lines.push_back("the merge of " + names +
                          " was left aside: the two contacts are not both found among "
                          "those synced and those here; nothing was done on the server "
                          "for it.");
      out.mergesSettled.push_back(m);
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
      out.mergesSettled.push_back(m);
      continue;
    }
    out.mergePairs.push_back({m, dropped, kept, -1});
  }
}

// The decisions over one listing. Every member but `plan` is an input.
class Planner {
 public:
  Planner(const PlanInputs& in, const LocalPlan& localPlan) : in_(in), local(*localPlan.local) {
    plan_.local = localPlan.local;
    plan_.mergePairs = localPlan.mergePairs;
  }

  Plan run(const ServerView& view, std::vector<FetchedItem> fetched) {
    gatherRemote(view, std::move(fetched));
    if (sideEmptied()) return std::move(plan_);
    decide();
    plan_.confirmDeletes = deletesNeedConfirming(view.complete);
    noteUndelivered();
    return std::move(plan_);
  }

 private:
  const PlanInputs& in_;
  Plan plan_;
  const std::vector<LocalItem>& local;
  std::vector<RemoteItem>& remote = plan_.remote;
  std::vector<Action>& actions = plan_.actions;
  // The slot of local item `l` as its item carries it, worked out once.
  std::vector<std::optional<human>> projections;

  void gatherRemote(const ServerView& view, std::vector<FetchedItem> fetched) {
    const std::vector<ItemState>& items = in_.state.items;
    std::unordered_map<std::string, std::size_t> fetchedByKey;
    for (std::size_t f = 0; f < fetched.size(); ++f) fetchedByKey[hrefKey(fetched[f].href)] = f;
    std::unordered_map<std::string, char> asked;
    for (const std::string& href : view.toFetch) asked[hrefKey(href)] = 1;

    for (const auto& [key, item] : view.items) {
      RemoteItem r;
      r.href = item.href;
      r.etag = item.etag;
      auto st = view.known.find(key);
      r.status = st == view.known.end() ? -1 : st->second;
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
          r.record = in_.codec.fromItem(r.data, r.uid, r.exact);
          r.foreign = !r.record;
          // A to-do that cannot be read is not an event to leave alone: it
          // is held back and named at every sync until it can be read.
          if (r.foreign && in_.kind == TableKind::todos && holdsToDo(r.data)) {
            r.unknown = true;
            r.unreadable = true;
          }
        }
      } else {
        r.hash = known->serverHash;
        r.data = known->serverCopy;
        r.foreign = known->foreign;
        if (!r.foreign) r.record = in_.codec.fromItem(r.data, r.uid, r.exact);
      }
      if (known && r.uid.empty()) r.uid = known->uid;
      if (r.uid.empty()) r.uid = "href:" + key;
      remote.push_back(std::move(r));
    }
  }

  const human& projectionOf(int l) {
    projections.resize(local.size());
    std::optional<human>& p = projections[static_cast<std::size_t>(l)];
    if (!p) p = projection(in_.codec, local[static_cast<std::size_t>(l)].record);
    return *p;
  }
  bool holdsSlot(int l, const human& item) {
    const human& slot = local[static_cast<std::size_t>(l)].record;
    return in_.codec.sameContent(slot, item) || in_.codec.sameContent(projectionOf(l), item);
  }

  bool sideEmptied() {
    int synced = 0;
    for (const ItemState& item : in_.state.items) synced += item.foreign ? 0 : 1;
    if (synced == 0 || in_.options.allowEmptySide) return false;
    int remoteItems = 0;
    for (const RemoteItem& r : remote) remoteItems += r.foreign ? 0 : 1;
    if (local.empty()) {
      plan_.sideEmptied = true;
      plan_.stopped = std::to_string(synced) + " " + nounsOf(in_.kind) +
                      " were synced last time, and there are none here now. Nothing was "
                      "deleted on the server. If they were meant to go, sync again and say "
                      "to go on (almanox-cli sync --allow-empty).";
      return true;
    }
    if (remoteItems == 0) {
      plan_.sideEmptied = true;
      plan_.stopped = std::to_string(synced) + " " + nounsOf(in_.kind) +
                      " were synced last time, and the server's collection " + in_.state.url +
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
  bool deletesNeedConfirming(bool listingComplete) const {
    if (listingComplete) return false;
    int deletes = 0;
    int synced = 0;
    for (const Action& a : actions) deletes += a.act == Act::deleteLocal ? 1 : 0;
    for (const LocalItem& l : local) synced += l.status >= 0 ? 1 : 0;
    return deletes > kDeletesWithoutFullListing || (deletes > 0 && deletes == synced);
  }

  // Listed, but not delivered when asked for (the server's next answer may
  // hold it), or delivered in a form that cannot be read. Nothing is
  // decided on it, and the sync does not count as done.
  void noteUndelivered() {
    for (const RemoteItem& r : remote) {
      if (!r.unknown) continue;
      std::string name =
          r.status >= 0
              ? nameOfState(in_.codec, in_.state.items[static_cast<std::size_t>(r.status)])
              : std::string();
      if (r.unreadable && name.empty()) name = summaryOf(r.data);
      if (name.empty()) name = r.href.substr(r.href.find_last_of('/') + 1);
      plan_.heldBack.push_back(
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
  std::optional<human> fieldMerge(int l, const RemoteItem& r, const ItemState& st) {
    if (st.serverCopy.empty() || !r.record) return std::nullopt;
    std::string uid;
    bool exact = true;
    const std::optional<human> base = in_.codec.fromItem(st.serverCopy, uid, exact);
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
    if (in_.kind == TableKind::contacts) merged[kChecksumField] = recordChecksum(merged);
    return merged;
  }

  // After the items' own decisions: a merge's dropped card is deleted by
  // the kept card's action, once that card holds what the dropped one held.
  void decideMerges(const std::vector<int>& remoteOf) {
    for (std::size_t p = 0; p < plan_.mergePairs.size(); ++p) {
      MergePair& pair = plan_.mergePairs[p];
      const MergeRecord& rec = in_.options.merges[pair.record];
      const std::string droppedName =
          "\"" + mergedName(in_.codec, rec.droppedLast, rec.droppedFirst) + "\"";
      const std::string keptName = "\"" + mergedName(in_.codec, rec.keptLast, rec.keptFirst) + "\"";
      Action& gone = actions[static_cast<std::size_t>(pair.dropped)];
      pair.droppedRemote = remoteOf[static_cast<std::size_t>(pair.dropped)];
      if (pair.droppedRemote < 0) {
        plan_.mergesDecided.push_back(pair.record);  // already gone from the server
        continue;
      }
      const RemoteItem& dr = remote[static_cast<std::size_t>(pair.droppedRemote)];
      if (dr.unknown) continue;  // asked again next time
      if (gone.act != Act::deleteRemote) {
        // Changed on the server since: kept there, and taken back here.
        plan_.mergeLines.push_back(droppedName + " was merged here into " + keptName +
                                   ", but its card was changed on the server since; it was not "
                                   "deleted there, and is back here as a contact of its own.");
        plan_.mergesDecided.push_back(pair.record);
        continue;
      }
      const int keptStatus = local[static_cast<std::size_t>(pair.kept)].status;
      Action& keep = actions[static_cast<std::size_t>(keptStatus)];
      if ((keep.act != Act::keep && keep.act != Act::pushUpdate) || keep.remote < 0 ||
          remote[static_cast<std::size_t>(keep.remote)].unknown) {
        // The kept card changed on the server too, or is not there: its
        // own rules first; the dropped card waits for the next sync.
        gone.act = Act::keep;
        plan_.mergeLines.push_back("the merge of " + droppedName + " into " + keptName +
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
    const std::vector<ItemState>& items = in_.state.items;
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
            a.merged = static_cast<int>(plan_.mergedRecords.size());
            plan_.mergedRecords.push_back(std::move(*merged));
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
          if (byContent ? holdsSlot(l, theirs) : in_.codec.samePerson(ours, theirs)) {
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
};

}  // namespace

LocalPlan planLocal(const PlanInputs& in, std::vector<LocalRecord> records) {
  std::vector<LocalItem> local;
  local.reserve(records.size());
  for (LocalRecord& record : records) {
    LocalItem item;
    item.slot = record.slot;
    item.uid = std::move(record.uid);
    item.record = std::move(record.record);
    item.hash = slotHash(item.record);
    local.push_back(std::move(item));
  }
  matchLocal(in, local);
  LocalPlan out;
  matchMerges(in, local, out);
  out.local = std::make_shared<const std::vector<LocalItem>>(std::move(local));
  return out;
}

ServerView serverView(const CollectionState& state, const Listing& listing) {
  ServerView view;
  view.complete = listing.complete;
  for (std::size_t i = 0; i < state.items.size(); ++i)
    view.known[hrefKey(state.items[i].href)] = static_cast<int>(i);
  if (!listing.complete) {
    for (const ItemState& item : state.items)
      view.items[hrefKey(item.href)] = {item.href, item.etag};
    for (const std::string& href : listing.removed) view.items.erase(hrefKey(href));
  }
  for (const ListedItem& item : listing.items) view.items[hrefKey(item.href)] = item;
  for (const auto& [key, item] : view.items) {
    auto it = view.known.find(key);
    if (it == view.known.end() ||
        state.items[static_cast<std::size_t>(it->second)].etag != item.etag || item.etag.empty()) {
      view.toFetch.push_back(item.href);
    }
  }
  return view;
}

Plan plan(const PlanInputs& in, const LocalPlan& localPlan, const ServerView& view,
          std::vector<FetchedItem> fetched) {
  return Planner(in, localPlan).run(view, std::move(fetched));
}

}  // namespace almanox::sync
