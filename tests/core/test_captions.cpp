// The English and Greek caption sets of the contact editor and the contact
// grid. The expected Greek texts are written as the code page 1253 bytes the
// organiser shows and stores, so a mistyped accent or a Latin letter that
// looks Greek ("M" for "Μ") shows up as a different byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/captions.h"
#include "store/cp1253.h"

namespace almanox {
namespace {

struct Expected {
  std::string control;
  std::string bytes;  // code page 1253
};

std::vector<Expected> inCodePage(std::span<const Caption> set) {
  std::vector<Expected> out;
  for (const Caption& caption : set) {
    cp1253::EncodeResult encoded = cp1253::fromUtf8(caption.text);
    EXPECT_TRUE(encoded.ok) << caption.control << ": " << encoded.message;
    out.push_back({std::string(caption.control), encoded.bytes});
  }
  return out;
}

bool operator==(const Expected& a, const Expected& b) {
  return a.control == b.control && a.bytes == b.bytes;
}

void PrintTo(const Expected& e, std::ostream* os) { *os << e.control << "=\"" << e.bytes << '"'; }

TEST(Captions, EnglishSetNamesTheFifteenLabels) {
  const std::vector<Expected> expected = {
      {"Label1", "Name Last/First"},
      {"Label3", "Address"},
      {"Label4", "Area"},
      {"Label5", "Zit"},
      {"Label6", "Tel Home/Work"},
      {"Label8", "Mobile/Fax"},
      {"Label9", "Email/Site"},
      {"Label10", "Birthday"},
      {"Label11", "D"},
      {"Label12", "M"},
      {"Label13", "Nameday"},
      {"Label14", "Y"},
      {"Label15", "Company"},
      {"Label16", "Position/Profession"},
      {"Label19", "Varius"},
  };
  // The new-contact and view-entry buttons are absent: they keep what they
  // show.
  EXPECT_EQ(inCodePage(captions(Language::english)), expected);
}

TEST(Captions, GreekSetNamesTheLabelsAndTwoButtons) {
  const std::vector<Expected> expected = {
      {"Label1", "\xC5\xF0\xFE\xED\xF5\xEC\xEF/\xBC\xED\xEF\xEC\xE1"},  // Επώνυμο/Όνομα
      {"Label3", "\xC4\xE9\xE5\xFD\xE8\xF5\xED\xF3\xE7"},               // Διεύθυνση
      {"Label4", "\xD0\xE5\xF1\xE9\xEF\xF7\xDE"},                       // Περιοχή
      {"Label5", "\xD4.\xCA\xFE\xE4\xE9\xEA\xE1"},                      // Τ.Κώδικα
      {"Label6", "\xD4\xE7\xEB \xCF\xE9\xEA/\xC5\xF1\xE3\xE1\xF3"},     // Τηλ Οικ/Εργασ
      {"Label8", "\xCA\xE9\xED\xE7\xF4\xFC/Fax"},                       // Κινητό/Fax
      {"Label9", "Email/\xC9\xF3\xF4\xEF\xF3."},                        // Email/Ιστοσ.
      {"Label10", "\xC3\xE5\xED\xED\xDD\xE8\xEB\xE9\xE1"},              // Γεννέθλια
      {"Label11", "\xC7\xEC"},                                          // Ημ
      {"Label12", "\xCC"},                                              // Μ
      {"Label13", "\xC3\xE9\xEF\xF1\xF4\xDE"},                          // Γιορτή
      {"Label14", "\xC5\xF4\xEF\xF2"},                                  // Ετος
      {"Label15", "\xC5\xF4\xE1\xE9\xF1\xE5\xDF\xE1"},                  // Εταιρεία
      {"Label16", "\xC8\xDD\xF3\xE7/\xC5\xF0\xDC\xE3\xE3"},             // Θέση/Επάγγ
      {"Label19", "\xC4\xE9\xDC\xF6\xEF\xF1\xE1"},                      // Διάφορα
      {"BitBtn2", "\xCD\xDD\xE1 \xC5\xE3\xE3\xF1\xE1\xF6\xDE"},         // Νέα Εγγραφή
      {"BitBtn8",
       "\xC5\xF0\xE9\xF3\xEA\xFC\xF0\xE7\xF3\xE7 \xC5\xE3\xE3\xF1\xE1\xF6\xDE\xF2"},  // Επισκόπηση
                                                                                      // Εγγραφής
  };
  EXPECT_EQ(inCodePage(captions(Language::greek)), expected);
}

TEST(Captions, GridHeadingsOfBothSets) {
  auto bytes = [](Language language) {
    std::vector<std::string> out;
    for (std::string_view heading : gridHeadings(language)) {
      cp1253::EncodeResult encoded = cp1253::fromUtf8(heading);
      EXPECT_TRUE(encoded.ok) << encoded.message;
      out.push_back(encoded.bytes);
    }
    return out;
  };
  EXPECT_EQ(bytes(Language::english),
            (std::vector<std::string>{"Last Name", "First Name", "Mobile", "Profession"}));
  EXPECT_EQ(bytes(Language::greek),
            (std::vector<std::string>{"\xC5\xF0\xDF\xE8\xE5\xF4\xEF",             // Επίθετο
                                      "\xBC\xED\xEF\xEC\xE1",                     // Όνομα
                                      "\xCA\xE9\xED\xE7\xF4\xFC",                 // Κινητό
                                      "\xC5\xF0\xDC\xE3\xE3\xE5\xEB\xEC\xE1"}));  // Επάγγελμα
}

}  // namespace
}  // namespace almanox
