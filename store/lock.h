#pragma once

// One writer per data file. Every program that writes "info.alx" (the window
// for as long as it runs, almanox-cli for one command) first holds an
// exclusive flock(2) on a lock file beside it, "info.alx.lock". The kernel
// drops the lock when the holder's last descriptor closes, so a program
// that crashed or was killed never leaves the file locked: the next one
// takes the lock at once. The lock file holds the holder's process id, for
// the message a second program shows; the holder removes it as it lets go
// (a killed one leaves it, unlocked), and a lock taken counts only once the
// file's name still leads to the file locked, so the removal cannot let two
// programs in.
//
// The lock belongs to the file that is written, not to the name it is
// reached by: a symbolic link to the data file and the file itself share
// one lock, beside the link's target; and the data file itself is locked
// as well, so that its hard links (other names of the same file, which have
// lock files of their own) exclude each other for as long as they are one
// file (a save replaces the file under its own name only). The lock file is never followed
// through a symbolic link, and one that is not a regular file of the user's
// own, or that holds anything but what a lock writes, is refused (the
// program then writes nothing) and left as it is.
//
//   DataFileLock lock;
//   LockResult r = lock.tryLock("dir/info.alx");           // never waits
//   LockResult r = lock.lockWaiting("dir/info.alx", 2000);  // up to 2 s
//   if (r.outcome == LockOutcome::held) ... r.message, r.holderPid
//   lock.unlock();  // or let it go out of scope
//
// Two DataFileLock objects exclude each other also within one process
// (flock belongs to the open file, not the process), which the tests use.
//
// Beside the lock, DataFileStamp notices that the data file was changed by
// another program since it was read, so that a window can refuse to write
// over it blindly:
//   DataFileStamp seen = DataFileStamp::of(path);   // after load and save
//   if (DataFileStamp::of(path) != seen) ... offer to reload

#include <functional>
#include <string>

namespace almanox {

inline constexpr const char* kLockSuffix = ".lock";

enum class LockOutcome {
  acquired,  // this object holds the lock now
  held,      // another program holds it; message says so
  failed,    // the lock file could not be made or locked; message says why
};

struct LockResult {
  LockOutcome outcome = LockOutcome::acquired;
  std::string message;  // UTF-8, for held and failed
  long holderPid = 0;   // held: the process id the lock file names, 0 if unknown
  bool ok() const { return outcome == LockOutcome::acquired; }
};

class DataFileLock {
 public:
  DataFileLock() = default;
  ~DataFileLock() { unlock(); }
  DataFileLock(const DataFileLock&) = delete;
  DataFileLock& operator=(const DataFileLock&) = delete;
  DataFileLock(DataFileLock&& other) noexcept;
  DataFileLock& operator=(DataFileLock&& other) noexcept;

  // "dir/info.alx" -> "/abs/dir/info.alx.lock"; for a symbolic link, the
  // lock beside the file it leads to.
  static std::string lockPathFor(const std::string& dataPath);

  // Takes the lock if it is free, without waiting.
  LockResult tryLock(const std::string& dataPath);
  // Tries again every few milliseconds until `waitMilliseconds` have passed.
  LockResult lockWaiting(const std::string& dataPath, int waitMilliseconds);
  void unlock();
  bool locked() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  int dataFd_ = -1;  // the data file itself, locked too: see tryLock
  std::string path_;
};

// The moments a test may act in, to change the files between two steps:
// after the lock file is opened and before it is locked, and between the
// two steps of letting go (the name removed, the file closed).
enum class LockStep { openedNotLocked, betweenReleaseSteps };
using LockHook = std::function<void(LockStep step, const std::string& lockPath)>;
// An empty hook (the default) does nothing. Not for use while another
// thread locks.
void setLockHook(LockHook hook);

// What identifies one version of the data file on disk: device, inode, size
// and the time of its last change to the nanosecond. A save by this
// program replaces the file (a new inode), so the stamp is taken again
// after every save of its own.
struct DataFileStamp {
  bool exists = false;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long mtimeSeconds = 0;
  long mtimeNanoseconds = 0;
  long long ctimeSeconds = 0;
  long ctimeNanoseconds = 0;

  static DataFileStamp of(const std::string& path);
  bool operator==(const DataFileStamp& other) const = default;
};

}  // namespace almanox
