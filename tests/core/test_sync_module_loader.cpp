// The one loader of the program's modules: the real sync module loads, and
// every other file is refused with a message that names it and says why,
// both from the loader and from almanox-cli as a user meets it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "online/sync_module.h"
#include "store/module_loader.h"
#include "support.h"
#include "sync_support.h"

namespace almanox {
namespace {

const ModulePlace kSync{"sync", "ALMANOX_SYNC_MODULE", "libalmanox_sync.so", "almanoxSyncModule"};

// The module a test names through the environment, as a user may.
class NamedModule {
 public:
  explicit NamedModule(const std::string& path) {
    ::setenv(kSync.environmentName, path.c_str(), 1);
  }
  ~NamedModule() { ::unsetenv(kSync.environmentName); }
};

TEST(ModuleLoader, LoadsTheSyncModuleOfItsOwnVersion) {
  NamedModule named(ALMANOX_SYNC_MODULE_PATH);
  std::string why;
  const sync::SyncModule* module = loadModule<sync::SyncModule>(kSync, programDirectory(), why);
  ASSERT_NE(module, nullptr) << why;
  EXPECT_EQ(module->version, sync::SyncModule::kVersion);
  EXPECT_NE(module->run, nullptr);
  EXPECT_NE(module->planTodoImport, nullptr);
}

TEST(ModuleLoader, RefusesWhatIsNotAModuleOfItsVersion) {
  const std::string missing = test::TempDir().path() + "/no-such-module.so";
  const struct {
    const char* name;
    std::string path;
    std::string said;
  } cases[] = {
      {"another version", ALMANOX_FAKE_MODULE_V99,
       " is a sync module of version 99, and this program needs version " +
           std::to_string(sync::SyncModule::kVersion)},
      {"a table without a version", ALMANOX_FAKE_MODULE_UNVERSIONED,
       " is a sync module of an older kind, and this program needs version"},
      {"another library", ALMANOX_FAKE_MODULE_OTHER, " is not the sync module"},
      {"no file", missing, "No such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NamedModule named(c.path);
    std::string why;
    EXPECT_EQ(loadModule<sync::SyncModule>(kSync, programDirectory(), why), nullptr);
    EXPECT_NE(why.find(c.path), std::string::npos) << why;
    EXPECT_NE(why.find(c.said), std::string::npos) << why;
  }
}

TEST(ModuleLoader, TheCommandLineSaysAModuleOfAnotherVersionWasRefused) {
  test::TempDir work;
  test::writeFile(work.path() + "/info.alx", "");
  test::Ran ran = test::runProgram({ALMANOX_CLI_PATH, "sync"},
                                   {std::string("ALMANOX_SYNC_MODULE=") + ALMANOX_FAKE_MODULE_V99},
                                   work.path());
  EXPECT_NE(ran.exitStatus, 0);
  EXPECT_NE(ran.err.find("The program's sync part could not be loaded (" +
                         std::string(ALMANOX_FAKE_MODULE_V99) + " is a sync module of version 99"),
            std::string::npos)
      << ran.err;
}

}  // namespace
}  // namespace almanox
