// The sync's scenarios on every server it is tried against: radicale,
// xandikos (no login of its own) and sabredav 1.8 (no sync tokens, a Digest
// login), each started by the test on 127.0.0.1. Organisers on data files of
// their own are synced by almanox-cli; a client nobody here wrote changes
// the server between syncs.

#include <gtest/gtest.h>

#include <functional>

#include "sync/sync_state.h"
#include "sync_support.h"

namespace almanox {
namespace {

using test::append;
using test::contact;
using test::contactLines;
using test::DavServer;
using test::Organiser;
using test::Ran;
using test::ServerKind;
using test::todo;
using test::todoLines;

struct Peer {
  ServerKind kind;
  const char* mode;
};

class SyncWithServer : public ::testing::TestWithParam<Peer> {
 protected:
  SyncWithServer() : server(GetParam().kind, GetParam().mode) {}

  // A with three contacts and two to-dos, synced once; B took them.
  void startWithThree() {
    auto store = test::newStore();
    append(store->contacts, store->contactCount,
           contact("Alpha", "Anna", "6900000001", "anna@a.example"));
    append(store->contacts, store->contactCount, contact("Beta", "Bob", "6900000002"));
    append(store->contacts, store->contactCount, contact("Gamma", "Gil", "6900000003"));
    append(store->todos, store->todoCount, todo("24", "12", "Call the bank", "Anna"));
    append(store->todos, store->todoCount, todo("31", "12", "Pay the rent"));
    a.save(*store);
    Ran first = a.sync(server);
    ASSERT_EQ(first.exitStatus, 0) << first.out << first.err;
    Ran down = b.sync(server);
    ASSERT_EQ(down.exitStatus, 0) << down.out << down.err;
  }

  std::string hrefOf(const std::string& needle) {
    for (const auto& [href, card] : server.cards()) {
      if (card.find(needle) != std::string::npos) return href;
    }
    ADD_FAILURE() << "no card holds " << needle;
    return {};
  }

  void editCard(const std::string& href, const std::string& from, const std::string& to) {
    std::string card = server.peer({"get", href}).out;
    const std::size_t at = card.find(from);
    ASSERT_NE(at, std::string::npos) << card;
    card.replace(at, from.size(), to);
    const std::string file = scratch.file("card.vcf");
    test::writeFile(file, card);
    server.peer({"put", href, file});
  }

  void editHere(const std::string& last, int field, const std::string& value) {
    auto s = a.load();
    const int slot = slotOf(*s, last);
    ASSERT_NE(slot, 0) << last;
    human h = s->contacts.record(slot);
    h[field] = value;
    h[21] = recordChecksum(h);
    s->contacts.setRecord(slot, h);
    a.save(*s);
  }

  static int slotOf(const Store& store, const std::string& last, int skip = 0) {
    for (int slot = 1; slot <= store.contactCount; ++slot) {
      if (store.contacts.field(slot, 1) == last && skip-- == 0) return slot;
    }
    return 0;
  }

  DavServer server;
  Organiser a;
  Organiser b;
  test::TempDir scratch;
};

TEST_P(SyncWithServer, FindsTheCollectionsAndSendsEveryItemOnItsOwn) {
  startWithThree();
  EXPECT_EQ(server.cards().size(), 3u);
  const std::string todos = server.peer({"todos"}).out;
  EXPECT_NE(todos.find("Call the bank"), std::string::npos) << todos;
  EXPECT_NE(todos.find("Pay the rent"), std::string::npos) << todos;
  EXPECT_EQ(contactLines(*b.load()), contactLines(*a.load()));
  EXPECT_EQ(todoLines(*b.load()), todoLines(*a.load()));
  // Nothing replaced a collection: each item went up on its own (with
  // Digest, each connection of those in flight is asked for the login once).
  if (server.digest()) {
    EXPECT_LE(server.requestsOf("PUT"), 5 + 8);
  } else {
    EXPECT_EQ(server.requestsOf("PUT"), 5);
  }
}

TEST_P(SyncWithServer, NothingChangedCostsOneRequestPerCollection) {
  startWithThree();
  // The first no-change sync may learn that the server has no sync tokens;
  // from then on each collection costs one listing.
  ASSERT_EQ(a.sync(server).exitStatus, 0);
  const int before = server.requests();
  Ran r = a.sync(server);
  EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
  // A Digest login costs one refused request at the start of each run.
  const int expected = 2 + (server.digest() ? 1 : 0);
  EXPECT_NE(r.out.find(std::to_string(expected) + " requests"), std::string::npos) << r.out;
  EXPECT_EQ(server.requests() - before, expected);
}

TEST_P(SyncWithServer, ATokenTheServerDoesNotKnowFallsBackToAFullListing) {
  startWithThree();
  editCard(hrefOf("Beta"), "N:Beta;Bob", "N:Beta;Bobby");
  const std::string path = sync::statePathFor(a.dataPath());
  sync::SyncState state;
  std::string message;
  ASSERT_EQ(sync::readState(path, state, message), sync::StateRead::read) << message;
  // A token of the server's own form that it never gave, and no memory of
  // the server lacking the report: it is asked and refuses.
  for (sync::CollectionState* c : {&state.contacts, &state.todos}) {
    c->syncToken = c->syncToken.empty() ? "http://127.0.0.1/sync/forgotten" : c->syncToken + "0";
    c->noChangeListing = false;
  }
  ASSERT_TRUE(sync::writeState(path, state).ok());

  Ran r = a.sync(server);
  EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(a.load()->contacts.field(slotOf(*a.load(), "Beta"), 2), "Bobby");
  ASSERT_EQ(sync::readState(path, state, message), sync::StateRead::read) << message;
  if (server.kind() == ServerKind::sabredav) {
    // It said it has no such report: not asked again.
    EXPECT_TRUE(state.contacts.noChangeListing);
    EXPECT_TRUE(state.todos.noChangeListing);
  } else {
    EXPECT_FALSE(state.contacts.noChangeListing);
    EXPECT_NE(state.contacts.syncToken.find("forgotten"), 0u);
  }
  Ran again = a.sync(server);
  EXPECT_EQ(again.exitStatus, 0) << again.out << again.err;
  EXPECT_NE(again.out.find(std::to_string(2 + (server.digest() ? 1 : 0)) + " requests"),
            std::string::npos)
      << again.out;
}

// Each row changes one side or both, syncs A, checks A and the server, then
// checks that a second sync has nothing left to do and that B converges.
TEST_P(SyncWithServer, EditsDeletesAndConflictsConverge) {
  startWithThree();
  struct Row {
    const char* name;
    std::function<void()> change;
    std::function<void(const Store& a, const Ran& sync)> check;
  };
  const std::vector<Row> rows = {
      {"edit here", [&] { editHere("Alpha", 9, "anna@new.example"); },
       [&](const Store&, const Ran& r) {
         EXPECT_NE(r.out.find("sent \"Alpha Anna\" (changed here)"), std::string::npos) << r.out;
         EXPECT_NE(server.peer({"get", hrefOf("Alpha")}).out.find("anna@new.example"),
                   std::string::npos);
       }},
      {"edit there", [&] { editCard(hrefOf("Beta"), "N:Beta;Bob", "N:Beta;Bobby"); },
       [&](const Store& s, const Ran&) {
         EXPECT_EQ(s.contacts.field(slotOf(s, "Beta"), 2), "Bobby");
         EXPECT_EQ(s.contactCount, 3);
       }},
      {"both change the same field",
       [&] {
         editHere("Gamma", 2, "Gilly");
         editCard(hrefOf("Gamma"), "N:Gamma;Gil", "N:Gamma;Gilbert");
       },
       [&](const Store& s, const Ran& r) {
         EXPECT_NE(r.out.find("conflict: \"Gamma Gil"), std::string::npos) << r.out;
         // Both versions are kept, here and on the server.
         ASSERT_EQ(s.contactCount, 4);
         std::set<std::string> firsts = {std::string(s.contacts.field(slotOf(s, "Gamma", 0), 2)),
                                         std::string(s.contacts.field(slotOf(s, "Gamma", 1), 2))};
         EXPECT_EQ(firsts, (std::set<std::string>{"Gilbert", "Gilly"}));
         EXPECT_EQ(server.cards().size(), 4u);
       }},
      {"delete here",
       [&] {
         auto s = a.load();
         s->currentContact = slotOf(*s, "Alpha");
         ASSERT_TRUE(deleteCurrentContact(*s));
         a.save(*s);
       },
       [&](const Store& s, const Ran&) {
         EXPECT_EQ(slotOf(s, "Alpha"), 0);
         EXPECT_EQ(server.cards().size(), 3u);
       }},
      {"delete there",
       [&] {
         server.peer({"delete", hrefOf("Bobby")});
       },
       [&](const Store& s, const Ran&) {
         EXPECT_EQ(slotOf(s, "Beta"), 0);
         EXPECT_EQ(s.contactCount, 2);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.change();
    Ran r = a.sync(server);
    EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
    row.check(*a.load(), r);
    Ran again = a.sync(server);
    EXPECT_NE(
        again.out.find("sent 0, fetched 0, merged 0, deleted here 0, deleted on the server 0"),
        std::string::npos)
        << again.out;
    Ran other = b.sync(server);
    EXPECT_EQ(other.exitStatus, 0) << other.out << other.err;
    EXPECT_EQ(contactLines(*b.load()), contactLines(*a.load()));
  }
}

TEST_P(SyncWithServer, ToDosTravelBothWaysWithACalDavClient) {
  startWithThree();
  server.peer({"add-todo", "phone-todo-1", "Buy flowers"});
  Ran r = a.sync(server);
  EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
  auto s = a.load();
  ASSERT_EQ(s->todoCount, 3);
  for (int slot = 1; slot <= s->todoCount; ++slot) {
    if (s->todos.field(slot, 7) == "Buy flowers") s->todos.setField(slot, 7, "Buy red flowers");
  }
  for (int slot = 1; slot <= s->todoCount; ++slot) {
    if (s->todos.field(slot, 7) == "Pay the rent") {
      s->currentTodo = slot;
      ASSERT_TRUE(deleteCurrentTodo(*s));
    }
  }
  a.save(*s);
  ASSERT_EQ(a.sync(server).exitStatus, 0);
  const std::string listing = server.peer({"todos"}).out;
  EXPECT_NE(listing.find("phone-todo-1\tBuy red flowers"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("Pay the rent"), std::string::npos) << listing;
  ASSERT_EQ(b.sync(server).exitStatus, 0);
  EXPECT_EQ(todoLines(*b.load()), todoLines(*a.load()));
}

TEST_P(SyncWithServer, AnEmptiedAddressBookStopsTheSyncAndDeletesNothing) {
  startWithThree();
  const std::string before = test::readFile(a.dataPath());
  server.peer({"delete-all", server.book()});
  Ran stopped = a.sync(server);
  EXPECT_EQ(stopped.exitStatus, 1) << stopped.out;
  EXPECT_NE(stopped.out.find("holds none now"), std::string::npos) << stopped.out;
  EXPECT_EQ(test::readFile(a.dataPath()), before);
}

// The login: Basic or Digest as the server asks, and never Basic in clear to
// a host other than this machine. "[::ffff:127.0.0.1]" reaches the server on
// 127.0.0.1 under a name that is not the loopback's.
TEST(SyncLogin, BasicAndDigestAreBothTakenButBasicNeverGoesInClearElsewhere) {
  auto store = test::newStore();
  append(store->contacts, store->contactCount, contact("Alpha", "Anna", "6900000001"));
  struct Row {
    const char* name;
    ServerKind kind;
    const char* mode;
    bool elsewhere;
    const char* password;
    int exitStatus;
    const char* says;
  };
  const Row rows[] = {
      {"basic on this machine", ServerKind::sabredav, "", false, test::kPassword, 0, "in sync"},
      {"digest on this machine", ServerKind::sabredav, "digest", false, test::kPassword, 0,
       "in sync"},
      {"digest elsewhere over http", ServerKind::sabredav, "digest", true, test::kPassword, 0,
       "in sync"},
      {"digest with a wrong password", ServerKind::sabredav, "digest", false, "wrong", 1,
       "refused the login"},
      {"basic elsewhere over http", ServerKind::radicale, "", true, test::kPassword, 1,
       "asks for the password in clear"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DavServer server(row.kind, row.mode);
    Organiser o;
    o.save(*store);
    const std::string url =
        row.elsewhere ? "http://[::ffff:127.0.0.1]:" + std::to_string(server.port()) : server.url();
    Ran r = o.syncAt(url, {}, row.password);
    EXPECT_EQ(r.exitStatus, row.exitStatus) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(row.says), std::string::npos) << r.out << r.err;
    if (row.exitStatus != 0) {
      // Radicale makes the user's address book only for a login it took.
      if (row.kind == ServerKind::sabredav) {
        EXPECT_EQ(server.cards().size(), 0u);
      }
      EXPECT_EQ(r.err.find(test::kPassword), std::string::npos);
      EXPECT_EQ(r.out.find(test::kPassword), std::string::npos);
    }
  }
}

std::string peerName(const ::testing::TestParamInfo<Peer>& info) {
  std::string name = info.param.kind == ServerKind::radicale   ? "Radicale"
                     : info.param.kind == ServerKind::xandikos ? "Xandikos"
                                                               : "SabreDav";
  if (std::string(info.param.mode) == "digest") name += "Digest";
  return name;
}

INSTANTIATE_TEST_SUITE_P(Servers, SyncWithServer,
                         ::testing::Values(Peer{ServerKind::radicale, ""},
                                           Peer{ServerKind::xandikos, ""},
                                           Peer{ServerKind::sabredav, "digest"}),
                         peerName);

}  // namespace
}  // namespace almanox
