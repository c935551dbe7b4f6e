/*
 * Checks how a pointer turns a raw window position into screen and world positions, and how it
 * tests for overlap. The raw position is stored first; updatePositions then derives the integer
 * screen and world fields from it, while the get calls compute exact points from it on demand for
 * a given camera or the default one. Overlap tests use the world fields, so those must be current.
 * The last test feeds the raw position from the stage's mouse events in a running game.
 */
#include "vorn/input/VxPointer.h"

#include <cstdint>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/MouseEvent.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "support/ScrolledCameraTest.h"
#include "support/GameFrameTest.h"
#include "vorn/VxBasic.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/VxState.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/group/VxTypedSpriteGroup.h"
#include "vorn/math/VxPoint.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxBasic;
using vorn::VxCamera;
using vorn::VxG;
using vorn::VxObject;
using vorn::input::VxPointer;
using vorn::math::VxPoint;

namespace {

class VxPointerTest : public ScrolledCameraTest {};

TEST_F(VxPointerTest, StartsAtZero) {
  auto pointer = make<VxPointer>();
  EXPECT_EQ(pointer->x, 0);
  EXPECT_EQ(pointer->y, 0);
  EXPECT_EQ(pointer->screenX, 0);
  EXPECT_EQ(pointer->screenY, 0);
  EXPECT_EQ(pointer->_globalScreenX, 0);
  EXPECT_EQ(pointer->_globalScreenY, 0);
  EXPECT_EQ(pointer->toString(), "(x: 0 | y: 0)");
}

TEST_F(VxPointerTest, PositionsUnderScrollAndZoom) {
  auto pointer = make<VxPointer>();
  // Under the default camera this is 100 / 4 = 25 and 41 / 4 = 10.25 on screen. Adding the scroll
  // of (10, 5) gives the world position (35, 15.25).
  pointer->setGlobalScreenPositionUnsafe(100, 41);
  EXPECT_EQ(pointer->x, 0);  // nothing changes until updatePositions
  EXPECT_EQ(pointer->screenX, 0);
  pointer->updatePositions();
  EXPECT_EQ(pointer->screenX, 25);
  EXPECT_EQ(pointer->screenY, 10);  // 10.25 truncated
  EXPECT_EQ(pointer->x, 35);
  EXPECT_EQ(pointer->y, 15);
  EXPECT_EQ(pointer->toString(), "(x: 35 | y: 15)");
  auto p = pointer->toPoint();
  EXPECT_EQ(p->x, 35);
  EXPECT_EQ(p->y, 15);

  // Left of the view: -0.5 is stored as 0 (toward zero, not the floor).
  pointer->setGlobalScreenPositionUnsafe(-2, 0);
  // The getter reads the raw position and keeps the fraction, so it is already right before
  // updatePositions runs.
  EXPECT_EQ(pointer->getScreenPosition()->x, -0.5);
  pointer->updatePositions();
  EXPECT_EQ(pointer->screenX, 0);
  // The scroll is added before truncation: -0.5 + 10 = 9.5 becomes 9. Adding it to the stored
  // screenX of 0 would give 10.
  EXPECT_EQ(pointer->x, 9);  // 9.5

  // Per camera: a view placed at (40, 20) with zoom 2 and its own scroll.
  auto side = make<VxCamera>(40, 20, 80, 60, 2);
  // The expected values take off the view's place, divide by its zoom, then add its scroll: (100 -
  // 40) / 2 = 30 and 30 - 3 = 27 across, (41 - 20) / 2 = 10.5 and 10.5 + 7 = 17.5 down.
  side->scroll->set(-3, 7);
  pointer->setGlobalScreenPositionUnsafe(100, 41);
  auto given = VxPoint::get();
  EXPECT_EQ(pointer->getScreenPosition(side, given), given);  // fills the point given
  EXPECT_EQ(given->x, 30);
  EXPECT_EQ(given->y, 10.5);
  auto world = pointer->getWorldPosition(side);
  EXPECT_EQ(world->x, 27);
  EXPECT_EQ(world->y, 17.5);
  EXPECT_FALSE(world->_inPool);  // the caller's
}

TEST_F(VxPointerTest, OverlapsObjectsAndGroups) {
  auto pointer = make<VxPointer>();
  // Sets the world position directly. Calling updatePositions afterwards would overwrite it from
  // the raw position.
  pointer->x = 35;
  pointer->y = 15;
  // Screen-space tests under the camera's scroll: a box around world (35, 15).
  auto near = make<VxObject>(30, 10, 10, 10);
  // Spans x 60 to 70, so the pointer at 35 misses it.
  auto far = make<VxObject>(60, 10, 10, 10);
  EXPECT_TRUE(pointer->overlaps(near));
  EXPECT_FALSE(pointer->overlaps(far));

  auto group = make<vorn::group::VxTypedGroup<VxBasic>>();
  // The miss goes in first, so the search has to go on past a member that does not match.
  group->add(far);
  group->add(near);
  EXPECT_TRUE(pointer->overlaps(group));  // the second member holds it
  // A member that does not exist is skipped, though its box still covers the pointer.
  near->set_exists(false);
  EXPECT_FALSE(pointer->overlaps(group));

  // Nested: a group inside a group, and a sprite group's members.
  near->set_exists(true);
  auto outer = make<vorn::group::VxTypedGroup<VxBasic>>();
  outer->add(group);
  EXPECT_TRUE(pointer->overlaps(outer));
  auto sprites = make<vorn::group::VxSpriteGroup>(30, 10);
  auto member = make<vorn::VxSprite>();
  member->makeGraphic(10, 10);
  // Adding moves the member by the group's position: from (0, 0) to (30, 10), where its 10 x 10
  // graphic covers (35, 15).
  sprites->add(member);
  EXPECT_TRUE(pointer->overlaps(sprites));
  member->set_exists(false);
  EXPECT_FALSE(pointer->overlaps(sprites));

  // A plain basic has no box and no members to test, so it is refused with an error.
  EXPECT_THROW(pointer->overlaps(make<VxBasic>()), runtime::Error);
  auto liar = make<VxObject>();
  // The type tag claims a sprite group but the object is not one. The mismatch must throw and not
  // be read as a group.
  liar->vornType = vorn::VxType::SPRITEGROUP;
  EXPECT_THROW(pointer->overlaps(liar), runtime::Error);
  // Null is an ordinary miss, unlike the two refusals above.
  EXPECT_FALSE(pointer->overlaps(nullptr));
}

TEST_F(VxPointerTest, ByName) {
  auto pointer = make<VxPointer>();
  runtime::callMethod(pointer, "setGlobalScreenPositionUnsafe", {8, 4});
  EXPECT_EQ(runtime::getField(pointer, "_globalScreenX").asInt(), 8);
  runtime::callMethod(pointer, "updatePositions");
  EXPECT_EQ(runtime::getField(pointer, "x").asInt(), 12);
  EXPECT_EQ(runtime::getField(pointer, "screenY").asInt(), 1);
  // Writes the stored field only. toString shows the 3, while getWorldPosition still works from
  // the raw position: 8 / 4 + 10 = 12.
  runtime::setField(pointer, "y", 3);
  EXPECT_EQ(runtime::callMethod(pointer, "toString").asString(), "(x: 12 | y: 3)");
  EXPECT_EQ(runtime::callMethod(pointer, "getWorldPosition").as<VxPoint>()->x, 12);
}

// The stage's mouse events feed a pointer through its global screen position.
class VxPointerGameTest : public GameFrameTest {};

TEST_F(VxPointerGameTest, MouseEventsOfTheStageFeedIt) {
  startGame<vorn::VxState>(1);
  auto pointer = make<VxPointer>();
  // Captures the pointer by value, so the listener shares ownership of it for as long as it is
  // registered.
  platform::events::Listener feed([pointer](const Ref<platform::events::Event>& event) {
    auto mouse = std::dynamic_pointer_cast<platform::events::MouseEvent>(event);
    pointer->setGlobalScreenPositionUnsafe(runtime::toInt(mouse->stageX), runtime::toInt(mouse->stageY));
  });
  auto stage = platform::Lib::current()->get_stage();
  stage->addEventListener(platform::events::MouseEvent::MOUSE_DEDA, feed);
  VxG::camera->scroll->set(20, 0);
  // 322 / 4 = 80.5 and 101 / 4 = 25.25, stored as 80 and 25. The scroll of 20 makes the world x
  // 100.5, stored as 100.
  harness.pointerMove(322, 101);
  harness.frames(1);
  // Must follow the frame, which delivers the move to the listener. This pointer belongs to the
  // test, which therefore updates it itself.
  pointer->updatePositions();
  EXPECT_EQ(pointer->screenX, 80);  // the 640 x 480 window shows the 160 x 120 view at 4
  EXPECT_EQ(pointer->screenY, 25);
  EXPECT_EQ(pointer->x, 100);
  EXPECT_EQ(pointer->y, 25);
  // Removal passes the same listener object that was added.
  stage->removeEventListener(platform::events::MouseEvent::MOUSE_DEDA, feed);
}

}  // namespace
