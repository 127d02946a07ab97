#pragma once

// The texts the online services work with, and the rules that turn them into
// requests: the URL encoding of the contact script's parameters, the "?ts="
// timestamp that keeps caches from answering, the version check and the
// names the updater is saved under. All of it is Qt-free and reads no clock:
// the window passes in the seconds since local midnight.

#include <optional>
#include <string>
#include <string_view>

namespace almanox {

inline constexpr const char* kAppName = "Almanox";
inline constexpr const char* kEdition = "freeware";
inline constexpr const char* kVersion = "3.31";
inline constexpr const char* kReleaseDate = "18/01/2010";
inline constexpr const char* kDefaultSite = "https://www.almanox.example";
inline constexpr const char* kTimestampMark = "<timestamp>";
inline constexpr const char* kContactScriptPath = "/controlcenter/contact_veltrosoft.php";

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

// `site` is a base address without a trailing "/" (see OnlineSettings).
OnlineTexts makeOnlineTexts(const std::string& site);

// Every byte but the letters, the digits and ! $ ' ( ) * - . @ _ becomes "%"
// and two lower-case hex digits; a space becomes "+".
std::string urlEncode(std::string_view bytes);

// The first "<timestamp>" in `url` replaced by `secondsSinceMidnight` in
// decimal; a URL without one comes back as it was.
std::string replaceTimestamp(std::string url, int secondsSinceMidnight);

// The contact script's query: application, version, type, content, e-mail
// and edition, each URL-encoded. `type`, `content` and `email` are the bytes
// to send (the program's code page).
std::string contactQueryUrl(const std::string& site, const OnlineTexts& texts,
                            std::string_view type, std::string_view content,
                            std::string_view email);

// The version text as published, without the blanks and line ends that
// surround it in a text file.
std::string publishedVersion(std::string_view versionText);
// Whether the update is offered: any published version other than ours,
// an empty one too.
bool updateOffered(std::string_view versionText);

// The file name the updater is saved under: the last part of the URL's path,
// without its query. Empty when the URL names no usable file.
std::string updaterFileName(std::string_view url);
// The name the old updater is kept under meanwhile: `fileName` with its
// extension (if any) replaced by ".BAK".
std::string updaterBackupName(std::string_view fileName);
// Where the updater's SHA-256 is published: ".sha256" appended to the path,
// the query kept.
std::string digestUrl(std::string_view updaterUrl);
// The digest in a published ".sha256" text: 64 hex digits, alone or followed
// by blanks and a file name as sha256sum writes it. Lower case; nothing when
// the text holds no such digest.
std::optional<std::string> parseSha256(std::string_view text);

}  // namespace almanox
