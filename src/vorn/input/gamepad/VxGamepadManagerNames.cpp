/*
 * Publishes VxGamepadManager to the runtime's reflection, so that its fields, properties and
 * methods can be reached by string name. staticClass() holds one ClassInfo, and the lambda given
 * to it fills in the member table through a ClassBuilder. Two methods that return arrays need
 * hand-written adapters instead of a plain binding: they exchange a dynamic array with the caller
 * and a typed vector with the manager.
 */
#include "vorn/input/gamepad/VxGamepadManager.h"

#include <cmath>
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/JoystickEvent.h"
#include "runtime/Reflect.h"
#include "vorn/input/gamepad/VxGamepad.h"
#include "vorn/input/gamepad/VxGamepadButton.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/VxDestroyUtil.h"

namespace vorn::input::gamepad {

using platform::events::JoystickEvent;
using platform::events::Listener;
using runtime::make;
using runtime::Ref;

const runtime::ClassInfo& VxGamepadManager::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  // A function-local static is initialised once, at the first call, and later calls return the
  // same object. Object is named as the parent class.
  static const runtime::ClassInfo info(
      "vorn.input.gamepad.VxGamepadManager", &Object::staticClass(), [](runtime::ClassInfo& c) {
        // The quoted names are what a lookup sees, so renaming a C++ member does not change them.
        // globalDeadZone is paired with its setter so that a write by name runs
        // set_globalDeadZone, a subclass's override included, instead of storing straight into the
        // field.
        runtime::ClassBuilder<VxGamepadManager>(c)
            .var("firstActive", &VxGamepadManager::firstActive)
            .var("lastActive", &VxGamepadManager::lastActive)
            .accessors("numActiveGamepads", &VxGamepadManager::get_numActiveGamepads)
            .prop("globalDeadZone", &VxGamepadManager::globalDeadZone, &VxGamepadManager::set_globalDeadZone)
            .accessors("_gamepads", &VxGamepadManager::_gamepads)
            .accessors("_activeGamepads", &VxGamepadManager::_activeGamepads)
            .method(VORN_METHOD(VxGamepadManager, getByID))
            .method(VORN_METHOD(VxGamepadManager, removeByID))
            .method(VORN_METHOD(VxGamepadManager, createByID))
            .method("getActiveGamepadIDs",
                    [](VxGamepadManager& m, const CallArgs& a) {
                      // A given array is appended to in place.
                      Ref<runtime::DynArray> given = a[0].asArray();
                      Ref<runtime::DynArray> out = given ? given : runtime::newArray();
                      // Called without an argument, so the manager fills a typed vector of its
                      // own; a dynamic array cannot be passed in its place. With a given array [7]
                      // and pads 0 and 2, the loop below leaves [7, 0, 2] in that array.
                      Ref<std::vector<int32_t>> ids = m.getActiveGamepadIDs();
                      for (int32_t id : *ids) out->emplace_back(id);
                      return Dynamic(out);
                    })
            .method("getActiveGamepads",
                    [](VxGamepadManager& m, const CallArgs& a) {
                      Ref<runtime::DynArray> given = a[0].asArray();
                      Ref<runtime::DynArray> out = given ? given : runtime::newArray();
                      // Same scheme as for the ids: the typed list is fetched first, then each pad
                      // is wrapped as a Dynamic and appended.
                      Ref<GamepadList> pads = m.getActiveGamepads();
                      for (const auto& pad : *pads) out->push_back(Dynamic(pad));
                      return Dynamic(out);
                    })
            .method(VORN_METHOD(VxGamepadManager, getFirstActiveGamepadID))
            .method(VORN_METHOD(VxGamepadManager, getFirstActiveGamepad))
            .method(VORN_METHOD(VxGamepadManager, anyButton))
            .method(VORN_METHOD(VxGamepadManager, anyInput))
            .method(VORN_METHOD(VxGamepadManager, anyPressed))
            .method(VORN_METHOD(VxGamepadManager, anyJustPressed))
            .method(VORN_METHOD(VxGamepadManager, anyJustReleased))
            .method(VORN_METHOD(VxGamepadManager, destroy))
            .method(VORN_METHOD(VxGamepadManager, reset))
            .method(VORN_METHOD(VxGamepadManager, handleButtonDown))
            .method(VORN_METHOD(VxGamepadManager, handleButtonUp))
            .method(VORN_METHOD(VxGamepadManager, handleAxisDeda))
            .method(VORN_METHOD(VxGamepadManager, handleBallDeda))
            .method(VORN_METHOD(VxGamepadManager, handleHatDeda))
            .method(VORN_METHOD(VxGamepadManager, handleDeviceAdded))
            .method(VORN_METHOD(VxGamepadManager, handleDeviceRemoved))
            .method(VORN_METHOD(VxGamepadManager, update))
            .method(VORN_METHOD(VxGamepadManager, onFocus))
            .method(VORN_METHOD(VxGamepadManager, onFocusLost))
            .method(VORN_METHOD(VxGamepadManager, get_numActiveGamepads))
            .method(VORN_METHOD(VxGamepadManager, set_globalDeadZone))
            .creatable(VORN_INIT(VxGamepadManager));
      });
  return info;
}

}  // namespace vorn::input::gamepad
