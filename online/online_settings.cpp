#include "online/online_settings.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "online/online_texts.h"

namespace almanox {

EnvLookup processEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

namespace {

std::string_view trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '-' || c == '_';
}

// Dot-separated labels of letters, digits, "-" and "_", none of them empty
// or longer than 63, none starting or ending with "-"; an IPv4 address is
// such a name too.
bool isHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  if (host.back() == '.') host.remove_suffix(1);  // the root label
  while (true) {
    const std::size_t dot = host.find('.');
    const std::string_view label = host.substr(0, dot);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
      return false;
    }
    for (char c : label) {
      if (!isHostChar(c)) return false;
    }
    if (dot == std::string_view::npos) return true;
    host.remove_prefix(dot + 1);
  }
}

bool isPathChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u < 0x7F && c != '?' && c != '#' && c != '\\' && c != '"' && c != '<' &&
         c != '>';
}

// The sync's settings (online/dav_settings.h) share the file.
const char* const kKnownSettings[] = {
    kSiteSetting,       kContactUserSetting,    kContactPasswordSetting,
    kTimeoutSetting,    kUpdateDirSetting,      "ALMANOX_DAV_URL",
    "ALMANOX_DAV_USER", "ALMANOX_DAV_PASSWORD", "ALMANOX_DAV_CA_FILE"};

struct Value {
  std::string text;
  std::string from;  // "the environment" or the settings file's name
};

}  // namespace

SettingsFile parseSettingsFile(std::string_view text, const std::string& fileName) {
  SettingsFile file;
  file.name = fileName;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    line = trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    const std::string_view name =
        equals == std::string_view::npos ? "" : trimmed(line.substr(0, equals));
    if (name.empty()) {
      // The line itself is not repeated: it might be a password with its
      // "=" missing.
      file.problems.push_back("Line " + std::to_string(lineNumber) + " of the settings file " +
                              fileName + " is not NAME=value; it is ignored.");
      continue;
    }
    file.values[std::string(name)] = std::string(trimmed(line.substr(equals + 1)));
  }
  return file;
}

std::optional<int> parseTimeoutMs(std::string_view seconds) {
  seconds = trimmed(seconds);
  long long whole = 0;
  std::size_t i = 0;
  while (i < seconds.size() && isDigit(seconds[i]) && whole <= 3600) {
    whole = whole * 10 + (seconds[i] - '0');
    ++i;
  }
  if (i == 0) return std::nullopt;
  long long ms = whole * 1000;
  if (i < seconds.size() && seconds[i] == '.') {
    ++i;
    long long scale = 100;
    const std::size_t first = i;
    while (i < seconds.size() && isDigit(seconds[i])) {
      ms += (seconds[i] - '0') * scale;
      scale /= 10;
      ++i;
    }
    if (i == first) return std::nullopt;
  }
  if (i != seconds.size() || ms <= 0 || ms > 3600 * 1000) return std::nullopt;
  return static_cast<int>(ms);
}

std::string normalizedSite(std::string_view site) {
  site = trimmed(site);
  std::string scheme;
  for (const char* candidate : {"http://", "https://"}) {
    const std::string_view prefix = candidate;
    if (site.size() >= prefix.size()) {
      std::string head(site.substr(0, prefix.size()));
      for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (head == prefix) scheme = head;
    }
  }
  if (scheme.empty()) return {};
  std::string_view rest = site.substr(scheme.size());
  const std::size_t slash = rest.find('/');
  const std::string_view authority = rest.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? "" : rest.substr(slash);

  std::string_view host = authority;
  std::string_view port;
  if (!host.empty() && host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos || close == 1) return {};
    for (char c : host.substr(1, close - 1)) {
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return {};
    }
    std::string_view after = host.substr(close + 1);
    host = host.substr(0, close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return {};
      port = after.substr(1);
      if (port.empty()) return {};
    }
  } else {
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
      if (port.empty()) return {};
    }
    if (!isHostName(host)) return {};
  }
  if (!port.empty()) {
    if (port.size() > 5) return {};
    long value = 0;
    for (char c : port) {
      if (!isDigit(c)) return {};
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return {};
  }
  for (char c : path) {
    if (!isPathChar(c)) return {};
  }
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  return scheme + std::string(authority) + std::string(path);
}

OnlineSettings resolveSettings(const EnvLookup& env, const SettingsFile& file) {
  OnlineSettings settings;
  settings.problems = file.problems;

  for (const auto& [name, value] : file.values) {
    bool known = false;
    for (const char* setting : kKnownSettings) known = known || name == setting;
    if (!known) {
      settings.problems.push_back(name + " in the settings file " + file.fileOf(name) +
                                  " is not a setting; it is ignored.");
    }
  }

  auto lookup = [&](const char* name) -> std::optional<Value> {
    if (std::optional<std::string> fromEnv = env(name); fromEnv && !fromEnv->empty()) {
      return Value{*fromEnv, "the environment"};
    }
    if (auto it = file.values.find(name); it != file.values.end() && !it->second.empty()) {
      return Value{it->second, "the settings file " + file.fileOf(name)};
    }
    return std::nullopt;
  };

  const std::optional<Value> site = lookup(kSiteSetting);
  settings.site = normalizedSite(site ? site->text : kDefaultSite);
  if (settings.site.empty()) {
    std::string problem = std::string(kSiteSetting) + " from " + site->from;
    if (site->text.find('@') != std::string::npos) {
      problem += " holds a user name or password, which it must not.";
    } else {
      problem += " (\"" + site->text + "\") is not an http:// or https:// address with a host.";
    }
    settings.problems.push_back(problem + " The online services are off until it is mended.");
  }

  if (auto user = lookup(kContactUserSetting)) settings.contactUser = user->text;
  if (auto password = lookup(kContactPasswordSetting)) settings.contactPassword = password->text;
  if (auto dir = lookup(kUpdateDirSetting)) settings.updateDir = dir->text;

  if (auto timeout = lookup(kTimeoutSetting)) {
    if (std::optional<int> ms = parseTimeoutMs(timeout->text)) {
      settings.timeoutMs = *ms;
    } else {
      settings.problems.push_back(std::string(kTimeoutSetting) + " from " + timeout->from + " (\"" +
                                  timeout->text +
                                  "\") is not a number of seconds from 0.001 to 3600; " +
                                  std::to_string(kDefaultTimeoutMs / 1000) + " s is used.");
    }
  }
  return settings;
}

std::string settingsFilePath(const EnvLookup& env, const std::string& programDir) {
  if (std::optional<std::string> named = env(kSettingsFileSetting); named && !named->empty()) {
    return *named;
  }
  return (std::filesystem::path(programDir) / kSettingsFileBesideProgram).lexically_normal();
}

std::string userSettingsFilePath(const EnvLookup& env) {
  std::filesystem::path folder;
  if (std::optional<std::string> config = env("XDG_CONFIG_HOME");
      config && !config->empty() && config->front() == '/') {
    folder = *config;
  } else if (std::optional<std::string> home = env("HOME"); home && !home->empty()) {
    folder = std::filesystem::path(*home) / ".config";
  } else {
    return {};
  }
  return (folder / "almanox" / "almanox.conf").lexically_normal();
}

SettingsFile readSettingsFile(const std::string& path, bool missingIsAProblem) {
  SettingsFile file;
  file.name = path;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) {
    const int error = errno;
    if (error != ENOENT || missingIsAProblem) {
      file.problems.push_back("The settings file " + path + " could not be read (" +
                              std::strerror(error) + ").");
    }
    return file;
  }
  std::string text;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) {
    file.problems.push_back("The settings file " + path + " could not be read.");
    return file;
  }
  return parseSettingsFile(text, path);
}

SettingsFile layeredSettings(const SettingsFile& user, const SettingsFile& shipped) {
  SettingsFile out = shipped;
  for (const auto& [name, value] : user.values) {
    if (value.empty() && out.values.count(name) != 0) continue;
    out.values[name] = value;
    out.from[name] = user.name;
  }
  out.problems = user.problems;
  out.problems.insert(out.problems.end(), shipped.problems.begin(), shipped.problems.end());
  return out;
}

SettingsFile loadSettingsFiles(const EnvLookup& env, const std::string& programDir) {
  const std::optional<std::string> named = env(kSettingsFileSetting);
  const bool explicitlyNamed = named && !named->empty();
  SettingsFile shipped = readSettingsFile(settingsFilePath(env, programDir), explicitlyNamed);
  const std::string userPath = userSettingsFilePath(env);
  if (userPath.empty()) return shipped;
  return layeredSettings(readSettingsFile(userPath, false), shipped);
}

OnlineSettings loadSettings(const EnvLookup& env, const std::string& programDir) {
  return resolveSettings(env, loadSettingsFiles(env, programDir));
}

}  // namespace almanox
