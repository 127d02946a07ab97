#include "sync/sync_run.h"

// The words of a sync's outcome, kept apart from the sync itself so that
// the command line and the window can show them without loading the
// network code.

namespace almanox::sync {

std::string describe(const SyncOutcome& outcome) {
  std::string out;
  for (const std::string& note : outcome.notes) out += note + "\n";
  for (const CollectionReport& r : outcome.collections) {
    out += r.what + ": sent " + std::to_string(r.sent) + ", fetched " + std::to_string(r.fetched) +
           ", merged " + std::to_string(r.merged) + ", deleted here " +
           std::to_string(r.deletedHere) + ", deleted on the server " +
           std::to_string(r.deletedThere) + ", conflicts " + std::to_string(r.conflicts) + "\n";
    for (const std::string& line : r.lines) out += "  " + line + "\n";
    for (const std::string& line : r.heldBack) out += "  held back: " + line + "\n";
    if (!r.stopped.empty()) out += "  stopped: " + r.stopped + "\n";
  }
  if (!outcome.message.empty()) out += outcome.message + "\n";
  out += std::to_string(outcome.requests) + " requests; " +
         (outcome.complete ? "everything is in sync." : "not everything is in sync.") + "\n";
  return out;
}

std::string summaryLine(const SyncOutcome& outcome) {
  int sent = 0, fetched = 0, merged = 0, conflicts = 0, held = 0;
  for (const CollectionReport& r : outcome.collections) {
    sent += r.sent + r.deletedThere;
    fetched += r.fetched + r.deletedHere;
    merged += r.merged;
    conflicts += r.conflicts;
    held += static_cast<int>(r.heldBack.size());
  }
  std::string line = "Synced: " + std::to_string(sent) + " sent, " + std::to_string(fetched) +
                     " fetched, " + std::to_string(merged) + " merged";
  if (conflicts > 0) line += ", " + std::to_string(conflicts) + " conflicts (both kept)";
  if (held > 0) line += ", " + std::to_string(held) + " held back";
  if (!outcome.complete) {
    std::string why = outcome.message;
    for (const CollectionReport& r : outcome.collections) {
      if (why.empty() && !r.stopped.empty()) why = r.stopped;
    }
    line = (outcome.collections.empty() ? std::string("Not synced") : line + "; not finished") +
           (why.empty() ? std::string(".") : ": " + why);
  } else {
    line += ".";
  }
  return line;
}

}  // namespace almanox::sync
