#pragma once

// The WebDAV multistatus answers (RFC 4918) that discovery and sync read:
// per resource its href and status, and of its properties those the sync
// asks for. Parsed with libxml2, without fetching anything the document
// names and without expanding entities.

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

Multistatus parseMultistatus(std::string_view xml);

// Text escaped for an XML element's content.
std::string xmlEscaped(std::string_view text);

}  // namespace almanox::dav
