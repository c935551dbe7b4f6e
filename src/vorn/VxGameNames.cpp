/*
 * Registers the fields and methods of VxGame for access by name, in one shared record that
 * staticClass builds on its first call and classInfo returns for instances. Fields are bound
 * through member pointers, so a write by name lands directly in the object without any setter.
 * _createListener and init are left out and are not reachable this way.
 */
#include "vorn/VxGame.h"

#include "runtime/Reflect.h"
#include "vorn/VxState.h"
#include "vorn/system/ui/VxSoundTray.h"

namespace vorn {

const runtime::ClassInfo& VxGame::staticClass() {
  // The parent named here is runtime::Object, although the C++ base is Sprite.
  static const runtime::ClassInfo info("vorn.VxGame", &runtime::Object::staticClass(), [](runtime::ClassInfo& c) {
    // Values that belong together are registered separately: writing _stepMS by name leaves
    // _stepSeconds and _maxAccumulation as they were, so all three must be kept in agreement by
    // the writer.
    runtime::ClassBuilder<VxGame>(c)
        .var("focusLostFramerate", &VxGame::focusLostFramerate)
        .var("ticks", &VxGame::ticks)
        .var("_gameJustStarted", &VxGame::_gameJustStarted)
        .var("_state", &VxGame::_state)
        .var("_total", &VxGame::_total)
        .var("_accumulator", &VxGame::_accumulator)
        .var("_elapsedMS", &VxGame::_elapsedMS)
        .var("_stepMS", &VxGame::_stepMS)
        .var("_stepSeconds", &VxGame::_stepSeconds)
        .var("_maxAccumulation", &VxGame::_maxAccumulation)
        .var("_lostFocus", &VxGame::_lostFocus)
        .var("_onFocusFiredOnce", &VxGame::_onFocusFiredOnce)
        .var("_skipSplash", &VxGame::_skipSplash)
        .var("_startFullscreen", &VxGame::_startFullscreen)
        .var("_requestedState", &VxGame::_requestedState)
        .var("_resetGame", &VxGame::_resetGame)
        .var("soundTray", &VxGame::soundTray)
        .var("_initialState", &VxGame::_initialState)
        .var("_inputContainer", &VxGame::_inputContainer)
        .var("_customSoundTray", &VxGame::_customSoundTray)
        .method(VORN_METHOD(VxGame, create))
        .method(VORN_METHOD(VxGame, onFocus))
        .method(VORN_METHOD(VxGame, onFocusLost))
        .method(VORN_METHOD(VxGame, onEnterFrame))
        .method(VORN_METHOD(VxGame, checkSwfVersion))
        .method(VORN_METHOD(VxGame, resizeGame))
        .method(VORN_METHOD(VxGame, onResize))
        .method(VORN_METHOD(VxGame, resetGame))
        .method(VORN_METHOD(VxGame, switchState))
        .method(VORN_METHOD(VxGame, gameStart))
        .method(VORN_METHOD(VxGame, step))
        .method(VORN_METHOD(VxGame, update))
        .method(VORN_METHOD(VxGame, updateInput))
        .method(VORN_METHOD(VxGame, draw));
  });
  return info;
}

}  // namespace vorn
