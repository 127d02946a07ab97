#include "online/network_module.h"

#include <QCoreApplication>

#include "store/module_loader.h"

namespace almanox::gui {

const NetworkModule* networkModule(QString* problem) {
  // Loaded once; a module that could not be loaded is tried again on the
  // next request, so that the reason is shown each time.
  static const NetworkModule* loaded = nullptr;
  if (loaded) return loaded;
  std::string why;
  loaded = loadModule<NetworkModule>(
      {"network", "ALMANOX_NETWORK_MODULE", "libalmanox_network.so", "almanoxNetworkModule"},
      QCoreApplication::applicationDirPath().toStdString(), why);
  if (!loaded && problem) {
    *problem = QCoreApplication::translate("almanox::gui::NetworkModule",
                                           "The program's network part could not be loaded (%1).")
                   .arg(QString::fromLocal8Bit(why));
  }
  return loaded;
}

FetchResult httpGet(const QUrl& url, const Credentials& credentials, const HttpLimits& limits) {
  QString problem;
  const NetworkModule* network = networkModule(&problem);
  if (!network) {
    FetchResult result;
    result.failure = FetchResult::Failure::other;
    result.message = problem;
    return result;
  }
  return network->httpGet(url, credentials, limits);
}

}  // namespace almanox::gui
