// Two-way sync against a real radicale: organisers on data files of their
// own, synced by almanox-cli, and a client nobody here wrote changing the
// server between syncs. Every scenario checks the data files and the
// server's cards.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "store/cp1253.h"
#include "sync/sync_state.h"
#include "sync_support.h"

namespace almanox {
namespace {

using test::append;
using test::contact;
using test::contactLines;
using test::countOf;
using test::Organiser;
using test::Radicale;
using test::Ran;
using test::todo;
using test::todoLines;

constexpr const char* kBook = "/alice/almanox/";

class SyncWithRadicale : public ::testing::Test {
 protected:
  // A with three contacts and two to-dos, synced once.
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
  }

  // The href of the card whose text holds `needle`.
  std::string hrefOf(const std::string& needle) {
    for (const auto& [href, card] : server.cards()) {
      if (card.find(needle) != std::string::npos) return href;
    }
    ADD_FAILURE() << "no card holds " << needle;
    return {};
  }

  void putCard(const std::string& href, const std::string& card) {
    const std::string file = scratch.file("card.vcf");
    test::writeFile(file, card);
    server.peer({"put", href, file});
  }

  // The card at `href` with `from` replaced by `to`.
  void editCard(const std::string& href, const std::string& from, const std::string& to) {
    std::string card = server.peer({"get", href}).out;
    const std::size_t at = card.find(from);
    ASSERT_NE(at, std::string::npos) << card;
    card.replace(at, from.size(), to);
    putCard(href, card);
  }

  int slotOf(const Store& store, const std::string& last, int skip = 0) {
    for (int slot = 1; slot <= store.contactCount; ++slot) {
      if (store.contacts.field(slot, 1) == last && skip-- == 0) return slot;
    }
    return 0;
  }

  Radicale server;
  Organiser a;
  Organiser b;
  test::TempDir scratch;
};

TEST_F(SyncWithRadicale, FirstSyncUpThenDownThenBothMergeWithoutDoubling) {
  startWithThree();
  EXPECT_EQ(server.cards().size(), 3u);
  const std::string todos = server.peer({"todos"}).out;
  EXPECT_EQ(countOf(todos, "\n"), 2) << todos;
  EXPECT_NE(todos.find("Call the bank"), std::string::npos);

  // B has no data file yet: it takes everything from the server.
  Ran down = b.sync(server);
  ASSERT_EQ(down.exitStatus, 0) << down.out << down.err;
  EXPECT_EQ(contactLines(*b.load()), contactLines(*a.load()));
  EXPECT_EQ(todoLines(*b.load()), todoLines(*a.load()));

  // C holds Beta too (same name and mobile, an e-mail more) and Delta, and
  // the server meanwhile got Epsilon from a phone.
  putCard(std::string(kBook) + "phone-epsilon.vcf",
          "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:phone-epsilon\r\nN:Epsilon;Eva;;;\r\nFN:Eva "
          "Epsilon\r\nTEL;TYPE=CELL:6900000005\r\nEND:VCARD\r\n");
  Organiser c;
  auto store = test::newStore();
  append(store->contacts, store->contactCount,
         contact("Beta", "Bob", "6900000002", "bob@b.example"));
  append(store->contacts, store->contactCount, contact("Delta", "Dora", "6900000004"));
  c.save(*store);
  Ran both = c.sync(server);
  ASSERT_EQ(both.exitStatus, 0) << both.out << both.err;
  EXPECT_NE(both.out.find("merged \"Beta Bob\""), std::string::npos) << both.out;
  auto merged = c.load();
  EXPECT_EQ(merged->contactCount, 5);
  EXPECT_EQ(server.cards().size(), 5u);
  EXPECT_NE(server.peer({"get", hrefOf("Beta")}).out.find("bob@b.example"), std::string::npos);

  ASSERT_EQ(a.sync(server).exitStatus, 0);
  ASSERT_EQ(b.sync(server).exitStatus, 0);
  EXPECT_EQ(contactLines(*a.load()), contactLines(*merged));
  EXPECT_EQ(contactLines(*b.load()), contactLines(*merged));
}

// The scenario table: each row changes one side or both, syncs A, checks A
// and the server, then syncs B and checks that it converged.
TEST_F(SyncWithRadicale, EditsAndDeletesOnEitherSideConverge) {
  startWithThree();
  ASSERT_EQ(b.sync(server).exitStatus, 0);

  struct Row {
    const char* name;
    std::function<void()> change;
    std::function<void(const Store& a, const Ran& sync)> check;
  };
  const std::vector<Row> rows = {
      {"edit here",
       [&] {
         auto s = a.load();
         int slot = slotOf(*s, "Alpha");
         human h = s->contacts.record(slot);
         h[9] = "anna@new.example";
         h[21] = recordChecksum(h);
         s->contacts.setRecord(slot, h);
         a.save(*s);
       },
       [&](const Store&, const Ran& r) {
         EXPECT_NE(r.out.find("sent \"Alpha Anna\" (changed here)"), std::string::npos) << r.out;
         EXPECT_NE(server.peer({"get", hrefOf("Alpha")}).out.find("anna@new.example"),
                   std::string::npos);
         EXPECT_EQ(server.cards().size(), 3u);
       }},
      {"edit there", [&] { editCard(hrefOf("Beta"), "N:Beta;Bob", "N:Beta;Bobby"); },
       [&](const Store& s, const Ran&) {
         EXPECT_EQ(s.contacts.field(slotOf(s, "Beta"), 2), "Bobby");
         EXPECT_EQ(s.contactCount, 3);
       }},
      {"both edit the same contact",
       [&] {
         auto s = a.load();
         int slot = slotOf(*s, "Gamma");
         human h = s->contacts.record(slot);
         // The same field changed on both sides: a conflict (different
         // fields would merge).
         h[2] = "Gilly";
         h[15] = "Here Ltd";
         h[21] = recordChecksum(h);
         s->contacts.setRecord(slot, h);
         a.save(*s);
         editCard(hrefOf("Gamma"), "N:Gamma;Gil", "N:Gamma;Gilbert");
       },
       [&](const Store& s, const Ran& r) {
         EXPECT_NE(r.out.find("conflict: \"Gamma Gilly\""), std::string::npos) << r.out;
         // Both versions: the server's in the slot, this machine's beside it.
         ASSERT_EQ(s.contactCount, 4);
         EXPECT_EQ(s.contacts.field(slotOf(s, "Gamma", 0), 2) == "Gilbert" ||
                       s.contacts.field(slotOf(s, "Gamma", 1), 2) == "Gilbert",
                   true);
         bool mine = false;
         for (int k = 0; k < 2; ++k)
           mine = mine || s.contacts.field(slotOf(s, "Gamma", k), 15) == "Here Ltd";
         EXPECT_TRUE(mine);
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
         for (const auto& [href, card] : server.cards())
           EXPECT_EQ(card.find("Alpha"), std::string::npos);
       }},
      {"delete there",
       [&] {
         server.peer({"delete", hrefOf("Bobby")});
       },
       [&](const Store& s, const Ran&) {
         EXPECT_EQ(slotOf(s, "Beta"), 0);
         EXPECT_EQ(s.contactCount, 2);
       }},
      {"deleted here, edited there: the edit wins",
       [&] {
         auto s = a.load();
         s->currentContact = slotOf(*s, "Gamma", 0);
         ASSERT_TRUE(deleteCurrentContact(*s));
         a.save(*s);
         editCard(hrefOf("Gilbert"), "FN:", "NOTE:kept\r\nFN:");
       },
       [&](const Store& s, const Ran& r) {
         EXPECT_NE(r.out.find("deleted here, but changed on the server"), std::string::npos)
             << r.out;
         EXPECT_EQ(s.contactCount, 2);
         EXPECT_EQ(server.cards().size(), 2u);
       }},
      {"deleted there, edited here: the edit wins",
       [&] {
         const std::string href = hrefOf("Here Ltd");
         auto s = a.load();
         int slot = 0;
         for (int k = 0; k < 2; ++k) {
           int at = slotOf(*s, "Gamma", k);
           if (at && s->contacts.field(at, 15) == "Here Ltd") slot = at;
         }
         ASSERT_NE(slot, 0);
         human h = s->contacts.record(slot);
         h[16] = "Manager";
         h[21] = recordChecksum(h);
         s->contacts.setRecord(slot, h);
         a.save(*s);
         server.peer({"delete", href});
       },
       [&](const Store& s, const Ran& r) {
         EXPECT_NE(r.out.find("deleted on the server, but changed here"), std::string::npos)
             << r.out;
         EXPECT_EQ(s.contactCount, 2);
         EXPECT_NE(server.peer({"get", hrefOf("Manager")}).out.find("Here Ltd"), std::string::npos);
         EXPECT_EQ(server.cards().size(), 2u);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.change();
    Ran r = a.sync(server);
    EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
    row.check(*a.load(), r);
    // Nothing left to do: a second sync changes nothing on either side.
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

TEST_F(SyncWithRadicale, AnEmptiedSideStopsTheSyncAndDeletesNothing) {
  startWithThree();
  const std::string before = test::readFile(a.dataPath());

  server.peer({"delete-all", kBook});
  Ran stopped = a.sync(server);
  EXPECT_EQ(stopped.exitStatus, 1);
  EXPECT_NE(stopped.out.find("holds none now"), std::string::npos) << stopped.out;
  EXPECT_EQ(test::readFile(a.dataPath()), before);
  EXPECT_EQ(server.cards().size(), 0u);

  // The user chooses: start over, which sends them again and deletes nothing.
  Ran again = a.sync(server, {"--restart"});
  EXPECT_EQ(again.exitStatus, 0) << again.out << again.err;
  EXPECT_EQ(server.cards().size(), 3u);
  EXPECT_EQ(a.load()->contactCount, 3);

  // A wiped data file is no reason to delete the server's cards either.
  std::filesystem::remove(a.dataPath());
  Ran wiped = a.sync(server);
  EXPECT_EQ(wiped.exitStatus, 1);
  EXPECT_NE(wiped.out.find("there are none here now"), std::string::npos) << wiped.out;
  EXPECT_EQ(server.cards().size(), 3u);
  // Going on takes the emptiness as meant: the deletions reach the server.
  Ran goOn = a.sync(server, {"--allow-empty"});
  EXPECT_EQ(goOn.exitStatus, 0) << goOn.out << goOn.err;
  EXPECT_EQ(server.cards().size(), 0u);
}

TEST_F(SyncWithRadicale, AnEtagRewrittenOnTheSameContentIsNoChange) {
  startWithThree();
  const std::string href = hrefOf("Alpha");
  const auto etagOf = [&] {
    std::string listing = server.peer({"cards", kBook}).out;
    std::size_t at = listing.find(href + "\t");
    return listing.substr(at + href.size() + 1, listing.find('\n', at) - at - href.size() - 1);
  };
  const std::string oldEtag = etagOf();
  // The same card, written again by another program: another PRODID and the
  // lines in another order.
  std::string card = server.peer({"get", href}).out;
  std::size_t email = card.find("EMAIL");
  std::string line = card.substr(email, card.find("\r\n", email) + 2 - email);
  card.erase(email, line.size());
  card.insert(card.find("END:VCARD"), line + "PRODID:-//Another program//EN\r\n");
  putCard(href, card);
  ASSERT_NE(etagOf(), oldEtag);

  // Edited here meanwhile: an update, not a conflict.
  auto s = a.load();
  int slot = slotOf(*s, "Alpha");
  human h = s->contacts.record(slot);
  h[3] = "1 Main Street";
  h[21] = recordChecksum(h);
  s->contacts.setRecord(slot, h);
  a.save(*s);
  Ran r = a.sync(server);
  EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_NE(
      r.out.find(
          "sent 1, fetched 0, merged 0, deleted here 0, deleted on the server 0, conflicts 0"),
      std::string::npos)
      << r.out;
  EXPECT_EQ(a.load()->contactCount, 3);
  EXPECT_NE(server.peer({"get", href}).out.find("1 Main Street"), std::string::npos);
}

TEST_F(SyncWithRadicale, CardsTheFieldsCannotHoldKeepEverythingOnTheServer) {
  startWithThree();
  const std::string rich =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:phone-rich\r\nN:Rich;Rita;;Dr.;\r\nFN:Dr. Rita Rich\r\n"
      "TEL;TYPE=CELL:6911111111\r\nTEL;TYPE=CELL:6922222222\r\nTEL;TYPE=HOME:2101111111\r\n"
      "CATEGORIES:Friends,Work\r\nPHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2w==\r\n"
      "END:VCARD\r\n";
  const std::string cyrillic =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:phone-cyr\r\nN:\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE"
      "\xD0\xB2;\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD;;;\r\nFN:\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD "
      "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\r\nTEL;TYPE=CELL:6933333333\r\nEND:"
      "VCARD\r\n";
  putCard(std::string(kBook) + "phone-rich.vcf", rich);
  putCard(std::string(kBook) + "phone-cyr.vcf", cyrillic);
  Ran in = a.sync(server);
  EXPECT_EQ(in.exitStatus, 0) << in.out << in.err;
  EXPECT_NE(in.out.find("holds more than the fields can"), std::string::npos) << in.out;
  // Named as the card names it, though the fields cannot hold the name.
  EXPECT_NE(in.out.find("fetched \"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD "), std::string::npos)
      << in.out;
  auto s = a.load();
  ASSERT_EQ(s->contactCount, 5);
  const int richSlot = slotOf(*s, "Rich");
  ASSERT_NE(richSlot, 0);
  EXPECT_EQ(s->contacts.field(richSlot, 8), "6911111111");
  EXPECT_EQ(s->contacts.field(richSlot, 6), "2101111111");

  // Edited here: the e-mail and the mobile.
  human h = s->contacts.record(richSlot);
  h[9] = "rita@rich.example";
  h[8] = "6944444444";
  h[21] = recordChecksum(h);
  s->contacts.setRecord(richSlot, h);
  int cyrSlot = 0;
  for (int slot = 1; slot <= s->contactCount; ++slot) {
    if (s->contacts.field(slot, 8) == "6933333333") cyrSlot = slot;
  }
  ASSERT_NE(cyrSlot, 0);
  human c = s->contacts.record(cyrSlot);
  c[15] = "Moscow Office";
  c[21] = recordChecksum(c);
  s->contacts.setRecord(cyrSlot, c);
  a.save(*s);
  Ran out = a.sync(server);
  EXPECT_EQ(out.exitStatus, 0) << out.out << out.err;

  const std::string after = server.peer({"get", std::string(kBook) + "phone-rich.vcf"}).out;
  for (const char* kept : {"PHOTO", "6922222222", "CATEGORIES:Friends,Work", "Dr.", "2101111111",
                           "rita@rich.example", "6944444444"}) {
    EXPECT_NE(after.find(kept), std::string::npos) << kept << " is missing from\n" << after;
  }
  EXPECT_EQ(after.find("6911111111"), std::string::npos) << after;
  const std::string cyrAfter = server.peer({"get", std::string(kBook) + "phone-cyr.vcf"}).out;
  EXPECT_NE(cyrAfter.find("N:\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2;"), std::string::npos)
      << cyrAfter;
  EXPECT_NE(cyrAfter.find("Moscow Office"), std::string::npos) << cyrAfter;

  // B sees the same, and the cards stay whole through its sync too.
  ASSERT_EQ(b.sync(server).exitStatus, 0);
  EXPECT_EQ(contactLines(*b.load()), contactLines(*a.load()));
  EXPECT_NE(server.peer({"get", std::string(kBook) + "phone-rich.vcf"}).out.find("PHOTO"),
            std::string::npos);
}

// Two synced cards of one person, each given a second mobile and a photo
// or categories by another client; merged by almanox-cli, then synced.
TEST_F(SyncWithRadicale, AMergeDeletesOneCardAndTheKeptCardHoldsWhatBothHeld) {
  auto store = test::newStore();
  append(store->contacts, store->contactCount,
         contact("Papadopoulos", "Giorgos", "6900000001", {}, "01/06/2026 10:00:00"));
  append(store->contacts, store->contactCount,
         contact("Papadopoulos", "Giorgos", "6900000002", "gp@b.example", "02/06/2026 10:00:00"));
  a.save(*store);
  ASSERT_EQ(a.sync(server).exitStatus, 0);
  const std::string older = hrefOf("6900000001");
  const std::string newer = hrefOf("6900000002");
  ASSERT_NE(older, newer);
  const std::string photo = "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2w==";
  editCard(older, "END:VCARD", "TEL;TYPE=CELL:6911111111\r\n" + photo + "\r\nEND:VCARD");
  editCard(newer, "END:VCARD", "TEL;TYPE=CELL:6922222222\r\nCATEGORIES:Friends,Work\r\nEND:VCARD");
  ASSERT_EQ(a.sync(server).exitStatus, 0);

  Ran merged =
      test::runProgram({ALMANOX_CLI_PATH, "--file", a.dataPath(), "merge", "1", "2", "--yes"}, {});
  ASSERT_EQ(merged.exitStatus, 0) << merged.out << merged.err;
  EXPECT_TRUE(std::filesystem::exists(a.dataPath() + ".merged"));
  Ran out = a.sync(server);
  EXPECT_EQ(out.exitStatus, 0) << out.out << out.err;
  EXPECT_NE(out.out.find("merged here into"), std::string::npos) << out.out;
  EXPECT_FALSE(std::filesystem::exists(a.dataPath() + ".merged"));

  const auto cards = server.cards();
  ASSERT_EQ(cards.size(), 1u) << out.out;
  EXPECT_EQ(cards.begin()->first, newer);
  const std::string card = cards.begin()->second;
  for (const std::string& line :
       {std::string("6911111111"), std::string("6922222222"), std::string("6900000001"),
        std::string("6900000002"), std::string("CATEGORIES:Friends,Work"),
        std::string("PHOTO;ENCODING=b"), std::string("gp@b.example"), std::string("FN:")}) {
    EXPECT_EQ(countOf(card, line), 1) << line << " in\n" << card;
  }
  auto here = a.load();
  ASSERT_EQ(here->contactCount, 1);
  // Another organiser sees one contact, and a sync after it changes nothing.
  ASSERT_EQ(b.sync(server).exitStatus, 0);
  EXPECT_EQ(contactLines(*b.load()), contactLines(*here));
  Ran again = a.sync(server);
  EXPECT_EQ(again.exitStatus, 0) << again.err;
  EXPECT_EQ(server.cards().begin()->second, card);

  // A list of merges that cannot be read stops the sync and stays.
  test::writeFile(a.dataPath() + ".merged", "not a list of merges\n");
  Ran refused = a.sync(server);
  EXPECT_NE(refused.exitStatus, 0);
  EXPECT_NE(refused.err.find("cannot be read"), std::string::npos) << refused.out << refused.err;
  EXPECT_EQ(test::readFile(a.dataPath() + ".merged"), "not a list of merges\n");
}

TEST_F(SyncWithRadicale, ToDosTravelBothWaysWithACalDavClient) {
  startWithThree();
  std::string listing = server.peer({"todos"}).out;
  std::string bankUid;
  for (std::size_t at = 0; at < listing.size();) {
    std::size_t end = listing.find('\n', at);
    std::string line = listing.substr(at, end - at);
    if (line.find("Call the bank") != std::string::npos) bankUid = line.substr(0, line.find('\t'));
    at = end + 1;
  }
  ASSERT_FALSE(bankUid.empty()) << listing;
  server.peer({"complete-todo", bankUid});
  server.peer({"add-todo", "phone-todo-1", "Buy flowers"});
  Ran r = a.sync(server);
  EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
  auto s = a.load();
  ASSERT_EQ(s->todoCount, 3);
  bool completed = false, flowers = false;
  for (int slot = 1; slot <= s->todoCount; ++slot) {
    if (s->todos.field(slot, 7) == "Call the bank") completed = s->todos.field(slot, 9) == "YES";
    if (s->todos.field(slot, 7) == "Buy flowers") flowers = true;
  }
  EXPECT_TRUE(completed);
  EXPECT_TRUE(flowers);

  // Edited and deleted here: the CalDAV client sees both.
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
  listing = server.peer({"todos"}).out;
  EXPECT_NE(listing.find("phone-todo-1\tBuy red flowers"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("Pay the rent"), std::string::npos) << listing;
  ASSERT_EQ(b.sync(server).exitStatus, 0);
  EXPECT_EQ(todoLines(*b.load()), todoLines(*a.load()));
}

TEST_F(SyncWithRadicale, ADiskFullAfterTheServerWasWrittenIsFinishedByTheNextSync) {
  startWithThree();
  // Edited here, and a card added by a phone.
  auto s = a.load();
  int slot = slotOf(*s, "Beta");
  human h = s->contacts.record(slot);
  h[9] = "bob@edit.example";
  h[21] = recordChecksum(h);
  s->contacts.setRecord(slot, h);
  a.save(*s);
  putCard(std::string(kBook) + "phone-new.vcf",
          "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:phone-new\r\nN:Nu;Nora;;;\r\nFN:Nora "
          "Nu\r\nTEL;TYPE=CELL:6955555555\r\nEND:VCARD\r\n");
  const std::string data = test::readFile(a.dataPath());
  const std::string state = test::readFile(sync::statePathFor(a.dataPath()));

  // No file may grow past 200 bytes: the edit reaches the server, then the
  // data file cannot be written (SIGXFSZ ignored, so the write fails).
  std::vector<std::string> args = {"/bin/bash",
                                   "-c",
                                   "trap '' XFSZ; exec /usr/bin/prlimit --fsize=200 \"$@\"",
                                   "sh",
                                   ALMANOX_CLI_PATH,
                                   "--file",
                                   a.dataPath(),
                                   "sync"};
  std::vector<std::string> vars = a.env(server.url(), test::kPassword);
  Ran full = test::runProgram(args, vars);
  EXPECT_EQ(full.exitStatus, 1) << full.out << full.err;
  EXPECT_NE(full.err.find("could not be written"), std::string::npos) << full.err;
  EXPECT_EQ(test::readFile(a.dataPath()), data);
  EXPECT_EQ(test::readFile(sync::statePathFor(a.dataPath())), state);
  EXPECT_NE(server.peer({"get", hrefOf("Beta")}).out.find("bob@edit.example"), std::string::npos);

  Ran again = a.sync(server);
  EXPECT_EQ(again.exitStatus, 0) << again.out << again.err;
  EXPECT_EQ(countOf(again.out, "conflict:"), 0) << again.out;
  auto after = a.load();
  EXPECT_EQ(after->contactCount, 4);
  EXPECT_EQ(server.cards().size(), 4u);
  EXPECT_EQ(after->contacts.field(slotOf(*after, "Beta"), 9), "bob@edit.example");
  ASSERT_EQ(b.sync(server).exitStatus, 0);
  EXPECT_EQ(contactLines(*b.load()), contactLines(*after));
}

TEST_F(SyncWithRadicale, FailuresChangeNothingOnEitherSide) {
  auto store = test::newStore();
  append(store->contacts, store->contactCount, contact("Alpha", "Anna", "6900000001"));
  a.save(*store);
  const std::string before = test::readFile(a.dataPath());

  Ran wrong = a.sync(server, {}, "not-the-password");
  EXPECT_EQ(wrong.exitStatus, 1);
  EXPECT_NE(wrong.err.find("refused the login"), std::string::npos) << wrong.err;
  EXPECT_EQ(wrong.err.find("not-the-password"), std::string::npos);
  EXPECT_EQ(wrong.out.find("not-the-password"), std::string::npos);

  // No server there: a port nothing listens on.
  Radicale gone;
  const std::string url = gone.url();
  gone.stop();
  Ran down = a.syncAt(url);
  EXPECT_EQ(down.exitStatus, 1);
  EXPECT_NE(down.err.find("No server answered"), std::string::npos) << down.err;

  EXPECT_EQ(test::readFile(a.dataPath()), before);
  EXPECT_FALSE(std::filesystem::exists(sync::statePathFor(a.dataPath())));
  EXPECT_EQ(server.requestsOf("PUT") + server.requestsOf("MKCOL") + server.requestsOf("MKCALENDAR"),
            0);
}

TEST_F(SyncWithRadicale, OverHttpsTheCertificateIsChecked) {
  Radicale secure(true);
  auto store = test::newStore();
  append(store->contacts, store->contactCount, contact("Alpha", "Anna", "6900000001"));
  a.save(*store);
  const std::string before = test::readFile(a.dataPath());
  // A certificate nobody vouches for: refused before anything is sent.
  Ran refused = a.syncAt(secure.url());
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.err.find("secure connection"), std::string::npos) << refused.err;
  EXPECT_EQ(test::readFile(a.dataPath()), before);
  EXPECT_FALSE(std::filesystem::exists(sync::statePathFor(a.dataPath())));
  EXPECT_EQ(secure.requests(), 0);
  // With its certificate named, the same server syncs.
  Ran synced = a.syncAt(secure.url(), {}, test::kPassword, secure.certificate());
  EXPECT_EQ(synced.exitStatus, 0) << synced.out << synced.err;
  EXPECT_EQ(secure.cards().size(), 1u);
}

TEST_F(SyncWithRadicale, ACalendarWithoutToDosIsRefused) {
  auto store = test::newStore();
  append(store->contacts, store->contactCount, contact("Alpha", "Anna", "6900000001"));
  a.save(*store);
  const std::string calendar = server.url() + "/alice/events/";
  Ran made = test::runProgram(
      {"/usr/bin/curl", "-s", "-o", "/dev/null", "-w", "%{http_code}", "-u",
       std::string(test::kUser) + ":" + test::kPassword, "-X", "MKCALENDAR", calendar, "--data",
       "<?xml version=\"1.0\"?><c:mkcalendar xmlns:d=\"DAV:\" "
       "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
       "<d:set><d:prop><c:supported-calendar-component-set><c:comp name=\"VEVENT\"/>"
       "</c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>"},
      {});
  ASSERT_EQ(made.out, "201");
  Ran r = a.syncAt(calendar);
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.err.find("does not hold to-dos"), std::string::npos) << r.err;
  EXPECT_EQ(server.requestsOf("PUT"), 0);
  EXPECT_FALSE(std::filesystem::exists(sync::statePathFor(a.dataPath())));
}

TEST_F(SyncWithRadicale, AnAddressBookNamedDirectlyIsUsed) {
  startWithThree();  // makes /alice/almanox/
  Ran r = b.syncAt(server.url() + kBook);
  EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(b.load()->contactCount, 3);
  EXPECT_EQ(b.load()->todoCount, 2);
}

// An edit here and another client's edit of another field of the same card
// make one card with both, on the server and here.
TEST_F(SyncWithRadicale, EditsOfDifferentFieldsOnBothSidesMakeOneCard) {
  startWithThree();
  auto s = a.load();
  const int slot = slotOf(*s, "Beta");
  human h = s->contacts.record(slot);
  h[19] = "Met at the conference";
  h[21] = recordChecksum(h);
  s->contacts.setRecord(slot, h);
  a.save(*s);
  editCard(hrefOf("Beta"), "N:Beta;Bob", "N:Beta;Bobby");
  const std::string href = hrefOf("Bobby");
  const std::string before = server.peer({"get", href}).out;

  Ran r = a.sync(server);
  EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("in different fields"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("conflicts 0"), std::string::npos) << r.out;
  auto after = a.load();
  EXPECT_EQ(after->contactCount, 3);
  EXPECT_EQ(after->contacts.field(slotOf(*after, "Beta"), 2), "Bobby");
  EXPECT_EQ(after->contacts.field(slotOf(*after, "Beta"), 19), "Met at the conference");
  EXPECT_EQ(server.cards().size(), 3u);
  const std::string card = server.peer({"get", href}).out;
  EXPECT_NE(card.find("Bobby"), std::string::npos) << card;
  EXPECT_NE(card.find("Met at the conference"), std::string::npos) << card;
  // Only the note's line is new on the server's card.
  for (const std::string& line : {std::string("UID:"), std::string("TEL")}) {
    const std::size_t at = before.find(line);
    ASSERT_NE(at, std::string::npos);
    const std::string whole = before.substr(at, before.find('\n', at) - at);
    EXPECT_NE(card.find(whole), std::string::npos) << whole << " is gone from\n" << card;
  }
}

// Debian's xandikos on 127.0.0.1, on a port free at run time, in a folder of
// its own, with an address book and a calendar made at start. Its delta
// (sync-collection) leaves out an item made after the token and deleted
// since; it has no login of its own.
class Xandikos {
 public:
  Xandikos() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    ::close(probe);
    test::runProgram({"/usr/bin/xandikos", "-d", dir_.file("root"), "--defaults", "-l", "127.0.0.1",
                      "-p", std::to_string(port_)},
                     {}, {}, false, &pid_);
    for (int tries = 0; tries < 200; ++tries) {
      const int s = ::socket(AF_INET, SOCK_STREAM, 0);
      const bool up = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      ::close(s);
      if (up) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "xandikos did not start";
  }
  ~Xandikos() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  Ran peer(const std::vector<std::string>& args) const {
    std::vector<std::string> all = {"/usr/bin/python3", ALMANOX_DAV_PEER, url(), test::kUser,
                                    test::kPassword};
    all.insert(all.end(), args.begin(), args.end());
    Ran ran = test::runProgram(all, {});
    EXPECT_EQ(ran.exitStatus, 0) << ran.err;
    return ran;
  }

 private:
  test::TempDir dir_;
  pid_t pid_ = 0;
  int port_ = 0;
};

// Every card deleted on a server whose delta does not name the ones the
// last sync made: nothing is deleted here, and the sync says it stopped.
TEST(SyncWithXandikos, AnEmptiedAddressBookIsNeverTakenForDeletions) {
  Xandikos server;
  Organiser a;
  auto store = test::newStore();
  for (int i = 0; i < 8; ++i) {
    append(store->contacts, store->contactCount,
           contact("Old" + std::to_string(i), "Anna", "69000000" + std::to_string(10 + i)));
  }
  a.save(*store);
  ASSERT_EQ(a.syncAt(server.url()).exitStatus, 0);
  store = a.load();
  append(store->contacts, store->contactCount, contact("New", "Nina", "6911111111"));
  a.save(*store);
  Ran sent = a.syncAt(server.url());
  ASSERT_EQ(sent.exitStatus, 0) << sent.out << sent.err;

  server.peer({"delete-all", "/user/contacts/addressbook/"});
  Ran r = a.syncAt(server.url());
  EXPECT_NE(r.exitStatus, 0) << r.out;
  EXPECT_NE(r.out.find("holds none now"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("; everything is in sync"), std::string::npos) << r.out;
  EXPECT_EQ(a.load()->contactCount, 9);
}

// The state remembers whose collections it holds: another user's state for
// the same server address is set aside, not used with this user's login.
TEST_F(SyncWithRadicale, AStateOfAnotherUserOnTheSameServerIsNotUsed) {
  startWithThree();
  const std::string statePath = sync::statePathFor(a.dataPath());
  std::string state = test::readFile(statePath);
  for (auto [from, to] :
       {std::pair<std::string, std::string>{"\talice\n", "\tbob\n"}, {"/alice/", "/bob/"}}) {
    for (std::size_t at = state.find(from); at != std::string::npos;
         at = state.find(from, at + to.size()))
      state.replace(at, from.size(), to);
  }
  ASSERT_NE(state.find("/bob/almanox/"), std::string::npos) << state;
  test::writeFile(statePath, state);
  Ran r = a.sync(server);
  EXPECT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("The server or the user changed since the last sync"), std::string::npos)
      << r.out;
  EXPECT_EQ(a.load()->contactCount, 3);
  EXPECT_EQ(server.cards().size(), 3u);
  EXPECT_EQ(test::readFile(statePath).find("/bob/"), std::string::npos);
}

TEST_F(SyncWithRadicale, NothingChangedCostsOneRequestPerCollection) {
  startWithThree();
  const int before = server.requests();
  Ran r = a.sync(server);
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(server.requests() - before, 2);
  EXPECT_NE(r.out.find("2 requests"), std::string::npos) << r.out;
}

TEST_F(SyncWithRadicale, ASyncKilledPartWayIsFinishedByTheNextWithNothingDoubled) {
  // A first sync of many contacts into the empty address book sends each on
  // its own (several at once); nothing replaces the collection, and the next
  // sync finds nothing to do.
  auto store = test::newStore();
  auto add = [&](int i) {
    const std::string n = std::to_string(1000 + i);
    append(store->contacts, store->contactCount,
           contact("Name" + n, "First", "69" + n + "0000", {}, "24/12/2026 10:00:00 #" + n));
  };
  for (int i = 0; i < 60; ++i) add(i);
  a.save(*store);
  Ran first = a.sync(server);
  ASSERT_EQ(first.exitStatus, 0) << first.out << first.err;
  EXPECT_NE(first.out.find("contacts: sent 60,"), std::string::npos) << first.out;
  EXPECT_EQ(server.requestsOf("PUT"), 60);
  EXPECT_EQ(server.cards().size(), 60u);
  Ran quiet = a.sync(server);
  EXPECT_NE(quiet.out.find("2 requests"), std::string::npos) << quiet.out;

  // Then many more: killed part-way.
  for (int i = 60; i < 360; ++i) add(i);
  a.save(*store);
  const int putsBefore = server.requestsOf("PUT");
  pid_t pid = 0;
  std::vector<std::string> args = {ALMANOX_CLI_PATH, "--file", a.dataPath(), "sync"};
  if (!std::filesystem::exists(a.dir().file("none.conf")))
    test::writeFile(a.dir().file("none.conf"), "");
  test::runProgram(args, a.env(server.url(), test::kPassword), {}, false, &pid);
  // Killed once the server has taken some of the cards.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (server.requestsOf("PUT") < putsBefore + 40 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the sync ended before it was killed";
  const std::size_t partly = server.cards().size();
  EXPECT_GT(partly, 60u);
  EXPECT_LT(partly, 360u);

  Ran again = a.sync(server);
  EXPECT_EQ(again.exitStatus, 0) << again.out << again.err;
  EXPECT_EQ(server.cards().size(), 360u);
  EXPECT_EQ(a.load()->contactCount, 360);
  ASSERT_EQ(b.sync(server).exitStatus, 0);
  EXPECT_EQ(contactLines(*b.load()), contactLines(*a.load()));
}

}  // namespace
}  // namespace almanox
