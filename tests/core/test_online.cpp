// The online services' rules: the URL encoding of the contact script's
// parameters, the "?ts=" timestamp, the contact query, the version check, the
// updater's file names and published digest, and where the settings come
// from.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "online/dav_settings.h"
#include "online/online_settings.h"
#include "online/online_texts.h"
#include "store/cp1253.h"
#include "support.h"

namespace almanox {
namespace {

using test::TempDir;
using test::writeFile;

// The inverse of the encoding, written the plain way, so that every byte's
// round trip is checked and not only the listed cases.
std::string urlDecode(const std::string& encoded) {
  std::string out;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == '+') {
      out += ' ';
    } else if (encoded[i] == '%' && i + 2 < encoded.size()) {
      out += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += encoded[i];
    }
  }
  return out;
}

TEST(UrlEncode, Cases) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"Hello world", "Hello+world"},
      {"a,b", "a%2cb"},
      {"name@example.org", "name@example.org"},
      {"!$'()*-._", "!$'()*-._"},
      {"AZaz09", "AZaz09"},
      {"~&=+?/#%:;", "%7e%26%3d%2b%3f%2f%23%25%3a%3b"},
      {"\r\n", "%0d%0a"},
      {std::string("\0x", 2), "%00x"},
      {"\xC1\xE8\xDE\xED\xE1", "%c1%e8%de%ed%e1"},  // "Αθήνα" in code page 1253
      {"\xFF", "%ff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(urlEncode(c.in), c.out);
  }
}

TEST(UrlEncode, EveryByteComesBackAndOnlySafeCharactersGoOut) {
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  const std::string encoded = urlEncode(everyByte);
  EXPECT_EQ(urlDecode(encoded), everyByte);
  for (char c : encoded) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') ||
                         std::string("!$'()*-.@_+%").find(c) != std::string::npos;
    EXPECT_TRUE(allowed) << "'" << c << "'";
  }
  // Hex digits are lower case: no capital letter follows a "%".
  for (std::size_t at = encoded.find('%'); at != std::string::npos;
       at = encoded.find('%', at + 1)) {
    EXPECT_FALSE(std::isupper(static_cast<unsigned char>(encoded[at + 1])) ||
                 std::isupper(static_cast<unsigned char>(encoded[at + 2])))
        << encoded.substr(at, 3);
  }
}

TEST(Timestamp, ReplacesTheFirstMarkWithTheSecondsGiven) {
  const std::string url = "http://h/downloads/almanox/version.txt?ts=<timestamp>";
  EXPECT_EQ(replaceTimestamp(url, 1 * 3600 + 0 * 60 + 5),
            "http://h/downloads/almanox/version.txt?ts=3605");
  EXPECT_EQ(replaceTimestamp(url, 0), "http://h/downloads/almanox/version.txt?ts=0");
  EXPECT_EQ(replaceTimestamp(url, 86399), "http://h/downloads/almanox/version.txt?ts=86399");
  EXPECT_EQ(replaceTimestamp("http://h/a?x=1", 3605), "http://h/a?x=1");
  EXPECT_EQ(replaceTimestamp("<timestamp>/<timestamp>", 7), "7/<timestamp>");
}

TEST(OnlineTexts, FourUrlsOnTheSite) {
  const OnlineTexts texts = makeOnlineTexts("https://127.0.0.1:8443");
  EXPECT_EQ(texts.newsUrl, "https://127.0.0.1:8443/downloads/almanox/almanox.txt?ts=<timestamp>");
  EXPECT_EQ(texts.contactTextUrl,
            "https://127.0.0.1:8443/downloads/almanox/contactus.txt?ts=<timestamp>");
  EXPECT_EQ(texts.updaterUrl,
            "https://127.0.0.1:8443/downloads/almanox/AlmanoxUpdate.exe?ts=<timestamp>");
  EXPECT_EQ(texts.versionUrl,
            "https://127.0.0.1:8443/downloads/almanox/version.txt?ts=<timestamp>");
  EXPECT_EQ(texts.appName, "Almanox");
  EXPECT_EQ(texts.edition, "freeware");
  EXPECT_EQ(texts.version, "3.31");
  EXPECT_EQ(texts.fifthText, "");
}

TEST(ContactQuery, SixEncodedParametersInOrder) {
  const OnlineTexts texts = makeOnlineTexts("http://127.0.0.1:8080");
  EXPECT_EQ(
      contactQueryUrl("http://127.0.0.1:8080", texts, "Comment", "Hello, world", "me@example.org"),
      "http://127.0.0.1:8080/controlcenter/contact_veltrosoft.php?application=Almanox"
      "&version=3.31&type=Comment&content=Hello%2c+world&email=me@example.org"
      "&appcode=freeware");
  const std::string greek = cp1253::fromUtf8("Καλημέρα & χαίρετε").bytes;
  EXPECT_EQ(contactQueryUrl("http://h", texts, "UpdateError", greek, "Updater missing"),
            "http://h/controlcenter/contact_veltrosoft.php?application=Almanox&version=3.31"
            "&type=UpdateError&content=%ca%e1%eb%e7%ec%dd%f1%e1+%26+%f7%e1%df%f1%e5%f4%e5"
            "&email=Updater+missing&appcode=freeware");
}

TEST(VersionCheck, AnyOtherPublishedVersionOffersTheUpdate) {
  const struct {
    const char* published;
    bool offered;
  } cases[] = {
      {"3.31", false}, {"3.31\r\n", false}, {" 3.31\n", false}, {"3.32", true}, {"", true},
      {"\r\n", true},  {"3.310", true},     {"v3.31", true},    {"3.3", true},  {"3.31 beta", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.published);
    EXPECT_EQ(updateOffered(c.published), c.offered);
  }
  EXPECT_EQ(publishedVersion("  4.0\r\n"), "4.0");
}

TEST(Updater, FileNamesAndDigestAddress) {
  EXPECT_EQ(updaterFileName("http://h/downloads/almanox/AlmanoxUpdate.exe?ts=<timestamp>"),
            "AlmanoxUpdate.exe");
  EXPECT_EQ(updaterFileName("https://h:8443/a/b/update.run"), "update.run");
  EXPECT_EQ(updaterFileName("http://h:8080/"), "");
  EXPECT_EQ(updaterFileName("http://h:8080"), "");
  EXPECT_EQ(updaterFileName("http://h/a/..?ts=1"), "");
  EXPECT_EQ(updaterFileName("http://h/a/b\\c.exe"), "");

  EXPECT_EQ(updaterBackupName("AlmanoxUpdate.exe"), "AlmanoxUpdate.BAK");
  EXPECT_EQ(updaterBackupName("a.b.exe"), "a.b.BAK");
  EXPECT_EQ(updaterBackupName("updater"), "updater.BAK");
  EXPECT_EQ(updaterBackupName(".updater"), ".updater.BAK");

  EXPECT_EQ(digestUrl("http://h/d/AlmanoxUpdate.exe?ts=<timestamp>"),
            "http://h/d/AlmanoxUpdate.exe.sha256?ts=<timestamp>");
  EXPECT_EQ(digestUrl("http://h/d/AlmanoxUpdate.exe"), "http://h/d/AlmanoxUpdate.exe.sha256");
}

TEST(Updater, PublishedDigest) {
  const std::string hex = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
  std::string upper = hex;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(parseSha256(hex), hex);
  EXPECT_EQ(parseSha256(hex + "\n"), hex);
  EXPECT_EQ(parseSha256(upper), hex);
  EXPECT_EQ(parseSha256(hex + "  AlmanoxUpdate.exe\n"), hex);
  EXPECT_EQ(parseSha256("\r\n" + hex + " *AlmanoxUpdate.exe"), hex);
  EXPECT_EQ(parseSha256(""), std::nullopt);
  EXPECT_EQ(parseSha256(hex.substr(1)), std::nullopt);
  EXPECT_EQ(parseSha256(hex + "0"), std::nullopt);
  EXPECT_EQ(parseSha256("g" + hex.substr(1)), std::nullopt);
  EXPECT_EQ(parseSha256("<html>404 Not Found</html>"), std::nullopt);
}

// --- Settings ----------------------------------------------------------------

EnvLookup fakeEnvironment(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

std::string allProblems(const OnlineSettings& settings) {
  std::string text;
  for (const std::string& problem : settings.problems) text += problem + "\n";
  return text;
}

TEST(Settings, SiteAddresses) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"http://www.almanox.example", "http://www.almanox.example"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
      {"HTTPS://Mirror.Example:443/almanox//", "https://Mirror.Example:443/almanox"},
      {"http://[::1]:8080", "http://[::1]:8080"},
      {" http://h \n", "http://h"},
      {"ftp://h", ""},
      {"http://", ""},
      {"http://:8080", ""},
      {"http://h:", ""},
      {"http://h:0", ""},
      {"http://h:65536", ""},
      {"http://h:80x", ""},
      {"http://user:secret@h", ""},
      {"http://h/a?b", ""},
      {"http://h/a#b", ""},
      {"http://h/a b", ""},
      {"http://h h", ""},
      {"http://a..b", ""},
      {"http://.a", ""},
      {"http://-a.b", ""},
      {"http://a-.b", ""},
      {"http://almanox.example./", "http://almanox.example."},
      {"http://my-host_1.example:8080", "http://my-host_1.example:8080"},
      {"www.almanox.example", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(normalizedSite(c.in), c.out);
  }
}

TEST(Settings, TimeLimitInSeconds) {
  EXPECT_EQ(parseTimeoutMs("15"), 15000);
  EXPECT_EQ(parseTimeoutMs("0.5"), 500);
  EXPECT_EQ(parseTimeoutMs(" 2.25 "), 2250);
  EXPECT_EQ(parseTimeoutMs("3600"), 3600000);
  for (const char* bad : {"", "0", "0.0", "3601", "-1", "1.", ".5", "1e3", "15s", "99999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(parseTimeoutMs(bad), std::nullopt);
  }
}

TEST(Settings, FileLines) {
  const SettingsFile file = parseSettingsFile(
      "# comment\r\n\r\n  ALMANOX_SITE = http://h:1 \r\nALMANOX_CONTACT_USER=ad=min\n"
      "hunter2-without-a-name\n=also nameless\nALMANOX_CONTACT_USER=second\nEMPTY=",
      "almanox.conf");
  EXPECT_EQ(file.values, (std::map<std::string, std::string>{{"ALMANOX_SITE", "http://h:1"},
                                                             {"ALMANOX_CONTACT_USER", "second"},
                                                             {"EMPTY", ""}}));
  ASSERT_EQ(file.problems.size(), 2u);
  EXPECT_NE(file.problems[0].find("Line 5 of the settings file almanox.conf"), std::string::npos);
  EXPECT_NE(file.problems[1].find("Line 6"), std::string::npos);
  // A line that may be a password with its name missing is not repeated.
  for (const std::string& problem : file.problems) {
    EXPECT_EQ(problem.find("hunter2"), std::string::npos) << problem;
  }
}

TEST(Settings, EnvironmentThenFileThenDefault) {
  SettingsFile file;
  file.name = "almanox.conf";
  file.values = {{"ALMANOX_SITE", "http://file.example"},
                 {"ALMANOX_CONTACT_USER", "fileuser"},
                 {"ALMANOX_CONTACT_PASSWORD", "filepass"},
                 {"ALMANOX_HTTP_TIMEOUT", "2"}};

  OnlineSettings fromFile = resolveSettings(fakeEnvironment({}), file);
  EXPECT_EQ(fromFile.site, "http://file.example");
  EXPECT_EQ(fromFile.contactUser, "fileuser");
  EXPECT_EQ(fromFile.contactPassword, "filepass");
  EXPECT_EQ(fromFile.timeoutMs, 2000);
  EXPECT_EQ(fromFile.updateDir, "");
  EXPECT_TRUE(fromFile.problems.empty()) << allProblems(fromFile);

  // The environment wins; an empty variable counts as not set.
  OnlineSettings fromEnv =
      resolveSettings(fakeEnvironment({{"ALMANOX_SITE", "http://127.0.0.1:9/"},
                                       {"ALMANOX_CONTACT_USER", ""},
                                       {"ALMANOX_CONTACT_PASSWORD", "πάσσγουορντ"},
                                       {"ALMANOX_HTTP_TIMEOUT", "0.25"},
                                       {"ALMANOX_UPDATE_DIR", "/tmp/updates"}}),
                      file);
  EXPECT_EQ(fromEnv.site, "http://127.0.0.1:9");
  EXPECT_EQ(fromEnv.contactUser, "fileuser");
  EXPECT_EQ(fromEnv.contactPassword, "πάσσγουορντ");
  EXPECT_EQ(fromEnv.timeoutMs, 250);
  EXPECT_EQ(fromEnv.updateDir, "/tmp/updates");

  // Neither: the default site, no login, 15 s.
  OnlineSettings defaults = resolveSettings(fakeEnvironment({}), SettingsFile{});
  EXPECT_EQ(defaults.site, "https://www.almanox.example");
  EXPECT_EQ(defaults.contactUser, "");
  EXPECT_EQ(defaults.contactPassword, "");
  EXPECT_EQ(defaults.timeoutMs, 15000);
  EXPECT_TRUE(defaults.problems.empty()) << allProblems(defaults);
}

TEST(Settings, UnusableValuesAreReportedNeverWithAPassword) {
  SettingsFile file;
  file.name = "almanox.conf";
  file.values = {{"ALMANOX_CONTACT_PASSWORD", "s3cr3t-pass"}, {"ALMANOX_PASWORD", "typo"}};

  OnlineSettings badSite = resolveSettings(
      fakeEnvironment({{"ALMANOX_SITE", "www.almanox.example"}, {"ALMANOX_HTTP_TIMEOUT", "soon"}}),
      file);
  EXPECT_EQ(badSite.site, "");  // the online services are off
  EXPECT_EQ(badSite.timeoutMs, 15000);
  const std::string problems = allProblems(badSite);
  EXPECT_NE(problems.find("ALMANOX_SITE from the environment (\"www.almanox.example\")"),
            std::string::npos)
      << problems;
  EXPECT_NE(problems.find("ALMANOX_HTTP_TIMEOUT from the environment (\"soon\")"),
            std::string::npos)
      << problems;
  EXPECT_NE(problems.find("ALMANOX_PASWORD in the settings file almanox.conf is not a setting"),
            std::string::npos)
      << problems;
  EXPECT_EQ(problems.find("s3cr3t-pass"), std::string::npos);

  // A site that carries a login is refused without repeating it.
  OnlineSettings withLogin =
      resolveSettings(fakeEnvironment({{"ALMANOX_SITE", "http://admin:s3cr3t-pass@h"}}), file);
  EXPECT_EQ(withLogin.site, "");
  EXPECT_EQ(allProblems(withLogin).find("s3cr3t-pass"), std::string::npos);
  EXPECT_NE(allProblems(withLogin).find("user name or password"), std::string::npos);
}

TEST(Settings, FileBesideTheProgramOrNamedByTheEnvironment) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("bin").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(dir.file("share").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(dir.file("share/almanox").c_str(), 0700), 0);
  writeFile(dir.file("share/almanox/almanox.conf"),
            "ALMANOX_SITE=http://installed.example\nALMANOX_CONTACT_USER=installed\n");
  writeFile(dir.file("other.conf"), "ALMANOX_SITE=http://other.example:81\n");
  const std::string programDir = dir.file("bin");

  EXPECT_EQ(settingsFilePath(fakeEnvironment({}), programDir),
            dir.file("share/almanox/almanox.conf"));
  OnlineSettings installed = loadSettings(fakeEnvironment({}), programDir);
  EXPECT_EQ(installed.site, "http://installed.example");
  EXPECT_EQ(installed.contactUser, "installed");
  EXPECT_TRUE(installed.problems.empty()) << allProblems(installed);

  OnlineSettings named = loadSettings(
      fakeEnvironment({{"ALMANOX_SETTINGS_FILE", dir.file("other.conf")}}), programDir);
  EXPECT_EQ(named.site, "http://other.example:81");
  EXPECT_EQ(named.contactUser, "");
  EXPECT_TRUE(named.problems.empty()) << allProblems(named);

  // No installed file is nothing to complain about; a named file that is not
  // there, or that cannot be read, is.
  OnlineSettings none = loadSettings(fakeEnvironment({}), dir.file("share/almanox"));
  EXPECT_EQ(none.site, "https://www.almanox.example");
  EXPECT_TRUE(none.problems.empty()) << allProblems(none);
  for (const std::string& path : {dir.file("missing.conf"), dir.file("share")}) {
    SCOPED_TRACE(path);
    OnlineSettings unreadable =
        loadSettings(fakeEnvironment({{"ALMANOX_SETTINGS_FILE", path}}), programDir);
    EXPECT_EQ(unreadable.site, "https://www.almanox.example");
    ASSERT_EQ(unreadable.problems.size(), 1u);
    EXPECT_NE(unreadable.problems[0].find("The settings file " + path + " could not be read"),
              std::string::npos)
        << unreadable.problems[0];
  }
}

TEST(Settings, EnvironmentThenTheUsersFileThenTheShippedDefaults) {
  TempDir dir;
  writeFile(dir.file("shipped.conf"),
            "ALMANOX_SITE=http://shipped.example\nALMANOX_CONTACT_USER=shipped\n"
            "ALMANOX_DAV_URL=https://shipped.example/dav\nALMANOX_DAV_USER=shipped\n"
            "ALMANOX_HTTP_TIMEOUT=30\n");
  ASSERT_EQ(::mkdir(dir.file("config").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(dir.file("config/almanox").c_str(), 0700), 0);
  const std::string user = dir.file("config/almanox/almanox.conf");
  writeFile(user,
            "ALMANOX_CONTACT_USER=mine\nALMANOX_DAV_URL=https://mine.example/dav\n"
            "ALMANOX_DAV_USER=\nALMANOX_HTTP_TIMEOUT=soon\n");
  std::map<std::string, std::string> env = {{"ALMANOX_SETTINGS_FILE", dir.file("shipped.conf")},
                                            {"XDG_CONFIG_HOME", dir.file("config")},
                                            {"ALMANOX_DAV_USER", "fromenv"}};
  EXPECT_EQ(userSettingsFilePath(fakeEnvironment(env)), user);

  const OnlineSettings online = loadSettings(fakeEnvironment(env), dir.file("bin"));
  EXPECT_EQ(online.site, "http://shipped.example");  // only the shipped file has it
  EXPECT_EQ(online.contactUser, "mine");             // the user's over the shipped
  EXPECT_EQ(online.timeoutMs, kDefaultTimeoutMs);    // the user's, and not a number
  ASSERT_EQ(online.problems.size(), 1u);
  EXPECT_NE(online.problems[0].find("the settings file " + user), std::string::npos)
      << online.problems[0];

  const DavSettings dav = loadDavSettings(fakeEnvironment(env), dir.file("bin"));
  EXPECT_EQ(dav.url, "https://mine.example/dav");
  EXPECT_EQ(dav.urlFrom, "the settings file " + user);
  EXPECT_EQ(dav.user, "fromenv");  // the environment over both files
  EXPECT_EQ(dav.userFrom, "the environment");
  EXPECT_EQ(dav.file, user);  // where the dialog saves

  // An empty value in the user's file leaves the shipped one.
  env.erase("ALMANOX_DAV_USER");
  EXPECT_EQ(loadDavSettings(fakeEnvironment(env), dir.file("bin")).user, "shipped");

  // Without XDG_CONFIG_HOME (or with a relative one) the file is in
  // ~/.config; with neither it and HOME there is none, and nothing is saved.
  EXPECT_EQ(userSettingsFilePath(fakeEnvironment({{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/h"}})),
            "/h/.config/almanox/almanox.conf");
  EXPECT_EQ(userSettingsFilePath(fakeEnvironment({})), "");
  EXPECT_FALSE(saveDavSettings("", "https://x.example", "u", "p").ok());
}

TEST(Settings, ShippedFileInTheBuildTree) {
  // The copy the build makes for the program in app/, where it looks from
  // its own directory; the values the program ships with, and a login.
  const OnlineSettings shipped =
      loadSettings(fakeEnvironment({}), std::string(ALMANOX_BUILD_TREE) + "/app");
  EXPECT_TRUE(shipped.problems.empty()) << allProblems(shipped);
  EXPECT_EQ(shipped.site, "https://www.almanox.example");
  EXPECT_EQ(shipped.contactUser, "admin");
  EXPECT_FALSE(shipped.contactPassword.empty());
  EXPECT_EQ(shipped.timeoutMs, 15000);
}

}  // namespace
}  // namespace almanox
