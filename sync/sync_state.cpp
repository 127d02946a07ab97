#include "sync/sync_state.h"

#include "store/atomic_file.h"

namespace almanox::sync {
namespace {

constexpr std::string_view kHeader = "almanox-sync 1";

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

bool unescaped(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    if (++i >= text.size()) return false;
    switch (text[i]) {
      case '\\':
        out.push_back('\\');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      default:
        return false;
    }
  }
  return true;
}

std::vector<std::string_view> columns(std::string_view line) {
  std::vector<std::string_view> out;
  while (true) {
    const std::size_t tab = line.find('\t');
    out.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return out;
    line.remove_prefix(tab + 1);
  }
}

void putLine(std::string& out, std::initializer_list<std::string_view> parts) {
  bool first = true;
  for (std::string_view part : parts) {
    if (!first) out.push_back('\t');
    first = false;
    out += escaped(part);
  }
  out.push_back('\n');
}

}  // namespace

std::string statePathFor(const std::string& dataPath) { return dataPath + kStateSuffix; }

std::string stateBytes(const SyncState& state) {
  std::string out;
  out += kHeader;
  out.push_back('\n');
  putLine(out, {"server", state.server, state.user});
  for (const auto& [name, collection] :
       {std::pair<const char*, const CollectionState*>{"contacts", &state.contacts},
        {"todos", &state.todos}}) {
    if (collection->noChangeListing) {
      putLine(out, {"collection", name, collection->url, collection->syncToken, "whole"});
    } else {
      putLine(out, {"collection", name, collection->url, collection->syncToken});
    }
    for (const ItemState& item : collection->items) {
      putLine(out, {"item", name, item.uid, item.href, item.etag, item.serverHash, item.localHash,
                    item.stampHash, item.nameHash, item.foreign ? "foreign" : "", item.serverCopy});
    }
  }
  out += "end\n";
  return out;
}

Status parseState(std::string_view bytes, SyncState& state) {
  state = SyncState{};
  auto bad = [](int line) {
    return Status::failure("line " + std::to_string(line) + " is not one the sync writes");
  };
  int lineNumber = 0;
  bool ended = false;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return bad(lineNumber + 1);
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    ++lineNumber;
    if (ended) return bad(lineNumber);
    if (lineNumber == 1) {
      if (line != kHeader) return Status::failure("it is not a sync state of this program");
      continue;
    }
    if (line == "end") {
      ended = true;
      continue;
    }
    std::vector<std::string_view> raw = columns(line);
    std::vector<std::string> cols(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (!unescaped(raw[i], cols[i])) return bad(lineNumber);
    }
    auto collectionNamed = [&](const std::string& name) -> CollectionState* {
      if (name == "contacts") return &state.contacts;
      if (name == "todos") return &state.todos;
      return nullptr;
    };
    if (cols[0] == "server" && cols.size() == 3) {
      state.server = cols[1];
      state.user = cols[2];
    } else if (cols[0] == "collection" &&
               (cols.size() == 4 || (cols.size() == 5 && cols[4] == "whole")) &&
               collectionNamed(cols[1])) {
      CollectionState* c = collectionNamed(cols[1]);
      c->url = cols[2];
      c->syncToken = cols[3];
      c->noChangeListing = cols.size() == 5;
    } else if (cols[0] == "item" && cols.size() == 11 && collectionNamed(cols[1])) {
      ItemState item;
      item.uid = cols[2];
      item.href = cols[3];
      item.etag = cols[4];
      item.serverHash = cols[5];
      item.localHash = cols[6];
      item.stampHash = cols[7];
      item.nameHash = cols[8];
      item.foreign = cols[9] == "foreign";
      item.serverCopy = cols[10];
      collectionNamed(cols[1])->items.push_back(std::move(item));
    } else {
      return bad(lineNumber);
    }
  }
  if (!ended) return Status::failure("it ends early");
  return Status::success();
}

StateRead readState(const std::string& path, SyncState& state, std::string& message) {
  std::string bytes;
  FileRead read = readWholeFile(path, bytes);
  if (read.outcome == ReadOutcome::missing) {
    state = SyncState{};
    return StateRead::missing;
  }
  if (!read.ok()) {
    message = read.message;
    return StateRead::failed;
  }
  Status parsed = parseState(bytes, state);
  if (!parsed.ok()) {
    message = "The sync state " + path + " could not be read: " + parsed.message() +
              ". Nothing was synced; move the file away to start over with a first sync.";
    return StateRead::failed;
  }
  return StateRead::read;
}

Status writeState(const std::string& path, const SyncState& state, mode_t maxMode) {
  return writeFileAtomically(path, stateBytes(state), nullptr, maxMode);
}

}  // namespace almanox::sync
