#pragma once

// The two tables as sync items: contacts as vCard cards and to-dos as
// VTODOs, on the mappings of contacts/vcard.h and tasks/ical.h. An edit of
// a card that the fields cannot hold whole is merged into the server's card
// property by property: only the properties of the fields that changed are
// replaced, and every other line of the card (a photo, a second mobile,
// categories, a name prefix) stays as the server had it.

#include <ctime>

#include "sync/sync_engine.h"

namespace almanox::sync {

class ContactCodec : public ItemCodec {
 public:
  std::string toItem(const human& slot, const std::string& uid,
                     const std::string& serverCopy) const override;
  std::optional<human> fromItem(const std::string& data, std::string& uid,
                                bool& exact) const override;
  std::string nameOf(const human& slot) const override;
  std::string nameOfItem(const std::string& data) const override;
  std::string nameKey(const human& slot) const override;
  bool samePerson(const human& local, const human& server) const override;
  std::string withPropertiesOf(const std::string& kept, const std::string& dropped) const override;
  // Whether a card carries field `field` of `slot` (vcard::carries): one it
  // cannot (a birthday kept as typed, 31/2/1990) keeps its local value in a
  // merge, since the server's copy never had it.
  bool carries(const human& slot, int field) const;
};

class TodoCodec : public ItemCodec {
 public:
  explicit TodoCodec(std::time_t now) : now_(now) {}
  std::string toItem(const human& slot, const std::string& uid,
                     const std::string& serverCopy) const override;
  std::optional<human> fromItem(const std::string& data, std::string& uid,
                                bool& exact) const override;
  std::string nameOf(const human& slot) const override;
  std::string nameKey(const human& slot) const override;
  bool samePerson(const human& local, const human& server) const override;
  bool sameContent(const human& a, const human& b) const override;
  std::optional<human> afterSend(const std::string& data, const human& slot) const override;

 private:
  std::time_t now_;
};

// The server's card with the fields of `slot` that differ from what the
// card gives merged in; empty when the merge does not read back as `slot`.
std::string mergeIntoCard(const std::string& card, const human& slot, const std::string& uid);

}  // namespace almanox::sync
