#include <libical/ical.h>

#include <memory>
#include <string_view>
#include <vector>

#include "online/sync_codecs.h"
#include "store/cp1253.h"
#include "tasks/ical.h"
#include "tasks/todo_texts.h"

namespace almanox::sync {
namespace {

RecordView viewOf(const human& record) {
  RecordView view;
  for (int field = 1; field <= kFields; ++field) {
    view.fields[static_cast<std::size_t>(field - 1)] = record[field];
  }
  return view;
}

}  // namespace

namespace {

struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icalcomponent* firstTodo(icalcomponent* root) {
  if (!root) return nullptr;
  if (icalcomponent_isa(root) == ICAL_VTODO_COMPONENT) return root;
  return icalcomponent_get_first_component(root, ICAL_VTODO_COMPONENT);
}

// Whether `p` is of `kind` (and, for an X- property, named `xName`).
bool isOf(icalproperty* p, const char* xName) {
  if (xName == nullptr) return true;
  const char* name = icalproperty_get_x_name(p);
  return name && std::string_view(name) == xName;
}

// Replaces every property of `kind` in `into` with those of `from`.
void replaceProperties(icalcomponent* into, icalcomponent* from, icalproperty_kind kind,
                       const char* xName = nullptr) {
  std::vector<icalproperty*> old;
  for (icalproperty* p = icalcomponent_get_first_property(into, kind); p;
       p = icalcomponent_get_next_property(into, kind)) {
    if (isOf(p, xName)) old.push_back(p);
  }
  for (icalproperty* p : old) {
    icalcomponent_remove_property(into, p);
    icalproperty_free(p);
  }
  for (icalproperty* p = icalcomponent_get_first_property(from, kind); p;
       p = icalcomponent_get_next_property(from, kind)) {
    if (isOf(p, xName)) icalcomponent_add_property(into, icalproperty_new_clone(p));
  }
}

}  // namespace

std::string TodoCodec::toItem(const human& slot, const std::string& uid,
                              const std::string& serverCopy) const {
  const std::string mine = ical::writeTodo(viewOf(slot), uid, now_);
  if (serverCopy.empty()) return mine;
  ical::ParsedTodos before = ical::parseTodos(serverCopy, now_);
  Component root(icalparser_parse_string(serverCopy.c_str()));
  Component fresh(icalparser_parse_string(mine.c_str()));
  icalcomponent* into = firstTodo(root.get());
  icalcomponent* from = firstTodo(fresh.get());
  if (before.todos.size() != 1 || !into || !from) return mine;
  const human& was = before.todos.front().record;
  auto changed = [&](std::initializer_list<int> fields) {
    for (int f : fields) {
      if (was[f] != slot[f]) return true;
    }
    return false;
  };
  // The date compared as the lines that say it: "09" and "9" o'clock are
  // the same hour, and a due line the server wrote with its own zone stays
  // as it was while it says the same moment here.
  // A series keeps its rule, start and due lines: the slot shows only its
  // next occurrence, which moves on by itself.
  const ical::ParsedTodo& server = before.todos.front();
  if (!server.recurring &&
      ical::dueLines(viewOf(was), now_) != ical::dueLines(viewOf(slot), now_)) {
    replaceProperties(into, from, ICAL_DUE_PROPERTY);
    replaceProperties(into, from, ICAL_X_PROPERTY, "X-ALMANOX-DUE-FIELDS");
    replaceProperties(into, from, ICAL_DTSTART_PROPERTY);
    replaceProperties(into, from, ICAL_RRULE_PROPERTY);
  }
  if (changed({6})) replaceProperties(into, from, ICAL_CATEGORIES_PROPERTY);
  if (changed({7})) replaceProperties(into, from, ICAL_SUMMARY_PROPERTY);
  if (changed({8})) replaceProperties(into, from, ICAL_DESCRIPTION_PROPERTY);
  // Ticking a series completes the occurrence it shows, in an exception of
  // its own, as task programs on phones do, and the series goes on; a
  // series that has run out is completed as a whole.
  const bool occurrence = server.recurring && !server.occurrence.empty() && into != root.get();
  if (occurrence && changed({9})) {
    if (isCompleted(slot[9])) {
      icalcomponent* done = icalcomponent_new(ICAL_VTODO_COMPONENT);
      const icalproperty_kind copied[] = {ICAL_UID_PROPERTY, ICAL_SUMMARY_PROPERTY,
                                          ICAL_DESCRIPTION_PROPERTY, ICAL_CATEGORIES_PROPERTY};
      for (icalproperty_kind kind : copied) replaceProperties(done, into, kind);
      replaceProperties(done, from, ICAL_DTSTAMP_PROPERTY);
      if (icalproperty* id = icalproperty_new_from_string(server.occurrence.c_str())) {
        icalcomponent_add_property(done, id);
      }
      replaceProperties(done, from, ICAL_STATUS_PROPERTY);
      replaceProperties(done, from, ICAL_COMPLETED_PROPERTY);
      replaceProperties(done, from, ICAL_PERCENTCOMPLETE_PROPERTY);
      icalcomponent_add_component(root.get(), done);
    }
  } else if (changed({9})) {
    replaceProperties(into, from, ICAL_STATUS_PROPERTY);
    replaceProperties(into, from, ICAL_COMPLETED_PROPERTY);
    replaceProperties(into, from, ICAL_PERCENTCOMPLETE_PROPERTY);
  }
  replaceProperties(into, from, ICAL_DTSTAMP_PROPERTY);
  replaceProperties(into, from, ICAL_LASTMODIFIED_PROPERTY);
  char* text = icalcomponent_as_ical_string(root.get());
  return text ? std::string(text) : mine;
}

std::optional<human> TodoCodec::fromItem(const std::string& data, std::string& uid,
                                         bool& exact) const {
  ical::ParsedTodos parsed = ical::parseTodos(data, now_);
  if (parsed.todos.size() != 1) return std::nullopt;
  uid = parsed.todos.front().uid;
  exact = parsed.todos.front().unheld.empty();
  return parsed.todos.front().record;
}

std::optional<human> TodoCodec::afterSend(const std::string& data, const human& slot) const {
  ical::ParsedTodos parsed = ical::parseTodos(data, now_);
  if (parsed.todos.size() != 1 || !parsed.todos.front().recurring) return std::nullopt;
  const human& back = parsed.todos.front().record;
  human moved = slot;
  if (ical::dueLines(viewOf(back), now_) != ical::dueLines(viewOf(slot), now_)) {
    for (int field = 1; field <= 5; ++field) moved[field] = back[field];
  }
  moved[9] = back[9];
  if (sameContent(moved, slot)) return std::nullopt;
  return moved;
}

std::string TodoCodec::nameOf(const human& slot) const {
  std::string name = cp1253::toUtf8(slot[7]);
  if (name.empty()) name = cp1253::toUtf8(slot[8]);
  return name.empty() ? std::string("to-do of ") + cp1253::toUtf8(slot[20]) : name;
}

std::string TodoCodec::nameKey(const human& slot) const { return slot[7] + "\x1f" + slot[8]; }

bool TodoCodec::samePerson(const human& a, const human& b) const {
  return a[7] == b[7] && a[8] == b[8] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

// The fields a VTODO carries: 1-9. The rest stays with the table.
bool TodoCodec::sameContent(const human& a, const human& b) const {
  for (int field = 1; field <= 9; ++field) {
    if (a[field] != b[field]) return false;
  }
  return true;
}

}  // namespace almanox::sync
