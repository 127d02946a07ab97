#pragma once

// The settings of the online services. Each one is read from the environment
// first, then from the user's own settings file (almanox/almanox.conf in
// $XDG_CONFIG_HOME, or in ~/.config), which is the only one the program ever
// writes, then from the shipped defaults installed with the program
// (share/almanox/almanox.conf beside the program's bin/ directory, or the
// file ALMANOX_SETTINGS_FILE names), else it keeps its built-in default.
// Nothing secret has a built-in default: the contact script's user name and
// password come from the environment or the settings file only.
//
// The settings file holds "NAME=value" lines; blank lines and lines starting
// with "#" are ignored.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace almanox {

inline constexpr const char* kSiteSetting = "ALMANOX_SITE";
inline constexpr const char* kContactUserSetting = "ALMANOX_CONTACT_USER";
inline constexpr const char* kContactPasswordSetting = "ALMANOX_CONTACT_PASSWORD";
inline constexpr const char* kTimeoutSetting = "ALMANOX_HTTP_TIMEOUT";
inline constexpr const char* kUpdateDirSetting = "ALMANOX_UPDATE_DIR";
inline constexpr const char* kSettingsFileSetting = "ALMANOX_SETTINGS_FILE";

inline constexpr int kDefaultTimeoutMs = 15000;
// The settings file's place relative to the directory of the program.
inline constexpr const char* kSettingsFileBesideProgram = "../share/almanox/almanox.conf";

struct OnlineSettings {
  // Scheme, host, optional port and path, without a trailing "/"; empty when
  // the configured site is unusable (the online services then refuse to run
  // and `problems` says why).
  std::string site;
  std::string contactUser;
  std::string contactPassword;  // never shown, logged or written
  int timeoutMs = kDefaultTimeoutMs;
  // Where the updater is saved and started; empty means the program's own
  // directory.
  std::string updateDir;
  // Messages for the user about settings that could not be used. They name
  // settings and files, never a password.
  std::vector<std::string> problems;
};

// The value of an environment variable, if it is set.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
EnvLookup processEnvironment();

struct SettingsFile {
  std::string name;  // for messages
  std::map<std::string, std::string> values;
  std::vector<std::string> problems;
  // The file a value came from, where it is not `name` (settings taken
  // from two files, layeredSettings).
  std::map<std::string, std::string> from;

  // The name of the file that gave the value of `setting`.
  const std::string& fileOf(const std::string& setting) const {
    auto it = from.find(setting);
    return it == from.end() ? name : it->second;
  }
};

// Reads the "NAME=value" lines of a settings file; `fileName` is only for
// the messages about lines that could not be read.
SettingsFile parseSettingsFile(std::string_view text, const std::string& fileName);

// The user's values over the shipped defaults: a value the user's file holds
// (not empty) takes the place of the shipped one. The problems of both.
SettingsFile layeredSettings(const SettingsFile& user, const SettingsFile& shipped);

// Reads a settings file: a missing file gives no values and, unless
// `missingIsAProblem`, no problem; one that exists but cannot be read is a
// problem.
SettingsFile readSettingsFile(const std::string& path, bool missingIsAProblem);

// The settings from the environment, else the file, else the defaults. An
// empty value counts as not set.
OnlineSettings resolveSettings(const EnvLookup& env, const SettingsFile& file);

// The shipped defaults: ALMANOX_SETTINGS_FILE if set, else the file
// installed beside `programDir`. The program only reads it.
std::string settingsFilePath(const EnvLookup& env, const std::string& programDir);

// The user's own settings file, where the settings the user saves go:
// almanox/almanox.conf in XDG_CONFIG_HOME when that is an absolute path,
// else in $HOME/.config; empty when neither is known.
std::string userSettingsFilePath(const EnvLookup& env);

// Both settings files (readSettingsFile; a missing user's file or installed
// file is no problem, a missing file that ALMANOX_SETTINGS_FILE names is),
// the user's over the shipped ones (layeredSettings).
SettingsFile loadSettingsFiles(const EnvLookup& env, const std::string& programDir);

// loadSettingsFiles, then resolves the settings.
OnlineSettings loadSettings(const EnvLookup& env, const std::string& programDir);

// Seconds, decimals allowed ("15", "0.5"), more than 0 and at most an hour.
std::optional<int> parseTimeoutMs(std::string_view seconds);

// `site` if it is an http:// or https:// address with a host (and, if
// given, a port of 1 to 65535 and a path), without its trailing "/"; empty
// otherwise. User names and passwords in the address are refused: they would
// show wherever the address is shown.
std::string normalizedSite(std::string_view site);

}  // namespace almanox
