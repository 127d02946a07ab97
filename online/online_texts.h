#pragma once

// The texts the online services work with. The maker's site is a setting
// (environment variable ALMANOX_SITE), not a constant of the program.

#include <string>

namespace almanox {

inline constexpr const char* kAppName = "Almanox";
inline constexpr const char* kEdition = "freeware";
inline constexpr const char* kVersion = "3.31";
inline constexpr const char* kReleaseDate = "18/01/2010";
inline constexpr const char* kDefaultSite = "http://www.almanox.example";

struct OnlineTexts {
  std::string appName;
  std::string edition;
  std::string version;
  std::string newsUrl;
  std::string contactTextUrl;
  std::string updaterUrl;
  std::string versionUrl;
  std::string fifthText;  // cleared at start-up
};

// The site base from ALMANOX_SITE, else the default; no trailing "/".
std::string siteBase();
OnlineTexts makeOnlineTexts(const std::string& site);

}  // namespace almanox
