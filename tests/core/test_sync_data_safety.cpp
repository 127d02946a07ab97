// The data file and the sync's files against another program: a change
// made to the data file while a sync runs is kept, never written over, and
// the sync's state is no more readable than the data file it belongs to.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "store/records.h"
#include "sync_support.h"

namespace almanox {
namespace {

using test::append;
using test::contact;
using test::Organiser;
using test::Radicale;
using test::Ran;

// tests/gate_proxy.py: a relay to `upstreamPort` that holds the first
// connection until go() is called.
class Gate {
 public:
  explicit Gate(int upstreamPort) {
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
    std::vector<std::string> args = {"/usr/bin/python3", ALMANOX_GATE_PROXY,
                                     std::to_string(upstreamPort), dir_.file("held"),
                                     dir_.file("go")};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      ADD_FAILURE() << "cannot start the relay";
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    stdin_ = in[1];
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    ::close(out[0]);
    if (line.rfind("port ", 0) == 0) port_ = std::stoi(line.substr(5));
    EXPECT_NE(port_, 0) << "the relay did not start: " << line;
  }
  ~Gate() {
    go();
    if (stdin_ >= 0) ::close(stdin_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Waits until the client's first request is held.
  bool waitUntilHeld() const {
    for (int i = 0; i < 1000; ++i) {
      if (std::filesystem::exists(dir_.file("held"))) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void go() const { test::writeFile(dir_.file("go"), ""); }

 private:
  test::TempDir dir_;
  pid_t pid_ = 0;
  int stdin_ = -1;
  int port_ = 0;
};

std::string contactsOf(const Organiser& organiser) {
  std::string names;
  auto store = organiser.load();
  for (int slot = 1; slot <= store->contactCount; ++slot) {
    names += std::string(store->contacts.field(slot, 1)) + ";";
  }
  return names;
}

mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

TEST(SyncAndTheDataFile, AChangeMadeDuringTheSyncIsKeptAndTheStateIsAsPrivate) {
  Radicale server;
  Organiser a;
  Organiser b;
  {
    auto store = test::newStore();
    append(store->contacts, store->contactCount, contact("Alpha", "Anna", "6900000001"));
    a.save(*store);
    Ran first = a.sync(server);
    ASSERT_EQ(first.exitStatus, 0) << first.out << first.err;
  }
  auto own = test::newStore();
  append(own->contacts, own->contactCount, contact("Own", "Olga", "6900000002"));
  b.save(*own);
  ASSERT_EQ(::chmod(b.dataPath().c_str(), 0600), 0);

  // b's sync loads its file, then waits at its first request; meanwhile
  // another program (one that does not ask for the lock) adds a contact.
  Gate gate(server.port());
  Ran during;
  std::thread syncing([&] { during = b.syncAt(gate.url()); });
  const bool held = gate.waitUntilHeld();
  if (held) {
    append(own->contacts, own->contactCount, contact("Other", "Otto", "6900000003"));
    b.save(*own);
  }
  gate.go();
  syncing.join();
  ASSERT_TRUE(held) << "the sync made no request";
  EXPECT_NE(during.exitStatus, 0) << during.out << during.err;
  EXPECT_NE(during.err.find("changed by another program during the sync"), std::string::npos)
      << during.err;
  EXPECT_EQ(contactsOf(b), "Own;Other;");

  // The next sync takes it all up; its state is as private as the file.
  Ran next = b.sync(server);
  ASSERT_EQ(next.exitStatus, 0) << next.out << next.err;
  std::string names = contactsOf(b);
  for (const char* name : {"Alpha;", "Own;", "Other;"}) {
    EXPECT_NE(names.find(name), std::string::npos) << names;
  }
  EXPECT_EQ(modeOf(b.dataPath()), mode_t{0600});
  EXPECT_EQ(modeOf(b.dataPath() + ".sync"), mode_t{0600});
  // A state left more readable than its data file is narrowed by the next
  // sync, also when there is nothing to sync.
  ASSERT_EQ(a.sync(server).exitStatus, 0);  // a takes up b's contacts
  ASSERT_EQ(::chmod((a.dataPath() + ".sync").c_str(), 0644), 0);
  ASSERT_EQ(::chmod(a.dataPath().c_str(), 0640), 0);
  Ran quiet = a.sync(server);
  ASSERT_EQ(quiet.exitStatus, 0) << quiet.out << quiet.err;
  EXPECT_EQ(modeOf(a.dataPath() + ".sync"), mode_t{0640});
}

}  // namespace
}  // namespace almanox
