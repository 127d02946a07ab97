#pragma once

// The order of names as a Greek reader expects it in the contact list:
// letters compared without regard to case or accent, Greek in its alphabet
// (final sigma as sigma) before Latin in its own, digits and signs before
// letters. Names that differ only in case or accent are then put in the
// order of their bytes, so that the order never depends on where a contact
// stood before a sort, and a save followed by a load gives the same list.

#include <string_view>

namespace almanox {

// Below 0, 0 or above 0 as `a` sorts before, with or after `b` (code page
// 1253 bytes). 0 only for equal bytes.
int compareNames(std::string_view a, std::string_view b);

inline bool nameLess(std::string_view a, std::string_view b) { return compareNames(a, b) < 0; }

}  // namespace almanox
