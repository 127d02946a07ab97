#pragma once

// Find as you type in the two lists: a row stays when it holds every typed
// word, each folded as the word search folds (case, accents, final sigma,
// in both alphabets), somewhere in the texts a user looks a record up by.
// Texts are code page 1253 bytes, as in the tables.

#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"

namespace almanox {

// The typed text's words, split at blanks, each folded; none for a text of
// blanks only.
std::vector<std::string> filterWords(std::string_view typed);

// Whether `foldedText` holds each of `words` (from filterWords); true when
// there are none.
bool holdsEveryWord(std::string_view foldedText, const std::vector<std::string>& words);

// The folded texts a contact is looked up by: names, address area, the
// telephones and the fax, e-mail, company, position and the notes, each
// ended by a line feed, so that no word is found across two fields.
std::string contactFilterText(const Table& contacts, int slot);
// A to-do's: the type, the description and for whom.
std::string todoFilterText(const Table& todos, int slot);

}  // namespace almanox
