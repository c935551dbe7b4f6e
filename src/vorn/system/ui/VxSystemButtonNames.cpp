/*
 * Describes the system button to reflection, built on the first call to staticClass and reused
 * from then on. The mouse handlers are listed as methods, so a click can be played by name:
 * onMouseDown, then onMouseUp.
 */
#include "vorn/system/ui/VxSystemButton.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/events/Event.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"

namespace vorn::system::ui {

const runtime::ClassInfo& VxSystemButton::staticClass() {
  static const runtime::ClassInfo info("vorn.system.ui.VxSystemButton", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    // toggled is a property, not a variable: writing it by name runs set_toggled, which keeps the
    // alpha in step in toggle mode. A write to enabled or _mouseDown goes straight to the member.
    runtime::ClassBuilder<VxSystemButton>(c)
        .var("upHandler", &VxSystemButton::upHandler)
        .var("enabled", &VxSystemButton::enabled)
        .var("toggleMode", &VxSystemButton::toggleMode)
        .prop("toggled", &VxSystemButton::toggled, &VxSystemButton::set_toggled)
        .var("_icon", &VxSystemButton::_icon)
        .var("_mouseDown", &VxSystemButton::_mouseDown)
        .method(VORN_METHOD(VxSystemButton, changeIcon))
        .method(VORN_METHOD(VxSystemButton, destroy))
        .method(VORN_METHOD(VxSystemButton, onMouseUp))
        .method(VORN_METHOD(VxSystemButton, onMouseDown))
        .method(VORN_METHOD(VxSystemButton, onMouseOver))
        .method(VORN_METHOD(VxSystemButton, onMouseOut))
        .method(VORN_METHOD(VxSystemButton, set_toggled));
  });
  return info;
}

}  // namespace vorn::system::ui
