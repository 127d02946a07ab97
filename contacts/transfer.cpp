#include "contacts/transfer.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

#include "contacts/vcard.h"
#include "store/atomic_file.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "tasks/ical.h"

namespace almanox {
namespace {

// Exports are copies made again with one click: replaced whole, not waited
// for on the disk.
Status writeCopy(const Store& store, const std::string& path, std::string_view bytes) {
  if (Status writable = checkWritable(store); !writable.ok()) return writable;
  return writeFileAtomically(
      path, [bytes](const ByteSink& put) { put(bytes); }, Durability::unsynced);
}

int usedTodos(const Store& store) {
  int used = 0;
  for (int slot = 1; slot <= kSlots; ++slot) used += store.todos.isEmpty(slot) ? 0 : 1;
  return used;
}

constexpr const char* kCsvHeadings[kFields] = {
    "Last name",      "First name",    "Address",      "Area-City",      "Zip-Code",
    "Home tel",       "Office tel",    "Mobile",       "Email",          "Birthday day",
    "Birthday month", "Birthday year", "Name day day", "Name day month", "Company",
    "Position/Prof",  "Fax",           "Url",          "Other",          "Registered",
    "Checksum"};

void putCsvField(std::string& out, std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += utf8;
    return;
  }
  out += '"';
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// Line breaks inside a field are CR LF, like the rows.
std::string crlfBreaks(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string phoneKey(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out += c;
  }
  return out;
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// What tells two contacts of one name apart: their telephones, e-mail and
// registration stamp.
struct Identity {
  std::vector<std::string> phones;
  std::string email;
  std::string stamp;

  template <typename Record>
  static Identity of(const Record& r) {
    Identity id;
    for (int field : {6, 7, 8, 17}) {
      std::string key = phoneKey(r[field]);
      if (!key.empty()) id.phones.push_back(std::move(key));
    }
    id.email = lowerAscii(r[9]);
    id.stamp = std::string(r[20]);
    return id;
  }
  bool reachable() const { return !phones.empty() || !email.empty(); }
};

// Why `card` doubles `held`, or "" when it does not.
std::string doubleReason(const Identity& card, const Identity& held) {
  for (const std::string& phone : card.phones) {
    if (std::find(held.phones.begin(), held.phones.end(), phone) != held.phones.end()) {
      return "the same name and telephone";
    }
  }
  if (!card.email.empty() && card.email == held.email) return "the same name and e-mail";
  if (!card.stamp.empty() && card.stamp == held.stamp) return "the same name and registration";
  if (!card.reachable() && !held.reachable())
    return "the same name, and neither has a telephone or e-mail";
  return {};
}

// Streams what `write` hands over into the file, replaced whole.
template <typename Write>
Status streamCopy(const Store& store, const std::string& path, const Write& write) {
  if (Status writable = checkWritable(store); !writable.ok()) return writable;
  return writeFileAtomically(
      path, [&write](const ByteSink& put) { write(put); }, Durability::unsynced);
}

}  // namespace

Status exportVcard(const Store& store, const std::string& path, int* written) {
  Status status =
      streamCopy(store, path, [&store](const ByteSink& put) { vcard::writeCards(store, put); });
  if (status.ok() && written) *written = vcard::usedContacts(store);
  return status;
}

Status exportIcs(const Store& store, const std::string& path, std::time_t now, int* written) {
  Status status = streamCopy(
      store, path, [&store, now](const ByteSink& put) { ical::writeCalendar(store, now, put); });
  if (status.ok() && written) *written = usedTodos(store);
  return status;
}

std::string contactsCsvBytes(const Store& store) {
  std::string out = "\xEF\xBB\xBF";
  out.reserve(store.contacts.textBytes() * 2 + 4096);
  for (int field = 1; field <= kFields; ++field) {
    if (field > 1) out += ',';
    putCsvField(out, kCsvHeadings[field - 1]);
  }
  out += "\r\n";
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (store.contacts.isEmpty(slot)) continue;
    RecordView record = store.contacts.view(slot);
    for (int field = 1; field <= kFields; ++field) {
      if (field > 1) out += ',';
      std::string text = field == kNotesField
                             ? crlfBreaks(cp1253::toUtf8(unescapeNotes(record[field])))
                             : cp1253::toUtf8(record[field]);
      putCsvField(out, text);
    }
    out += "\r\n";
  }
  return out;
}

Status exportContactsCsv(const Store& store, const std::string& path, int* written) {
  Status status = writeCopy(store, path, contactsCsvBytes(store));
  if (status.ok() && written) *written = vcard::usedContacts(store);
  return status;
}

ImportPlan planImport(const Store& store, std::string_view fileBytes, std::string_view stamp) {
  ImportPlan plan;
  // Each card is planned as soon as it is read, and only what the plan keeps
  // of it stays: the file's cards are never all held at once.
  const std::size_t begun = vcard::cardsBegun(fileBytes);

  // Contacts by (last name, first name), the held ones and those planned.
  std::unordered_map<std::string, std::vector<Identity>> byName;
  byName.reserve(static_cast<std::size_t>(kSlots) + begun);
  auto nameKey = [](std::string_view last, std::string_view first) {
    std::string key(last);
    key += '\x1f';
    key += first;
    return key;
  };
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (store.contacts.isEmpty(slot)) continue;
    RecordView r = store.contacts.view(slot);
    byName[nameKey(r[1], r[2])].push_back(Identity::of(r));
  }
  int free = 0;
  for (int slot = 1; slot <= kSlots; ++slot) free += store.contacts.isEmpty(slot) ? 1 : 0;
  // The registration stamps held, so that a card bringing one of them (a
  // contact exported from here and renamed since, say) gets a stamp of its
  // own: two contacts sharing a stamp would both lose their stable UID.
  std::unordered_set<std::string> stamps;
  stamps.reserve(static_cast<std::size_t>(kSlots) + begun);
  plan.toAdd.reserve(std::min(begun, static_cast<std::size_t>(free)));
  plan.addNames.reserve(plan.toAdd.capacity());
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (!store.contacts.isEmpty(slot)) stamps.emplace(store.contacts.field(slot, 20));
  }

  int place = 0;
  auto take = [&](vcard::Card& card) {
    ++place;
    if (!card.holdsAnything()) {
      std::string why = card.unheld.empty() ? "it holds nothing" : "nothing of it can be held";
      plan.empty.push_back(card.name + " (" + why + ")");
      for (const vcard::Unheld& u : card.unheld) {
        plan.empty.back() += "; " + u.property + ": " + u.reason;
      }
      return;
    }
    Identity id = Identity::of(card.record);
    auto& sameName = byName[nameKey(card.record[1], card.record[2])];
    std::string reason;
    for (const Identity& held : sameName) {
      reason = doubleReason(id, held);
      if (!reason.empty()) break;
    }
    if (!reason.empty()) {
      plan.doubles.push_back(card.name + " (" + reason + ")");
      return;
    }
    if (static_cast<int>(plan.toAdd.size()) >= free) {
      plan.noRoom.push_back(card.name);
      return;
    }
    // Moved once, into its place in the plan.
    human& record = plan.toAdd.emplace_back(std::move(card.record));
    if (record[20].empty() || stamps.count(record[20]) > 0) {
      record[20] = std::string(stamp) + " #" + std::to_string(place);
      id.stamp = record[20];
    }
    stamps.insert(record[20]);
    record[kChecksumField] = recordChecksum(record);
    sameName.push_back(std::move(id));
    for (const vcard::Unheld& u : card.unheld) {
      plan.unheld.push_back({card.name, u.property, u.value, u.reason});
    }
    plan.addNames.push_back(std::move(card.name));
  };
  vcard::readCards(fileBytes, take, plan.problems);
  plan.cardsRead = place;
  return plan;
}

std::string importSummary(const ImportPlan& plan) {
  auto count = [](std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  std::string out = count(static_cast<std::size_t>(plan.cardsRead), "card", "cards") + " read; " +
                    count(plan.toAdd.size(), "contact", "contacts") + " would be added.\n";
  if (!plan.unheld.empty()) {
    out +=
        count(plan.unheld.size(), "value", "values") + " cannot be held and would be left out:\n";
    for (const ImportLoss& loss : plan.unheld) {
      out += "  " + loss.contact + ", " + loss.property + ": \"" + loss.value + "\" - " +
             loss.reason + "\n";
    }
  }
  if (!plan.noRoom.empty()) {
    out += count(plan.noRoom.size(), "contact does", "contacts do") +
           " not fit: the address book holds at most 5000 contacts:\n";
    for (const std::string& name : plan.noRoom) out += "  " + name + "\n";
  }
  if (!plan.doubles.empty()) {
    out += count(plan.doubles.size(), "contact is", "contacts are") +
           " already held and would be skipped:\n";
    for (const std::string& name : plan.doubles) out += "  " + name + "\n";
  }
  if (!plan.empty.empty()) {
    out += count(plan.empty.size(), "card", "cards") + " would add nothing:\n";
    for (const std::string& name : plan.empty) out += "  " + name + "\n";
  }
  if (!plan.problems.empty()) {
    out += count(plan.problems.size(), "line was", "lines were") + " not understood:\n";
    for (const std::string& problem : plan.problems) out += "  " + problem + "\n";
  }
  return out;
}

Status addImported(Store& store, const ImportPlan& plan, ImportUndo& undo) {
  if (Status writable = checkWritable(store); !writable.ok()) return writable;
  int free = 0;
  for (int slot = 1; slot <= kSlots; ++slot) free += store.contacts.isEmpty(slot) ? 1 : 0;
  if (static_cast<int>(plan.toAdd.size()) > free) {
    return Status::failure("The address book no longer has room for " +
                           std::to_string(plan.toAdd.size()) +
                           " more contacts; nothing was imported.");
  }
  undo.contacts = store.contacts;
  undo.contactCount = store.contactCount;
  undo.currentContact = store.currentContact;
  undo.added = static_cast<int>(plan.toAdd.size());
  int slot = 1;
  for (const human& record : plan.toAdd) {
    while (!store.contacts.isEmpty(slot)) ++slot;
    store.contacts.setRecord(slot, record);
    store.contactCount = std::max(store.contactCount, slot);
  }
  sortContacts(store);
  return Status::success();
}

void undoImport(Store& store, ImportUndo&& undo) {
  store.contacts = std::move(undo.contacts);
  store.contactCount = undo.contactCount;
  store.currentContact = undo.currentContact;
  undo.added = 0;
}

}  // namespace almanox
