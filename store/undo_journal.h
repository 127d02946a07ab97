#pragma once

// The changes made to the data file in this run, for undo and redo.
//
// Every change the organiser makes is a whole rewrite of the data file, so
// a change is kept as the file's bytes before and after it. Only the part
// that differs is stored: the bytes both share at the start and at the end
// are cut, so that an edit of one contact in a 2 MB file costs a few hundred
// bytes. The journal keeps the file's present bytes beside the steps; from
// them and a step the bytes on the other side are made again exactly.
//
// Undoing writes the earlier bytes back through the atomic writer, and only
// when the file on disk is still the one the journal last knew: a file that
// someone else changed meanwhile is never written over, and the history
// ends there. Whatever else replaces the tables' file (a reload, a sync)
// ends it too, since undoing across it could drop someone else's change.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "store/status.h"

namespace almanox {

// The bytes on one side of a change that the other side does not share:
// both sides begin with `prefix` common bytes and end with `suffix`.
struct ByteChange {
  std::size_t prefix = 0;
  std::size_t suffix = 0;
  std::string before;  // the middle of the earlier bytes
  std::string after;   // the middle of the later bytes
  // Whether the file existed before and after (a first save makes it).
  bool existedBefore = true;
  bool existedAfter = true;

  std::size_t bytes() const { return before.size() + after.size(); }
};

// The change from `before` to `after`, common start and end cut.
ByteChange byteChange(std::string_view before, std::string_view after);
// `present` is one side of `change`; the bytes of the other side.
std::string earlierBytes(const ByteChange& change, std::string_view present);
std::string laterBytes(const ByteChange& change, std::string_view present);

enum class UndoOutcome {
  done,     // the file now holds the other side's bytes
  nothing,  // there is nothing to undo (or redo)
  ended,    // the history ended (see endedBecause)
  changed,  // the file is not what the journal knew: someone else changed
            // it; nothing was written and the history has ended
  failed,   // the file could not be read or written; nothing changed
};

struct UndoResult {
  UndoOutcome outcome = UndoOutcome::nothing;
  std::string label;    // the change undone or redone
  std::string message;  // ended, changed, failed: why (UTF-8)
  // done: the file's bytes now (empty when it does not exist any more).
  std::string bytes;
  bool existsNow = true;
  bool ok() const { return outcome == UndoOutcome::done; }
};

class UndoJournal {
 public:
  // At least this many of the newest changes are kept; older ones only
  // while all the steps together stay under kKeptBytes.
  static constexpr std::size_t kMinSteps = 50;
  static constexpr std::size_t kMaxSteps = 200;
  static constexpr std::size_t kKeptBytes = std::size_t{32} << 20;

  // Starts an empty history from the file as it is now (read or written by
  // the organiser itself). `exists` false: there is no file yet. `reason`
  // (UTF-8), when given, says why nothing before it can be undone ("the
  // data file was read again"); an undo past the oldest step says it.
  void start(std::string bytes, bool exists = true, const std::string& reason = "");
  // Starts from the file at `path`; a file that cannot be read starts no
  // history (every undo then says why).
  void startFrom(const std::string& path, const std::string& reason = "");
  // A change was saved: the file at `path` now holds what it wrote. The
  // change `label` (UTF-8, "Save Doe Jane") is the newest step; whatever was
  // undone before it can no longer be redone.
  void record(const std::string& label, const std::string& path);
  // The same with the bytes written, for a caller that has them.
  void recordBytes(const std::string& label, std::string after, bool exists = true);
  // The history ends: `reason` (UTF-8) is what an undo says from now on,
  // until the next start.
  void end(const std::string& reason);

  bool canUndo() const { return started_ && done_ > 0; }
  bool canRedo() const { return started_ && done_ < steps_.size(); }
  bool ended() const { return !started_; }
  const std::string& endedBecause() const { return endedBecause_; }
  // The label of the change an undo (a redo) would take back (do again).
  std::string undoLabel() const;
  std::string redoLabel() const;
  std::size_t steps() const { return steps_.size(); }
  // What the kept steps cost in bytes.
  std::size_t keptBytes() const;

  // Writes the earlier (later) bytes of the newest done (first undone)
  // step to `path` atomically, after checking that the file there is still
  // the one the journal knows. `notice` as for writeFileAtomically.
  UndoResult undo(const std::string& path, std::string* notice = nullptr);
  UndoResult redo(const std::string& path, std::string* notice = nullptr);

 private:
  struct Step {
    std::string label;
    ByteChange change;
  };
  UndoResult move(const std::string& path, bool back, std::string* notice);
  void trim();

  bool started_ = false;
  std::string endedBecause_ = "the data file was not read";
  std::string present_;
  bool exists_ = true;
  std::deque<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
};

}  // namespace almanox
