/*
 * Checks that a sprite group passes its own position, look and state on to its members while an
 * inner group does the storing. The tests build a group and a few sprites, change the group
 * through its setters or points, and read the outcome from the members. A member's position
 * already includes the group's, so joining shifts a sprite by the group's position, and later
 * moves shift it by the difference. Property changes pass over members whose exists flag is off,
 * though measuring, cloning and colour replacement still take them in.
 */
#include "vorn/group/VxTypedSpriteGroup.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/BlendMode.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxCamera.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/VxType.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/VxSort.h"

using platform::display::BlendMode;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxCamera;
using vorn::VxG;
using vorn::VxObject;
using vorn::VxSprite;
using vorn::group::VxSpriteGroup;
using vorn::group::VxTypedGroupBase;
using vorn::math::VxPoint;

namespace {

// Counts every write of its position, to show when a pass reaches it.
class CountingSprite : public VxSprite {
  VORN_CLASS()
 public:
  int32_t writes = 0;
  // Counts even a write that leaves the value as it was, and ignores y. Placing and adding a
  // sprite also write x, so a test takes a baseline first and compares against that.
  double set_x(double value) override {
    ++writes;
    return VxSprite::set_x(value);
  }
};

// This description takes no constructor arguments, and the last test depends on that to have
// recycle refuse the class.
const runtime::ClassInfo& CountingSprite::staticClass() {
  static const runtime::ClassInfo info("test.group.CountingSprite", &VxSprite::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<CountingSprite>(c).creatable(); });
  return info;
}

class VxTypedSpriteGroupTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    VxG::width = 160;
    VxG::height = 120;
  }
  // A sprite with a w x h graphic of its own.
  static Ref<VxSprite> sprite(double x, double y, int32_t w = 10, int32_t h = 10, uint32_t fill = 0xFFFFFFFFu) {
    auto s = make<VxSprite>(x, y);
    s->makeGraphic(w, h, fill, true);
    return s;
  }
};

TEST_F(VxTypedSpriteGroupTest, MembersArePlacedRelativeToTheGroupAndMoveWithIt) {
  auto group = make<VxSpriteGroup>(10, 20);
  EXPECT_EQ(group->vornType, vorn::VxType::SPRITEGROUP);
  auto a = make<CountingSprite>();
  // The position set before joining acts as the offset within the group: (1, 2) in a group at (10,
  // 20) becomes (11, 22).
  a->setPosition(1, 2);
  EXPECT_EQ(group->add(a), a);
  EXPECT_EQ(a->get_x(), 11);
  EXPECT_EQ(a->get_y(), 22);
  group->set_x(15);
  EXPECT_EQ(a->get_x(), 16);
  EXPECT_EQ(a->get_y(), 22);
  // Baseline for the two checks that follow. Setting the same x must add no write, and setPosition
  // must add exactly one, with the deltas +5 and +10 applied together: 16 to 21 and 22 to 32.
  const int32_t writes = a->writes;
  group->set_x(15);  // unchanged: no pass
  EXPECT_EQ(a->writes, writes);
  group->setPosition(20, 30);
  EXPECT_EQ(a->get_x(), 21);
  EXPECT_EQ(a->get_y(), 32);
  EXPECT_EQ(group->get_x(), 20);
  EXPECT_EQ(a->writes, writes + 1);  // one pass moves both axes

  // Added twice: moved twice, stored once.
  auto twice = make<VxSprite>(0, 0);
  group->add(twice);
  group->add(twice);
  // The shift comes before the check for duplicates, so two adds give 0 + 20 + 20 = 40 while the
  // sprite takes one slot. Adding a member again is therefore not harmless.
  EXPECT_EQ(twice->get_x(), 40);
  EXPECT_EQ(group->get_length(), 2);

  // A full bounded group still moves the sprite it refuses, and yields it.
  auto bounded = make<VxSpriteGroup>(5, 0, 1);
  bounded->add(make<VxSprite>());
  auto refused = make<VxSprite>(1, 0);
  EXPECT_EQ(bounded->add(refused), refused);
  // 1 + 5 = 6: the sprite was shifted although the group, limited to one member, did not keep it.
  EXPECT_EQ(refused->get_x(), 6);
  EXPECT_EQ(bounded->get_length(), 1);
  EXPECT_EQ(group->add(nullptr), nullptr);
}

TEST_F(VxTypedSpriteGroupTest, AddHandsOnAlphaScrollFactorAndCameras) {
  auto group = make<VxSpriteGroup>();
  group->set_alpha(0.5);
  group->scrollFactor->set(0.25, 0);
  auto cameras = std::make_shared<VxSprite::CameraList>();
  group->set_cameras(cameras);
  auto s = make<VxSprite>();
  s->set_alpha(0.5);
  group->add(s);
  // Alpha is multiplied on joining, 0.5 * 0.5 = 0.25, whereas the scroll factor is overwritten and
  // the camera list is shared, the same object and not a copy.
  EXPECT_EQ(s->get_alpha(), 0.25);
  EXPECT_EQ(s->scrollFactor->x, 0.25);
  EXPECT_EQ(s->scrollFactor->y, 0);
  EXPECT_EQ(s->get_cameras(), cameras);
}

TEST_F(VxTypedSpriteGroupTest, PropertiesReachExistingMembers) {
  auto group = make<VxSpriteGroup>();
  auto a = make<VxSprite>(0, 0);
  auto b = make<VxSprite>(0, 0);
  auto gone = make<VxSprite>(0, 0);
  group->add(a);
  group->add(b);
  group->add(gone);
  // b starts with an angle and a facing of its own to tell the two kinds of change apart: the
  // angle ends at 10 + 30 = 40, but UP is simply replaced by LEFT.
  b->set_angle(10);
  b->set_facing(VxObject::UP);
  // Switched off before the changes begin, since the exists flag decides whether a change reaches
  // a member. Turning active and visible off further down does not stop the later changes to
  // scale, offset and origin.
  gone->set_exists(false);

  group->set_angle(30);  // a delta, added to each member's own angle
  group->set_alpha(0.5);
  group->set_facing(VxObject::LEFT);  // values are set, not combined
  group->set_flipX(true);
  group->set_flipY(true);
  group->set_color(0x336699);
  group->set_blend(BlendMode::ADD);
  group->set_moves(false);
  group->set_immovable(true);
  group->set_solid(false);
  group->set_pixelPerfectRender(false);
  group->set_active(false);
  group->set_visible(false);
  // scale, offset and origin are points written directly, without a setter of the group. The
  // points themselves have to pass the change on, and a write to x alone must do so too.
  group->scale->set(2, 3);
  group->offset->set_x(4);
  group->origin->set(5, 6);
  for (const auto& m : {a, b}) {
    EXPECT_EQ(m->get_alpha(), 0.5);
    EXPECT_EQ(m->get_facing(), VxObject::LEFT);
    EXPECT_TRUE(m->get_flipX());
    EXPECT_TRUE(m->get_flipY());
    EXPECT_EQ(m->get_color(), 0x336699u);
    EXPECT_EQ(m->get_blend(), BlendMode::ADD);
    EXPECT_FALSE(m->get_moves());
    EXPECT_TRUE(m->get_immovable());
    EXPECT_FALSE(m->get_solid());
    EXPECT_EQ(m->get_pixelPerfectRender(), std::optional<bool>(false));
    EXPECT_FALSE(m->get_active());
    EXPECT_FALSE(m->get_visible());
    EXPECT_EQ(m->scale->x, 2);
    EXPECT_EQ(m->scale->y, 3);
    EXPECT_EQ(m->offset->x, 4);
    EXPECT_EQ(m->origin->y, 6);
  }
  EXPECT_EQ(a->get_angle(), 30);
  EXPECT_EQ(b->get_angle(), 40);
  // A member that does not exist is never reached.
  EXPECT_EQ(gone->get_alpha(), 1);
  EXPECT_EQ(gone->get_angle(), 0);
  EXPECT_EQ(gone->scale->x, 1);
  EXPECT_TRUE(gone->get_visible());
  // The group keeps its own copies of what it handed on.
  EXPECT_EQ(group->get_angle(), 30);
  EXPECT_EQ(group->get_color(), 0x336699u);
  EXPECT_FALSE(group->get_solid());
}

TEST_F(VxTypedSpriteGroupTest, AlphaIsClampedAndScalesMembers) {
  // The steps run in order on one group and one member, so each starts from the state the last one
  // left. They cannot be reordered or taken alone.
  struct Case {
    double set, groupAlpha, memberAlpha;
  } steps[] = {
      {0.5, 0.5, 0.4},  // 0.8 halved
      {0, 0, 0},
      {1, 1, 0},  // from 0 the factor is 0: the member stays at 0
      {1.7, 1, 0},
  };
  auto group = make<VxSpriteGroup>();
  auto m = make<VxSprite>();
  // Set before joining a group whose alpha is 1, so it stays 0.8. Each step then scales it by new
  // alpha over old: 0.5 / 1 gives 0.4.
  m->set_alpha(0.8);
  group->add(m);
  for (const Case& c : steps) {
    EXPECT_EQ(group->set_alpha(c.set), c.groupAlpha) << c.set;
    EXPECT_EQ(group->get_alpha(), c.groupAlpha) << c.set;
    EXPECT_DOUBLE_EQ(m->get_alpha(), c.memberAlpha) << c.set;
  }
  EXPECT_EQ(group->set_alpha(-0.2), 0);
}

TEST_F(VxTypedSpriteGroupTest, WidthAndHeightSpanEveryPresentMember) {
  auto group = make<VxSpriteGroup>();
  EXPECT_EQ(group->get_width(), 0);
  // a covers x 0 to 10 and y 4 to 10, b covers x 30 to 35 and y 0 to 20. Together they span 35 by
  // 20, gap included.
  auto a = sprite(0, 4, 10, 6);
  auto b = sprite(30, 0, 5, 20);
  group->add(a);
  group->add(b);
  b->set_exists(false);  // still counts
  EXPECT_EQ(group->get_width(), 35);
  EXPECT_EQ(group->get_height(), 20);
  // The size setters return the value they were given but change nothing, so the measured width is
  // still 35 afterwards.
  EXPECT_EQ(group->set_width(50), 50);
  EXPECT_EQ(group->set_height(1), 1);
  EXPECT_EQ(group->get_width(), 35);

  // Slots left empty: no member to measure, so no size (not -infinity).
  group->remove(a);
  group->remove(b);
  EXPECT_EQ(group->get_length(), 2);
  EXPECT_EQ(group->get_width(), 0);
  EXPECT_EQ(group->get_height(), 0);
}

TEST_F(VxTypedSpriteGroupTest, MembersThatDoNotExistStayPutButCountForSomeQuestions) {
  auto camera = make<VxCamera>(0, 0, 160, 120, 1);
  auto group = make<VxSpriteGroup>();
  auto hidden = sprite(0, 0, 4, 4, 0xFF00FF00u);
  group->add(hidden);
  // Switched off while the group is still at (0, 0), so the moves to (50, 0) and (60, 10) leave it
  // behind at its old place.
  hidden->set_exists(false);
  group->set_x(50);
  group->setPosition(60, 10);
  EXPECT_EQ(hidden->get_x(), 0);
  EXPECT_EQ(hidden->get_y(), 0);
  // The sprite lies within the camera's view and covers the point (1, 1), but a member that does
  // not exist cannot answer for the group.
  EXPECT_FALSE(group->isOnScreen(camera));
  EXPECT_FALSE(group->overlapsPoint(VxPoint::get(1, 1)));

  // replaceColor and clone reach it all the same.
  auto found = group->replaceColor(0xFF00FF00u, 0xFF0000FFu, true);
  ASSERT_TRUE(found);
  // Passing true asks for the list of replaced points, and the 4 x 4 graphic gives 16. Without it
  // the result is null.
  EXPECT_EQ(found->size(), 16u);
  EXPECT_EQ(hidden->get_pixels()->getPixel32(0, 0), 0xFF0000FFu);
  EXPECT_EQ(group->replaceColor(1, 2), nullptr);
  auto copy = std::dynamic_pointer_cast<VxSpriteGroup>(group->clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->get_length(), 1);
  EXPECT_NE((*copy->get_members())[0], hidden);
  EXPECT_EQ(copy->get_x(), 0);  // the group's own position is not copied

  // An existing member on screen answers for the group.
  auto shown = sprite(0, 0, 4, 4);
  // Joining shifts the sprite to (60, 10), so it covers x 60 to 64 and y 10 to 14. The points
  // tested below lie inside that area.
  group->add(shown);
  EXPECT_TRUE(group->isOnScreen(camera));
  EXPECT_TRUE(group->overlapsPoint(VxPoint::get(62, 12)));
  EXPECT_TRUE(group->pixelsOverlapPoint(VxPoint::get(61, 11), 0xFF, camera));
  EXPECT_FALSE(make<VxSpriteGroup>()->isOnScreen(camera));
}

TEST_F(VxTypedSpriteGroupTest, KillReviveAndReset) {
  auto group = make<VxSpriteGroup>(0, 0);
  auto a = make<VxSprite>(3, 4);
  auto b = make<VxSprite>(5, 6);
  group->add(a);
  group->add(b);
  group->kill();
  EXPECT_FALSE(a->get_alive());
  EXPECT_FALSE(a->get_exists());
  group->revive();
  EXPECT_TRUE(group->get_exists());
  EXPECT_FALSE(a->get_alive());  // no longer existing, so not told
  EXPECT_FALSE(b->get_exists());
  EXPECT_EQ(group->countLiving(), 0);
  EXPECT_EQ(group->countDead(), 2);

  // Unlike revive(), reset() also reaches members that do not exist. It puts them at the given
  // point itself, so their former offsets (3, 4) and (5, 6) are lost.
  group->reset(40, 50);
  for (const auto& m : {a, b}) {
    EXPECT_TRUE(m->get_alive());
    EXPECT_TRUE(m->get_exists());
    EXPECT_EQ(m->get_x(), 40);
    EXPECT_EQ(m->get_y(), 50);
  }
  EXPECT_EQ(group->get_x(), 40);
  EXPECT_EQ(group->countLiving(), 2);
}

TEST_F(VxTypedSpriteGroupTest, UpdateMovesAndTurnsMembersByTheGroupsMotion) {
  auto group = make<VxSpriteGroup>(10, 10);
  auto a = make<VxSprite>(0, 0);
  group->add(a);
  a->velocity->set(0, 5);  // the member's own motion adds to the group's
  // With 0.5 seconds elapsed the group moves 20 * 0.5 = 10, taking a from x 10 to 20. a's own
  // velocity adds 5 * 0.5 = 2.5 to its y of 10, and the turn is 90 * 0.5 = 45.
  group->velocity->set(20, 0);
  group->angularVelocity = 90;
  VxG::elapsed = 0.5;
  group->update();
  EXPECT_EQ(group->get_x(), 20);
  EXPECT_EQ(a->get_x(), 20);
  EXPECT_EQ(a->get_y(), 12.5);
  EXPECT_EQ(a->get_angle(), 45);
  group->set_moves(false);
  group->update();
  EXPECT_EQ(group->get_x(), 20);
  EXPECT_EQ(a->get_x(), 20);  // the member stopped moving too (moves handed on)
}

TEST_F(VxTypedSpriteGroupTest, GroupOperationsAreForwarded) {
  auto group = make<VxSpriteGroup>(100, 0, 2);
  EXPECT_EQ(group->get_maxSize(), 2);
  // Recycling makes members without placing them: they keep their own position.
  auto first = group->recycle(&VxSprite::staticClass());
  ASSERT_TRUE(first);
  // The group stands at x 100. A member joined through add() would be at 100 here, not 0.
  EXPECT_EQ(first->get_x(), 0);
  auto second = group->recycle(&VxSprite::staticClass());
  EXPECT_EQ(group->get_length(), 2);
  EXPECT_EQ(group->recycle(&VxSprite::staticClass()), first);  // full ring: oldest first
  // Three ways to the same array, not copies of it, so a change made through the inner group shows
  // in each of them.
  EXPECT_EQ(group->get_members(), group->group->members);
  EXPECT_EQ(group->_sprites, group->group->members);

  second->kill();
  EXPECT_EQ(group->getFirstDead(), second);
  EXPECT_EQ(group->getFirstAvailable(), second);
  EXPECT_EQ(group->getFirstAlive(), first);
  EXPECT_EQ(group->getFirstExisting(), first);
  EXPECT_EQ(group->countLiving(), 1);
  EXPECT_EQ(group->countDead(), 1);
  // second leaves a hole at slot 1 and the length stays 2. The walk and the iterator below must
  // step over that hole, hence a single visit.
  EXPECT_EQ(group->remove(second), second);
  EXPECT_EQ(group->getFirstNull(), 1);
  auto third = make<VxSprite>();
  EXPECT_EQ(group->replace(first, third), third);
  int32_t visited = 0;
  group->forEachExists([&](const Ref<VxSprite>&) { ++visited; });
  EXPECT_EQ(visited, 1);
  auto it = group->iterator();
  EXPECT_EQ(it->next(), third);
  EXPECT_EQ(group->set_maxSize(5), 5);
  group->clear();
  EXPECT_EQ(group->get_length(), 0);

  // Sorting by y, rising, with the default order.
  auto sorted = make<VxSpriteGroup>();
  for (double y : {30.0, 10.0, 20.0}) sorted->add(make<VxSprite>(0, y));
  sorted->sort(&vorn::util::VxSort::byY<VxSprite>);
  std::vector<double> ys;
  for (const auto& m : *sorted->get_members()) ys.push_back(m->get_y());
  EXPECT_EQ(ys, (std::vector<double>{10, 20, 30}));
}

TEST_F(VxTypedSpriteGroupTest, GraphicsOperationsChangeNothing) {
  auto group = make<VxSpriteGroup>(3, 4);
  // Returns the group itself, as a sprite would for chained calls, and loads nothing, so the named
  // file need not exist.
  EXPECT_EQ(group->loadGraphic(Dynamic("assets/none.png")), group);
  EXPECT_EQ(group->makeGraphic(8, 8), group);
  EXPECT_EQ(group->get_cachedGraphics(), nullptr);
  EXPECT_EQ(group->get_pixels(), nullptr);
  auto bitmap = make<platform::display::BitmapData>(2, 2);
  // The bitmap comes back as the return value but is not kept: get_pixels() still gives null.
  EXPECT_EQ(group->set_pixels(bitmap), bitmap);
  EXPECT_EQ(group->get_pixels(), nullptr);
  // Code that handles a group through the VxSprite type has to expect null for animation and last.
  EXPECT_EQ(group->animation, nullptr);
  EXPECT_EQ(group->last, nullptr);
  group->draw();  // draws only its members: here none
}

TEST_F(VxTypedSpriteGroupTest, NestedGroupsHandChangesOn) {
  auto outer = make<VxSpriteGroup>(10, 0);
  auto inner = make<VxSpriteGroup>(0, 0);
  auto leaf = make<VxSprite>(1, 0);
  inner->add(leaf);
  // leaf is already inside inner, so shifting inner by 10 runs inner's own setter, which carries
  // leaf from 1 to 11. Later changes to outer go down the two levels in the same way.
  outer->add(inner);
  EXPECT_EQ(inner->get_x(), 10);
  EXPECT_EQ(leaf->get_x(), 11);
  outer->set_x(20);
  outer->scale->set(2, 2);
  outer->set_color(0x00FF00);
  EXPECT_EQ(leaf->get_x(), 21);
  EXPECT_EQ(leaf->scale->x, 2);
  EXPECT_EQ(leaf->get_color(), 0x00FF00u);
}

TEST_F(VxTypedSpriteGroupTest, OverlapTestsSeeTheInnerGroup) {
  auto group = make<VxSpriteGroup>();
  auto inside = make<VxObject>(0, 0, 10, 10);
  auto member = sprite(5, 5, 10, 10);
  group->add(member);
  EXPECT_EQ(VxTypedGroupBase::resolveGroup(group), group->group);
  EXPECT_TRUE(inside->overlaps(group));
  // Moves the member alone, while the group stays at 0. The answer turns false because the test
  // looks at the members through the inner group.
  member->set_x(50);
  EXPECT_FALSE(inside->overlaps(group));

  // A false claim of the kind is an error; a destroyed group has no inner group.
  auto liar = make<VxObject>();
  // vornType is a plain field that anyone can write, so resolveGroup also checks the real type and
  // throws when the two disagree.
  liar->vornType = vorn::VxType::SPRITEGROUP;
  EXPECT_THROW(VxTypedGroupBase::resolveGroup(liar), runtime::Error);
  group->destroy();
  EXPECT_EQ(group->group, nullptr);
  EXPECT_EQ(group->_sprites, nullptr);
  // A destroyed group is still of the right type, so it yields null here and not an error. Callers
  // have to handle both outcomes.
  EXPECT_EQ(VxTypedGroupBase::resolveGroup(group), nullptr);
  EXPECT_FALSE(member->get_exists());  // destroyed with the group
  EXPECT_EQ(group->offset, nullptr);
  group->set_x(5);  // every transform stops at once
}

TEST_F(VxTypedSpriteGroupTest, ByName) {
  auto group = make<VxSpriteGroup>(1, 2, 3);
  auto s = make<VxSprite>();
  // The group is at (1, 2) and s starts at (0, 0), so s stands at (1, 2) from here on. The sums
  // below build on that.
  EXPECT_EQ(runtime::callMethod(group, "add", {Dynamic(s)}).as<VxSprite>(), s);
  EXPECT_EQ(runtime::getField(group, "length").asInt(), 1);
  EXPECT_EQ(runtime::getField(group, "maxSize").asInt(), 3);
  runtime::setProperty(group, "maxSize", 4);
  EXPECT_EQ(group->get_maxSize(), 4);
  EXPECT_EQ(runtime::getField(group, "members").asArray()->size(), 1u);
  EXPECT_FALSE(runtime::getField(group, "_skipTransformChildren").asBool());
  runtime::setProperty(group, "x", 11.0);  // the override moves the member
  EXPECT_EQ(s->get_x(), 11);
  // A transform fetched by name and handed to the family by name.
  runtime::callMethod(group, "transformChildren_Float", {runtime::getField(group, "yTransform"), 7.0});
  EXPECT_EQ(s->get_y(), 9);
  runtime::callMethod(group, "multiTransformChildren_Float",
                      {Dynamic(runtime::newArray({runtime::getField(group, "xTransform")})), Dynamic(runtime::newArray())});
  EXPECT_EQ(s->get_x(), 11);  // fewer values than functions: nothing
  runtime::callMethod(group, "transformChildren_Bool", {runtime::getField(group, "visibleTransform"), false});
  EXPECT_FALSE(s->get_visible());
  EXPECT_EQ(runtime::callMethod(group, "countLiving").asInt(), 1);
  EXPECT_EQ(runtime::callMethod(group, "loadGraphic", {"x"}).as<VxSpriteGroup>(), group);
  EXPECT_TRUE(VxSpriteGroup::staticClass().isA(VxSprite::staticClass()));
  // The registered name is that of the typed class, not of the VxSpriteGroup alias used in the
  // code.
  EXPECT_EQ(VxSpriteGroup::staticClass().name(), "vorn.group.VxTypedSpriteGroup");
}

// New members take the constructor arguments and, like every recycled member,
// none of the group's placement.
TEST_F(VxTypedSpriteGroupTest, RecycleMakesMembersWithTheConstructorArguments) {
  auto group = make<VxSpriteGroup>(10, 20);
  auto direct = group->recycle(&VxSprite::staticClass(), {1.0, 2.0});
  ASSERT_TRUE(direct);
  // In a group at (10, 20), placement would have given (11, 22). Getting the bare arguments back
  // shows that no shift took place.
  EXPECT_EQ(direct->get_x(), 1);
  EXPECT_EQ(direct->get_y(), 2);
  auto byName = runtime::callMethod(group, "recycle",
                                    {Dynamic(&VxSprite::staticClass()), Dynamic(runtime::newArray({3.0, 4.0}))})
                    .as<VxSprite>();
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->get_x(), 3);
  EXPECT_EQ(byName->get_y(), 4);
  EXPECT_EQ(group->get_length(), 2);
  // The refusal has to come before a slot is taken, which is why the length is compared again
  // after the throw.
  EXPECT_THROW(runtime::callMethod(group, "recycle",
                                   {Dynamic(&CountingSprite::staticClass()), Dynamic(runtime::newArray({1.0}))}),
               runtime::Error);
  EXPECT_EQ(group->get_length(), 2);
}

}  // namespace
