// The UIDs that records carry out of the organiser: a sync peer or a program
// that imported an export knows a record again by its UID, so the text made
// from a key must stay the same, byte for byte, in every version. The
// expected texts were worked out apart from this code (FNV-1a 64 twice, then
// the version 8 and variant bits of RFC 9562).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"
#include "store/uid.h"

namespace almanox {
namespace {

constexpr const char* kStamp = "18/01/2010 16:59:37";

TEST(Uid, TheTextOfAKeyIsPinned) {
  struct Case {
    std::string key;
    const char* uid;
  };
  const std::vector<Case> cases = {
      {std::string("contact\x1f") + kStamp, "urn:uuid:0a0f4175-8342-8658-b7ed-fb3464306bb7"},
      {std::string("todo\x1f") + kStamp, "urn:uuid:c4dc8beb-7976-80d6-baaa-8e735feabe5d"},
      {"", "urn:uuid:cbf29ce4-8422-8325-8fd0-bfc14fd0bfc1"},
      {"a", "urn:uuid:af63dc4c-8601-8c8c-b495-08ef74a75f4b"},
      {"ab", "urn:uuid:089c4407-b545-886a-a8fb-b4509e8e5dcd"},
      {"abc", "urn:uuid:e71fa219-0541-874b-8092-8d2096412b21"},
      {"abcd", "urn:uuid:fc179f83-ee07-84dd-b3bc-b48a8fa72999"},
      {"abcde", "urn:uuid:6348c52d-7623-84a8-9ead-6d2575deefdf"},
  };
  std::vector<std::string_view> keys;
  std::vector<std::string> batch(cases.size(), std::string(kUidSize, '?'));
  std::vector<char*> outs;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(uidFromKey(cases[i].key), cases[i].uid) << i;
    keys.push_back(cases[i].key);
    outs.push_back(batch[i].data());
  }
  // Several at once (four side by side, then the rest one by one), keys of
  // different lengths among the four: the same texts.
  putUidsFromKeys(keys.data(), outs.data(), keys.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(batch[i], cases[i].uid) << i;
}

TEST(Uid, RecordsGetTheUidOfTheirStampOrOfTheirNamesWhenTheStampIsShared) {
  Table contacts;
  contacts.setField(1, 1, "Brown");
  contacts.setField(1, 20, kStamp);
  auto uids = recordUids(contacts, RecordKind::contact);
  EXPECT_EQ(uids[1], "urn:uuid:0a0f4175-8342-8658-b7ed-fb3464306bb7");
  EXPECT_EQ(uids[2], "");

  // Two namesakes made in the same second: stamp and names, and their order.
  contacts.setField(1, 2, "Ann");
  contacts.setField(2, 1, "Brown");
  contacts.setField(2, 2, "Ann");
  contacts.setField(2, 20, kStamp);
  uids = recordUids(contacts, RecordKind::contact);
  EXPECT_EQ(uids[1], "urn:uuid:029edb34-337f-88db-b286-a3ea1e613c51");
  EXPECT_EQ(uids[2], "urn:uuid:09d3db68-68ce-8b04-a780-d3201360b1d1");

  Table todos;
  todos.setField(1, 7, "Call the accountant");
  todos.setField(1, 20, kStamp);
  EXPECT_EQ(recordUids(todos, RecordKind::todo)[1],
            "urn:uuid:c4dc8beb-7976-80d6-baaa-8e735feabe5d");
}

}  // namespace
}  // namespace almanox
