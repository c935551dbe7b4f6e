/*
 * Drives a stage without a window and checks what it draws, which objects its pointer events reach
 * and what it logs. Each test makes a Harness, then the stage through Lib::create, puts sprites on
 * it, queues input or a resize, and runs frames by hand. Queued input and new sizes take effect in
 * the next frame, so a frame call stands between a change and the check of its result. Pixels are
 * read back through renderFrame, or through the backend's presented bitmap when presenting is
 * switched on.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Lib.h"
#include "platform/PlatformError.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilesheet.h"
#include "platform/events/Event.h"
#include "platform/events/MouseEvent.h"

#include <vector>

using platform::Lib;
using platform::make;
using platform::Ref;
using platform::backend::headless::Harness;
using platform::display::BitmapData;
using platform::display::Sprite;

// The two squares overlap from 5 to 9 on both axes, which makes the drawing order visible in a
// single pixel.
TEST(HarnessFrame, TheRenderedFrameHasTheStageSizeColourAndChildrenInOrder) {
  Harness harness;
  Lib::create(nullptr, 40, 30, 30, 0x102030, 0, "t");
  // The root's child first, then one added to the stage directly, drawn above it.
  auto under = make<Sprite>();
  under->get_graphics()->beginFill(0xFF0000);
  under->get_graphics()->drawRect(0, 0, 10, 10);
  Lib::current()->addChild(under);
  auto over = make<Sprite>();
  over->get_graphics()->beginFill(0x00FF00);
  over->get_graphics()->drawRect(5, 5, 10, 10);
  Lib::stage()->addChild(over);
  harness.frame(0);

  Ref<BitmapData> frame = harness.renderFrame();
  ASSERT_EQ(frame->get_width(), 40);
  ASSERT_EQ(frame->get_height(), 30);
  // The last pixel lies outside both squares and shows the stage colour 0x102030 with full alpha
  // added in front.
  EXPECT_EQ(frame->getPixel32(39, 29), 0xFF102030u);
  EXPECT_EQ(frame->getPixel32(2, 2), 0xFFFF0000u);
  // Red covers 0 to 9 and green 5 to 14, so (7, 7) is in both; green there means the stage's own
  // later child is above the root.
  EXPECT_EQ(frame->getPixel32(7, 7), 0xFF00FF00u);
  // Retained: a frame in which nothing is drawn again shows the same pixels.
  harness.frame(33);
  Ref<BitmapData> again = harness.renderFrame();
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(again->getPixel32(x, y), frame->getPixel32(x, y)) << x << "," << y;

  // The new size is picked up by the frame that follows, so rendering comes after it.
  harness.resize(8, 6);
  harness.frame(33);
  frame = harness.renderFrame();
  EXPECT_EQ(frame->get_width(), 8);
  EXPECT_EQ(frame->get_height(), 6);
}

TEST(HarnessFrame, WritesTheFrameAsPngAndReportsAFailedWrite) {
  Harness harness;
  Lib::create(nullptr, 4, 3, 30, 0xABCDEF, 0, "t");
  std::string path = (std::filesystem::temp_directory_path() / "stage-harness-frame.png").string();
  // No frame has run yet: the stage has its size and colour as soon as it is created.
  ASSERT_EQ(harness.renderFrame()->getPixel32(3, 2), 0xFFABCDEFu);
  harness.writeFramePng(path);
  // Reading the file back checks the written pixels. The file is removed before the assertions, so
  // a failing one does not leave it behind.
  Ref<BitmapData> back = BitmapData::load(path);
  std::filesystem::remove(path);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->get_width(), 4);
  EXPECT_EQ(back->getPixel32(3, 2), 0xFFABCDEFu);
  EXPECT_THROW(harness.writeFramePng("/nonexistent-folder/frame.png"), platform::PlatformError);
}

TEST(HarnessFrame, PointerEventsGoToTheObjectUnderThePointerAndBubble) {
  Harness harness;
  Lib::create(nullptr, 100, 100, 30, 0, 0, "t");
  auto panel = make<Sprite>();
  // The panel draws nothing itself and is hit only through its button. The button's corner is at
  // (10 + 5, 10 + 0), so on the stage it covers 15 to 35 across and 10 to 30 down.
  panel->set_x(10);
  panel->set_y(10);
  auto button = make<Sprite>();
  button->get_graphics()->beginFill(0xFFFFFF);
  button->get_graphics()->drawRect(0, 0, 20, 20);
  button->set_x(5);
  panel->addChild(button);
  Lib::current()->addChild(panel);

  std::vector<std::string> log;
  auto record = [&](const char* who) {
    // The cast is unchecked, so this listener suits mouse events only. Both listeners print the
    // same coordinates for one event, because localX and localY are in the target's space and not
    // the listener's.
    return [&log, who](const Ref<platform::events::Event>& e) {
      auto m = std::static_pointer_cast<platform::events::MouseEvent>(e);
      std::string target = e->target == Lib::stage() ? "stage" : "button";
      log.push_back(std::string(who) + " " + e->type + " " + target + " " + std::to_string(int(m->localX)) + "," +
                    std::to_string(int(m->localY)));
    };
  };
  for (const char* type : {"mouseDown", "mouseOver", "mouseOut"}) {
    panel->addEventListener(type, record("panel"));
    Lib::stage()->addEventListener(type, record("stage"));
  }
  // Three inputs are queued for one frame and delivered in order. The first point is (20 - 15, 12
  // - 10) = (5, 2) in the button's space; the last is (90 - 15, 90 - 10) = (75, 80).
  harness.pointerMove(20, 12);
  harness.pointerDown();
  harness.pointerMove(90, 90);
  harness.frame(0);
  // The panel has no line for the final mouseOver: its target is the stage itself, so the event
  // does not pass through the panel.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "panel mouseOver button 5,2", "stage mouseOver button 5,2",   // bubbled up from the button
                     "panel mouseDown button 5,2", "stage mouseDown button 5,2",
                     "panel mouseOut button 75,80", "stage mouseOut button 75,80",  // left it for the bare stage
                     "stage mouseOver stage 90,90",
                 }));
}

TEST(HarnessFrame, EveryDisplayObjectKnowsWhereThePointerIsInItsOwnSpace) {
  Harness harness;
  Lib::create(nullptr, 100, 100, 30, 0, 0, "t");
  auto panel = make<Sprite>();
  panel->set_x(10);
  panel->set_y(20);
  panel->set_scaleX(2);
  Lib::current()->addChild(panel);
  auto loose = make<Sprite>();  // on no stage: measured against the main stage
  loose->set_x(-5);
  // Position is undone before scale: (0 - 10) / 2 = -5.
  EXPECT_EQ(panel->get_mouseX(), -5) << "(0, 0) before the pointer moves";
  harness.pointerMove(30, 40);
  harness.frame(0);
  EXPECT_EQ(Lib::stage()->pointer(), (platform::geom::Point{30, 40}));
  // Across, (30 - 10) / 2 = 10 with the doubled scale; down, 40 - 20 = 20 with none.
  EXPECT_EQ(panel->get_mouseX(), 10);
  EXPECT_EQ(panel->get_mouseY(), 20);
  // Without a parent only its own offset counts: 30 - (-5) = 35.
  EXPECT_EQ(loose->get_mouseX(), 35);
  harness.pointerDown();  // a press does not move it
  harness.frame(0);
  EXPECT_EQ(panel->get_mouseX(), 10);
}

TEST(HarnessFrame, TileCallsAreLoggedPerFrameWhenAsked) {
  // Both settings run the same drawing, so the pass without logging shows that the calls are left
  // unrecorded unless asked for.
  for (bool logging : {false, true}) {
    platform::backend::headless::HeadlessConfig config;
    config.logTileCalls = logging;
    Harness harness(config);
    Lib::create(nullptr, 16, 16, 30, 0, 0, "t");
    auto sheet = make<platform::display::Tilesheet>(make<BitmapData>(4, 4));
    sheet->addTileRect(platform::geom::Rectangle{0, 0, 4, 4});
    auto sprite = make<Sprite>();
    Lib::current()->addChild(sprite);
    // The listener holds this counter by reference, so the counter has to stay alive while frames
    // run.
    int frameNo = 0;
    // The engine draws in its frame handler: two calls in the first frame, one in each later one.
    Lib::stage()->addEventListener(platform::events::Event::ENTER_FRAME, [&](const Ref<platform::events::Event>&) {
      for (int i = 0; i < (frameNo == 0 ? 2 : 1); ++i) sheet->drawTiles(sprite->get_graphics(), {1, 2, 0}, true);
      ++frameNo;
    });
    harness.frame(0);
    EXPECT_EQ(harness.tileCalls().size(), logging ? 2u : 0u);
    // The list covers the latest frame alone: one call here, where a running total would give
    // three.
    harness.frame(33);
    // An assertion that stops the test, since the first element is read below.
    ASSERT_EQ(harness.tileCalls().size(), logging ? 1u : 0u);
    if (logging) {
      EXPECT_EQ(harness.tileCalls()[0].sheet, sheet);
      EXPECT_TRUE(harness.tileCalls()[0].smooth);
      EXPECT_EQ(harness.tileCalls()[0].data, (std::vector<double>{1, 2, 0}));
    }
  }
}

// A window past the bitmap limits: the stage takes its size, the frame drawn
// and presented is the stage's top-left part within the limits, and play goes on.
TEST(HarnessFrame, AStagePastTheBitmapLimitsKeepsPlayingAndPresentsItsTopLeftPart) {
  platform::backend::headless::HeadlessConfig config;
  // Without this setting the test could not rely on presented() and presentCount() below.
  config.presentFrames = true;
  Harness harness(config);
  Lib::create(nullptr, 64, 48, 30, 0x102030, 0, "t");
  auto corner = make<Sprite>();
  corner->get_graphics()->beginFill(0xFF0000);
  corner->get_graphics()->drawRect(0, 0, 4, 4);
  Lib::current()->addChild(corner);
  int32_t entered = 0;
  Lib::stage()->addEventListener(platform::events::Event::ENTER_FRAME,
                                 [&](const Ref<platform::events::Event>&) { ++entered; });

  // The drawn size is what should remain of the asked size. In the third row 8200 x 8184 is
  // 67,108,800 pixels and one more row would make 67,117,000, so the pixel limit lies between the
  // two.
  struct Case {
    int32_t width, height, drawnWidth, drawnHeight;
  } cases[] = {
      {16385, 100, 16384, 100},  // one past the widest side
      {100, 20000, 100, 16384},  // past the tallest
      {8200, 8200, 8200, 8184},  // each side within, the pixels not: the rows that fit
      {64, 48, 64, 48},          // back within: the whole stage again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // A marker just inside the drawn frame's far corner, so the frame is seen to be drawn 1:1.
    auto far = make<Sprite>();
    far->get_graphics()->beginFill(0x00FF00);
    far->get_graphics()->drawRect(c.drawnWidth - 2, c.drawnHeight - 2, 2, 2);
    Lib::current()->addChild(far);
    // Both counters run on across the cases, so each case compares the increase and not the total.
    const int32_t enteredBefore = entered, presentedBefore = harness.backend().presentCount();
    harness.resize(c.width, c.height);
    // Two frames, so that the stage is seen to go on after the one that took the new size.
    harness.frames(2);
    EXPECT_EQ(Lib::stage()->get_stageWidth(), c.width);
    EXPECT_EQ(Lib::stage()->get_stageHeight(), c.height);
    EXPECT_EQ(entered, enteredBefore + 2);
    EXPECT_EQ(harness.backend().presentCount(), presentedBefore + 2);
    const Ref<const BitmapData>& shown = harness.backend().presented();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->get_width(), c.drawnWidth);
    ASSERT_EQ(shown->get_height(), c.drawnHeight);
    // Three probes rule out scaling and shifting: the red corner is at the origin, the green
    // marker fills the last pixel, and the third pixel in from the far corner is background again,
    // so the marker is still exactly 2 wide.
    EXPECT_EQ(shown->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(shown->getPixel32(c.drawnWidth - 1, c.drawnHeight - 1), 0xFF00FF00u);
    EXPECT_EQ(shown->getPixel32(c.drawnWidth - 3, c.drawnHeight - 3), 0xFF102030u);
    // Each case starts with just the red corner on the stage.
    Lib::current()->removeChild(far);
  }
  // The frame a test reads is held to the same limits.
  harness.resize(16385, 100);
  harness.frame(33);
  // renderFrame is a separate way to the pixels from presented(), so its size is checked on its
  // own.
  Ref<BitmapData> read = harness.renderFrame();
  EXPECT_EQ(read->get_width(), 16384);
  EXPECT_EQ(read->get_height(), 100);
}
