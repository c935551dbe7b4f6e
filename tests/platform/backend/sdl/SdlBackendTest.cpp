/*
 * Checks how the SDL backend depends on its surroundings: where saved data goes and when a window
 * can open. The tests set environment variables for a limited time, start the backend, and then
 * either save through SharedObject and look for the file on disk or open a window directly. The
 * order matters: variables are set before the backend starts and restored after it stops. Folders
 * are temporary and removed at the end.
 */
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

// Sets (a value) or unsets (none) an environment variable for its lifetime.
class ScopedEnv {
 public:
  // Remembers the old value, or that there was none, before changing it. The name is kept as a
  // pointer and not copied, so it has to outlive the object; string literals do.
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    set(value);
  }
  // With no old value this unsets the variable again, so the surroundings end as they began.
  ~ScopedEnv() { set(old_); }
  // A copy would restore the old value a second time, possibly over a newer one.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void set(const std::optional<std::string>& value) {
    if (value)
      setenv(name_, value->c_str(), 1);
    else
      unsetenv(name_);
  }
  const char* name_;
  std::optional<std::string> old_;
};

// The save folder follows XDG_DATA_HOME.
class SdlSaveFolderTest : public ::testing::Test {
 protected:
  // The variable points into the new folder before the backend exists, so the backend cannot pick
  // up the user's real data folder.
  void SetUp() override {
    home_ = storage_test::makeTempFolder();
    dataHome_.emplace("XDG_DATA_HOME", home_ + "/data");
    Context::start(std::make_unique<platform::backend::sdl::SdlBackend>());
  }
  // Undoes SetUp backwards: the context stops while the variable and the folder are still in
  // place.
  void TearDown() override {
    Context::stop();
    dataHome_.reset();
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
  // Optional so that the change lasts from SetUp to TearDown and not for the life of the fixture
  // object.
  std::optional<ScopedEnv> dataHome_;
};

TEST_F(SdlSaveFolderTest, SlotsLiveInThePackagesFolder) {
  // Of the four values the first two name the folders; the identifier and the version do not
  // appear in the path.
  Lib::setPackage("ZORV", "TarroDeda", "org.example.tarro", "1.3.5");
  auto so = SharedObject::getLocal("vorn");
  so->get_data()->set("volume", 0.5);
  // Writes the slot to disk, as its name plus ".slot".
  so->flush();
  EXPECT_TRUE(std::filesystem::is_regular_file(home_ + "/data/ZORV/TarroDeda/vorn.slot"));
}

// No setPackage call here. After the test above in the same process, this passes only if stopping
// the context drops the package information.
TEST_F(SdlSaveFolderTest, NoPackageInformationMeansNoSaveFolder) {
  EXPECT_EQ(messageOf([] { SharedObject::getLocal("vorn"); }),
            "SharedObject: no save folder: no package information");
}

TEST_F(SdlSaveFolderTest, AFolderThatCannotBeMadeIsReportedAndAskedOnce) {
  // A file where the data folder should be: the package's folder cannot be made.
  std::ofstream(home_ + "/data") << "not a folder";
  Lib::setPackage("ZORV", "TarroDeda", "org.example.tarro", "1.3.5");
  std::string first = messageOf([] { SharedObject::getLocal("vorn"); });
  // rfind with position 0 tests for a prefix. The rest is the reason for the failure, whose
  // wording is left open, so the next check merely wants it not to be empty.
  EXPECT_EQ(first.rfind("SharedObject: no save folder: ", 0), 0u) << first;
  EXPECT_GT(first.size(), std::string("SharedObject: no save folder: ").size());
  // Fixing the folder now changes nothing: the answer was taken once.
  std::filesystem::remove(home_ + "/data");
  EXPECT_EQ(messageOf([] { SharedObject::getLocal("vorn"); }), first);
  EXPECT_FALSE(std::filesystem::exists(home_ + "/data"));
}

// XDG_DATA_HOME counts only as an absolute path; otherwise the folder is under
// $HOME/.local/share, and nothing is made where the program started.
TEST(SdlSaveFolder, TheDataHomeFollowsTheXdgRule) {
  const std::string root = storage_test::makeTempFolder();
  const std::string home = root + "/home", work = root + "/work", shared = home + "/.local/share/ZORV/TarroDeda";
  std::filesystem::create_directories(work);
  const auto startedIn = std::filesystem::current_path();
  // A relative data folder would be created below the working directory, so the test moves into an
  // empty one and checks that it stays empty.
  std::filesystem::current_path(work);
  struct Case {
    const char* name;
    // No value means that the variable is unset, which is a different case from one set to an
    // empty text.
    std::optional<std::string> dataHome, home;
    std::optional<std::string> folder;  // none: no save folder
  } cases[] = {
      {"absolute", root + "/data", home, root + "/data/ZORV/TarroDeda"},
      {"absolute, a slash at the end", root + "/data2/", home, root + "/data2/ZORV/TarroDeda"},
      {"unset", std::nullopt, home, shared},
      {"empty", "", home, shared},
      {"relative", "data", home, shared},
      {"relative, no home", "data", std::nullopt, std::nullopt},
      {"unset, a relative home", std::nullopt, "home", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew in each pass and destroyed at its end, after the context has stopped, so no row
    // sees the values of another.
    ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome), homeEnv("HOME", c.home);
    Context::start(std::make_unique<platform::backend::sdl::SdlBackend>());
    Lib::setPackage("ZORV", "TarroDeda", "org.example.tarro", "1.3.5");
    if (c.folder) {
      auto so = SharedObject::getLocal("vorn");
      so->get_data()->set("volume", 0.5);
      so->flush();
      // The store's answer is compared as well as the file, so a doubled slash from "/data2/"
      // would be noticed.
      EXPECT_EQ(Context::backend().slotStore().folder(), c.folder);
      EXPECT_TRUE(std::filesystem::is_regular_file(*c.folder + "/vorn.slot"));
    } else {
      try {
        SharedObject::getLocal("vorn");
        // Without this line a call that raises nothing would skip the handler and pass.
        ADD_FAILURE() << "a save folder without an absolute XDG_DATA_HOME or HOME";
      } catch (const StorageError& e) {
        EXPECT_EQ(e.message(),
                  "SharedObject: no save folder: neither XDG_DATA_HOME nor HOME names an absolute folder");
      }
    }
    Context::stop();
    EXPECT_TRUE(std::filesystem::is_empty(work));
    // Several rows expect the same folder under home; a slot left by one would satisfy the file
    // check of the next.
    std::filesystem::remove_all(home);
  }
  // Leaves the folder before deleting it, and gives later tests the directory they started in.
  std::filesystem::current_path(startedIn);
  std::filesystem::remove_all(root);
}

// The window opens only where a display is, or through a driver asked for by name.
TEST(SdlWindow, WithoutADisplayTheWindowIsRefusedUnlessADriverIsAskedFor) {
  struct Case {
    const char* name;
    std::optional<std::string> display, driver;
    const char* refusal;  // null: the window opens
  } cases[] = {
      {"no display", std::nullopt, std::nullopt,
       "Lib.create: cannot open the window: no display to open it on: neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"an empty display", "", std::nullopt,
       "Lib.create: cannot open the window: no display to open it on: neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"a display no one answers at", ":4711", std::nullopt,
       "Lib.create: cannot open the window: no display to open it on: none answered (DISPLAY=:4711, "
       "WAYLAND_DISPLAY unset)"},
      {"a driver asked for", std::nullopt, "offscreen", nullptr},
      // SDL's own failure, as it says it.
      {"a driver that does not exist", std::nullopt, "no-such-driver", "Lib.create: cannot open the window: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wayland is unset in each row, so the outcome depends on the row's own two values alone.
    ScopedEnv display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", std::nullopt),
        driver("SDL_VIDEODRIVER", c.driver);
    // Used directly, without a context: opening a window is all that is tested.
    platform::backend::sdl::SdlBackend backend;
    platform::backend::WindowRequest request;
    request.width = 64;
    request.height = 48;
    try {
      platform::backend::Size size = backend.open(request);
      // Either outcome is checked against the row: a window that opens needs a null refusal, an
      // error needs a text.
      EXPECT_EQ(c.refusal, nullptr) << "a window opened";
      EXPECT_EQ(size.width, 64);
    } catch (const platform::PlatformError& e) {
      ASSERT_NE(c.refusal, nullptr) << e.message();
      // Compares the start only, so the last row can leave SDL's own words open.
      EXPECT_EQ(e.message().rfind(c.refusal, 0), 0u) << e.message();
    }
  }
}

}  // namespace
