// almanox-cli as a user runs it: the real binary, started in a scratch
// working directory, judged by its standard output, standard error, exit
// status and the files it leaves behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "store/atomic_file.h"
#include "store/cp1253.h"
#include "store/datafile.h"
#include "store/export.h"
#include "store/lock.h"
#include "support.h"

extern char** environ;

namespace almanox {
namespace {

using test::fixturePath;
using test::newStore;
using test::readFile;
using test::readFixture;
using test::TempDir;
using test::writeFile;

struct CliRun {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// Where the command's standard output goes.
enum class Output {
  file,        // a file in a directory of its own, read back as CliRun::out
  full,        // /dev/full: every write fails with "No space left on device"
  closedPipe,  // a pipe whose reading end is closed: every write fails
};

// Runs almanox-cli with `args` in `workingDir`. Its output goes to files in a
// directory of its own, so that the working directory shows only what the
// command itself wrote. `wrapper` comes before the program (setpriv, say).
CliRun runCli(const std::string& workingDir, const std::vector<std::string>& args,
              Output output = Output::file, const std::vector<std::string>& wrapper = {}) {
  TempDir capture;
  const std::string outPath = capture.file("stdout");
  const std::string errPath = capture.file("stderr");

  int pipeEnds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  switch (output) {
    case Output::file:
      posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
      break;
    case Output::full:
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
      break;
    case Output::closedPipe:
      if (::pipe(pipeEnds) != 0) ADD_FAILURE() << "pipe failed";
      ::close(pipeEnds[0]);
      posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
      break;
  }
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<std::string> argvStrings = wrapper;
  argvStrings.push_back(ALMANOX_CLI_PATH);
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argvStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  CliRun run;
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv[0] << ": " << spawned;
    return run;
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    ADD_FAILURE() << "almanox-cli did not exit normally (status " << status << ")";
    return run;
  }
  run.exitStatus = WEXITSTATUS(status);
  if (output == Output::file) run.out = readFile(outPath);
  run.err = readFile(errPath);
  return run;
}

// Lets a braced list of file names stand inside EXPECT_EQ.
std::vector<std::string> names(std::vector<std::string> list) { return list; }

TEST(Cli, StatsCountsContactsAndToDos) {
  struct Case {
    const char* name;
    const char* fixture;  // copied to `copiedAs` in the working directory
    const char* copiedAs;
    std::vector<std::string> args;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"info.alx in the working directory",
       "sample.alx",
       "info.alx",
       {"stats"},
       "contacts: 3\ntodos: 2\n"},
      {"--file names another file",
       "sample.alx",
       "other.alx",
       {"--file", "other.alx", "stats"},
       "contacts: 3\ntodos: 2\n"},
      {"--file after the command",
       "unsaved.alx",
       "elsewhere.alx",
       {"stats", "--file", "elsewhere.alx"},
       "contacts: 2\ntodos: 3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir.file(c.copiedAs), readFixture(c.fixture));
    const std::vector<std::string> before = {c.copiedAs};
    CliRun run = runCli(dir.path(), c.args);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.names(), before) << "stats must not write anything";
  }
}

TEST(Cli, StatsWarnsAboutUnreadableLinesAndWritesNothing) {
  TempDir dir;
  writeFile(dir.file("info.alx"), readFixture("damaged.alx"));
  CliRun run = runCli(dir.path(), {"stats"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, "contacts: 3\ntodos: 4\n");
  EXPECT_NE(run.err.find("8 lines could not be read"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
  EXPECT_EQ(dir.names(), names({"info.alx"}));
}

TEST(Cli, SaveFillsMissingChecksumsAndRewritesTheExactFormat) {
  TempDir dir;
  writeFile(dir.file("info.alx"), readFixture("unsaved.alx"));
  CliRun run = runCli(dir.path(), {"save"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile(dir.file("info.alx")), readFixture("unsaved_saved.alx"));
  EXPECT_EQ(dir.names(), names({"info.alx"}));
}

TEST(Cli, SaveRefusesAChecksumMismatchAndLeavesTheFile) {
  TempDir dir;
  const std::string old = readFixture("bad_checksum.alx");
  writeFile(dir.file("info.alx"), old);
  CliRun run = runCli(dir.path(), {"save"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Problem Παπαδόπουλος - 2\n") << "the last mismatch, shown in UTF-8";
  EXPECT_EQ(readFile(dir.file("info.alx")), old);
  EXPECT_EQ(dir.names(), names({"info.alx"}));
}

TEST(Cli, SaveKeepsUnreadableLinesBesideTheFile) {
  TempDir dir;
  writeFile(dir.file("info.alx"), readFixture("damaged.alx"));
  CliRun run = runCli(dir.path(), {"save"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.err.find("warning"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("info.alx.unread"), std::string::npos) << run.err;
  EXPECT_EQ(dir.names(), names({"info.alx", "info.alx.unread"}));

  const std::string unread = readFile(dir.file("info.alx.unread"));
  EXPECT_NE(unread.find("01[ 9999 1]last line, slot too high\r\n"), std::string::npos) << unread;
  EXPECT_NE(unread.find("03[    1 1]unknown tag\r\n"), std::string::npos) << unread;

  auto saved = newStore();
  LoadReport report = loadDataFile(dir.file("info.alx"), *saved);
  EXPECT_EQ(report.linesIgnored, 0) << "the rewritten file holds only readable lines";
  EXPECT_EQ(saved->contacts.field(1, 1), "Alpha");
  EXPECT_EQ(saved->contacts.field(3, 1), "Gamma");
  EXPECT_EQ(saved->todos.field(4, 7), "Call the bank");
  EXPECT_TRUE(preSaveCheck(*saved));
}

TEST(Cli, CheckPrintsTheDuplicateCountAlone) {
  TempDir dir;
  writeFile(dir.file("info.alx"), "");
  CliRun run = runCli(dir.path(), {"check"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, "0\n");

  // Two contacts share the city and the company; their web address is the
  // untouched default, which does not count.
  writeFile(dir.file("info.alx"), readFixture("sample.alx"));
  run = runCli(dir.path(), {"check"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, "4\n");
  EXPECT_EQ(run.err, "");
}

TEST(Cli, ExportCsvWritesTheContacts) {
  const std::string zeta = "Zeta;  leading spaces ] and %;;;;210 1234567;;;;;;;21;5;;;;;;;3091;";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string written;
  };
  const std::vector<Case> cases = {
      {"default name", {"export-csv"}, "address.csv"},
      {"named output", {"export-csv", "contacts.csv"}, "contacts.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeFile(dir.file("info.alx"), readFixture("sample.alx"));
    CliRun run = runCli(dir.path(), c.args);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    std::vector<std::string> expectedNames = {c.written, "info.alx"};
    EXPECT_EQ(dir.names(), expectedNames);

    const std::string csv = readFile(dir.file(c.written));
    auto store = newStore();
    loadDataFile(fixturePath("sample.alx"), *store);
    EXPECT_EQ(csv, csvBytes(*store));
    EXPECT_NE(csv.find("\r\n" + zeta + "\r\n" + std::string(21, ';') + "\r\n"), std::string::npos);
    std::size_t lines = 0;
    for (std::size_t pos = csv.find("\r\n"); pos != std::string::npos;
         pos = csv.find("\r\n", pos + 2)) {
      ++lines;
    }
    EXPECT_EQ(lines, 5000u);
  }
}

TEST(Cli, FailedWriteExitsOneWithAMessage) {
  TempDir dir;
  writeFile(dir.file("info.alx"), readFixture("sample.alx"));
  CliRun run = runCli(dir.path(), {"export-csv", "missing/address.csv"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("missing/address.csv"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
  EXPECT_EQ(dir.names(), names({"info.alx"}));

  // A data file made read-only by its owner is not replaced.
  ASSERT_EQ(::chmod(dir.file("info.alx").c_str(), 0444), 0);
  run = runCli(dir.path(), {"save"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.err.find("read-only"), std::string::npos) << run.err;
  EXPECT_EQ(readFile(dir.file("info.alx")), readFixture("sample.alx"));
  EXPECT_EQ(dir.names(), names({"info.alx"}));
}

TEST(Cli, BackupWritesTheDatedCopyAndPrintsItsName) {
  TempDir dir;
  // A checksum problem blocks saving, not backing up.
  const std::string data = readFixture("bad_checksum.alx");
  writeFile(dir.file("info.alx"), data);
  CliRun run = runCli(dir.path(), {"backup", "--today", "2026-12-24"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "almanox_backup_2026-12-24.txt\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile(dir.file("almanox_backup_2026-12-24.txt")), data);

  // Later the same day: the second backup replaces the first.
  const std::string later = readFixture("sample.alx");
  writeFile(dir.file("info.alx"), later);
  run = runCli(dir.path(), {"--today", "2026-12-24", "backup"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(readFile(dir.file("almanox_backup_2026-12-24.txt")), later);
  EXPECT_EQ(dir.names(), names({"almanox_backup_2026-12-24.txt", "info.alx"}));
}

TEST(Cli, BackupAndExportWithoutOutLandBesideTheDataFile) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("other").c_str(), 0755), 0);
  writeFile(dir.file("other/info.alx"), readFixture("sample.alx"));

  CliRun run = runCli(dir.path(), {"--file", "other/info.alx", "--today", "2026-12-24", "backup"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "other/almanox_backup_2026-12-24.txt\n");
  run = runCli(dir.path(), {"--file", "other/info.alx", "export-csv"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;

  EXPECT_EQ(dir.names(), names({"other"}));
  EXPECT_EQ(TempDir::namesIn(dir.file("other")),
            names({"address.csv", "almanox_backup_2026-12-24.txt", "info.alx"}));
  EXPECT_EQ(readFile(dir.file("other/almanox_backup_2026-12-24.txt")), readFixture("sample.alx"));
}

// However the data file is named, a copy is never written over it.
TEST(Cli, CopiesRefuseToLandOnTheDataFile) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
      {"export onto the data file", {"export-csv", "info.alx"}},
      {"export onto another spelling of it", {"export-csv", "./sub/../info.alx"}},
      {"export onto a link to it", {"export-csv", "link.csv"}},
      {"export onto a hard link of it", {"export-csv", "hard.csv"}},
      {"export onto --file's data file", {"--file", "link.csv", "export-csv", "info.alx"}},
      {"backup onto the data file",
       {"--file", "almanox_backup_2026-12-24.txt", "--today", "2026-12-24", "backup"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string data = readFixture("sample.alx");
    writeFile(dir.file("info.alx"), data);
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("info.alx", dir.file("link.csv").c_str()), 0);
    ASSERT_EQ(::link(dir.file("info.alx").c_str(), dir.file("hard.csv").c_str()), 0);
    ASSERT_EQ(::symlink("info.alx", dir.file("almanox_backup_2026-12-24.txt").c_str()), 0);
    const std::vector<std::string> before = dir.names();

    CliRun run = runCli(dir.path(), c.args);

    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("is the data file"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readFile(dir.file("info.alx")), data);
    EXPECT_EQ(dir.names(), before);
  }
}

// "No data file there" is not "an empty organiser": every command says so,
// exits 1, and save does not create the file.
TEST(Cli, AMissingDataFileStopsEveryCommand) {
  for (const char* command : {"stats", "save", "check", "export-csv", "backup"}) {
    for (const char* file : {"", "typo.alx", "missing-folder/info.alx"}) {
      SCOPED_TRACE(std::string(command) + " " + file);
      TempDir dir;
      std::vector<std::string> args = {command};
      if (*file) args = {"--file", file, command};
      CliRun run = runCli(dir.path(), args);
      EXPECT_EQ(run.exitStatus, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find("no data file there"), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(*file ? file : "info.alx"), std::string::npos) << run.err;
      EXPECT_TRUE(dir.names().empty()) << "nothing may be written";
    }
  }
}

// A file that exists but cannot be read: exit 1 and nothing written by any
// command, so the file and an earlier copy stay as they are.
TEST(Cli, AnUnreadableDataFileStopsEveryCommand) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> prepare;  // makes dir/info.alx
    const char* says;
  };
  const std::vector<Case> cases = {
      {"a directory", [](const TempDir& dir) { ::mkdir(dir.file("info.alx").c_str(), 0755); },
       "directory"},
      {"a pipe", [](const TempDir& dir) { ::mkfifo(dir.file("info.alx").c_str(), 0644); }, "pipe"},
      {"a device", [](const TempDir& dir) { ::symlink("/dev/zero", dir.file("info.alx").c_str()); },
       "device"},
      {"larger than 64 MiB",
       [](const TempDir& dir) {
         writeFile(dir.file("info.alx"), readFixture("sample.alx"));
         ::truncate(dir.file("info.alx").c_str(), static_cast<off_t>(kMaxReadBytes) + 1);
       },
       "larger than 64 MiB"},
  };
  for (const auto& c : cases) {
    for (const char* command : {"stats", "save", "check", "export-csv", "backup"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + command);
      TempDir dir;
      c.prepare(dir);
      writeFile(dir.file("almanox_backup_2026-12-24.txt"), "this morning's backup");
      const std::vector<std::string> before = dir.names();
      CliRun run = runCli(dir.path(), {"--today", "2026-12-24", command});
      EXPECT_EQ(run.exitStatus, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find("info.alx"), std::string::npos) << run.err;
      EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
      EXPECT_EQ(dir.names(), before);
      EXPECT_EQ(readFile(dir.file("almanox_backup_2026-12-24.txt")), "this morning's backup");
    }
  }
}

// A file the user may not read, in a folder the user may write: a save would
// replace it. Run as root, the command runs as user nobody through setpriv.
TEST(Cli, AFileTheUserMayNotReadIsNeverReplaced) {
  std::vector<std::string> wrapper;
  if (test::isRoot()) {
    if (::access("/usr/bin/setpriv", X_OK) != 0) {
      GTEST_SKIP() << "running as root, and setpriv is missing to run the command as nobody";
    }
    wrapper = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  for (const char* command : {"stats", "save", "backup"}) {
    SCOPED_TRACE(command);
    TempDir dir;
    const std::string data = readFixture("sample.alx");
    writeFile(dir.file("info.alx"), data);
    ASSERT_EQ(::chmod(dir.file("info.alx").c_str(), test::isRoot() ? 0600 : 0), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);

    CliRun run = runCli(dir.path(), {command}, Output::file, wrapper);

    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
    // Readable again, so that a user who is not root can check what is left.
    ASSERT_EQ(::chmod(dir.file("info.alx").c_str(), 0600), 0);
    EXPECT_EQ(readFile(dir.file("info.alx")), data);
    EXPECT_EQ(dir.names(), names({"info.alx"}));
  }
}

TEST(Cli, AFailedWriteToStandardOutputExitsOne) {
  for (Output output : {Output::full, Output::closedPipe}) {
    SCOPED_TRACE(output == Output::full ? "full disk" : "closed pipe");
    TempDir dir;
    writeFile(dir.file("info.alx"), readFixture("sample.alx"));
    for (std::vector<std::string> args :
         {std::vector<std::string>{"stats"}, {"check"}, {"--help"}}) {
      CliRun run = runCli(dir.path(), args, output);
      EXPECT_EQ(run.exitStatus, 1) << args[0];
      EXPECT_NE(run.err.find("cannot write to standard output"), std::string::npos) << run.err;
    }
  }
}

TEST(Cli, WritingCommandsClearStaleTemporaryFiles) {
  TempDir dir;
  writeFile(dir.file("info.alx"), readFixture("sample.alx"));
  const std::string stale = std::string(".info.alx") + kTempMarker + "a1B2c3";
  const std::string young = std::string(".info.alx") + kTempMarker + "young1";
  for (const std::string& name : {stale, young}) writeFile(dir.file(name), "partial");
  test::setAge(dir.file(stale), 3600);

  CliRun run = runCli(dir.path(), {"stats"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(dir.names(), names({stale, young, "info.alx"})) << "stats writes nothing";

  run = runCli(dir.path(), {"save"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(dir.names(), names({young, "info.alx"}));
}

TEST(Cli, ExportToAnotherFolderClearsItsStaleTemporaryFile) {
  TempDir dir;
  TempDir out;
  writeFile(dir.file("info.alx"), readFixture("sample.alx"));
  const std::string stale = std::string(".contacts.csv") + kTempMarker + "a1B2c3";
  writeFile(out.file(stale), "partial");
  test::setAge(out.file(stale), 3600);
  CliRun run = runCli(dir.path(), {"export-csv", out.file("contacts.csv")});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(out.names(), names({"contacts.csv"}));
}

// The export goes straight from a plain file and through the tables for
// any other; from the command line both look the same: the bytes of the
// loaded tables' export, the warnings of the load, stale temporary files of
// the data file and of the copy removed.
TEST(Cli, ExportCsvGivesTheLoadedTablesExportForPlainAndDamagedFiles) {
  const std::string plain = std::string("01[    2 1]Name\r\n01[    2 3]Street\r\n") +
                            "01[    5 2]\xC1\xE8\xDE\xED\xE1\r\n01[    521]7\r\n" +
                            "02[    1 1]To-do\r\n";
  const struct {
    const char* what;
    std::string bytes;
    const char* warning;  // in the standard error, or nullptr for none
  } cases[] = {
      {"plain", plain, nullptr},
      {"a field given twice", plain + "02[    1 1]Again\r\n", "replaced by a later line"},
      {"a damaged line", "01[    9 1}x\r\n" + plain, "could not be read"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    writeFile(dir.file("info.alx"), c.bytes);
    for (const char* name : {".info.alx", ".address.csv"}) {
      const std::string stale = std::string(name) + kTempMarker + "a1B2c3";
      writeFile(dir.file(stale), "partial");
      test::setAge(dir.file(stale), 3600);
    }
    CliRun run = runCli(dir.path(), {"export-csv"});
    EXPECT_EQ(run.exitStatus, 0) << c.what << ": " << run.err;
    if (c.warning) {
      EXPECT_NE(run.err.find(c.warning), std::string::npos) << c.what << ": " << run.err;
    } else {
      EXPECT_EQ(run.err, "") << c.what;
    }
    EXPECT_EQ(dir.names(), names({"address.csv", "info.alx"})) << c.what;
    auto store = newStore();
    ASSERT_TRUE(loadDataBytes(c.bytes, *store).loaded()) << c.what;
    fillMissingChecksums(*store);
    EXPECT_TRUE(readFile(dir.file("address.csv")) == csvBytes(*store)) << c.what;
  }
}

TEST(Cli, AFileInAnotherEncodingIsNamedAndLeftAlone) {
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("01[    1 1]Doe\r\n")) utf16 += std::string{c, '\0'};
  const std::vector<std::pair<std::string, std::string>> cases = {
      {utf16, "UTF-16 LE with a byte-order mark"},
      {"\xEF\xBB\xBF"
       "01[    1 1]Doe\r\n",
       "UTF-8 with a byte-order mark"},
      {"01[    1 1]\xCE\x91\xCE\xBB\xCE\xB5\r\n", "UTF-8, not in code page 1253"},
  };
  for (const auto& [bytes, what] : cases) {
    SCOPED_TRACE(what);
    for (const char* command : {"stats", "save", "backup", "export-csv"}) {
      TempDir dir;
      writeFile(dir.file("info.alx"), bytes);
      CliRun run = runCli(dir.path(), {command});
      EXPECT_EQ(run.exitStatus, 1) << command;
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find(what), std::string::npos) << run.err;
      EXPECT_EQ(readFile(dir.file("info.alx")), bytes);
      EXPECT_EQ(dir.names(), names({"info.alx"}));
    }
  }
}

TEST(Cli, SavingTwoDamagedFilesKeepsBothBatches) {
  TempDir dir;
  writeFile(dir.file("info.alx"),
            "01[    1 1]Alpha\r\n02[    1 7]Call\r\n03[    1 1]first damage\r\n");
  CliRun run = runCli(dir.path(), {"save"});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  writeFile(dir.file("info.alx"),
            readFile(dir.file("info.alx")) + "02[    1 7]Visit\r\n01[    2 1Carol\r\n");
  run = runCli(dir.path(), {"save"});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.err.find("later"), std::string::npos) << run.err;

  const std::string unread = readFile(dir.file("info.alx.unread"));
  const auto first = unread.find("03[    1 1]first damage\r\n");
  const auto replaced = unread.find("02[    1 7]Call\r\n");
  const auto halfRead = unread.find("01[    2 1Carol\r\n");
  EXPECT_NE(first, std::string::npos) << unread;
  EXPECT_NE(replaced, std::string::npos) << unread;
  EXPECT_NE(halfRead, std::string::npos) << unread;
  EXPECT_LT(first, replaced) << "the first batch comes first";
  EXPECT_EQ(std::count(unread.begin(), unread.end(), '='), 8) << "two dated separator lines";

  auto saved = newStore();
  loadDataFile(dir.file("info.alx"), *saved);
  EXPECT_EQ(saved->todos.field(1, 7), "Visit");
  EXPECT_TRUE(saved->contacts.isEmpty(2)) << "\"arol\" was read from a line without \"]\"";
}

TEST(Cli, SavingAHardLinkedFileWarnsThatTheOtherNameKeepsTheOldContent) {
  TempDir dir;
  writeFile(dir.file("info.alx"), readFixture("unsaved.alx"));
  ASSERT_EQ(::link(dir.file("info.alx").c_str(), dir.file("other-name.alx").c_str()), 0);
  CliRun run = runCli(dir.path(), {"save"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.err.find("warning"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("hard link"), std::string::npos) << run.err;
  EXPECT_EQ(readFile(dir.file("info.alx")), readFixture("unsaved_saved.alx"));
  EXPECT_EQ(readFile(dir.file("other-name.alx")), readFixture("unsaved.alx"));
}

TEST(Cli, UsageErrorsExitTwoWithTheUsageText) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"--bogus", "stats"},
      {"-x"},
      {"--today", "2026-02-30", "backup"},
      {"--today", "24.12.2026", "backup"},
      {"backup", "--today"},
      {"--file"},
      {"--file", "", "stats"},
      {"stats", "extra"},
      {"export-csv", "a.csv", "b.csv"},
      {"backup", "now"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const auto& a : args) shown += "[" + a + "] ";
    SCOPED_TRACE(shown);
    TempDir dir;
    writeFile(dir.file("info.alx"), readFixture("sample.alx"));
    CliRun run = runCli(dir.path(), args);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("almanox-cli: ", 0), 0u) << "the problem comes first: " << run.err;
    EXPECT_NE(run.err.find("usage: almanox-cli"), std::string::npos) << run.err;
    EXPECT_EQ(dir.names(), names({"info.alx"}));
  }

  TempDir dir;
  CliRun help = runCli(dir.path(), {"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(help.out.rfind("usage: almanox-cli", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
}

// A small organiser dated around 14 March, written as info.alx into `dir`.
void writeSearchFixture(const TempDir& dir) {
  auto store = newStore();
  auto put = [](Table& table, int slot, std::vector<std::pair<int, std::string>> fields) {
    human record;
    for (auto& [field, utf8] : fields) record[field] = cp1253::fromUtf8(utf8).bytes;
    table.setRecord(slot, record);
  };
  put(store->contacts, 1, {{1, "Παπαδάκη"}, {2, "Γιώργος"}, {10, "14"}, {11, "3"}, {12, "1980"}});
  put(store->contacts, 2, {{1, "Σαββίδου"}, {2, "άννα"}, {13, "10"}, {14, "3"}});
  put(store->contacts, 3, {{1, "Σαββίδου"}, {2, "Άννα"}, {10, "14"}, {11, "4"}});
  store->contactCount = 3;
  fillMissingChecksums(*store);
  put(store->todos, 1,
      {{1, "13"}, {2, "3"}, {3, "2026"}, {6, "Call"}, {7, "Bank"}, {8, "Anna"}, {9, "NO"}});
  put(store->todos, 2, {{1, "17"}, {2, "3"}, {3, "2026"}, {6, "Meeting"}, {7, "Γιώργος"}});
  put(store->todos, 3, {{1, "2"}, {2, "1"}, {3, "2026"}, {7, "Done already -3 days"}, {9, "YES"}});
  store->todoCount = 3;
  ASSERT_TRUE(writeDataFile(dir.file("info.alx"), *store).ok());
}

TEST(Cli, SearchCommandsListTheRowsThenTheCount) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"today: one day either side",
       {"--today", "2026-03-14", "today"},
       "14/3/1980 Birthday:Παπαδάκη Γιώργος\n"
       "13/3/2026 Call:Bank-Anna\n"
       "  2 Results found\n"},
      {"--today after the command word",
       {"today", "--today", "2026-03-14"},
       "14/3/1980 Birthday:Παπαδάκη Γιώργος\n"
       "13/3/2026 Call:Bank-Anna\n"
       "  2 Results found\n"},
      {"around 4",
       {"--today", "2026-03-14", "around", "4"},
       "14/3/1980 Birthday:Παπαδάκη Γιώργος\n"
       "10/3         Nameday:Σαββίδου άννα\n"
       "13/3/2026 Call:Bank-Anna\n"
       "17/3/2026 Meeting:Γιώργος-\n"
       "  4 Results found\n"},
      {"around 0",
       {"around", "0", "--today", "2026-03-17"},
       "17/3/2026 Meeting:Γιώργος-\n  1 Results found\n"},
      {"nothing today", {"--today", "2026-06-01", "today"}, " No results found!\n"},
      {"overdue",
       {"--today", "2026-03-14", "overdue"},
       "13/3/2026 To Do:Call Bank Anna\n  1 Results found\n"},
      {"search without accents finds the accented small letters",
       {"search", "γιωργος"},
       "Contact:Παπαδάκη Γιώργος\n"
       " To Do :17/3/2026 Meeting:Γιώργος \n"
       "  2 Results found\n"},
      {"capitals find the small letters, not the accented capital",
       {"search", "ΑΝΝΑ"},
       "Contact:Σαββίδου άννα\n  1 Results found\n"},
      {"search finds nothing", {"search", "Λονδίνο"}, " No results found!\n"},
      {"an empty search finds nothing", {"search", ""}, " No results found!\n"},
      {"-- before a text that begins with a minus",
       {"search", "--", "-3 DAYS"},
       " To Do :2/1/2026 :Done already -3 days \n  1 Results found\n"},
      {"-- before the command word",
       {"--", "search", "-3"},
       " To Do :2/1/2026 :Done already -3 days \n  1 Results found\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeSearchFixture(dir);
    const std::string before = readFile(dir.file("info.alx"));
    CliRun run = runCli(dir.path(), c.args);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(readFile(dir.file("info.alx")), before) << "a search must not write";
    EXPECT_EQ(dir.names(), names({"info.alx"}));
  }
}

TEST(Cli, TodayWithoutTheOptionIsTheSystemDate) {
  auto localToday = [] {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_mday) + "/" + std::to_string(local.tm_mon + 1);
  };
  const std::string day = localToday();
  TempDir dir;
  auto store = newStore();
  store->todos.setField(1, 1, day.substr(0, day.find('/')));
  store->todos.setField(1, 2, day.substr(day.find('/') + 1));
  store->todos.setField(1, 7, "Today's call");
  store->todoCount = 1;
  ASSERT_TRUE(writeDataFile(dir.file("info.alx"), *store).ok());
  CliRun run = runCli(dir.path(), {"today"});
  if (localToday() != day) GTEST_SKIP() << "the date changed while the command ran";
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, day + "/ :Today's call-\n  1 Results found\n");
}

TEST(Cli, SearchArgumentsThatCannotBeUsedAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* problem;  // part of the first line of standard error
  };
  const std::vector<Case> cases = {
      {{"around"}, "around needs an argument"},
      {{"around", "x"}, "whole number of days"},
      {{"around", "4.5"}, "whole number of days"},
      {{"around", "99999999999"}, "whole number of days"},
      {{"around", ""}, "whole number of days"},
      {{"around", "1", "2"}, "too many arguments"},
      {{"search"}, "search needs an argument"},
      {{"search", "a", "b"}, "too many arguments"},
      {{"search", "中"}, "中"},
      {{"search", "\xC3"}, "not valid UTF-8"},
      {{"today", "extra"}, "too many arguments"},
      {{"overdue", "extra"}, "too many arguments"},
      {{"search", "-3"}, "unknown option -3"},
      {{"search", "--"}, "search needs an argument"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += "[" + a + "] ";
    SCOPED_TRACE(shown);
    TempDir dir;
    writeSearchFixture(dir);
    CliRun run = runCli(dir.path(), c.args);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    const std::string firstLine = run.err.substr(0, run.err.find('\n'));
    EXPECT_EQ(firstLine.rfind("almanox-cli: ", 0), 0u) << run.err;
    EXPECT_NE(firstLine.find(c.problem), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: almanox-cli"), std::string::npos) << run.err;
  }
}

// --- Contacts in and out, and the one-writer lock ------------------------------

TEST(Cli, ExportsVcardIcsAndRfc4180CsvBesideTheDataFileAndImportsBack) {
  TempDir dir;
  writeFile(dir.file("info.alx"), readFixture("sample.alx"));
  for (const auto& [args, printed, file] :
       {std::tuple{std::vector<std::string>{"export-vcard"}, "3 contacts written to ",
                   "contacts.vcf"},
        std::tuple{std::vector<std::string>{"export-ics"}, "2 to-dos written to ", "todos.ics"},
        std::tuple{std::vector<std::string>{"export-csv", "--rfc4180"}, "3 contacts written to ",
                   "contacts.csv"}}) {
    SCOPED_TRACE(file);
    CliRun run = runCli(dir.path(), args);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, std::string(printed) + file + "\n");
    EXPECT_FALSE(readFile(dir.file(file)).empty());
  }
  EXPECT_EQ(dir.names(),
            names({"contacts.csv", "contacts.vcf", "info.alx", "todos.ics"}));  // no lock left

  // Without --yes the import only tells; with it, into a file not there yet.
  CliRun preview = runCli(dir.path(), {"--file", "new.alx", "import-vcard", "contacts.vcf"});
  EXPECT_EQ(preview.exitStatus, 0) << preview.err;
  EXPECT_NE(preview.out.find("3 contacts would be added"), std::string::npos) << preview.out;
  EXPECT_NE(preview.out.find("Nothing was written"), std::string::npos) << preview.out;
  EXPECT_FALSE(std::filesystem::exists(dir.file("new.alx")));
  CliRun added = runCli(dir.path(), {"--file", "new.alx", "import-vcard", "contacts.vcf", "--yes"});
  EXPECT_EQ(added.exitStatus, 0) << added.err;
  EXPECT_NE(added.out.find("3 contacts added to new.alx"), std::string::npos) << added.out;
  CliRun stats = runCli(dir.path(), {"--file", "new.alx", "stats"});
  EXPECT_EQ(stats.out, "contacts: 3\ntodos: 0\n");
  const std::string saved = readFile(dir.file("new.alx"));
  CliRun again = runCli(dir.path(), {"--file", "new.alx", "import-vcard", "contacts.vcf", "--yes"});
  EXPECT_EQ(again.exitStatus, 0) << again.err;
  EXPECT_NE(again.out.find("3 contacts are already held"), std::string::npos) << again.out;
  EXPECT_EQ(readFile(dir.file("new.alx")), saved);

  CliRun misplaced = runCli(dir.path(), {"export-vcard", "--yes"});
  EXPECT_EQ(misplaced.exitStatus, 2);
  CliRun missing = runCli(dir.path(), {"import-vcard", "nothing.vcf"});
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
}

// What the preview promises, --yes does: a street with a line break (as
// webmail writes it) and 8-bit text without a charset (as old Greek phones
// write it) come in with the other cards, and the preview is UTF-8.
TEST(Cli, ImportDoesWhatItsPreviewPromisedForCardsThatFieldsHoldOnlyChanged) {
  TempDir dir;
  std::string file;
  for (int i = 1; i <= 72; ++i) {
    file += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Person;N" + std::to_string(i) +
            ";;;\r\nTEL:" + std::to_string(2100000000 + i) + "\r\nEND:VCARD\r\n";
  }
  file +=
      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nADR;TYPE=home:;;1 Main St\\nFlat 3;;;;\r\n"
      "END:VCARD\r\n";
  file +=
      "BEGIN:VCARD\r\nVERSION:2.1\r\nN:\xC9\xF9\xDC\xED\xED\xEF\xF5;\xC5\xEB\xDD\xED\xE7\r\n"
      "TEL;CELL:6900000000\r\nEND:VCARD\r\n";
  writeFile(dir.file("in.vcf"), file);
  CliRun preview = runCli(dir.path(), {"--file", "new.alx", "import-vcard", "in.vcf"});
  EXPECT_EQ(preview.exitStatus, 0) << preview.err;
  EXPECT_NE(preview.out.find("74 contacts would be added"), std::string::npos) << preview.out;
  EXPECT_NE(preview.out.find("\"1 Main St Flat 3\""), std::string::npos) << preview.out;
  EXPECT_NE(preview.out.find("read as code page 1253"), std::string::npos) << preview.out;
  EXPECT_NE(cp1253::fromUtf8(preview.out).offending, char32_t{0xFFFD}) << "not UTF-8";
  CliRun added = runCli(dir.path(), {"--file", "new.alx", "import-vcard", "in.vcf", "--yes"});
  EXPECT_EQ(added.exitStatus, 0) << added.out << added.err;
  EXPECT_NE(added.out.find("74 contacts added to new.alx"), std::string::npos) << added.out;
  const std::string saved = readFile(dir.file("new.alx"));
  EXPECT_NE(saved.find("1 Main St Flat 3"), std::string::npos);
  EXPECT_NE(saved.find("\xC9\xF9\xDC\xED\xED\xEF\xF5"), std::string::npos);
}

// While another program holds the data file's lock, every command that
// writes waits briefly and fails with exit 1, writing nothing; commands
// that only read go on.
TEST(Cli, WritingCommandsFailWhileTheDataFileIsLockedAndReadingOnesDoNot) {
  TempDir dir;
  writeFile(dir.file("info.alx"), readFixture("unsaved.alx"));
  writeFile(dir.file("in.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nN:New;One;;;\r\nEND:VCARD\r\n");
  const std::string before = readFile(dir.file("info.alx"));
  DataFileLock window;
  ASSERT_TRUE(window.tryLock(dir.file("info.alx")).ok());
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"save"},
                                             {"backup"},
                                             {"export-csv"},
                                             {"export-vcard"},
                                             {"import-vcard", "in.vcf", "--yes"}}) {
    SCOPED_TRACE(args[0]);
    CliRun run = runCli(dir.path(), args);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(
        run.err.find("already open on \"info.alx\" (process " + std::to_string(::getpid()) + ")"),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Nothing was written"), std::string::npos) << run.err;
  }
  EXPECT_EQ(readFile(dir.file("info.alx")), before);
  EXPECT_EQ(dir.names(), names({"in.vcf", "info.alx", "info.alx.lock"}));
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"stats"}, {"check"}, {"import-vcard", "in.vcf"}}) {
    CliRun run = runCli(dir.path(), args);
    EXPECT_EQ(run.exitStatus, 0) << args[0] << ": " << run.err;
  }
  window.unlock();
  CliRun run = runCli(dir.path(), {"save"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
}

// A holder killed with SIGKILL never unlocks; the kernel does, and the next
// program takes the lock at once (the lock file it left stays harmless).
TEST(Cli, ALockLeftByAKilledProgramIsTakenOverAtOnce) {
  TempDir dir;
  writeFile(dir.file("info.alx"), readFixture("unsaved.alx"));
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataFileLock lock;
    char ok = lock.tryLock(dir.file("info.alx")).ok() ? '1' : '0';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(ok, '1');
  DataFileLock second;
  LockResult held = second.tryLock(dir.file("info.alx"));
  EXPECT_EQ(held.outcome, LockOutcome::held);
  EXPECT_EQ(held.holderPid, child);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.file("info.alx.lock")));
  EXPECT_TRUE(second.tryLock(dir.file("info.alx")).ok());
  second.unlock();
  CliRun run = runCli(dir.path(), {"save"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(dir.names(), names({"info.alx"}));
}

TEST(Cli, LockWaitingTakesTheLockOnceTheHolderLetsGo) {
  TempDir dir;
  DataFileLock first;
  ASSERT_TRUE(first.tryLock(dir.file("info.alx")).ok());
  DataFileLock second;
  EXPECT_EQ(second.lockWaiting(dir.file("info.alx"), 50).outcome, LockOutcome::held);
  std::thread release([&first] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    first.unlock();
  });
  EXPECT_TRUE(second.lockWaiting(dir.file("info.alx"), 5000).ok());
  release.join();
}

TEST(Cli, DoublesListsLikelyPairsAndMergeWritesOnlyWithYes) {
  TempDir dir;
  auto store = newStore();
  auto put = [&](int slot, const char* last, const char* first, const char* phone,
                 const char* stamp) {
    store->contacts.setField(slot, 1, cp1253::fromUtf8(last).bytes);
    store->contacts.setField(slot, 2, cp1253::fromUtf8(first).bytes);
    store->contacts.setField(slot, 6, phone);
    store->contacts.setField(slot, 20, stamp);
  };
  put(1, "Papadopoulos", "Giorgos", "+30 210 123 4567", "01/01/2020 10:00:00");
  put(2, "Roe", "Ann", "", "01/01/2020 10:00:01");
  put(3, "Παπαδόπουλος", "Γιώργος", "2101234567", "01/01/2021 10:00:00");
  store->contacts.setField(3, 9, "giorgos@example.gr");
  store->contactCount = 3;
  fillMissingChecksums(*store);
  ASSERT_TRUE(writeDataFile(dir.file("info.alx"), *store).ok());
  const std::string before = readFile(dir.file("info.alx"));

  CliRun run = runCli(dir.path(), {"doubles"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out,
            "1 3  Papadopoulos Giorgos / Παπαδόπουλος Γιώργος: the same telephone (+30 210 123 "
            "4567); the same name in Greek and Latin letters\n"
            "1 likely double\n");

  run = runCli(dir.path(), {"merge", "1", "3"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("3 is kept"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Nothing was written; --yes merges them."), std::string::npos);
  EXPECT_EQ(readFile(dir.file("info.alx")), before);

  for (const std::vector<std::string>& wrong : {std::vector<std::string>{"merge", "1", "1"},
                                                {"merge", "1", "9"},
                                                {"merge", "x", "2"},
                                                {"doubles", "--keep-first"}}) {
    run = runCli(dir.path(), wrong);
    EXPECT_EQ(run.exitStatus, 2) << wrong[1];
    EXPECT_EQ(readFile(dir.file("info.alx")), before);
  }

  run = runCli(dir.path(), {"merge", "1", "3", "--keep-first", "--yes"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  auto merged = newStore();
  ASSERT_EQ(loadDataFile(dir.file("info.alx"), *merged).outcome, LoadOutcome::loaded);
  ASSERT_EQ(merged->contactCount, 2);
  // Sorted by last name: the Latin name first; the other's e-mail kept.
  EXPECT_EQ(merged->contacts.field(1, 1), "Papadopoulos");
  EXPECT_EQ(merged->contacts.field(1, 6), "+30 210 123 4567");
  EXPECT_EQ(merged->contacts.field(1, 9), "giorgos@example.gr");
  EXPECT_EQ(merged->contacts.field(1, 20), "01/01/2020 10:00:00");
  EXPECT_EQ(merged->contacts.field(2, 1), "Roe");
  EXPECT_EQ(runCli(dir.path(), {"doubles"}).out, "0 likely doubles\n");
}

TEST(Cli, MonthPrintsTheGridFromMondayAndTheDaysItems) {
  TempDir dir;
  auto store = newStore();
  store->contacts.setField(1, 1, "Doe");
  store->contacts.setField(1, 2, "Jane");
  store->contacts.setField(1, 10, "29");
  store->contacts.setField(1, 11, "2");
  store->contacts.setField(1, 12, "1984");
  store->contactCount = 1;
  store->todos.setField(1, 1, "31");
  store->todos.setField(1, 2, "2");
  store->todos.setField(1, 3, "2027");
  store->todos.setField(1, 4, "9");
  store->todos.setField(1, 5, "5");
  store->todos.setField(1, 6, "Payment");
  store->todos.setField(1, 7, "rent");
  store->todoCount = 1;
  ASSERT_TRUE(writeDataFile(dir.file("info.alx"), *store).ok());

  CliRun run = runCli(dir.path(), {"--today", "2027-02-20", "month", "2027-02"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out,
            "       February 2027\n"
            "Mo  Tu  We  Th  Fr  Sa  Su\n"
            " 1*  2   3   4   5   6   7\n"
            " 8   9  10  11  12  13  14\n"
            "15  16  17  18  19  20< 21\n"
            "22  23  24  25  26  27  28*\n"
            "\n"
            " 1 Mon   To-do (its date 31/2/2027 is not a date) 9:05 Payment: rent\n"
            "\n"
            "28 Sun   Birthday: Doe Jane, 43 years\n");

  // Clean Monday 2027 is 15 March: a holiday, marked "!".
  run = runCli(dir.path(), {"--today", "2027-02-20", "month", "2027-03"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.out.find("15!"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("15 Mon   Holiday: Clean Monday (Καθαρά Δευτέρα)"), std::string::npos);

  for (const char* wrong : {"2027-13", "2027-2", "March", "2027-02-01"}) {
    run = runCli(dir.path(), {"month", wrong});
    EXPECT_EQ(run.exitStatus, 2) << wrong;
    EXPECT_NE(run.err.find("month takes a month as YYYY-MM"), std::string::npos) << wrong;
  }
}

TEST(Cli, DataFileStampTellsAnyChangeOfTheFile) {
  TempDir dir;
  const std::string path = dir.file("info.alx");
  EXPECT_FALSE(DataFileStamp::of(path).exists);
  writeFile(path, "01[    1 1]A\r\n");
  DataFileStamp seen = DataFileStamp::of(path);
  EXPECT_TRUE(seen.exists);
  EXPECT_EQ(DataFileStamp::of(path), seen);
  writeFile(path, "01[    1 1]AB\r\n");  // in place, another size
  EXPECT_NE(DataFileStamp::of(path), seen);
  seen = DataFileStamp::of(path);
  writeFile(dir.file("other"), "01[    1 1]AC\r\n");  // replaced, the same size
  ASSERT_EQ(::rename(dir.file("other").c_str(), path.c_str()), 0);
  EXPECT_NE(DataFileStamp::of(path), seen);
}

}  // namespace
}  // namespace almanox
