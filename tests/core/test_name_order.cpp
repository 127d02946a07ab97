// The order of last names in the contact list: a table of Greek and Latin
// names in the order a Greek reader expects, checked against every pair and
// against the sort of the contact table.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "store/cp1253.h"
#include "store/name_order.h"
#include "store/records.h"
#include "support.h"

namespace almanox {
namespace {

std::string bytes(const char* utf8) {
  cp1253::EncodeResult encoded = cp1253::fromUtf8(utf8);
  EXPECT_TRUE(encoded.ok) << utf8;
  return encoded.bytes;
}

TEST(NameOrder, GreekAndLatinNamesInTheOrderAGreekReaderExpects) {
  // Each name sorts before every name after it.
  const std::vector<const char*> order = {
      "",         "007",       "Άβατος",    "άβατος",       "Άννα",        "Αννα",     "άννα",
      "αννα",     "Αννας",     "Βασιλείου", "βασιλική",     "Γεωργίου",    "Ελένη",    "Έλλη",
      "Ζαχαρίου", "Ιωάννου",   "Ϊωνας",     "Κωνσταντίνου", "Μαρία",       "Ξενάκης",  "Όθων",
      "Παπαδάκη", "Παπαδάκης", "Σάββας",    "Σαββίδης",     "σαββίδου",    "Τσακίρης", "Υψηλάντης",
      "ύψος",     "Φωτίου",    "Χατζής",    "Ψαράς",        "Ωραιόπουλος", "ωραίος",   "Adams",
      "adams",    "Beta",      "Cok",       "Muller",       "Smith",       "smith",    "Smithson",
      "Zeta",
  };
  std::vector<std::string> names;
  for (const char* name : order) {
    names.push_back(bytes(name));
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = 0; j < names.size(); ++j) {
      SCOPED_TRACE(std::string(order[i]) + " vs " + order[j]);
      const int expected = i < j ? -1 : i > j ? 1 : 0;
      EXPECT_EQ(compareNames(names[i], names[j]), expected);
    }
  }
  // And so does the contact table, whatever order the slots held before.
  std::mt19937 rng(16);
  for (int round = 0; round < 5; ++round) {
    std::vector<std::string> shuffled = names;
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    auto store = test::newStore();
    for (std::size_t i = 0; i < shuffled.size(); ++i) {
      human record;
      record[1] = shuffled[i];
      record[2] = "first";
      store->contacts.setRecord(static_cast<int>(i) + 1, record);
    }
    store->contactCount = static_cast<int>(shuffled.size());
    sortContacts(*store);
    for (std::size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(store->contacts.field(static_cast<int>(i) + 1, 1), names[i]) << "slot " << i + 1;
    }
  }
}

TEST(NameOrder, FinalSigmaAndSigmaAreOneLetter) {
  EXPECT_LT(compareNames(bytes("Σαββας"), bytes("Σαββατ")), 0);  // Σ before Τ
  EXPECT_LT(compareNames(bytes("ας"), bytes("ασα")), 0);         // a prefix first
  EXPECT_NE(compareNames(bytes("ας"), bytes("ασ")), 0) << "the bytes still tell them apart";
}

}  // namespace
}  // namespace almanox
