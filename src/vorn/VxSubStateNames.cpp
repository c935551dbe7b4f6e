/*
 * Describes the substate class to the runtime's reflection, adding its own members to those of the
 * state.
 */
#include "vorn/VxSubState.h"

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/system/VxBGSprite.h"

namespace vorn {

const runtime::ClassInfo& VxSubState::staticClass() {
  static const runtime::ClassInfo info("vorn.VxSubState", &VxState::staticClass(), [](runtime::ClassInfo& c) {
    // The parent link is weak, so reading it by name locks it into a strong reference, which is
    // null when the parent is gone. Only a getter is given for it.
    runtime::ClassBuilder<VxSubState>(c)
        .var("_bgSprite", &VxSubState::_bgSprite)
        .accessors("_parentState", [](VxSubState& s) { return runtime::Dynamic(s._parentState.lock()); })
        .var("_bgColor", &VxSubState::_bgColor)
        .var("_created", &VxSubState::_created)
        .var("closeCallback", &VxSubState::closeCallback)
        .method(VORN_METHOD(VxSubState, close))
        .method(VORN_METHOD(VxSubState, get_bgColor))
        .method(VORN_METHOD(VxSubState, set_bgColor))
        .creatable(VORN_INIT(VxSubState));
  });
  return info;
}

}  // namespace vorn
