// The sync algorithm on its own, against a server kept in memory: the
// safety rules one by one, then random sequences of creates, edits,
// deletes, rewritten ETags, syncs cut short and syncs on two organisers,
// checked after every round against what must hold (nothing lost, nothing
// doubled, both organisers and the server the same).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <utility>

#include "online/sync_codecs.h"
#include "store/contact_merge.h"
#include "store/datafile.h"
#include "support.h"
#include "sync/sync_engine.h"
#include "sync/sync_plan.h"
#include "sync/sync_state.h"
#include "sync_memory.h"

namespace almanox::sync {
namespace {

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
    options.merges = merges;
    return syncCollection(store, TableKind::contacts, codec, server, state, options);
  }
  std::vector<MergeRecord> merges;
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

// Random sequences on two organisers and a phone writing to the server,
// checked after every step: nothing created and never deleted is gone from
// all three, and a sync that went through leaves its organiser and the
// server the same. In the second half nothing is deleted and each writer
// keeps to a field of its own (the e-mail, the first name, the phone's
// telephone): edits that meet must then merge, never conflict, and every
// field ends as last written.
TEST(SyncEngine, RandomSequencesConvergeWithNothingLostOrDoubled) {
  for (unsigned run = 1; run <= 600; ++run) {
    const unsigned seed = (run - 1) % 300 + 1;
    const bool ownFields = run > 300;
    if (std::getenv("SYNC_SEED") && std::to_string(seed) != std::getenv("SYNC_SEED")) continue;
    SCOPED_TRACE("seed " + std::to_string(seed) + (ownFields ? ", a field for each writer" : ""));
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    MemoryServer server;
    server.tokens = seed % 2 == 0;
    server.deltaForgetsNewDeletions = seed % 4 == 0;
    Side sides[2];
    ContactCodec codec;
    int serial = 0;
    // Names never deleted anywhere must survive.
    std::set<std::string> deleted;
    std::set<std::string> created;
    std::map<std::string, std::map<int, std::string>> lastWritten;  // name -> field -> value
    std::map<std::string, std::pair<std::string, std::string>> serverNames;
    auto everywhere = [&] {
      std::set<std::string> names;
      for (const Side& side : sides) {
        for (int s = 1; s <= side.store.contactCount; ++s)
          names.insert(std::string(side.store.contacts.field(s, 1)));
      }
      for (const auto& [href, item] : server.items) {
        // Each card read once for each ETag it has.
        auto& [etag, name] = serverNames[href];
        if (etag != item.etag) {
          std::string uid;
          bool exact = true;
          std::optional<human> h = codec.fromItem(item.data, uid, exact);
          etag = item.etag;
          name = h ? (*h)[1] : std::string();
        }
        names.insert(name);
      }
      return names;
    };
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
            const int field = ownFields ? (who == 0 ? 9 : 2) : what == 5 ? 2 : 9;
            const std::string name(side.store.contacts.field(slot, 1));
            const std::string value = "e" + std::to_string(step) + "@x";
            side.edit(name, field, value);
            lastWritten[name][field] = value;
          }
        } else if (what < 7 && !ownFields) {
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
          if (ownFields) {
            EXPECT_EQ(r.conflicts, 0) << "step " << step;
          }
          if (r.complete()) {
            EXPECT_EQ(linesOf(side.store), linesOf(server)) << "step " << step;
          }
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
          lastWritten[h[1]][7] = h[7];
        } else if (what < 6 || (what < 7 && ownFields)) {
          server.rewriteEtag(it->first);
        } else if (what < 7) {
          deleted.insert(h[1]);
          server.erase(it->first);
        }
      }
      const std::set<std::string> names = everywhere();
      for (const std::string& name : created) {
        if (!deleted.count(name)) {
          EXPECT_TRUE(names.count(name)) << name << " lost, step " << step;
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
    if (!ownFields) continue;
    // One contact for each name, each field as last written.
    for (const std::string& name : created) {
      if (deleted.count(name)) continue;
      const int slot = sides[0].slotOf(name);
      ASSERT_NE(slot, 0) << name;
      for (const auto& [field, value] : lastWritten[name]) {
        EXPECT_EQ(sides[0].store.contacts.field(slot, field), value) << name << " field " << field;
      }
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(sides[0].store.contactCount));
  }
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// A server whose delta leaves out an item made after the token and deleted
// since: the token kept must be one read after the sync's own uploads.
TEST(SyncEngine, AnItemSentAndThenDeletedOnTheServerIsDeletedHere) {
  MemoryServer server;
  server.deltaForgetsNewDeletions = true;
  Side a;
  for (int i = 0; i < 3; ++i)
    a.add(contact("Old" + std::to_string(i), "1" + std::to_string(i), "o"));
  ASSERT_TRUE(a.sync(server).complete());
  a.add(contact("New", "20", "n"));
  ASSERT_TRUE(a.sync(server).complete());
  server.erase("/book/" + a.state.items.back().uid + ".vcf");
  CollectionReport r = a.sync(server);
  EXPECT_TRUE(r.complete()) << r.stopped;
  EXPECT_EQ(r.deletedHere, 1);
  EXPECT_EQ(a.slotOf("New"), 0);

  // And all of them gone from the server: the emptied-side stop, nothing
  // deleted here.
  a.add(contact("Newer", "21", "m"));
  ASSERT_TRUE(a.sync(server).complete());
  for (const ItemState& item : a.state.items) server.erase(item.href);
  ASSERT_TRUE(server.items.empty());
  r = a.sync(server);
  EXPECT_TRUE(r.sideEmptied) << joined(r.lines);
  EXPECT_EQ(a.store.contactCount, 4);
}

// Two synced contacts, each card given a second mobile and a photo or
// categories by another client; then merged here into the newer one.
int occurrences(const std::string& text, const std::string& needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
    ++n;
  return n;
}

struct MergedPair {
  MemoryServer server;
  Side a;
  std::string olderHref, newerHref;
  MergedPair() {
    a.add(contact("Older", "6900000001", "01/01/2020 10:00:00"));
    a.add(contact("Newer", "6900000002", "02/01/2020 10:00:00"));
    EXPECT_TRUE(a.sync(server).complete());
    for (const ItemState& item : a.state.items) {
      (item.serverCopy.find("Older") != std::string::npos ? olderHref : newerHref) = item.href;
    }
    addLines(olderHref, "TEL;TYPE=cell:6911111111\r\nCATEGORIES:Family,Work\r\n");
    addLines(newerHref,
             "item1.TEL;TYPE=cell:6922222222\r\nitem1.X-ABLabel:boat\r\n"
             "PHOTO;ENCODING=b;TYPE=JPEG:" +
                 std::string(120, 'Q') + "\r\n");
    EXPECT_TRUE(a.sync(server).complete());
    const int older = a.slotOf("Older");
    const int newer = a.slotOf("Newer");
    MergePlan plan = planMerge(a.store, older, newer);
    EXPECT_EQ(plan.kept, MergeSide::second);
    a.merges.push_back(mergeRecordOf(a.store, plan));
    EXPECT_TRUE(applyMerge(a.store, plan).ok());
  }
  void addLines(const std::string& href, const std::string& lines) {
    std::string card = server.items.at(href).data;
    card.insert(card.find("END:VCARD"), lines);
    server.put(href, card);
  }
};

TEST(SyncEngine, AMergeHereDeletesOneCardAndTheOtherKeepsWhatBothHeld) {
  MergedPair m;
  CollectionReport r = m.a.sync(m.server);
  EXPECT_TRUE(r.complete()) << joined(r.heldBack) << r.stopped;
  EXPECT_EQ(r.deletedThere, 1);
  EXPECT_EQ(r.mergesSettled, std::vector<std::size_t>{0});
  ASSERT_EQ(m.server.items.size(), 1u);
  ASSERT_TRUE(m.server.items.count(m.newerHref));
  const std::string card = m.server.items.at(m.newerHref).data;
  // Both cards' extras, the older contact's mobile that the merge did not
  // keep in the field, each once; the label stays with its telephone.
  for (const char* line :
       {"TEL;TYPE=cell:6911111111", "CATEGORIES:Family,Work", "item1.TEL;TYPE=cell:6922222222",
        "item1.X-ABLabel:boat", "6900000001", "6900000002", "PHOTO;ENCODING=b"}) {
    EXPECT_EQ(occurrences(card, line), 1) << line << "\n" << card;
  }
  // The card reads as the merged slot, and a sync after it has nothing to do.
  EXPECT_EQ(linesOf(m.server), linesOf(m.a.store));
  m.a.merges.clear();
  CollectionReport again = m.a.sync(m.server);
  EXPECT_TRUE(again.complete());
  EXPECT_EQ(again.sent + again.fetched + again.deletedThere + again.deletedHere, 0)
      << joined(again.lines);
}

TEST(SyncEngine, ADroppedCardChangedOnTheServerIsKeptAndComesBack) {
  for (bool duringTheSync : {false, true}) {
    SCOPED_TRACE(duringTheSync ? "changed during the sync" : "changed before the sync");
    MergedPair m;
    const std::string extra = "NICKNAME:Olly\r\n";
    if (duringTheSync) {
      m.server.beforeNextWrite = [&] { m.addLines(m.olderHref, extra); };
    } else {
      m.addLines(m.olderHref, extra);
    }
    CollectionReport r = m.a.sync(m.server);
    EXPECT_EQ(r.deletedThere, 0);
    EXPECT_EQ(r.mergesSettled, std::vector<std::size_t>{0});
    ASSERT_EQ(m.server.items.size(), 2u);
    EXPECT_NE(joined(duringTheSync ? r.heldBack : r.lines).find("changed on the server"),
              std::string::npos)
        << joined(r.lines) << joined(r.heldBack);
    // Not deleted, and back here as a contact of its own (by the next sync
    // when it changed during this one).
    m.a.merges.clear();
    if (duringTheSync) {
      EXPECT_TRUE(m.a.sync(m.server).complete());
    }
    EXPECT_NE(m.a.slotOf("Older"), 0);
    EXPECT_NE(m.server.items.at(m.olderHref).data.find("NICKNAME:Olly"), std::string::npos);
    EXPECT_EQ(linesOf(m.server), linesOf(m.a.store));
  }
}

// The kept contact new here, the dropped one synced: the dropped card
// becomes the kept contact's, and keeps all it held.
TEST(SyncEngine, AMergeIntoAContactNotYetSyncedTakesOverTheOtherCard) {
  MemoryServer server;
  Side a;
  a.add(contact("Older", "6900000001", "01/01/2020 10:00:00"));
  ASSERT_TRUE(a.sync(server).complete());
  const std::string href = a.state.items.front().href;
  std::string card = server.items.at(href).data;
  card.insert(card.find("END:VCARD"), "CATEGORIES:Family\r\n");
  server.put(href, card);
  ASSERT_TRUE(a.sync(server).complete());
  a.add(contact("Newer", "6900000002", "02/01/2020 10:00:00"));
  MergePlan plan = planMerge(a.store, a.slotOf("Older"), a.slotOf("Newer"));
  a.merges.push_back(mergeRecordOf(a.store, plan));
  ASSERT_TRUE(applyMerge(a.store, plan).ok());

  CollectionReport r = a.sync(server);
  EXPECT_TRUE(r.complete()) << joined(r.heldBack);
  EXPECT_EQ(r.mergesSettled, std::vector<std::size_t>{0});
  ASSERT_EQ(server.items.size(), 1u);
  const std::string after = server.items.at(href).data;
  EXPECT_NE(after.find("CATEGORIES:Family"), std::string::npos) << after;
  EXPECT_NE(after.find("Newer"), std::string::npos) << after;
  EXPECT_EQ(linesOf(server), linesOf(a.store));
}

TEST(SyncEngine, AMergeWhoseContactsAreNotFoundIsDroppedWithANote) {
  MergedPair m;
  m.a.merges.front().droppedStamp = "03/03/2003 03:03:03";
  CollectionReport r = m.a.sync(m.server);
  EXPECT_EQ(r.mergesSettled, std::vector<std::size_t>{0});
  EXPECT_NE(joined(r.lines).find("left aside"), std::string::npos) << joined(r.lines);
  // The engine's own rules: a deletion here and an edit.
  EXPECT_EQ(r.deletedThere, 1);
  EXPECT_EQ(m.server.items.size(), 1u);
}

// A token that another client's change slips in beside the sync's own
// writes is not kept: the next sync would never hear of that change.
TEST(SyncEngine, AChangeByAnotherClientDuringTheSyncIsNotCoveredByTheToken) {
  MemoryServer server;
  Side a;
  a.add(contact("Alpha", "1", "a"));
  a.add(contact("Beta", "2", "b"));
  ASSERT_TRUE(a.sync(server).complete());
  a.add(contact("Gamma", "3", "c"));
  const std::string beta = "/book/" + a.state.items[1].uid + ".vcf";
  ContactCodec codec;
  server.beforeNextWrite = [&] {
    std::string uid;
    bool exact = true;
    human h = *codec.fromItem(server.items.at(beta).data, uid, exact);
    h[7] = "2109999";
    server.put(beta, codec.toItem(h, uid, server.items.at(beta).data));
  };
  ASSERT_TRUE(a.sync(server).complete());
  a.sync(server);
  EXPECT_EQ(a.store.contacts.field(a.slotOf("Beta"), 7), "2109999");
}

// Many deletions, or all, decided on a delta are checked against a full
// listing first, whatever the delta said.
TEST(SyncEngine, DeletionsADeltaAsksForAreCheckedAgainstAFullListing) {
  for (const bool emptied : {true, false}) {
    SCOPED_TRACE(emptied ? "emptied, delta names only some" : "delta names items still there");
    MemoryServer server;
    Side a;
    for (int i = 0; i < 12; ++i)
      a.add(contact("N" + std::to_string(10 + i), std::to_string(i), "s" + std::to_string(i)));
    ASSERT_TRUE(a.sync(server).complete());
    auto it = server.items.begin();
    if (emptied) {
      server.deltaHides = {it->first, std::next(it)->first};
      std::vector<std::string> all;
      for (const auto& [href, item] : server.items) all.push_back(href);
      for (const std::string& href : all) server.erase(href);
    } else {
      // Eight items rewritten under new ETags, the delta calling them gone.
      server.deltaForgetsNewDeletions = false;
      std::vector<std::string> some;
      for (int i = 0; i < 8; ++i, ++it) some.push_back(it->first);
      auto kept = server.items;
      for (const std::string& href : some) server.erase(href);
      for (const std::string& href : some) server.items[href] = kept[href];
    }
    CollectionReport r = a.sync(server);
    EXPECT_EQ(a.store.contactCount, 12);
    EXPECT_EQ(r.deletedHere, 0);
    EXPECT_EQ(r.sideEmptied, emptied);
    EXPECT_EQ(r.complete(), !emptied) << r.stopped;
  }
}

// Listed but not delivered: the sync is not done, and the token is not
// kept, so the next sync still takes the item in.
TEST(SyncEngine, AnItemNotDeliveredIsTakenInByTheNextSync) {
  MemoryServer server;
  Side a;
  a.add(contact("Alpha", "1", "a"));
  ASSERT_TRUE(a.sync(server).complete());
  ContactCodec codec;
  server.put("/book/phone.vcf", codec.toItem(contact("Phone", "5", "p"), "phone", ""));
  server.undelivered = {"/book/phone.vcf"};
  CollectionReport r = a.sync(server);
  EXPECT_FALSE(r.complete());
  EXPECT_NE(joined(r.heldBack).find("phone.vcf"), std::string::npos) << joined(r.heldBack);
  server.undelivered.clear();
  r = a.sync(server);
  EXPECT_TRUE(r.complete());
  EXPECT_NE(a.slotOf("Phone"), 0);
}

// A codec that gives one item a line break in a one-line field, as a card
// from another program may.
class LineBreakCodec : public ContactCodec {
 public:
  std::optional<human> fromItem(const std::string& data, std::string& uid,
                                bool& exact) const override {
    std::optional<human> record = ContactCodec::fromItem(data, uid, exact);
    if (record && (*record)[1] == "Broken") (*record)[13] = "Street 1\nFloor 2";
    return record;
  }
};

// One item that cannot be taken in or sent holds back only itself, named;
// the others go on, and the sync does not count as done.
TEST(SyncEngine, AnItemThatCannotBeTakenInOrSentHoldsBackOnlyItself) {
  MemoryServer server;
  ContactCodec plain;
  server.put("/book/broken.vcf", plain.toItem(contact("Broken", "1", "b"), "broken", ""));
  server.put("/book/fine.vcf", plain.toItem(contact("Fine", "2", "f"), "fine", ""));
  server.refusedWhenHolding = "Refused";
  Store store;
  CollectionState state;
  for (const char* name : {"Refused", "Sent"}) {
    store.contacts.setRecord(++store.contactCount, contact(name, "3", name));
  }
  LineBreakCodec codec;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    CollectionReport r =
        syncCollection(store, TableKind::contacts, codec, server, state, SyncOptions{});
    EXPECT_TRUE(r.stopped.empty()) << r.stopped;
    EXPECT_FALSE(r.complete());
    const std::string held = joined(r.heldBack);
    EXPECT_NE(held.find("\"Broken First\""), std::string::npos) << held;
    EXPECT_NE(held.find("\"Refused First\""), std::string::npos) << held;
    EXPECT_EQ(r.heldBack.size(), 2u) << held;
    EXPECT_TRUE(state.syncToken.empty());
    EXPECT_TRUE(checkOneLineFields(store).ok());
  }
  EXPECT_EQ(linesOf(store).size(), 3u);  // Refused, Sent, Fine
  EXPECT_EQ(server.items.size(), 3u);    // Broken, Fine, Sent
}

// A to-do the codec cannot read is held back and named at every sync, not
// taken for an event and forgotten; an event is left alone.
TEST(SyncEngine, AToDoThatCannotBeReadIsNamedAtEverySync) {
  MemoryServer server;
  TodoCodec codec(1798000000);
  human t;
  t[1] = "5";
  t[2] = "3";
  t[3] = "2027";
  t[7] = "Call the bank";
  t[9] = "NO";
  server.put("/book/good.ics", codec.toItem(t, "good", ""));
  server.put("/book/event.ics",
             "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:ev\r\n"
             "DTSTAMP:20270101T000000Z\r\nDTSTART:20270105T100000Z\r\nSUMMARY:Party\r\n"
             "END:VEVENT\r\nEND:VCALENDAR\r\n");
  std::string two;
  for (const char* uid : {"one", "two"}) {
    two += std::string("BEGIN:VTODO\r\nUID:") + uid +
           "\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:Water the plants\r\nEND:VTODO\r\n";
  }
  server.put("/book/bad.ics",
             "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n" + two + "END:VCALENDAR\r\n");
  Store store;
  CollectionState state;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    CollectionReport r =
        syncCollection(store, TableKind::todos, codec, server, state, SyncOptions{});
    EXPECT_FALSE(r.complete());
    ASSERT_EQ(r.heldBack.size(), 1u) << joined(r.heldBack);
    EXPECT_NE(r.heldBack[0].find("\"Water the plants\""), std::string::npos) << r.heldBack[0];
    EXPECT_EQ(store.todoCount, 1);
  }
}

// Edits on both sides since the last sync: different fields make one
// item with both; one field changed to different values is a conflict,
// both versions kept.
TEST(SyncEngine, EditsOnBothSidesMergeFieldByField) {
  struct Case {
    const char* what;
    int fieldHere;
    const char* valueHere;
    int fieldThere;
    const char* valueThere;
    int contacts;  // after the sync
  };
  const Case cases[] = {
      {"different fields", 9, "here@x", 7, "2101111", 1},
      {"the same field, the same value", 9, "same@x", 9, "same@x", 1},
      {"the same field, different values", 9, "here@x", 9, "there@x", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryServer server;
    Side a;
    a.add(contact("Alpha", "6971", "a"));
    a.add(contact("Beta", "6972", "b"));
    ASSERT_TRUE(a.sync(server).complete());
    const std::string href = a.state.items[0].href;
    // What another program keeps on the card beyond the fields.
    std::string card = server.items.at(href).data;
    card.insert(card.find("END:VCARD"), "X-OTHER-PROGRAM:keep me\r\n");
    server.put(href, card);
    ASSERT_TRUE(a.sync(server).complete());

    a.edit("Alpha", c.fieldHere, c.valueHere);
    ContactCodec codec;
    std::string uid;
    bool exact = true;
    human there = *codec.fromItem(server.items.at(href).data, uid, exact);
    there[c.fieldThere] = c.valueThere;
    server.put(href, codec.toItem(there, uid, server.items.at(href).data));

    CollectionReport r = a.sync(server);
    EXPECT_TRUE(r.complete()) << r.stopped;
    EXPECT_EQ(a.store.contactCount, c.contacts + 1) << joined(r.lines);
    EXPECT_EQ(r.conflicts, c.contacts - 1);
    EXPECT_EQ(linesOf(a.store), linesOf(server));
    const int slot = a.slotOf("Alpha");
    if (c.contacts == 1) {
      EXPECT_EQ(a.store.contacts.field(slot, c.fieldHere), c.valueHere);
      EXPECT_EQ(a.store.contacts.field(slot, c.fieldThere), c.valueThere);
    }
    EXPECT_NE(server.items.at(href).data.find("X-OTHER-PROGRAM:keep me"), std::string::npos);
    EXPECT_TRUE(a.sync(server).lines.empty());
  }
}

// A to-do completed on the phone and renamed here is one to-do, and what
// the table keeps beside the item's fields stays.
TEST(SyncEngine, AToDoCompletedThereAndRenamedHereIsOneToDo) {
  MemoryServer server;
  Store store;
  CollectionState state;
  TodoCodec codec(1798000000);
  human t;
  t[1] = "5";
  t[2] = "3";
  t[3] = "2027";
  t[6] = "Call";
  t[7] = "Call the bank";
  t[9] = "NO";
  t[12] = "kept here";
  t[20] = "24/12/2026 08:00:00 #1";
  store.todos.setRecord(++store.todoCount, t);
  auto sync = [&] {
    return syncCollection(store, TableKind::todos, codec, server, state, SyncOptions{});
  };
  ASSERT_TRUE(sync().complete());
  const std::string href = state.items[0].href;
  std::string uid;
  bool exact = true;
  human there = *codec.fromItem(server.items.at(href).data, uid, exact);
  there[9] = "YES";
  server.put(href, codec.toItem(there, uid, server.items.at(href).data));
  store.todos.setField(1, 7, "Call the bank about the loan");

  CollectionReport r = sync();
  EXPECT_TRUE(r.complete()) << r.stopped;
  EXPECT_EQ(r.conflicts, 0);
  ASSERT_EQ(store.todoCount, 1);
  EXPECT_EQ(store.todos.field(1, 7), "Call the bank about the loan");
  EXPECT_EQ(store.todos.field(1, 9), "YES");
  EXPECT_EQ(store.todos.field(1, 12), "kept here");
  ASSERT_EQ(server.items.size(), 1u);
  human back = *codec.fromItem(server.items.at(href).data, uid, exact);
  EXPECT_EQ(back[7], "Call the bank about the loan");
  EXPECT_EQ(back[9], "YES");
}

// A value the item cannot carry (a birthday kept as typed, a to-do's day
// without a year) stays here when another device edits another field.
TEST(SyncEngine, AValueTheItemCannotCarryStaysWhenAnotherFieldChangesThere) {
  ContactCodec contacts;
  TodoCodec todos(1798000000);
  human birthday = contact("Alpha", "6971", "a");
  birthday[10] = "31";
  birthday[11] = "2";
  birthday[12] = "1990";
  birthday[21] = recordChecksum(birthday);
  human yearless;
  yearless[1] = "6";
  yearless[2] = "3";
  yearless[7] = "Call the bank";
  yearless[9] = "NO";
  yearless[20] = "24/12/2026 08:00:00 #1";
  struct Case {
    const char* what;
    TableKind kind;
    const ItemCodec& codec;
    human record;
    int fieldThere;
    std::vector<int> kept;
  };
  const Case cases[] = {
      {"a birthday of 31/2", TableKind::contacts, contacts, birthday, 2, {10, 11, 12}},
      {"a to-do without a year", TableKind::todos, todos, yearless, 7, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryServer server;
    Store store;
    Table& table = c.kind == TableKind::contacts ? store.contacts : store.todos;
    int& count = c.kind == TableKind::contacts ? store.contactCount : store.todoCount;
    table.setRecord(++count, c.record);
    CollectionState state;
    auto sync = [&] {
      return syncCollection(store, c.kind, c.codec, server, state, SyncOptions{});
    };
    ASSERT_TRUE(sync().complete());
    const std::string href = state.items[0].href;
    std::string uid;
    bool exact = true;
    human there = *c.codec.fromItem(server.items.at(href).data, uid, exact);
    there[c.fieldThere] = "Renamed";
    server.put(href, c.codec.toItem(there, uid, server.items.at(href).data));

    CollectionReport r = sync();
    EXPECT_TRUE(r.complete()) << r.stopped;
    ASSERT_EQ(count, 1);
    EXPECT_EQ(table.field(1, c.fieldThere), "Renamed");
    for (int field : c.kept) EXPECT_EQ(table.field(1, field), c.record[field]) << field;
  }
}

// At a first sync, namesakes are one person only when something beyond
// the name says so.
TEST(SyncEngine, FirstSyncMergesNamesakesOnlyWithATelephoneOrEmailInCommon) {
  struct Case {
    const char* what;
    human here;
    human there;
    int contacts;
  };
  const Case cases[] = {
      {"different mobiles", contact("Alpha", "6971", "a"), contact("Alpha", "6972", "b"), 2},
      {"the same mobile", contact("Alpha", "6971", "a"), contact("Alpha", "6971", "b"), 1},
      {"nothing but the name on either", contact("Alpha", "", "a"), contact("Alpha", "", "b"), 1},
      {"a mobile on one only", contact("Alpha", "6971", "a"), contact("Alpha", "", "b"), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryServer server;
    ContactCodec codec;
    server.put("/book/x.vcf", codec.toItem(c.there, "x", ""));
    Side a;
    a.add(c.here);
    EXPECT_TRUE(a.sync(server).complete());
    EXPECT_EQ(a.store.contactCount, c.contacts);
    EXPECT_EQ(server.items.size(), static_cast<std::size_t>(c.contacts));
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

// The plan alone, with no server: one contact both sides agreed on, each
// side as given, and the action decided for it.
TEST(SyncPlan, DecidesEachItemFromBothSidesAndTheState) {
  ContactCodec codec;
  const human agreed = contact("Alpha", "1", "s1");
  const std::string card = codec.toItem(agreed, "u1", std::string());
  CollectionState state;
  ItemState item;
  item.uid = "u1";
  item.href = "/book/u1.vcf";
  item.etag = "\"1\"";
  item.serverHash = contentHash(card);
  item.serverCopy = card;
  item.localHash = slotHash(agreed);
  item.stampHash = textHash(agreed[20]);
  item.nameHash = textHash(codec.nameKey(agreed));
  state.items.push_back(item);
  auto edited = [&](int field, const std::string& value) {
    human h = agreed;
    h[field] = value;
    h[21] = recordChecksum(h);
    return h;
  };
  const std::optional<human> same = agreed;
  const std::optional<human> none;
  struct Case {
    const char* what;
    std::optional<human> here;    // none: deleted here
    std::optional<human> there;   // none: deleted on the server
    std::vector<human> newHere;   // items new here
    std::vector<human> newThere;  // items new on the server
    std::vector<Act> acts;        // the state item's action, then the new ones'
  };
  const std::vector<Case> cases = {
      {"unchanged", same, same, {}, {}, {Act::keep}},
      {"edited here", edited(9, "a@x"), same, {}, {}, {Act::pushUpdate}},
      {"edited there", same, edited(9, "a@x"), {}, {}, {Act::pullUpdate}},
      {"the same edit on both sides", edited(9, "a@x"), edited(9, "a@x"), {}, {}, {Act::keep}},
      {"edits of two fields", edited(9, "a@x"), edited(7, "22"), {}, {}, {Act::mergeFields}},
      {"one field, two values", edited(9, "a@x"), edited(9, "b@x"), {}, {}, {Act::conflict}},
      {"deleted here", none, same, {}, {}, {Act::deleteRemote}},
      {"deleted here, edited there", none, edited(9, "a@x"), {}, {}, {Act::restoreLocal}},
      {"deleted there", same, none, {}, {}, {Act::deleteLocal}},
      {"deleted there, edited here", edited(9, "a@x"), none, {}, {}, {Act::recreateRemote}},
      {"deleted on both", none, none, {}, {}, {Act::dropStatus}},
      {"new on each side",
       same,
       same,
       {contact("Beta", "2", "s2")},
       {contact("Gamma", "3", "")},
       {Act::keep, Act::pullNew, Act::pushNew}},
      {"new on both sides, the same",
       same,
       same,
       {contact("Beta", "2", "s2")},
       {contact("Beta", "2", "")},
       {Act::keep, Act::link}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<LocalRecord> here;
    if (c.here) here.push_back({1, "", *c.here});
    for (const human& h : c.newHere) here.push_back({static_cast<int>(here.size()) + 1, "", h});
    Listing listing;
    std::vector<FetchedItem> fetched;
    auto serve = [&](const std::string& href, const std::string& etag, const std::string& data) {
      listing.items.push_back({href, etag});
      // Only what the state does not know at that ETag is fetched.
      if (etag != item.etag || href != item.href) fetched.push_back({href, etag, data});
    };
    if (c.there) {
      const bool changed = slotHash(*c.there) != slotHash(agreed);
      serve(item.href, changed ? "\"2\"" : item.etag,
            changed ? codec.toItem(*c.there, "u1", card) : card);
    }
    for (std::size_t i = 0; i < c.newThere.size(); ++i) {
      const std::string uid = "n" + std::to_string(i);
      serve("/book/" + uid + ".vcf", "\"9\"", codec.toItem(c.newThere[i], uid, std::string()));
    }
    const ServerView view = serverView(state, listing);
    EXPECT_EQ(view.toFetch.size(), fetched.size());
    SyncOptions options;
    options.allowEmptySide = true;  // one contact deleted is a side emptied
    const PlanInputs in{TableKind::contacts, codec, state, options};
    const Plan p = plan(in, planLocal(in, here), view, fetched);
    std::vector<Act> acts;
    for (const Action& a : p.actions) acts.push_back(a.act);
    EXPECT_EQ(acts, c.acts);
    EXPECT_TRUE(p.stopped.empty()) << p.stopped;
  }
}

// A side found empty stops the plan; many deletions asked for by a delta
// are checked against a full listing first.
TEST(SyncPlan, AnEmptySideStopsAndManyDeletionsByADeltaAreConfirmed) {
  ContactCodec codec;
  CollectionState state;
  std::vector<LocalRecord> here;
  for (int i = 1; i <= 7; ++i) {
    const human h = contact("N" + std::to_string(i), std::to_string(i), "s" + std::to_string(i));
    ItemState item;
    item.uid = "u" + std::to_string(i);
    item.href = "/book/" + item.uid + ".vcf";
    item.etag = "\"1\"";
    item.serverCopy = codec.toItem(h, item.uid, std::string());
    item.serverHash = contentHash(item.serverCopy);
    item.localHash = slotHash(h);
    state.items.push_back(item);
    here.push_back({i, "", h});
  }
  SyncOptions options;
  const PlanInputs in{TableKind::contacts, codec, state, options};
  Plan p = plan(in, planLocal(in, here), serverView(state, Listing{}), {});
  EXPECT_TRUE(p.sideEmptied);
  EXPECT_TRUE(p.actions.empty());
  EXPECT_NE(p.stopped.find("holds none now"), std::string::npos) << p.stopped;

  for (const auto& [removed, confirm] : {std::pair{5, false}, std::pair{6, true}}) {
    Listing delta;
    delta.complete = false;
    for (int i = 1; i <= removed; ++i)
      delta.removed.push_back("/book/u" + std::to_string(i) + ".vcf");
    p = plan(in, planLocal(in, here), serverView(state, delta), {});
    EXPECT_TRUE(p.stopped.empty());
    EXPECT_EQ(p.confirmDeletes, confirm) << removed;
    EXPECT_EQ(std::count_if(p.actions.begin(), p.actions.end(),
                            [](const Action& a) { return a.act == Act::deleteLocal; }),
              removed);
  }
}

}  // namespace
}  // namespace almanox::sync
