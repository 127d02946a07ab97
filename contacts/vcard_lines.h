#pragma once

// The syntax of vCard content lines that the reader (vcard_read.cpp) and the
// sync's merge of a card (online/sync_codecs.cpp) share: the head of a line
// (group, name, parameters) and the value's escapes and components. The
// writing side, escaping and folding, is store/content_line.h.
//
//   Head h;                                  // "item1.TEL;TYPE=cell:+30 21"
//   if (splitHead(line, h) == HeadParse::ok) h.group, h.name, h.params, h.value
//   appendUnescaped(out, h.value);           // "\n" a line break, "\," a comma
//   splitComponents("a\;b;c", parts);       // {"a\;b", "c"}

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace almanox::vcard {

// --- Syntax: the head of a content line -------------------------------------

struct Head {
  std::string_view group;   // as written, "" when none
  std::string_view name;    // as written
  std::string_view params;  // ";TYPE=cell;PREF=1"
  std::string_view value;   // after the colon
  bool grouped = false;     // a dot came before the name (its group may be "")
};

enum class HeadParse { ok, noColon, noName };

namespace detail {
// Bytes that matter in the head of a content line.
struct HeadBytes {
  std::array<bool, 256> special{};
  constexpr HeadBytes() {
    for (unsigned char c : {':', ';', '.', '"'}) special[c] = true;
  }
};
inline constexpr HeadBytes kHeadBytes{};
}  // namespace detail

// "item1.TEL;TYPE=cell;PREF=1:value": the value begins after the first colon
// outside quotes, the parameters at the first semicolon before it, and the
// group ends at the last dot before the parameters. With no colon there is
// nothing in `head`; with no name, all but the name is there.
inline HeadParse splitHead(std::string_view line, Head& head) {
  // One pass up to the first colon finds the first semicolon and the last
  // dot before it; a quote before the colon sends the line the long way,
  // where a colon inside quotes does not end the name.
  const std::size_t size = line.size();
  std::size_t colon = 0;
  std::size_t semicolon = std::string_view::npos;
  std::size_t dot = std::string_view::npos;
  bool quoted = false;
  for (;; ++colon) {
    while (colon < size && !detail::kHeadBytes.special[static_cast<unsigned char>(line[colon])])
      ++colon;
    if (colon == size) return HeadParse::noColon;
    const char c = line[colon];
    if (c == ':') break;
    if (c == '"') {
      quoted = true;
      break;
    }
    if (c == ';') {
      if (semicolon == std::string_view::npos) semicolon = colon;
    } else if (semicolon == std::string_view::npos) {
      dot = colon;
    }
  }
  if (quoted) {
    colon = std::string_view::npos;
    bool inQuotes = false;
    for (std::size_t i = 0; i < size; ++i) {
      if (line[i] == '"') inQuotes = !inQuotes;
      if (line[i] == ':' && !inQuotes) {
        colon = i;
        break;
      }
    }
    if (colon == std::string_view::npos) return HeadParse::noColon;
    std::string_view before = line.substr(0, colon);
    semicolon = before.find(';');
    dot = before.substr(0, std::min(semicolon, before.size())).rfind('.');
  }
  if (semicolon == std::string_view::npos) semicolon = colon;
  head.value = line.substr(colon + 1);
  head.params = line.substr(semicolon, colon - semicolon);
  std::string_view name = line.substr(0, semicolon);
  head.group = {};
  head.grouped = dot != std::string_view::npos;
  if (head.grouped) {
    head.group = name.substr(0, dot);
    name.remove_prefix(dot + 1);
  }
  head.name = name;
  return name.empty() ? HeadParse::noName : HeadParse::ok;
}

// --- Values ------------------------------------------------------------------

// Appends `text` unescaped: "\n" and "\N" become a line break, any other
// escaped character itself; a backslash at the very end stays. From one
// backslash to the next, the text is copied whole.
inline void appendUnescaped(std::string& out, std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at < end) {
    const auto* slash =
        static_cast<const char*>(std::memchr(at, '\\', static_cast<std::size_t>(end - at)));
    if (!slash) break;
    out.append(at, static_cast<std::size_t>(slash - at));
    if (slash + 1 == end) {
      at = slash;
      break;
    }
    const char n = slash[1];
    out += n == 'n' || n == 'N' ? '\n' : n;
    at = slash + 2;
  }
  out.append(at, static_cast<std::size_t>(end - at));
}

// The parts of a structured value as written, split on each ';' that is not
// escaped. (The escapes pair up from the start of each part as they do from
// the start of the value, since a part begins after a ';' that is not
// escaped.)
inline void splitComponents(std::string_view raw, std::vector<std::string_view>& parts) {
  parts.clear();
  std::size_t start = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size()) {
      ++i;
    } else if (raw[i] == ';') {
      parts.push_back(raw.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(raw.substr(start));
}

}  // namespace almanox::vcard
