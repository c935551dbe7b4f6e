/*
 * Describes the state class to the runtime's reflection, so that its flags, substate links and
 * methods can be reached by name.
 */
#include "vorn/VxState.h"

#include "runtime/Reflect.h"
#include "vorn/VxSubState.h"

namespace vorn {

const runtime::ClassInfo& VxState::staticClass() {
  // Built on the first call and shared by later ones. The group's description is requested as an
  // argument, so it exists before this one.
  static const runtime::ClassInfo info(
      "vorn.VxState", &group::VxTypedGroup<VxBasic>::staticClass(), [](runtime::ClassInfo& c) {
        // bgColor has no field behind it in the state. It goes through a virtual getter and
        // setter, so a substate answers with its own colour instead of the cameras'.
        runtime::ClassBuilder<VxState>(c)
            .var("persistentUpdate", &VxState::persistentUpdate)
            .var("persistentDraw", &VxState::persistentDraw)
            .var("destroySubStates", &VxState::destroySubStates)
            .accessors("bgColor", &VxState::get_bgColor, &VxState::set_bgColor)
            .var("subState", &VxState::subState)
            .var("_requestSubStateReset", &VxState::_requestSubStateReset)
            .var("_requestedSubState", &VxState::_requestedSubState)
            .method(VORN_METHOD(VxState, create))
            .method(VORN_METHOD(VxState, openSubState))
            .method(VORN_METHOD(VxState, closeSubState))
            .method(VORN_METHOD(VxState, resetSubState))
            .method(VORN_METHOD(VxState, onFocusLost))
            .method(VORN_METHOD(VxState, onFocus))
            .method(VORN_METHOD(VxState, onResize))
            .method(VORN_METHOD(VxState, tryUpdate))
            .method(VORN_METHOD(VxState, get_bgColor))
            .method(VORN_METHOD(VxState, set_bgColor))
            .creatable(VORN_INIT(VxState));
      });
  return info;
}

}  // namespace vorn
