#pragma once

// What the about view and the message window share: the settings and texts
// of the online services, the latest version fetched, and the requests they
// make of the maker's site. One object, owned with the program's windows and
// handed to the two views that use it.
//
// Every request shows the busy cursor while it runs and keeps the windows
// repainting (see http_fetch.h). The password of the contact script is kept
// here and goes nowhere but into the Authorization header.

#include <QString>
#include <string>
#include <string_view>

#include "online/http_fetch.h"
#include "online/online_settings.h"
#include "online/online_texts.h"

class QWidget;

namespace almanox::gui {

inline constexpr qint64 kMaxTextBytes = 1 << 20;
inline constexpr qint64 kMaxUpdaterBytes = 64 << 20;
// The updater may take longer than a text: the time limit applies to each
// wait for more of it, and the whole download may take this many times as
// long.
inline constexpr int kUpdaterTimeFactor = 20;

struct OnlineCheck {
  bool online = false;
  // What went wrong, in plain words, when the site has no host or its host
  // could not be found; empty otherwise.
  QString problem;
};

class OnlineServices {
 public:
  // Start-up: reads the settings (environment, then the settings file beside
  // `programDir`) and sets the online texts from them.
  void configure(const QString& programDir);

  // Start-up: deletes an updater left over from an earlier update
  // ("almanoxupdate.exe" in any spelling) from the working directory and
  // from the updater's directory.
  static void removeLeftOverUpdater(const QString& programDir);

  const OnlineTexts& texts() const { return texts_; }
  const OnlineSettings& settings() const { return settings_; }
  // The site's address for showing and opening; empty when it is unusable.
  QString siteAddress() const;
  QString siteHost() const;
  // Where the updater is saved and started.
  QString updateDirectory() const;

  // Whether the services can run. The first call, and every call while the
  // site is unusable, shows what is wrong with the settings.
  bool ready(QWidget* parent);

  // One of the site's texts, its "<timestamp>" replaced by the local time
  // now; no login.
  FetchResult fetchText(const std::string& url);
  // The updater program itself, written to `saveTo` as it arrives.
  FetchResult fetchUpdater(const std::string& url, QIODevice* saveTo);
  // The updater's published digest: like fetchText, but only from the
  // site's own scheme, host and port (no redirect elsewhere is followed).
  FetchResult fetchDigest(const std::string& url);
  // The contact script's report, with the contact login. `type`, `content`
  // and `email` are code page 1253 bytes.
  FetchResult contactQuery(std::string_view type, std::string_view content, std::string_view email);

  // Resolves the site's host, then checks that it accepts a connection on
  // the site's port, within the time limit.
  OnlineCheck checkOnline();

  std::string latestVersion;

 private:
  FetchResult fetch(const std::string& url, const Credentials& credentials,
                    const HttpLimits& limits);
  HttpLimits textLimits() const;

  OnlineSettings settings_;
  OnlineTexts texts_;
  QString programDir_;
  bool problemsShown_ = false;
};

// `what` (a sentence) followed by why the request failed. A request the
// program cancelled because it is quitting shows nothing.
void showFetchFailure(QWidget* parent, const QString& what, const FetchResult& result);

}  // namespace almanox::gui
