/*
 * Builds the runtime description of VxInput, through which its fields, getters and methods can be
 * reached by name. The four state names are bound to getters alone, so they are derived from
 * current and not stored.
 */
#include "vorn/input/VxInput.h"

#include "runtime/Reflect.h"

namespace vorn::input {

const runtime::ClassInfo& VxInput::staticClass() {
  using runtime::Dynamic;
  // Constructed on the first call and shared by later ones, with the record of Object as the
  // parent.
  static const runtime::ClassInfo info("vorn.input.VxInput", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxInput>(c)
        .var("ID", &VxInput::ID)
        .var("current", &VxInput::current)
        .var("last", &VxInput::last)
        .accessors("justReleased", &VxInput::get_justReleased)
        .accessors("released", &VxInput::get_released)
        .accessors("pressed", &VxInput::get_pressed)
        .accessors("justPressed", &VxInput::get_justPressed)
        .method(VORN_METHOD(VxInput, press))
        .method(VORN_METHOD(VxInput, release))
        .method(VORN_METHOD(VxInput, update))
        .method(VORN_METHOD(VxInput, reset))
        .method(VORN_METHOD(VxInput, hasState))
        .method(VORN_METHOD(VxInput, get_justReleased))
        .method(VORN_METHOD(VxInput, get_released))
        .method(VORN_METHOD(VxInput, get_pressed))
        .method(VORN_METHOD(VxInput, get_justPressed));
  });
  return info;
}

}  // namespace vorn::input
