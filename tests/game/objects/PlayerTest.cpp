// The runner: its armour recoloured in its own bitmap, its steering from
// scripted keys over steps on a tile strip, the uncontrolled runner, and its
// walk sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "game/control/TmImage.h"
#include "game/control/TmInput.h"
#include "game/control/TmSound.h"
#include "game/objects/Player.h"
#include "game/objects/TilesFG.h"
#include "platform/display/BitmapData.h"
#include "platform/media/SoundChannel.h"
#include "runtime/Error.h"
#include "support/GameSceneTest.h"
#include "vorn/VxG.h"
#include "vorn/animation/VxAnimation.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/system/VxSound.h"

namespace {

using control::TmInput;
using control::TmSound;
using objects::Player;
using objects::TilesFG;
using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxObject;
using vorn::input::keyboard::VxKey;

constexpr uint32_t kBlue[3] = {0xFF6EA9E0u, 0xFF5B8CBAu, 0xFF507699u};
constexpr uint32_t kYellow[3] = {0xFFFFFF00u, 0xFFE3E310u, 0xFFC9C920u};
constexpr uint32_t kWhite[3] = {0xFFFFFFFFu, 0xFFEBE1E1u, 0xFFCCC2C2u};

// The atlas art with each blue shade turned into the shade of the same rank.
std::vector<uint32_t> armoured(const uint32_t (&shades)[3]) {
  Ref<BitmapData> art = control::TmImage::image("player");
  std::vector<uint32_t> out;
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 24; ++x) {
      uint32_t c = art->getPixel32(x, y);
      for (int k = 0; k < 3; ++k)
        if (c == kBlue[k]) {
          c = shades[k];
          break;
        }
      out.push_back(c);
    }
  return out;
}

std::vector<uint32_t> pixelsOf(Player& p) {
  Ref<BitmapData> bitmap = p.get_pixels();
  std::vector<uint32_t> out;
  for (int32_t y = 0; y < bitmap->get_height(); ++y)
    for (int32_t x = 0; x < bitmap->get_width(); ++x) out.push_back(bitmap->getPixel32(x, y));
  return out;
}

std::string animName(Player& p) {
  auto anim = p.animation->get_curAnim();
  return anim ? anim->name : "none";
}

class PlayerTest : public GameSceneTest {};

TEST_F(PlayerTest, BuiltAsTheRunnerWithItsPhysics) {
  auto p = make<Player>(12.5, 40);
  EXPECT_EQ(p->get_x(), 12.5);
  EXPECT_EQ(p->get_y(), 40);
  EXPECT_EQ(p->get_width(), 8);
  EXPECT_EQ(p->get_height(), 16);
  EXPECT_EQ(p->frames, 3);
  EXPECT_EQ(p->get_pixelPerfectRender(), std::optional<bool>(false));
  EXPECT_EQ(p->maxVelocity->x, 120);
  EXPECT_EQ(p->maxVelocity->y, 200);
  EXPECT_EQ(p->acceleration->y, 200);
  EXPECT_EQ(p->drag->x, 480);
  EXPECT_EQ(p->drag->y, 800);
  EXPECT_EQ(p->get_armorType(), 0);
  EXPECT_EQ(p->_soundName, "Walk");
  EXPECT_EQ(make<Player>(0, 0, false)->_soundName, "AltWalk");
  EXPECT_EQ(pixelsOf(*p), armoured(kBlue));
  // Facing left mirrors the art, facing right does not.
  p->set_facing(VxObject::LEFT);
  EXPECT_TRUE(p->get_flipX());
  p->set_facing(VxObject::RIGHT);
  EXPECT_FALSE(p->get_flipX());
}

TEST_F(PlayerTest, ArmourStepsRecolourTheRunnersOwnBitmap) {
  auto p = make<Player>(0, 0);
  struct Case {
    int32_t type;
    int32_t armorAfter;
    std::vector<uint32_t> pixels;
  };
  const Case cases[] = {
      {1, 1, armoured(kYellow)}, {2, 2, armoured(kWhite)},  {7, 2, armoured(kWhite)},
      {-1, 2, armoured(kWhite)}, {0, 0, armoured(kBlue)},   {3, 0, armoured(kBlue)},
      // A fresh step to white finds no yellow: only the type changes.
      {2, 2, armoured(kBlue)},   {1, 1, armoured(kYellow)}, {0, 0, armoured(kBlue)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(p->set_armorType(c.type), c.armorAfter) << "type " << c.type;
    EXPECT_EQ(p->get_armorType(), c.armorAfter) << "type " << c.type;
    EXPECT_EQ(pixelsOf(*p), c.pixels) << "type " << c.type;
  }
  // Type 0 also brings white armour straight back to blue.
  p->set_armorType(1);
  p->set_armorType(2);
  p->set_armorType(0);
  EXPECT_EQ(pixelsOf(*p), armoured(kBlue));
  // Through the by-name property as well.
  runtime::setProperty(p, "armorType", runtime::Dynamic(int32_t{1}));
  EXPECT_EQ(pixelsOf(*p), armoured(kYellow));
}

TEST_F(PlayerTest, TwoRunnersNeverSharePixels) {
  for (bool unique : {false, true}) {
    auto a = make<Player>(0, 0, true, unique);
    auto b = make<Player>(0, 0, false, unique);
    ASSERT_NE(a->get_pixels(), b->get_pixels());
    a->set_armorType(1);
    EXPECT_EQ(pixelsOf(*a), armoured(kYellow));
    EXPECT_EQ(pixelsOf(*b), armoured(kBlue)) << "unique " << unique;
    b->set_armorType(1);
    b->set_armorType(2);
    EXPECT_EQ(pixelsOf(*a), armoured(kYellow));
  }
}

// A floor strip along the bottom row of the 160 x 120 screen, its top at y 112.
Ref<TilesFG> floorStrip() {
  std::vector<int32_t> cells(20 * 15, 0);
  for (int32_t c = 0; c < 20; ++c) cells[14 * 20 + c] = 1;
  return make<TilesFG>(20, 15, false, cells, true);
}

class SteeredRunner : public PlayerTest {
 protected:
  Ref<Player> runner;
  Ref<TilesFG> floor;

  void SetUp() override {
    PlayerTest::SetUp();
    start(
        [this](GameScene& s) {
          floor = floorStrip();
          runner = make<Player>(40, 80);
          s.add(floor);
          s.add(runner);
        },
        [this](GameScene&) { VxG::collide(runner, floor); });
  }
};

TEST_F(SteeredRunner, LandsOnTheStripThenAcceleratesTurnsAndStops) {
  // Falls from y 80 under gravity and comes to rest on the strip.
  double lastY = runner->get_y();
  step();
  EXPECT_GT(runner->get_y(), lastY);
  step(30);
  EXPECT_EQ(runner->get_y(), 112 - 16);
  EXPECT_EQ(runner->velocity->y, 0);
  EXPECT_NE(runner->touching & VxObject::DOWN, 0);
  EXPECT_EQ(animName(*runner), "idle");
  EXPECT_FALSE(TmSound::playing("Walk"));

  const double dv = 480 * VxG::elapsed;  // per step, from rest and under drag
  ASSERT_NEAR(VxG::elapsed, 0.033, 1e-12);
  struct Phase {
    const char* what;
    std::vector<int> down, up;
    int steps;
    double accel;  // horizontal acceleration while the keys are as given
    int facing;
  };
  const Phase phases[] = {
      {"right held", {VxKey::D}, {}, 10, 480, VxObject::RIGHT},
      {"released", {}, {VxKey::D}, 10, 0, VxObject::RIGHT},
      {"left held", {VxKey::A}, {}, 10, -480, VxObject::LEFT},
      {"both held", {VxKey::D}, {}, 10, 0, VxObject::RIGHT},
      {"both released", {}, {VxKey::A, VxKey::D}, 2, 0, VxObject::RIGHT},
  };
  for (const Phase& ph : phases) {
    for (int k : ph.down) harness.keyDown(k);
    for (int k : ph.up) harness.keyUp(k);
    for (int i = 0; i < ph.steps; ++i) {
      double before = runner->velocity->x, xBefore = runner->get_x();
      step();
      double expected = before + (ph.accel > 0 ? dv : ph.accel < 0 ? -dv : 0);
      if (ph.accel == 0) expected = before > 0 ? std::max(0.0, before - dv) : std::min(0.0, before + dv);
      expected = std::max(-120.0, std::min(120.0, expected));
      ASSERT_NEAR(runner->velocity->x, expected, 1e-9) << ph.what << ", step " << i + 1;
      EXPECT_EQ(runner->acceleration->x, ph.accel) << ph.what;
      EXPECT_EQ(runner->get_facing(), ph.facing) << ph.what;
      EXPECT_EQ(runner->get_y(), 96) << ph.what;
      // The look follows the speed of the step before.
      EXPECT_EQ(animName(*runner), before != 0 ? "run" : "idle") << ph.what << ", step " << i + 1;
      EXPECT_EQ(TmSound::playing("Walk"), before != 0) << ph.what << ", step " << i + 1;
      if (before > 0) {
        EXPECT_GT(runner->get_x(), xBefore) << ph.what;
      } else if (before < 0) {
        EXPECT_LT(runner->get_x(), xBefore) << ph.what;
      }
    }
  }
  // Full speed within a quarter of a second, stopped within another.
  EXPECT_EQ(runner->velocity->x, 0);
  EXPECT_FALSE(TmSound::playing("AltWalk"));
}

TEST_F(SteeredRunner, InTheAirItKeepsItsLookAndSound) {
  // Steered from the first step of its fall: moving, but idle and silent until it lands.
  harness.keyDown(VxKey::D);
  int32_t landed = 0;
  for (int32_t i = 0; i < 30 && landed == 0; ++i) {
    bool wasOnFloor = (runner->touching & VxObject::DOWN) != 0;
    step();
    if (wasOnFloor) {
      landed = i;
    } else {
      ASSERT_EQ(animName(*runner), "idle") << "step " << i + 1;
      ASSERT_FALSE(TmSound::playing("Walk")) << "step " << i + 1;
    }
  }
  ASSERT_GT(landed, 2);
  EXPECT_NE(runner->velocity->x, 0);
  EXPECT_EQ(animName(*runner), "run");
  EXPECT_TRUE(TmSound::playing("Walk"));
  // Lifted off the strip while moving: the run and the steps go on.
  runner->set_y(20);
  runner->velocity->set_y(0);
  step(3);
  EXPECT_EQ(runner->touching, VxObject::NONE);
  EXPECT_EQ(animName(*runner), "run");
  EXPECT_TRUE(TmSound::playing("Walk"));
  // At exactly zero speed it goes idle and silent, also in the air.
  harness.keyUp(VxKey::D);
  runner->velocity->set_x(0);
  step();
  EXPECT_LT(runner->get_y(), 96);
  EXPECT_EQ(animName(*runner), "idle");
  EXPECT_FALSE(TmSound::playing("Walk"));
}

TEST_F(PlayerTest, AnUnsteeredRunnerIgnoresTheInputButFallsSlidesAndAnimates) {
  Ref<Player> runner;
  Ref<TilesFG> floor;
  start(
      [&](GameScene& s) {
        floor = floorStrip();
        runner = make<Player>(40, 90, false);
        s.add(floor);
        s.add(runner);
      },
      [&](GameScene&) { VxG::collide(runner, floor); });
  runner->animation->play("run");
  runner->velocity->set_x(100);
  harness.keyDown(VxKey::A);
  step();
  EXPECT_TRUE(TmInput::leftPressed);
  EXPECT_EQ(runner->acceleration->x, 0);
  EXPECT_EQ(runner->get_facing(), VxObject::RIGHT);
  EXPECT_NEAR(runner->velocity->x, 100 - 480 * VxG::elapsed, 1e-9);
  step(20);
  EXPECT_EQ(runner->velocity->x, 0);
  EXPECT_EQ(runner->get_y(), 96);
  // It kept running on the spot: its own update never switches the look.
  EXPECT_EQ(animName(*runner), "run");
  EXPECT_NE(runner->animation->get_frameIndex(), 0);
  EXPECT_FALSE(TmSound::playing("AltWalk"));
  EXPECT_FALSE(TmSound::playing("Walk"));
}

TEST_F(PlayerTest, WalkSoundsByNameAndIndependent) {
  auto steered = make<Player>(0, 0);
  auto other = make<Player>(0, 0, false);
  // Stopping silent steps does nothing; playing twice does not restart.
  steered->stopWalkSound();
  EXPECT_FALSE(steered->walkSoundPlaying());
  steered->playWalkSound();
  ASSERT_TRUE(steered->walkSoundPlaying());
  Ref<vorn::system::VxSound> walk = TmSound::getSound("Walk");
  Ref<platform::media::SoundChannel> channel = walk->_channel;
  harness.advanceClock(200);
  double position = channel->get_position();
  EXPECT_GT(position, 0);
  steered->playWalkSound();
  EXPECT_EQ(walk->_channel, channel);
  EXPECT_GE(channel->get_position(), position);
  // The other runner's steps are a sound of their own.
  EXPECT_FALSE(other->walkSoundPlaying());
  other->playWalkSound();
  other->setWalkVolume(0.25);
  EXPECT_DOUBLE_EQ(TmSound::getVolume("AltWalk"), 0.25);
  EXPECT_DOUBLE_EQ(TmSound::getVolume("Walk"), 1);
  steered->stopWalkSound();
  EXPECT_FALSE(steered->walkSoundPlaying());
  EXPECT_TRUE(other->walkSoundPlaying());
  // Destroying a runner leaves its steps to the table.
  other->destroy();
  EXPECT_TRUE(TmSound::playing("AltWalk"));
}

TEST_F(PlayerTest, WithoutTheSoundTableEverySoundOperationRaises) {
  auto p = make<Player>(0, 0);
  TmSound::_vxSoundMap.reset();
  const std::function<void()> operations[] = {[&] { p->playWalkSound(); }, [&] { p->stopWalkSound(); },
                                              [&] { p->setWalkVolume(0.5); }, [&] { p->walkSoundPlaying(); }};
  for (const auto& op : operations) {
    try {
      op();
      ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
      EXPECT_EQ(std::string(e.what()), "Not initialized or sound not found! D: Walk, Map: null");
    }
  }
}

}  // namespace
