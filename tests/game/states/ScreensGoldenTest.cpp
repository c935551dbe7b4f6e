// Whole frames of the title and results screens, as the window shows them.

#include <gtest/gtest.h>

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

}  // namespace
