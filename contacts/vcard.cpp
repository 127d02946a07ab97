#include "contacts/vcard.h"

#include "contacts/vcard_stream.h"
#include "store/content_line.h"
#include "store/uid.h"

namespace almanox::vcard {

std::string escapeText(std::string_view text) { return escapeUtf8Text(text); }

void appendFolded(std::string& out, std::string_view line) { foldUtf8Line(out, line); }

std::string writeCard(const RecordView& c, std::string_view uid) {
  std::size_t texts = uid.size();
  for (std::string_view text : c.fields) texts += text.size();
  CardWriter cards(texts * 4);
  cards.add(c, uid);
  return std::string(cards.finish());
}

int usedContacts(const Store& store) {
  int used = 0;
  for (int slot = 1; slot <= kSlots; ++slot) used += store.contacts.isEmpty(slot) ? 0 : 1;
  return used;
}

void writeCards(const Store& store, const std::function<void(std::string_view)>& sink) {
  std::vector<std::string> uids = recordUids(store.contacts, RecordKind::contact);
  CardWriter cards(sink);
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (store.contacts.isEmpty(slot)) continue;
    cards.add(store.contacts.view(slot), uids[static_cast<std::size_t>(slot)]);
  }
  cards.finish();
}

std::string writeCards(const Store& store) {
  std::string out;
  writeCards(store, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

}  // namespace almanox::vcard
