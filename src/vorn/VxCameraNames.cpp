/*
 * Builds the runtime description of the camera class, which ties text names to its statics,
 * fields, setters and methods. The description is made on the first call to staticClass and the
 * same object is returned afterwards. Fields with a setter are registered together with it, while
 * the rest are bound straight to their storage. The names are separate strings, so renaming a C++
 * member does not change the name it is known by here.
 */
#include "vorn/VxCamera.h"

#include "platform/display/Graphics.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/VxCameraFollowStyle.h"
#include "vorn/VxCameraShakeDirection.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn {

// The table has to be built inside a member function: it takes pointers to protected members such
// as width, _storageHead and _fxShakeOffset, which code outside the class could not name.
const runtime::ClassInfo& VxCamera::staticClass() {
  using runtime::required;
  // A function-local static is initialised once, even if several threads arrive together. The base
  // description is an argument, so VxBasic's is complete before this one starts.
  static const runtime::ClassInfo info("vorn.VxCamera", &VxBasic::staticClass(), [](runtime::ClassInfo& c) {
    // The seven prop entries match the seven set_ methods; a new field with a setter belongs among
    // them, since a var entry names no setter to run. The setters are virtual, so a call through
    // these member pointers reaches a subclass's override. focusOn and copyFrom carry required(0)
    // because their single argument has no default. The _flashRect and _flashPoint fields, the
    // get_ readers and the private placeFlashSprite are not registered, so a new member becomes
    // known by name only when a line is added here.
    runtime::ClassBuilder<VxCamera>(c)
        .staticVar("defaultZoom", &VxCamera::defaultZoom)
        .staticVar("_storageHead", &VxCamera::_storageHead)
        .staticVar("defaultCameras", &VxCamera::defaultCameras)
        .var("x", &VxCamera::x)
        .var("y", &VxCamera::y)
        .var("style", &VxCamera::style)
        .var("target", &VxCamera::target)
        .var("targetOffset", &VxCamera::targetOffset)
        .var("followLerp", &VxCamera::followLerp)
        .var("deadzone", &VxCamera::deadzone)
        .var("minScrollX", &VxCamera::minScrollX)
        .var("maxScrollX", &VxCamera::maxScrollX)
        .var("minScrollY", &VxCamera::minScrollY)
        .var("maxScrollY", &VxCamera::maxScrollY)
        .var("scroll", &VxCamera::scroll)
        .var("bgColor", &VxCamera::bgColor)
        .var("useBgAlphaBlending", &VxCamera::useBgAlphaBlending)
        .var("flashSprite", &VxCamera::flashSprite)
        .var("pixelPerfectRender", &VxCamera::pixelPerfectRender)
        .prop("width", &VxCamera::width, &VxCamera::set_width)
        .prop("height", &VxCamera::height, &VxCamera::set_height)
        .prop("zoom", &VxCamera::zoom, &VxCamera::set_zoom)
        .prop("alpha", &VxCamera::alpha, &VxCamera::set_alpha)
        .prop("angle", &VxCamera::angle, &VxCamera::set_angle)
        .prop("color", &VxCamera::color, &VxCamera::set_color)
        .prop("antialiasing", &VxCamera::antialiasing, &VxCamera::set_antialiasing)
        .var("followLead", &VxCamera::followLead)
        .var("_flashOffset", &VxCamera::_flashOffset)
        .var("_fxFlashColor", &VxCamera::_fxFlashColor)
        .var("_fxFlashDuration", &VxCamera::_fxFlashDuration)
        .var("_fxFlashComplete", &VxCamera::_fxFlashComplete)
        .var("_fxFlashAlpha", &VxCamera::_fxFlashAlpha)
        .var("_fxFadeColor", &VxCamera::_fxFadeColor)
        .var("_lastTargetPosition", &VxCamera::_lastTargetPosition)
        .var("_scrollTarget", &VxCamera::_scrollTarget)
        .var("_fxFadeDuration", &VxCamera::_fxFadeDuration)
        .var("_fxFadeIn", &VxCamera::_fxFadeIn)
        .var("_fxFadeComplete", &VxCamera::_fxFadeComplete)
        .var("_fxFadeAlpha", &VxCamera::_fxFadeAlpha)
        .var("_fxShakeIntensity", &VxCamera::_fxShakeIntensity)
        .var("_fxShakeDuration", &VxCamera::_fxShakeDuration)
        .var("_fxShakeComplete", &VxCamera::_fxShakeComplete)
        .var("_fxShakeOffset", &VxCamera::_fxShakeOffset)
        .var("_fxShakeDirection", &VxCamera::_fxShakeDirection)
        .var("_point", &VxCamera::_point)
        .var("canvas", &VxCamera::canvas)
        .var("_currentStackItem", &VxCamera::_currentStackItem)
        .var("_headOfDrawStack", &VxCamera::_headOfDrawStack)
        .method(VORN_METHOD(VxCamera, destroy))
        .method(VORN_METHOD(VxCamera, update))
        .method(VORN_METHOD(VxCamera, getDrawStackItem))
        .method(VORN_METHOD(VxCamera, clearDrawStack))
        .method(VORN_METHOD(VxCamera, render))
        .method(VORN_METHOD(VxCamera, updateScroll))
        .method(VORN_METHOD(VxCamera, updateFollow))
        .method(VORN_METHOD(VxCamera, updateFlash))
        .method(VORN_METHOD(VxCamera, updateFade))
        .method(VORN_METHOD(VxCamera, updateShake))
        .method(VORN_METHOD(VxCamera, follow))
        .method(VORN_METHOD(VxCamera, focusOn), required(0))
        .method(VORN_METHOD(VxCamera, flash))
        .method(VORN_METHOD(VxCamera, fade))
        .method(VORN_METHOD(VxCamera, shake))
        .method(VORN_METHOD(VxCamera, stopFX))
        .method(VORN_METHOD(VxCamera, copyFrom), required(0))
        .method(VORN_METHOD(VxCamera, fill))
        .method(VORN_METHOD(VxCamera, drawFX))
        .method(VORN_METHOD(VxCamera, setSize))
        .method(VORN_METHOD(VxCamera, setPosition))
        .method(VORN_METHOD(VxCamera, setScrollBoundsRect))
        .method(VORN_METHOD(VxCamera, setScrollBounds))
        .method(VORN_METHOD(VxCamera, setScale))
        .method(VORN_METHOD(VxCamera, getScale))
        .method(VORN_METHOD(VxCamera, set_width))
        .method(VORN_METHOD(VxCamera, set_height))
        .method(VORN_METHOD(VxCamera, set_zoom))
        .method(VORN_METHOD(VxCamera, set_alpha))
        .method(VORN_METHOD(VxCamera, set_angle))
        .method(VORN_METHOD(VxCamera, set_color))
        .method(VORN_METHOD(VxCamera, set_antialiasing))
        .creatable(VORN_INIT(VxCamera));
  });
  // Returning a reference is sound because the static outlives the call, and callers can compare
  // descriptions by address.
  return info;
}

}  // namespace vorn
