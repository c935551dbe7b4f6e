/*
 * Builds the table through which a controller's fields and methods are reached by name at run
 * time. Members whose types fit are bound directly, while the callback, the weak sprite link, the
 * optional frame name and the animation map pass through small converting lambdas. Writes to
 * frameIndex, name, curAnim, paused and finished go through the setters C++ code uses, so the
 * rules kept there hold here too.
 */
#include "vorn/animation/VxAnimationController.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>
#include "runtime/Reflect.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxRandom.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::animation {

using runtime::Dynamic;
using runtime::Ref;
using system::layer::frames::VxFrame;
using system::layer::frames::VxSpriteFrames;

// Gives every caller the same ClassInfo, a function-local static built on the first call. The
// parent's staticClass() is evaluated as a constructor argument, so the parent's info exists
// before this one.
const runtime::ClassInfo& VxAnimationController::staticClass() {
  using runtime::CallArgs;
  using Controller = VxAnimationController;
  // Static, so the lambdas below can use it without a capture, even those that run long after this
  // call has returned. No name becomes an empty Dynamic rather than an empty string.
  static auto nameValue = [](const std::optional<std::string>& n) { return n ? Dynamic(*n) : Dynamic(); };
  // A function value by name becomes the frame callback.
  static auto callbackOf = [](const Dynamic& v) -> FrameCallback {
    // When the cast yields no function the result is an empty callback, which is how a write by
    // name clears it.
    Ref<runtime::Function> fn = runtime::castDynamic<Ref<runtime::Function>>(v);
    if (!fn) return nullptr;
    // Capturing fn by value keeps the function alive as long as the callback. Arguments keep
    // FrameCallback's order: "walk" at position 2 showing frame 7 arrives as "walk", 2, 7.
    return [fn](const std::optional<std::string>& name, int32_t position, int32_t index) {
      fn->call({nameValue(name), Dynamic(position), Dynamic(index)});
    };
  };
  static const runtime::ClassInfo info(
      "vorn.animation.VxAnimationController", &Object::staticClass(), [](runtime::ClassInfo& c) {
        // Writing curAnim runs set_curAnim, but _curAnim is bound as a plain variable, so writing
        // it stores the reference without that setter's work. frames and _animations have a getter
        // only. _sprite reads as null once the sprite is gone, and a write stores a weak link
        // again, so it does not keep the sprite alive. add is given with its full signature
        // because the name is overloaded; the initializer_list form is not registered.
        runtime::ClassBuilder<Controller>(c)
            .prop("frameIndex", &Controller::frameIndex, &Controller::set_frameIndex)
            .accessors("frames", &Controller::get_frames)
            .accessors(
                "callback",
                [](Controller& a) {
                  // An unset callback reads as an empty Dynamic, so a caller can test for it
                  // instead of receiving a function with nothing to call.
                  if (!a.callback) return Dynamic();
                  // Copied out of the controller, so the function handed out still works after the
                  // controller is gone and keeps calling this callback even if the field is
                  // replaced later.
                  FrameCallback cb = a.callback;
                  // Each read wraps the callback in a new Function, so two reads give different
                  // objects although both lead to the same callback.
                  return Dynamic(runtime::make<runtime::Function>([cb](const runtime::DynArray& args) {
                    const CallArgs call(args);
                    // Reverses nameValue: a missing first argument becomes nullopt, the form a
                    // FrameCallback gets when there is no current animation.
                    cb(call.has(0) ? std::optional<std::string>(call.str(0)) : std::nullopt, call.integer(1),
                       call.integer(2));
                    return Dynamic();
                  }));
                },
                [](Controller& a, const Dynamic& v) { a.callback = callbackOf(v); })
            .accessors(
                "_sprite", [](Controller& a) { return Dynamic(a._sprite.lock()); },
                [](Controller& a, const Dynamic& v) { a._sprite = runtime::castDynamic<Ref<VxSprite>>(v); })
            .var("_curAnim", &Controller::_curAnim)
            .accessors("_animations",
                       [](Controller& a) {
                         // The record is built anew on each read, so keys added to it or removed
                         // from it do not reach the controller's map. Use the add and clear
                         // methods to change that.
                         auto record = runtime::make<runtime::Record>();
                         for (const auto& [key, anim] : a._animations) record->set(key, Dynamic(anim));
                         return Dynamic(record);
                       })
            .var("_prerotated", &Controller::_prerotated)
            .staticVar("prefixLength", &Controller::prefixLength)
            .staticVar("postfixLength", &Controller::postfixLength)
            .accessors(
                "frameName", [](Controller& a) { return nameValue(a.get_frameName()); },
                [](Controller& a, const Dynamic& v) { a.set_frameName(runtime::castDynamic<std::string>(v)); })
            .accessors("name", &Controller::get_name, &Controller::set_name)
            .accessors("curAnim", &Controller::get_curAnim, &Controller::set_curAnim)
            .accessors("paused", &Controller::get_paused, &Controller::set_paused)
            .accessors("finished", &Controller::get_finished, &Controller::set_finished)
            .method(VORN_METHOD(Controller, update))
            .method(VORN_METHOD(Controller, copyFrom))
            .method(VORN_METHOD(Controller, createPrerotated))
            .method(VORN_METHOD(Controller, destroyAnimations))
            .method(VORN_METHOD(Controller, destroy))
            .method(VORN_METHOD(Controller, clearPrerotated))
            .method(VORN_METHOD(Controller, clearAnimations))
            .method(VORN_OVERLOAD(Controller, add, void(const std::string&, Ref<FrameList>, int32_t, bool)))
            .method(VORN_METHOD(Controller, append))
            .method(VORN_METHOD(Controller, addByNames))
            .method(VORN_METHOD(Controller, appendByNames))
            .method(VORN_METHOD(Controller, addByStringIndices))
            .method(VORN_METHOD(Controller, appendByStringIndices))
            .method(VORN_METHOD(Controller, addByIndices))
            .method(VORN_METHOD(Controller, appendByIndices))
            .method(VORN_METHOD(Controller, findSpriteFrame))
            .method(VORN_METHOD(Controller, addByPrefix))
            .method(VORN_METHOD(Controller, appendByPrefix))
            .method(VORN_METHOD(Controller, play))
            .method(VORN_METHOD(Controller, pause))
            .method(VORN_METHOD(Controller, resume))
            .method(VORN_METHOD(Controller, getByName))
            .method(VORN_METHOD(Controller, randomFrame))
            .method(VORN_METHOD(Controller, fireCallback))
            .method(VORN_METHOD(Controller, byNamesHelper))
            .method(VORN_METHOD(Controller, byStringIndicesHelper))
            .method(VORN_METHOD(Controller, byIndicesHelper))
            .method(VORN_METHOD(Controller, byPrefixHelper))
            .method(VORN_METHOD(Controller, findByPrefix))
            .method(VORN_METHOD(Controller, set_frameIndex))
            .method(VORN_METHOD(Controller, get_frameName))
            .method(VORN_METHOD(Controller, set_frameName))
            .method(VORN_METHOD(Controller, get_name))
            .method(VORN_METHOD(Controller, set_name))
            .method(VORN_METHOD(Controller, get_curAnim))
            .method(VORN_METHOD(Controller, set_curAnim))
            .method(VORN_METHOD(Controller, get_paused))
            .method(VORN_METHOD(Controller, set_paused))
            .method(VORN_METHOD(Controller, get_finished))
            .method(VORN_METHOD(Controller, set_finished))
            .method(VORN_METHOD(Controller, get_frames))
            .method(VORN_METHOD(Controller, getFrameIndex))
            .method(VORN_METHOD(Controller, frameSortFunction));
      });
  return info;
}

}  // namespace vorn::animation
