// The title screen over saved progress: what the save shows, the erase by
// holding both directions for 10 s in all, and the hidden star code.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/Reg.h"
#include "game/objects/SimpleBar.h"
#include "game/objects/Torch.h"
#include "game/states/MenuState.h"
#include "game/states/ScreenFixture.h"
#include "runtime/Dynamic.h"
#include "vorn/text/VxText.h"

namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using states::MenuState;
using vorn::VxG;

// Seeds the save slot, opens a later title visit over it, then drives the two keys and reads the
// screen's prompt, bar, torches and the slot itself. The tests share one path: visit() writes the
// save and must run first, because prompt() and the checks read the screen it stores; taps or
// holds follow, and afterFade() runs on to the next state. The parameterised suite below inherits
// the same helpers for the star code.
class MenuStateProgressTest : public ScreenFixture {
 protected:
  Ref<MenuState> screen;

  // A later title visit over a save holding these pairs, run until the first
  // word has landed.
  void visit(std::vector<std::pair<std::string, Dynamic>> pairs) {
    // One step runs the program's own start before the save and the state are replaced, so that
    // the switch below happens in a running game.
    step();
    auto map = make<runtime::Record>();
    for (auto& pair : pairs) map->set(pair.first, pair.second);
    // With no pairs nothing is written, so the title meets an absent save rather than an empty
    // one.
    if (!pairs.empty()) {
      ASSERT_TRUE(Reg::saveGame(*map));
    }
    // Marks the visit as a later one; a first visit would show the credit pages before the title
    // is ready.
    Reg::firstLoad = false;
    VxG::switchState(make<MenuState>());
    step(24);
    screen = title();
    ASSERT_TRUE(screen);
  }
  std::string prompt() const { return screen->_startGame->get_text(); }
  // Presses and releases a key in two steps.
  void tap(int key) {
    press(key);
    step();
    release(key);
    step();
  }
  // Runs the fade-out to its end and hands back the state that follows.
  Ref<vorn::VxState> afterFade() {
    // At about 30 steps a second this is 2.1 s, just past the two-second fade. Taps made during
    // the fade have used up part of it, and the next state then simply runs a little longer.
    step(64);
    return VxG::get_state();
  }
};

TEST_F(MenuStateProgressTest, WhatTheSaveShows) {
  struct Case {
    std::vector<std::pair<std::string, Dynamic>> save;
    bool progress;
    int32_t completion;
    int32_t totalTries;
    bool blueTorches;
  };
  const std::vector<Case> cases = {
      {{}, false, 0, 0, false},
      {{{"tries", Dynamic(3)}, {"totaltries", Dynamic(77)}}, true, 0, 77, false},
      {{{"completion", Dynamic(100)}}, true, 100, 0, false},
      // The torches burn blue from just over half of the most.
      {{{"completion", Dynamic(127)}}, true, 127, 0, false},
      {{{"completion", Dynamic(128)}}, true, 128, 0, true},
      // Totals alone are no progress and are not copied.
      {{{"totaltries", Dynamic(5)}, {"totaltime", Dynamic(2.5)}}, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completion);
    // Slot and memory both outlive a visit. Without these two calls the 77 total tries of the
    // second case would still be there when the third expects 0.
    Reg::clearSave();
    Reg::clearData();
    visit(c.save);
    EXPECT_EQ(static_cast<bool>(screen->_save), c.progress);
    EXPECT_EQ(static_cast<bool>(screen->_resetBar), c.progress);
    EXPECT_EQ(screen->_completion, c.completion);
    EXPECT_EQ(Reg::totalTries, c.totalTries);
    ASSERT_EQ(screen->_torchGroup->length, 4);
    for (const auto& member : *screen->_torchGroup->members) {
      auto torch = std::dynamic_pointer_cast<objects::Torch>(member);
      ASSERT_TRUE(torch);
      // The first colour of each palette stands for the whole flame: a torch must show one and
      // lack the other, so a mix of both fails.
      EXPECT_EQ(showsColour(*torch, objects::Torch::BLUE[0]), c.blueTorches);
      EXPECT_EQ(showsColour(*torch, objects::Torch::FIRE[0]), !c.blueTorches);
    }
    // The bar exists only over progress, so its place is checked only in those cases.
    if (screen->_resetBar) {
      EXPECT_DOUBLE_EQ(screen->_resetBar->get_y(), 114);
    }
  }
}

TEST_F(MenuStateProgressTest, HoldingBothTenSecondsInAllThenReleasingErases) {
  visit({{"tries", Dynamic(9)}, {"completion", Dynamic(40)}, {"totaltries", Dynamic(50)}});
  EXPECT_EQ(prompt(), MenuState::MSG_DEFAULT);
  press(LEFT);
  press(RIGHT);
  step(121);  // about 4 s
  EXPECT_EQ(prompt(), MenuState::MSG_FILL);
  EXPECT_NEAR(screen->_resetHoldTime, 4.0, 0.05);
  release(RIGHT);
  step();
  EXPECT_EQ(prompt(), MenuState::MSG_RELEASE_TO_START);
  // Taken after the step that saw the release, so the ten idle steps that follow can be compared
  // with it exactly.
  const double held = screen->_resetHoldTime;
  step(10);
  EXPECT_EQ(prompt(), MenuState::MSG_RELEASE_TO_START);
  EXPECT_EQ(screen->_resetHoldTime, held);  // letting go keeps the time held
  // The bar reads the hold by name: 160 pixels for 10 s.
  EXPECT_EQ(drawnLength(*screen->_resetBar), static_cast<int32_t>(std::floor(16 * held + 0.5)));
  // A hold of 4.0 s gives floor(64.5) = 64 pixels.
  EXPECT_GT(drawnLength(*screen->_resetBar), 60);
  press(RIGHT);
  step();
  EXPECT_EQ(prompt(), MenuState::MSG_FILL);
  EXPECT_GT(screen->_resetHoldTime, held);

  // With the 121 steps before and the one just made, 322 steps have counted, about 10.7 s, which
  // is enough to cross the 10 s mark.
  step(200);
  EXPECT_EQ(prompt(), MenuState::MSG_RELEASE_TO_ERASE);
  EXPECT_GE(screen->_resetHoldTime, MenuState::RESET_HOLD_MAX);
  // The hold stops growing once it reaches the maximum, so it can overshoot by at most one step,
  // about 0.033 s.
  EXPECT_LT(screen->_resetHoldTime, MenuState::RESET_HOLD_MAX + 0.034);
  EXPECT_EQ(drawnLength(*screen->_resetBar), 160);
  release(LEFT);
  step(5);  // one still held
  EXPECT_EQ(prompt(), MenuState::MSG_RELEASE_TO_ERASE);
  EXPECT_FALSE(screen->_fadingOut);
  release(RIGHT);
  step();
  EXPECT_EQ(prompt(), MenuState::MSG_ERASING);
  EXPECT_TRUE(screen->_fadingOut);

  auto next = std::dynamic_pointer_cast<MenuState>(afterFade());
  ASSERT_TRUE(next);
  // The cast alone would also pass if the fade had never ended and the old title were still up.
  ASSERT_NE(next, screen);
  step();
  EXPECT_TRUE(next->_ready);  // no credits
  EXPECT_FALSE(next->_save);
  EXPECT_FALSE(next->_resetBar);
  EXPECT_TRUE(Reg::loadGame().empty());
  // The visit had brought 50 total tries into memory, so the erase must reset the registry as well
  // as the slot.
  EXPECT_EQ(Reg::totalTries, 0);
}

TEST_F(MenuStateProgressTest, ReleasingBeforeTenSecondsStartsTheGame) {
  visit({{"tries", Dynamic(9)}});
  press(LEFT);
  press(RIGHT);
  step(30);
  release(LEFT);
  release(RIGHT);
  step();
  EXPECT_EQ(prompt(), MenuState::MSG_RELEASE_TO_START);
  // The step that sees both keys go up changes the prompt but does not yet start the fade; that
  // comes one step later.
  EXPECT_FALSE(screen->_fadingOut);
  step();
  EXPECT_TRUE(screen->_fadingOut);
  auto next = afterFade();
  EXPECT_NE(next, screen);
  EXPECT_FALSE(std::dynamic_pointer_cast<MenuState>(next));
  EXPECT_EQ(Reg::loadGame().at("tries"), "9");
}

struct Code {
  const char* name;
  int32_t completion;
  bool withTries;
  std::string presses;  // the first release starts the game; the rest fall in the fade
  bool stars;
};

// GoogleTest finds this by argument lookup and prints the name in place of the struct's raw bytes.
void PrintTo(const Code& c, std::ostream* os) { *os << c.name; }

class HiddenCode : public MenuStateProgressTest, public ::testing::WithParamInterface<Code> {};

TEST_P(HiddenCode, WritesTheStarsOnlyOnAnExactMatchFrom101) {
  const Code& c = GetParam();
  std::vector<std::pair<std::string, Dynamic>> save = {{"completion", Dynamic(c.completion)}, {"gold", Dynamic(4)}};
  if (c.withTries) save.emplace_back("tries", Dynamic(7));
  visit(save);
  for (char symbol : c.presses) tap(symbol == '@' ? LEFT : RIGHT);
  EXPECT_TRUE(screen->_fadingOut);
  // The memory holds the starting release too, as '@' for left and '&' for right, so the presses
  // of a case must be spelt in those symbols.
  EXPECT_EQ(screen->_inputMem, c.presses);
  afterFade();
  EXPECT_NE(VxG::get_state(), screen);
  const Reg::SaveMap map = Reg::loadGame();
  EXPECT_EQ(map.at("gold"), "4");
  EXPECT_EQ(map.count("star1") && map.count("star2") && map.count("star3"), c.stars);
  if (c.stars) {
    EXPECT_EQ(map.at("star1"), "true");
    EXPECT_EQ(map.at("star3"), "true");
  }
  // Tries already saved stay at 7; the code writes 1 where there were none; with neither, null
  // means that the key must be absent. ExactAt101 expects "1", ExactAt100 no key.
  const char* tries = c.withTries ? "7" : c.stars ? "1" : nullptr;
  if (tries) {
    EXPECT_EQ(map.at("tries"), tries);
  } else {
    EXPECT_FALSE(map.count("tries"));
  }
}

// Kept as a std::string so that the cases can join an extra press to either end.
const std::string CODE = MenuState::INPUT_MEMORY;

// 100 and 101 lie on either side of the completion needed. An extra press before or after the code
// spoils the match, since the whole memory is compared and not just its end.
INSTANTIATE_TEST_SUITE_P(ByCompletionAndPresses, HiddenCode,
                         ::testing::Values(Code{"ExactAt101", 101, false, CODE, true},
                                           Code{"ExactAt255WithTries", 255, true, CODE, true},
                                           Code{"ExactAt100", 100, false, CODE, false},
                                           Code{"OnePressMoreAt101", 101, false, CODE + "@", false},
                                           Code{"OnePressBeforeAt101WithTries", 101, true, "&" + CODE, false}),
                         [](const ::testing::TestParamInfo<Code>& info) { return std::string(info.param.name); });

}  // namespace
