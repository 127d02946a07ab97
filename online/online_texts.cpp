#include "online/online_texts.h"

#include <cstdlib>

namespace almanox {

std::string siteBase() {
  const char* configured = std::getenv("ALMANOX_SITE");
  std::string site = configured && *configured ? configured : kDefaultSite;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site;
}

OnlineTexts makeOnlineTexts(const std::string& site) {
  OnlineTexts texts;
  texts.appName = kAppName;
  texts.edition = kEdition;
  texts.version = kVersion;
  texts.newsUrl = site + "/downloads/almanox/almanox.txt?ts=<timestamp>";
  texts.contactTextUrl = site + "/downloads/almanox/contactus.txt?ts=<timestamp>";
  texts.updaterUrl = site + "/downloads/almanox/AlmanoxUpdate.exe?ts=<timestamp>";
  texts.versionUrl = site + "/downloads/almanox/version.txt?ts=<timestamp>";
  texts.fifthText.clear();
  return texts;
}

}  // namespace almanox
