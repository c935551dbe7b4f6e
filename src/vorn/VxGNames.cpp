/*
 * Builds the runtime record through which the members of VxG can be read, written and called by
 * name. Plain fields are registered as pointers, so access by name reaches the same storage that
 * C++ code uses. The draw rate, scale mode, update rate, fullscreen flag, stage and state go
 * through small functions instead, which convert between the typed value and Dynamic and decide
 * whether a write runs a setter. Methods are registered after the data. The record lives in a
 * function-local static, so callers of staticClass share one instance.
 */
#include "vorn/VxG.h"

#include "platform/display/Stage.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/VxCamera.h"
#include "vorn/VxGame.h"
#include "vorn/VxSprite.h"
#include "vorn/VxState.h"
#include "vorn/input/gamepad/VxGamepadManager.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/math/VxRect.h"
#include "vorn/system/VxVersion.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/frontEnds/BitmapLogFrontEnd.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/system/frontEnds/ConsoleFrontEnd.h"
#include "vorn/system/frontEnds/DebuggerFrontEnd.h"
#include "vorn/system/frontEnds/InputFrontEnd.h"
#include "vorn/system/frontEnds/LogFrontEnd.h"
#include "vorn/system/frontEnds/PluginFrontEnd.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/system/frontEnds/SoundFrontEnd.h"
#include "vorn/system/frontEnds/VCRFrontEnd.h"
#include "vorn/system/frontEnds/WatchFrontEnd.h"
#include "vorn/system/scaleModes/BaseScaleMode.h"
#include "vorn/util/VxSave.h"

namespace vorn {

// The first call constructs the record and later calls return the same object, because a local
// static is initialised once even when threads race for it. As this is a member function, the
// lambdas inside it may touch the private drawFramerate and scaleMode, which outside code can't.
const runtime::ClassInfo& VxG::staticClass() {
  using runtime::Dynamic;
  using runtime::Ref;
  using runtime::required;
  using ScaleMode = Ref<system::scaleModes::BaseScaleMode>;
  // No parent class is given here, whereas VxGame passes the class of runtime::Object in this
  // place.
  static const runtime::ClassInfo info("vorn.VxG", nullptr, [](runtime::ClassInfo& c) {
    // The builder is typed on runtime::Object since VxG has a deleted constructor and the entries
    // below are all static. A property takes a reader, a plain write and a property write, in that
    // order; stage and state have a reader only, so they offer no way to write. For scaleMode, a
    // plain write swaps the stored mode without applying it, while a property write applies it.
    // updateFramerate and fullscreen have no field of their own in VxG, so both kinds of write
    // call the setter. A new static member is reachable by name only after it is added here.
    runtime::ClassBuilder<runtime::Object>(c)
        .staticVar("autoPause", &VxG::autoPause)
        .staticVar("fixedTimestep", &VxG::fixedTimestep)
        .staticVar("timeScale", &VxG::timeScale)
        .staticVar("worldDivisions", &VxG::worldDivisions)
        .staticVar("camera", &VxG::camera)
        .staticVar("VERSION", &VxG::VERSION)
        .staticVar("game", &VxG::game)
        // A plain write stores the rate; a property write goes through the setter.
        .staticProp(
            "drawFramerate", [] { return Dynamic(VxG::drawFramerate); },
            [](const Dynamic& v) { VxG::drawFramerate = runtime::castDynamic<int32_t>(v); },
            [](const Dynamic& v) { VxG::set_drawFramerate(runtime::castDynamic<int32_t>(v)); })
        .staticVar("elapsed", &VxG::elapsed)
        .staticVar("maxElapsed", &VxG::maxElapsed)
        .staticVar("width", &VxG::width)
        .staticVar("height", &VxG::height)
        .staticProp(
            "scaleMode", [] { return Dynamic(VxG::scaleMode); },
            [](const Dynamic& v) { VxG::scaleMode = runtime::castDynamic<ScaleMode>(v); },
            [](const Dynamic& v) { VxG::set_scaleMode(runtime::castDynamic<ScaleMode>(v)); })
        .staticVar("worldBounds", &VxG::worldBounds)
        .staticVar("save", &VxG::save)
        .staticVar("keys", &VxG::keys)
        .staticVar("gamepads", &VxG::gamepads)
        .staticVar("inputs", &VxG::inputs)
        .staticVar("console", &VxG::console)
        .staticVar("log", &VxG::log)
        .staticVar("bitmapLog", &VxG::bitmapLog)
        .staticVar("watch", &VxG::watch)
        .staticVar("debugger", &VxG::debugger)
        .staticVar("vcr", &VxG::vcr)
        .staticVar("bitmap", &VxG::bitmap)
        .staticVar("cameras", &VxG::cameras)
        .staticVar("plugins", &VxG::plugins)
        .staticVar("sound", &VxG::sound)
        .staticVar("signals", &VxG::signals)
        // Reached only through their accessors.
        .staticProp(
            "updateFramerate", [] { return Dynamic(VxG::get_updateFramerate()); },
            [](const Dynamic& v) { VxG::set_updateFramerate(runtime::castDynamic<int32_t>(v)); },
            [](const Dynamic& v) { VxG::set_updateFramerate(runtime::castDynamic<int32_t>(v)); })
        .staticProp(
            "fullscreen", [] { return Dynamic(VxG::get_fullscreen()); },
            [](const Dynamic& v) { VxG::set_fullscreen(runtime::castDynamic<bool>(v)); },
            [](const Dynamic& v) { VxG::set_fullscreen(runtime::castDynamic<bool>(v)); })
        .staticProp("stage", [] { return Dynamic(VxG::get_stage()); })
        .staticProp("state", [] { return Dynamic(VxG::get_state()); })
        .method(VORN_METHOD(VxG, init))
        .method(VORN_METHOD(VxG, reset))
        .method(VORN_METHOD(VxG, switchState))
        .method(VORN_METHOD(VxG, resetState))
        .method(VORN_METHOD(VxG, resetGame))
        .method(VORN_METHOD(VxG, overlap))
        .method(VORN_METHOD(VxG, pixelPerfectOverlap), required(0, 1))
        .method(VORN_METHOD(VxG, collide))
        .method(VORN_METHOD(VxG, resizeGame))
        .method(VORN_METHOD(VxG, set_scaleMode))
        .method(VORN_METHOD(VxG, get_updateFramerate))
        .method(VORN_METHOD(VxG, set_updateFramerate))
        .method(VORN_METHOD(VxG, set_drawFramerate))
        .method(VORN_METHOD(VxG, get_fullscreen))
        .method(VORN_METHOD(VxG, set_fullscreen))
        .method(VORN_METHOD(VxG, get_stage))
        .method(VORN_METHOD(VxG, get_state))
        .method(VORN_METHOD(VxG, openURL));
  });
  return info;
}

}  // namespace vorn
