#pragma once

// The two caption sets of the contact editor and the contact grid. The
// English set is applied at every start; the choice is not stored. The texts
// are UTF-8 here; every one of them fits code page 1253, like the rest of
// what the organiser shows.

#include <array>
#include <span>
#include <string_view>

namespace almanox {

enum class Language { english, greek };

// The caption of one control, named by its objectName.
struct Caption {
  std::string_view control;
  std::string_view text;
};

// The controls a set gives a caption, in the order they are applied: the 15
// labels of the contact editor, and in the Greek set the new-contact and
// view-entry buttons too. The English set does not name those two: the
// window gives them back their own English captions.
std::span<const Caption> captions(Language language);

// The contact grid's headings. The set has four, the grid three columns: the
// fourth heading has no place to go and is not shown.
inline constexpr int kGridHeadings = 4;
std::array<std::string_view, kGridHeadings> gridHeadings(Language language);

}  // namespace almanox
