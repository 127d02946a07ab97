// What a desktop expects of the programs besides their windows: --version
// and --help that print and end before any window, the manual page of
// almanox-cli that says what its --help says, the bash completion, the menu
// entry and the AppStream metadata (checked by Debian's own validators), and
// all of it where cmake --install puts it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support.h"

namespace almanox {
namespace {

using test::TempDir;

const std::string kBuild = ALMANOX_BUILD_TREE;
const std::string kSource = std::string(ALMANOX_TEST_DATA) + "/../..";
const std::string kProgram = kBuild + "/app/almanox";

struct Ran {
  int status = -1;
  std::string out;
};

// Runs a shell command line; standard error is kept apart unless it asks.
Ran run(const std::string& command) {
  Ran ran;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return ran;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) ran.out.append(buffer, n);
  const int status = ::pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Blanks of any kind and number become one.
std::string simplified(const std::string& text) {
  std::istringstream words(text);
  std::string out, word;
  while (words >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

bool haveGui() { return std::filesystem::exists(kProgram); }

TEST(DesktopMetadata, VersionAndHelpPrintAndEndWithoutADisplay) {
  // No display of any kind: a window would end the program with an error.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
  Ran cli = run(noDisplay + quoted(ALMANOX_CLI_PATH) + " --version");
  EXPECT_EQ(cli.status, 0);
  EXPECT_EQ(cli.out, "almanox-cli 3.31\n");
  if (!haveGui()) GTEST_SKIP() << "built without the windows";
  Ran version = run(noDisplay + quoted(kProgram) + " --version 2>&1");
  EXPECT_EQ(version.status, 0) << version.out;
  EXPECT_EQ(version.out, "almanox 3.31\n");
  Ran help = run(noDisplay + quoted(kProgram) + " --help 2>&1");
  EXPECT_EQ(help.status, 0) << help.out;
  EXPECT_EQ(help.out.rfind("usage: almanox ", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
}

TEST(DesktopMetadata, TheManualPageSaysWhatTheHelpSays) {
  const std::string page = kBuild + "/man/almanox-cli.1";
  ASSERT_TRUE(std::filesystem::exists(page));
  Ran rendered = run("groff -man -Tascii -P-cbou " + quoted(page) + " 2>&1");
  ASSERT_EQ(rendered.status, 0) << rendered.out;
  const std::string man = simplified(rendered.out);
  Ran help = run(quoted(ALMANOX_CLI_PATH) + " --help");
  ASSERT_EQ(help.status, 0);

  // The help's pieces: the synopsis, the description, each heading and each
  // entry with its continuation lines; each must be in the page as it is.
  std::vector<std::string> pieces;
  std::string paragraph;
  int entries = 0;
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      if (!paragraph.empty()) pieces.push_back(paragraph);
      paragraph.clear();
    } else if (line.rfind("usage: ", 0) == 0) {
      pieces.push_back(line.substr(7));
    } else if (line.back() == ':' && line[0] != ' ') {
      std::string heading = line.substr(0, line.size() - 1);
      for (char& c : heading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      pieces.push_back(heading);
    } else if (line.rfind("  ", 0) == 0 && line.find_first_not_of(' ') == 2) {
      if (!paragraph.empty()) pieces.push_back(paragraph);
      paragraph = line;
      ++entries;
    } else {
      paragraph += " " + line;
    }
  }
  if (!paragraph.empty()) pieces.push_back(paragraph);
  ASSERT_GE(entries, 15);
  for (const std::string& piece : pieces) {
    EXPECT_NE(man.find(simplified(piece)), std::string::npos)
        << "not in the manual page: " << simplified(piece);
  }
  // And as many entries as the help has.
  Ran tp = run("grep -c '^\\.TP' " + quoted(page));
  EXPECT_EQ(std::stoi(tp.out), entries + 1);  // the FILES section's one
}

TEST(DesktopMetadata, BashCompletesTheCommandsAndOptions) {
  const std::string script = kBuild + "/completion/almanox-cli";
  ASSERT_TRUE(std::filesystem::exists(script));
  TempDir dir;
  test::writeFile(dir.file("info.alx"), "");
  struct Case {
    const char* words;  // the command line so far, the last word being completed
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"almanox-cli pr", "print-contacts print-todos print-month"},
      {"almanox-cli --ve", "--version"},
      {"almanox-cli --today 2026-12-24 ba", "backup"},
      {"almanox-cli --file inf", "info.alx"},
      {"almanox-cli print-todos inf", "info.alx"},
      {"almanox-cli stats st", ""},
      {"almanox-cli --today ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    const std::string words = c.words;
    const bool trailing = words.back() == ' ';
    const std::string command =
        "cd " + quoted(dir.path()) + " && bash -c " +
        quoted("source \"$0\"; read -ra COMP_WORDS <<< \"$1\"; " +
               std::string(trailing ? "COMP_WORDS+=(\"\"); " : "") +
               "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _almanox_cli; echo \"${COMPREPLY[*]}\"") +
        " " + quoted(script) + " " + quoted(words);
    Ran ran = run(command);
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.out, std::string(c.expected) + "\n");
  }
}

TEST(DesktopMetadata, TheMenuEntryAndTheMetadataAreValidAndInstalled) {
  const std::string desktop = kSource + "/app/almanox.desktop";
  const std::string metainfo = kSource + "/app/example.almanox.organiser.metainfo.xml";
  Ran entry = run("desktop-file-validate " + quoted(desktop) + " 2>&1");
  EXPECT_EQ(entry.status, 0) << entry.out;
  EXPECT_EQ(entry.out, "");
  Ran meta = run("appstreamcli validate --no-net " + quoted(metainfo) + " 2>&1");
  EXPECT_EQ(meta.status, 0) << meta.out;
  const std::string desktopText = test::readFile(desktop);
  EXPECT_NE(desktopText.find("\nName[el]="), std::string::npos);
  EXPECT_NE(desktopText.find("\nComment[el]="), std::string::npos);
  const std::string metaText = test::readFile(metainfo);
  EXPECT_NE(metaText.find("<screenshot type=\"default\">"), std::string::npos);
  EXPECT_NE(metaText.find("<release version=\"3.31\""), std::string::npos);
  if (!haveGui()) GTEST_SKIP() << "built without the windows";

  TempDir prefix;
  Ran install =
      run("cmake --install " + quoted(kBuild) + " --prefix " + quoted(prefix.path()) + " 2>&1");
  ASSERT_EQ(install.status, 0) << install.out;
  for (const char* file : {"share/metainfo/example.almanox.organiser.metainfo.xml",
                           "share/applications/almanox.desktop", "share/man/man1/almanox-cli.1",
                           "share/bash-completion/completions/almanox-cli",
                           "lib/almanox/almanox-print", "bin/almanox", "bin/almanox-cli"}) {
    EXPECT_TRUE(std::filesystem::exists(prefix.file(file))) << file;
  }
  Ran installedMeta =
      run("appstreamcli validate --no-net " +
          quoted(prefix.file("share/metainfo/example.almanox.organiser.metainfo.xml")) + " 2>&1");
  EXPECT_EQ(installedMeta.status, 0) << installedMeta.out;
  // The installed command line finds its PDF writer where it was installed.
  TempDir work;
  test::writeFile(work.file("info.alx"), test::readFixture("sample.alx"));
  Ran print = run("cd " + quoted(work.path()) + " && env -u DISPLAY -u ALMANOX_PRINT_HELPER " +
                  quoted(prefix.file("bin/almanox-cli")) + " print-contacts book.pdf 2>&1");
  EXPECT_EQ(print.status, 0) << print.out;
  EXPECT_EQ(test::readFile(work.file("book.pdf")).rfind("%PDF-", 0), 0u);
}

}  // namespace
}  // namespace almanox
