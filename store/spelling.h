#pragma once

// A spelling code page 1253 can hold, for a text it cannot: "Müller" becomes
// "Muller", "Øresund" "Oresund", a polytonic "ἀγάπη" the monotonic
// "αγάπη". The program only ever offers it: the user accepts or edits it,
// and nothing is stored changed without that.

#include <optional>
#include <string>
#include <string_view>

namespace almanox::cp1253 {

// The UTF-8 text with every character the code page cannot hold replaced by
// its nearest letters (accents dropped, ligatures spelt out); what the code
// page holds stays as it is. Nothing when a character has no such spelling
// (a Chinese letter, an emoji) or the text is not valid UTF-8.
std::optional<std::string> nearestSpelling(std::string_view utf8);

}  // namespace almanox::cp1253
