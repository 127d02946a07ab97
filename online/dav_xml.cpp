#include "online/dav_xml.h"

#include <libxml/parser.h>

#include <cctype>
#include <cstring>
#include <memory>

namespace almanox::dav {
namespace {

constexpr const char* kDav = "DAV:";
constexpr const char* kCardDav = "urn:ietf:params:xml:ns:carddav";
constexpr const char* kCalDav = "urn:ietf:params:xml:ns:caldav";

// The elements the reader knows; every other one is `other`, and what it
// holds is passed over.
enum class El {
  other,
  multistatus,
  response,
  href,
  status,
  propstat,
  prop,
  syncToken,
  getetag,
  addressData,
  calendarData,
  displayName,
  resourceType,
  collection,
  addressBook,
  calendar,
  componentSet,
  comp,
  principal,
  addressBookHome,
  calendarHome,
};

El elementOf(const xmlChar* name, const xmlChar* ns) {
  if (!ns) return El::other;
  const char* n = reinterpret_cast<const char*>(name);
  const char* u = reinterpret_cast<const char*>(ns);
  struct Known {
    const char* ns;
    const char* name;
    El el;
  };
  static constexpr Known kKnown[] = {
      {kDav, "multistatus", El::multistatus},
      {kDav, "response", El::response},
      {kDav, "href", El::href},
      {kDav, "status", El::status},
      {kDav, "propstat", El::propstat},
      {kDav, "prop", El::prop},
      {kDav, "sync-token", El::syncToken},
      {kDav, "getetag", El::getetag},
      {kCardDav, "address-data", El::addressData},
      {kCalDav, "calendar-data", El::calendarData},
      {kDav, "displayname", El::displayName},
      {kDav, "resourcetype", El::resourceType},
      {kDav, "collection", El::collection},
      {kCardDav, "addressbook", El::addressBook},
      {kCalDav, "calendar", El::calendar},
      {kCalDav, "supported-calendar-component-set", El::componentSet},
      {kCalDav, "comp", El::comp},
      {kDav, "current-user-principal", El::principal},
      {kCardDav, "addressbook-home-set", El::addressBookHome},
      {kCalDav, "calendar-home-set", El::calendarHome},
  };
  for (const Known& k : kKnown) {
    if (std::strcmp(k.name, n) == 0 && std::strcmp(k.ns, u) == 0) return k.el;
  }
  return El::other;
}

std::string trimmed(std::string text) {
  std::size_t begin = 0;
  while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  std::size_t end = text.size();
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// "HTTP/1.1 200 OK" -> 200.
int statusCode(const std::string& line) {
  const std::size_t space = line.find(' ');
  if (space == std::string::npos) return 0;
  int code = 0;
  for (std::size_t i = space + 1;
       i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && code < 1000; ++i) {
    code = code * 10 + (line[i] - '0');
  }
  return code;
}

std::string megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

struct MultistatusReader::State {
  xmlParserCtxtPtr parser = nullptr;
  Multistatus out;
  std::string problem;  // set once the answer is refused
  bool sawRoot = false;

  std::vector<El> open;  // the elements open now, outermost first
  DavResource resource;  // of the response being read
  DavResource pending;   // of the propstat being read, kept when its status is 2xx
  int propstatStatus = 0;
  std::string text;  // of the element whose text is being collected
  bool collecting = false;
  std::size_t collectingDepth = 0;  // how many elements are open, it among them
  std::size_t held = 0;             // bytes kept so far

  void refuse(std::string why) {
    if (problem.empty()) problem = std::move(why);
    xmlStopParser(parser);
  }

  El parent(std::size_t up = 1) const {
    return open.size() > up ? open[open.size() - 1 - up] : El::other;
  }

  // Whether the text of `el`, open now under its parents, is kept.
  bool wanted(El el) const {
    switch (el) {
      case El::syncToken:
        return parent() == El::multistatus || parent() == El::prop;
      case El::href:
        return parent() == El::response || parent() == El::principal ||
               parent() == El::addressBookHome || parent() == El::calendarHome;
      case El::status:
        return parent() == El::response || parent() == El::propstat;
      case El::getetag:
      case El::addressData:
      case El::calendarData:
      case El::displayName:
        return parent() == El::prop;
      default:
        return false;
    }
  }

  void keep(std::size_t bytes) {
    held += bytes;
    if (held > kMaxHeldBytes) {
      refuse("The server's answer holds more than " + megabytes(kMaxHeldBytes) +
             ", more than the sync takes from one answer.");
    }
  }

  void start(const xmlChar* name, const xmlChar* ns, int attributeCount,
             const xmlChar** attributes) {
    const El el = elementOf(name, ns);
    if (!sawRoot) {
      sawRoot = true;
      if (el != El::multistatus) {
        refuse("The server's answer is not a WebDAV multistatus.");
        return;
      }
    }
    open.push_back(el);
    // Inside a value that is being collected, markup adds its text, as a
    // node's content would.
    if (collecting) return;
    if (el == El::response && parent() == El::multistatus) {
      resource = DavResource{};
    } else if (el == El::propstat && parent() == El::response) {
      pending = DavResource{};
      propstatStatus = 0;
    } else if (parent() == El::resourceType) {
      pending.collection = pending.collection || el == El::collection;
      pending.addressBook = pending.addressBook || el == El::addressBook;
      pending.calendar = pending.calendar || el == El::calendar;
    } else if (el == El::comp && parent() == El::componentSet) {
      // Attributes come as five pointers each: name, prefix, URI, value
      // start and value end.
      for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** a = attributes + 5 * i;
        if (a[2] || std::strcmp(reinterpret_cast<const char*>(a[0]), "name") != 0) continue;
        std::string upper(reinterpret_cast<const char*>(a[3]),
                          static_cast<std::size_t>(a[4] - a[3]));
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        keep(upper.size());
        pending.components.push_back(std::move(upper));
      }
    }
    collecting = wanted(el);
    collectingDepth = open.size();
    text.clear();
  }

  void characters(const xmlChar* data, int length) {
    if (!collecting || length <= 0) return;
    if (text.size() + static_cast<std::size_t>(length) > kMaxValueBytes) {
      refuse("The server's answer holds a value larger than " + megabytes(kMaxValueBytes) +
             ", more than the sync takes.");
      return;
    }
    text.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  }

  void end() {
    if (open.empty()) return;
    if (collecting && open.size() > collectingDepth) {
      open.pop_back();
      return;
    }
    const El el = open.back();
    const El up = parent();
    if (collecting) {
      keep(text.size());
      std::string value = std::move(text);
      text.clear();
      switch (el) {
        case El::syncToken:
          (up == El::multistatus ? out.syncToken : pending.syncToken) = trimmed(std::move(value));
          break;
        case El::href:
          if (up == El::response) {
            resource.href = trimmed(std::move(value));
          } else {
            auto& list = up == El::principal         ? pending.principal
                         : up == El::addressBookHome ? pending.addressBookHome
                                                     : pending.calendarHome;
            list.push_back(trimmed(std::move(value)));
          }
          break;
        case El::status:
          (up == El::response ? resource.status : propstatStatus) = statusCode(trimmed(value));
          break;
        case El::getetag:
          pending.etag = trimmed(std::move(value));
          break;
        case El::addressData:
        case El::calendarData:
          pending.data = std::move(value);
          break;
        case El::displayName:
          pending.displayName = trimmed(std::move(value));
          break;
        default:
          break;
      }
    }
    collecting = false;
    open.pop_back();
    // Properties the server reports missing (404) are not read.
    if (el == El::propstat && up == El::response && propstatStatus >= 200 && propstatStatus < 300)
      takePending();
    if (el == El::response && up == El::multistatus && !resource.href.empty()) {
      if (out.resources.size() >= kMaxResources) {
        refuse("The server's answer lists more than " + std::to_string(kMaxResources) +
               " items, more than the sync takes from one answer.");
        return;
      }
      keep(sizeof(DavResource));
      out.resources.push_back(std::move(resource));
      resource = DavResource{};
    }
  }

  void takePending() {
    DavResource& r = resource;
    DavResource& p = pending;
    if (!p.etag.empty()) r.etag = std::move(p.etag);
    if (!p.data.empty()) r.data = std::move(p.data);
    if (!p.displayName.empty()) r.displayName = std::move(p.displayName);
    r.collection = r.collection || p.collection;
    r.addressBook = r.addressBook || p.addressBook;
    r.calendar = r.calendar || p.calendar;
    for (std::string& c : p.components) r.components.push_back(std::move(c));
    if (!p.syncToken.empty()) r.syncToken = std::move(p.syncToken);
    if (!p.principal.empty()) r.principal = std::move(p.principal);
    if (!p.addressBookHome.empty()) r.addressBookHome = std::move(p.addressBookHome);
    if (!p.calendarHome.empty()) r.calendarHome = std::move(p.calendarHome);
    pending = DavResource{};
  }
};

namespace {

using State = MultistatusReader::State;

State& stateOf(void* context) {
  return *static_cast<State*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

void onStart(void* context, const xmlChar* name, const xmlChar*, const xmlChar* ns, int,
             const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
  stateOf(context).start(name, ns, attributeCount, attributes);
}

void onEnd(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  stateOf(context).end();
}

void onText(void* context, const xmlChar* data, int length) {
  stateOf(context).characters(data, length);
}

// A document type could declare entities that grow a small answer into
// gigabytes, or name files and addresses to read: an answer has none.
void onDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  stateOf(context).refuse(
      "The server's answer declares a document type (DOCTYPE), which the sync does not read.");
}

void onEntityReference(void* context, const xmlChar*) {
  stateOf(context).refuse("The server's answer refers to an entity, which the sync does not read.");
}

void onError(void*, const xmlError*) {}

}  // namespace

MultistatusReader::MultistatusReader() : state_(new State) {
  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = onStart;
  sax.endElementNs = onEnd;
  sax.characters = onText;
  sax.cdataBlock = onText;
  sax.internalSubset = onDoctype;
  sax.reference = onEntityReference;
  sax.serror = reinterpret_cast<xmlStructuredErrorFunc>(onError);
  state_->parser = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, "answer.xml");
  if (state_->parser) {
    state_->parser->_private = state_;
    // No network, no entity expansion, no DTD loading, and libxml2's own
    // limits on names, depth and text kept (no XML_PARSE_HUGE).
    xmlCtxtUseOptions(state_->parser, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  } else {
    state_->problem = "The XML library could not be started.";
  }
}

MultistatusReader::~MultistatusReader() {
  if (state_->parser) xmlFreeParserCtxt(state_->parser);
  delete state_;
}

bool MultistatusReader::feed(std::string_view piece) {
  if (!state_->problem.empty()) return false;
  while (!piece.empty()) {
    const std::size_t n = std::min<std::size_t>(piece.size(), std::size_t{1} << 20);
    if (xmlParseChunk(state_->parser, piece.data(), static_cast<int>(n), 0) != 0 &&
        state_->problem.empty()) {
      state_->problem = "The server's answer is not XML.";
    }
    if (!state_->problem.empty()) return false;
    piece.remove_prefix(n);
  }
  return true;
}

Multistatus MultistatusReader::finish() {
  State& s = *state_;
  if (s.problem.empty() && xmlParseChunk(s.parser, nullptr, 0, 1) != 0 && s.problem.empty())
    s.problem = "The server's answer is not XML.";
  if (s.problem.empty() && !s.sawRoot) s.problem = "The server's answer is not XML.";
  Multistatus out;
  if (!s.problem.empty()) {
    out.problem = s.problem;
    return out;
  }
  out = std::move(s.out);
  out.ok = true;
  return out;
}

Multistatus parseMultistatus(std::string_view xml) {
  MultistatusReader reader;
  reader.feed(xml);
  return reader.finish();
}

std::string xmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace almanox::dav
