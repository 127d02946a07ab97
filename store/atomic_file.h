#pragma once

#include <string>
#include <string_view>

#include "store/status.h"

namespace almanox {

// Replaces the file at `path` with `bytes` so that either the old content or
// the whole new content is there afterwards, never a part: the bytes go to a
// temporary file in the same directory, are flushed and synced, and the
// temporary file is renamed over the target. On failure the temporary file is
// removed, the target is untouched and the Status says what went wrong.
Status writeFileAtomically(const std::string& path, std::string_view bytes);

// Reads a whole file. Returns false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& bytes);

}  // namespace almanox
