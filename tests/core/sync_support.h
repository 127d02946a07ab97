#pragma once

// What the sync tests share: a real server started for the test (radicale,
// xandikos or sabredav, through tests/*_server.py, on 127.0.0.1, on a port
// free at run time, with its own storage and login) and stopped with it; organisers,
// each a data file of its own synced by the real almanox-cli; and a client
// nobody here wrote (tests/dav_peer.py: WebDAV PUT and DELETE, python3-caldav)
// that changes the server between syncs.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "store/datafile.h"
#include "support.h"

extern char** environ;

namespace almanox::test {

inline constexpr const char* kUser = "alice";
inline constexpr const char* kPassword = "Pa55-w0rd";

struct Ran {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// Starts `argv` with `extraEnv` ("NAME=value") added to the environment,
// its output in files; `pid` gets the process when `wait` is false.
inline Ran runProgram(const std::vector<std::string>& args,
                      const std::vector<std::string>& extraEnv, const std::string& workDir = {},
                      bool wait = true, pid_t* pid = nullptr) {
  static int serial = 0;
  const std::string base = std::filesystem::temp_directory_path().string() + "/almanox-run-" +
                           std::to_string(::getpid()) + "-" + std::to_string(++serial);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool replaced = false;
    for (const std::string& extra : extraEnv) {
      if (entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0)
        replaced = true;
    }
    if (!replaced) envStrings.push_back(entry);
  }
  envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argStrings = args;
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (base + ".out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, (base + ".err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  Ran ran;
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << args[0];
    return ran;
  }
  if (!wait) {
    *pid = child;
    return ran;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ran.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  ran.out = readFile(base + ".out");
  ran.err = readFile(base + ".err");
  std::filesystem::remove(base + ".out");
  std::filesystem::remove(base + ".err");
  return ran;
}

// The servers the sync is tried against, each started by a helper beside
// this file that prints "port N" once it answers and stops the server when
// its standard input closes.
enum class ServerKind { radicale, xandikos, sabredav };

class DavServer {
 public:
  // `mode`: "tls" for radicale over https, "digest" for sabredav's Digest
  // login; empty for the plain http server with a Basic login.
  explicit DavServer(ServerKind kind, std::string mode = {}) : kind_(kind), mode_(std::move(mode)) {
    tls_ = mode_ == "tls";
    start();
  }
  ~DavServer() { stop(); }
  DavServer(const DavServer&) = delete;
  DavServer& operator=(const DavServer&) = delete;

  ServerKind kind() const { return kind_; }
  const char* name() const {
    return kind_ == ServerKind::radicale   ? "radicale"
           : kind_ == ServerKind::xandikos ? "xandikos"
                                           : "sabredav";
  }
  // Where the address book and the to-do calendar are once the first sync
  // has found them (radicale's are made by that sync).
  std::string book() const {
    return kind_ == ServerKind::radicale   ? "/alice/almanox/"
           : kind_ == ServerKind::xandikos ? "/alice/contacts/addressbook/"
                                           : "/addressbooks/alice/book/";
  }
  bool digest() const { return mode_ == "digest"; }

  void start() {
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "pipe";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const char* helper = kind_ == ServerKind::radicale   ? ALMANOX_RADICALE_HELPER
                         : kind_ == ServerKind::xandikos ? ALMANOX_XANDIKOS_HELPER
                                                         : ALMANOX_SABREDAV_HELPER;
    std::vector<std::string> args = {"/usr/bin/python3", helper, dir_.path(), kUser, kPassword};
    if (!mode_.empty()) args.push_back(mode_);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      ADD_FAILURE() << "cannot start " << name();
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    stdin_ = in[1];
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    ::close(out[0]);
    if (line.rfind("port ", 0) != 0) {
      ADD_FAILURE() << name() << " did not start: " << line << "\n"
                    << readFile(dir_.file(kind_ == ServerKind::radicale ? "radicale.log"
                                                                        : "server.log"));
      return;
    }
    port_ = std::stoi(line.substr(5));
  }

  void stop() {
    if (stdin_ >= 0) ::close(stdin_);
    stdin_ = -1;
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    pid_ = 0;
  }

  std::string url() const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
  }
  std::string certificate() const { return dir_.file("cert.pem"); }
  int port() const { return port_; }
  // Requests the server has logged since it started, all or of one method.
  int requests() const { return requestsOf({}); }
  int requestsOf(const std::string& method) const {
    // xandikos (aiohttp) logs a request after its answer has gone out, so
    // a count taken the moment a sync returns can miss its last requests:
    // read until the count has stood still for a while.
    if (kind_ != ServerKind::xandikos) return countLogged(method);
    int n = countLogged(method);
    for (int still = 0, waited = 0; still < 5 && waited < 100; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const int again = countLogged(method);
      still = again == n ? still + 1 : 0;
      n = again;
    }
    return n;
  }
  int countLogged(const std::string& method) const {
    std::string log;
    std::string needle;
    switch (kind_) {
      case ServerKind::radicale:
        log = readFile(dir_.file("radicale.log"));
        needle = method.empty() ? "request for" : "] " + method + " request for";
        break;
      case ServerKind::xandikos:
        log = readFile(dir_.file("server.log"));
        needle = method.empty() ? "aiohttp.access" : "\"" + method + " /";
        break;
      case ServerKind::sabredav:
        log = readFile(dir_.file("requests.log"));
        needle = "request " + method;
        break;
    }
    int n = 0;
    for (std::size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1))
      ++n;
    return n;
  }

  // The peer's view of the server.
  Ran peer(const std::vector<std::string>& args) const {
    std::vector<std::string> all = {"/usr/bin/python3", ALMANOX_DAV_PEER, url(), kUser, kPassword};
    all.insert(all.end(), args.begin(), args.end());
    // Over https the peer trusts the server's own certificate.
    std::vector<std::string> vars;
    if (tls_) vars.push_back("REQUESTS_CA_BUNDLE=" + certificate());
    if (digest()) vars.push_back("DAV_PEER_DIGEST=1");
    Ran ran = runProgram(all, vars);
    EXPECT_EQ(ran.exitStatus, 0) << "dav_peer " << args.front() << ": " << ran.err;
    return ran;
  }
  // href -> card of every card in the address book.
  std::map<std::string, std::string> cards(const std::string& collection = {}) const {
    std::map<std::string, std::string> out;
    std::string listing = peer({"cards", collection.empty() ? book() : collection}).out;
    std::size_t at = 0;
    while (at < listing.size()) {
      std::size_t end = listing.find('\n', at);
      std::string line = listing.substr(at, end - at);
      at = end == std::string::npos ? listing.size() : end + 1;
      std::string href = line.substr(0, line.find('\t'));
      if (!href.empty() && href.back() != '/') out[href] = peer({"get", href}).out;
    }
    return out;
  }
  const TempDir& dir() const { return dir_; }

 private:
  ServerKind kind_;
  std::string mode_;
  TempDir dir_;
  pid_t pid_ = 0;
  int stdin_ = -1;
  int port_ = 0;
  bool tls_ = false;
};

class Radicale : public DavServer {
 public:
  explicit Radicale(bool tls = false) : DavServer(ServerKind::radicale, tls ? "tls" : "") {}
};

// One organiser: a data file in a folder of its own, synced by almanox-cli.
class Organiser {
 public:
  std::string dataPath() const { return dir_.file("info.alx"); }
  const TempDir& dir() const { return dir_; }

  std::vector<std::string> env(const std::string& url, const std::string& password) const {
    return {"ALMANOX_DAV_URL=" + url,
            "ALMANOX_DAV_USER=" + std::string(kUser),
            "ALMANOX_DAV_PASSWORD=" + password,
            "ALMANOX_SETTINGS_FILE=" + dir_.file("none.conf"),
            "ALMANOX_SYNC_MODULE=" + std::string(ALMANOX_SYNC_MODULE_PATH),
            "ALMANOX_HTTP_TIMEOUT=10"};
  }

  Ran sync(const DavServer& server, const std::vector<std::string>& extra = {},
           const std::string& password = kPassword) const {
    return syncAt(server.url(), extra, password);
  }
  Ran syncAt(const std::string& url, const std::vector<std::string>& extra = {},
             const std::string& password = kPassword, const std::string& caFile = {}) const {
    std::vector<std::string> args = {ALMANOX_CLI_PATH, "--file", dataPath(), "sync"};
    args.insert(args.end(), extra.begin(), extra.end());
    if (!std::filesystem::exists(dir_.file("none.conf"))) writeFile(dir_.file("none.conf"), "");
    std::vector<std::string> vars = env(url, password);
    vars.push_back("ALMANOX_DAV_CA_FILE=" + caFile);
    return runProgram(args, vars);
  }

  std::unique_ptr<Store> load() const {
    auto store = newStore();
    loadDataFile(dataPath(), *store);
    return store;
  }
  void save(Store& store) const {
    fillMissingChecksums(store);
    Status written = writeDataFile(dataPath(), store);
    ASSERT_TRUE(written.ok()) << written.message();
  }

 private:
  TempDir dir_;
};

// A contact as the editor saves it.
inline human contact(const std::string& last, const std::string& first, const std::string& mobile,
                     const std::string& email = {}, const std::string& stamp = {}) {
  human h;
  h[1] = last;
  h[2] = first;
  h[8] = mobile;
  h[9] = email;
  h[20] = stamp.empty() ? "24/12/2026 09:00:" + std::to_string(last.size() * 7 % 60) + " " + last
                        : stamp;
  h[21] = recordChecksum(h);
  return h;
}

inline human todo(const std::string& day, const std::string& month, const std::string& what,
                  const std::string& whom = {}) {
  human h;
  h[1] = day;
  h[2] = month;
  h[3] = "2026";
  h[6] = "Call";
  h[7] = what;
  h[8] = whom;
  h[9] = "NO";
  h[20] = "24/12/2026 08:00:00 " + what;
  return h;
}

inline void append(Table& table, int& count, const human& record) {
  table.setRecord(++count, record);
}

// The used contacts as "last|first|mobile|email" lines, sorted: what two
// organisers must agree on.
inline std::vector<std::string> contactLines(const Store& store) {
  std::vector<std::string> out;
  for (int slot = 1; slot <= store.contactCount; ++slot) {
    if (store.contacts.isEmpty(slot)) continue;
    std::string line;
    for (int field = 1; field <= 19; ++field) {
      line += std::string(store.contacts.field(slot, field)) + "|";
    }
    out.push_back(line);
  }
  std::sort(out.begin(), out.end());
  return out;
}

inline std::vector<std::string> todoLines(const Store& store) {
  std::vector<std::string> out;
  for (int slot = 1; slot <= store.todoCount; ++slot) {
    if (store.todos.isEmpty(slot)) continue;
    std::string line;
    for (int field = 1; field <= 9; ++field)
      line += std::string(store.todos.field(slot, field)) + "|";
    out.push_back(line);
  }
  std::sort(out.begin(), out.end());
  return out;
}

inline int countOf(const std::string& text, const std::string& needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
    ++n;
  return n;
}

}  // namespace almanox::test
