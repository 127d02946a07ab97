#include "contacts/transfer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>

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

// What tells two contacts of one name apart: their telephones (digits
// only), e-mail (lower case) and registration stamp. Read again into the
// same object for each contact compared, its texts keep their room.
struct Identity {
  std::array<std::string, 4> phones;
  std::size_t phoneCount = 0;
  std::string email;
  std::string stamp;

  template <typename Record>
  void read(const Record& r) {
    phoneCount = 0;
    for (int field : {6, 7, 8, 17}) {
      std::string& key = phones[phoneCount];
      key.clear();
      for (char c : r[field]) {
        if (c >= '0' && c <= '9') key += c;
      }
      if (!key.empty()) ++phoneCount;
    }
    email.assign(r[9]);
    for (char& c : email) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    stamp.assign(r[20]);
  }
  bool reachable() const { return phoneCount > 0 || !email.empty(); }
  // The same telephones (in any order) and the same e-mail, and some.
  bool sameWays(const Identity& other) const {
    if (!reachable() || phoneCount != other.phoneCount || email != other.email) return false;
    const auto otherPhones = other.phones.begin() + static_cast<long>(other.phoneCount);
    for (std::size_t i = 0; i < phoneCount; ++i) {
      if (std::find(other.phones.begin(), otherPhones, phones[i]) == otherPhones) return false;
    }
    return true;
  }
};

// Why `card` doubles `held`, or "" when it does not.
std::string doubleReason(const Identity& card, const Identity& held) {
  const auto heldPhones = held.phones.begin() + static_cast<long>(held.phoneCount);
  for (std::size_t i = 0; i < card.phoneCount; ++i) {
    if (std::find(held.phones.begin(), heldPhones, card.phones[i]) != heldPhones) {
      return "the same name and telephone";
    }
  }
  if (!card.email.empty() && card.email == held.email) return "the same name and e-mail";
  if (!card.stamp.empty() && card.stamp == held.stamp) return "the same name and registration";
  if (!card.reachable() && !held.reachable())
    return "the same name, and neither has a telephone or e-mail";
  return {};
}

// Contacts by the hash of a text of theirs: a look-up meets those added
// with one hash in the order they were added, and neither adding nor
// looking up allocates once the table has its room. Each hash has one
// bucket (open addressing over the hashes met), and its contacts hang from
// it in a chain, so that many contacts of one name never slow the look-up
// of another. Refs are never 0.
class RefIndex {
 public:
  explicit RefIndex(std::size_t expected) {
    links_.reserve(expected);
    rehash(expected);
  }
  void add(std::size_t hash, int ref) {
    if (2 * (used_ + 1) > buckets_.size()) rehash(buckets_.size());
    Bucket& bucket = buckets_[find(hash)];
    const int link = static_cast<int>(links_.size());
    links_.push_back({ref, -1});
    if (bucket.first < 0) {
      bucket = {hash, link, link};
      ++used_;
    } else {
      links_[static_cast<std::size_t>(bucket.last)].next = link;
      bucket.last = link;
    }
  }
  // Calls `found(ref)` for each contact added with `hash`, oldest first,
  // until it returns true; whether one did.
  template <typename Found>
  bool any(std::size_t hash, const Found& found) const {
    for (int at = buckets_[find(hash)].first; at >= 0;
         at = links_[static_cast<std::size_t>(at)].next) {
      if (found(links_[static_cast<std::size_t>(at)].ref)) return true;
    }
    return false;
  }

 private:
  struct Bucket {
    std::size_t hash = 0;
    int first = -1;
    int last = -1;
  };
  struct Link {
    int ref;
    int next;
  };
  // The bucket of `hash`, or the free one where it would go.
  std::size_t find(std::size_t hash) const {
    std::size_t at = hash & (buckets_.size() - 1);
    while (buckets_[at].first >= 0 && buckets_[at].hash != hash)
      at = (at + 1) & (buckets_.size() - 1);
    return at;
  }
  void rehash(std::size_t expected) {
    std::size_t size = 16;
    while (size < 2 * expected) size *= 2;
    std::vector<Bucket> old = std::move(buckets_);
    buckets_.assign(size, Bucket{});
    for (const Bucket& bucket : old) {
      if (bucket.first >= 0) buckets_[find(bucket.hash)] = bucket;
    }
  }
  std::vector<Bucket> buckets_;
  std::vector<Link> links_;
  std::size_t used_ = 0;
};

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
      // The editor's placeholder is no web address, here as in the vCard.
      std::string text =
          field == kNotesField ? crlfBreaks(cp1253::toUtf8(unescapeNotes(record[field])))
          : field == 18 && record[field] == vcard::kUrlPlaceholder ? std::string()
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

void PlannedContacts::add(const human& record) {
  assert(count_ < static_cast<std::size_t>(kSlots));
  table_.setRecord(static_cast<int>(++count_), record);
}

namespace {

// Plans the cards that `read(take, problems)` hands to `take`; `cards` and
// `bytes` are what the file seems to hold, hints for room.
template <typename Read>
ImportPlan planCards(const Store& store, std::string_view stamp, std::size_t cards,
                     std::size_t bytes, const Read& read) {
  ImportPlan plan;
  // Each card is planned as soon as it is read, and only what the plan keeps
  // of it stays: the file's cards are never all held at once.
  int free = 0;
  for (int slot = 1; slot <= kSlots; ++slot) free += store.contacts.isEmpty(slot) ? 1 : 0;
  const std::size_t fitting = std::min(cards, static_cast<std::size_t>(free));
  plan.addNames.reserve(fitting);
  // What the added contacts' texts take is less than the file's bytes, and
  // room that is not used costs no memory.
  plan.toAdd.reserveText(std::min(bytes, fitting * 4096));

  // A contact is a held slot (ref > 0) or a planned one (ref = -1 - its
  // place in toAdd).
  auto fieldOf = [&](int ref, int field) -> std::string_view {
    return ref > 0 ? store.contacts.field(ref, field)
                   : plan.toAdd[static_cast<std::size_t>(-1 - ref)][field];
  };
  Identity cardIdentity;
  Identity heldIdentity;
  auto viewOf = [&](int ref) {
    return ref > 0 ? store.contacts.view(ref) : plan.toAdd[static_cast<std::size_t>(-1 - ref)];
  };
  // Room for every held contact and every card that may be added.
  const std::size_t room = static_cast<std::size_t>(kSlots - free) + fitting;
  // Contacts by (last name, first name), the held ones and those planned;
  // the telephones and e-mail that tell two of one name apart are read only
  // when a name is met again.
  std::string key;
  std::string otherKey;
  auto nameKey = [](std::string& out, std::string_view last, std::string_view first) {
    out.assign(last);
    out += '\x1f';
    out += first;
    return std::hash<std::string_view>{}(out);
  };
  RefIndex byName(room);
  // The registration stamps held, so that a card bringing one of them (a
  // contact exported from here and renamed since, say) gets a stamp of its
  // own: two contacts sharing a stamp would both lose their stable UID.
  RefIndex stamps(room);
  auto stampHash = [](std::string_view text) { return std::hash<std::string_view>{}(text); };
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (store.contacts.isEmpty(slot)) continue;
    RecordView r = store.contacts.view(slot);
    byName.add(nameKey(key, r[1], r[2]), slot);
    // An empty stamp is never looked up: a card without one gets one.
    if (!r[20].empty()) stamps.add(stampHash(r[20]), slot);
  }
  auto stampHeld = [&](std::string_view text) {
    return stamps.any(stampHash(text), [&](int ref) { return fieldOf(ref, 20) == text; });
  };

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
    const std::size_t nameHash = nameKey(key, card.record[1], card.record[2]);
    std::string reason;
    bool cardRead = false;
    byName.any(nameHash, [&](int ref) {
      const RecordView other = viewOf(ref);
      nameKey(otherKey, other[1], other[2]);
      if (otherKey != key) return false;
      if (!cardRead) cardIdentity.read(card.record);
      cardRead = true;
      heldIdentity.read(other);
      const std::size_t planned = static_cast<std::size_t>(-1 - ref);
      if (ref < 0 && (!card.nameHeld || !plan.nameHeld[planned])) {
        // Cards of this file are told apart by the names they give.
        if (plan.addNames[planned] != card.name) return false;
      } else if (!card.nameHeld) {
        // What the held contact's name was beyond its fields is not known.
        if (cardIdentity.sameWays(heldIdentity)) {
          reason = "the same telephones and e-mail";
          return true;
        }
        return false;
      }
      reason = doubleReason(cardIdentity, heldIdentity);
      return !reason.empty();
    });
    if (!reason.empty()) {
      plan.doubles.push_back(card.name + " (" + reason + ")");
      return;
    }
    if (static_cast<int>(plan.toAdd.size()) >= free) {
      plan.noRoom.push_back(card.name);
      return;
    }
    // Copied into the plan; the card's texts keep their room for the next.
    human& record = card.record;
    if (record[20].empty() || stampHeld(record[20])) {
      // An import made within the same second as the last one makes the
      // same stamps: the next number no contact holds.
      for (int n = place;; ++n) {
        record[20] = std::string(stamp) + " #" + std::to_string(n);
        if (!stampHeld(record[20])) break;
      }
    }
    record[kChecksumField] = recordChecksum(record);
    plan.toAdd.add(record);
    const int ref = -static_cast<int>(plan.toAdd.size());
    stamps.add(stampHash(record[20]), ref);
    byName.add(nameHash, ref);
    for (const vcard::Unheld& u : card.unheld) {
      plan.unheld.push_back({card.name, u.property, u.value, u.reason});
    }
    for (const vcard::Unheld& u : card.changed) {
      plan.changed.push_back({card.name, u.property, u.value, u.reason});
    }
    if (card.readAsCodePage) ++plan.readAsCodePage;
    plan.nameHeld.push_back(card.nameHeld);
    plan.addNames.push_back(std::move(card.name));
  };
  read(take, plan.problems);
  plan.cardsRead = place;
  return plan;
}

}  // namespace

ImportPlan planImport(const Store& store, std::string_view fileBytes, std::string_view stamp) {
  return planCards(store, stamp, vcard::cardsBegun(fileBytes), fileBytes.size(),
                   [fileBytes](const auto& take, std::vector<std::string>& problems) {
                     vcard::readCards(fileBytes, take, problems);
                   });
}

ImportPlan planImportFile(const Store& store, const std::string& path, std::string_view stamp,
                          FileRead& read) {
  // A card takes some 700 bytes; the hint needs to be no more than roughly
  // right, and too many costs room that is never touched.
  const std::size_t bytes = fileSizeOf(path);
  ImportPlan plan =
      planCards(store, stamp, bytes / 256 + 1, bytes,
                [&](const auto& take, std::vector<std::string>& problems) {
                  vcard::CardStream stream(take, problems);
                  read = readFileInPieces(
                      path, [&stream](std::string_view piece, bool) { stream.feed(piece); });
                  if (read.ok()) stream.finish();
                });
  if (!read.ok()) plan = ImportPlan();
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
  if (!plan.changed.empty()) {
    out += count(plan.changed.size(), "value comes", "values come") +
           " in as close as the fields allow:\n";
    for (const ImportLoss& change : plan.changed) {
      out += "  " + change.contact + ", " + change.property + ": \"" + change.value + "\" - " +
             change.reason + "\n";
    }
  }
  if (plan.readAsCodePage > 0) {
    out += count(static_cast<std::size_t>(plan.readAsCodePage), "card holds", "cards hold") +
           " text that is not UTF-8 and names no character set; it was read as code page 1253 "
           "(Greek).\n";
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
  // The table's room for the new texts, made once: grown as they come, it
  // would be copied a dozen times over.
  store.contacts.reserveText(plan.toAdd.textBytes() + plan.toAdd.size() * 4 * kFields);
  int slot = 1;
  for (std::size_t i = 0; i < plan.toAdd.size(); ++i) {
    while (!store.contacts.isEmpty(slot)) ++slot;
    store.contacts.setFields(slot, plan.toAdd[i].fields);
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
