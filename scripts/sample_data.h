#pragma once

// An invented organiser for screenshots: contacts with Latin and Greek names
// of nobody in particular, and a few to-dos, one birthday and one to-do on
// `today` so that the reminder has something to say.

#include "store/date.h"
#include "store/records.h"

namespace almanox::sample {

void fill(Store& store, const Date& today);

}  // namespace almanox::sample
