#include "online/sync_codecs.h"

#include <algorithm>
#include <cctype>

#include "contacts/vcard.h"
#include "store/cp1253.h"

namespace almanox::sync {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

RecordView viewOf(const human& record) {
  RecordView view;
  for (int field = 1; field <= kFields; ++field) {
    view.fields[static_cast<std::size_t>(field - 1)] = record[field];
  }
  return view;
}

// One content line of a card, unfolded, with its name and what it is for.
struct Line {
  std::string text;
  std::string name;   // upper case, no group
  std::string group;  // "item1." or empty
  std::string head;   // everything before the value, lower case
};

std::vector<Line> unfold(std::string_view card) {
  std::vector<Line> lines;
  std::size_t i = 0;
  while (i < card.size()) {
    std::size_t end = card.find('\n', i);
    if (end == std::string_view::npos) end = card.size();
    std::string_view line = card.substr(i, end - i);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    i = end + 1;
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !lines.empty()) {
      lines.back().text.append(line.substr(1));
      continue;
    }
    if (line.empty()) continue;
    lines.push_back({std::string(line), {}, {}, {}});
  }
  for (Line& l : lines) {
    std::size_t colon = std::string::npos;
    bool quoted = false;
    for (std::size_t k = 0; k < l.text.size(); ++k) {
      if (l.text[k] == '"') quoted = !quoted;
      if (l.text[k] == ':' && !quoted) {
        colon = k;
        break;
      }
    }
    l.head = lower(l.text.substr(0, colon));
    std::string name = l.text.substr(0, std::min(colon, l.text.find(';')));
    if (std::size_t dot = name.rfind('.'); dot != std::string::npos) {
      l.group = name.substr(0, dot + 1);
      name = name.substr(dot + 1);
    }
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    l.name = name;
  }
  return lines;
}

// The fields each property of a card fills, as the vCard reader assigns
// them.
struct Part {
  std::vector<int> fields;
  const char* name;
  const char* telType;  // for TEL: the type writeCard gives it
};

const Part kParts[] = {
    {{1, 2}, "N", nullptr},
    {{3, 4, 5}, "ADR", nullptr},
    {{6}, "TEL", "home"},
    {{7}, "TEL", "work"},
    {{8}, "TEL", "cell"},
    {{17}, "TEL", "fax"},
    {{9}, "EMAIL", nullptr},
    {{18}, "URL", nullptr},
    {{15}, "ORG", nullptr},
    {{16}, "TITLE", nullptr},
    {{19}, "NOTE", nullptr},
    {{10, 11, 12}, "BDAY", nullptr},
    {{13, 14}, "X-ALMANOX-NAMEDAY", nullptr},
    {{20}, "X-ALMANOX-REGISTERED", nullptr},
};

// The kind of a telephone line, with the reader's order of precedence.
std::string telKind(const Line& line, const std::vector<Line>& all) {
  std::string label;
  if (!line.group.empty()) {
    for (const Line& l : all) {
      if (l.name == "X-ABLABEL" && lower(l.group) == lower(line.group)) {
        label = lower(l.text.substr(l.text.find(':') + 1));
      }
    }
  }
  auto has = [&](std::string_view type) {
    return line.head.find(type) != std::string::npos || label.find(type) != std::string::npos;
  };
  if (has("fax")) return "fax";
  if (has("cell") || has("mobile") || has("iphone")) return "cell";
  if (has("work")) return "work";
  if (has("home")) return "home";
  return "";
}

bool lineIsPart(const Line& line, const Part& part, const std::vector<Line>& all) {
  if (part.telType) return line.name == "TEL" && telKind(line, all) == part.telType;
  if (std::string_view(part.name) == "TITLE") return line.name == "TITLE" || line.name == "ROLE";
  return line.name == part.name;
}

}  // namespace

std::string mergeIntoCard(const std::string& card, const human& slot, const std::string& uid) {
  vcard::ParsedFile parsed = vcard::parseCards(card);
  if (parsed.cards.size() != 1) return {};
  const human& before = parsed.cards.front().record;
  std::vector<Line> lines = unfold(card);
  const std::vector<Line> fresh = unfold(vcard::writeCard(viewOf(slot), uid));

  for (const Part& part : kParts) {
    bool changed = false;
    for (int field : part.fields) changed = changed || before[field] != slot[field];
    if (!changed) continue;
    const Line* replacement = nullptr;
    for (const Line& l : fresh) {
      if (lineIsPart(l, part, fresh)) replacement = &l;
    }
    auto old = std::find_if(lines.begin(), lines.end(),
                            [&](const Line& l) { return lineIsPart(l, part, lines); });
    if (old != lines.end()) {
      if (replacement) {
        // The name keeps its prefix and suffix, which have no field.
        std::string text = old->group + replacement->text;
        if (part.name == std::string_view("N")) {
          const std::string value = old->text.substr(old->text.find(':') + 1);
          std::vector<std::string> components(1);
          for (std::size_t k = 0; k < value.size(); ++k) {
            if (value[k] == '\\' && k + 1 < value.size()) {
              components.back() += value.substr(k, 2);
              ++k;
            } else if (value[k] == ';') {
              components.emplace_back();
            } else {
              components.back() += value[k];
            }
          }
          components.resize(std::max<std::size_t>(components.size(), 5));
          const std::string mine = replacement->text.substr(replacement->text.find(':') + 1);
          const std::size_t cut1 = mine.find(';');
          text = old->text.substr(0, old->text.find(':') + 1) + mine.substr(0, cut1) + ";" +
                 mine.substr(cut1 + 1, mine.find(';', cut1 + 1) - cut1 - 1) + ";;" + components[3] +
                 ";" + components[4];
        }
        old->text = text;
      } else {
        lines.erase(old);
      }
    } else if (replacement) {
      auto end =
          std::find_if(lines.begin(), lines.end(), [](const Line& l) { return l.name == "END"; });
      lines.insert(end, *replacement);
    }
    if (part.name == std::string_view("N")) {
      // The shown name follows the name.
      auto fn =
          std::find_if(lines.begin(), lines.end(), [](const Line& l) { return l.name == "FN"; });
      auto mine =
          std::find_if(fresh.begin(), fresh.end(), [](const Line& l) { return l.name == "FN"; });
      if (fn != lines.end() && mine != fresh.end()) fn->text = fn->group + mine->text;
    }
  }
  std::string out;
  for (const Line& l : lines) vcard::appendFolded(out, l.text);
  // What goes back must read as the slot, or it would not be what the user
  // sees here.
  vcard::ParsedFile check = vcard::parseCards(out);
  if (check.cards.size() != 1) return {};
  const human& after = check.cards.front().record;
  for (int field = 1; field < kChecksumField; ++field) {
    if (after[field] != slot[field]) return {};
  }
  return out;
}

std::string ContactCodec::toItem(const human& slot, const std::string& uid,
                                 const std::string& serverCopy) const {
  if (!serverCopy.empty()) {
    std::string merged = mergeIntoCard(serverCopy, slot, uid);
    if (!merged.empty()) return merged;
  }
  return vcard::writeCard(viewOf(slot), uid);
}

std::optional<human> ContactCodec::fromItem(const std::string& data, std::string& uid,
                                            bool& exact) const {
  vcard::ParsedFile parsed = vcard::parseCards(data);
  if (parsed.cards.size() != 1 || !parsed.cards.front().holdsAnything()) return std::nullopt;
  vcard::Card& card = parsed.cards.front();
  uid = card.uid;
  exact = card.unheld.empty();
  human record = card.record;
  record[kChecksumField] = recordChecksum(record);
  return record;
}

std::string ContactCodec::nameOf(const human& slot) const {
  std::string name = cp1253::toUtf8(slot[1]);
  if (!slot[2].empty()) {
    if (!name.empty()) name += ' ';
    name += cp1253::toUtf8(slot[2]);
  }
  if (name.empty()) name = cp1253::toUtf8(slot[15]);
  return name;
}

std::string ContactCodec::nameOfItem(const std::string& data) const {
  vcard::ParsedFile parsed = vcard::parseCards(data);
  return parsed.cards.size() == 1 ? parsed.cards.front().name : std::string();
}

std::string ContactCodec::nameKey(const human& slot) const { return slot[1] + "\x1f" + slot[2]; }

// As the import matches: the same last and first name and a telephone or
// e-mail in common.
bool ContactCodec::samePerson(const human& a, const human& b) const {
  if (a[1] != b[1] || a[2] != b[2]) return false;
  const int contactsFields[] = {6, 7, 8, 17, 9};
  for (int x : contactsFields) {
    for (int y : contactsFields) {
      if (!a[x].empty() && a[x] == b[y]) return true;
    }
  }
  // Nothing to tell them apart by: two records with only the same name
  // are taken for one person only when neither has a telephone or e-mail.
  for (int x : contactsFields) {
    if (!a[x].empty() || !b[x].empty()) return false;
  }
  return true;
}

}  // namespace almanox::sync
