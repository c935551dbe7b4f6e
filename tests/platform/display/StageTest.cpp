/*
 * Checks the stage's own settings against a headless backend: the limits on the frame rate, when a
 * change of display state reaches the backend, and where the stage sits in its display tree. Each
 * test builds a Harness, calls Lib::create and then reads Lib::stage(), in that order. Setters are
 * checked through their getters, and the display state also through the events the backend queues.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/BackendEvent.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using platform::Lib;
using platform::make;
using platform::backend::BackendEvent;
using platform::backend::headless::Harness;
using platform::display::Sprite;
using platform::display::Stage;
using platform::display::StageAlign;
using platform::display::StageDisplayState;
using platform::display::StageScaleMode;

TEST(Stage, FrameRateIsClampedAndNonFiniteValuesAreIgnored) {
  Harness harness;
  Lib::create(nullptr, 640, 480, 5000, 0, 0, "t");
  auto stage = Lib::stage();
  EXPECT_EQ(stage->get_frameRate(), 1000);  // clamped by create too
  struct Case {
    double set, expected;
  } cases[] = {
      {60, 60},
      {0, 1},
      {-3, 1},
      {0.5, 1},
      {1000.5, 1000},
      {std::numeric_limits<double>::quiet_NaN(), 1000},
      {24, 24},
      {std::numeric_limits<double>::infinity(), 24},
      {-std::numeric_limits<double>::infinity(), 24},
      {29.97, 29.97},
  };
  // The rows run in order on one stage, since an ignored value is expected to leave the previous
  // row's result: NaN keeps the 1000 left by 1000.5, and both infinities keep 24 instead of
  // clamping to 1000 or 1.
  for (const Case& c : cases) {
    stage->set_frameRate(c.set);
    EXPECT_EQ(stage->get_frameRate(), c.expected) << "after setting " << c.set;
  }
}

TEST(Stage, DisplayStateAsksTheBackendOnlyOnAChange) {
  Harness harness;
  Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
  auto stage = Lib::stage();
  // Polling drains the backend's queue, so a call counts the size changes since the call before
  // it.
  auto queued = [&] {
    std::vector<BackendEvent> events;
    harness.backend().pollEvents(events);
    size_t sizes = 0;
    for (const auto& e : events) sizes += e.kind == BackendEvent::Kind::SizeChanged;
    return sizes;
  };
  queued();  // drop the start-up focus
  stage->set_displayState(StageDisplayState::NORMAL);
  EXPECT_EQ(queued(), 0u);
  stage->set_displayState(StageDisplayState::FULL_SCREEN);
  stage->set_displayState(StageDisplayState::FULL_SCREEN);
  // Two requests for full screen make one event, because the second finds the state already set.
  EXPECT_EQ(queued(), 1u);
  EXPECT_EQ(harness.backend().displayState(), StageDisplayState::FULL_SCREEN);
}

TEST(Stage, TheStageIsItsOwnStageAndKeepsItsSettings) {
  Harness harness;
  Lib::create(nullptr, 320, 240, 30, 0xFF112233, 0, "t");
  auto stage = Lib::stage();
  EXPECT_EQ(stage->get_stage(), stage);
  EXPECT_EQ(stage->get_color(), 0x112233u);  // always opaque rgb
  stage->set_scaleMode(StageScaleMode::NO_SCALE);
  stage->set_align(StageAlign::TOP_LEFT);
  EXPECT_EQ(stage->get_scaleMode(), StageScaleMode::NO_SCALE);
  EXPECT_EQ(stage->get_align(), StageAlign::TOP_LEFT);
  // Children added to the stage directly draw above the root.
  auto overlay = make<Sprite>();
  stage->addChild(overlay);
  // Lib::create has already put the root at index 0, so the overlay lands at 1.
  EXPECT_EQ(stage->getChildAt(0), Lib::current());
  EXPECT_EQ(stage->getChildAt(1), overlay);
  EXPECT_EQ(overlay->get_stage(), stage);
}
