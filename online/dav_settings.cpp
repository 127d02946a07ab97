#include "online/dav_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "store/atomic_file.h"

namespace almanox {

DavSettings resolveDavSettings(const EnvLookup& env, const SettingsFile& file) {
  DavSettings settings;
  settings.file = file.name;
  auto lookup = [&](const char* name, std::string& value, std::string* from) {
    if (std::optional<std::string> fromEnv = env(name); fromEnv && !fromEnv->empty()) {
      value = *fromEnv;
      if (from) *from = "the environment";
      return;
    }
    if (auto it = file.values.find(name); it != file.values.end() && !it->second.empty()) {
      value = it->second;
      if (from) *from = "the settings file " + file.fileOf(name);
    }
  };
  std::string url;
  lookup(kDavUrlSetting, url, &settings.urlFrom);
  lookup(kDavUserSetting, settings.user, &settings.userFrom);
  lookup(kDavPasswordSetting, settings.password, &settings.passwordFrom);
  lookup(kDavCaFileSetting, settings.caFile, nullptr);
  if (!url.empty()) {
    settings.url = normalizedSite(url);
    if (settings.url.empty()) {
      settings.problems.push_back(
          std::string(kDavUrlSetting) + " from " + settings.urlFrom +
          (url.find('@') != std::string::npos
               ? " holds a user name or password, which it must not: give them in "
                 "ALMANOX_DAV_USER and ALMANOX_DAV_PASSWORD."
               : " is not an http:// or https:// address with a host."));
    }
  }
  std::string timeout;
  lookup(kTimeoutSetting, timeout, nullptr);
  if (!timeout.empty()) {
    if (std::optional<int> ms = parseTimeoutMs(timeout)) settings.timeoutMs = *ms;
  }
  return settings;
}

DavSettings loadDavSettings(const EnvLookup& env, const std::string& programDir) {
  SettingsFile file = loadSettingsFiles(env, programDir);
  DavSettings settings = resolveDavSettings(env, file);
  settings.file = userSettingsFilePath(env);
  settings.problems.insert(settings.problems.begin(), file.problems.begin(), file.problems.end());
  return settings;
}

Status saveDavSettings(const std::string& path, const std::string& url, const std::string& user,
                       const std::string& password) {
  if (path.empty()) {
    return Status::failure(
        "There is no folder for your settings: neither XDG_CONFIG_HOME nor HOME is set.");
  }
  std::string text;
  FileRead read = readWholeFile(path, text);
  if (read.outcome == ReadOutcome::failed) return Status::failure(read.message);
  if (read.outcome == ReadOutcome::missing) {
    // The user's own folder, made private like the file it is for.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
      std::filesystem::create_directories(folder, error);
      if (!error) ::chmod(folder.c_str(), 0700);
      if (error) {
        return Status::failure("The folder " + folder.string() + " could not be made (" +
                               error.message() + ").");
      }
    }
    // A new file that holds a password is for its owner's eyes only.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) {
      return Status::failure("The settings file " + path + " could not be made (" +
                             std::strerror(errno) + ").");
    }
    if (fd >= 0) ::close(fd);
  }
  struct Setting {
    const char* name;
    const std::string* value;
    bool done;
  };
  Setting settings[] = {{kDavUrlSetting, &url, false},
                        {kDavUserSetting, &user, false},
                        {kDavPasswordSetting, password.empty() ? nullptr : &password, false}};
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    std::string kept = line;
    for (Setting& s : settings) {
      const std::string prefix = std::string(s.name) + "=";
      std::size_t start = line.find_first_not_of(" \t");
      if (start != std::string::npos && line.compare(start, prefix.size(), prefix) == 0) {
        if (s.value) kept = prefix + *s.value;
        s.done = true;
      }
    }
    out += kept + "\n";
  }
  for (Setting& s : settings) {
    if (!s.done && s.value) out += std::string(s.name) + "=" + *s.value + "\n";
  }
  // A file that holds the password is for its owner's eyes only, from the
  // first byte written on.
  const bool holdsPassword = settings[2].done || settings[2].value;
  return writeFileAtomically(path, out, nullptr, holdsPassword ? 0600 : 07777);
}

}  // namespace almanox
