#include "vorn/system/VxSplash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "support/Golden.h"
#include "support/ResourceSoundLibrary.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/VxState.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"

using platform::Lib;
using platform::backend::headless::Harness;
using platform::backend::headless::HeadlessConfig;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxGame;
using vorn::system::VxSplash;

namespace {

// The state the splash hands over to; it counts its creations.
class AfterSplash : public vorn::VxState {
  VORN_CLASS()
 public:
  static inline int created = 0;
  void create() override { ++created; }
};

const runtime::ClassInfo& AfterSplash::staticClass() {
  static const runtime::ClassInfo info("test.splash.AfterSplash", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<AfterSplash>(c).creatable(); });
  return info;
}

constexpr uint32_t kParts[5] = {0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB};

class VxSplashTest : public EngineTest {
 protected:
  std::optional<Harness> harness;
  Ref<VxGame> game;

  void TearDown() override { vorn::initStatics(); }

  // The engine's game as the program makes it, but with the splash shown.
  void start(HeadlessConfig config = {}, bool withJingle = false) {
    harness.emplace(config);
    AfterSplash::created = 0;
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
    if (withJingle)
      platform::assets::Assets::registerLibrary(
          "default", make<support::ResourceSoundLibrary>("assets/sounds/vorn.ogg",
                                                         "__ASSET__:sound___ASSET__assets_sounds_vorn_ogg"));
    game = make<VxGame>(160, 120, &AfterSplash::staticClass(), 4.0, 30, 30, false);
    Lib::current()->addChild(game);
  }
  Ref<VxSplash> splash() { return std::dynamic_pointer_cast<VxSplash>(VxG::get_state()); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) harness->frame(10);
  }
  // The stage pixel at a logo point (in logo units from its centre).
  uint32_t logoPixel(const platform::display::BitmapData& frame, double lx, double ly) {
    const auto& s = *splash()->_sprite;
    return frame.getPixel32(static_cast<int32_t>(std::lround(s.get_x() + lx * s.get_scaleX())),
                            static_cast<int32_t>(std::lround(s.get_y() + ly * s.get_scaleY())));
  }
};

TEST_F(VxSplashTest, TheFivePartsAppearOnTheirStepsEachTintingTheCaption) {
  start();
  Ref<VxSplash> s = splash();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->_sprite && s->_text);
  auto stage = VxG::get_stage();
  EXPECT_TRUE(stage->contains(s->_sprite));
  EXPECT_TRUE(stage->contains(s->_text));
  EXPECT_EQ(s->_text->get_text(), "Vorn");
  EXPECT_EQ(s->_text->get_textColor(), 0xFFFFFF);
  // A point well inside each shape: the centre diamond, then the corners.
  const double points[5][2] = {{0, 0}, {-45, -45}, {45, -45}, {-45, 45}, {45, 45}};
  const double times[5] = {0.041, 0.184, 0.334, 0.495, 0.636};
  double seconds = 0;
  for (int part = 0; part < 5; ++part) {
    // Frames of 10 ms until the part shows: it comes in the frame that passes its time.
    while (s->_curPart == part && seconds < 1) {
      frames(1);
      seconds += 0.01;
    }
    EXPECT_GE(seconds, times[part] - 1e-9) << "part " << part;
    EXPECT_LT(seconds, times[part] + 0.0201) << "part " << part;
    EXPECT_EQ(s->_curPart, part + 1);
    EXPECT_EQ(s->_text->get_textColor(), static_cast<int32_t>(kParts[part]));
    EXPECT_EQ(s->_text->get_text(), "Vorn");
    auto frame = harness->renderFrame();
    for (int shape = 0; shape < 5; ++shape) {
      const uint32_t expected = shape <= part ? 0xFF000000u | kParts[shape] : 0xFF000000u;
      // The fade starts with the last part, so its frame is a shade darker.
      const uint32_t actual = logoPixel(*frame, points[shape][0], points[shape][1]);
      for (int channel = 0; channel < 32; channel += 8)
        EXPECT_NEAR(double((actual >> channel) & 0xFF), double((expected >> channel) & 0xFF), part == 4 ? 3 : 0)
            << "part " << part << ", shape " << shape;
    }
    if (part == 2) {
      EXPECT_TRUE(golden::matches(*frame, "vorn/splash_three_parts"));
    } else if (part == 4) {
      EXPECT_TRUE(golden::matches(*frame, "vorn/splash_logo"));
    }
  }
  EXPECT_EQ(AfterSplash::created, 0);
}

TEST_F(VxSplashTest, TheFadeHandsOverToTheNextStateAndRestoresWhatTheSplashChanged) {
  start();
  // What the splash saves is what the game had when it started.
  Ref<VxSplash> s = splash();
  s->_cachedBgColor = 0xFF336699u;
  s->_cachedTimestep = true;
  s->_cachedAutoPause = false;
  EXPECT_EQ(VxG::cameras->get_bgColor(), 0xFF000000u);
  EXPECT_FALSE(VxG::fixedTimestep);
  EXPECT_FALSE(VxG::autoPause);
  EXPECT_FALSE(VxG::keys->enabled);
  Ref<platform::display::Sprite> logo = s->_sprite;
  Ref<platform::text::TextField> caption = s->_text;
  while (s->_curPart < 5) frames(1);
  // Three seconds of fade with the quadratic ease-out: half way in time the
  // alpha has dropped by three quarters.
  frames(150);
  EXPECT_NEAR(logo->get_alpha(), 0.25, 0.01);
  EXPECT_NEAR(caption->get_alpha(), 0.25, 0.01);
  EXPECT_EQ(AfterSplash::created, 0);
  frames(160);
  EXPECT_EQ(AfterSplash::created, 1);
  EXPECT_TRUE(std::dynamic_pointer_cast<AfterSplash>(VxG::get_state()));
  EXPECT_EQ(VxG::cameras->get_bgColor(), 0xFF336699u);
  EXPECT_TRUE(VxG::fixedTimestep);
  EXPECT_FALSE(VxG::autoPause);
  EXPECT_TRUE(VxG::keys->enabled);
  EXPECT_FALSE(logo->get_parent());
  EXPECT_FALSE(caption->get_parent());
  // A reset later goes straight to the next state.
  VxG::resetGame();
  frames(10);  // a fixed step again: 10 ms frames make a step every fourth
  EXPECT_EQ(AfterSplash::created, 2);
  EXPECT_TRUE(std::dynamic_pointer_cast<AfterSplash>(VxG::get_state()));
}

TEST_F(VxSplashTest, AGameResetDuringTheSplashTakesItAllAwayAndNothingOfItRunsOn) {
  start();
  Ref<VxSplash> s = splash();
  frames(20);
  Ref<platform::display::Sprite> logo = s->_sprite;
  Ref<platform::text::TextField> caption = s->_text;
  VxG::resetGame();
  frames(1);
  EXPECT_TRUE(std::dynamic_pointer_cast<AfterSplash>(VxG::get_state()));
  EXPECT_EQ(AfterSplash::created, 1);
  EXPECT_FALSE(logo->get_parent());
  EXPECT_FALSE(caption->get_parent());
  EXPECT_TRUE(VxG::keys->enabled);
  EXPECT_TRUE(VxG::fixedTimestep);
  EXPECT_TRUE(VxG::autoPause);
  EXPECT_EQ(VxG::cameras->get_bgColor(), 0xFF000000u);
  // The remaining parts, the fade and its hand-over never come.
  frames(400);
  EXPECT_EQ(s->_curPart, 2);
  EXPECT_EQ(AfterSplash::created, 1);
}

TEST_F(VxSplashTest, LogoAndCaptionAreScaledLikeTheGameAndFollowAResize) {
  start();
  Ref<VxSplash> s = splash();
  game->set_scaleX(2);
  game->set_scaleY(2);
  s->onResize(800, 600);
  EXPECT_DOUBLE_EQ(s->_sprite->get_x(), 400);
  EXPECT_DOUBLE_EQ(s->_sprite->get_y(), 260);
  EXPECT_DOUBLE_EQ(s->_sprite->get_scaleX(), 2);
  EXPECT_DOUBLE_EQ(s->_sprite->get_scaleY(), 2);
  EXPECT_DOUBLE_EQ(s->_text->get_x(), 0);
  EXPECT_DOUBLE_EQ(s->_text->get_y(), 420);
  EXPECT_DOUBLE_EQ(s->_text->boxWidth(), 400);
  EXPECT_DOUBLE_EQ(s->_text->get_scaleX(), 2);
  // The window's resize event reaches it through the game object.
  harness->resize(1000, 800);
  frames(1);
  EXPECT_DOUBLE_EQ(s->_sprite->get_x(), 500);
  EXPECT_DOUBLE_EQ(s->_text->get_x(), 0);
}

TEST_F(VxSplashTest, TheJingleIsHeardAndWithoutItTheSplashRunsAllTheSame) {
  for (bool withJingle : {true, false}) {
    SCOPED_TRACE(withJingle ? "with the jingle" : "without it");
    HeadlessConfig config;
    config.captureAudio = true;
    game = nullptr;
    vorn::initStatics();
    start(config, withJingle);
    frames(20);
    float peak = 0;
    for (float v : harness->capturedAudio()) peak = std::max(peak, std::fabs(v));
    if (withJingle)
      EXPECT_GT(peak, 0.05f);
    else
      EXPECT_EQ(peak, 0);
    frames(400);
    EXPECT_EQ(AfterSplash::created, 1);
  }
}

}  // namespace
