#pragma once

// What the online services ask of the network, kept in a module of its own
// (almanox_network, a shared library beside the program) that is loaded the
// first time the user goes on line. A run that never fetches anything never
// loads Qt Network and the libraries it brings (Kerberos, proxy discovery):
// the program starts faster and smaller.
//
// The module is looked for in ALMANOX_NETWORK_MODULE, when set, and else in
// ../ALMANOX_MODULE_DIR/ from the program's directory, where cmake --install
// puts it, or in ../lib/almanox/, where the build does (store/module_loader.h).

#include <QString>

#include "online/http_fetch.h"

namespace almanox::gui {

// How far the on-line test got.
enum class Reach { reached, notResolved, notConnected };

struct NetworkModule {
  // Raised whenever the table changes; a module of another version is refused.
  static constexpr int kVersion = 2;
  int version;
  FetchResult (*httpGet)(const QUrl& url, const Credentials& credentials, const HttpLimits& limits);
  // Resolves `host`, then opens a connection to `port` and closes it again,
  // all within `timeoutMs`, with the windows repainting meanwhile.
  Reach (*reach)(const QString& host, quint16 port, int timeoutMs);
};

// The module's table, loading it on first use; nullptr when it cannot be
// loaded, with the reason (naming the file) in `problem`.
const NetworkModule* networkModule(QString* problem);

}  // namespace almanox::gui

// The one symbol the module exports.
extern "C" const almanox::gui::NetworkModule* almanoxNetworkModule();
