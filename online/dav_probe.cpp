#include "online/dav_probe.h"

#include "online/dav_collection.h"
#include "online/dav_http.h"

namespace almanox::sync {

ProbeOutcome probeServer(const DavSettings& settings, const std::atomic<bool>* cancel) {
  ProbeOutcome out;
  if (settings.url.empty()) {
    out.problem =
        settings.problems.empty() ? "No server address is given." : settings.problems.front();
    return out;
  }
  dav::HttpClient http(settings.user, settings.password, settings.timeoutMs, settings.caFile);
  http.setCancelFlag(cancel);
  // As in the sync: the login goes to no other server, whatever the
  // answers name.
  http.restrictTo(settings.url);
  const dav::Discovery found = dav::discoverCollections(http, settings.url, /*make=*/false);
  if (!found.ok) {
    out.problem = found.message;
    return out;
  }
  out.ok = true;
  out.contacts = found.collections.contacts;
  out.todos = found.collections.todos;
  auto isNew = [&found](const std::string& url) {
    for (const std::string& made : found.collections.created) {
      if (made == url) return true;
    }
    return false;
  };
  out.contactsFound = !isNew(out.contacts);
  out.todosFound = !isNew(out.todos);
  out.contacts = dav::shownUrl(out.contacts);
  out.todos = dav::shownUrl(out.todos);
  return out;
}

}  // namespace almanox::sync
