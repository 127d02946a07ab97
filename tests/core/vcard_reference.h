#pragma once

// The vCard reader before its rewrite for speed (vcard_reference.cpp) and
// the writer before the writers were made one (vcard_writer_reference.cpp),
// for differential tests only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "contacts/vcard.h"

namespace almanox::vcard::reference {

ParsedFile parseCards(std::string_view bytes);
void readCards(std::string_view bytes, const std::function<void(Card&)>& take,
               std::vector<std::string>& problems);

std::string writeCard(const RecordView& contact, std::string_view uid);
std::string writeCards(const Store& store);
void appendFolded(std::string& out, std::string_view line);
std::string escapeText(std::string_view utf8);
// One content line as the iCalendar and vCard writers made it: `name` and
// a colon, the code page 1253 value escaped as text (or as it is), CR LF.
std::string contentLine(std::string_view name, std::string_view cp1253, bool escape);

}  // namespace almanox::vcard::reference
