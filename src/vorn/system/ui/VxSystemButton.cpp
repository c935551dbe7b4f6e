/*
 * Turns mouse events on a small icon into a click callback. init hangs the icon and four listeners
 * on the sprite; a press sets _mouseDown, and a release acts only while that is set. Hovering
 * shifts the alpha, and in toggle mode the state sets it outright. destroy must be given the same
 * listener objects that init stored, or the removal would not match them.
 */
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
  // A release without a press on this button is ignored. Leaving the button does not disarm it, so
  // a press, a trip outside and a release back over it still count.
  if (!enabled || !_mouseDown) return;
  set_toggled(!toggled);
  // Disarmed before the handler runs, so a handler that leads to another release event does not
  // fire twice.
  _mouseDown = false;
  if (upHandler) upHandler();
}

void VxSystemButton::onMouseDown(const EventRef&) { _mouseDown = true; }

void VxSystemButton::onMouseOver(const EventRef&) { set_alpha(get_alpha() - 0.2); }

void VxSystemButton::onMouseOut(const EventRef&) { set_alpha(get_alpha() + 0.2); }

bool VxSystemButton::set_toggled(bool value) {
  // Only the alpha depends on toggle mode; the flag itself flips on each click of a plain button
  // too.
  if (toggleMode) set_alpha(value ? 0.3 : 1.0);
  toggled = value;
  return value;
}

}  // namespace vorn::system::ui
