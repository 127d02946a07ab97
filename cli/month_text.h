#pragma once

// The month as a terminal shows it: a grid laid out as `cal` lays it out,
// weeks from Monday, each day followed by a mark, then the month's items
// day by day. UTF-8.

#include <string>

#include "store/date.h"
#include "store/records.h"

namespace almanox {

// Marks: '*' a day that holds a birthday, name day or to-do; '!' a public
// holiday (with or without them); '<' today when it holds nothing else.
std::string monthText(const Store& store, int year, int month, const Date& today);

}  // namespace almanox
