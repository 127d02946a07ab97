#pragma once

// The vCard writer: every card the organiser writes (writeCard and
// writeCards of contacts/vcard.h, the sync's cards) is written here, from
// the property table of vcard_model.h. Its second use is the export made
// straight from the contact slots as they are read, without the tables:
// the same bytes as writeCards writes from a loaded store, UIDs included,
// for almanox-cli's export of a data file in its plain form.
//
//   vcard::CardWriter cards(expectedBytes);
//   for (int slot = 1; slot <= kSlots; ++slot) cards.add(view of the slot);
//   std::string_view bytes = cards.finish();
//
// A UID depends on the whole table (whether another contact holds the same
// registration stamp), so each card is written with room for its UID, and
// finish() fills the UIDs in once every card has been seen. When each
// contact has a stamp of its own, as the editor and the import give them,
// the UID is the stamp's alone: the cards can then go out straight on, as
// they are written (CardWriter(sink)), and add() says when they cannot.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"

namespace almanox::vcard {

class CardWriter {
 public:
  // Into one buffer; `expectedBytes`: about how much will be written, so
  // that the buffer is made once (it still grows when that was too little).
  explicit CardWriter(std::size_t expectedBytes = 0);
  // Straight on: the cards go to `sink` in pieces of a few hundred
  // kilobytes as they are written, through one buffer that is used again,
  // each with its UID. That holds only while every contact's stamp is its
  // own: add() returns false at the first contact whose stamp is empty or an
  // earlier one's (or hashes as one), and what `sink` was handed is then not
  // to be used.
  explicit CardWriter(const std::function<void(std::string_view)>& sink);
  CardWriter(const CardWriter&) = delete;
  CardWriter& operator=(const CardWriter&) = delete;

  // The next slot, in slot order; a slot with no field set writes nothing,
  // as an empty slot of the table does.
  bool add(const RecordView& contact);
  // The card of `contact` with the UID given (no UID line when it is
  // empty), whatever its fields hold: writeCard's and writeCards' way. Not
  // to be mixed with add(contact) in one writer.
  void add(const RecordView& contact, std::string_view uid);
  // Fills in the UIDs; the bytes are then those of writeCards. Call once.
  // Straight on, hands over the rest and returns nothing.
  std::string_view finish();
  int cards() const { return cards_; }

 private:
  // Where a card's UID goes and what it is made of (in keyTexts_).
  struct Key {
    std::size_t uidAt;
    std::uint32_t textAt;
    std::uint32_t stampSize;
    std::uint32_t lastSize;
    std::uint32_t firstSize;
  };

  char* room(std::size_t bytes);
  // Straight on: puts in the UIDs of the cards in the buffer and hands it
  // over, in whole pieces unless it is the `last`.
  void drain(bool last);

  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  int cards_ = 0;
  // In one buffer, every card's; straight on, those in the buffer.
  std::vector<Key> keys_;
  std::string keyTexts_;
  const std::function<void(std::string_view)>* sink_ = nullptr;
  // Straight on: the hash of every stamp so far, open-addressed.
  std::vector<std::uint64_t> stamps_;
};

// Writes the export of `dataPath` to `path` as exportVcard() does after a
// load of it (replaced whole, not waited for on the disk), when the file is
// in its plain form (see streamPlainContacts); `written` gets the number of
// cards. Returns false, with nothing written and `path` as it was, for any
// other file and when the copy could not be written: the caller then loads
// the file and exports from the tables, which says what is wrong.
bool exportVcardFromDataFile(const std::string& dataPath, const std::string& path,
                             int* written = nullptr);

}  // namespace almanox::vcard
