// What a desktop expects of the programs besides their windows: --version
// and --help that print and end before any window, the manual page of
// almanox-cli that says what its --help says, the bash completion, the menu
// entry and the AppStream metadata (checked by Debian's own validators), and
// all of it where cmake --install puts it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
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

TEST(DesktopMetadata, TheWindowProgramsManualPageNamesEveryOptionOfItsHelp) {
  if (!haveGui()) GTEST_SKIP() << "built without the windows";
  const std::string page = kSource + "/app/almanox.1";
  // -ww: every warning of groff, on standard error, fails the test.
  Ran warnings = run("groff -man -Tascii -ww -z " + quoted(page) + " 2>&1");
  EXPECT_EQ(warnings.status, 0);
  EXPECT_EQ(warnings.out, "");
  Ran rendered = run("groff -man -Tascii -P-cbou " + quoted(page) + " 2>/dev/null");
  ASSERT_EQ(rendered.status, 0);
  const std::string man = simplified(rendered.out);
  EXPECT_NE(man.find("Portable Almanox 3.31"), std::string::npos) << man.substr(0, 200);
  Ran help = run("env -u DISPLAY " + quoted(kProgram) + " --help");
  ASSERT_EQ(help.status, 0);
  int options = 0;
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  -", 0) != 0) continue;
    std::istringstream words(line);
    for (std::string word; words >> word && word[0] == '-';) {
      if (word.back() == ',') word.pop_back();
      ++options;
      EXPECT_NE(man.find(word), std::string::npos) << "not in almanox.1: " << word;
    }
  }
  EXPECT_GE(options, 4);
  for (const char* section : {"OPTIONS", "FILES", "ENVIRONMENT", "info.alx", "XDG_CONFIG_HOME",
                              "ALMANOX_LANGUAGE", "~/.local/share/almanox"}) {
    EXPECT_NE(man.find(section), std::string::npos) << section;
  }
}

TEST(DesktopMetadata, BashCompletesTheCommandsAndOptions) {
  const std::string script = kBuild + "/completion/almanox-cli";
  ASSERT_TRUE(std::filesystem::exists(script));
  TempDir dir;
  test::writeFile(dir.file("info.alx"), "");
  // What bash offers for a command line so far, the last word being completed.
  auto complete = [&](const std::string& words) {
    const bool trailing = words.back() == ' ';
    const std::string command =
        "cd " + quoted(dir.path()) + " && bash -c " +
        quoted("source \"$0\"; read -ra COMP_WORDS <<< \"$1\"; " +
               std::string(trailing ? "COMP_WORDS+=(\"\"); " : "") +
               "COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _almanox_cli; echo \"${COMPREPLY[*]}\"") +
        " " + quoted(script) + " " + quoted(words);
    Ran ran = run(command);
    EXPECT_EQ(ran.status, 0) << words;
    return ran.out;
  };
  struct Case {
    const char* words;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"almanox-cli pr", "print-contacts print-todos print-month"},
      {"almanox-cli ex", "export-csv export-vcard export-ics"},
      {"almanox-cli --ve", "--version"},
      {"almanox-cli --today 2026-12-24 ba", "backup"},
      {"almanox-cli --file inf", "info.alx"},
      {"almanox-cli print-todos inf", "info.alx"},
      {"almanox-cli export-csv --r", "--rfc4180"},
      {"almanox-cli export-csv --rfc4180 inf", "info.alx"},
      {"almanox-cli import-vcard info.alx --", "--yes"},
      {"almanox-cli --file info.alx sync --", "--allow-empty --restart"},
      {"almanox-cli merge 1 2 --keep", "--keep-first --keep-second"},
      {"almanox-cli sync inf", ""},
      {"almanox-cli stats st", ""},
      {"almanox-cli --today ", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(complete(c.words), std::string(c.expected) + "\n") << c.words;
  }

  // Every command and option the help names is offered, and once: the
  // commands at the start, the options before the command, and each
  // command's own options after it.
  Ran help = run(quoted(ALMANOX_CLI_PATH) + " --help");
  ASSERT_EQ(help.status, 0);
  std::vector<std::string> commands, options;
  std::vector<std::pair<std::string, std::string>> commandOptions;
  std::string section;
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] != ' ' && line.back() == ':') section = line;
    if (line.rfind("  ", 0) != 0 || line.size() < 3 || line[2] == ' ') continue;
    std::istringstream words(line.substr(0, line.find("  ", 2)));
    std::string first;
    words >> first;
    if (section == "options:") {
      for (std::string word = first;;) {
        if (word.back() == ',') word.pop_back();
        options.push_back(word);
        if (!(words >> word) || word[0] != '-') break;
      }
    } else if (section.rfind("commands", 0) == 0) {
      if (std::find(commands.begin(), commands.end(), first) == commands.end()) {
        commands.push_back(first);
      }
      for (std::string word; words >> word;) {
        std::string name;
        for (char ch : word + "|") {
          if (ch == '[' || ch == ']') continue;
          if (ch == '|') {
            if (name.rfind("--", 0) == 0) commandOptions.emplace_back(first, name);
            name.clear();
          } else {
            name += ch;
          }
        }
      }
    }
  }
  ASSERT_GE(commands.size(), 20u);
  ASSERT_GE(commandOptions.size(), 6u);
  auto offered = [&](const std::string& words) {
    std::istringstream out(complete(words));
    std::vector<std::string> all;
    for (std::string word; out >> word;) all.push_back(word);
    return all;
  };
  auto onceEach = [](const std::vector<std::string>& got, const std::vector<std::string>& want,
                     const std::string& what) {
    EXPECT_EQ(got.size(), want.size()) << what;
    for (const std::string& word : want) {
      EXPECT_EQ(std::count(got.begin(), got.end(), word), 1) << what << ": " << word;
    }
  };
  onceEach(offered("almanox-cli "), commands, "the commands");
  onceEach(offered("almanox-cli -"), options, "the options");
  for (const std::string& command : commands) {
    std::vector<std::string> want;
    for (const auto& [name, option] : commandOptions) {
      if (name == command && std::find(want.begin(), want.end(), option) == want.end()) {
        want.push_back(option);
      }
    }
    onceEach(offered("almanox-cli " + command + " -"), want, command + "'s options");
  }
}

// Starts the window program from `cwd` with `environment` and `options`, and
// reads its working directory from /proc once it has moved there, or once it
// has said something on standard error (Qt's first words come after the
// move), or after thirty seconds (a machine with every core busy can take
// more than four to load Qt); then ends it. Without XDG_RUNTIME_DIR, Qt
// always says something, so every case ends at one of the first two.
struct Started {
  std::string cwd;
  std::string err;
};
Started startAndWatch(const TempDir& scratch, const std::string& cwd,
                      const std::string& environment, const std::string& options) {
  const std::string errFile = scratch.file("stderr.txt");
  std::filesystem::remove(errFile);
  const std::string script =
      "cd " + quoted(cwd) + " && here=$(pwd -P) || exit 1\n" +
      "env -u DISPLAY -u WAYLAND_DISPLAY -u ALMANOX_EXIT_AFTER_STARTUP -u XDG_RUNTIME_DIR " +
      environment + " QT_QPA_PLATFORM=offscreen " + quoted(kProgram) + " " + options +
      " >/dev/null 2>" + quoted(errFile) +
      " &\npid=$!\nseen=$here\nfor i in $(seq 1200); do\n  seen=$(readlink /proc/$pid/cwd)\n" +
      "  [ \"$seen\" != \"$here\" ] && break\n  [ -s " + quoted(errFile) +
      " ] && break\n  sleep 0.025\ndone\nkill $pid\nwait $pid 2>/dev/null\necho \"$seen\"\n";
  test::writeFile(scratch.file("watch.sh"), script);
  Ran ran = run("bash " + quoted(scratch.file("watch.sh")));
  Started started;
  started.cwd = ran.out.substr(0, ran.out.find('\n'));
  if (std::filesystem::exists(errFile)) started.err = test::readFile(errFile);
  return started;
}

TEST(DesktopMetadata, TheMenuEntryStartsTheProgramInTheDataFolder) {
  const std::string desktopText = test::readFile(kSource + "/app/almanox.desktop");
  EXPECT_NE(desktopText.find("\nExec=almanox --in-data-folder\n"), std::string::npos);
  if (!haveGui()) GTEST_SKIP() << "built without the windows";
  TempDir scratch;
  const std::string root = std::filesystem::canonical(scratch.path()).string();
  std::filesystem::create_directories(root + "/terminal");
  test::writeFile(root + "/a-file", "");
  struct Case {
    const char* what;
    std::string environment;
    const char* options;
    std::string expected;           // the working directory it runs in
    std::vector<std::string> made;  // folders made for it, each 0700
    const char* problem;            // on standard error, when it cannot start
  };
  const std::string home = root + "/home";
  const std::vector<Case> cases = {
      {"from a terminal", "HOME=" + home, "", root + "/terminal", {}, nullptr},
      {"XDG_DATA_HOME, missing folders made",
       "HOME=" + home + " XDG_DATA_HOME=" + root + "/xdg/share/",
       "--in-data-folder",
       root + "/xdg/share/almanox",
       {root + "/xdg", root + "/xdg/share", root + "/xdg/share/almanox"},
       nullptr},
      {"XDG_DATA_HOME unset",
       "-u XDG_DATA_HOME HOME=" + home,
       "--in-data-folder",
       home + "/.local/share/almanox",
       {home, home + "/.local", home + "/.local/share", home + "/.local/share/almanox"},
       nullptr},
      {"a relative XDG_DATA_HOME is ignored",
       "HOME=" + home + " XDG_DATA_HOME=share",
       "--in-data-folder",
       home + "/.local/share/almanox",
       {},
       nullptr},
      {"a file in the way",
       "HOME=" + home + " XDG_DATA_HOME=" + root + "/a-file",
       "--in-data-folder",
       root + "/terminal",
       {},
       "could not be made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Started started = startAndWatch(scratch, root + "/terminal", c.environment, c.options);
    EXPECT_EQ(started.cwd, c.expected) << started.err;
    for (const std::string& folder : c.made) {
      struct stat info {};
      ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
      EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    }
    if (c.problem) {
      EXPECT_NE(started.err.find(c.problem), std::string::npos) << started.err;
      EXPECT_NE(started.err.find(root + "/a-file/almanox"), std::string::npos) << started.err;
    }
  }
  // Nothing of the program landed where the terminal was.
  EXPECT_TRUE(std::filesystem::is_empty(root + "/terminal"));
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
  for (const char* file :
       {"share/metainfo/example.almanox.organiser.metainfo.xml",
        "share/applications/almanox.desktop", "share/man/man1/almanox-cli.1",
        "share/man/man1/almanox.1", "share/bash-completion/completions/almanox-cli",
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
