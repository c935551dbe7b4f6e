/*
 * Describes MenuState to the runtime's reflection, so that its fields, methods and constants can
 * be reached by name. staticClass builds one ClassInfo, linked to that of VxState, and a lambda
 * fills it through a ClassBuilder: first fields and methods, then the constants. The names are
 * plain strings beside the C++ members, so a change to the class in the header has to be carried
 * over here by hand.
 */
#include "game/states/MenuState.h"

#include "game/ByName.h"
#include "game/Reg.h"
#include "game/control/TmImage.h"
#include "game/control/TmInput.h"
#include "game/control/TmSound.h"
#include "game/objects/SaveIcon.h"
#include "game/objects/SimpleBar.h"
#include "game/objects/TilesBG.h"
#include "game/objects/TilesFG.h"
#include "game/objects/Torch.h"
#include "game/states/PlayState.h"
#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/effects/particles/VxParticle.h"
#include "vorn/effects/particles/VxTypedEmitter.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/text/VxText.h"
#include "vorn/tile/VxTileblock.h"
#include "vorn/util/VxTimer.h"
#include "vorn/util/helpers/RangeBounds.h"
#include "vorn/util/helpers/VxPointRangeBounds.h"

namespace states {

const runtime::ClassInfo& MenuState::staticClass() {
  // A function-local static is initialised once, on the first call, and the parent's info is
  // obtained before it as an argument. The lambda receives the info as c and so need not call
  // staticClass again, which must not happen while the static is being initialised.
  static const runtime::ClassInfo info("states.MenuState", &VxState::staticClass(), [](runtime::ClassInfo& c) {
    using game::byname::constant;
    using runtime::required;
    runtime::ClassBuilder<MenuState> builder(c);
    // The compiler checks the member pointers but not the strings. "_resetHoldTime" has to stay
    // equal to the name create hands to its SimpleBar. The three layout tables are registered as
    // methods, not constants, because each call returns a new array.
    builder.var("_bg", &MenuState::_bg)
        .var("_startGame", &MenuState::_startGame)
        .var("_wordTarro", &MenuState::_wordTarro)
        .var("_wordDeda", &MenuState::_wordDeda)
        .var("_save", &MenuState::_save)
        .var("_ver", &MenuState::_ver)
        .var("_resetBar", &MenuState::_resetBar)
        .var("_emitterTarro", &MenuState::_emitterTarro)
        .var("_emitterDeda", &MenuState::_emitterDeda)
        .var("_devGroup", &MenuState::_devGroup)
        .var("_creditGroup", &MenuState::_creditGroup)
        .var("_devTimer", &MenuState::_devTimer)
        .var("_vornTimer", &MenuState::_vornTimer)
        .var("_torchGroup", &MenuState::_torchGroup)
        .var("_completion", &MenuState::_completion)
        .var("_resetHoldTime", &MenuState::_resetHoldTime)
        .var("_ready", &MenuState::_ready)
        .var("_fadingOut", &MenuState::_fadingOut)
        .var("_inputMem", &MenuState::_inputMem)
        .method(VORN_METHOD(MenuState, acceptInput))
        .method(VORN_METHOD(MenuState, devFade))
        .method(VORN_METHOD(MenuState, removeDev))
        .method(VORN_METHOD(MenuState, creditFade))
        .method(VORN_METHOD(MenuState, removeCredit))
        .method(VORN_METHOD(MenuState, tweenIn))
        .method(VORN_METHOD(MenuState, onStart))
        .method(VORN_METHOD(MenuState, onFaded))
        .method(VORN_METHOD(MenuState, makeBoom))
        .method(VORN_METHOD(MenuState, swap), required(0))
        .method(VORN_METHOD(MenuState, TORCH_POS))
        .method(VORN_METHOD(MenuState, TOP_FG))
        .method(VORN_METHOD(MenuState, BOT_FG))
        .creatable(VORN_INIT(MenuState));
    constant(builder, "RESET_HOLD_MAX", RESET_HOLD_MAX);
    constant(builder, "VERSION_ID", VERSION_ID);
    constant(builder, "FADE_TIME", FADE_TIME);
    constant(builder, "CARD_TIME", CARD_TIME);
    constant(builder, "FADE_OUT_TIME", FADE_OUT_TIME);
    constant(builder, "INPUT_MEMORY", INPUT_MEMORY);
    constant(builder, "MSG_DEFAULT", MSG_DEFAULT);
    constant(builder, "MSG_RELEASE_TO_START", MSG_RELEASE_TO_START);
    constant(builder, "MSG_RELEASE_TO_ERASE", MSG_RELEASE_TO_ERASE);
    constant(builder, "MSG_FILL", MSG_FILL);
    constant(builder, "MSG_ERASING", MSG_ERASING);
    // With an alpha byte of 0xFF these values lie above 0x7FFFFFFF and do not fit a signed 32-bit
    // integer; they are passed as uint32_t.
    constant(builder, "COL_BLU_1", COL_BLU_1);
    constant(builder, "COL_BLU_2", COL_BLU_2);
    constant(builder, "COL_BLU_3", COL_BLU_3);
    constant(builder, "COL_BLU_4", COL_BLU_4);
    constant(builder, "COL_GLD_1", COL_GLD_1);
    constant(builder, "COL_GLD_2", COL_GLD_2);
    constant(builder, "COL_GLD_3", COL_GLD_3);
    constant(builder, "COL_GLD_4", COL_GLD_4);
    constant(builder, "COL_COT_1", COL_COT_1);
    constant(builder, "COL_COT_2", COL_COT_2);
    constant(builder, "COL_COT_3", COL_COT_3);
    constant(builder, "COL_COT_4", COL_COT_4);
  });
  // The static lives until the program ends, so the reference stays valid after the call.
  return info;
}

}  // namespace states
