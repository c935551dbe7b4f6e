/*
 * Draws a state over its parent with a background sprite of its own, and closes by leaving a
 * request on the parent instead of acting at once.
 */
#include "vorn/VxSubState.h"

#include "platform/display/BitmapData.h"
#include "vorn/system/VxBGSprite.h"

namespace vorn {

void VxSubState::init(uint32_t bgColor) {
  _created = false;
  VxState::init();
  closeCallback = nullptr;
  _bgSprite = runtime::make<system::VxBGSprite>();
  // Needs the sprite made above, or the colour would be stored but not painted.
  set_bgColor(bgColor);
}

void VxSubState::close() {
  // Null before the substate is first opened, after its destroy, or once the parent is gone.
  const runtime::Ref<VxState> parent = _parentState.lock();
  if (!parent) return;
  parent->_requestSubStateReset = true;
  parent->_requestedSubState = nullptr;
}

void VxSubState::draw() {
  if (_bgSprite) _bgSprite->draw();
  VxState::draw();
}

uint32_t VxSubState::get_bgColor() const { return _bgColor; }

uint32_t VxSubState::set_bgColor(uint32_t color) {
  if (_bgSprite)
    if (const auto pixels = _bgSprite->get_pixels()) pixels->setPixel32(0, 0, color);
  return _bgColor = color;
}

void VxSubState::destroy() {
  VxState::destroy();
  closeCallback = nullptr;
  _parentState.reset();
  _bgSprite = nullptr;
}

}  // namespace vorn
