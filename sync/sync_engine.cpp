#include "sync/sync_engine.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <unordered_map>

#include "store/uid.h"
#include "sync/sync_plan.h"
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

// The words for an item the server did not take: refused (the server's
// reason goes between the two halves), or changed there meanwhile.
struct HeldWords {
  std::string refusedBefore;
  std::string refusedAfter;
  std::string meanwhile;
};

HeldWords notSent(const std::string& name, std::string meanwhile) {
  return {name + " was not sent: ", ". It stays here as it is; the next sync tries again.",
          std::move(meanwhile)};
}

HeldWords notDeleted(const std::string& name, std::string meanwhile) {
  return {name + " was not deleted on the server: ", "; the next sync tries again.",
          std::move(meanwhile)};
}

// The data file's table as a local storage.
class TableStorage : public LocalStorage {
 public:
  TableStorage(Store& store, TableKind kind) : store_(store), kind_(kind) {
    // The count names the last used slot; trailing empty slots are not items.
    while (count() > 0 && table().isEmpty(count())) --count();
  }
  std::vector<LocalRecord> list() override {
    Table& t = table();
    const std::vector<std::string> uids =
        recordUids(t, kind_ == TableKind::contacts ? RecordKind::contact : RecordKind::todo);
    std::vector<LocalRecord> out;
    for (int slot = 1; slot <= std::min(count(), kSlots); ++slot) {
      if (t.isEmpty(slot)) continue;
      out.push_back({slot, uids[static_cast<std::size_t>(slot)], t.record(slot)});
    }
    return out;
  }
  // Used slots beyond the count do not exist; the count is the last used.
  int room() const override { return kSlots - count(); }
  void update(int slot, const human& record) override { table().setRecord(slot, record); }
  void remove(int slot) override {
    table().removeSlot(slot, count());
    --count();
  }
  void create(const human& record) override {
    // Earlier additions and deletions leave the count at the last used
    // slot; the new one goes after it.
    table().setRecord(count() + 1, record);
    ++count();
  }
  void settle() override {
    if (kind_ == TableKind::contacts) sortContacts(store_);
  }

 private:
  Table& table() { return kind_ == TableKind::contacts ? store_.contacts : store_.todos; }
  int& count() { return kind_ == TableKind::contacts ? store_.contactCount : store_.todoCount; }
  int count() const {
    return kind_ == TableKind::contacts ? store_.contactCount : store_.todoCount;
  }
  Store& store_;
  TableKind kind_;
};

// The second half of a sync: the plan's actions carried out, one function
// for each, every answer of the server judged in one place (accepted), and
// then the table's changes made on the local side.
struct Run {
  LocalStorage& here;
  TableKind kind;
  const ItemCodec& codec;
  ServerStorage& server;
  CollectionState& state;
  const SyncOptions& options;
  CollectionReport report;
  Plan plan;

  Run(LocalStorage& h, TableKind k, const ItemCodec& c, ServerStorage& srv, CollectionState& st,
      const SyncOptions& o)
      : here(h), kind(k), codec(c), server(srv), state(st), options(o) {}

  // What the table gets once the server's part is done.
  std::vector<std::pair<int, human>> slotUpdates;
  std::vector<int> slotDeletes;
  std::vector<std::pair<human, int>> slotAdds;  // record, state item to fill in
  std::vector<char> dropped;                    // state items to remove
  int room = 0;                                 // slots free for additions
  bool stop = false;                            // a server failure: nothing more is sent
  std::string newToken;
  bool listingComplete = false;
  int serverCreates = 0;                    // items made on the server
  std::vector<std::size_t> mergesExecuted;  // merges settled by the actions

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

  // --- gather: the listing and the items to fetch, then the plan ---

  // `full`: a complete listing whatever the token, to check a delta.
  bool gather(const LocalPlan& localPlan, bool full) {
    Listing listing;
    if (state.noChangeListing) server.skipChangeListing();
    Result listed = server.list(full ? std::string() : state.syncToken, listing);
    if (!listed.ok()) {
      report.stopped = listed.message;
      return false;
    }
    for (const std::string& why : listing.refused) report.heldBack.push_back(why);
    const ServerView view = serverView(state, listing);
    std::vector<FetchedItem> fetched;
    if (!view.toFetch.empty()) {
      Result got = server.fetch(view.toFetch, fetched);
      if (!got.ok()) {
        report.stopped = got.message;
        return false;
      }
    }
    plan = sync::plan({kind, codec, state, options}, localPlan, view, std::move(fetched));
    // A sync token is kept only once the sync has gone through.
    newToken = listing.syncToken;
    listingComplete = listing.complete;
    state.noChangeListing = listing.noChangeListing;
    return true;
  }

  // --- the one failure path ---

  void hold(std::string why) { report.heldBack.push_back(std::move(why)); }

  // Whether the server took a write. A failure stops the sync; one item
  // refused, or changed there meanwhile, is held back and the others go on.
  bool accepted(const Result& sent, const HeldWords& words) {
    switch (sent.outcome) {
      case Outcome::done:
        return true;
      case Outcome::failed:
        report.stopped = sent.message;
        stop = true;
        return false;
      case Outcome::refused:
        hold(words.refusedBefore + sent.message + words.refusedAfter);
        return false;
      case Outcome::changedMeanwhile:
      case Outcome::gone:
        hold(words.meanwhile);
        return false;
    }
    return false;
  }

  bool takeRoom(const human& record) {
    if (room > 0) {
      --room;
      return true;
    }
    hold(quoted(record) + " was not taken in: all " + std::to_string(kSlots) + " " + nouns() +
         " slots are used.");
    return false;
  }

  // Whether the data file can keep `record` as it is; else it is held
  // back, named, and the other items go on (the file would refuse to be
  // written at all with it).
  bool canKeep(const human& record, const RemoteItem& r) {
    for (int field = 1; field <= kFields; ++field) {
      if (record[field].find('\n') == std::string::npos) continue;
      hold(quoted(record, r) +
           " was not taken in: one of its fields holds a line break where the data file keeps "
           "one line. Its item on the server is left as it is.");
      return false;
    }
    return true;
  }

  // --- what the actions share ---

  void noteLocalState(ItemState& s, const human& stored) const {
    s.localHash = slotHash(stored);
    s.stampHash = textHash(stored[20]);
    s.nameHash = textHash(codec.nameKey(stored));
  }

  ItemState freshState(const std::string& uid, const RemoteItem* r, const human& stored) const {
    ItemState s;
    s.uid = uid;
    if (r) takeServerSide(s, *r);
    noteLocalState(s, stored);
    return s;
  }

  // The state item now knows the server's item as listed and fetched.
  static void takeServerSide(ItemState& s, const RemoteItem& r) {
    s.href = r.href;
    s.etag = r.etag;
    s.serverHash = r.hash;
    s.serverCopy = r.data;
  }
  // ... or as just written.
  static void takeWritten(ItemState& s, const std::string& etag, const std::string& data) {
    s.etag = etag;
    s.serverHash = contentHash(data);
    s.serverCopy = data;
  }

  void addState(ItemState s) {
    state.items.push_back(std::move(s));
    dropped.push_back(0);
  }

  // A server item as it goes into a slot. A stamp the item does not carry
  // is kept from the slot it replaces.
  int intakes = 0;
  std::string freshStamp() { return options.intakeStamp + " #" + std::to_string(++intakes); }

  human fromRemote(const RemoteItem& r, const human* replaced) {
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
  human pulled(const RemoteItem& r, const LocalItem& l, const ItemState& st) {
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
    for (std::size_t i = from; i < plan.actions.size() && batch.size() < kSendTogether; ++i) {
      const Action& a = plan.actions[i];
      if (a.act != Act::pushNew || premade.count(a.local)) continue;
      const LocalItem& l = (*plan.local)[static_cast<std::size_t>(a.local)];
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

  // A new item the server was asked to make; true when it took it.
  bool tookSent(const human& record, const std::string& uid, const std::string& data,
                const Result& sent, const std::string& href, const std::string& etag,
                ItemState& out) {
    if (!accepted(sent, notSent(quoted(record), quoted(record) +
                                                    " was not sent: the server holds another "
                                                    "item under its name; the next sync tries "
                                                    "again."))) {
      return false;
    }
    ++serverCreates;
    out.uid = uid;
    out.href = href;
    takeWritten(out, etag, data);
    noteLocalState(out, record);
    return true;
  }

  // Sends the slot as a new item; true when the server took it.
  bool sendNew(const human& record, const std::string& uid, const std::string& serverCopy,
               ItemState& out) {
    const std::string data = codec.toItem(record, uid, serverCopy);
    std::string href;
    std::string etag;
    Result sent = server.create(uid, data, href, etag);
    return tookSent(record, uid, data, sent, href, etag, out);
  }

  // --- the actions, one function each ---

  ItemState& stateOf(const Action& a) { return state.items[static_cast<std::size_t>(a.status)]; }
  const LocalItem& localOf(const Action& a) {
    return (*plan.local)[static_cast<std::size_t>(a.local)];
  }
  RemoteItem& remoteOf(const Action& a) { return plan.remote[static_cast<std::size_t>(a.remote)]; }

  void keep(const Action& a) {
    ItemState* st = a.status >= 0 ? &stateOf(a) : nullptr;
    const LocalItem* l = a.local >= 0 ? &localOf(a) : nullptr;
    RemoteItem* r = a.remote >= 0 ? &remoteOf(a) : nullptr;
    // Only an ETag the server rewrote on the same content changes.
    if (st && r && !r->unknown) st->etag = r->etag;
    if (st && r && l && !r->unknown && !r->foreign && st->serverHash != r->hash) {
      // The same content on both sides after both changed (a sync cut
      // short after one side was written).
      st->serverHash = r->hash;
      st->serverCopy = r->data;
      noteLocalState(*st, l->record);
    }
  }

  void pullUpdate(const Action& a) {
    ItemState& st = stateOf(a);
    const LocalItem& l = localOf(a);
    const RemoteItem& r = remoteOf(a);
    human record = pulled(r, l, st);
    if (!canKeep(record, r)) return;
    st.etag = r.etag;
    st.serverHash = r.hash;
    st.serverCopy = r.data;
    noteLocalState(st, record);
    report.lines.push_back("fetched " + quoted(record, r) + " (changed on the server)");
    reducedNote(r, record);
    slotUpdates.emplace_back(l.slot, std::move(record));
    ++report.fetched;
  }

  void pushUpdate(const Action& a) {
    ItemState& st = stateOf(a);
    const LocalItem& l = localOf(a);
    const RemoteItem& r = remoteOf(a);
    const std::string data = codec.toItem(l.record, st.uid, r.data);
    std::string etag;
    Result sent = server.update(r.href, r.etag, data, etag);
    if (!accepted(sent, notSent(quoted(l.record), quoted(l.record) +
                                                      " changed on the server during the sync; "
                                                      "the next sync takes both versions in."))) {
      return;
    }
    takeWritten(st, etag, data);
    noteLocalState(st, l.record);
    if (std::optional<human> moved = codec.afterSend(data, l.record)) {
      noteLocalState(st, *moved);
      slotUpdates.emplace_back(l.slot, std::move(*moved));
    }
    report.lines.push_back("sent " + quoted(l.record) + " (changed here)");
    if (!r.exact) {
      report.lines.push_back(
          "  merged into its card on the server, which keeps what the "
          "fields cannot hold");
      ++report.merged;
    }
    ++report.sent;
  }

  void conflict(const Action& a) {
    const LocalItem& l = localOf(a);
    const RemoteItem& r = remoteOf(a);
    human theirs = fromRemote(r, &l.record);
    if (!canKeep(theirs, r)) return;
    if (!takeRoom(l.record)) return;
    // This machine's version becomes a record of its own, with a stamp of
    // its own.
    human mine = l.record;
    mine[20] = freshStamp();
    mine = asStored(mine);
    ItemState copy;
    if (!sendNew(mine, newUid(), std::string(), copy)) {
      ++room;
      return;
    }
    ItemState& st = stateOf(a);
    st.etag = r.etag;
    st.serverHash = r.hash;
    st.serverCopy = r.data;
    noteLocalState(st, theirs);
    report.lines.push_back("conflict: " + quoted(l.record) +
                           " was changed here and on the server. Its slot holds the server's "
                           "version; this machine's version is kept as a " +
                           noun() + " of its own and sent to the server.");
    slotUpdates.emplace_back(l.slot, std::move(theirs));
    slotAdds.emplace_back(std::move(mine), static_cast<int>(state.items.size()));
    addState(std::move(copy));
    ++report.conflicts;
  }

  void pullNew(const Action& a) {
    const RemoteItem& r = remoteOf(a);
    human record = fromRemote(r, nullptr);
    if (!canKeep(record, r) || !takeRoom(record)) return;
    report.lines.push_back("fetched " + quoted(record, r) + " (new on the server)");
    addState(freshState(r.uid, &r, record));
    slotAdds.emplace_back(std::move(record), static_cast<int>(state.items.size()) - 1);
    reducedNote(r, slotAdds.back().first);
    ++report.fetched;
  }

  void restoreLocal(const Action& a) {
    const RemoteItem& r = remoteOf(a);
    human record = fromRemote(r, nullptr);
    if (!canKeep(record, r) || !takeRoom(record)) return;
    report.lines.push_back("kept " + quoted(record) +
                           ": deleted here, but changed on the server since; it is back here");
    ItemState& st = stateOf(a);
    st.etag = r.etag;
    st.serverHash = r.hash;
    st.serverCopy = r.data;
    noteLocalState(st, record);
    slotAdds.emplace_back(std::move(record), a.status);
    reducedNote(r, slotAdds.back().first);
    ++report.fetched;
  }

  void pushNew(const Action& a, std::size_t index) {
    const LocalItem& l = localOf(a);
    ItemState fresh;
    if (!stop && !premade.count(a.local)) sendNewTogether(index);
    auto made = premade.find(a.local);
    if (made != premade.end()) {
      const Premade& p = made->second;
      if (!tookSent(l.record, p.uid, p.data, p.created.result, p.created.href, p.created.etag,
                    fresh)) {
        return;
      }
    } else {
      // The record's own UID, as its exports carry it, unless an item
      // already goes by it.
      std::string uid = l.uid;
      for (const ItemState& known : state.items) {
        if (uid.empty() || known.uid == uid) {
          uid = newUid();
          break;
        }
      }
      if (!sendNew(l.record, uid, std::string(), fresh)) return;
    }
    report.lines.push_back("sent " + quoted(l.record) + " (new here)");
    addState(std::move(fresh));
    ++report.sent;
  }

  void recreateRemote(const Action& a) {
    ItemState& st = stateOf(a);
    const LocalItem& l = localOf(a);
    ItemState again;
    // The server's copy as last seen keeps what the fields cannot hold.
    if (!sendNew(l.record, st.uid, st.serverCopy, again)) return;
    report.lines.push_back("kept " + quoted(l.record) +
                           ": deleted on the server, but changed here since; it was sent again");
    st = std::move(again);
    ++report.sent;
  }

  void link(const Action& a) {
    const RemoteItem& r = remoteOf(a);
    addState(freshState(r.uid, &r, localOf(a).record));
  }

  // The server's item takes `merged`, unless it holds it already; false
  // when it did not take it.
  bool sendMerged(const human& merged, const std::string& uid, const RemoteItem& r, ItemState& st) {
    const std::string data = codec.toItem(merged, uid, r.data);
    std::string etag;
    Result sent = server.update(r.href, r.etag, data, etag);
    if (!accepted(sent, notSent(quoted(merged), quoted(merged) +
                                                    " changed on the server during the sync; "
                                                    "the next sync merges it."))) {
      return false;
    }
    takeWritten(st, etag, data);
    return true;
  }

  void mergeFirst(const Action& a) {
    const LocalItem& l = localOf(a);
    const RemoteItem& r = remoteOf(a);
    // The same contact on both sides at a first sync: the fields here win,
    // and the server's fill those left empty here.
    human merged = l.record;
    const human& theirs = *r.record;
    for (int field = 1; field < kChecksumField; ++field) {
      if (merged[field].empty()) merged[field] = theirs[field];
    }
    merged = asStored(merged);
    if (!canKeep(merged, r)) return;
    ItemState s = freshState(r.uid, &r, merged);
    if (!codec.sameContent(merged, theirs) && !sendMerged(merged, r.uid, r, s)) return;
    report.lines.push_back("merged " + quoted(merged) + " (held here and on the server)");
    ++report.merged;
    if (!codec.sameContent(merged, l.record)) slotUpdates.emplace_back(l.slot, merged);
    addState(std::move(s));
  }

  void mergeFields(const Action& a) {
    ItemState& st = stateOf(a);
    const LocalItem& l = localOf(a);
    const RemoteItem& r = remoteOf(a);
    const human& merged = plan.mergedRecords[static_cast<std::size_t>(a.merged)];
    if (!canKeep(merged, r)) return;
    // The server's item takes only the fields changed here, merged into
    // its own copy: what it holds beyond the fields stays.
    if (!codec.sameContent(projection(codec, merged), *r.record)) {
      if (!sendMerged(merged, st.uid, r, st)) return;
    } else {
      st.etag = r.etag;
      st.serverHash = r.hash;
      st.serverCopy = r.data;
    }
    noteLocalState(st, merged);
    report.lines.push_back("merged " + quoted(merged) +
                           " (changed here and on the server, in different fields)");
    ++report.merged;
    if (slotHash(merged) != l.hash) slotUpdates.emplace_back(l.slot, merged);
  }

  void deleteLocal(const Action& a) {
    const LocalItem& l = localOf(a);
    report.lines.push_back("deleted here " + quoted(l.record) + " (deleted on the server)");
    slotDeletes.push_back(l.slot);
    dropped[static_cast<std::size_t>(a.status)] = 1;
    ++report.deletedHere;
  }

  void deleteRemote(const Action& a) {
    const ItemState& st = stateOf(a);
    const RemoteItem& r = remoteOf(a);
    const std::string name = "\"" + nameOfState(codec, st) + "\"";
    Result gone = server.remove(r.href, r.etag);
    // Gone already is what was asked for.
    if (gone.outcome == Outcome::gone) gone = {};
    if (!accepted(gone, notDeleted(name, name + " was changed on the server during the sync and "
                                                "not deleted; the next sync takes it back in."))) {
      return;
    }
    report.lines.push_back("deleted on the server " + name + " (deleted here)");
    dropped[static_cast<std::size_t>(a.status)] = 1;
    ++report.deletedThere;
  }

  void dropStatus(const Action& a) { dropped[static_cast<std::size_t>(a.status)] = 1; }

  void addForeign(const Action& a) {
    const RemoteItem& r = remoteOf(a);
    ItemState s;
    s.uid = r.uid;
    s.href = r.href;
    s.etag = r.etag;
    s.serverHash = r.hash;
    s.foreign = true;
    addState(std::move(s));
  }

  // The kept card with the merged slot's fields and every property of the
  // dropped card as last synced that it does not hold, sent under
  // If-Match; then the dropped card is deleted under If-Match.
  void mergeInto(const Action& a) {
    ItemState& st = stateOf(a);
    const LocalItem& l = localOf(a);
    const RemoteItem& r = remoteOf(a);
    const MergePair& pair = plan.mergePairs[static_cast<std::size_t>(a.merged)];
    ItemState& gone = state.items[static_cast<std::size_t>(pair.dropped)];
    const RemoteItem& dr = plan.remote[static_cast<std::size_t>(pair.droppedRemote)];
    const std::string data =
        codec.withPropertiesOf(codec.toItem(l.record, st.uid, r.data), gone.serverCopy);
    std::string etag = r.etag;
    if (contentHash(data) != r.hash) {
      Result sent = server.update(r.href, r.etag, data, etag);
      if (!accepted(sent, notSent(quoted(l.record),
                                  quoted(l.record) +
                                      " changed on the server during the sync; the next sync "
                                      "takes both versions in, and then carries the merge "
                                      "out."))) {
        return;
      }
      ++report.sent;
      report.lines.push_back("sent " + quoted(l.record) + " (merged here with \"" +
                             nameOfState(codec, gone) +
                             "\"; its card keeps what both cards held beyond the fields)");
    }
    takeWritten(st, etag, data);
    noteLocalState(st, l.record);
    const std::string droppedName = "\"" + nameOfState(codec, gone) + "\"";
    ++report.merged;
    Result removed = server.remove(dr.href, dr.etag);
    if (removed.outcome == Outcome::gone) removed = {};
    // Changed there meanwhile, the dropped card stays, and comes back here
    // as a contact of its own: the merge has nothing more to do.
    if (removed.outcome == Outcome::changedMeanwhile) mergesExecuted.push_back(pair.record);
    if (!accepted(removed, notDeleted(droppedName,
                                      droppedName + " was merged here into " + quoted(l.record) +
                                          ", but its card was changed on the server during the "
                                          "sync; it was not deleted there, and the next sync "
                                          "takes it back in."))) {
      return;
    }
    mergesExecuted.push_back(pair.record);
    report.lines.push_back("deleted on the server " + droppedName + " (merged here into " +
                           quoted(l.record) + ")");
    dropped[static_cast<std::size_t>(pair.dropped)] = 1;
    ++report.deletedThere;
  }

  void carryOut(const Action& a, std::size_t index) {
    switch (a.act) {
      case Act::keep:
        return keep(a);
      case Act::pullUpdate:
        return pullUpdate(a);
      case Act::pushUpdate:
        return pushUpdate(a);
      case Act::conflict:
        return conflict(a);
      case Act::pullNew:
        return pullNew(a);
      case Act::restoreLocal:
        return restoreLocal(a);
      case Act::pushNew:
        return pushNew(a, index);
      case Act::recreateRemote:
        return recreateRemote(a);
      case Act::link:
        return link(a);
      case Act::mergeFirst:
        return mergeFirst(a);
      case Act::mergeFields:
        return mergeFields(a);
      case Act::deleteLocal:
        return deleteLocal(a);
      case Act::deleteRemote:
        return deleteRemote(a);
      case Act::dropStatus:
        return dropStatus(a);
      case Act::mergeInto:
        return mergeInto(a);
      case Act::addForeign:
        return addForeign(a);
    }
  }

  void execute() {
    dropped.assign(state.items.size(), 0);
    int deletes = 0;
    for (const Action& a : plan.actions) deletes += a.act == Act::deleteLocal ? 1 : 0;
    room = here.room() + deletes;
    Progress progress;
    for (const Action& a : plan.actions) progress.total += a.act == Act::keep ? 0 : 1;
    report.lines.insert(report.lines.end(), plan.mergeLines.begin(), plan.mergeLines.end());
    for (std::size_t i = 0; i < plan.actions.size(); ++i) {
      const Action& a = plan.actions[i];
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
      carryOut(a, i);
      if (a.act == Act::keep) continue;
      ++progress.done;
      if (options.progress) options.progress(progress);
    }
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

  void applyHere() {
    for (auto& [slot, record] : slotUpdates) here.update(slot, record);
    std::sort(slotDeletes.begin(), slotDeletes.end(), std::greater<int>());
    for (int slot : slotDeletes) here.remove(slot);
    for (auto& [record, item] : slotAdds) here.create(record);
    report.changedHere = !slotUpdates.empty() || !slotDeletes.empty() || !slotAdds.empty();
    if (report.changedHere) here.settle();
    std::vector<ItemState> kept;
    kept.reserve(state.items.size());
    for (std::size_t i = 0; i < state.items.size(); ++i) {
      if (!dropped[i]) kept.push_back(std::move(state.items[i]));
    }
    state.items = std::move(kept);
  }

  void sync() {
    report.what = nouns();
    const LocalPlan localPlan = planLocal({kind, codec, state, options}, here.list());
    report.lines = localPlan.lines;
    if (!gather(localPlan, false) || stopsOnPlan()) return;
    if (plan.confirmDeletes && (!gather(localPlan, true) || stopsOnPlan())) return;
    report.heldBack.insert(report.heldBack.end(), plan.heldBack.begin(), plan.heldBack.end());
    execute();
    applyHere();
    auto settled = [&](const std::vector<std::size_t>& merges) {
      report.mergesSettled.insert(report.mergesSettled.end(), merges.begin(), merges.end());
    };
    settled(localPlan.mergesSettled);
    settled(plan.mergesDecided);
    settled(mergesExecuted);
    // The token says "everything up to here is known": only a sync that went
    // through may keep it, else the next one would miss what was skipped.
    if (report.stopped.empty() && report.heldBack.empty()) {
      state.syncToken = newToken;
      if (serverCreates > 0 && !newToken.empty()) coverOwnWrites();
    } else {
      state.syncToken.clear();
    }
  }

  bool stopsOnPlan() {
    if (plan.stopped.empty()) return false;
    report.stopped = plan.stopped;
    report.sideEmptied = plan.sideEmptied;
    return true;
  }
};

}  // namespace

CollectionReport syncCollection(LocalStorage& here, TableKind kind, const ItemCodec& codec,
                                ServerStorage& server, CollectionState& state,
                                const SyncOptions& options) {
  Run run(here, kind, codec, server, state, options);
  run.sync();
  return std::move(run.report);
}

CollectionReport syncCollection(Store& store, TableKind kind, const ItemCodec& codec,
                                ServerStorage& server, CollectionState& state,
                                const SyncOptions& options) {
  TableStorage here(store, kind);
  return syncCollection(here, kind, codec, server, state, options);
}

}  // namespace almanox::sync
