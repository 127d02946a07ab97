#pragma once

// The two sides of a sync kept in memory, for the sync's tests: a server
// collection with ETags, If-Match and sync tokens, and a table of this
// machine's side.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "store/uid.h"
#include "sync/sync_storage.h"

namespace almanox::sync {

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
  int lists = 0;
  bool tokens = true;
  // A delta leaves out an item made after the token and deleted since, as
  // some servers' deltas do.
  bool deltaForgetsNewDeletions = false;
  std::set<std::string> deltaHides;   // never named in a delta
  std::set<std::string> undelivered;  // listed, but left out when fetched
  std::string refusedWhenHolding;     // an item holding this is refused
  // Runs once, before the next write: another client between the sync's
  // listing and its write.
  std::function<void()> beforeNextWrite;

  std::string put(const std::string& href, const std::string& data) {
    if (!items.count(href)) createdAt_[href] = log_.size();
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
    ++lists;
    out = Listing{};
    const std::size_t from = since.empty() || !tokens ? 0 : std::stoul(since);
    out.complete = since.empty() || !tokens;
    if (out.complete) {
      for (auto& [href, item] : items) out.items.push_back({href, item.etag});
    } else {
      std::set<std::string> seen;
      for (std::size_t i = from; i < log_.size(); ++i) seen.insert(log_[i]);
      for (const std::string& href : seen) {
        if (deltaHides.count(href)) continue;
        auto it = items.find(href);
        if (it == items.end()) {
          if (deltaForgetsNewDeletions && createdAt_[href] >= from) continue;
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
      if (it != items.end() && !undelivered.count(href))
        out.push_back({href, it->second.etag, it->second.data});
    }
    return {};
  }
  Result create(const std::string& uid, const std::string& data, std::string& href,
                std::string& etag) override {
    if (Result failed = write(data); !failed.ok()) return failed;
    href = "/book/" + uid + ".vcf";
    if (items.count(href)) return {Outcome::changedMeanwhile, {}};
    etag = put(href, data);
    return {};
  }
  Result update(const std::string& href, const std::string& etag, const std::string& data,
                std::string& newEtag) override {
    if (Result failed = write(data); !failed.ok()) return failed;
    auto it = items.find(href);
    if (it == items.end()) return {Outcome::gone, {}};
    if (it->second.etag != etag) return {Outcome::changedMeanwhile, {}};
    newEtag = put(href, data);
    return {};
  }
  Result remove(const std::string& href, const std::string& etag) override {
    if (Result failed = write(items.count(href) ? items[href].data : ""); !failed.ok())
      return failed;
    auto it = items.find(href);
    if (it == items.end()) return {Outcome::gone, {}};
    if (it->second.etag != etag) return {Outcome::changedMeanwhile, {}};
    erase(href);
    return {};
  }

 private:
  Result write(const std::string& data) {
    ++requests;
    if (beforeNextWrite) std::exchange(beforeNextWrite, nullptr)();
    if (writesLeft == 0) return {Outcome::failed, "The server failed (503); try again later."};
    if (writesLeft > 0) --writesLeft;
    if (!refusedWhenHolding.empty() && data.find(refusedWhenHolding) != std::string::npos)
      return {Outcome::refused, "the server refused it (HTTP status 400)"};
    return {};
  }
  std::map<std::string, std::size_t> createdAt_;
  std::vector<std::string> log_;
  int serial_ = 0;
};

// This machine's side in memory: the items in slots 1, 2, ... in order, a
// UID from each registration stamp as the table gives it. `shuffle` moves
// them about, as sorting the table does.
class MemoryLocal : public LocalStorage {
 public:
  std::vector<human> items;
  int capacity = kSlots;

  std::vector<LocalRecord> list() override {
    std::vector<LocalRecord> out;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const human& h = items[i];
      out.push_back(
          {static_cast<int>(i) + 1, h[20].empty() ? std::string() : uidFromKey(h[20]), h});
    }
    return out;
  }
  int room() const override { return capacity - static_cast<int>(items.size()); }
  void update(int slot, const human& record) override { items.at(index(slot)) = record; }
  void remove(int slot) override {
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index(slot)));
  }
  void create(const human& record) override { items.push_back(record); }
  template <class Random>
  void shuffle(Random& random) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random() % i]);
  }

 private:
  static std::size_t index(int slot) { return static_cast<std::size_t>(slot) - 1; }
};

}  // namespace almanox::sync
