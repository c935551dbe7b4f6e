/*
 * Describes the splash to the reflection system, so that its fields and methods can be reached by
 * name. The description is built on the first call of staticClass and shared from then on, with
 * the one of VxState as its parent. Most members are bound straight to their C++ counterparts;
 * _functions and nextState go through small converters instead.
 */
#include "vorn/system/VxSplash.h"

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/media/Sound.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "runtime/Error.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/system/VxAssets.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/tweens/VxEase.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/tweens/misc/NumTween.h"
#include "vorn/util/VxTimer.h"
#include <memory>
#include <string>

namespace vorn::system {

using runtime::make;
using runtime::Ref;

const runtime::ClassInfo& VxSplash::staticClass() {
  using runtime::Dynamic;
  // A function-local static is initialised once. The parent's staticClass call is an argument, so
  // the parent's description exists before this one is built.
  static const runtime::ClassInfo info("vorn.system.VxSplash", &VxState::staticClass(), [](runtime::ClassInfo& c) {
    // A member is listed here under its name as a string, so renaming one in the class means
    // changing both. The private _restorePending, restore and removeFromStage are left out.
    runtime::ClassBuilder<VxSplash>(c)
        .var("_sprite", &VxSplash::_sprite)
        .var("_gfx", &VxSplash::_gfx)
        .var("_text", &VxSplash::_text)
        .var("_times", &VxSplash::_times)
        .var("_colors", &VxSplash::_colors)
        .accessors("_functions",
                   [](VxSplash& s) {
                     // Each read builds a new list, so adding to it or removing from it leaves
                     // _functions as it was.
                     auto list = runtime::newArray();
                     for (const Painter& painter : s._functions) list->push_back(runtime::functionValue(painter));
                     return Dynamic(list);
                   })
        .var("_curPart", &VxSplash::_curPart)
        .var("_cachedBgColor", &VxSplash::_cachedBgColor)
        .var("_cachedTimestep", &VxSplash::_cachedTimestep)
        .var("_cachedAutoPause", &VxSplash::_cachedAutoPause)
        .staticProp(
            "nextState", [] { return nextState ? Dynamic(nextState) : Dynamic(); },
            [](const Dynamic& v) { nextState = runtime::castDynamic<const runtime::ClassInfo*>(v); })
        .method(VORN_METHOD(VxSplash, create))
        .method(VORN_METHOD(VxSplash, destroy))
        .method(VORN_METHOD(VxSplash, onResize))
        .method(VORN_METHOD(VxSplash, timerCallback))
        .method(VORN_METHOD(VxSplash, drawGreen))
        .method(VORN_METHOD(VxSplash, drawYellow))
        .method(VORN_METHOD(VxSplash, drawRed))
        .method(VORN_METHOD(VxSplash, drawBlue))
        .method(VORN_METHOD(VxSplash, drawLightBlue))
        .method(VORN_METHOD(VxSplash, onComplete))
        .creatable(VORN_INIT(VxSplash));
  });
  return info;
}

}  // namespace vorn::system
