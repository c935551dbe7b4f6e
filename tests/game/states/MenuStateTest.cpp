// The title screen: the credit pages of the first visit, the fall and landing
// of the two title words, the recolouring by completion, and the start by a
// release.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "game/Reg.h"
#include "game/control/TmImage.h"
#include "game/control/TmSound.h"
#include "game/states/MenuState.h"
#include "game/states/PlayState.h"
#include "platform/display/BitmapData.h"
#include "runtime/Dynamic.h"
#include "game/states/ScreenFixture.h"
#include "vorn/VxSprite.h"
#include "vorn/effects/particles/VxTypedEmitter.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/text/VxText.h"

namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using states::MenuState;
using states::PlayState;
using vorn::VxG;

int32_t aliveParticles(const MenuState::Emitter& emitter) {
  int32_t n = 0;
  for (const auto& p : *emitter.members) n += p && p->get_exists() && p->get_alive();
  return n;
}

class MenuStateTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    shakeDuration = 0.2;
  }
  // A later visit: ready from its first step. Returns the step before it.
  int revisit() {
    step();
    Reg::firstLoad = false;
    int before = steps;
    VxG::switchState(make<MenuState>());
    return before;
  }
};

TEST_F(MenuStateTest, FirstVisitShowsBothCreditPagesAndIgnoresInput) {
  step();
  auto screen = title();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(screen->_devGroup);
  EXPECT_EQ(screen->members->back(), screen->_devGroup);  // the first page lies on top
  EXPECT_EQ(screen->_devGroup->length, 5);
  EXPECT_EQ(screen->_creditGroup->length, 5);

  int firstPageGone = 0, ready = 0;
  press(LEFT);
  for (int i = 0; i < 130 && !ready; ++i) {
    if (i == 20) release(LEFT);
    step();
    if (!firstPageGone && !Reg::firstLoad) firstPageGone = steps;
    if (screen->_ready) ready = steps;
  }
  // 1.55 s of page, 0.25 s of fade: the page goes at about 1.8 s, the second
  // one at about 3.6 s.
  EXPECT_EQ(firstPageGone, 54);
  EXPECT_FALSE(screen->_devGroup->get_alive());
  EXPECT_EQ(ready, 108);
  EXPECT_FALSE(screen->_creditGroup->get_alive());
  // The press and release during the credits left no trace.
  EXPECT_EQ(screen->_inputMem, "");
  EXPECT_FALSE(screen->_fadingOut);
  EXPECT_DOUBLE_EQ(screen->_wordTarro->get_y(), -46);
}

TEST_F(MenuStateTest, LaterVisitsSkipTheCreditsAndTheWordsLandOnTheirSteps) {
  const int before = revisit();
  step();
  auto screen = title();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->_ready);
  EXPECT_FALSE(screen->_devGroup);
  EXPECT_FALSE(screen->_creditGroup);

  std::map<int, std::pair<double, double>> at;  // step of the screen: the words' y
  at[1] = {screen->_wordTarro->get_y(), screen->_wordDeda->get_y()};
  for (int s = 2; s <= 80; ++s) {
    step();
    at[s] = {screen->_wordTarro->get_y(), screen->_wordDeda->get_y()};
    if (s == 25) {
      EXPECT_EQ(aliveParticles(*screen->_emitterTarro), 25);
    }
    if (s == 72) {
      EXPECT_EQ(aliveParticles(*screen->_emitterDeda), 25);
    }
  }
  EXPECT_EQ(at[1], std::make_pair(-44.0, -46.0));
  EXPECT_EQ(at[23], std::make_pair(0.0, -46.0));
  EXPECT_EQ(at[24], std::make_pair(2.0, -46.0));
  EXPECT_EQ(at[25], std::make_pair(2.0, -44.0));
  EXPECT_EQ(at[70], std::make_pair(2.0, 46.0));
  EXPECT_EQ(at[71], std::make_pair(2.0, 47.0));
  EXPECT_EQ(at[80], std::make_pair(2.0, 47.0));
  EXPECT_EQ(boomsSince(before), (std::vector<int>{24, 71}));
  EXPECT_EQ(screen->_emitterTarro->get_maxSize(), 50);
  EXPECT_EQ(screen->_emitterDeda->get_maxSize(), 25);
}

TEST_F(MenuStateTest, AReleaseInTheLandingStepStartsAndTheSecondWordStillLands) {
  const int before = revisit();
  step();  // the switch releases every key: press after it
  press(RIGHT);
  step(22);
  auto screen = title();
  EXPECT_EQ(screen->_inputMem, "&");
  release(RIGHT);
  step();  // the first word lands
  EXPECT_DOUBLE_EQ(screen->_wordTarro->get_y(), 2);
  EXPECT_TRUE(screen->_fadingOut);
  EXPECT_EQ(screen->_startGame->get_text(), MenuState::MSG_DEFAULT);

  // The second word lands during the fade-out, with its boom.
  step(47);
  EXPECT_DOUBLE_EQ(screen->_wordDeda->get_y(), 47);
  EXPECT_EQ(boomsSince(before), (std::vector<int>{24, 71}));
}

TEST_F(MenuStateTest, WithoutProgressAReleaseFadesOutAndHandsOver) {
  revisit();
  step(30);
  auto screen = title();
  auto music = control::TmSound::getSound("Title");
  EXPECT_TRUE(music->get_playing());
  EXPECT_DOUBLE_EQ(music->get_volume(), VxG::sound->get_volume());
  EXPECT_FALSE(screen->_resetBar);
  EXPECT_FALSE(screen->_save);

  // Both held: no erase without progress.
  press(LEFT);
  press(RIGHT);
  step(40);
  EXPECT_EQ(screen->_startGame->get_text(), MenuState::MSG_DEFAULT);
  EXPECT_FALSE(screen->_fadingOut);
  release(LEFT);
  step();
  EXPECT_TRUE(screen->_fadingOut);
  release(RIGHT);

  step(30);
  EXPECT_NEAR(music->get_volume(), 0.5 * VxG::sound->get_volume(), 0.05);
  step(30);
  EXPECT_EQ(VxG::get_state(), screen);
  step(3);
  EXPECT_NE(VxG::get_state(), screen);
  EXPECT_FALSE(title());
  EXPECT_TRUE(std::dynamic_pointer_cast<PlayState>(VxG::get_state()));
  // The switch drops the fade's tween one step before its end.
  EXPECT_LT(music->get_volume(), 0.02);
}

TEST_F(MenuStateTest, SwapRecoloursOnlyIntoKnownPalettes) {
  step();
  auto screen = title();
  auto countOf = [](vorn::VxSprite& s, uint32_t colour) {
    auto pixels = s.get_pixels();
    int32_t n = 0;
    for (int32_t y = 0; y < pixels->get_height(); ++y)
      for (int32_t x = 0; x < pixels->get_width(); ++x) n += pixels->getPixel32(x, y) == colour;
    return n;
  };
  auto word = make<vorn::VxSprite>(0, 0, Dynamic(control::TmImage::image("tarro")));
  const uint32_t blue[4] = {MenuState::COL_BLU_1, MenuState::COL_BLU_2, MenuState::COL_BLU_3, MenuState::COL_BLU_4};
  const uint32_t gold[4] = {MenuState::COL_GLD_1, MenuState::COL_GLD_2, MenuState::COL_GLD_3, MenuState::COL_GLD_4};
  const uint32_t cotton[4] = {MenuState::COL_COT_1, MenuState::COL_COT_2, MenuState::COL_COT_3,
                              MenuState::COL_COT_4};
  int32_t counts[4];
  for (int i = 0; i < 4; ++i) {
    counts[i] = countOf(*word, blue[i]);
    EXPECT_GT(counts[i], 0) << i;
  }
  for (const char* name : {"blue", "purple", ""}) {
    screen->swap(word, name);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(countOf(*word, blue[i]), counts[i]) << name << i;
  }
  screen->swap(word, "gold");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(countOf(*word, gold[i]), counts[i]) << i;
    EXPECT_EQ(countOf(*word, blue[i]), 0) << i;
  }
  screen->swap(word, "cotton");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(countOf(*word, cotton[i]), counts[i]) << i;
}

}  // namespace
