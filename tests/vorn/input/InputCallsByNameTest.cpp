// The input classes by name: calls with and without the arguments their C++
// signatures give defaults, and the key-name and id lists they take.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"
#include "support/EngineTest.h"
#include "support/ScrolledCameraTest.h"
#include "vorn/VxCamera.h"
#include "vorn/input/VxInputState.h"
#include "vorn/input/VxPointer.h"
#include "vorn/input/gamepad/VxGamepad.h"
#include "vorn/input/keyboard/VxKey.h"
#include "vorn/input/keyboard/VxKeyboard.h"
#include "vorn/math/VxPoint.h"

namespace input_calls_by_name {

using runtime::callMethod;
using runtime::Dynamic;
using runtime::make;
using runtime::newArray;
using vorn::VxCamera;
using vorn::math::VxPoint;

// The expected values in these tests follow from the fixture's camera: a raw position is divided
// by 4 to reach the screen, and the scroll of (10, 5) is added to reach the world.
class InputCallsByNameTest : public ScrolledCameraTest {};

TEST_F(InputCallsByNameTest, ArgumentsLeftOutTakeTheHeadersDefaults) {
  auto pointer = make<vorn::input::VxPointer>();
  pointer->setGlobalScreenPositionUnsafe(8, 4);
  auto flat = make<VxCamera>(0, 0, 160, 120, 1);
  auto given = VxPoint::get(99, 99);
  struct Case {
    const char* call;
    // The lambdas capture the test's locals by reference, so they must run before the test
    // returns, as the loop below does.
    std::function<Dynamic()> act;
    std::string expected;
  };
  // Raw (8, 4) gives screen (2, 1) and world (12, 6) when no camera is named. The flat camera has
  // zoom 1 and no scroll, so it gives (8, 4) back.
  const Case cases[] = {
      {"getWorldPosition()", [&] { return callMethod(pointer, "getWorldPosition"); }, "(x: 12 | y: 6)"},
      {"getWorldPosition(flat)", [&] { return callMethod(pointer, "getWorldPosition", {Dynamic(flat)}); },
       "(x: 8 | y: 4)"},
      {"getScreenPosition()", [&] { return callMethod(pointer, "getScreenPosition"); }, "(x: 2 | y: 1)"},
      {"getScreenPosition(null, point) fills the point",
       [&] {
         // Compares references, not coordinates: the call must hand back the very point it was
         // given. The empty first argument holds the camera's place so that the second can be
         // passed.
         return Dynamic(callMethod(pointer, "getScreenPosition", {Dynamic(), Dynamic(given)}).as<VxPoint>() == given);
       },
       "true"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.act().toString(), c.expected) << c.call;
}

TEST_F(InputCallsByNameTest, ListsGivenByNameReachTheQueries) {
  auto keys = make<vorn::input::keyboard::VxKeyboard>();
  (*keys->_keyList)[vorn::input::keyboard::VxKey::A]->current = vorn::input::VxInputState::PRESSED;
  EXPECT_TRUE(callMethod(keys, "anyPressed", {Dynamic(newArray({Dynamic("A")}))}).asBool());
  // A held key, state 1, is not just released.
  EXPECT_FALSE(callMethod(keys, "anyJustReleased", {Dynamic(newArray({Dynamic("A")}))}).asBool());
  // A null list matches no key and does not throw.
  EXPECT_FALSE(callMethod(keys, "anyPressed", {Dynamic()}).asBool());
  // Names are matched by their key code: "A" is 65.
  EXPECT_TRUE(callMethod(keys, "inKeyArray", {Dynamic(newArray({Dynamic("A")})), Dynamic(65)}).asBool());
  // A name list of another kind is refused, as a pad's id list is.
  EXPECT_THROW(callMethod(keys, "checkKeyArrayState", {Dynamic("A"), Dynamic(1)}), runtime::Error);
  // The list itself is of the right kind here, but its element is a number where a name is needed.
  EXPECT_THROW(callMethod(keys, "anyPressed", {Dynamic(newArray({Dynamic(65)}))}), runtime::Error);

  auto pad = make<vorn::input::gamepad::VxGamepad>(0);
  EXPECT_FALSE(callMethod(pad, "anyPressed", {Dynamic(newArray({Dynamic(0)}))}).asBool());
  // With no list at all the call still answers false.
  EXPECT_FALSE(callMethod(pad, "anyPressed", {}).asBool());
  // An id of another kind is refused, not read as 0.
  EXPECT_THROW(callMethod(pad, "anyPressed", {Dynamic(newArray({Dynamic("A")}))}), runtime::Error);
}

}  // namespace input_calls_by_name
