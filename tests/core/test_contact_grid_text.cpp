// What the contact grid shows of a contact: name, telephones, company.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "contacts/contact_grid_text.h"

namespace almanox {
namespace {

struct GridCase {
  const char* name;
  std::map<int, std::string> fields;
  std::string name_, phones, company;
};

TEST(ContactGridCell, NameTelephonesAndCompany) {
  const std::vector<GridCase> cases = {
      {"an empty slot", {}, " ", "", ""},
      {"last and first name", {{1, "Doe"}, {2, "Jane"}}, "Doe Jane", "", ""},
      {"a first name alone keeps the blank before it", {{2, "Jane"}}, " Jane", "", ""},
      {"telephones of 1 and 2 characters are not shown",
       {{8, "1"}, {7, "12"}, {6, "-"}},
       " ",
       "",
       ""},
      {"a telephone of 3 characters is", {{6, "123"}}, " ", "H:123 ", ""},
      {"mobile, office, home in that order",
       {{6, "2101111"}, {7, "2102222"}, {8, "6943333"}},
       " ",
       "M:6943333 W:2102222 H:2101111 ",
       ""},
      {"the fax is not a telephone of the grid", {{17, "2104444"}}, " ", "", ""},
      {"company and position", {{15, "Acme"}, {16, "Clerk"}}, " ", "", "Acme Clerk"},
      {"company alone keeps its blank", {{15, "Acme"}}, " ", "", "Acme "},
      {"position alone", {{16, "Clerk"}}, " ", "", "Clerk"},
      {"short company and position are left out", {{15, "AB"}, {16, "C"}}, " ", "", ""},
      {"Greek is bytes of code page 1253, one per letter",
       {{1, "\xC4\xE7\xEC"}, {8, "\xCA\xE9\xED"}, {15, "\xC1\xC5"}},
       "\xC4\xE7\xEC ",
       "M:\xCA\xE9\xED ",
       ""},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    human record;
    for (const auto& [field, text] : c.fields) record[field] = text;
    RecordView view;
    for (int f = 1; f <= kFields; ++f) view.fields[static_cast<std::size_t>(f - 1)] = record[f];
    EXPECT_EQ(contactGridCell(view, 0), c.name_);
    EXPECT_EQ(contactGridCell(view, 1), c.phones);
    EXPECT_EQ(contactGridCell(view, 2), c.company);
    EXPECT_EQ(contactGridCell(view, 3), "");
  }
}

}  // namespace
}  // namespace almanox
