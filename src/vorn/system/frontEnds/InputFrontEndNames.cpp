/*
 * Describes the input front end to the runtime's reflection, so that its manager list and its
 * operations can be reached by name. The description is one function-local static, built on the
 * first call of staticClass and shared by later calls. Reading the list by name converts it to a
 * runtime array, and writing it converts back and replaces the whole vector.
 */
#include "vorn/system/frontEnds/InputFrontEnd.h"

#include "runtime/Reflect.h"
#include "vorn/input/gamepad/VxGamepadManager.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include <string>

namespace vorn::system::frontEnds {

using input::IVxInputManager;
using runtime::Ref;

const runtime::ClassInfo& InputFrontEnd::staticClass() {
  using runtime::Dynamic;
  static const runtime::ClassInfo info(
      "vorn.system.frontEnds.InputFrontEnd", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<InputFrontEnd>(c)
            .accessors(
                "list",
                [](InputFrontEnd& f) {
                  // A fresh array is built on each read, so adding to it leaves the front end's
                  // own list as it was; a changed array has to be assigned back.
                  auto array = runtime::newArray();
                  // A manager that is not an engine object fails the cast and goes in as a null
                  // reference, which keeps the array's indexes equal to the list's.
                  for (const auto& m : f.list) array->push_back(Dynamic(std::dynamic_pointer_cast<runtime::Object>(m)));
                  return Dynamic(array);
                },
                [](InputFrontEnd& f, const Dynamic& v) {
                  // Assignment bypasses addManager, so neither the null test nor the
                  // one-per-simple-name test is applied to the new entries.
                  f.list = runtime::castDynamic<ManagerList>(v);
                })
            .method(VORN_METHOD(InputFrontEnd, add_vorn_input_gamepad_VxGamepadManager))
            .method(VORN_METHOD(InputFrontEnd, add_vorn_input_keyboard_VxKeyboard))
            .method(VORN_METHOD(InputFrontEnd, reset))
            .method(VORN_METHOD(InputFrontEnd, update))
            .method(VORN_METHOD(InputFrontEnd, onFocus))
            .method(VORN_METHOD(InputFrontEnd, onFocusLost))
            .method(VORN_METHOD(InputFrontEnd, destroy))
            .creatable();
      });
  return info;
}

}  // namespace vorn::system::frontEnds
