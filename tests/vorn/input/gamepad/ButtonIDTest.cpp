/*
 * Checks the button and axis id tables that game code reads by name, and how a gamepad interprets
 * those ids. Reflection collects a class's constants into an ordered list, which is compared
 * whole, so a missing, extra, reordered or changed constant fails. The last test shows that a
 * number means a button or an axis depending on the call it is passed to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/input/gamepad/OUYAButtonID.h"
#include "vorn/input/gamepad/VxGamepad.h"
#include "vorn/input/gamepad/VxGamepadButton.h"
#include "vorn/input/gamepad/XboxButtonID.h"

using runtime::make;
using vorn::input::gamepad::OUYAButtonID;
using vorn::input::gamepad::VxGamepad;
using vorn::input::gamepad::XboxButtonID;

namespace {

using Table = std::vector<std::pair<std::string, int32_t>>;

// What game code reads by name: every constant, in table order.
Table byName(const char* className) {
  // An unknown class gives an empty table, so the comparison fails with a readable difference and
  // no null is followed.
  const runtime::ClassInfo* cls = runtime::findClass(className);
  Table out;
  if (!cls) return out;
  for (const std::string& name : cls->ownMemberNames()) out.emplace_back(name, cls->getStatic(name).asInt());
  return out;
}

class ButtonIDTest : public EngineTest {};

TEST_F(ButtonIDTest, XboxIdsByName) {
  // Numbers repeat across the two kinds of id: A and LEFT_ANALOGUE_X are both 0. Order counts as
  // well, with BACK (9) listed before START (8).
  EXPECT_EQ(byName("vorn.input.gamepad.XboxButtonID"),
            (Table{{"A", 0}, {"B", 1}, {"X", 2}, {"Y", 3}, {"LB", 4}, {"RB", 5}, {"BACK", 9}, {"START", 8},
                   {"LEFT_ANALOGUE", 6}, {"RIGHT_ANALOGUE", 7}, {"XBOX", 10}, {"DPAD_UP", 11}, {"DPAD_DOWN", 12},
                   {"DPAD_LEFT", 13}, {"DPAD_RIGHT", 14}, {"LEFT_ANALOGUE_X", 0}, {"LEFT_ANALOGUE_Y", 1},
                   {"RIGHT_ANALOGUE_X", 3}, {"RIGHT_ANALOGUE_Y", 4}, {"LEFT_TRIGGER", 2}, {"RIGHT_TRIGGER", 5}}));
}

TEST_F(ButtonIDTest, OuyaIdsByName) {
  EXPECT_EQ(byName("vorn.input.gamepad.OUYAButtonID"),
            (Table{{"O", 0}, {"U", 3}, {"Y", 4}, {"A", 1}, {"LB", 6}, {"RB", 7}, {"LEFT_ANALOGUE", 10},
                   {"RIGHT_ANALOGUE", 11}, {"HOME", 2}, {"LEFT_TRIGGER", 8}, {"RIGHT_TRIGGER", 9},
                   {"LEFT_ANALOGUE_X", 0}, {"LEFT_ANALOGUE_Y", 1}, {"RIGHT_ANALOGUE_X", 11}, {"RIGHT_ANALOGUE_Y", 14},
                   {"LEFT_TRIGGER_ANALOG", 17}, {"RIGHT_TRIGGER_ANALOG", 18}}));
}

TEST_F(ButtonIDTest, ButtonAndAxisIdsAreSeparateSpaces) {
  auto pad = make<VxGamepad>(0);
  (*pad->axis)[2] = 0.8;
  // X and LEFT_TRIGGER are both 2, so the pad now holds a button and an axis value under the same
  // number.
  pad->getButton(XboxButtonID::X)->press();
  EXPECT_EQ(pad->getAxisValue(XboxButtonID::LEFT_TRIGGER), 0.8);
  EXPECT_TRUE(pad->pressed(XboxButtonID::LEFT_TRIGGER)) << "as a button id, 2 is X";
  // With all six axes at 1.0, a 0 for id 18 can only come from the range check, not from an axis
  // at rest.
  std::fill(pad->axis->begin(), pad->axis->end(), 1.0);
  EXPECT_EQ(pad->getAxisValue(OUYAButtonID::RIGHT_TRIGGER_ANALOG), 0) << "past the six axes";
}

}  // namespace
