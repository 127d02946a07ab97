#pragma once

// Stable identifiers for the records that leave the organiser (vCard UID,
// iCalendar UID), so that a program importing an export twice, or a sync
// peer, updates a record rather than doubling it.
//
//   std::vector<std::string> uids = recordUids(store.contacts, RecordKind::contact);
//   uids[slot]  // "urn:uuid:xxxxxxxx-xxxx-8xxx-xxxx-xxxxxxxxxxxx", "" for an empty slot
//
// A UID is a hash of field 20, the registration stamp: the editor writes it
// once when the record is made and keeps it through every later edit, and a
// sort or a delete moves whole records, so the stamp goes wherever its record
// goes. The slot number, which sorts and deletes change, and the names,
// which edits change, are not part of it. An import gives each new record a
// stamp of its own (the import's time and the record's place in the file).
//
// Only when the stamp does not single a record out (it is empty, or another
// record of the same table holds the same one, as records made in the same
// second by a script may) is the hash taken over the stamp and fields 1
// and 2 as well, and, for records equal in all three, their order among
// them. Such a UID does change with an edit of those fields; the hash keeps
// it as stable as the data allows.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"

namespace almanox {

enum class RecordKind { contact, todo };

// One UID per slot, indexed by slot (entry 0 unused, empty slots ""), for a
// whole table at once: uniqueness of a stamp is a property of the table.
std::vector<std::string> recordUids(const Table& table, RecordKind kind);

// A UUID-shaped text (version 8, "custom") over `key`, with "urn:uuid:".
std::string uidFromKey(std::string_view key);
// The same text written to `out`, which has room for kUidSize bytes: for a
// writer that puts thousands of them straight into its output.
inline constexpr std::size_t kUidSize = 9 + 36;
void putUidFromKey(std::string_view key, char* out);
// The same for `count` keys at once, each to its own place: several at a
// time, faster than one by one.
void putUidsFromKeys(const std::string_view* keys, char* const* outs, std::size_t count);

}  // namespace almanox
