#include "online/online_texts.h"

#include <cctype>

namespace almanox {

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

namespace {

bool copiedAsIs(unsigned char c) {
  if (c >= 'a' && c <= 'z') return true;
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return true;
  switch (c) {
    case '!':
    case '$':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '-':
    case '.':
    case '@':
    case '_':
      return true;
    default:
      return false;
  }
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string urlEncode(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (copiedAsIs(c)) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string replaceTimestamp(std::string url, int secondsSinceMidnight) {
  const std::string_view mark = kTimestampMark;
  const std::size_t at = url.find(mark);
  if (at != std::string::npos) url.replace(at, mark.size(), std::to_string(secondsSinceMidnight));
  return url;
}

std::string contactQueryUrl(const std::string& site, const OnlineTexts& texts,
                            std::string_view type, std::string_view content,
                            std::string_view email) {
  return site + kContactScriptPath + "?application=" + urlEncode(texts.appName) +
         "&version=" + urlEncode(texts.version) + "&type=" + urlEncode(type) +
         "&content=" + urlEncode(content) + "&email=" + urlEncode(email) +
         "&appcode=" + urlEncode(texts.edition);
}

std::string publishedVersion(std::string_view versionText) {
  while (!versionText.empty() && isBlank(versionText.front())) versionText.remove_prefix(1);
  while (!versionText.empty() && isBlank(versionText.back())) versionText.remove_suffix(1);
  return std::string(versionText);
}

bool updateOffered(std::string_view versionText) {
  return publishedVersion(versionText) != kVersion;
}

namespace {

// The URL without its query and fragment.
std::string_view withoutQuery(std::string_view url) {
  return url.substr(0, url.find_first_of("?#"));
}

}  // namespace

std::string updaterFileName(std::string_view url) {
  std::string_view path = withoutQuery(url);
  const std::size_t scheme = path.find("://");
  if (scheme != std::string_view::npos) {
    path.remove_prefix(scheme + 3);
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {};
    path.remove_prefix(slash);
  }
  std::string_view name = path.substr(path.rfind('/') + 1);
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("\\:") != std::string_view::npos) {
    return {};
  }
  return std::string(name);
}

std::string updaterBackupName(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  // A leading dot starts a hidden name, not an extension.
  if (dot == std::string_view::npos || dot == 0) return std::string(fileName) + ".BAK";
  return std::string(fileName.substr(0, dot)) + ".BAK";
}

std::string digestUrl(std::string_view updaterUrl) {
  const std::size_t end = withoutQuery(updaterUrl).size();
  std::string url(updaterUrl);
  url.insert(end, ".sha256");
  return url;
}

std::optional<std::string> parseSha256(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  std::size_t length = 0;
  while (length < text.size() && !isBlank(text[length])) ++length;
  const std::string_view digest = text.substr(0, length);
  if (digest.size() != 64) return std::nullopt;
  std::string lower;
  for (char c : digest) {
    if (!isHexDigit(c)) return std::nullopt;
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

}  // namespace almanox
