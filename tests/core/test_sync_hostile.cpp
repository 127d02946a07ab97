// What a server that means harm can make the sync do: the real almanox-cli
// against a stand-in (tests/hostile_server.py) on 127.0.0.1 that names other
// servers, climbs out of the collection, sends an entity bomb, hundreds of
// megabytes or one byte a second; and, through the same stand-in as a proxy
// in front of a real radicale, the conditional requests that keep another
// client's change from being overwritten.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "online/dav_http.h"
#include "online/dav_xml.h"
#include "sync_support.h"

namespace almanox {
namespace {

using test::contact;
using test::countOf;
using test::Organiser;
using test::Ran;

// One JSON line of the stand-in's log.
struct Logged {
  int port = 0;
  std::string line;
};

class Standin {
 public:
  explicit Standin(const std::string& mode, const std::vector<std::string>& more = {}) {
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
    std::vector<std::string> args = {"/usr/bin/python3", ALMANOX_HOSTILE_SERVER, log(), mode};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
      ADD_FAILURE() << "cannot start the stand-in";
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    stdin_ = in[1];
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    ::close(out[0]);
    if (std::sscanf(line.c_str(), "port %d %d", &port_, &elsewhere_) != 2)
      ADD_FAILURE() << "the stand-in did not start: " << line;
  }
  ~Standin() {
    if (stdin_ >= 0) ::close(stdin_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }

  std::string url(const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + "/";
  }
  int elsewhere() const { return elsewhere_; }
  std::string log() const { return dir_.file("requests.log"); }
  std::vector<std::string> requests(int port) const {
    std::vector<std::string> out;
    if (!std::filesystem::exists(log())) return out;
    const std::string text = test::readFile(log());
    const std::string mark = "{\"port\": " + std::to_string(port) + ",";
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t end = text.find('\n', at);
      std::string line = text.substr(at, end - at);
      if (line.rfind(mark, 0) == 0) out.push_back(line);
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
  }
  std::vector<std::string> mainRequests() const { return requests(port_); }

 private:
  test::TempDir dir_;
  pid_t pid_ = 0;
  int stdin_ = -1;
  int port_ = 0;
  int elsewhere_ = 0;
};

struct Measured {
  Ran ran;
  long peakKb = 0;  // the sync's own peak resident memory
};

// almanox-cli sync of `organiser` against `url`, waited for with wait4 so
// that its own peak memory is known.
Measured syncMeasured(const Organiser& organiser, const std::string& url,
                      const std::vector<std::string>& overrides = {},
                      const std::string& caFile = {}) {
  test::TempDir scratch;
  if (!std::filesystem::exists(organiser.dir().file("none.conf")))
    test::writeFile(organiser.dir().file("none.conf"), "");
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  std::vector<std::string> mine = organiser.env(url, test::kPassword);
  mine.push_back("ALMANOX_DAV_CA_FILE=" + caFile);
  mine.insert(mine.end(), overrides.begin(), overrides.end());
  for (const std::string& m : mine) {
    const std::string name = m.substr(0, m.find('=') + 1);
    env.erase(std::remove_if(env.begin(), env.end(),
                             [&](const std::string& e) { return e.rfind(name, 0) == 0; }),
              env.end());
    env.push_back(m);
  }
  std::vector<std::string> args = {ALMANOX_CLI_PATH, "--file", organiser.dataPath(), "sync"};
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, scratch.file("out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, scratch.file("err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Measured m;
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start almanox-cli";
    return m;
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  m.ran.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  m.ran.out = test::readFile(scratch.file("out"));
  m.ran.err = test::readFile(scratch.file("err"));
  m.peakKb = usage.ru_maxrss;
  return m;
}

// Under AddressSanitizer freed memory is held back for a while, so the
// bound there is looser; either is far below what a tree of the answer
// would take.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kPeakBoundKb = 400 * 1024;
#else
constexpr long kPeakBoundKb = 120 * 1024;
#endif

bool has(const std::string& text, const std::string& needle) {
  return text.find(needle) != std::string::npos;
}

TEST(HostileServer, TheLoginGoesToNoOtherServerNamedInAnAnswer) {
  struct Case {
    const char* mode;
    const char* expected;
  };
  for (const Case& c : {Case{"principal-elsewhere", "names the user's principal at"},
                        Case{"home-elsewhere", "names the address-book home at"},
                        Case{"redirect-host", "which is not followed"}}) {
    Standin server(c.mode);
    Organiser a;
    Ran r = syncMeasured(a, server.url()).ran;
    EXPECT_EQ(r.exitStatus, 1) << c.mode << "\n" << r.out << r.err;
    EXPECT_TRUE(has(r.err, c.expected)) << c.mode << ": " << r.err;
    EXPECT_TRUE(server.requests(server.elsewhere()).empty()) << c.mode;
    EXPECT_FALSE(std::filesystem::exists(a.dataPath())) << c.mode;
  }
}

TEST(HostileServer, ItemsListedOutsideTheCollectionAreSkippedAndReported) {
  Standin server("hrefs-elsewhere");
  Organiser a;
  Ran r = syncMeasured(a, server.url()).ran;
  // The one card inside is taken; the three outside are named and never
  // asked for, and the sync does not call itself finished.
  EXPECT_EQ(r.exitStatus, 1) << r.out << r.err;
  EXPECT_EQ(a.load()->contactCount, 1);
  EXPECT_EQ(countOf(r.out, "held back: The item"), 3) << r.out;
  EXPECT_TRUE(has(r.out, "is listed on another server")) << r.out;
  EXPECT_EQ(countOf(r.out, "lies outside the collection"), 2) << r.out;
  EXPECT_TRUE(has(r.out, "not everything is in sync")) << r.out;
  EXPECT_TRUE(server.requests(server.elsewhere()).empty());
  for (const std::string& request : server.mainRequests()) {
    EXPECT_FALSE(has(request, "other/")) << request;
  }
}

TEST(HostileServer, AnEntityBombIsRefusedWithoutGrowing) {
  Standin server("bomb");
  Organiser a;
  Measured m = syncMeasured(a, server.url());
  EXPECT_EQ(m.ran.exitStatus, 1) << m.ran.out << m.ran.err;
  EXPECT_TRUE(has(m.ran.err, "declares a document type (DOCTYPE)")) << m.ran.err;
  EXPECT_LT(m.peakKb, kPeakBoundKb);
}

// Both answers are 300 MB, made by the stand-in as it sends them.
TEST(HostileServer, AHugeListingCostsNoMoreMemoryThanWhatIsKept) {
  {
    // Junk beside one card: the card is taken, the junk never held.
    Standin server("junk");
    Organiser a;
    Measured m = syncMeasured(a, server.url());
    EXPECT_EQ(m.ran.exitStatus, 0) << m.ran.out << m.ran.err;
    EXPECT_EQ(a.load()->contactCount, 1);
    EXPECT_LT(m.peakKb, kPeakBoundKb);
  }
  {
    // Two million items: more than the sync takes, and it says so.
    Standin server("many");
    Organiser a;
    Measured m = syncMeasured(a, server.url());
    EXPECT_EQ(m.ran.exitStatus, 1) << m.ran.out << m.ran.err;
    EXPECT_TRUE(has(m.ran.out, "lists more than 100000 items")) << m.ran.out;
    EXPECT_LT(m.peakKb, kPeakBoundKb);
  }
}

TEST(HostileServer, ADrippingAnswerEndsAtTheWholeRequestLimitNamingTheRequest) {
  Standin server("drip");
  Organiser a;
  const auto started = std::chrono::steady_clock::now();
  Ran r = syncMeasured(a, server.url(), {"ALMANOX_HTTP_TIMEOUT=1"}).ran;
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_TRUE(has(r.err, "The PROPFIND request to " + server.url() + " was not over within 12 s"))
      << r.err;
  // Well before the answer's own 100000 s.
  EXPECT_LT(took, std::chrono::seconds(60));
}

// A certificate the sync trusts, but for another name than the address's:
// refused before anything is sent; the same stand-in with one for
// 127.0.0.1 is synced, so it is the name that decides.
TEST(HostileServer, ACertificateForAnotherHostIsRefused) {
  struct Case {
    const char* name;
    bool accepted;
  };
  for (const Case& c : {Case{"IP:127.0.0.1", true}, Case{"DNS:other.example", false}}) {
    test::TempDir keys;
    const std::string cert = keys.file("cert.pem");
    const std::string key = keys.file("key.pem");
    Ran made =
        test::runProgram({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                          "-days", "2", "-subj", "/CN=test server", "-addext",
                          std::string("subjectAltName=") + c.name, "-keyout", key, "-out", cert},
                         {});
    ASSERT_EQ(made.exitStatus, 0) << made.err;
    Standin server("plain", {"tls", cert, key});
    Organiser a;
    Ran r = syncMeasured(a, server.url("https"), {}, cert).ran;
    if (c.accepted) {
      EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
      EXPECT_EQ(a.load()->contactCount, 1);
    } else {
      EXPECT_EQ(r.exitStatus, 1) << r.out << r.err;
      EXPECT_TRUE(has(r.err, "secure connection")) << r.err;
      EXPECT_TRUE(server.mainRequests().empty());
      EXPECT_FALSE(std::filesystem::exists(a.dataPath()));
    }
  }
}

// The value of header `name` in a logged request line, or "" without it.
std::string header(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\": \"";
  const std::size_t at = line.find(key);
  if (at == std::string::npos) return {};
  std::string value;
  for (std::size_t i = at + key.size(); i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    value.push_back(line[i]);
  }
  return value;
}

// The logged requests with `method` to a path that holds `path`.
std::vector<std::string> requestsTo(const Standin& proxy, const std::string& method,
                                    const std::string& path) {
  std::vector<std::string> out;
  for (const std::string& line : proxy.mainRequests()) {
    if (has(line, "\"method\": \"" + method + "\"") && has(line, "\"path\": \"" + path))
      out.push_back(line);
  }
  return out;
}

// Through a proxy in front of a real radicale that, right before the sync
// writes an item, changes it there as another client would: the sync's
// If-Match makes radicale refuse the write, the other client's change
// stays, and the sync says so. The proxy's log shows each write's
// precondition.
TEST(ConditionalRequests, AnItemChangedBetweenTheListingAndTheWriteIsNotOverwritten) {
  test::Radicale radicale;
  Standin proxy("proxy", {radicale.url()});
  Organiser a;
  auto store = test::newStore();
  test::append(store->contacts, store->contactCount, contact("Alpha", "Anna", "6900000001"));
  test::append(store->contacts, store->contactCount, contact("Beta", "Bob", "6900000002"));
  test::append(store->contacts, store->contactCount, contact("Gamma", "Gil", "6900000003"));
  a.save(*store);
  Ran first = a.syncAt(proxy.url());
  ASSERT_EQ(first.exitStatus, 0) << first.out << first.err;
  // Each new card went with If-None-Match: *, and none without it.
  const std::vector<std::string> created = requestsTo(proxy, "PUT", "/alice/almanox/");
  ASSERT_EQ(created.size(), 3u);
  for (const std::string& put : created) EXPECT_EQ(header(put, "If-None-Match"), "*") << put;

  std::map<std::string, std::string> etags;  // href -> ETag, as the server has them
  for (const auto& [href, card] : radicale.cards()) {
    const std::string listing = radicale.peer({"cards", "/alice/almanox/"}).out;
    const std::size_t at = listing.find(href + "\t");
    ASSERT_NE(at, std::string::npos);
    etags[card.find("Beta") != std::string::npos    ? "Beta"
          : card.find("Gamma") != std::string::npos ? "Gamma"
                                                    : "Alpha"] =
        href + "|" +
        listing.substr(at + href.size() + 1, listing.find('\n', at) - at - href.size() - 1);
  }
  ASSERT_EQ(etags.size(), 3u);

  auto s = a.load();
  for (int slot = 1; slot <= s->contactCount; ++slot) {
    if (s->contacts.field(slot, 1) == "Beta") {
      human h = s->contacts.record(slot);
      h[8] = "6911111112";
      h[21] = recordChecksum(h);
      s->contacts.setRecord(slot, h);
    }
  }
  for (int slot = 1; slot <= s->contactCount; ++slot) {
    if (s->contacts.field(slot, 1) == "Gamma") s->currentContact = slot;
  }
  ASSERT_TRUE(deleteCurrentContact(*s));
  a.save(*s);

  Ran second = a.syncAt(proxy.url());
  EXPECT_EQ(second.exitStatus, 1) << second.out << second.err;
  EXPECT_TRUE(has(second.out, "\"Beta Bob\" changed on the server during the sync")) << second.out;
  EXPECT_TRUE(has(second.out, "was changed on the server during the sync and not")) << second.out;
  // The other client's versions are on the server, untouched.
  std::map<std::string, std::string> after = radicale.cards();
  ASSERT_EQ(after.size(), 3u);
  for (const char* name : {"Beta", "Gamma"}) {
    const std::string href = etags[name].substr(0, etags[name].find('|'));
    ASSERT_TRUE(after.count(href)) << name;
    EXPECT_TRUE(has(after[href], "changed elsewhere")) << after[href];
    EXPECT_FALSE(has(after[href], "6911111112")) << after[href];
  }
  // The update and the delete each carried the ETag the sync had seen.
  for (const auto& [name, method] : {std::pair{"Beta", "PUT"}, std::pair{"Gamma", "DELETE"}}) {
    const std::string href = etags[name].substr(0, etags[name].find('|'));
    const std::string etag = etags[name].substr(etags[name].find('|') + 1);
    const std::vector<std::string> sent = requestsTo(proxy, method, href);
    ASSERT_FALSE(sent.empty()) << name;
    EXPECT_EQ(header(sent.back(), "If-Match"), etag) << sent.back();
  }
}

// The client's own rule, under every check of discovery and listing: once
// restricted, it sends nothing to any other scheme, host or port.
TEST(HttpClient, SendsOnlyToTheServerItWasRestrictedTo) {
  Standin server("plain");
  dav::HttpClient http(test::kUser, test::kPassword, 5000);
  http.restrictTo(server.url());
  const std::string elsewhere = "http://127.0.0.1:" + std::to_string(server.elsewhere()) + "/p/";
  struct Case {
    std::string url;
    bool allowed;
  };
  const Case cases[] = {
      {server.url() + "home/book/a.vcf", true},
      {"HTTP://127.0.0.1:" + server.url().substr(17) + "p/", true},
      {"https://127.0.0.1:8443/", true},  // the same host over https
      {elsewhere, false},
      {"http://localhost:" + server.url().substr(17), false},
      {"ftp://127.0.0.1/", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(http.refusal(c.url).empty(), c.allowed) << c.url;
  }
  dav::HttpResult sent = http.send({"PROPFIND", elsewhere, {}, {}});
  EXPECT_EQ(sent.failure, dav::HttpFailure::refused);
  EXPECT_FALSE(has(sent.message, test::kPassword));
  EXPECT_TRUE(server.requests(server.elsewhere()).empty());
  EXPECT_EQ(http.send({"PROPFIND", server.url(), {"Depth: 0"}, {}}).response.status, 207);
}

// The multistatus reader itself, on answers no server should send.
TEST(MultistatusReader, RefusesDocumentTypesAndEntitiesAndReadsTheRest) {
  const std::string ns = "<d:multistatus xmlns:d=\"DAV:\">";
  struct Case {
    std::string xml;
    const char* problem;  // empty: read
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"x\">]>" + ns + "</d:multistatus>",
       "DOCTYPE"},
      {"<!DOCTYPE x SYSTEM \"file:///etc/passwd\">" + ns + "</d:multistatus>", "DOCTYPE"},
      {ns + "<d:response><d:href>&e;</d:href></d:response></d:multistatus>", "not XML"},
      {"<x/>", "not a WebDAV multistatus"},
      {ns + "<d:response><d:href>/a", "not XML"},
      {"", "not XML"},
      {ns + "<d:response><d:href> /a&amp;b </d:href><d:propstat><d:prop><d:getetag>\"1\""
            "</d:getetag><d:displayname>x<b>y</b>z</d:displayname></d:prop>"
            "<d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
            "<d:propstat><d:status>HTTP/1.1 404 Not Found</d:status><d:prop><d:displayname>"
            "gone</d:displayname></d:prop></d:propstat></d:response></d:multistatus>",
       ""},
  };
  for (const Case& c : cases) {
    dav::Multistatus m = dav::parseMultistatus(c.xml);
    if (*c.problem) {
      EXPECT_FALSE(m.ok) << c.xml;
      EXPECT_TRUE(has(m.problem, c.problem)) << c.xml << ": " << m.problem;
    } else {
      ASSERT_TRUE(m.ok) << m.problem;
      ASSERT_EQ(m.resources.size(), 1u);
      EXPECT_EQ(m.resources[0].href, "/a&b");
      EXPECT_EQ(m.resources[0].etag, "\"1\"");
      // Markup inside a value adds its text; a property reported missing
      // (404) is not read.
      EXPECT_EQ(m.resources[0].displayName, "xyz");
    }
  }
  // Read in pieces of one byte, the same answer gives the same items.
  dav::MultistatusReader reader;
  for (char c : cases[6].xml) ASSERT_TRUE(reader.feed(std::string_view(&c, 1)));
  dav::Multistatus m = reader.finish();
  ASSERT_TRUE(m.ok) << m.problem;
  EXPECT_EQ(m.resources.at(0).href, "/a&b");
}

}  // namespace
}  // namespace almanox
