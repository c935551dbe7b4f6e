// Whole frames of the title and results screens, as the window shows them.

#include <gtest/gtest.h>

#include <string>

#include "game/Reg.h"
#include "game/states/GameOverState.h"
#include "game/states/MenuState.h"
#include "game/states/ScreenFixture.h"
#include "support/Golden.h"

namespace {

using runtime::make;
using vorn::VxG;

class ScreensGoldenTest : public ScreenFixture {};

TEST_F(ScreensGoldenTest, CreditPages) {
  step(20);  // the first page, faded in
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/credits_first_page"));
  step(60);  // the second page
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/credits_second_page"));
}

// A later visit, once both words have landed and the shake is over.
TEST_F(ScreensGoldenTest, TitleForANewPlayer) {
  step();
  Reg::firstLoad = false;
  VxG::switchState(make<states::MenuState>());
  step(90);
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/title_new_player"));
}

// Title visits over a save of the given completion, after both words landed.
class TitleByCompletion : public ScreensGoldenTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(TitleByCompletion, WordsTorchesIconAndBar) {
  step();
  auto save = make<runtime::Record>();
  save->set("tries", runtime::Dynamic(4));
  save->set("completion", runtime::Dynamic(GetParam().first));
  ASSERT_TRUE(Reg::saveGame(*save));
  Reg::firstLoad = false;
  VxG::switchState(make<states::MenuState>());
  step(90);
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(Saves, TitleByCompletion,
                         ::testing::Values(std::make_pair(40, "game/title_gold"),
                                           std::make_pair(150, "game/title_cotton")),
                         [](const auto& info) { return "Completion" + std::to_string(info.param.first); });

TEST_F(ScreensGoldenTest, ErasePromptWithTheBarFilling) {
  step();
  auto save = make<runtime::Record>();
  save->set("tries", runtime::Dynamic(4));
  ASSERT_TRUE(Reg::saveGame(*save));
  Reg::firstLoad = false;
  VxG::switchState(make<states::MenuState>());
  step(90);
  press(LEFT);
  press(RIGHT);
  step(120);
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/title_erase_prompt"));
}

TEST_F(ScreensGoldenTest, ResultsScreen) {
  step();
  Reg::firstLoad = false;
  Reg::totalTries = 2047;
  Reg::gameCompleteTime = 3725.9;
  Reg::lastCompletionPercent = 120;
  VxG::switchState(make<states::GameOverState>());
  step(253);
  press(LEFT);
  step(20);
  EXPECT_TRUE(golden::matches(*harness.renderFrame(), "game/results"));
}

}  // namespace
