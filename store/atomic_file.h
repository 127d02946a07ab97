#pragma once

// The one way files are read and written. Writing replaces a file as a whole
// or not at all, and keeps what the file is (a link, its owner, its mode).
// Reading tells "there is no such file" (a first use) from "there is a file
// that could not be read" (which must never be taken for an empty one).

#include <sys/types.h>

#include <cstddef>
#include <ctime>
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
//
// What the file is stays as it was:
//  - a symbolic link stays a link; its target is replaced (the temporary
//    file is made beside the target, so the rename stays atomic);
//  - owner, group and permission bits are carried over; when they cannot be
//    (another user's file, a group the user is not in), the save fails
//    rather than changing who may read the file;
//  - a file its owner may not write (mode 0444, say) is refused as
//    read-only, also when running as root;
//  - anything but a regular file (a directory, a pipe, a device) is refused.
// A file with more than one hard link is replaced under this name only: the
// other names keep the earlier content. Writing in place instead would keep
// them in step, but a crash half-way would then damage the one file there is.
// `notice`, when given, gets a sentence telling the user so (and is emptied
// otherwise).
//
// `maxMode` bounds the permission bits: the file gets the old file's (or a
// new file's) bits less those not in `maxMode`, for a file that must be no
// more readable than another (0600 for one that holds a password). The
// temporary file is 0600 from its creation on, so no byte is ever in a file
// more readable than that.
Status writeFileAtomically(const std::string& path, std::string_view bytes,
                           std::string* notice = nullptr, mode_t maxMode = 07777);

// The same with the bytes handed over piece by piece: `produce` calls the
// sink with each piece in order.
using ByteSink = std::function<void(std::string_view piece)>;
using ByteProducer = std::function<void(const ByteSink& put)>;

// `synced` waits until the file and its new name are on the disk, for the
// user's data and its backups. `unsynced` still replaces the file whole, but
// leaves the writing to the system: for copies that can be made again at
// will, where waiting for the disk would be most of the cost.
enum class Durability { synced, unsynced };

//
// `expectedBytes`, when not 0, is about how many bytes `produce` will give.
// The temporary file is given its room on the disk for them before the
// first byte (where the file system can do that): the blocks are then found
// once, not page by page as the bytes come, and the rename need not make the
// system write out the new file first to find them. Room that the bytes did
// not use is given back before the rename, so the file is exactly what was
// written; when the room cannot be had the bytes are written as without it.
Status writeFileAtomically(const std::string& path, const ByteProducer& produce,
                           Durability durability = Durability::synced,
                           std::string* notice = nullptr, std::size_t expectedBytes = 0,
                           mode_t maxMode = 07777);

// The copies the organiser makes of its data (a backup, an export, the lines
// kept aside) go to names anyone can predict, in a folder that other users
// may be able to write to as well. A symbolic link planted at such a name
// must not make the copy replace a file it leads to. `path` is followed only
// when it is no link, or a link that belongs to the user and leads to a file
// inside the folder `path` is in; otherwise this fails, saying why, and the
// caller writes nothing. On success `target` is where to write: `path`, or
// the file its link leads to.
Status resolveCopyPath(const std::string& path, std::string& target);

// writeFileAtomically for such a copy: resolveCopyPath first, and a link
// that turns up at the target meanwhile is replaced, never followed.
Status writeCopyAtomically(const std::string& path, const ByteProducer& produce,
                           Durability durability);

// Temporary files are named "." + the target's name + kTempMarker + six
// random characters, a name nothing else uses.
inline constexpr const char* kTempMarker = ".almanox-tmp-";

// A save killed half-way leaves its temporary file behind. Removes, from the
// folder of `path` (and of its target, when `path` is a symbolic link), the
// temporary files of this program whose last change is more than
// `maxAgeSeconds` before `now`; a younger one may belong to a save under way
// and stays. The ".<name>.tmp-XXXXXX" files that earlier versions left beside
// `path` are removed too. Returns how many files were removed.
int removeStaleTemporaryFiles(const std::string& path, std::time_t now, int maxAgeSeconds = 60);

// The largest file the readers accept: 64 MiB, twenty times a data file of
// two full tables with every field filled. What is larger is not a data file
// (or is a mistake), and reading it would only exhaust memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

enum class ReadOutcome {
  read,     // the whole file was read
  missing,  // there is no file of that name (a first use)
  failed,   // there is one, but it could not be read whole; see message
};

struct FileRead {
  ReadOutcome outcome = ReadOutcome::read;
  // failed: a UTF-8 sentence naming the file and the reason.
  std::string message;
  bool ok() const { return outcome == ReadOutcome::read; }
};

// Reads a whole file into `bytes` (emptied unless the read succeeds).
FileRead readWholeFile(const std::string& path, std::string& bytes);

// Reads a file piece by piece (the pieces are views valid during the call);
// the last call has `last` set, also for an empty file. When the read fails
// part-way, `take` has seen some pieces but never one with `last` set.
// A directory, a pipe, a device or a file larger than kMaxReadBytes fails
// without a byte read; a pipe is never waited on.
FileRead readFileInPieces(const std::string& path,
                          const std::function<void(std::string_view piece, bool last)>& take);

// Writes all of `bytes` to `fd`, through short writes and interruptions.
// On failure returns false with the errno in `error`.
bool writeAll(int fd, std::string_view bytes, int& error);

// The size of a regular file, 0 when it has none or cannot be asked.
std::size_t fileSizeOf(const std::string& path);

// The system call the readers take their bytes from, ::read unless a test
// puts in one that fails part-way or returns short pieces. An empty function
// restores ::read. Not for use while another thread reads.
using ReadCall = std::function<ssize_t(int fd, void* buffer, std::size_t size)>;
void setReadCall(ReadCall call);

// The system calls that put a file on the disk, the system's own unless a
// test puts in ones that record the order or fail: `write` for the bytes
// (writeAll), `fsync` for a file and for its folder, `rename` for the
// replacement, `reserve` for the room of an expected size. An empty member is the system's call;
// setWriteCalls({}) restores them all. Not for use while another thread writes.
struct WriteCalls {
  std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
  std::function<int(int fd)> fsync;
  std::function<int(const char* from, const char* to)> rename;
  // Room on the disk for a file's first `size` bytes, its size unchanged
  // (fallocate with FALLOC_FL_KEEP_SIZE where there is one; else it fails).
  std::function<int(int fd, off_t size)> reserve;
};
void setWriteCalls(WriteCalls calls);

// fsync(fd) through the calls above, for every writer of the store.
int syncToDisk(int fd);

// True when both names lead to one existing file (the same device and inode,
// after following symbolic links), however they are spelt.
bool isSameFile(const std::string& a, const std::string& b);

}  // namespace almanox
