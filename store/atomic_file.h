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

// The same with the bytes handed over piece by piece: `produce` calls the
// sink with each piece in order.
using ByteSink = std::function<void(std::string_view piece)>;
using ByteProducer = std::function<void(const ByteSink& put)>;

// `synced` waits until the file and its new name are on the disk, for the
// user's data and its backups. `unsynced` still replaces the file whole, but
// leaves the writing to the system: for copies that can be made again at
// will, where waiting for the disk would be most of the cost.
enum class Durability { synced, unsynced };

Status writeFileAtomically(const std::string& path, const ByteProducer& produce,
                           Durability durability = Durability::synced);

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
