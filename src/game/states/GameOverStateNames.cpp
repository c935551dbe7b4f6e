/*
 * Registers the results screen for reflection: its texts, bar, timers, methods and timing
 * constants, and its creation by name. The registration is more than a listing, because the exit
 * bar reads the hold time through it while the screen runs.
 */
#include "game/states/GameOverState.h"

#include "game/ByName.h"
#include "game/Reg.h"
#include "game/control/TmImage.h"
#include "game/control/TmInput.h"
#include "game/control/TmSound.h"
#include "game/objects/SimpleBar.h"
#include "game/states/MenuState.h"
#include "runtime/Dynamic.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxRandom.h"
#include "vorn/system/VxSound.h"
#include "vorn/text/VxText.h"
#include "vorn/text/VxTextBorderStyle.h"

namespace states {

const runtime::ClassInfo& GameOverState::staticClass() {
  // A function-local static, built on the first call and shared by all later ones, so every caller
  // gets the same object.
  static const runtime::ClassInfo info("states.GameOverState", &VxState::staticClass(), [](runtime::ClassInfo& c) {
    using game::byname::constant;
    runtime::ClassBuilder<GameOverState> builder(c);
    // The string given for _exitHoldTime must stay the same as the one passed to the exit bar in
    // create. If they differ, the bar finds no such field, reads 0 and stays empty.
    builder.var("_gameOver", &GameOverState::_gameOver)
        .var("_triesText", &GameOverState::_triesText)
        .var("_timeText", &GameOverState::_timeText)
        .var("_exitText", &GameOverState::_exitText)
        .var("_totalTime", &GameOverState::_totalTime)
        .var("_exitBar", &GameOverState::_exitBar)
        .var("_exitHoldTime", &GameOverState::_exitHoldTime)
        .var("_exploded", &GameOverState::_exploded)
        .var("_percentComplete", &GameOverState::_percentComplete)
        .method(VORN_METHOD(GameOverState, makeBoom))
        .method(VORN_METHOD(GameOverState, returnToTitle))
        .method(VORN_METHOD(GameOverState, loadTitle))
        .method(VORN_METHOD(GameOverState, tweenOut))
        .method(VORN_METHOD(GameOverState, generateMessage))
        .method(VORN_METHOD(GameOverState, floatToTime))
        .creatable(VORN_INIT(GameOverState));
    // The values come from the class's own constants, so a change in the header reaches lookups by
    // name as well.
    constant(builder, "GAME_OVER_START_X", GAME_OVER_START_X);
    constant(builder, "TIME_FOR_TEXT_DROP", TIME_FOR_TEXT_DROP);
    constant(builder, "TIME_FOR_TRIES_APPEAR", TIME_FOR_TRIES_APPEAR);
    constant(builder, "TIME_FOR_TIME_APPEAR", TIME_FOR_TIME_APPEAR);
    constant(builder, "TIME_FOR_COMPLETION_APPEAR", TIME_FOR_COMPLETION_APPEAR);
    constant(builder, "TIME_TO_FADE_IN", TIME_TO_FADE_IN);
    constant(builder, "TIME_TO_RESET", TIME_TO_RESET);
    constant(builder, "TIME_TO_FADE", TIME_TO_FADE);
    constant(builder, "COMPLETION_COLOR", COMPLETION_COLOR);
    constant(builder, "COMPLETION_FLICKER_COLOR", COMPLETION_FLICKER_COLOR);
  });
  return info;
}

}  // namespace states
