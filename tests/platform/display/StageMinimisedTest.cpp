#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

using platform::Lib;
using platform::backend::headless::Harness;
using platform::backend::headless::HeadlessConfig;
using platform::display::StageDisplayState;

namespace {

std::string sizeOf(const platform::Ref<platform::display::Stage>& stage) {
  return std::to_string(stage->get_stageWidth()) + "x" + std::to_string(stage->get_stageHeight());
}

// A minimised window reports a side of 0 (or less): the stage keeps its last
// size and no "resize" is dispatched, so nothing divides by a 0 size.
TEST(StageMinimised, ASizeBelowOneKeepsTheLastSizeAndDispatchesNothing) {
  HeadlessConfig config;
  config.displaySize = platform::backend::Size{1920, 1080};
  Harness harness(config);
  Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
  auto stage = Lib::stage();
  std::vector<std::string> resizes;
  stage->addEventListener(platform::events::Event::RESIZE,
                          [&](const platform::Ref<platform::events::Event>&) { resizes.push_back(sizeOf(stage)); });

  harness.resize(800, 600);
  harness.frame(33);
  for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {0, 600}, {800, 0}, {-1, -1}}) {
    harness.resize(w, h);
    harness.frame(33);
    EXPECT_EQ(sizeOf(stage), "800x600") << w << "x" << h;
  }
  EXPECT_EQ(resizes, std::vector<std::string>{"800x600"});

  // Nor is a minimised size the one that leaving full screen returns to.
  stage->set_displayState(StageDisplayState::FULL_SCREEN);
  harness.frame(33);
  stage->set_displayState(StageDisplayState::NORMAL);
  harness.frame(33);
  EXPECT_EQ(resizes, (std::vector<std::string>{"800x600", "1920x1080", "800x600"}));
}

}  // namespace
