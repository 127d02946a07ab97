#pragma once

// The two caption sets of the contact editor and the contact grid. The
// English set is applied at every start; the choice is not stored.

namespace almanox {

enum class Language { english, greek };

}  // namespace almanox
