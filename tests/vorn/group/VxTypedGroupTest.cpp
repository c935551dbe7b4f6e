/*
 * Checks how a typed group stores, reuses, walks and destroys its members, using small recording
 * members in place of game objects. A test usually fills a group through the fixture's helper,
 * changes some flags or slots, then compares the group's length, its members array and the
 * counters the members kept. Much of it turns on one rule: a slot may stay empty after a removal,
 * so length counts slots and not members. Other tests reach the same methods by name, which relies
 * on the class descriptions defined here beside the member types.
 */
#include "vorn/group/VxTypedGroup.h"

#include <functional>
#include <string>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxObject.h"
#include "vorn/VxSprite.h"
#include "vorn/group/VxTypedGroupIterator.h"
#include "vorn/group/VxTypedSpriteGroup.h"
#include "vorn/util/VxSort.h"

using runtime::make;
using runtime::Ref;
using vorn::VxBasic;
using vorn::group::VxTypedGroup;

namespace {

// A member that records its updates, draws and destroys.
class Member : public VxBasic {
  VORN_CLASS()
 public:
  // Counters rather than flags, so a test can tell a second call, such as a double destroy, from a
  // single one.
  int updates = 0, draws = 0, destroys = 0;
  double y = 0;
  void update() override { ++updates; }
  void draw() override { ++draws; }
  void destroy() override {
    ++destroys;
    VxBasic::destroy();
  }
};

// Adds no behaviour. It gives the class-filtered lookups a second type to tell apart from Member.
class SubMember : public Member {
  VORN_CLASS()
};

// The description is a function-local static, built on the first call and then kept, so its
// address can stand for the class when tests hand it to recycle or to the type filters.
const runtime::ClassInfo& Member::staticClass() {
  static const runtime::ClassInfo info("test.group.Member", &VxBasic::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<Member>(c).creatable(); });
  return info;
}
const runtime::ClassInfo& SubMember::staticClass() {
  static const runtime::ClassInfo info("test.group.SubMember", &Member::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<SubMember>(c).creatable(); });
  return info;
}

using Group = VxTypedGroup<VxBasic>;

class VxTypedGroupTest : public EngineTest {
 protected:
  // Returns the new members in the order they were added. In a group that is empty, or holds
  // nothing but n holes, out[i] also sits in slot i, and the tests index both by the same number.
  // The downcast holds because add hands back the very object it was given.
  std::vector<Ref<Member>> fill(Group& g, int n) {
    std::vector<Ref<Member>> out;
    for (int i = 0; i < n; ++i) out.push_back(std::static_pointer_cast<Member>(g.add(make<Member>())));
    return out;
  }
};

TEST_F(VxTypedGroupTest, AddFillsHolesAndNeverTwice) {
  auto g = make<Group>();
  EXPECT_EQ(g->vornType, vorn::VxType::GROUP);
  auto m = fill(*g, 4);
  // Null is turned away without an error and takes no slot: the length is still 4 below.
  EXPECT_EQ(g->add(nullptr), nullptr);
  EXPECT_EQ(g->add(m[1]), m[1]);
  EXPECT_EQ(g->length, 4);

  // A plain remove empties slot 2 but keeps the slot, so the length stays 4 and the other members
  // keep their indices. The next add then fills that hole instead of appending.
  EXPECT_EQ(g->remove(m[2]), m[2]);
  EXPECT_EQ(g->length, 4);
  EXPECT_EQ(g->getFirstNull(), 2);
  auto fresh = make<Member>();
  g->add(fresh);
  EXPECT_EQ((*g->members)[2], fresh);
  EXPECT_EQ(g->length, 4);

  // With true as the second argument the slot itself is cut out: 4 slots become 3 and m[1] slides
  // from index 1 to 0. Indices taken before such a call are stale.
  EXPECT_EQ(g->remove(m[0], true), m[0]);
  EXPECT_EQ(g->length, 3);
  EXPECT_EQ(g->members->size(), 3u);
  EXPECT_EQ((*g->members)[0], m[1]);
  EXPECT_EQ(g->remove(m[0]), nullptr);

  auto other = make<Member>();
  // Replacing someone who is not in the group yields null. A successful replace yields the new
  // member, which takes over the old one's slot.
  EXPECT_EQ(g->replace(m[0], other), nullptr);
  EXPECT_EQ(g->replace(m[1], other), other);
  EXPECT_EQ((*g->members)[0], other);
}

TEST_F(VxTypedGroupTest, BoundedGroupRingAndCreation) {
  auto g = make<Group>(3);
  // With room, a class makes a new member even though a dead one exists.
  auto dead = fill(*g, 1)[0];
  dead->kill();
  auto made = g->recycle(&Member::staticClass());
  EXPECT_NE(made, dead);
  EXPECT_EQ(g->length, 2);
  // There is still room and no class to make a member from, so the result is null even though slot
  // 0 holds a killed member.
  EXPECT_EQ(g->recycle(), nullptr);
  g->recycle(&Member::staticClass());
  ASSERT_EQ(g->length, 3);

  auto extra = make<Member>();
  // A full group still returns the object it was given, so the return value does not tell whether
  // it was stored. The length does.
  EXPECT_EQ(g->add(extra), extra);
  EXPECT_EQ(g->length, 3);

  std::vector<Ref<VxBasic>> handed;
  // Four calls on three slots: the marker runs 0, 1, 2 and wraps, so the fourth call hands out
  // slot 0 again and leaves the marker at 1.
  for (int i = 0; i < 4; ++i) handed.push_back(g->recycle());
  EXPECT_EQ(handed[0], (*g->members)[0]);
  EXPECT_EQ(handed[1], (*g->members)[1]);
  EXPECT_EQ(handed[2], (*g->members)[2]);
  EXPECT_EQ(handed[3], (*g->members)[0]);
  EXPECT_TRUE(dead->get_alive() && dead->get_exists());  // revived when handed out

  // Empty slots in a full ring are skipped, never handed out as null.
  g->remove((*g->members)[1]);
  // The marker points at the slot just emptied. The next call steps over it, returns slot 2 and
  // wraps the marker to 0.
  EXPECT_EQ(g->_marker, 1);
  EXPECT_EQ(g->recycle(), (*g->members)[2]);
  EXPECT_EQ(g->_marker, 0);

  // With every slot empty, the ring acts like a group with room.
  g->remove((*g->members)[0]);
  g->remove((*g->members)[2]);
  EXPECT_EQ(g->recycle(), nullptr);
  // Nothing is left in the group to revive, so the class yields a new member, and it lands in slot
  // 0, the first hole.
  auto revived = g->recycle(&Member::staticClass());
  ASSERT_NE(revived, nullptr);
  EXPECT_EQ((*g->members)[0], revived);
}

TEST_F(VxTypedGroupTest, UnboundedRecycleAndAvailability) {
  auto g = make<Group>();
  auto m = fill(*g, 2);
  auto sub = std::static_pointer_cast<Member>(g->add(make<SubMember>()));
  sub->kill();
  m[1]->kill();

  // Slots 1 and 2 hold killed members, yet a null class together with true finds neither of them.
  EXPECT_EQ(g->getFirstAvailable(nullptr, true), nullptr);
  EXPECT_EQ(g->getFirstAvailable(&SubMember::staticClass()), sub);
  EXPECT_EQ(g->getFirstAvailable(&Member::staticClass(), true), m[1]);

  EXPECT_EQ(g->recycle(&SubMember::staticClass(), {}, false, false), sub);
  EXPECT_FALSE(sub->get_alive());  // not revived when asked not to
  // Both m[1] and sub are still killed at this point. The search runs in slot order, so slot 1
  // wins.
  EXPECT_EQ(g->recycle(&Member::staticClass()), m[1]);
  EXPECT_TRUE(m[1]->get_exists());

  g->remove(m[0]);
  // Reviving sub leaves no killed member to reuse, so the next call has to make one. It fills the
  // hole at slot 0, and the call after that finds no hole and appends at slot 3, which gives
  // length 4.
  sub->revive();
  auto made = g->recycle(&Member::staticClass());
  EXPECT_EQ((*g->members)[0], made);
  auto appended = g->recycle(&Member::staticClass());
  EXPECT_EQ(g->members->back(), appended);
  EXPECT_EQ(g->length, 4);
}

TEST_F(VxTypedGroupTest, CountsAndFirstQueries) {
  auto g = make<Group>();
  // -1 means there was no member to count, as opposed to 0, which means members were counted and
  // none matched. Three emptied slots give -1 as well, further down.
  EXPECT_EQ(g->countLiving(), -1);
  EXPECT_EQ(g->countDead(), -1);
  auto m = fill(*g, 3);
  g->remove(m[0]);
  g->remove(m[1]);
  g->remove(m[2]);
  EXPECT_EQ(g->countLiving(), -1);

  m = fill(*g, 3);
  // kill() clears both alive and exists, while set_alive(false) leaves exists on. So m[0] and m[1]
  // both count as dead, but m[1] is still the first existing member.
  m[0]->kill();
  m[1]->set_alive(false);  // dead but still existing
  EXPECT_EQ(g->countLiving(), 1);
  EXPECT_EQ(g->countDead(), 2);
  EXPECT_EQ(g->getFirstExisting(), m[1]);
  EXPECT_EQ(g->getFirstAlive(), m[2]);
  EXPECT_EQ(g->getFirstDead(), m[0]);
  EXPECT_EQ(g->getFirstNull(), -1);
}

TEST_F(VxTypedGroupTest, ShrinkingMaxSizeDestroysTheTail) {
  auto g = make<Group>();
  auto m = fill(*g, 5);
  // Slots 2, 3 and 4 are cut off and their members destroyed once each. Lowering the limit
  // therefore ends objects that a caller may still hold.
  EXPECT_EQ(g->set_maxSize(2), 2);
  EXPECT_EQ(g->length, 2);
  EXPECT_EQ(g->members->size(), 2u);
  EXPECT_EQ(m[1]->destroys, 0);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(m[i]->destroys, 1);
  // A negative size is taken by its absolute value, so -4 is stored and returned as 4.
  EXPECT_EQ(g->set_maxSize(-4), 4);
  EXPECT_EQ(g->get_maxSize(), 4);
}

TEST_F(VxTypedGroupTest, UpdateDrawKillDestroyFollowFlags) {
  auto g = make<Group>();
  auto m = fill(*g, 3);
  // One flag is off on each member. Updating needs active and exists, which leaves m[1]; drawing
  // needs visible and exists, which leaves m[0].
  m[0]->set_active(false);
  m[1]->set_visible(false);
  m[2]->set_exists(false);
  g->update();
  g->draw();
  EXPECT_EQ(m[0]->updates + m[1]->updates + m[2]->updates, 1);
  EXPECT_EQ(m[1]->updates, 1);
  EXPECT_EQ(m[0]->draws, 1);
  EXPECT_EQ(m[1]->draws + m[2]->draws, 0);

  g->kill();
  EXPECT_FALSE(m[0]->get_alive());
  EXPECT_TRUE(m[2]->get_alive());  // not existing: not killed
  EXPECT_FALSE(g->get_exists());
  g->revive();
  EXPECT_FALSE(m[0]->get_alive());  // revive is the group's own only

  // destroy() drops the members array but leaves length at 3, so length must not be used to index
  // members afterwards. It reaches members that are killed or do not exist too, and a later remove
  // yields null.
  g->destroy();
  EXPECT_EQ(g->members, nullptr);
  EXPECT_EQ(g->length, 3);
  for (auto& x : m) EXPECT_EQ(x->destroys, 1);
  EXPECT_EQ(g->remove(m[0]), nullptr);
}

// A member that appends another member during the walk, once.
class Spawner : public Member {
  VORN_CLASS()
 public:
  // A plain pointer, because the group already holds a Ref to this member. A Ref back would form a
  // cycle that keeps both alive.
  Group* group = nullptr;
  Ref<Member> spawned;
  void update() override {
    Member::update();
    if (!spawned) spawned = std::static_pointer_cast<Member>(group->add(make<Member>()));
  }
};
const runtime::ClassInfo& Spawner::staticClass() {
  static const runtime::ClassInfo info("test.group.Spawner", &Member::staticClass());
  return info;
}

TEST_F(VxTypedGroupTest, MembersAddedDuringUpdateAreVisited) {
  auto g = make<Group>();
  auto s = make<Spawner>();
  s->group = g.get();
  g->add(s);
  // The walk must look at the length again as it goes: slot 0 appends slot 1 during its own
  // update, and the new member is updated in the same pass.
  g->update();
  ASSERT_NE(s->spawned, nullptr);
  EXPECT_EQ(s->spawned->updates, 1);
}

TEST_F(VxTypedGroupTest, ForEachRecursesAndFilters) {
  auto outer = make<Group>();
  auto a = std::static_pointer_cast<Member>(outer->add(make<Member>()));
  auto inner = make<Group>();
  auto b = std::static_pointer_cast<Member>(inner->add(make<Member>()));
  auto c = std::static_pointer_cast<Member>(inner->add(make<SubMember>()));
  outer->add(inner);
  c->kill();

  std::vector<Ref<VxBasic>> seen;
  Group::Function record = [&seen](Ref<VxBasic> m) { seen.push_back(m); };
  outer->forEach(record, true);
  // A nested group's members come before the group itself, hence b and c ahead of inner.
  EXPECT_EQ(seen, (std::vector<Ref<VxBasic>>{a, b, c, inner}));

  seen.clear();
  outer->forEach(record);
  EXPECT_EQ(seen, (std::vector<Ref<VxBasic>>{a, inner}));

  seen.clear();
  outer->forEachDead(record, true);
  EXPECT_TRUE(seen.empty());  // the living inner group is not descended into

  seen.clear();
  outer->forEachAlive(record, true);
  EXPECT_EQ(seen, (std::vector<Ref<VxBasic>>{a, b, inner}));

  seen.clear();
  // The type filter applies to nested groups as well. inner is not a Member, so it is not entered,
  // and b goes unseen although it would match.
  outer->forEachOfType(&Member::staticClass(), record, true);
  EXPECT_EQ(seen, (std::vector<Ref<VxBasic>>{a}));

  seen.clear();
  inner->forEachOfType(&SubMember::staticClass(), record);
  EXPECT_EQ(seen, (std::vector<Ref<VxBasic>>{c}));
}

TEST_F(VxTypedGroupTest, IteratorSkipsAndFixesItsLength) {
  auto g = make<Group>();
  auto m = fill(*g, 3);
  g->remove(m[1]);
  m[2]->kill();
  // An iterator fixes its length when it is made, here 3, but reads the slots as it advances. Both
  // iterators therefore see the member put into slot 1 later and miss the one appended at slot 3.
  auto all = g->iterator();
  auto existing = g->iterator([](Ref<VxBasic> x) { return x->get_exists(); });
  g->add(make<Member>());  // fills slot 1
  g->add(make<Member>());  // appended: beyond both iterators
  std::vector<Ref<VxBasic>> seen;
  while (all->hasNext()) seen.push_back(all->next());
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], m[0]);
  EXPECT_EQ(seen[2], m[2]);
  EXPECT_EQ(all->next(), nullptr);
  EXPECT_EQ(existing->next(), m[0]);
  EXPECT_NE(existing->next(), nullptr);
  // m[2] is still within the fixed length, but it was killed and fails the filter, so the iterator
  // is at its end and gives null.
  EXPECT_EQ(existing->next(), nullptr);
}

TEST_F(VxTypedGroupTest, SortByY) {
  auto g = make<VxTypedGroup<Member>>();
  std::vector<double> ys = {5, 1, 4, 2, 3};
  for (double y : ys) g->add(make<Member>())->y = y;
  // byY is a template, so the lambda fixes it to Member. It also passes the order on, which is how
  // the same comparator serves both directions.
  VxTypedGroup<Member>::Comparator byY = [](int32_t order, Ref<Member> a, Ref<Member> b) {
    return vorn::util::VxSort::byY(order, a, b);
  };
  g->sort(byY);
  for (int i = 0; i < 5; ++i) EXPECT_EQ((*g->members)[i]->y, i + 1);
  g->sort(byY, vorn::util::VxSort::DESCENDING);
  EXPECT_EQ((*g->members)[0]->y, 5);
}

TEST_F(VxTypedGroupTest, ByNameMembers) {
  auto g = make<Group>();
  Ref<runtime::Object> o = g;
  auto m = make<Member>();
  runtime::callMethod(o, "add", {runtime::Dynamic(m)});
  EXPECT_EQ(runtime::getField(o, "length").asInt(), 1);
  EXPECT_EQ(runtime::callMethod(o, "countLiving").asInt(), 1);
  // Setting by name runs the same setter as a direct call, so -3 becomes 3.
  runtime::setProperty(o, "maxSize", -3);
  EXPECT_EQ(g->get_maxSize(), 3);
  EXPECT_EQ(Group::resolveGroup(g), g);
  EXPECT_EQ(Group::resolveGroup(m), nullptr);

  // overlaps: stops at the first member the callback accepts.
  auto second = g->add(make<Member>());
  std::vector<Ref<runtime::Object>> asked;
  // Notes whom it was asked about and accepts m alone. As m sits in slot 0, the first overlaps
  // call ends after one question, without reaching second.
  auto callback = make<runtime::Function>([&](const runtime::DynArray& a) {
    asked.push_back(a[0].as<runtime::Object>());
    return runtime::Dynamic(a[0].as<runtime::Object>() == m);
  });
  const runtime::ClassInfo& cls = Group::staticClass();
  auto overlaps = [&](Ref<Group> group) {
    return cls.callStatic("overlaps", {runtime::Dynamic(callback), runtime::Dynamic(group), 1.0, 2.0, false,
                                       runtime::Dynamic()});
  };
  EXPECT_TRUE(overlaps(g).asBool());
  EXPECT_EQ(asked.size(), 1u);
  g->remove(m);
  EXPECT_FALSE(overlaps(g).asBool());
  EXPECT_EQ(asked.back(), second);
  EXPECT_FALSE(overlaps(make<Group>()).asBool());
}

// The arguments once went unread: every new member was made with none.
TEST_F(VxTypedGroupTest, RecycleMakesNewMembersWithTheConstructorArguments) {
  using runtime::Dynamic;
  using vorn::VxObject;
  using vorn::VxSprite;
  const runtime::ClassInfo& spriteGroup = vorn::group::VxSpriteGroup::staticClass();
  const struct {
    const char* what;
    const runtime::ClassInfo& cls;
    runtime::DynArray args;
    // The checks use ASSERT_TRUE, which leaves just the lambda. That stops the null dereference
    // after a failed cast, while the loop goes on to the next route.
    std::function<void(const Ref<VxBasic>&)> check;
  } cases[] = {
      {"object", VxObject::staticClass(), {1.0, 2.0, 3.0, 4.0},
       [](const Ref<VxBasic>& m) {
         auto o = std::dynamic_pointer_cast<VxObject>(m);
         ASSERT_TRUE(o);
         EXPECT_EQ(o->get_x(), 1);
         EXPECT_EQ(o->get_y(), 2);
         EXPECT_EQ(o->get_width(), 3);
         EXPECT_EQ(o->get_height(), 4);
       }},
      {"sprite", VxSprite::staticClass(), {5.0, 6.0},
       [](const Ref<VxBasic>& m) {
         auto s = std::dynamic_pointer_cast<VxSprite>(m);
         ASSERT_TRUE(s);
         EXPECT_EQ(s->get_x(), 5);
         EXPECT_EQ(s->get_y(), 6);
         EXPECT_FALSE(s->get_pixels());  // the graphic left at its default: none
       }},
      {"group", Group::staticClass(), {-4},
       [](const Ref<VxBasic>& m) {
         auto g = std::dynamic_pointer_cast<vorn::group::VxTypedGroupBase>(m);
         ASSERT_TRUE(g);
         EXPECT_EQ(g->get_maxSize(), 4);
       }},
      {"sprite group", spriteGroup, {7.0, 8.0, 2},
       [](const Ref<VxBasic>& m) {
         auto g = std::dynamic_pointer_cast<vorn::group::VxSpriteGroup>(m);
         ASSERT_TRUE(g);
         EXPECT_EQ(g->get_x(), 7);
         EXPECT_EQ(g->get_maxSize(), 2);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Three routes must agree: a direct call, a bounded group with room, and a call by name. Each
    // starts from a new group, so there is no killed member that could be revived in place of
    // making one.
    auto direct = make<Group>();
    c.check(direct->recycle(&c.cls, c.args));
    auto bounded = make<Group>(2);  // with room
    c.check(bounded->recycle(&c.cls, c.args));
    auto byName = make<Group>();
    c.check(runtime::callMethod(byName, "recycle", {Dynamic(&c.cls), Dynamic(runtime::newArray(c.args))})
                .as<VxBasic>());
    EXPECT_EQ(byName->length, 1);
  }

  // Only a new member is made with them: an available one is revived as it is.
  auto g = make<Group>();
  auto dead = std::static_pointer_cast<VxSprite>(g->recycle(&VxSprite::staticClass(), {1.0, 1.0}));
  dead->kill();
  EXPECT_EQ(g->recycle(&VxSprite::staticClass(), {9.0, 9.0}), dead);
  EXPECT_EQ(dead->get_x(), 1);
  // Null arguments by name are none.
  EXPECT_TRUE(runtime::callMethod(g, "recycle", {Dynamic(&Member::staticClass()), Dynamic()}).as<Member>());

  // A class that cannot take them, or arguments that are not a list, are errors, and nothing is added.
  const struct {
    runtime::DynArray call;
    const char* message;
  } refused[] = {
      {{Dynamic(&Member::staticClass()), Dynamic(runtime::newArray({1.0}))},
       "test.group.Member cannot be made with constructor arguments"},
      {{Dynamic(&VxSprite::staticClass()), Dynamic(runtime::newArray({1.0, 2.0, Dynamic(), 4.0}))},
       "vorn.VxSprite takes at most 3 constructor arguments, not 4"},
      {{Dynamic(&VxSprite::staticClass()), Dynamic(5.0)}, "Invalid Cast"},
  };
  for (const auto& c : refused) {
    const int32_t length = g->length;
    // Caught by hand rather than with EXPECT_THROW, because the message is compared too.
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
      runtime::callMethod(g, "recycle", c.call);
      ADD_FAILURE() << c.message;
    } catch (const runtime::Error& e) {
      EXPECT_EQ(e.message(), c.message);
    }
    EXPECT_EQ(g->length, length);
  }
  EXPECT_THROW(g->recycle(&Member::staticClass(), {1.0}), runtime::Error);
}

}  // namespace
