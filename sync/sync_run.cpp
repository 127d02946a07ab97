#include "sync/sync_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "online/dav_collection.h"
#include "online/sync_codecs.h"
#include "store/contact_merge.h"
#include "store/cp1253.h"
#include "store/datafile.h"

namespace almanox::sync {
namespace {

// The state holds every card's text: it is no more readable than the data
// file it belongs to.
mode_t dataFileModeBound(const std::string& dataPath) {
  struct stat st {};
  if (::stat(dataPath.c_str(), &st) != 0) return 07777;
  return st.st_mode & 07777;
}

}  // namespace

SyncOutcome runSync(Store& store, const SyncRequest& request) {
  SyncOutcome out;
  const DavSettings& settings = request.settings;
  if (!settings.problems.empty() && settings.url.empty()) {
    out.message = settings.problems.front();
    return out;
  }
  if (settings.url.empty()) {
    out.message =
        "No sync server is set: give its address in ALMANOX_DAV_URL (and the login in "
        "ALMANOX_DAV_USER and ALMANOX_DAV_PASSWORD), in the environment or the "
        "settings file.";
    return out;
  }
  if (Status writable = checkWritable(store); !writable.ok()) {
    out.message = writable.message() + " Nothing was synced.";
    return out;
  }
  // A contact that would block the save would leave the server ahead of the
  // data file; it is mended first.
  if (!preSaveCheck(store)) {
    out.message = "Contact \"" + cp1253::toUtf8(store.problemMessage) +
                  "\" does not match its checksum; open it in the contact editor and save it, "
                  "then sync. Nothing was synced.";
    return out;
  }

  const std::string statePath = statePathFor(request.dataPath);
  SyncState state;
  std::string problem;
  if (readState(statePath, state, problem) == StateRead::failed) {
    out.message = problem;
    return out;
  }
  // Merges made here since the last sync; one that cannot be read stops
  // the sync, which would otherwise take it for a deletion and an edit.
  std::vector<MergeRecord> merges;
  if (Status read = readMergeRecords(request.dataPath, merges); !read.ok()) {
    out.message = read.message() + " Nothing was synced.";
    return out;
  }
  // An unchanged state is not written again (it may be megabytes).
  const std::string stateBefore = stateBytes(state);
  const bool sameServer = state.server == settings.url && state.user == settings.user;
  if (!sameServer || request.restart) {
    if (!state.contacts.items.empty() || !state.todos.items.empty()) {
      out.notes.push_back(request.restart ? "What the last sync remembered is set aside: both "
                                            "sides are merged, and nothing is deleted."
                                          : "The server or the user changed since the last "
                                            "sync: both sides are merged, and nothing is "
                                            "deleted.");
    }
    state = SyncState{};
    state.server = settings.url;
    state.user = settings.user;
  }

  dav::HttpClient http(settings.user, settings.password, settings.timeoutMs, settings.caFile);
  http.setCancelFlag(request.cancel);
  // Whatever the server's answers name, the login goes to no other server.
  http.restrictTo(settings.url);
  dav::Collections found{state.contacts.url, state.todos.url, {}};
  if (found.contacts.empty() || found.todos.empty()) {
    dav::Discovery discovery = dav::discoverCollections(http, settings.url);
    out.requests = http.requestCount();
    if (!discovery.ok) {
      out.message = discovery.message + " Nothing was synced.";
      return out;
    }
    found = discovery.collections;
    for (const std::string& made : found.created) {
      out.notes.push_back("made the collection " + dav::shownUrl(made) + " on the server");
    }
  }
  for (auto [collection, url] :
       {std::pair{&state.contacts, &found.contacts}, std::pair{&state.todos, &found.todos}}) {
    if (collection->url != *url) {
      *collection = CollectionState{};
      collection->url = *url;
    }
  }

  ContactCodec contacts;
  TodoCodec todos(request.now);
  struct Part {
    TableKind kind;
    const ItemCodec* codec;
    CollectionState* state;
    dav::CollectionKind davKind;
    const char* what;
  };
  const Part parts[] = {
      {TableKind::contacts, &contacts, &state.contacts, dav::CollectionKind::contacts, "contacts"},
      {TableKind::todos, &todos, &state.todos, dav::CollectionKind::todos, "to-dos"},
  };
  std::tm local{};
  localtime_r(&request.now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%d/%m/%Y %H:%M:%S", &local);
  const std::string intakeStamp = stamp;
  bool stopped = false;
  for (const Part& part : parts) {
    if (stopped) break;
    dav::DavCollection collection(http, part.state->url, part.davKind);
    SyncOptions options;
    options.allowEmptySide = request.allowEmptySide;
    options.intakeStamp = intakeStamp;
    options.cancel = request.cancel;
    if (part.kind == TableKind::contacts) options.merges = merges;
    if (request.progress) {
      const std::string what = part.what;
      options.progress = [&request, what](const Progress& p) { request.progress(what, p); };
      request.progress(what, Progress{});
    }
    CollectionReport report =
        syncCollection(store, part.kind, *part.codec, collection, *part.state, options);
    out.tablesChanged = out.tablesChanged || report.changedHere;
    stopped = !report.stopped.empty();
    out.collections.push_back(std::move(report));
  }
  out.requests = http.requestCount();

  // The data file first, then the state: see the header.
  if (out.tablesChanged && request.mayWriteDataFile) {
    if (std::string refused = request.mayWriteDataFile(); !refused.empty()) {
      out.message = refused + " The next sync takes up what this one did on the server.";
      return out;
    }
  }
  if (out.tablesChanged) {
    SaveResult saved = saveData(store, request.dataPath);
    if (!saved.ok()) {
      out.message = "The data file could not be written: " + cp1253::toUtf8(saved.message) +
                    " The next sync takes up what this one did on the server.";
      return out;
    }
    out.dataFileWritten = true;
  }
  // One left more readable than the data file (by an earlier version) is
  // written again, within the bound.
  const mode_t bound = dataFileModeBound(request.dataPath);
  struct stat stateFile {};
  const bool tooOpen =
      ::stat(statePath.c_str(), &stateFile) == 0 && (stateFile.st_mode & 07777 & ~bound) != 0;
  Status written = stateBytes(state) == stateBefore && !tooOpen
                       ? Status::success()
                       : writeState(statePath, state, bound);
  if (!written.ok()) {
    out.message = written.message() + " The next sync finds again what this one did.";
    return out;
  }
  // The merges carried out go from their list only once the state says so.
  if (!merges.empty() && !out.collections.empty()) {
    const std::vector<std::size_t>& settled = out.collections.front().mergesSettled;
    std::vector<MergeRecord> left;
    for (std::size_t m = 0; m < merges.size(); ++m) {
      if (std::find(settled.begin(), settled.end(), m) == settled.end()) left.push_back(merges[m]);
    }
    if (left.size() != merges.size()) {
      if (Status kept = writeMergeRecords(request.dataPath, left); !kept.ok()) {
        out.message = kept.message() + " The next sync finds those merges done.";
        return out;
      }
    }
  }
  out.complete = true;
  for (const CollectionReport& report : out.collections) {
    out.complete = out.complete && report.complete();
  }
  if (out.collections.size() != 2) out.complete = false;
  return out;
}

}  // namespace almanox::sync
