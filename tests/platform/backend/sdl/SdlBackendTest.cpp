#include "platform/backend/sdl/SdlBackend.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/Context.h"
#include "platform/Lib.h"
#include "platform/PlatformError.h"
#include "platform/storage/SharedObject.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageFixture.h"

namespace {

using platform::Context;
using platform::Lib;
using platform::storage::SharedObject;
using platform::storage::StorageError;

// The save folder comes from SDL's pref path, which follows XDG_DATA_HOME.
class SdlSaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = storage_test::makeTempFolder();
    const char* old = getenv("XDG_DATA_HOME");
    if (old) oldHome_ = old;
    setenv("XDG_DATA_HOME", (home_ + "/data").c_str(), 1);
    Context::start(std::make_unique<platform::backend::sdl::SdlBackend>());
  }
  void TearDown() override {
    Context::stop();
    if (oldHome_)
      setenv("XDG_DATA_HOME", oldHome_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(home_);
  }
  std::string messageOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const StorageError& e) {
      return e.message();
    }
    return "(no error)";
  }
  std::string home_;
  std::optional<std::string> oldHome_;
};

TEST_F(SdlSaveFolderTest, SlotsLiveInThePackagesPrefFolder) {
  Lib::setPackage("ZORV", "TarroDeda", "org.example.tarro", "1.3.5");
  auto so = SharedObject::getLocal("vorn");
  so->get_data()->set("volume", 0.5);
  so->flush();
  EXPECT_TRUE(std::filesystem::is_regular_file(home_ + "/data/ZORV/TarroDeda/vorn.slot"));
}

TEST_F(SdlSaveFolderTest, NoPackageInformationMeansNoSaveFolder) {
  EXPECT_EQ(messageOf([] { SharedObject::getLocal("vorn"); }),
            "SharedObject: no save folder: no package information");
}

TEST_F(SdlSaveFolderTest, AFolderSdlCannotMakeIsReportedAndAskedOnce) {
  // A file where the data folder should be: SDL cannot create the pref path.
  std::ofstream(home_ + "/data") << "not a folder";
  Lib::setPackage("ZORV", "TarroDeda", "org.example.tarro", "1.3.5");
  std::string first = messageOf([] { SharedObject::getLocal("vorn"); });
  EXPECT_EQ(first.rfind("SharedObject: no save folder: ", 0), 0u) << first;
  EXPECT_GT(first.size(), std::string("SharedObject: no save folder: ").size());
  // Fixing the folder now changes nothing: the answer was taken once.
  std::filesystem::remove(home_ + "/data");
  EXPECT_EQ(messageOf([] { SharedObject::getLocal("vorn"); }), first);
  EXPECT_FALSE(std::filesystem::exists(home_ + "/data"));
}

TEST(SdlWindow, AFailedStartIsReportedAsTheWindowNotOpening) {
  const char* old = getenv("SDL_VIDEODRIVER");
  std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  platform::backend::sdl::SdlBackend backend;
  platform::backend::WindowRequest request;
  request.width = 64;
  request.height = 48;
  try {
    backend.open(request);
    ADD_FAILURE() << "a window opened without a video driver";
  } catch (const platform::PlatformError& e) {
    EXPECT_EQ(e.message().rfind("Lib.create: cannot open the window: ", 0), 0u) << e.message();
  }
  if (saved)
    setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
