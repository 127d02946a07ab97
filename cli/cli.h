#pragma once

// almanox-cli: the organiser's core from a terminal. Exit status 0 on
// success, 1 when the operation failed (message on standard error), 2 for a
// usage error.

#include <iosfwd>

#include "store/date.h"

namespace almanox::cli {

inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

// `today` is the clock's date; --today overrides it.
int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const Date& today);

}  // namespace almanox::cli
