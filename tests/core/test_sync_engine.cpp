// The sync algorithm on its own, against a server kept in memory: the
// safety rules one by one, then random sequences of creates, edits,
// deletes, rewritten ETags, syncs cut short and syncs on two organisers,
// checked after every round against what must hold (nothing lost, nothing
// doubled, both organisers and the server the same).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "online/sync_codecs.h"
#include "online/sync_engine.h"
#include "online/sync_state.h"
#include "support.h"

namespace almanox::sync {
namespace {

// A collection in memory with ETags, If-Match and sync tokens; it can fail
// every write after a number of them, and rewrite ETags at will.
class MemoryServer : public ServerStorage {
 public:
  struct Item {
    std::string etag;
    std::string data;
  };
  std::map<std::string, Item> items;
  int writesLeft = -1;  // -1: never fails
  int requests = 0;
  bool tokens = true;

  std::string put(const std::string& href, const std::string& data) {
    Item& item = items[href];
    item.data = data;
    item.etag = "\"" + std::to_string(++serial_) + "\"";
    log_.push_back(href);
    return item.etag;
  }
  void erase(std::string href) {
    items.erase(href);
    log_.push_back(std::move(href));
  }
  void rewriteEtag(const std::string& href) { put(href, items.at(href).data); }

  Result list(const std::string& since, Listing& out) override {
    ++requests;
    out = Listing{};
    const std::size_t from = since.empty() || !tokens ? 0 : std::stoul(since);
    out.complete = since.empty() || !tokens;
    if (out.complete) {
      for (auto& [href, item] : items) out.items.push_back({href, item.etag});
    } else {
      std::set<std::string> seen;
      for (std::size_t i = from; i < log_.size(); ++i) seen.insert(log_[i]);
      for (const std::string& href : seen) {
        auto it = items.find(href);
        if (it == items.end()) {
          out.removed.push_back(href);
        } else {
          out.items.push_back({href, it->second.etag});
        }
      }
    }
    if (tokens) out.syncToken = std::to_string(log_.size());
    if (std::getenv("SYNC_TRACE")) {
      std::printf("  list since '%s': complete %d, %zu items, removed:", since.c_str(),
                  (int)out.complete, out.items.size());
      for (auto& r : out.removed) std::printf(" %s", r.c_str());
      std::printf("\n");
    }
    return {};
  }
  Result fetch(const std::vector<std::string>& hrefs, std::vector<FetchedItem>& out) override {
    ++requests;
    for (const std::string& href : hrefs) {
      auto it = items.find(href);
      if (it != items.end()) out.push_back({href, it->second.etag, it->second.data});
    }
    return {};
  }
  Result create(const std::string& uid, const std::string& data, std::string& href,
                std::string& etag) override {
    if (Result failed = write(); !failed.ok()) return failed;
    href = "/book/" + uid + ".vcf";
    if (items.count(href)) return {Outcome::changedMeanwhile, {}};
    etag = put(href, data);
    return {};
  }
  Result update(const std::string& href, const std::string& etag, const std::string& data,
                std::string& newEtag) override {
    if (Result failed = write(); !failed.ok()) return failed;
    auto it = items.find(href);
    if (it == items.end()) return {Outcome::gone, {}};
    if (it->second.etag != etag) return {Outcome::changedMeanwhile, {}};
    newEtag = put(href, data);
    return {};
  }
  Result remove(const std::string& href, const std::string& etag) override {
    if (Result failed = write(); !failed.ok()) return failed;
    auto it = items.find(href);
    if (it == items.end()) return {Outcome::gone, {}};
    if (it->second.etag != etag) return {Outcome::changedMeanwhile, {}};
    erase(href);
    return {};
  }

 private:
  Result write() {
    ++requests;
    if (writesLeft == 0) return {Outcome::failed, "The server failed (503); try again later."};
    if (writesLeft > 0) --writesLeft;
    return {};
  }
  std::vector<std::string> log_;
  int serial_ = 0;
};

human contact(const std::string& last, const std::string& mobile, const std::string& stamp) {
  human h;
  h[1] = last;
  h[2] = "First";
  h[8] = mobile;
  h[20] = stamp;
  h[21] = recordChecksum(h);
  return h;
}

// One organiser: its tables and its status, synced in memory.
struct Side {
  Store store;
  CollectionState state;
  CollectionReport sync(MemoryServer& server, bool allowEmpty = false) {
    // What the sync does to the status only counts once it is written,
    // which a sync cut short still does (the data file first).
    SyncOptions options;
    options.allowEmptySide = allowEmpty;
    return syncCollection(store, TableKind::contacts, codec, server, state, options);
  }
  void add(const human& h) { store.contacts.setRecord(++store.contactCount, h); }
  int slotOf(const std::string& last) const {
    for (int s = 1; s <= store.contactCount; ++s) {
      if (store.contacts.field(s, 1) == last) return s;
    }
    return 0;
  }
  void edit(const std::string& last, int field, const std::string& value) {
    int s = slotOf(last);
    ASSERT_NE(s, 0) << last;
    human h = store.contacts.record(s);
    h[field] = value;
    h[21] = recordChecksum(h);
    store.contacts.setRecord(s, h);
  }
  void remove(const std::string& last) {
    store.currentContact = slotOf(last);
    ASSERT_TRUE(deleteCurrentContact(store));
  }
  ContactCodec codec;
};

std::multiset<std::string> linesOf(const Store& store) {
  std::multiset<std::string> out;
  for (int s = 1; s <= store.contactCount; ++s) {
    if (store.contacts.isEmpty(s)) continue;
    std::string line;
    for (int f = 1; f <= 19; ++f) line += std::string(store.contacts.field(s, f)) + "|";
    out.insert(line);
  }
  return out;
}

std::multiset<std::string> linesOf(const MemoryServer& server) {
  Store store;
  ContactCodec codec;
  for (const auto& [href, item] : server.items) {
    std::string uid;
    bool exact = true;
    auto record = codec.fromItem(item.data, uid, exact);
    if (record) store.contacts.setRecord(++store.contactCount, *record);
  }
  return linesOf(store);
}

TEST(SyncEngine, SortingAndDeletingSlotsKeepEachContactOnItsOwnCard) {
  MemoryServer server;
  Side a;
  a.add(contact("Zeta", "1", "s1"));
  a.add(contact("Alpha", "2", "s2"));
  a.add(contact("Mu", "3", "s3"));
  a.sync(server);
  ASSERT_EQ(server.items.size(), 3u);
  const auto before = server.items;

  // Sorted, one deleted, another edited: one DELETE and one update, no
  // card made anew.
  sortContacts(a.store);
  a.remove("Alpha");
  a.edit("Zeta", 9, "z@example.org");
  CollectionReport r = a.sync(server);
  EXPECT_EQ(r.deletedThere, 1);
  EXPECT_EQ(r.sent, 1);
  ASSERT_EQ(server.items.size(), 2u);
  for (const auto& [href, item] : server.items) EXPECT_TRUE(before.count(href)) << href;
  // An edit of the name too: the stamp still finds the card.
  a.edit("Mu", 1, "Mus");
  r = a.sync(server);
  EXPECT_EQ(r.sent, 1);
  EXPECT_EQ(r.deletedThere, 0);
  EXPECT_EQ(server.items.size(), 2u);
}

TEST(SyncEngine, AServerFailurePartWayIsFinishedByTheNextSync) {
  MemoryServer server;
  Side a;
  for (int i = 0; i < 20; ++i)
    a.add(contact("N" + std::to_string(100 + i), std::to_string(i), "s" + std::to_string(i)));
  server.writesLeft = 7;
  CollectionReport cut = a.sync(server);
  EXPECT_FALSE(cut.stopped.empty());
  EXPECT_EQ(server.items.size(), 7u);
  server.writesLeft = -1;
  // The status of the cut sync is kept, as the real one writes it.
  CollectionReport rest = a.sync(server);
  EXPECT_TRUE(rest.complete()) << rest.stopped;
  EXPECT_EQ(rest.sent, 13);
  EXPECT_EQ(server.items.size(), 20u);

  // And when the status of the cut sync was lost (killed before writing
  // it), the cards already sent are recognised, not doubled.
  Side b;
  for (int i = 0; i < 5; ++i)
    b.add(contact("M" + std::to_string(i), "9" + std::to_string(i), "t" + std::to_string(i)));
  MemoryServer other;
  other.writesLeft = 3;
  CollectionState before = b.state;
  b.sync(other);
  b.state = before;
  other.writesLeft = -1;
  CollectionReport again = b.sync(other);
  EXPECT_TRUE(again.complete());
  EXPECT_EQ(other.items.size(), 5u);
  EXPECT_EQ(b.store.contactCount, 5);
}

// Random sequences on two organisers and a phone writing to the server.
TEST(SyncEngine, RandomSequencesConvergeWithNothingLostOrDoubled) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    if (std::getenv("SYNC_SEED") && std::to_string(seed) != std::getenv("SYNC_SEED")) continue;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    MemoryServer server;
    server.tokens = seed % 2 == 0;
    Side sides[2];
    ContactCodec codec;
    int serial = 0;
    // Names never deleted anywhere must survive.
    std::set<std::string> deleted;
    std::set<std::string> created;
    for (int step = 0; step < 120; ++step) {
      const int who = pick(3);  // 0, 1: an organiser; 2: the phone
      const int what = pick(10);
      if (who < 2) {
        Side& side = sides[who];
        const int used = side.store.contactCount;
        if (what < 3 || used == 0) {
          const std::string number = std::to_string(++serial);
          const std::string name = "P" + number;
          side.add(contact(name, number, "st" + number));
          created.insert(name);
        } else if (what < 6) {
          int slot = 1 + pick(used);
          if (!side.store.contacts.isEmpty(slot)) {
            // The e-mail, or the first name (which the stamp finds again).
            side.edit(std::string(side.store.contacts.field(slot, 1)), what == 5 ? 2 : 9,
                      "e" + std::to_string(step) + "@x");
          }
        } else if (what < 7) {
          int slot = 1 + pick(used);
          if (!side.store.contacts.isEmpty(slot)) {
            deleted.insert(std::string(side.store.contacts.field(slot, 1)));
            side.store.currentContact = slot;
            deleteCurrentContact(side.store);
          }
        } else if (what < 8) {
          sortContacts(side.store);
        } else {
          if (what == 9) server.writesLeft = pick(3);
          CollectionReport r = side.sync(server, true);
          if (std::getenv("SYNC_TRACE")) {
            std::printf("step %d: sync %d (writes left %d)\n", step, who, server.writesLeft);
            for (auto& l : r.lines) std::printf("   %s\n", l.c_str());
            for (auto& l : r.heldBack) std::printf("   held %s\n", l.c_str());
            if (!r.stopped.empty()) std::printf("   stopped %s\n", r.stopped.c_str());
          }
          server.writesLeft = -1;
        }
      } else if (!server.items.empty()) {
        auto it = server.items.begin();
        std::advance(it, pick(static_cast<int>(server.items.size())));
        std::string uid;
        bool exact = true;
        human h = *codec.fromItem(it->second.data, uid, exact);
        if (std::getenv("SYNC_TRACE"))
          std::printf("step %d: phone %d on %s\n", step, what, h[1].c_str());
        if (what < 4) {
          h[7] = "w" + std::to_string(step);
          server.put(it->first, codec.toItem(h, uid, it->second.data));
        } else if (what < 6) {
          server.rewriteEtag(it->first);
        } else if (what < 7) {
          deleted.insert(h[1]);
          server.erase(it->first);
        }
      }
    }
    // Two quiet rounds: everything settles.
    for (int round = 0; round < 2; ++round) {
      for (Side& side : sides) {
        CollectionReport r = side.sync(server, true);
        if (std::getenv("SYNC_TRACE")) {
          std::printf("quiet round %d\n", round);
          for (auto& l : r.lines) std::printf("   %s\n", l.c_str());
        }
        EXPECT_TRUE(r.complete()) << r.stopped << (r.heldBack.empty() ? "" : r.heldBack.front());
      }
    }
    if (std::getenv("SYNC_TRACE")) {
      for (int k = 0; k < 2; ++k) {
        std::printf("side %d\n", k);
        for (int sl = 1; sl <= sides[k].store.contactCount; ++sl) {
          human h = sides[k].store.contacts.record(sl);
          std::printf("  slot %d %s stamp %s hash %s\n", sl, h[1].c_str(), h[20].c_str(),
                      slotHash(h).c_str());
        }
        for (auto& it : sides[k].state.items) {
          std::printf("  state %s %s local %s copy-has-P4 %d\n", it.uid.c_str(), it.href.c_str(),
                      it.localHash.c_str(),
                      (int)(it.serverCopy.find("N:P4;") != std::string::npos));
        }
      }
      for (auto& [href, item] : server.items) std::printf("  server %s\n", href.c_str());
    }
    const auto a = linesOf(sides[0].store);
    EXPECT_EQ(a, linesOf(sides[1].store));
    EXPECT_EQ(a, linesOf(server));
    std::set<std::string> names;
    for (int s = 1; s <= sides[0].store.contactCount; ++s) {
      names.insert(std::string(sides[0].store.contacts.field(s, 1)));
    }
    for (const std::string& name : created) {
      if (!deleted.count(name)) {
        EXPECT_TRUE(names.count(name)) << name << " was lost";
      }
    }
    // No record twice (a conflict's two versions differ).
    std::set<std::string> unique(a.begin(), a.end());
    EXPECT_EQ(unique.size(), a.size());
  }
}

TEST(SyncEngine, StateFileRoundTripsAndRefusesWhatItDidNotWrite) {
  SyncState state;
  state.server = "http://127.0.0.1:5232";
  state.user = "alice";
  state.contacts.url = "http://127.0.0.1:5232/alice/almanox/";
  state.contacts.syncToken = "http://radicale.org/ns/sync/abc";
  ItemState item;
  item.uid = "u1";
  item.href = "/alice/almanox/u1.vcf";
  item.etag = "\"e\\1\"";
  item.serverCopy = "BEGIN:VCARD\r\nNOTE:tab\there\r\nEND:VCARD\r\n";
  state.contacts.items.push_back(item);
  item.foreign = true;
  state.todos.items.push_back(item);
  SyncState back;
  ASSERT_TRUE(parseState(stateBytes(state), back).ok());
  EXPECT_EQ(stateBytes(back), stateBytes(state));
  EXPECT_EQ(back.contacts.items.front().serverCopy, item.serverCopy);
  EXPECT_TRUE(back.todos.items.front().foreign);

  const std::string whole = stateBytes(state);
  for (const std::string& bad :
       {whole.substr(0, whole.size() - 4), std::string("not a state\n"), whole + "item\tx\n"}) {
    EXPECT_FALSE(parseState(bad, back).ok()) << bad;
  }
  test::TempDir dir;
  test::writeFile(dir.file("info.alx.sync"), whole.substr(0, whole.size() / 2));
  std::string message;
  EXPECT_EQ(readState(dir.file("info.alx.sync"), back, message), StateRead::failed);
  EXPECT_EQ(readState(dir.file("none.sync"), back, message), StateRead::missing);
}

TEST(SyncEngine, ContentHashIgnoresWhatServersRewrite) {
  const std::string card =
      "BEGIN:VCARD\r\nVERSION:4.0\r\nPRODID:a\r\nFN:Anna Alpha\r\nN:Alpha;Anna;;;\r\nEND:VCARD\r\n";
  const std::string same =
      "BEGIN:VCARD\nVERSION:4.0\nN:Alpha;\r\n Anna;;;\nFN:Anna Alpha\nREV:20261224T000000Z\n"
      "PRODID:b\nEND:VCARD\n";
  const std::string other =
      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anna Alpha\r\nN:Alpha;Ann;;;\r\nEND:VCARD\r\n";
  EXPECT_EQ(contentHash(card), contentHash(same));
  EXPECT_NE(contentHash(card), contentHash(other));
}

}  // namespace
}  // namespace almanox::sync
