#pragma once

#include <functional>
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

// The size of a regular file, 0 when it has none or cannot be asked.
std::size_t fileSizeOf(const std::string& path);

// Reads a file piece by piece (the pieces are views valid during the call);
// the last call has `last` set, also for an empty file. Returns false when
// the file cannot be opened or read.
bool readFileInPieces(const std::string& path,
                      const std::function<void(std::string_view piece, bool last)>& take);

}  // namespace almanox
