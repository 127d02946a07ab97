#pragma once

// The sync's settings, read like the online services' (online_settings.h):
// the environment first, then the user's settings file, then the shipped
// defaults.
//   ALMANOX_DAV_URL       the server, an address book or a calendar on it
//   ALMANOX_DAV_USER      the login
//   ALMANOX_DAV_PASSWORD  never shown, logged or written by the program
//   ALMANOX_DAV_CA_FILE   certificates for a server with one of its own
// The time limit is ALMANOX_HTTP_TIMEOUT's.

#include <string>
#include <vector>

#include "online/online_settings.h"
#include "store/status.h"

namespace almanox {

inline constexpr const char* kDavUrlSetting = "ALMANOX_DAV_URL";
inline constexpr const char* kDavUserSetting = "ALMANOX_DAV_USER";
inline constexpr const char* kDavPasswordSetting = "ALMANOX_DAV_PASSWORD";
inline constexpr const char* kDavCaFileSetting = "ALMANOX_DAV_CA_FILE";

struct DavSettings {
  std::string url;  // empty: no server set (the sync is off)
  std::string user;
  std::string password;
  std::string caFile;
  int timeoutMs = kDefaultTimeoutMs;
  // Where each came from ("the environment" or the file's name), for the
  // settings dialog.
  std::string urlFrom, userFrom, passwordFrom;
  std::string file;  // the user's settings file, where the dialog saves
  std::vector<std::string> problems;
};

DavSettings resolveDavSettings(const EnvLookup& env, const SettingsFile& file);
DavSettings loadDavSettings(const EnvLookup& env, const std::string& programDir);

// Writes the three values into the settings file `path` (the user's own,
// userSettingsFilePath), keeping its other lines; an empty password leaves
// the one there. A missing file and its folder are made for their owner
// alone; a file that holds a password is made readable by its owner only.
Status saveDavSettings(const std::string& path, const std::string& url, const std::string& user,
                       const std::string& password);

}  // namespace almanox
