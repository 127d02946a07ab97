#pragma once

// CardDAV and CalDAV over HttpClient: finding the user's address book and
// to-do calendar from the address the user gave (RFC 6764, RFC 6352, RFC
// 4791), and one collection as a ServerStorage: sync-collection with a sync
// token (RFC 6578) or a listing of ETags, multiget in batches, and writes
// that carry If-Match (or If-None-Match for new items), so that an item
// changed on the server meanwhile is never overwritten. No request ever
// replaces a collection: new items go one by one, several in flight.

#include <string>

#include "online/dav_http.h"
#include "sync/sync_storage.h"

namespace almanox::dav {

enum class CollectionKind { contacts, todos };

struct Collections {
  std::string contacts;              // absolute address of the address book, ending in "/"
  std::string todos;                 // of the calendar that holds the to-dos
  std::vector<std::string> created;  // what discovery made, for the report
};

struct Discovery {
  bool ok = false;
  std::string message;  // for the user when not ok
  Collections collections;
};

// Finds (or, where the user has none, creates) both collections. Nothing is
// created when either kind cannot be found or made.
Discovery discoverCollections(HttpClient& http, const std::string& url);

class DavCollection : public sync::ServerStorage {
 public:
  DavCollection(HttpClient& http, std::string url, CollectionKind kind);

  sync::Result list(const std::string& sinceToken, sync::Listing& out) override;
  sync::Result fetch(const std::vector<std::string>& hrefs,
                     std::vector<sync::FetchedItem>& out) override;
  sync::Result create(const std::string& uid, const std::string& data, std::string& href,
                      std::string& etag) override;
  sync::Result update(const std::string& href, const std::string& etag, const std::string& data,
                      std::string& newEtag) override;
  sync::Result remove(const std::string& href, const std::string& etag) override;
  std::vector<Created> createMany(const std::vector<NewItem>& items) override;
  void skipChangeListing() override { skipChangeListing_ = true; }

  // Items per multiget request.
  static constexpr std::size_t kBatch = 1000;
  // Uploads in flight at once.
  static constexpr std::size_t kInFlight = 8;

 private:
  sync::Result fullListing(sync::Listing& out);
  sync::Result failure(const HttpResult& result, const std::string& what) const;
  // The address of an item of the collection; empty for an href that
  // leads out of it (another server, another folder), which is never sent
  // anything.
  std::string itemUrl(const std::string& href) const;
  // Why `href` is not an item of this collection, for the report; empty
  // when it is.
  std::string outsideProblem(const std::string& href) const;
  sync::Result refusedItem(const std::string& href) const;
  // Whether a listed href is kept; one that is not goes into the listing's
  // refused lines.
  bool keepListed(const std::string& href, sync::Listing& out) const;

  HttpClient& http_;
  std::string url_;
  std::string path_;  // decoded, ends in "/"
  CollectionKind kind_;
  bool skipChangeListing_ = false;
};

// A message for an HTTP status the sync did not expect (401: the login).
std::string statusMessage(int status, const std::string& url);

}  // namespace almanox::dav
