#pragma once

// The vCard reader before its rewrite for speed, for a differential test
// only (see vcard_reference.cpp).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "contacts/vcard.h"

namespace almanox::vcard::reference {

ParsedFile parseCards(std::string_view bytes);
void readCards(std::string_view bytes, const std::function<void(Card&)>& take,
               std::vector<std::string>& problems);

}  // namespace almanox::vcard::reference
