#pragma once

// What the contact grid shows of one contact, as code page 1253 bytes: the
// name, the telephones and the company with the position. Qt-free, so the
// rule is the core's and the grid only displays it.

#include <string>
#include <string_view>

#include "store/records.h"

namespace almanox {

inline constexpr int kGridColumns = 3;

// The words before the telephones of column 1, code page 1253 bytes: the
// windows show them in the language of the interface.
struct PhonePrefixes {
  std::string_view mobile = "M:";
  std::string_view office = "W:";
  std::string_view home = "H:";
};

// Column 0: last name, a blank, first name.
// Column 1: "M:" mobile, "W:" office, "H:" home, each followed by a blank and
//           shown only when longer than 2 characters.
// Column 2: the company followed by a blank, then the position, each shown
//           only when longer than 2 characters.
// Any other column is empty.
std::string contactGridCell(const RecordView& contact, int column,
                            const PhonePrefixes& prefixes = {});

// How a contact is named beside a date, a reason or a merge: "last first",
// either alone when the other is empty, else the company.
std::string contactName(const RecordView& contact);

}  // namespace almanox
