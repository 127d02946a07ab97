// Likely doubles, found as a person finds them, and the merge of two
// contacts into one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lang/namedays.h"
#include "search/doubles.h"
#include "store/contact_merge.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "support.h"

namespace almanox {
namespace {

using test::newStore;
using test::TempDir;

std::string cp(const std::string& utf8) { return cp1253::fromUtf8(utf8).bytes; }

struct Person {
  std::string last, first;
  std::string phone = {};
  std::string email = {};
};

void put(Store& store, int slot, const Person& p) {
  store.contacts.setField(slot, 1, cp(p.last));
  store.contacts.setField(slot, 2, cp(p.first));
  store.contacts.setField(slot, 6, cp(p.phone));
  store.contacts.setField(slot, 9, cp(p.email));
  store.contacts.setField(slot, 20, "0" + std::to_string(slot) + "/01/2020 10:00:00");
  store.contactCount = std::max(store.contactCount, slot);
}

TEST(Doubles, PairsAreFoundWithTheirReasonAndOthersAreNot) {
  struct Case {
    const char* name;
    Person a, b;
    std::vector<DoubleReason> reasons;  // empty: not proposed
  };
  using R = DoubleReason;
  const std::vector<Case> cases = {
      {"capitals and accents", {"ΠΑΠΑΔΟΠΟΥΛΟΣ", "ΓΙΩΡΓΟΣ"}, {"παπαδόπουλος", "γιώργος"}, {R::name}},
      {"Greek and ELOT 743",
       {"Παπαδόπουλος", "Γιώργος"},
       {"Papadopoulos", "Giorgos"},
       {R::nameAcross}},
      {"a Latin y for the Greek γι",
       {"Παπαδόπουλος", "Γιώργος"},
       {"Papadopoulos", "Yiorgos"},
       {R::nameAcross}},
      {"c for k, ph for f, a doubled letter",
       {"Νικολάου", "Φίλιππος"},
       {"Nicolaou", "Philipos"},
       {R::nameAcross}},
      {"forms of one name",
       {"Παπαδόπουλος", "Γιώργος"},
       {"Παπαδόπουλος", "Γεώργιος"},
       {R::nameDayForms}},
      {"forms of one name across the alphabets",
       {"Papadopoulos", "Georgios"},
       {"Παπαδόπουλος", "Γιώργος"},
       {R::nameDayForms}},
      {"a telephone written two ways",
       {"Doe", "Jane", "+30 210 123 4567"},
       {"Roe", "Ann", "(210) 123-45.67"},
       {R::telephone}},
      {"0030 in front",
       {"Doe", "Jane", "0030 2101234567"},
       {"Roe", "Ann", "2101234567"},
       {R::telephone}},
      {"an e-mail in other capitals",
       {"Doe", "Jane", "", "Jane@Example.COM"},
       {"Roe", "Ann", "", " jane@example.com"},
       {R::email}},
      {"name and telephone",
       {"Doe", "Jane", "2101234567"},
       {"DOE", "JANE", "210 1234567"},
       {R::telephone, R::name}},
      {"another first name", {"Papadopoulos", "Giorgos"}, {"Papadopoulou", "Maria"}, {}},
      {"another last name", {"Παπαδόπουλος", "Γιώργος"}, {"Παπαδάκης", "Γιώργος"}, {}},
      {"one digit apart", {"Doe", "Jane", "2101234567"}, {"Roe", "Ann", "2101234568"}, {}},
      {"a short number says nothing", {"Doe", "Jane", "101"}, {"Roe", "Ann", "101"}, {}},
      {"a last name alone says nothing", {"Acme", ""}, {"Acme", ""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = newStore();
    put(*store, 1, c.a);
    put(*store, 2, c.b);
    const std::vector<LikelyDouble> found = findLikelyDoubles(*store);
    if (c.reasons.empty()) {
      EXPECT_TRUE(found.empty()) << describeReasons(*store, found.front());
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, 1);
    EXPECT_EQ(found[0].second, 2);
    EXPECT_EQ(found[0].reasons, c.reasons);
  }
}

TEST(Doubles, TransliterationFollowsElot743) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"Ευάγγελος", "evangelos"}, {"Ευθυμίου", "efthymiou"}, {"Αυγερινός", "avgerinos"},
      {"Μπάμπης", "bampis"},      {"Νταλάρας", "ntalaras"},  {"Χατζής", "chatzis"},
      {"Ψαράς", "psaras"},        {"Άγγελος", "angelos"},    {"Σγκούρος", "sgkouros"},
      {"Ξανθή", "xanthi"},        {"Jane Doe", "jane doe"},
  };
  for (const auto& [greek, latin] : cases) {
    EXPECT_EQ(transliterate(namedays::nameKey(cp(greek))), latin) << greek;
  }
}

TEST(Doubles, MostLikelyFirstAndCrowdedBucketsLeftOut) {
  auto store = newStore();
  put(*store, 1, {"Doe", "Jane"});
  put(*store, 2, {"Roe", "Ann", "2101111111"});
  put(*store, 3, {"Doe", "Jane"});
  put(*store, 4, {"Roe", "Ann", "210 1111111"});
  // A switchboard that thirteen people share says nothing about any one.
  for (int slot = 5; slot <= 17; ++slot) {
    put(*store, slot, {"Person" + std::to_string(slot), "x" + std::to_string(slot), "2109999999"});
  }
  const std::vector<LikelyDouble> found = findLikelyDoubles(*store);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(std::make_pair(found[0].first, found[0].second), std::make_pair(2, 4));
  EXPECT_EQ(std::make_pair(found[1].first, found[1].second), std::make_pair(1, 3));
  EXPECT_EQ(describeReasons(*store, found[0]), "the same telephone (2101111111); the same name");
}

TEST(Doubles, PairsMarkedNotTheSameStayAwayAcrossSortsAndRestarts) {
  TempDir dir;
  const std::string path = notTheSamePath(dir.file("info.alx"));
  EXPECT_EQ(path, dir.file("info.alx.notsame"));
  EXPECT_TRUE(readNotTheSame(path).keys.empty());
  EXPECT_TRUE(readNotTheSame(path).problem.empty());

  auto store = newStore();
  put(*store, 1, {"Doe", "Jane", "2101234567"});
  put(*store, 2, {"Doe", "Jane"});
  put(*store, 3, {"Roe", "Ann", "2101234567"});
  std::vector<LikelyDouble> found = findLikelyDoubles(*store);
  ASSERT_EQ(found.size(), 2u);
  // Mark 1 and 3; the key does not depend on the order or the slots.
  const std::string key = notTheSameKey(store->contacts.view(3), store->contacts.view(1));
  EXPECT_EQ(key, notTheSameKey(store->contacts.view(1), store->contacts.view(3)));
  EXPECT_EQ(addNotTheSame(path, key), "");
  EXPECT_EQ(addNotTheSame(path, key), "");  // once only
  const NotTheSameList kept = readNotTheSame(path);
  ASSERT_EQ(kept.keys, std::vector<std::string>{key});
  found = findLikelyDoubles(*store, kept.keys);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(std::make_pair(found[0].first, found[0].second), std::make_pair(1, 2));

  // A list that cannot be read is said, and is not written over.
  const std::string folder = dir.file("folder.notsame");
  std::filesystem::create_directory(folder);
  EXPECT_FALSE(readNotTheSame(folder).problem.empty());
  EXPECT_FALSE(addNotTheSame(folder, key).empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(ContactMerge, FieldByFieldTheNotesJoinedAndNothingLost) {
  TempDir dir;
  auto store = newStore();
  human a;
  a[1] = "Doe";
  a[2] = "Jane";
  a[6] = "2101234567";
  a[9] = "jane@example.com";
  a[15] = "Acme";
  a[19] = escapeNotes("first\r\nnote");
  a[20] = "01/02/2020 10:00:00";
  human b;
  b[1] = "Doe";
  b[2] = "Jane";
  b[8] = "6941234567";
  b[9] = "jane@work.example";
  b[10] = "14";
  b[11] = "3";
  b[19] = escapeNotes("other");
  b[20] = "05/06/2021 09:00:00";
  human other;
  other[1] = "Abel";
  store->contacts.setRecord(1, other);
  store->contacts.setRecord(2, a);
  store->contacts.setRecord(3, b);
  store->contactCount = 3;

  MergePlan plan = planMerge(*store, 2, 3);
  EXPECT_EQ(plan.kept, MergeSide::second);  // the newer
  const human& m = plan.merged;
  EXPECT_EQ(m[6], "2101234567");
  EXPECT_EQ(m[8], "6941234567");
  EXPECT_EQ(m[9], "jane@work.example");  // the newer for a conflict
  EXPECT_EQ(m[10], "14");
  EXPECT_EQ(m[15], "Acme");
  EXPECT_EQ(unescapeNotes(m[19]), "other\r\nfirst\r\nnote");
  EXPECT_EQ(m[20], "05/06/2021 09:00:00");
  EXPECT_EQ(m[21], recordChecksum(m));
  choose(*store, plan, 9, MergeSide::first);
  EXPECT_EQ(plan.merged[9], "jane@example.com");
  EXPECT_EQ(planMerge(*store, 2, 3, MergeSide::first).merged[20], "01/02/2020 10:00:00");

  ASSERT_TRUE(applyMerge(*store, plan).ok());
  EXPECT_EQ(store->contactCount, 2);
  ASSERT_TRUE(writeDataFile(dir.file("info.alx"), *store).ok());
  auto loaded = newStore();
  ASSERT_EQ(loadDataFile(dir.file("info.alx"), *loaded).outcome, LoadOutcome::loaded);
  ASSERT_EQ(loaded->contactCount, 2);
  EXPECT_EQ(loaded->contacts.record(1)[1], "Abel");
  EXPECT_EQ(loaded->contacts.record(2).fields, plan.merged.fields);
  EXPECT_EQ(store->currentContact, 2);

  // Read-only, or not two contacts: nothing changes.
  EXPECT_FALSE(applyMerge(*store, planMerge(*store, 2, 2)).ok());
  store->readOnlyReason = "could not be read";
  EXPECT_FALSE(applyMerge(*store, planMerge(*store, 1, 2)).ok());
  EXPECT_EQ(store->contactCount, 2);
}

// The merges the sync has to carry out: noted only for a data file that
// has been synced, kept whole whatever the names hold, and a file that is
// not one of them is refused, not read as none.
TEST(ContactMerge, MergesForTheSyncAreNotedBesideASyncedDataFile) {
  TempDir dir;
  const std::string data = dir.file("info.alx");
  const MergeRecord record{"01/02/2020 10:00:00", "Do\\e\tx", "Jane",
                           "05/06/2021 09:00:00", "Doe",      "J\r\n"};
  ASSERT_TRUE(noteMergeForSync(data, record).ok());
  EXPECT_FALSE(std::filesystem::exists(data + ".merged"));

  test::writeFile(data + ".sync", "state");
  ASSERT_TRUE(noteMergeForSync(data, record).ok());
  ASSERT_TRUE(noteMergeForSync(data, MergeRecord{"a", "b", "c", "d", "e", "f"}).ok());
  std::vector<MergeRecord> read;
  ASSERT_TRUE(readMergeRecords(data, read).ok());
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].droppedLast, record.droppedLast);
  EXPECT_EQ(read[0].keptFirst, record.keptFirst);
  EXPECT_EQ(read[1].keptFirst, "f");

  ASSERT_TRUE(writeMergeRecords(data, {}).ok());
  EXPECT_FALSE(std::filesystem::exists(data + ".merged"));
  ASSERT_TRUE(readMergeRecords(data, read).ok());
  EXPECT_TRUE(read.empty());
  for (const char* bad : {"", "something else\n", "ALMANOX MERGED 1\na\tb\n",
                          "ALMANOX MERGED 1\na\tb\tc\td\te\tf\\q\n"}) {
    test::writeFile(data + ".merged", bad);
    EXPECT_FALSE(readMergeRecords(data, read).ok()) << bad;
    EXPECT_FALSE(noteMergeForSync(data, record).ok()) << bad;
    EXPECT_EQ(test::readFile(data + ".merged"), bad);
  }
}

}  // namespace
}  // namespace almanox
