// A seeded run of the game recorded and played back: the state sees the same
// input flags on the same steps and reaches the same position and the same
// place in the random sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/VxState.h"
#include "vorn/input/VxInputState.h"
#include "vorn/input/keyboard/VxKeyList.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/math/VxRandom.h"
#include "vorn/system/replay/VxReplay.h"

using platform::Lib;
using platform::backend::headless::Harness;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::math::VxRandom;
using vorn::system::replay::VxReplay;

namespace {

// What one run leaves behind.
struct Outcome {
  std::vector<std::string> flags;  // per step, as the state read them
  double x = 0;
  int32_t seed = 0;
  int32_t randomState = 0;
};

struct Script {
  Ref<VxReplay> replay;
  bool playing = false;
  std::string text;  // the text to play, when playing
  Outcome run;
};

Script& script() {
  static Script s;
  return s;
}

// Moves a point by the arrows, each step by a random amount; the recorder
// records or plays first, before anything reads the keys.
class RunState : public vorn::VxState {
  VORN_CLASS()
 public:
  void create() override {
    VxState::create();
    Script& s = script();
    if (s.playing) {
      s.replay->load(s.text);
      VxRandom::set_globalSeed(s.replay->seed);
    } else {
      s.replay->create(VxRandom::get_globalSeed());
    }
    s.run.seed = VxRandom::get_globalSeed();
  }
  void update() override {
    Script& s = script();
    if (s.playing)
      s.replay->playNextFrame();
    else
      s.replay->recordFrame();
    auto& keys = *VxG::keys;
    std::string f;
    for (const char* name : {"LEFT", "RIGHT", "A"}) {
      f += name;
      const int32_t code = keys.getKeyCode(name);
      f += keys.checkStatus(code, vorn::input::VxInputState::JUST_PRESSED) ? "+" : "";
      f += keys.checkStatus(code, vorn::input::VxInputState::PRESSED) ? "=" : "";
      f += keys.checkStatus(code, vorn::input::VxInputState::JUST_RELEASED) ? "-" : "";
      f += " ";
    }
    s.run.flags.push_back(f);
    if (keys.pressed->get_LEFT()) s.run.x -= VxRandom::float_(1, 2);
    if (keys.pressed->get_RIGHT()) s.run.x += VxRandom::float_(0, 3);
    if (keys.justPressed->get_A()) s.run.x *= VxRandom::float_(-1, 1);
    s.run.randomState = VxRandom::get_currentSeed();
    VxState::update();
  }
};

const runtime::ClassInfo& RunState::staticClass() {
  static const runtime::ClassInfo info("test.replay.RunState", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<RunState>(c).creatable(); });
  return info;
}

class VxReplayGameTest : public EngineTest {
 protected:
  void TearDown() override {
    script() = Script{};
    vorn::initStatics();
  }

  // One run of the game: `drive` sends the platform's key events around the frames.
  template <class Drive>
  Outcome play(bool playing, Drive drive, double randomSeed) {
    vorn::initStatics();
    Script& s = script();
    s.replay = make<VxReplay>();
    s.playing = playing;
    s.run = Outcome{};
    Harness harness;
    harness.pushRandom(randomSeed);  // the seed the game's reset draws
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
    Lib::current()->addChild(make<vorn::VxGame>(160, 120, &RunState::staticClass(), 4.0, 30, 30, true));
    harness.frame(34);  // the first step creates the state
    s.run.flags.clear();
    drive(harness);
    return s.run;
  }
};

TEST_F(VxReplayGameTest, ASeededRunPlayedBackReachesTheSameStateStepByStep) {
  auto keysOnThePlatform = [](Harness& h) {
    auto steps = [&h](int n) {
      for (int i = 0; i < n; ++i) h.frame(34);
    };
    h.keyDown(39);  // right
    steps(5);
    h.keyDown(37);  // left too
    steps(3);
    h.keyUp(39);
    h.keyDown(65);
    steps(1);
    h.keyUp(65);
    steps(2);
    h.keyUp(37);
    steps(7);
  };
  Outcome recorded = play(false, keysOnThePlatform, 0.25);
  const std::string text = *script().replay->save();
  EXPECT_EQ(text.substr(0, text.find('\n')), std::to_string(recorded.seed));

  auto noKeys = [](Harness& h) {
    for (int i = 0; i < 18; ++i) h.frame(34);
  };
  script().text = text;
  Outcome played = play(true, noKeys, 0.75);
  EXPECT_EQ(played.seed, recorded.seed) << "the replay's seed, not the one the game drew";
  ASSERT_EQ(played.flags.size(), recorded.flags.size());
  for (std::size_t i = 0; i < recorded.flags.size(); ++i) EXPECT_EQ(played.flags[i], recorded.flags[i]) << "step " << i;
  EXPECT_EQ(played.x, recorded.x);
  EXPECT_EQ(played.randomState, recorded.randomState);
  EXPECT_NE(recorded.x, 0);
  EXPECT_TRUE(script().replay->finished);
}

}  // namespace
