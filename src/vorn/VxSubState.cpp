#include "vorn/VxSubState.h"

#include "platform/display/BitmapData.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/system/VxBGSprite.h"

namespace vorn {

void VxSubState::init(uint32_t bgColor) {
  _created = false;
  VxState::init();
  closeCallback = nullptr;
  _bgSprite = runtime::make<system::VxBGSprite>();
  set_bgColor(bgColor);
}

void VxSubState::close() {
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

const runtime::ClassInfo& VxSubState::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.VxSubState", &VxState::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxSubState>(c)
        .var("_bgSprite", &VxSubState::_bgSprite)
        .accessors("_parentState", [](VxSubState& s) { return runtime::Dynamic(s._parentState.lock()); })
        .var("_bgColor", &VxSubState::_bgColor)
        .var("_created", &VxSubState::_created)
        .accessors(
            "closeCallback", [](VxSubState& s) { return runtime::functionValue(s.closeCallback); },
            [](VxSubState& s, const Dynamic& v) {
              runtime::castDynamic<runtime::Ref<runtime::Function>>(v);  // a function or null
              s.closeCallback = runtime::callbackOf<void()>(v);
            })
        .method("close", &VxSubState::close)
        .creatable();
  });
  return info;
}

}  // namespace vorn
