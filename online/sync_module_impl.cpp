#include "online/sync_module.h"

extern "C" const almanox::sync::SyncModule* almanoxSyncModule() {
  static const almanox::sync::SyncModule module{almanox::sync::SyncModule::kVersion,
                                                &almanox::sync::runSync, &almanox::planTodoImport,
                                                &almanox::sync::probeServer};
  return &module;
}
