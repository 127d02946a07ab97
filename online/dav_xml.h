#pragma once

// The WebDAV multistatus answers (RFC 4918) that discovery and sync read:
// per resource its href and status, and of its properties those the sync
// asks for. Read with libxml2's push parser as the answer arrives, so that
// only what the sync keeps is held: no document tree, no document type (an
// answer with a DOCTYPE is refused), no entity expansion, nothing fetched
// that the document names, and caps on what one answer may make the sync
// hold.

#include <string>
#include <string_view>
#include <vector>

namespace almanox::dav {

struct DavResource {
  std::string href;
  int status = 0;  // of the response itself (a 404 in a sync report), 0 when it gives none
  std::string etag;
  std::string data;  // address-data or calendar-data
  std::string displayName;
  bool collection = false;
  bool addressBook = false;
  bool calendar = false;
  std::vector<std::string> components;  // supported-calendar-component-set, upper case
  std::string syncToken;                // the collection's own sync-token property
  std::vector<std::string> principal;   // current-user-principal
  std::vector<std::string> addressBookHome;
  std::vector<std::string> calendarHome;
};

struct Multistatus {
  bool ok = false;
  std::string problem;  // when not ok
  std::vector<DavResource> resources;
  std::string syncToken;  // of a sync-collection report
};

// Reads one answer in pieces as they arrive.
class MultistatusReader {
 public:
  MultistatusReader();
  ~MultistatusReader();
  MultistatusReader(const MultistatusReader&) = delete;
  MultistatusReader& operator=(const MultistatusReader&) = delete;

  // False once the answer is refused: the rest need not be read.
  bool feed(std::string_view piece);
  // The answer, after the last piece.
  Multistatus finish();

  // What one answer may make the sync hold.
  static constexpr std::size_t kMaxResources = 100000;
  static constexpr std::size_t kMaxValueBytes = std::size_t{16} << 20;
  static constexpr std::size_t kMaxHeldBytes = std::size_t{256} << 20;

  struct State;

 private:
  State* state_;
};

Multistatus parseMultistatus(std::string_view xml);

// Text escaped for an XML element's content.
std::string xmlEscaped(std::string_view text);

}  // namespace almanox::dav
