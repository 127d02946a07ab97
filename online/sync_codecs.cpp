#include "online/sync_codecs.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <initializer_list>
#include <map>
#include <set>

#include "contacts/vcard.h"
#include "contacts/vcard_lines.h"
#include "contacts/vcard_model.h"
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

// One content line of a card: its bytes as the server wrote them (folds
// and line end included), and unfolded.
struct Line {
  std::string raw;    // as written, with its line end
  std::string text;   // unfolded, without the line end
  std::string name;   // upper case, no group
  std::string group;  // "item1." or empty
  std::string head;   // everything before the value, as written
  bool edited = false;
  bool removed = false;

  std::string value() const { return text.substr(head.size() + 1); }
  void setValue(const std::string& value) {
    text = head + ":" + value;
    edited = true;
  }
};

std::vector<Line> unfold(std::string_view card, std::string& lineEnd) {
  std::vector<Line> lines;
  lineEnd = card.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  std::size_t i = 0;
  while (i < card.size()) {
    std::size_t end = card.find('\n', i);
    end = end == std::string_view::npos ? card.size() : end + 1;
    std::string_view physical = card.substr(i, end - i);
    std::string_view line = physical;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    i = end;
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !lines.empty()) {
      lines.back().raw.append(physical);
      lines.back().text.append(line.substr(1));
      continue;
    }
    if (line.empty()) {
      if (!lines.empty()) lines.back().raw.append(physical);
      continue;
    }
    lines.push_back({std::string(physical), std::string(line), {}, {}, {}});
  }
  for (Line& l : lines) {
    // A line without a colon is taken as a name with an empty value.
    vcard::Head head;
    vcard::HeadParse parsed = vcard::splitHead(l.text, head);
    if (parsed == vcard::HeadParse::noColon) {
      l.text += ':';
      parsed = vcard::splitHead(l.text, head);
    }
    if (parsed == vcard::HeadParse::noColon) {
      // Its only colon is inside an open quote: the whole line is the head.
      l.head = l.text.substr(0, l.text.size() - 1);
      head.name = std::string_view(l.head).substr(0, std::min(l.head.size(), l.head.find(';')));
      const std::size_t dot = head.name.rfind('.');
      head.grouped = dot != std::string_view::npos;
      if (head.grouped) head.group = head.name.substr(0, dot);
      if (head.grouped) head.name.remove_prefix(dot + 1);
    } else {
      l.head = l.text.substr(0, l.text.size() - head.value.size() - 1);
    }
    l.group = head.grouped ? std::string(head.group) + "." : std::string();
    std::string name(head.name);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    l.name = name;
  }
  return lines;
}

// The components of a structured value as written (escapes kept), at
// least `atLeast` of them.
std::vector<std::string> components(const std::string& value, std::size_t atLeast) {
  std::vector<std::string_view> parts;
  vcard::splitComponents(value, parts);
  std::vector<std::string> out(parts.begin(), parts.end());
  if (out.size() < atLeast) out.resize(atLeast);
  return out;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t k = 0; k < parts.size(); ++k) out += (k ? ";" : "") + parts[k];
  return out;
}

// A field's text as a vCard value: UTF-8, escaped.
std::string escaped(std::string_view field) { return vcard::escapeText(cp1253::toUtf8(field)); }

std::string unescapedText(std::string_view value) {
  std::string out;
  vcard::appendUnescaped(out, value);
  return out;
}

// Unescaped components `which` of `parts` that are not empty, joined by ", "
// as the reader joins them (UTF-8).
std::string joinedParts(const std::vector<std::string>& parts, std::initializer_list<int> which) {
  std::string out;
  for (int k : which) {
    const std::string part = unescapedText(parts[static_cast<std::size_t>(k)]);
    if (part.empty()) continue;
    out += (out.empty() ? "" : ", ") + part;
  }
  return out;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The line of `lines` with `name` that is not removed, or nullptr.
Line* first(std::vector<Line>& lines, std::string_view name) {
  for (Line& l : lines) {
    if (!l.removed && l.name == name) return &l;
  }
  return nullptr;
}

// The telephone of a TEL value as the reader gives it, in the code page.
std::string telNumber(const Line& line) {
  const std::string unescaped = unescapedText(line.value());
  cp1253::EncodeResult bytes = cp1253::fromUtf8(vcard::withoutTelScheme(unescaped));
  return bytes.ok ? bytes.bytes : std::string();
}

std::string revNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

std::string mergeIntoCard(const std::string& card, const human& slot, const std::string& uid) {
  vcard::ParsedFile parsed = vcard::parseCards(card);
  if (parsed.cards.size() != 1) return {};
  const human& before = parsed.cards.front().record;
  const RecordView mine = viewOf(slot);
  std::string lineEnd;
  std::vector<Line> lines = unfold(card, lineEnd);
  const std::string freshCard = vcard::writeCard(mine, uid);
  std::string freshEnd;
  const std::vector<Line> fresh = unfold(freshCard, freshEnd);

  // What changed here, of what a card can carry: a field it cannot carry
  // (a birthday kept as typed, 31/2/1990) keeps the server's value.
  auto changed = [&](int field) {
    return vcard::carries(mine, field) && before[field] != slot[field];
  };
  auto anyChanged = [&](std::initializer_list<int> fields) {
    return std::any_of(fields.begin(), fields.end(), changed);
  };
  auto freshLine = [&](std::string_view name) -> const Line* {
    for (const Line& l : fresh) {
      if (l.name == name) return &l;
    }
    return nullptr;
  };
  bool edited = false;
  auto insert = [&](const Line& line) {
    Line added = line;
    added.edited = true;
    auto end =
        std::find_if(lines.begin(), lines.end(), [](const Line& l) { return l.name == "END"; });
    lines.insert(end, added);
    edited = true;
  };
  // Sets the line of a one-value property to `value`, adds it from the
  // fresh card or removes it.
  auto putSimple = [&](std::string_view name, const std::string& value) {
    Line* line = first(lines, name);
    if (line && value.empty()) {
      line->removed = true;
    } else if (line) {
      line->setValue(value);
    } else if (const Line* add = freshLine(name); add && !value.empty()) {
      insert(*add);
    }
    edited = true;
  };

  // The name: only the components whose field changed; the prefix and the
  // suffix, which have no field, stay where they are. The shown name
  // follows, keeping what it holds beside the name ("Δρ.").
  if (anyChanged({1, 2})) {
    if (Line* n = first(lines, "N")) {
      std::vector<std::string> parts = components(n->value(), 5);
      const std::string oldCore = cp1253::toUtf8(before[2]) +
                                  (before[2].empty() || before[1].empty() ? "" : " ") +
                                  cp1253::toUtf8(before[1]);
      if (changed(1)) parts[0] = escaped(slot[1]);
      if (changed(2)) {
        parts[1] = escaped(slot[2]);
        parts[2].clear();
      }
      n->setValue(joined(parts));
      const std::string newCore = cp1253::toUtf8(slot[2]) +
                                  (slot[2].empty() || slot[1].empty() ? "" : " ") +
                                  cp1253::toUtf8(slot[1]);
      if (Line* fn = first(lines, "FN")) {
        std::string shown = unescapedText(fn->value());
        if (std::size_t at = oldCore.empty() ? std::string::npos : shown.find(oldCore);
            at != std::string::npos) {
          shown.replace(at, oldCore.size(), newCore);
        } else {
          shown = newCore;
        }
        fn->setValue(vcard::escapeText(shown));
      }
    } else if (const Line* add = freshLine("N")) {
      insert(*add);
      if (Line* fn = first(lines, "FN")) {
        fn->setValue(freshLine("FN")->value());
      } else {
        insert(*freshLine("FN"));
      }
    }
    edited = true;
  }

  // The address: the component of each field that changed; the region and
  // the country, which the reader puts after the city, stay when the city
  // still ends with them.
  if (anyChanged({3, 4, 5})) {
    Line* adr = first(lines, "ADR");
    if (!adr) {
      if (const Line* add = freshLine("ADR")) insert(*add);
    } else if (slot[3].empty() && slot[4].empty() && slot[5].empty()) {
      adr->removed = true;
    } else {
      std::vector<std::string> parts = components(adr->value(), 7);
      if (changed(3)) {
        const std::string lead = joinedParts(parts, {0, 1});
        const std::string street = cp1253::toUtf8(slot[3]);
        if (!lead.empty() && street.rfind(lead + ", ", 0) == 0) {
          parts[2] = vcard::escapeText(street.substr(lead.size() + 2));
        } else {
          parts[0].clear();
          parts[1].clear();
          parts[2] = escaped(slot[3]);
        }
      }
      if (changed(4)) {
        const std::string tail = joinedParts(parts, {4, 6});
        const std::string city = cp1253::toUtf8(slot[4]);
        if (!tail.empty() && endsWith(city, ", " + tail)) {
          parts[3] = vcard::escapeText(city.substr(0, city.size() - tail.size() - 2));
        } else {
          parts[3] = escaped(slot[4]);
          parts[4].clear();
          parts[6].clear();
        }
      }
      if (changed(5)) parts[5] = escaped(slot[5]);
      adr->setValue(joined(parts));
    }
    edited = true;
  }

  // Telephones: the line whose number a field held gets the new number,
  // with its type, group and label as they were.
  for (const vcard::CardProperty& tel : vcard::kCardProperties) {
    if (tel.kind != vcard::Name::tel) continue;
    const int field = tel.fields[0];
    if (!changed(field)) continue;
    Line* line = nullptr;
    if (!before[field].empty()) {
      for (Line& l : lines) {
        if (!l.removed && l.name == "TEL" && telNumber(l) == before[field]) {
          line = &l;
          break;
        }
      }
    }
    if (line && slot[field].empty()) {
      line->removed = true;
    } else if (line) {
      const std::string value = line->value();
      const bool uri = vcard::withoutTelScheme(value).size() != value.size();
      // (The reader unescapes a tel: URI as text, as phones write it.)
      line->setValue(uri ? value.substr(0, 4) + escaped(slot[field]) : escaped(slot[field]));
    } else if (!slot[field].empty()) {
      const std::string_view head = tel.written.substr(0, tel.written.size() - 1);
      for (const Line& l : fresh) {
        if (l.head == head) insert(l);
      }
    }
    edited = true;
  }

  // The properties of one field, by their rows of the table: the field's
  // value as the writer writes it.
  using vcard::Name;
  auto rowOf = [](Name kind) -> const vcard::CardProperty& {
    return *vcard::propertyOf(kind, vcard::fieldOf(kind));
  };
  auto putField = [&](Name kind) {
    const vcard::CardProperty& p = rowOf(kind);
    const std::string& value = slot[p.fields[0]];
    putSimple(p.name, p.form == vcard::Form::uri ? cp1253::toUtf8(value) : escaped(value));
  };
  if (changed(vcard::fieldOf(Name::email))) putField(Name::email);
  if (changed(vcard::fieldOf(Name::url))) putField(Name::url);
  if (changed(vcard::fieldOf(Name::org))) {
    putField(Name::org);
    // A contact without names is shown by its company.
    if (slot[1].empty() && slot[2].empty()) {
      if (Line* fn = first(lines, "FN")) fn->setValue(freshLine("FN")->value());
    }
  }
  if (const int field = vcard::fieldOf(Name::title); changed(field)) {
    Line* title = first(lines, rowOf(Name::title).name);
    if (!title) title = first(lines, vcard::kRole.name);
    if (title) {
      if (slot[field].empty()) {
        title->removed = true;
      } else {
        title->setValue(escaped(slot[field]));
      }
      edited = true;
    } else {
      putField(Name::title);
    }
  }
  if (changed(kNotesField)) {
    // Several notes are one field: the first takes it, the rest go.
    const std::string_view note = rowOf(Name::note).name;
    const std::string notes =
        slot[kNotesField].empty() ? std::string() : escaped(unescapeNotes(slot[kNotesField]));
    putSimple(note, notes);
    bool firstNote = true;
    for (Line& l : lines) {
      if (l.name != note || l.removed) continue;
      if (!firstNote) l.removed = true;
      firstNote = false;
    }
  }
  if (changed(vcard::fieldOf(Name::registered))) putField(Name::registered);
  // The dates, as the writer makes them of their fields.
  for (const vcard::CardProperty& p : vcard::kCardProperties) {
    if (p.form != vcard::Form::date) continue;
    if (!std::any_of(p.fields.begin(), p.fields.end(),
                     [&](int field) { return field > 0 && changed(field); })) {
      continue;
    }
    const Line* written = freshLine(p.name);
    putSimple(p.name, written ? written->value() : std::string());
  }

  if (!edited) return card;
  // The card's revision says that it changed.
  if (Line* rev = first(lines, "REV")) {
    rev->setValue(revNow());
  } else {
    Line add;
    add.head = "REV";
    add.name = "REV";
    add.setValue(revNow());
    insert(add);
  }

  std::string out;
  for (const Line& l : lines) {
    if (l.removed) continue;
    if (!l.edited) {
      out += l.raw;
      if (!l.raw.empty() && l.raw.back() != '\n') out += lineEnd;
      continue;
    }
    std::string folded;
    vcard::appendFolded(folded, l.text);
    if (lineEnd == "\n") {
      std::string lf;
      for (char c : folded) {
        if (c != '\r') lf += c;
      }
      folded = std::move(lf);
    }
    out += folded;
  }
  // What goes back must read as the slot, or it would not be what the user
  // sees here; a field the card cannot carry reads as the server had it.
  vcard::ParsedFile check = vcard::parseCards(out);
  if (check.cards.size() != 1) return {};
  const human& after = check.cards.front().record;
  for (int field = 1; field < kChecksumField; ++field) {
    const std::string& expected = vcard::carries(mine, field) ? slot[field] : before[field];
    if (after[field] != expected) return {};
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
  // A value held in another form (a line break in a street as a blank) is
  // not the server's as it stands either.
  exact = card.unheld.empty() && card.changed.empty();
  human record = card.record;
  record[kChecksumField] = recordChecksum(record);
  return record;
}

bool ContactCodec::carries(const human& slot, int field) const {
  return vcard::carries(viewOf(slot), field);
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

namespace almanox::sync {
namespace {

// The digits of a telephone (and a leading '+'), so that "+30 210 1234567"
// and "+302101234567" are one number.
std::string telKey(const Line& line) {
  const std::string unescaped = unescapedText(line.value());
  std::string key;
  for (char c : vcard::withoutTelScheme(unescaped)) {
    if (std::isdigit(static_cast<unsigned char>(c)) || (c == '+' && key.empty())) key += c;
  }
  return key;
}

std::string valueKey(const Line& line) {
  if (line.name == "TEL") return telKey(line);
  if (line.name == "EMAIL") return lower(unescapedText(line.value()));
  return line.text;
}

// What a merge of two cards does with the dropped card's property `name`
// (upper case): the table's rule, and a card's own bookkeeping is the kept
// card's alone.
vcard::Merge mergeOf(std::string_view name) {
  for (std::string_view own : vcard::kCardsOwn) {
    if (name == own) return vcard::Merge::cardsOwn;
  }
  for (const vcard::CardProperty& p : vcard::kCardProperties) {
    if (p.name == name) return p.merge;
  }
  return vcard::Merge::each;
}

bool sameFields(const std::optional<human>& a, const std::optional<human>& b) {
  if (!a || !b) return false;
  for (int field = 1; field < kChecksumField; ++field) {
    if ((*a)[field] != (*b)[field]) return false;
  }
  return true;
}

}  // namespace

std::string ContactCodec::withPropertiesOf(const std::string& kept,
                                           const std::string& dropped) const {
  std::string lineEnd;
  const std::vector<Line> ours = unfold(kept, lineEnd);
  std::string otherEnd;
  const std::vector<Line> theirs = unfold(dropped, otherEnd);
  std::string uid;
  bool exact = true;
  const std::optional<human> reading = fromItem(kept, uid, exact);
  if (!reading || theirs.empty()) return kept;

  // What the fields carry (the merged slot chose among both contacts'
  // values), and what makes a card, is not taken over; of a property the
  // fields hold one of (an address, a title, a web page), the first is
  // the field's.
  // A card's own bookkeeping (its UID under other names, its source, its
  // kind) is the kept card's alone.
  std::set<std::string> held;  // "NAME\x1fkey" of each property of the kept card
  std::set<std::string> groups;
  for (const Line& l : ours) {
    held.insert(l.name + '\x1f' + valueKey(l));
    held.insert(std::string("LINE\x1f") + l.text);
    if (!l.group.empty()) groups.insert(lower(l.group));
  }
  std::set<std::string> seenFirst;
  std::vector<const Line*> wanted;
  std::set<std::string> skippedGroups;
  for (const Line& l : theirs) {
    const vcard::Merge merge = mergeOf(l.name);
    bool take = merge != vcard::Merge::cardsOwn;
    if (merge == vcard::Merge::first && seenFirst.insert(l.name).second) take = false;
    if (take && (held.count(l.name + '\x1f' + valueKey(l)) ||
                 held.count(std::string("LINE\x1f") + l.text))) {
      take = false;
    }
    // A label goes with the line it labels: a group whose telephone is
    // not taken over is not taken over at all.
    if (!take && !l.group.empty() && l.name.rfind("X-", 0) != 0)
      skippedGroups.insert(lower(l.group));
    if (take) wanted.push_back(&l);
  }
  // A group the kept card uses too is renamed, so that the other card's
  // label does not land on the kept card's telephone.
  std::map<std::string, std::string> renamed;
  int next = 1;
  auto fresh = [&](const std::string& group) {
    auto it = renamed.find(group);
    if (it != renamed.end()) return it->second;
    std::string name;
    do {
      name = "merged" + std::to_string(next++) + ".";
    } while (groups.count(name));
    return renamed[group] = name;
  };

  std::string added;
  std::string tail;  // the END line and what follows it
  std::string body;
  bool ended = false;
  for (const Line& l : ours) {
    if (!ended && l.name == "END") ended = true;
    (ended ? tail : body) += l.raw;
    if (!l.raw.empty() && l.raw.back() != '\n') (ended ? tail : body) += lineEnd;
  }
  // The labels of a group last, once it is known whether their line went
  // in.
  std::stable_partition(wanted.begin(), wanted.end(), [](const Line* l) {
    return l->group.empty() || l->name.rfind("X-", 0) != 0;
  });
  for (const Line* l : wanted) {
    const std::string group = lower(l->group);
    if (!group.empty() && skippedGroups.count(group)) continue;
    std::string text = l->text;
    if (!group.empty() && groups.count(group)) text = fresh(group) + text.substr(group.size());
    std::string folded;
    vcard::appendFolded(folded, text);
    if (lineEnd == "\n") {
      std::string lf;
      for (char c : folded) {
        if (c != '\r') lf += c;
      }
      folded = std::move(lf);
    }
    // A line that would change how the card reads (a telephone that would
    // become a field) is left out: the card must still read as the slot.
    std::string tryUid;
    bool tryExact = true;
    if (!sameFields(fromItem(body + added + folded + tail, tryUid, tryExact), reading)) {
      if (!group.empty()) skippedGroups.insert(group);
      continue;
    }
    added += folded;
  }
  if (added.empty()) return kept;
  return body + added + tail;
}

}  // namespace almanox::sync
