#include "online/dav_collection.h"

#include <algorithm>

#include "online/dav_xml.h"

namespace almanox::dav {
namespace {

const char* const kPropfindHeaders[] = {"Content-Type: application/xml; charset=utf-8"};

constexpr const char* kDiscoveryProps =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<d:propfind xmlns:d=\"DAV:\" xmlns:card=\"urn:ietf:params:xml:ns:carddav\""
    " xmlns:cal=\"urn:ietf:params:xml:ns:caldav\"><d:prop>"
    "<d:resourcetype/><d:displayname/><d:current-user-principal/>"
    "<card:addressbook-home-set/><cal:calendar-home-set/>"
    "<cal:supported-calendar-component-set/>"
    "</d:prop></d:propfind>";

bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string withSlash(std::string url) {
  if (url.empty() || url.back() != '/') url.push_back('/');
  return url;
}

std::string hostOf(const std::string& origin) {
  // "scheme://host:port" -> "host"
  const std::size_t start = origin.find("://");
  const std::size_t colon = origin.rfind(':');
  if (start == std::string::npos || colon == std::string::npos || colon < start + 3) return origin;
  return origin.substr(start + 3, colon - start - 3);
}

// Sends a request whose 207 answer is read as it arrives, so that only
// what the sync keeps of it is held. A refused or unreadable answer fails
// the request with the reader's reason.
HttpResult sendForMultistatus(HttpClient& http, HttpRequest request, Multistatus& out) {
  MultistatusReader reader;
  request.multistatusBody = [&reader](std::string_view piece) { return reader.feed(piece); };
  HttpResult result = http.send(request);
  const bool read =
      result.response.status == 207 && (result.ok() || result.failure == HttpFailure::refused);
  if (!read) return result;
  out = reader.finish();
  if (!out.ok) {
    result.failure = HttpFailure::refused;
    result.message =
        out.problem + " (the answer to " + request.method + " " + shownUrl(request.url) + ")";
  }
  return result;
}

// Why the login may not go to `target`, named by the server at `base` as
// `what`; empty when it may.
std::string elsewhere(const std::string& base, const std::string& target, const char* what) {
  if (!target.empty() && sameServer(base, target)) return {};
  return "The server at " + shownUrl(base) + " names " + what + " at " +
         (target.empty() ? std::string("an unusable address") : shownUrl(target)) +
         ", on another server; the sync does not follow it there, since the login goes to the "
         "server named only.";
}

struct Propfind {
  HttpResult http;
  std::string url;  // where the answer came from, after redirects
  Multistatus answer;
};

// PROPFIND that follows redirects that stay on the server the user named
// (an http address may move to https on the same host, never back), so that
// the login is sent to no other.
Propfind propfind(HttpClient& http, const std::string& start, int depth, const char* body) {
  Propfind out;
  out.url = start;
  for (int hop = 0; hop <= 5; ++hop) {
    HttpRequest request{
        "PROPFIND", out.url, {kPropfindHeaders[0], "Depth: " + std::to_string(depth)}, body};
    out.http = sendForMultistatus(http, request, out.answer);
    if (!out.http.ok()) return out;
    const int status = out.http.response.status;
    if (!isRedirect(status)) break;
    const std::string next = resolveUrl(out.url, out.http.response.location);
    const std::string from = originOf(out.url);
    const std::string to = originOf(next);
    const bool sameServer =
        from == to || (from.rfind("http://", 0) == 0 && to.rfind("https://", 0) == 0 &&
                       hostOf(from) == hostOf(to));
    if (next.empty() || !sameServer || hop == 5) {
      out.http.failure = HttpFailure::other;
      out.http.message = "The server at " + shownUrl(start) + " sent the sync to " +
                         (next.empty() ? std::string("an unusable address") : shownUrl(next)) +
                         ", which is not followed: the login goes to the server named only.";
      return out;
    }
    out.url = next;
  }
  return out;
}

std::string problemOf(const Propfind& p) {
  if (!p.http.ok()) return p.http.message;
  if (p.http.response.status != 207) return statusMessage(p.http.response.status, p.url);
  if (!p.answer.ok) return p.answer.problem + " (" + shownUrl(p.url) + ")";
  return {};
}

const DavResource* selfOf(const Propfind& p) {
  const std::string self = decodedPath(pathOf(p.url));
  for (const DavResource& r : p.answer.resources) {
    std::string path = decodedPath(pathOf(resolveUrl(p.url, r.href)));
    if (withSlash(path) == withSlash(self)) return &r;
  }
  return p.answer.resources.empty() ? nullptr : &p.answer.resources.front();
}

bool holdsTodos(const DavResource& r) {
  // No component set means every component is allowed (RFC 4791 5.2.3).
  return r.calendar && (r.components.empty() || std::find(r.components.begin(), r.components.end(),
                                                          "VTODO") != r.components.end());
}

struct Homes {
  std::string contacts;
  std::string todos;
  std::string problem;
};

// The user's principal and from it the two homes.
Homes findHomes(HttpClient& http, const std::string& url, const DavResource* self) {
  Homes homes;
  std::string principal;
  if (self && !self->principal.empty()) {
    principal = resolveUrl(url, self->principal.front());
    if (homes.problem = elsewhere(url, principal, "the user's principal"); !homes.problem.empty())
      return homes;
  }
  if (principal.empty()) {
    for (const char* wellKnown : {"/.well-known/carddav", "/.well-known/caldav"}) {
      Propfind found = propfind(http, resolveUrl(url, wellKnown), 0, kDiscoveryProps);
      if (!found.http.ok() && found.http.failure != HttpFailure::other) {
        homes.problem = found.http.message;
        return homes;
      }
      if (found.http.ok() && found.http.response.status == 401) {
        homes.problem = statusMessage(401, found.url);
        return homes;
      }
      if (!problemOf(found).empty()) continue;
      const DavResource* r = selfOf(found);
      if (r && !r->principal.empty()) {
        principal = resolveUrl(found.url, r->principal.front());
        homes.problem = elsewhere(url, principal, "the user's principal");
        if (!homes.problem.empty()) return homes;
        break;
      }
    }
  }
  if (principal.empty()) {
    homes.problem = "The server at " + shownUrl(url) +
                    " names no address book, calendar or user principal there; "
                    "check the server address.";
    return homes;
  }
  Propfind p = propfind(http, principal, 0, kDiscoveryProps);
  if (std::string problem = problemOf(p); !problem.empty()) {
    homes.problem = problem;
    return homes;
  }
  const DavResource* r = selfOf(p);
  if (r && !r->addressBookHome.empty())
    homes.contacts = withSlash(resolveUrl(p.url, r->addressBookHome.front()));
  if (r && !r->calendarHome.empty())
    homes.todos = withSlash(resolveUrl(p.url, r->calendarHome.front()));
  for (const std::string* home : {&homes.contacts, &homes.todos}) {
    if (home->empty()) continue;
    homes.problem = elsewhere(
        url, *home, home == &homes.contacts ? "the address-book home" : "the calendar home");
    if (!homes.problem.empty()) return homes;
  }
  if (homes.contacts.empty() || homes.todos.empty()) {
    homes.problem = "The server at " + shownUrl(url) + " names no " +
                    (homes.contacts.empty() ? "address-book" : "calendar") + " home for this user.";
  }
  return homes;
}

// The first collection of the kind in `home`, or empty.
std::string firstIn(HttpClient& http, const std::string& home, CollectionKind kind,
                    std::string& problem) {
  Propfind p = propfind(http, home, 1, kDiscoveryProps);
  if (problem = problemOf(p); !problem.empty()) return {};
  const std::string self = withSlash(decodedPath(pathOf(p.url)));
  for (const DavResource& r : p.answer.resources) {
    const std::string url = withSlash(resolveUrl(p.url, r.href));
    if (withSlash(decodedPath(pathOf(url))) == self) continue;
    if (kind == CollectionKind::contacts ? r.addressBook : holdsTodos(r)) {
      problem =
          elsewhere(home, url, kind == CollectionKind::contacts ? "an address book" : "a calendar");
      return problem.empty() ? url : std::string();
    }
  }
  return {};
}

HttpResult make(HttpClient& http, const std::string& url, CollectionKind kind) {
  std::string body =
      kind == CollectionKind::contacts
          ? "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<d:mkcol xmlns:d=\"DAV:\" "
            "xmlns:card=\"urn:ietf:params:xml:ns:carddav\"><d:set><d:prop>"
            "<d:resourcetype><d:collection/><card:addressbook/></d:resourcetype>"
            "<d:displayname>almanox</d:displayname></d:prop></d:set></d:mkcol>"
          : "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<cal:mkcalendar xmlns:d=\"DAV:\" "
            "xmlns:cal=\"urn:ietf:params:xml:ns:caldav\"><d:set><d:prop>"
            "<d:displayname>almanox</d:displayname>"
            "<cal:supported-calendar-component-set><cal:comp name=\"VTODO\"/>"
            "</cal:supported-calendar-component-set></d:prop></d:set></cal:mkcalendar>";
  return http.send({kind == CollectionKind::contacts ? "MKCOL" : "MKCALENDAR",
                    url,
                    {kPropfindHeaders[0]},
                    std::move(body)});
}

}  // namespace

std::string statusMessage(int status, const std::string& url) {
  const std::string where = shownUrl(url);
  if (status == 401) {
    return "The server at " + where +
           " refused the login: check ALMANOX_DAV_USER and ALMANOX_DAV_PASSWORD.";
  }
  if (status == 403) return "The server at " + where + " does not allow this user there (403).";
  if (status == 404) return "There is nothing at " + where + " (404): check the server address.";
  if (status >= 500) {
    return "The server at " + where + " failed (" + std::to_string(status) + "); try again later.";
  }
  return "The server at " + where + " answered with HTTP status " + std::to_string(status) + ".";
}

Discovery discoverCollections(HttpClient& http, const std::string& url, bool make) {
  Discovery out;
  const std::string start = withSlash(url);
  Propfind first = propfind(http, start, 0, kDiscoveryProps);
  // A server that does not know the address may still know the well-known
  // names; anything else (no server, the login, TLS) ends it here.
  if (!first.http.ok()) {
    out.message = first.http.message;
    return out;
  }
  if (first.http.response.status == 401) {
    out.message = statusMessage(401, first.url);
    return out;
  }
  const DavResource* self = problemOf(first).empty() ? selfOf(first) : nullptr;
  if (self && self->addressBook) out.collections.contacts = withSlash(first.url);
  if (self && self->calendar) {
    if (!holdsTodos(*self)) {
      out.message = "The calendar at " + shownUrl(first.url) +
                    " does not hold to-dos (VTODO); name one that does, or the server itself.";
      return out;
    }
    out.collections.todos = withSlash(first.url);
  }
  if (out.collections.contacts.empty() || out.collections.todos.empty()) {
    Homes homes = findHomes(http, first.url, self);
    if (!homes.problem.empty()) {
      out.message = homes.problem;
      return out;
    }
    std::string problem;
    if (out.collections.contacts.empty()) {
      out.collections.contacts = firstIn(http, homes.contacts, CollectionKind::contacts, problem);
      if (!problem.empty()) {
        out.message = problem;
        return out;
      }
    }
    if (out.collections.todos.empty()) {
      out.collections.todos = firstIn(http, homes.todos, CollectionKind::todos, problem);
      if (!problem.empty()) {
        out.message = problem;
        return out;
      }
    }
    // Both are found before anything is made, so that a failure leaves the
    // server as it was.
    const bool sameHome = homes.contacts == homes.todos;
    struct ToMake {
      std::string& slot;
      std::string url;
      CollectionKind kind;
    };
    ToMake toMake[] = {
        {out.collections.contacts, homes.contacts + "almanox/", CollectionKind::contacts},
        {out.collections.todos, homes.todos + (sameHome ? "almanox-todos/" : "almanox/"),
         CollectionKind::todos},
    };
    for (ToMake& m : toMake) {
      if (!m.slot.empty()) continue;
      if (!make) {
        m.slot = m.url;
        out.collections.created.push_back(m.url);
        continue;
      }
      HttpResult made = dav::make(http, m.url, m.kind);
      if (!made.ok()) {
        out.message = made.message;
        return out;
      }
      if (made.response.status != 201) {
        out.message =
            "The " + std::string(m.kind == CollectionKind::contacts ? "address book" : "calendar") +
            " could not be made at " + shownUrl(m.url) + ": " +
            statusMessage(made.response.status, m.url);
        return out;
      }
      m.slot = m.url;
      out.collections.created.push_back(m.url);
    }
  }
  out.ok = true;
  return out;
}

DavCollection::DavCollection(HttpClient& http, std::string url, CollectionKind kind)
    : http_(http), url_(withSlash(std::move(url))), kind_(kind) {
  path_ = withSlash(decodedPath(pathOf(url_)));
}

std::string DavCollection::itemUrl(const std::string& href) const {
  return outsideProblem(href).empty() ? resolveUrl(url_, href) : std::string();
}

std::string DavCollection::outsideProblem(const std::string& href) const {
  const std::string url = resolveUrl(url_, href);
  // An href as the server wrote it may be anything: it is shown short.
  const std::string shown = "\"" + (href.size() > 120 ? href.substr(0, 120) + "..." : href) + "\"";
  if (url.empty())
    return "The item " + shown + " has an address the sync cannot use; it is skipped.";
  if (originOf(url) != originOf(url_)) {
    return "The item " + shown + " is listed on another server (" + originOf(url) +
           "); it is skipped, and the login is not sent there.";
  }
  const std::string path = decodedPath(pathOf(url));
  bool inside = path.size() > path_.size() && path.compare(0, path_.size(), path_) == 0;
  // A ".." the server spelled %2E%2E climbs out as well as one in plain
  // letters.
  for (std::size_t at = path_.size() - 1; inside && at < path.size();) {
    const std::size_t next = std::min(path.find('/', at + 1), path.size());
    const std::string segment = path.substr(at + 1, next - at - 1);
    if (segment == ".." || segment == ".") inside = false;
    at = next;
  }
  if (!inside) {
    return "The item " + shown + " lies outside the collection " + shownUrl(url_) +
           "; it is skipped.";
  }
  return {};
}

sync::Result DavCollection::refusedItem(const std::string& href) const {
  sync::Result out;
  out.outcome = sync::Outcome::failed;
  out.message = outsideProblem(href) + " Nothing was sent.";
  return out;
}

bool DavCollection::keepListed(const std::string& href, sync::Listing& out) const {
  std::string problem = outsideProblem(href);
  if (problem.empty()) return true;
  out.refused.push_back(std::move(problem));
  // What is left out is not known to be gone.
  out.complete = false;
  return false;
}

sync::Result DavCollection::failure(const HttpResult& result, const std::string& what) const {
  sync::Result out;
  out.outcome = sync::Outcome::failed;
  out.message =
      result.ok() ? what + ": " + statusMessage(result.response.status, url_) : result.message;
  return out;
}

namespace {

// 501, 405 and 400 say the server does not know the report; 403 with the
// DAV:supported-report precondition (RFC 3253) says so too, while 403 or
// 409 with DAV:valid-sync-token only says that this token is gone.
bool reportUnsupported(const HttpResponse& response) {
  const int status = response.status;
  if (status == 501 || status == 405 || status == 400) return true;
  if (status != 403) return false;
  return response.body.find("supported-report") != std::string::npos &&
         response.body.find("valid-sync-token") == std::string::npos;
}

}  // namespace

sync::Result DavCollection::list(const std::string& sinceToken, sync::Listing& out) {
  out = sync::Listing{};
  if (skipChangeListing_) {
    sync::Result whole = fullListing(out);
    out.noChangeListing = true;
    return whole;
  }
  const std::string body =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" +
      xmlEscaped(sinceToken) +
      "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop>"
      "</d:sync-collection>";
  Multistatus m;
  HttpResult answer =
      sendForMultistatus(http_, {"REPORT", url_, {kPropfindHeaders[0], "Depth: 0"}, body}, m);
  if (!answer.ok()) return failure(answer, "Listing " + shownUrl(url_));
  const int status = answer.response.status;
  if (status == 404) {
    sync::Result gone;
    gone.outcome = sync::Outcome::failed;
    gone.message = "The collection " + shownUrl(url_) +
                   " that the last sync used is not on the server any more (was the server "
                   "reset?). Nothing was changed. almanox-cli sync --restart finds or makes "
                   "the collections again and merges both sides, deleting nothing.";
    return gone;
  }
  if (status == 401) return failure(answer, "Listing " + shownUrl(url_));
  if (status != 207) {
    // Any other refusal (a token the server forgot, its own failure, a
    // report it does not know) is answered by a full listing, once. A
    // server that says it has no such report is not asked again.
    const bool unsupported = reportUnsupported(answer.response);
    sync::Result whole = fullListing(out);
    out.noChangeListing = unsupported;
    return whole;
  }
  if (!m.ok) return failure(answer, m.problem);
  out.complete = sinceToken.empty();
  out.syncToken = m.syncToken;
  for (DavResource& r : m.resources) {
    const std::string path = decodedPath(pathOf(resolveUrl(url_, r.href)));
    if (withSlash(path) == path_) continue;
    if (!keepListed(r.href, out)) continue;
    if (r.status == 404) {
      out.removed.push_back(r.href);
    } else if (!r.etag.empty()) {
      out.items.push_back({r.href, r.etag});
    }
  }
  return {};
}

sync::Result DavCollection::fullListing(sync::Listing& out) {
  out = sync::Listing{};
  const char* body =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/><d:resourcetype/><d:sync-token/></d:prop>"
      "</d:propfind>";
  Multistatus m;
  HttpResult answer =
      sendForMultistatus(http_, {"PROPFIND", url_, {kPropfindHeaders[0], "Depth: 1"}, body}, m);
  if (!answer.ok() || answer.response.status != 207)
    return failure(answer, "Listing " + shownUrl(url_));
  if (!m.ok) return failure(answer, m.problem);
  for (DavResource& r : m.resources) {
    const std::string path = decodedPath(pathOf(resolveUrl(url_, r.href)));
    if (withSlash(path) == path_) {
      out.syncToken = r.syncToken;
      continue;
    }
    if (r.collection || r.etag.empty()) continue;
    if (!keepListed(r.href, out)) continue;
    out.items.push_back({r.href, r.etag});
  }
  return {};
}

sync::Result DavCollection::fetch(const std::vector<std::string>& hrefs,
                                  std::vector<sync::FetchedItem>& out) {
  const bool contacts = kind_ == CollectionKind::contacts;
  for (std::size_t start = 0; start < hrefs.size(); start += kBatch) {
    std::string body = contacts ? "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                  "<card:addressbook-multiget xmlns:d=\"DAV:\" "
                                  "xmlns:card=\"urn:ietf:params:xml:ns:carddav\">"
                                  "<d:prop><d:getetag/><card:address-data/></d:prop>"
                                : "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                  "<cal:calendar-multiget xmlns:d=\"DAV:\" "
                                  "xmlns:cal=\"urn:ietf:params:xml:ns:caldav\">"
                                  "<d:prop><d:getetag/><cal:calendar-data/></d:prop>";
    const std::size_t end = std::min(hrefs.size(), start + kBatch);
    for (std::size_t i = start; i < end; ++i)
      body += "<d:href>" + xmlEscaped(hrefs[i]) + "</d:href>";
    body += contacts ? "</card:addressbook-multiget>" : "</cal:calendar-multiget>";
    Multistatus m;
    HttpResult answer = sendForMultistatus(
        http_, {"REPORT", url_, {kPropfindHeaders[0], "Depth: 1"}, std::move(body)}, m);
    if (!answer.ok() || answer.response.status != 207) {
      return failure(answer, "Fetching from " + shownUrl(url_));
    }
    if (!m.ok) return failure(answer, m.problem);
    for (DavResource& r : m.resources) {
      if (r.status == 404 || r.data.empty()) continue;
      out.push_back({r.href, r.etag, std::move(r.data)});
    }
  }
  return {};
}

namespace {

std::string contentType(CollectionKind kind) {
  return kind == CollectionKind::contacts ? "Content-Type: text/vcard; charset=utf-8"
                                          : "Content-Type: text/calendar; charset=utf-8";
}

// The href of a new item: its UID when that is a plain name, else a name
// made from it that is.
std::string nameFor(const std::string& uid, CollectionKind kind) {
  std::string name;
  for (char c : uid) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    name.push_back(plain ? c : '_');
  }
  if (name.empty()) name = "item";
  return name + (kind == CollectionKind::contacts ? ".vcf" : ".ics");
}

// A status that refuses the one item sent (it is malformed for this
// server, too large, a UID taken by another item) and says nothing of the
// others: that item is held back and the sync goes on.
bool refusesItem(int status) {
  return status == 400 || status == 403 || status == 409 || status == 413 || status == 415 ||
         status == 422;
}

sync::Result itemRefused(int status, const std::string& url) {
  return {sync::Outcome::refused, "the server refused it (HTTP status " + std::to_string(status) +
                                      " for " + shownUrl(url) + ")"};
}

}  // namespace

sync::Result DavCollection::create(const std::string& uid, const std::string& data,
                                   std::string& href, std::string& etag) {
  href = path_ + nameFor(uid, kind_);
  HttpResult answer =
      http_.send({"PUT", itemUrl(href), {contentType(kind_), "If-None-Match: *"}, data});
  if (!answer.ok()) return failure(answer, "Sending to " + shownUrl(url_));
  const int status = answer.response.status;
  if (status == 412) return {sync::Outcome::changedMeanwhile, {}};
  if (refusesItem(status)) return itemRefused(status, itemUrl(href));
  if (status < 200 || status >= 300) return failure(answer, "Sending to " + shownUrl(url_));
  etag = answer.response.etag;
  return {};
}

std::vector<sync::ServerStorage::Created> DavCollection::createMany(
    const std::vector<NewItem>& items) {
  std::vector<HttpRequest> requests;
  std::vector<Created> out(items.size());
  requests.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    out[i].href = path_ + nameFor(items[i].uid, kind_);
    requests.push_back(
        {"PUT", itemUrl(out[i].href), {contentType(kind_), "If-None-Match: *"}, items[i].data});
  }
  std::vector<HttpResult> answers = http_.sendAll(requests, kInFlight);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const HttpResult& answer = answers[i];
    const int status = answer.response.status;
    if (answer.ok() && status == 412) {
      out[i].result = {sync::Outcome::changedMeanwhile, {}};
    } else if (answer.ok() && refusesItem(status)) {
      out[i].result = itemRefused(status, itemUrl(out[i].href));
    } else if (!answer.ok() || status < 200 || status >= 300) {
      out[i].result = failure(answer, "Sending to " + shownUrl(url_));
    } else {
      out[i].etag = answer.response.etag;
    }
  }
  return out;
}

sync::Result DavCollection::update(const std::string& href, const std::string& etag,
                                   const std::string& data, std::string& newEtag) {
  if (itemUrl(href).empty()) return refusedItem(href);
  HttpResult answer =
      http_.send({"PUT", itemUrl(href), {contentType(kind_), "If-Match: " + etag}, data});
  if (!answer.ok()) return failure(answer, "Sending to " + shownUrl(url_));
  const int status = answer.response.status;
  if (status == 412) return {sync::Outcome::changedMeanwhile, {}};
  if (status == 404) return {sync::Outcome::gone, {}};
  if (refusesItem(status)) return itemRefused(status, itemUrl(href));
  if (status < 200 || status >= 300) return failure(answer, "Sending to " + shownUrl(url_));
  newEtag = answer.response.etag;
  return {};
}

sync::Result DavCollection::remove(const std::string& href, const std::string& etag) {
  if (itemUrl(href).empty()) return refusedItem(href);
  HttpResult answer = http_.send({"DELETE", itemUrl(href), {"If-Match: " + etag}, {}});
  if (!answer.ok()) return failure(answer, "Deleting on " + shownUrl(url_));
  const int status = answer.response.status;
  if (status == 412) return {sync::Outcome::changedMeanwhile, {}};
  if (status == 404) return {sync::Outcome::gone, {}};
  if (refusesItem(status)) return itemRefused(status, itemUrl(href));
  if (status < 200 || status >= 300) return failure(answer, "Deleting on " + shownUrl(url_));
  return {};
}

}  // namespace almanox::dav
