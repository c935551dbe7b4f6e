#include "vorn/system/ui/VxSystemButton.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/events/MouseEvent.h"
#include "runtime/Reflect.h"

namespace vorn::system::ui {

using platform::events::MouseEvent;
using runtime::make;
using runtime::Ref;

void VxSystemButton::init(const Ref<platform::display::BitmapData>& icon, Handler upHandler_, bool toggleMode_) {
  enabled = true;
  toggleMode = false;
  toggled = false;
  _mouseDown = false;
  Sprite::init();
  if (icon) {
    _icon = make<platform::display::Bitmap>(icon);
    addChild(_icon);
  }
  upHandler = std::move(upHandler_);
  toggleMode = toggleMode_;
  Ref<VxSystemButton> me = self<VxSystemButton>();
  _upListener = platform::events::weakListener(me, &VxSystemButton::onMouseUp);
  _downListener = platform::events::weakListener(me, &VxSystemButton::onMouseDown);
  _outListener = platform::events::weakListener(me, &VxSystemButton::onMouseOut);
  _overListener = platform::events::weakListener(me, &VxSystemButton::onMouseOver);
  addEventListener(MouseEvent::MOUSE_UP, _upListener);
  addEventListener(MouseEvent::MOUSE_DOWN, _downListener);
  addEventListener(MouseEvent::MOUSE_OUT, _outListener);
  addEventListener(MouseEvent::MOUSE_OVER, _overListener);
}

void VxSystemButton::changeIcon(const Ref<platform::display::BitmapData>& icon) {
  if (_icon) removeChild(_icon);
  _icon = make<platform::display::Bitmap>(icon);
  addChild(_icon);
}

void VxSystemButton::destroy() {
  removeEventListener(MouseEvent::MOUSE_UP, _upListener);
  removeEventListener(MouseEvent::MOUSE_DOWN, _downListener);
  removeEventListener(MouseEvent::MOUSE_OUT, _outListener);
  removeEventListener(MouseEvent::MOUSE_OVER, _overListener);
  _icon = nullptr;
  upHandler = nullptr;
}

void VxSystemButton::onMouseUp(const EventRef&) {
  if (!enabled || !_mouseDown) return;
  set_toggled(!toggled);
  _mouseDown = false;
  if (upHandler) upHandler();
}

void VxSystemButton::onMouseDown(const EventRef&) { _mouseDown = true; }

void VxSystemButton::onMouseOver(const EventRef&) { set_alpha(get_alpha() - 0.2); }

void VxSystemButton::onMouseOut(const EventRef&) { set_alpha(get_alpha() + 0.2); }

bool VxSystemButton::set_toggled(bool value) {
  if (toggleMode) set_alpha(value ? 0.3 : 1.0);
  toggled = value;
  return value;
}

const runtime::ClassInfo& VxSystemButton::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.system.ui.VxSystemButton", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    auto handler = [](void (VxSystemButton::*h)(const EventRef&)) {
      return [h](VxSystemButton& b, const CallArgs&) {
        (b.*h)(nullptr);
        return Dynamic();
      };
    };
    runtime::ClassBuilder<VxSystemButton>(c)
        .accessors(
            "upHandler",
            [](VxSystemButton& b) {
              if (!b.upHandler) return Dynamic();
              Handler handler = b.upHandler;
              return Dynamic(make<runtime::Function>(
                  [handler](const runtime::DynArray&) {
                    handler();
                    return Dynamic();
                  },
                  0));
            },
            [](VxSystemButton& b, const Dynamic& v) {
              Ref<runtime::Function> fn = v.asFunction();
              b.upHandler = fn ? Handler([fn] { fn->call({}); }) : Handler();
            })
        .var("enabled", &VxSystemButton::enabled)
        .var("toggleMode", &VxSystemButton::toggleMode)
        .prop("toggled", &VxSystemButton::toggled, &VxSystemButton::set_toggled)
        .var("_icon", &VxSystemButton::_icon)
        .var("_mouseDown", &VxSystemButton::_mouseDown)
        .method("changeIcon",
                [](VxSystemButton& b, const CallArgs& a) {
                  b.changeIcon(a.obj<platform::display::BitmapData>(0));
                  return Dynamic();
                })
        .method("destroy", &VxSystemButton::destroy)
        .method("onMouseUp", handler(&VxSystemButton::onMouseUp))
        .method("onMouseDown", handler(&VxSystemButton::onMouseDown))
        .method("onMouseOver", handler(&VxSystemButton::onMouseOver))
        .method("onMouseOut", handler(&VxSystemButton::onMouseOut))
        .method("set_toggled",
                [](VxSystemButton& b, const CallArgs& a) { return Dynamic(b.set_toggled(a.boolean(0))); });
  });
  return info;
}

}  // namespace vorn::system::ui
