#include "store/undo_journal.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "store/atomic_file.h"

namespace almanox {

ByteChange byteChange(std::string_view before, std::string_view after) {
  ByteChange change;
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  // The common end may not reach into the common start: in "aa" -> "aaa"
  // both would claim the same bytes.
  std::size_t suffix = 0;
  while (suffix < shorter - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  change.prefix = prefix;
  change.suffix = suffix;
  change.before.assign(before.substr(prefix, before.size() - prefix - suffix));
  change.after.assign(after.substr(prefix, after.size() - prefix - suffix));
  return change;
}

namespace {

// `present` holds `middle` between the common start and end; the same bytes
// with `other` there instead.
std::string swapMiddle(const ByteChange& change, std::string_view present, std::string_view middle,
                       std::string_view other) {
  std::string out;
  out.reserve(change.prefix + other.size() + change.suffix);
  out.append(present.substr(0, change.prefix));
  out.append(other);
  out.append(present.substr(change.prefix + middle.size()));
  return out;
}

}  // namespace

std::string earlierBytes(const ByteChange& change, std::string_view present) {
  return swapMiddle(change, present, change.after, change.before);
}

std::string laterBytes(const ByteChange& change, std::string_view present) {
  return swapMiddle(change, present, change.before, change.after);
}

void UndoJournal::start(std::string bytes, bool exists, const std::string& reason) {
  started_ = true;
  endedBecause_ = reason;
  present_ = std::move(bytes);
  exists_ = exists;
  steps_.clear();
  done_ = 0;
}

void UndoJournal::startFrom(const std::string& path, const std::string& reason) {
  std::string bytes;
  FileRead read = readWholeFile(path, bytes);
  if (read.outcome == ReadOutcome::failed) {
    steps_.clear();
    done_ = 0;
    present_.clear();
    started_ = false;
    endedBecause_ = read.message;
    return;
  }
  start(std::move(bytes), read.ok(), reason);
}

void UndoJournal::record(const std::string& label, const std::string& path) {
  if (!started_) return;
  std::string bytes;
  FileRead read = readWholeFile(path, bytes);
  if (read.outcome == ReadOutcome::failed) {
    end(read.message);
    return;
  }
  recordBytes(label, std::move(bytes), read.ok());
}

void UndoJournal::recordBytes(const std::string& label, std::string after, bool exists) {
  if (!started_) return;
  Step step{label, byteChange(present_, after)};
  step.change.existedBefore = exists_;
  step.change.existedAfter = exists;
  // A save that wrote the very bytes that were there changed nothing to
  // take back.
  if (exists == exists_ && step.change.before.empty() && step.change.after.empty()) return;
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  steps_.push_back(std::move(step));
  done_ = steps_.size();
  present_ = std::move(after);
  exists_ = exists;
  trim();
}

void UndoJournal::end(const std::string& reason) {
  started_ = false;
  endedBecause_ = reason;
  steps_.clear();
  done_ = 0;
  present_.clear();
  present_.shrink_to_fit();
}

std::string UndoJournal::undoLabel() const { return canUndo() ? steps_[done_ - 1].label : ""; }

std::string UndoJournal::redoLabel() const { return canRedo() ? steps_[done_].label : ""; }

std::size_t UndoJournal::keptBytes() const {
  std::size_t sum = 0;
  for (const Step& step : steps_) sum += step.change.bytes();
  return sum;
}

void UndoJournal::trim() {
  // Only done steps are ever dropped, oldest first: trim runs right after a
  // record, when nothing is undone.
  const std::size_t had = steps_.size();
  while (steps_.size() > kMaxSteps) {
    steps_.pop_front();
    --done_;
  }
  std::size_t sum = keptBytes();
  while (steps_.size() > kMinSteps && sum > kKeptBytes) {
    sum -= steps_.front().change.bytes();
    steps_.pop_front();
    --done_;
  }
  if (steps_.size() < had) {
    endedBecause_ = "only the last " + std::to_string(steps_.size()) + " changes are kept";
  }
}

UndoResult UndoJournal::undo(const std::string& path, std::string* notice) {
  return move(path, true, notice);
}

UndoResult UndoJournal::redo(const std::string& path, std::string* notice) {
  return move(path, false, notice);
}

UndoResult UndoJournal::move(const std::string& path, bool back, std::string* notice) {
  UndoResult result;
  if (!started_ || (back && done_ == 0 && !endedBecause_.empty())) {
    result.outcome = UndoOutcome::ended;
    result.message = endedBecause_;
    return result;
  }
  if (back ? !canUndo() : !canRedo()) return result;
  const Step& step = back ? steps_[done_ - 1] : steps_[done_];
  result.label = step.label;

  std::string onDisk;
  FileRead read = readWholeFile(path, onDisk);
  if (read.outcome == ReadOutcome::failed) {
    result.outcome = UndoOutcome::failed;
    result.message = read.message;
    return result;
  }
  if (read.ok() != exists_ || onDisk != present_) {
    result.outcome = UndoOutcome::changed;
    result.message = "\"" + path + "\" was changed by another program since it was saved here";
    end(result.message);
    return result;
  }

  const bool existsThen = back ? step.change.existedBefore : step.change.existedAfter;
  std::string then = back ? earlierBytes(step.change, present_) : laterBytes(step.change, present_);
  if (existsThen) {
    Status written = writeFileAtomically(path, then, notice);
    if (!written.ok()) {
      result.outcome = UndoOutcome::failed;
      result.message = written.message();
      return result;
    }
  } else {
    // Before the first save there was no file: taking that save back
    // leaves none, as it was.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      result.outcome = UndoOutcome::failed;
      result.message = "\"" + path + "\" could not be removed: " + std::strerror(errno);
      return result;
    }
  }
  done_ = back ? done_ - 1 : done_ + 1;
  present_ = then;
  exists_ = existsThen;
  result.outcome = UndoOutcome::done;
  result.bytes = std::move(then);
  result.existsNow = existsThen;
  return result;
}

}  // namespace almanox
