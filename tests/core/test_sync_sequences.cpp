// The sync engine with both of its sides in memory: random sequences of new
// items, edits and deletions on this machine and on the server, with syncs
// between them. A model of the rules says, before each sync, what each
// contact must be after it on both sides: an edit on one side is taken, edits
// of different fields on both sides merge, one field changed to different
// values on both sides is a conflict that keeps both versions (the slot the
// server's, this machine's a contact of its own) and reports it, a change
// wins over a deletion on the other side, and nothing else is lost or
// doubled.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "online/sync_codecs.h"
#include "store/datafile.h"
#include "sync/sync_engine.h"
#include "sync/sync_state.h"
#include "sync_memory.h"

namespace almanox::sync {
namespace {

// The fields the sequences write: a telephone, the mobile, the e-mail. The
// last name (field 1) names each contact, once on each side.
constexpr int kEdited[] = {7, 8, 9};
using Values = std::vector<std::string>;  // in the order of kEdited

Values valuesOf(const human& h) {
  Values out;
  for (int field : kEdited) out.push_back(h[field]);
  return out;
}

human contact(const std::string& name, const Values& values, const std::string& stamp) {
  human h;
  h[1] = name;
  h[2] = "First";
  for (std::size_t i = 0; i < values.size(); ++i) h[kEdited[i]] = values[i];
  h[20] = stamp;
  h[21] = recordChecksum(h);
  return h;
}

using Picture = std::map<std::string, std::multiset<Values>>;  // name -> its versions

struct World {
  MemoryLocal here;
  MemoryServer server;
  CollectionState state;
  ContactCodec codec;
  // Each contact as both sides last agreed on it.
  std::map<std::string, Values> agreed;
  int syncs = 0;

  Picture pictureHere() const {
    Picture out;
    for (const human& h : here.items) out[h[1]].insert(valuesOf(h));
    return out;
  }
  Picture pictureThere() const {
    Picture out;
    for (const auto& [href, item] : server.items) {
      std::string uid;
      bool exact = true;
      std::optional<human> h = codec.fromItem(item.data, uid, exact);
      if (h) out[(*h)[1]].insert(valuesOf(*h));
    }
    return out;
  }

  CollectionReport sync() {
    SyncOptions options;
    options.allowEmptySide = true;
    options.intakeStamp = "sync " + std::to_string(++syncs);
    return syncCollection(here, TableKind::contacts, codec, server, state, options);
  }

  // What the rules make of each contact, and which of them conflict.
  Picture expected(std::set<std::string>& conflicts) const {
    const Picture now = pictureHere();
    const Picture there = pictureThere();
    std::set<std::string> names;
    for (const auto& [name, v] : agreed) names.insert(name);
    for (const auto& [name, v] : now) names.insert(name);
    for (const auto& [name, v] : there) names.insert(name);
    Picture out;
    for (const std::string& name : names) {
      auto one = [&](const Picture& p) -> std::optional<Values> {
        auto it = p.find(name);
        if (it == p.end()) return std::nullopt;
        EXPECT_EQ(it->second.size(), 1u) << name;
        return *it->second.begin();
      };
      const std::optional<Values> mine = one(now);
      const std::optional<Values> theirs = one(there);
      auto it = agreed.find(name);
      if (it == agreed.end()) {  // new on one side since the last sync
        if (mine) out[name].insert(*mine);
        if (theirs) out[name].insert(*theirs);
        continue;
      }
      const Values& base = it->second;
      if (mine && theirs) {
        Values merged = base;
        bool clash = false;
        for (std::size_t f = 0; f < base.size(); ++f) {
          const bool here = (*mine)[f] != base[f];
          const bool there = (*theirs)[f] != base[f];
          if (here && there && (*mine)[f] != (*theirs)[f]) clash = true;
          merged[f] = there ? (*theirs)[f] : (*mine)[f];
        }
        if (clash) {
          conflicts.insert(name);
          out[name].insert(*theirs);
          out[name].insert(*mine);
        } else {
          out[name].insert(merged);
        }
      } else if (mine) {  // deleted on the server: kept when changed here
        if (*mine != base) out[name].insert(*mine);
      } else if (theirs) {  // deleted here: kept when changed there
        if (*theirs != base) out[name].insert(*theirs);
      }
    }
    return out;
  }

  void agree(const Picture& picture) {
    agreed.clear();
    for (const auto& [name, versions] : picture) {
      ASSERT_EQ(versions.size(), 1u) << name;
      agreed[name] = *versions.begin();
    }
  }
};

std::string describe(const Picture& p) {
  std::string out;
  for (const auto& [name, versions] : p) {
    for (const Values& v : versions) out += name + " " + v[0] + "|" + v[1] + "|" + v[2] + "\n";
  }
  return out;
}

std::vector<std::string> conflictLines(const CollectionReport& r) {
  std::vector<std::string> out;
  for (const std::string& line : r.lines) {
    if (line.rfind("conflict: ", 0) == 0) out.push_back(line);
  }
  return out;
}

TEST(SyncSequences, BothSidesInMemoryEndAsTheRulesSay) {
  int conflictsSeen = 0;
  int mergesSeen = 0;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    World w;
    w.server.tokens = seed % 2 == 0;
    w.server.deltaForgetsNewDeletions = seed % 4 == 0;
    int serial = 0;
    for (int step = 0; step < 80; ++step) {
      const std::string value = std::to_string(1000 + step);
      const int what = pick(12);
      if (what < 5) {  // this machine
        std::vector<human>& items = w.here.items;
        if (what == 0 || items.empty()) {
          const std::string n = std::to_string(++serial);
          items.push_back(contact("P" + n, {"21" + n, "69" + n, ""}, "st" + n));
        } else if (what < 3) {
          human& h = items[static_cast<std::size_t>(pick(static_cast<int>(items.size())))];
          h[kEdited[pick(3)]] = value;
          h[21] = recordChecksum(h);
        } else if (what == 3) {
          items.erase(items.begin() + pick(static_cast<int>(items.size())));
        } else {
          w.here.shuffle(random);
        }
      } else if (what < 10) {  // another client on the server
        auto& items = w.server.items;
        if (what == 5 || items.empty()) {
          const std::string n = std::to_string(++serial);
          const std::string uid = "phone-" + n;
          w.server.put("/book/" + uid + ".vcf",
                       w.codec.toItem(contact("P" + n, {"", "69" + n, "p" + n + "@x"}, ""), uid,
                                      std::string()));
          continue;
        }
        auto it = items.begin();
        std::advance(it, pick(static_cast<int>(items.size())));
        if (what < 8) {
          std::string uid;
          bool exact = true;
          human h = *w.codec.fromItem(it->second.data, uid, exact);
          h[kEdited[pick(3)]] = value;
          w.server.put(it->first, w.codec.toItem(h, uid, it->second.data));
        } else if (what == 8) {
          w.server.erase(it->first);
        } else {
          w.server.rewriteEtag(it->first);
        }
      } else {
        std::set<std::string> conflicts;
        const Picture want = w.expected(conflicts);
        const CollectionReport r = w.sync();
        ASSERT_TRUE(r.complete()) << "step " << step << ": " << r.stopped
                                  << (r.heldBack.empty() ? "" : r.heldBack.front());
        const Picture here = w.pictureHere();
        ASSERT_EQ(describe(here), describe(want)) << "step " << step;
        ASSERT_EQ(describe(w.pictureThere()), describe(want)) << "step " << step;
        // Each conflict reported once, by its name.
        EXPECT_EQ(r.conflicts, static_cast<int>(conflicts.size())) << "step " << step;
        const std::vector<std::string> lines = conflictLines(r);
        ASSERT_EQ(lines.size(), conflicts.size()) << "step " << step;
        for (const std::string& name : conflicts) {
          EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                  [&](const std::string& l) {
                                    return l.find("\"" + name + " First\"") != std::string::npos;
                                  }),
                    1)
              << name;
        }
        conflictsSeen += static_cast<int>(conflicts.size());
        mergesSeen += r.merged;
        if (conflicts.empty()) {
          w.agree(here);
          continue;
        }
        // The user settles each conflict by deleting one of the two
        // versions here; the next sync deletes its card on the server.
        std::map<std::string, Values> keep;
        for (const std::string& name : conflicts) {
          std::vector<std::size_t> both;
          for (std::size_t i = 0; i < w.here.items.size(); ++i) {
            if (w.here.items[i][1] == name) both.push_back(i);
          }
          ASSERT_EQ(both.size(), 2u) << name;
          const std::size_t gone = both[static_cast<std::size_t>(pick(2))];
          keep[name] = valuesOf(w.here.items[gone == both[0] ? both[1] : both[0]]);
          w.here.items.erase(w.here.items.begin() + static_cast<std::ptrdiff_t>(gone));
        }
        const CollectionReport settled = w.sync();
        ASSERT_TRUE(settled.complete()) << settled.stopped;
        EXPECT_EQ(settled.deletedThere, static_cast<int>(conflicts.size()));
        EXPECT_EQ(settled.conflicts, 0);
        Picture after = here;
        for (const auto& [name, values] : keep) after[name] = {values};
        ASSERT_EQ(describe(w.pictureHere()), describe(after)) << "step " << step;
        ASSERT_EQ(describe(w.pictureThere()), describe(after)) << "step " << step;
        w.agree(after);
      }
    }
  }
  // The sequences did meet the rules that matter most.
  EXPECT_GT(conflictsSeen, 20);
  EXPECT_GT(mergesSeen, 20);
}

}  // namespace
}  // namespace almanox::sync
