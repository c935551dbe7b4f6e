/*
 * Checks the static entry points of Lib, which act on one platform context at a time, and the
 * process entry that starts and stops such a context. The Lib tests construct a Harness first,
 * which makes the root sprite available; the stage appears only with Lib::create. The ProcessEntry
 * test has no Harness, because run is given a backend and manages the context itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/PlatformError.h"
#include "platform/ProcessEntry.h"
#include "platform/Context.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/LoaderInfo.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

using platform::Lib;
using platform::make;
using platform::PlatformError;
using platform::Ref;
using platform::backend::headless::Harness;
using platform::backend::headless::HeadlessConfig;
using platform::display::Sprite;
using platform::events::Event;

namespace {

// Turns a raised PlatformError into its text, so one comparison checks both that the call failed
// and why. Errors of other types pass through and fail the test.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const PlatformError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(Lib, PackageInformationIsKept) {
  Harness harness;
  EXPECT_FALSE(Lib::hasPackage());
  Lib::setPackage("ZORV", "TarroDeda", "org.example.tarro", "1.3.5");
  EXPECT_TRUE(Lib::hasPackage());
  EXPECT_EQ(Lib::get_company(), "ZORV");
  EXPECT_EQ(Lib::get_file(), "TarroDeda");
  EXPECT_EQ(Lib::get_packageName(), "org.example.tarro");
  EXPECT_EQ(Lib::get_version(), "1.3.5");
  // The four flags combine to the 0x9C that other tests pass to create as window flags.
  EXPECT_EQ(Lib::ALLOW_SHADERS | Lib::HARDWARE | Lib::RESIZABLE | Lib::VSYNC, 0x9Cu);
}

TEST(Lib, CreateMakesTheStageAndCallsOnLoadedOnceWithTheRootOnIt) {
  Harness harness;
  // The root exists before the stage does, but is on no stage yet. The same object must later turn
  // up as the stage's first child.
  Ref<platform::RootSprite> root = Lib::current();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->get_stage(), nullptr);

  std::vector<std::string> log;
  int loaded = 0;
  // The callback runs inside create, before it returns, so the captured locals are still alive and
  // can be checked right after. A failed ASSERT in it leaves only the callback; the log would then
  // stay empty and fail the comparison below.
  Lib::create(
      [&] {
        ++loaded;
        auto stage = Lib::current()->get_stage();
        ASSERT_NE(stage, nullptr);
        stage->set_align(platform::display::StageAlign::TOP_LEFT);
        Lib::current()->set_loaderInfo(platform::display::LoaderInfo::create(nullptr));
        // A child that waits for the stage, with a grandchild: both hear "addedToStage", parent first.
        auto main = make<Sprite>();
        auto inner = make<Sprite>();
        main->addChild(inner);
        main->addEventListener(Event::ADDED_TO_STAGE, [&](const Ref<Event>& e) {
          log.push_back("main");
          EXPECT_NE(e->target, nullptr);
        });
        inner->addEventListener(Event::ADDED_TO_STAGE, [&](const Ref<Event>&) { log.push_back("inner"); });
        // The main sprite already holds its child and both have their listeners, so this one call
        // notifies both before it returns. That is why "added" comes last in the log.
        Lib::current()->addChild(main);
        log.push_back("added");
      },
      640, 480, 30, 0x123456, 0x9C, "Tarro Zedu");
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"main", "inner", "added"}));

  auto stage = Lib::stage();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->getChildAt(0), root);
  EXPECT_EQ(stage->get_stageWidth(), 640);
  EXPECT_EQ(stage->get_stageHeight(), 480);
  EXPECT_EQ(stage->get_frameRate(), 30);
  EXPECT_EQ(stage->get_color(), 0x123456u);
  EXPECT_NE(root->get_loaderInfo(), nullptr);

  // A second create is refused with an error instead of replacing the stage.
  EXPECT_EQ(errorOf([] { Lib::create(nullptr, 640, 480, 30, 0, 0, "again"); }), "Lib.create: already created");
}

TEST(Lib, TheConfiguredStageSizeWinsAndOnLoadedErrorsEscapeCreate) {
  HeadlessConfig config;
  config.stageSize = platform::backend::Size{1920, 1080};
  Harness harness(config);
  EXPECT_THROW(Lib::create([] { throw PlatformError("from onLoaded"); }, 640, 480, 30, 0, 0, "t"), PlatformError);
  // The stage outlives the error from the callback, so its size can still be read: the configured
  // 1920 by 1080, not the 640 by 480 passed to create.
  EXPECT_EQ(Lib::stage()->get_stageWidth(), 1920);
  EXPECT_EQ(Lib::stage()->get_stageHeight(), 1080);
}

TEST(Lib, ExitBeforeTheStageExistsRaises) {
  Harness harness;
  EXPECT_EQ(errorOf([] { Lib::exit(); }), "Error : stage can't be accessed until init is called");
  // The failed exit must leave no quit request behind. Once there is a stage, the same call
  // records one at once, without a frame being run.
  EXPECT_FALSE(harness.quitRequested());
  Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
  Lib::exit();
  EXPECT_TRUE(harness.quitRequested());
}

TEST(Lib, GetTimerFloorsTheClockAndWrapsToThirtyTwoBits) {
  Harness harness;
  // The advances add up, so the rows depend on their order. For example 0.5 + 32.75 = 33.25 gives
  // 33, and adding 2147483613.75 lands on 2147483647 exactly.
  struct Case {
    double advance;
    int32_t timer;
  } cases[] = {
      {0.5, 0},
      {32.75, 33},                     // 33.25
      {2147483613.75, 2147483647},     // the largest Int
      {1.0, -2147483647 - 1},          // one past it wraps
      {2147483653.0, 5},               // 2^32 + 5
  };
  for (const auto& c : cases) {
    harness.advanceClock(c.advance);
    EXPECT_EQ(Lib::getTimer(), c.timer) << "after " << c.advance;
  }
}

TEST(ProcessEntry, RunsBootstrapThenTheEntryAndReportsAnEscapedErrorAfterStopping) {
  std::vector<std::string> steps;
  // Makes a new backend for each run, since run takes ownership of the one it is given.
  auto backend = [] { return std::make_unique<platform::backend::headless::HeadlessBackend>(); };
  // The recorded steps show the order: the root is there by the time bootstrap runs, and create
  // calls its callback before the entry goes on.
  int status = platform::ProcessEntry::run(
      backend(), [&] { steps.push_back(Lib::current() ? "bootstrap with root" : "bootstrap"); },
      [&] {
        Lib::setPackage("ZORV", "TarroDeda", "org.example.tarro", "1.3.5");
        Lib::create([&] { steps.push_back("loaded"); }, 640, 480, 30, 0, 0x9C, "Tarro Zedu");
        steps.push_back("returned");
      });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(steps, (std::vector<std::string>{"bootstrap with root", "loaded", "returned"}));
  EXPECT_FALSE(platform::Context::started());

  // Capturing has to start before run, which writes the error to stderr. The missing bootstrap is
  // accepted, and the error ends in status -1 with the context stopped, just as after a normal
  // run.
  testing::internal::CaptureStderr();
  status = platform::ProcessEntry::run(backend(), nullptr, [] {
    Lib::create([] { throw PlatformError("addChild: an object cannot contain itself"); }, 640, 480, 30, 0, 0, "t");
  });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error : addChild: an object cannot contain itself\n");
  EXPECT_EQ(status, -1);
  EXPECT_FALSE(platform::Context::started());
  EXPECT_EQ(Lib::stage(), nullptr);  // everything was released
}
