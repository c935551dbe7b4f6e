/*
 * Drives a gamepad manager with joystick events dispatched on the headless stage, then compares
 * its tables, its first and last pad references and its queries. The static helpers of the fixture
 * wrap one event each, so a test reads as a run of device events followed by checks. Two tables
 * matter throughout: _gamepads is indexed by device id, while _activeGamepads holds pads in
 * creation slots, so one pad can sit at different positions in the two. Later tests cover dead
 * zones, negative ids, destruction and focus.
 */
#include "vorn/input/gamepad/VxGamepadManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/Stage.h"
#include "platform/events/JoystickEvent.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/input/gamepad/VxGamepad.h"
#include "vorn/input/gamepad/VxGamepadButton.h"
#include "vorn/math/VxPoint.h"

using platform::Lib;
using platform::backend::headless::Harness;
using platform::events::JoystickEvent;
using runtime::make;
using runtime::Ref;
using vorn::input::gamepad::VxGamepad;
using vorn::input::gamepad::VxGamepadManager;

namespace {

// The manager on a live stage; events are dispatched on the stage as the
// platform sends them, so ids the platform never sends can be tried too.
class VxGamepadManagerTest : public EngineTest {
 protected:
  // Declared before the manager, so C++ destroys it after the manager.
  Harness harness;
  Ref<VxGamepadManager> manager;

  void SetUp() override {
    EngineTest::SetUp();
    // The stage has to exist before the manager is made, because the events under test reach the
    // manager through it.
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
    manager = make<VxGamepadManager>();
  }

  // Dispatch happens within the call, so a test can check the manager on the next line without
  // running a frame. The axis array is set on the finished event because the constructor call has
  // no argument for it; it stays null for events that carry none.
  static void send(const std::string& type, int32_t device, int32_t id = 0, double x = 0, double y = 0,
                   Ref<std::vector<double>> axis = nullptr) {
    auto event = make<JoystickEvent>(type, false, false, device, id, x, y);
    event->axis = std::move(axis);
    Lib::stage()->dispatchEvent(event);
  }
  static void added(int32_t device) { send(JoystickEvent::DEVICE_ADDED, device); }
  static void removed(int32_t device) { send(JoystickEvent::DEVICE_REMOVED, device); }
  static void button(int32_t device, int32_t id, bool down) {
    send(down ? JoystickEvent::BUTTON_DOWN : JoystickEvent::BUTTON_UP, device, id);
  }
  static Ref<std::vector<double>> axes(std::vector<double> values) {
    return std::make_shared<std::vector<double>>(std::move(values));
  }

  // Looks in the device table without creating a pad. A negative id turns into a huge size_t and
  // fails the range test, giving null. The table itself must exist, so this cannot be used once
  // the manager is destroyed.
  Ref<VxGamepad> pad(int32_t device) const {
    auto at = static_cast<size_t>(device);
    return at < manager->_gamepads->size() ? (*manager->_gamepads)[at] : nullptr;
  }
};

// DEVICE_ADDED has to stay last: the first test goes on working with the manager that the final
// pass leaves behind and relies on its pad having no buttons yet.
const char* const kCreatingEvents[] = {JoystickEvent::AXIS_DEDA, JoystickEvent::BALL_DEDA,
                                       JoystickEvent::BUTTON_DOWN, JoystickEvent::BUTTON_UP,
                                       JoystickEvent::HAT_DEDA,  JoystickEvent::DEVICE_ADDED};

TEST_F(VxGamepadManagerTest, ADevicesFirstEventOfAnyKindCreatesItsPadOnce) {
  for (const char* type : kCreatingEvents) {
    // A fresh manager for each type, since a pad left by the previous type would hide whether this
    // one creates a pad.
    manager = make<VxGamepadManager>();
    send(type, 2, 1, 0, 0, axes({0, 0, 0, 0, 0, 0}));
    // Device 2 needs index 2, so the table grows to 3 entries with null at 0 and 1.
    ASSERT_EQ(manager->_gamepads->size(), 3u) << type;
    EXPECT_EQ(pad(0), nullptr) << type;
    EXPECT_EQ(pad(1), nullptr) << type;
    Ref<VxGamepad> two = pad(2);
    ASSERT_NE(two, nullptr) << type;
    EXPECT_EQ(two->id, 2);
    EXPECT_EQ(manager->_activeGamepads, VxGamepadManager::GamepadList{two}) << type;
    EXPECT_EQ(manager->firstActive, two) << type;
    EXPECT_EQ(manager->lastActive, two) << type;
    EXPECT_EQ(manager->get_numActiveGamepads(), 1) << type;

    // A second event of another kind must find the existing pad, not replace it or take a second
    // slot.
    send(JoystickEvent::HAT_DEDA, 2, 0, 1, 0);
    EXPECT_EQ(pad(2), two) << type;
    EXPECT_EQ(manager->_activeGamepads.size(), 1u) << type;
  }
  // The last manager saw a "deviceAdded" only: a later "buttonUp" makes the
  // button and leaves it released.
  button(2, 1, false);
  // Button id 1 needs indexes 0 and 1, hence 2 entries. The size is checked before getButton(1),
  // which would itself create the button.
  ASSERT_EQ(pad(2)->buttons->size(), 2u);
  EXPECT_EQ(pad(2)->getButton(1)->current, 0);

  removed(5);  // no pad: nothing changes
  EXPECT_EQ(manager->_gamepads->size(), 3u);
  EXPECT_EQ(manager->get_numActiveGamepads(), 1);
}

TEST_F(VxGamepadManagerTest, ARemovedPadLeavesAHoleThatTheNextPadFills) {
  added(0);
  added(1);
  // These references keep the pads comparable after the manager has let go of them.
  Ref<VxGamepad> zero = pad(0), one = pad(1);
  EXPECT_EQ(manager->firstActive, zero);
  EXPECT_EQ(manager->lastActive, one);

  removed(0);
  EXPECT_FALSE(zero->connected) << "the manager destroys a removed pad";
  EXPECT_EQ(pad(0), nullptr);
  // Removal nulls the slot instead of erasing it, so the other pad keeps its creation position 1.
  EXPECT_EQ(manager->_activeGamepads, (VxGamepadManager::GamepadList{nullptr, one}));
  // firstActive does not move on to the remaining pad; it stays null until another pad is created.
  EXPECT_EQ(manager->firstActive, nullptr);
  EXPECT_EQ(manager->lastActive, one);
  EXPECT_EQ(manager->getByID(0), nullptr);
  EXPECT_EQ(manager->get_numActiveGamepads(), 1);

  // Device 2 takes the lowest free slot, 0, although it is the newest pad.
  added(2);
  Ref<VxGamepad> two = pad(2);
  EXPECT_EQ(manager->_activeGamepads, (VxGamepadManager::GamepadList{two, one}));
  EXPECT_EQ(manager->firstActive, two);
  EXPECT_EQ(manager->lastActive, two);
  EXPECT_EQ(manager->getByID(0), two) << "by creation position, not device id";
  EXPECT_EQ(manager->getByID(1), one);
  // Only two slots exist, so position 2 is out of range even though device 2 is connected.
  EXPECT_EQ(manager->getByID(2), nullptr);
  EXPECT_EQ(manager->getByID(-1), nullptr);

  // Removing the newest pad hands lastActive to nobody; a device that comes
  // back gets a fresh pad with fresh buttons.
  button(1, 3, true);
  removed(2);
  EXPECT_EQ(manager->lastActive, nullptr);
  EXPECT_EQ(manager->firstActive, nullptr);
  removed(1);
  added(1);
  EXPECT_NE(pad(1), one);
  EXPECT_FALSE(pad(1)->pressed(3));
  // Both slots were empty by now, so the returning device 1 lands in slot 0, not in its former
  // slot 1.
  EXPECT_EQ(manager->_activeGamepads, (VxGamepadManager::GamepadList{pad(1), nullptr}));
  EXPECT_EQ(manager->_gamepads->size(), 3u) << "the table never shrinks";
}

// Two meanings of active meet here: get_numActiveGamepads counts the pads that exist, whereas the
// getters for active pads pick those whose input is not at rest. Device 1 is added before device 0
// to tell device order from creation order.
TEST_F(VxGamepadManagerTest, ActiveMeansHavingInputInDeviceOrder) {
  added(1);
  added(0);
  EXPECT_EQ(manager->getFirstActiveGamepad(), nullptr);
  EXPECT_EQ(manager->getFirstActiveGamepadID(), -1);
  EXPECT_EQ(manager->get_numActiveGamepads(), 2);
  EXPECT_TRUE(manager->getActiveGamepads()->empty());
  EXPECT_FALSE(manager->anyInput());

  send(JoystickEvent::HAT_DEDA, 1, 0, -1, 0);
  EXPECT_EQ(manager->getFirstActiveGamepadID(), 1);
  EXPECT_TRUE(manager->anyInput());
  EXPECT_FALSE(manager->anyButton());
  button(0, 4, true);
  added(2);
  // An axis at 0.05 is below the default dead zone of 0.15, yet it makes pad 2 active, because the
  // input test looks at raw axis values.
  send(JoystickEvent::AXIS_DEDA, 2, 0, 0.05, 0, axes({0.05}));
  EXPECT_EQ(manager->getFirstActiveGamepad(), pad(0)) << "device 1 was created first";
  EXPECT_TRUE(manager->anyButton());

  auto ids = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{7});
  EXPECT_EQ(manager->getActiveGamepadIDs(ids), ids);
  // The ids are appended after the 7 already there, in device order 0, 1, 2 and not in creation
  // order 1, 0, 2.
  EXPECT_EQ(*ids, (std::vector<int32_t>{7, 0, 1, 2}));
  EXPECT_EQ(*manager->getActiveGamepads(), (VxGamepadManager::GamepadList{pad(0), pad(1), pad(2)}));

  EXPECT_TRUE(manager->anyPressed(4));
  EXPECT_TRUE(manager->anyJustPressed(4));
  EXPECT_FALSE(manager->anyPressed(5));
  // It takes two updates for a press to stop being just pressed: the first leaves it fresh for the
  // step that sees it, the second ages it to held.
  manager->update();
  manager->update();
  EXPECT_FALSE(manager->anyJustPressed(4));
  button(0, 4, false);
  EXPECT_TRUE(manager->anyJustReleased(4));
  EXPECT_FALSE(manager->anyPressed(4));

  // By name, a given array is appended to as well.
  auto given = runtime::newArray({runtime::Dynamic(7)});
  runtime::callMethod(manager, "getActiveGamepadIDs", {runtime::Dynamic(given)});
  // Device 0 has dropped out, as its only input was the button just released, so 7 is followed by
  // 1 and 2.
  ASSERT_EQ(given->size(), 3u);
  EXPECT_EQ((*given)[1].asInt(), 1);
  EXPECT_EQ((*given)[2].asInt(), 2);
}

TEST_F(VxGamepadManagerTest, BallAndHatCoordinatesPassTheDeadZone) {
  struct Case {
    const char* type;
    double x, y;
    double storedX, storedY;
  };
  // Each coordinate is filtered alone: (0.1, -0.2) is stored as (0, -0.2). A magnitude equal to
  // the dead zone is kept, so 0.15 survives while 0.149 becomes 0.
  for (Case c : {Case{JoystickEvent::BALL_DEDA, 0.1, -0.2, 0, -0.2}, Case{JoystickEvent::BALL_DEDA, 0.15, -0.15, 0.15, -0.15},
                 Case{JoystickEvent::HAT_DEDA, -1, 0.149, -1, 0}, Case{JoystickEvent::HAT_DEDA, 0, 1, 0, 1}}) {
    send(c.type, 0, 0, c.x, c.y);
    // Wrapped in a string to compare the text, as two char pointers would be compared by address.
    Ref<vorn::math::VxPoint> point = std::string(c.type) == JoystickEvent::BALL_DEDA ? pad(0)->ball : pad(0)->hat;
    EXPECT_EQ(point->x, c.storedX) << c.type << " " << c.x;
    EXPECT_EQ(point->y, c.storedY) << c.type << " " << c.y;
  }
  // The axis array is the event's own object; the dead zone applies only on reading.
  Ref<std::vector<double>> values = axes({0.1, -0.5, 0, 0});
  send(JoystickEvent::AXIS_DEDA, 0, 1, -0.5, 0, values);
  EXPECT_EQ(pad(0)->axis, values);
  EXPECT_EQ(pad(0)->getAxisValue(0), 0);
  EXPECT_EQ(pad(0)->getAxisValue(1), -0.5);
}

TEST_F(VxGamepadManagerTest, TheGlobalDeadZoneReachesEveryPad) {
  added(0);
  added(1);
  EXPECT_EQ(manager->set_globalDeadZone(0.3), 0.3);
  // A pad created after the setter ran must take the global value too.
  added(2);
  for (int32_t d = 0; d < 3; ++d) EXPECT_DOUBLE_EQ(pad(d)->deadZone, 0.3) << d;
  // With the zone at 0.3, x at 0.25 is dropped and y at exactly 0.3 is kept.
  send(JoystickEvent::HAT_DEDA, 2, 0, 0.25, 0.3);
  EXPECT_EQ(pad(2)->hat->x, 0);
  EXPECT_EQ(pad(2)->hat->y, 0.3);

  runtime::setProperty(manager, "globalDeadZone", runtime::Dynamic(0.0));  // through the setter
  EXPECT_EQ(manager->get_globalDeadZone(), 0);
  for (int32_t d = 0; d < 3; ++d) EXPECT_EQ(pad(d)->deadZone, 0) << d;
  added(3);
  EXPECT_DOUBLE_EQ(pad(3)->deadZone, 0.15) << "0 leaves a new pad its own default";
}

TEST_F(VxGamepadManagerTest, NegativeDeviceAndButtonIdsAreIgnored) {
  for (const char* type : kCreatingEvents) send(type, -1, 0, 1, 1, axes({1}));
  removed(-1);
  // The device id is valid here, but a negative button id must be refused before a pad is created
  // for device 0, as the empty tables below show.
  button(0, -1, true);
  button(0, -2, false);
  EXPECT_TRUE(manager->_gamepads->empty());
  EXPECT_TRUE(manager->_activeGamepads.empty());
  EXPECT_EQ(manager->firstActive, nullptr);
  EXPECT_EQ(manager->createByID(-1), nullptr);
  EXPECT_FALSE(manager->anyPressed(-1));

  button(0, 2, true);
  button(0, -1, true);
  // Button 2 made three entries, and the refused id -1 adds none.
  EXPECT_EQ(pad(0)->buttons->size(), 3u);
}

TEST_F(VxGamepadManagerTest, ADestroyedManagerIgnoresEveryEvent) {
  added(0);
  button(0, 1, true);
  Ref<VxGamepad> zero = pad(0);
  manager->destroy();
  EXPECT_FALSE(zero->connected);
  EXPECT_EQ(manager->_gamepads, nullptr);
  EXPECT_EQ(manager->firstActive, nullptr);
  EXPECT_EQ(manager->lastActive, nullptr);
  // The slot list keeps its length, yet get_numActiveGamepads answers 0 below, so the count is not
  // simply the size of the list.
  EXPECT_EQ(manager->_activeGamepads.size(), 1u);

  // Device 1 never had a pad and device 0 had one, so both the creating and the finding path run
  // against the dropped table.
  for (const char* type : kCreatingEvents) send(type, 1, 2, 1, 1, axes({1}));
  for (const char* type : kCreatingEvents) send(type, 0, 1, 1, 1, axes({1}));
  removed(0);
  EXPECT_EQ(manager->_gamepads, nullptr);
  EXPECT_EQ(manager->lastActive, nullptr);
  EXPECT_EQ(manager->createByID(1), nullptr);
  EXPECT_EQ(manager->get_numActiveGamepads(), 0);
  EXPECT_FALSE(manager->anyInput());
  EXPECT_EQ(manager->getFirstActiveGamepad(), nullptr);
  EXPECT_TRUE(manager->getActiveGamepadIDs()->empty());
  // These calls have no result to compare; they must return without touching the null table.
  manager->update();
  manager->reset();
  manager->set_globalDeadZone(0.5);
}

// Game code may destroy a pad by name while its device stays connected; the
// device's later events must not reach the pad's dropped tables.
TEST_F(VxGamepadManagerTest, EventsForAPadDestroyedFromOutsideChangeNothing) {
  added(0);
  runtime::callMethod(pad(0), "destroy");
  for (bool down : {true, false}) button(0, 1, down);
  send(JoystickEvent::HAT_DEDA, 0, 0, 1, 0);
  send(JoystickEvent::BALL_DEDA, 0, 0, 1, 1);
  // The pad itself is still in the manager's table; only its own members are gone, so the handlers
  // must test those before writing.
  EXPECT_EQ(pad(0)->buttons, nullptr);
  EXPECT_EQ(pad(0)->hat, nullptr);
  EXPECT_FALSE(manager->anyInput());
  manager->update();
  manager->reset();
}

TEST_F(VxGamepadManagerTest, FocusLossResetsEveryPadAndFocusChangesNothing) {
  added(0);
  added(1);
  button(0, 1, true);
  send(JoystickEvent::AXIS_DEDA, 1, 0, 0.5, 0, axes({0.5, 0.5, 0, 0, 0, 0}));
  send(JoystickEvent::HAT_DEDA, 1, 0, 1, 0);
  send(JoystickEvent::BALL_DEDA, 0, 0, 4, 4);

  manager->onFocus();
  EXPECT_TRUE(pad(0)->pressed(1));
  EXPECT_EQ(pad(1)->hat->x, 1);

  manager->onFocusLost();
  // A reset pad button goes straight to 0, without a just-released step in between.
  EXPECT_EQ(pad(0)->getButton(1)->current, 0);
  EXPECT_EQ(*pad(1)->axis, std::vector<double>(6, 0.0));
  EXPECT_EQ(pad(1)->hat->x, 0);
  EXPECT_EQ(pad(0)->ball->x, 0);
  EXPECT_EQ(pad(0)->ball->y, 0);
  EXPECT_FALSE(manager->anyInput());
}

}  // namespace
