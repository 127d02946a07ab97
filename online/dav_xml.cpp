#include "online/dav_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <cstring>

namespace almanox::dav {
namespace {

constexpr const char* kDav = "DAV:";
constexpr const char* kCardDav = "urn:ietf:params:xml:ns:carddav";
constexpr const char* kCalDav = "urn:ietf:params:xml:ns:caldav";

bool is(const xmlNode* node, const char* ns, const char* name) {
  return node && node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
         std::strcmp(reinterpret_cast<const char*>(node->ns->href), ns) == 0 &&
         std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

std::string textOf(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  if (!content) return {};
  std::string text(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

std::string trimmed(std::string text) {
  std::size_t begin = 0;
  while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  std::size_t end = text.size();
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

template <typename Visit>
void eachChild(const xmlNode* node, Visit visit) {
  for (const xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) visit(child);
  }
}

// "HTTP/1.1 200 OK" -> 200.
int statusCode(const std::string& line) {
  const std::size_t space = line.find(' ');
  if (space == std::string::npos) return 0;
  int code = 0;
  for (std::size_t i = space + 1;
       i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
    code = code * 10 + (line[i] - '0');
  }
  return code;
}

std::vector<std::string> hrefsIn(const xmlNode* node) {
  std::vector<std::string> hrefs;
  eachChild(node, [&](const xmlNode* child) {
    if (is(child, kDav, "href")) hrefs.push_back(trimmed(textOf(child)));
  });
  return hrefs;
}

void readProperties(const xmlNode* prop, DavResource& resource) {
  eachChild(prop, [&](const xmlNode* p) {
    if (is(p, kDav, "getetag")) {
      resource.etag = trimmed(textOf(p));
    } else if (is(p, kCardDav, "address-data") || is(p, kCalDav, "calendar-data")) {
      resource.data = textOf(p);
    } else if (is(p, kDav, "displayname")) {
      resource.displayName = trimmed(textOf(p));
    } else if (is(p, kDav, "resourcetype")) {
      eachChild(p, [&](const xmlNode* type) {
        if (is(type, kDav, "collection")) resource.collection = true;
        if (is(type, kCardDav, "addressbook")) resource.addressBook = true;
        if (is(type, kCalDav, "calendar")) resource.calendar = true;
      });
    } else if (is(p, kCalDav, "supported-calendar-component-set")) {
      eachChild(p, [&](const xmlNode* comp) {
        if (!is(comp, kCalDav, "comp")) return;
        xmlChar* name = xmlGetProp(comp, reinterpret_cast<const xmlChar*>("name"));
        if (!name) return;
        std::string upper(reinterpret_cast<const char*>(name));
        xmlFree(name);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        resource.components.push_back(upper);
      });
    } else if (is(p, kDav, "sync-token")) {
      resource.syncToken = trimmed(textOf(p));
    } else if (is(p, kDav, "current-user-principal")) {
      resource.principal = hrefsIn(p);
    } else if (is(p, kCardDav, "addressbook-home-set")) {
      resource.addressBookHome = hrefsIn(p);
    } else if (is(p, kCalDav, "calendar-home-set")) {
      resource.calendarHome = hrefsIn(p);
    }
  });
}

}  // namespace

Multistatus parseMultistatus(std::string_view xml) {
  Multistatus out;
  // No network, no entity expansion, no DTD loading: the answer is data.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;
  xmlDoc* doc =
      xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "answer.xml", nullptr, options);
  if (!doc) {
    out.problem = "The server's answer is not XML.";
    return out;
  }
  const xmlNode* root = xmlDocGetRootElement(doc);
  if (!is(root, kDav, "multistatus")) {
    xmlFreeDoc(doc);
    out.problem = "The server's answer is not a WebDAV multistatus.";
    return out;
  }
  eachChild(root, [&](const xmlNode* node) {
    if (is(node, kDav, "sync-token")) {
      out.syncToken = trimmed(textOf(node));
      return;
    }
    if (!is(node, kDav, "response")) return;
    DavResource resource;
    eachChild(node, [&](const xmlNode* part) {
      if (is(part, kDav, "href")) {
        resource.href = trimmed(textOf(part));
      } else if (is(part, kDav, "status")) {
        resource.status = statusCode(trimmed(textOf(part)));
      } else if (is(part, kDav, "propstat")) {
        int status = 0;
        const xmlNode* prop = nullptr;
        eachChild(part, [&](const xmlNode* piece) {
          if (is(piece, kDav, "status")) status = statusCode(trimmed(textOf(piece)));
          if (is(piece, kDav, "prop")) prop = piece;
        });
        // Properties the server reports missing (404) are not read.
        if (prop && status >= 200 && status < 300) readProperties(prop, resource);
      }
    });
    if (!resource.href.empty()) out.resources.push_back(std::move(resource));
  });
  xmlFreeDoc(doc);
  out.ok = true;
  return out;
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
