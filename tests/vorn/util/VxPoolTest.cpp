/*
 * Exercises the object pool with an element type that counts its destroy calls, which makes
 * visible when the pool cleans an object up. Objects are destroyed on their way in, by put or
 * putUnsafe, and come out again last in, first out; an empty pool makes a new one from its element
 * class. The last tests reach the same pool through the runtime's class tables and by member name.
 */
#include "vorn/util/VxPool.h"

#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"
#include "vorn/util/IVxDestroyable.h"

using runtime::Ref;
using vorn::util::VxPool;

namespace {

// An element that counts how often the pool destroys it.
class Counted : public runtime::Object, public vorn::util::IVxDestroyable {
  VORN_CLASS()
 public:
  // Rises by one per destroy call, so 0 means never returned to a pool and 2 would mean returned
  // twice.
  int destroys = 0;
  void destroy() override { ++destroys; }
};

// Built once, on the first call, so its address identifies the class and can be compared. The pool
// makes new elements through this info, hence creatable().
const runtime::ClassInfo& Counted::staticClass() {
  static const runtime::ClassInfo info("test.pool.Counted", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<Counted>(c).creatable(); });
  return info;
}

class VxPoolTest : public EngineTest {
 protected:
  // A fixture object is built for each test, so a test starts with an empty pool of its own.
  Ref<VxPool<Counted>> pool = runtime::make<VxPool<Counted>>(&Counted::staticClass());
};

TEST_F(VxPoolTest, EmptyPoolMakesAnUndestroyedObject) {
  Ref<Counted> made = pool->get();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->destroys, 0);
  EXPECT_EQ(pool->get_length(), 0);

  Ref<vorn::math::VxPoint> p = vorn::math::VxPoint::_pool->get();
  EXPECT_EQ(p->x, 0);
  EXPECT_EQ(p->y, 0);
  Ref<vorn::math::VxRect> r = vorn::math::VxRect::_pool->get();
  EXPECT_EQ(r->x, 0);
  EXPECT_EQ(r->y, 0);
  EXPECT_EQ(r->width, 0);
  EXPECT_EQ(r->height, 0);
}

TEST_F(VxPoolTest, LastReturnedIsFirstOut) {
  Ref<Counted> a = runtime::make<Counted>(), b = runtime::make<Counted>();
  pool->put(a);
  pool->putUnsafe(b);
  EXPECT_EQ(pool->get_length(), 2);
  // b went in last and comes out first, although the two entered through different methods.
  EXPECT_EQ(pool->get(), b);
  EXPECT_EQ(pool->get(), a);
  EXPECT_EQ(pool->get_length(), 0);
}

TEST_F(VxPoolTest, PutDestroysOnceAndSkipsAnObjectAlreadyPooled) {
  Ref<Counted> a = runtime::make<Counted>();
  pool->put(a);
  EXPECT_EQ(a->destroys, 1);
  // The second put finds a already in the pool and returns before destroying it, so neither the
  // count nor the length moves.
  pool->put(a);
  EXPECT_EQ(a->destroys, 1);
  EXPECT_EQ(pool->get_length(), 1);

  // putUnsafe trusts its caller: no scan.
  Ref<Counted> b = runtime::make<Counted>();
  pool->putUnsafe(b);
  EXPECT_EQ(b->destroys, 1);
  EXPECT_EQ(pool->get_length(), 2);

  pool->put(nullptr);
  // Null is ignored by both methods: the length stays 2, for a and b.
  pool->putUnsafe(nullptr);
  EXPECT_EQ(pool->get_length(), 2);
}

TEST_F(VxPoolTest, PreAllocateAddsFreshObjects) {
  struct Case {
    int32_t count;
    int32_t length;
  };
  // A negative count adds nothing, just as 0 does.
  for (Case c : {Case{3, 3}, Case{0, 0}, Case{-1, 0}}) {
    Ref<VxPool<Counted>> fresh = runtime::make<VxPool<Counted>>(&Counted::staticClass());
    fresh->preAllocate(c.count);
    EXPECT_EQ(fresh->get_length(), c.length) << "preAllocate(" << c.count << ")";
    // Reads the storage directly, because get() would shrink the pool while the loop runs on its
    // length.
    for (int32_t i = 0; i < fresh->get_length(); ++i) EXPECT_EQ(fresh->_pool[i]->destroys, 0);
  }
}

TEST_F(VxPoolTest, ClearHandsOverTheObjectsInOrder) {
  std::vector<Ref<Counted>> objects;
  for (int i = 0; i < 5; ++i) {
    objects.push_back(runtime::make<Counted>());
    pool->put(objects.back());
  }
  std::vector<Ref<Counted>> cleared = pool->clear();
  // Compares references, so clear must hand back the very same objects, oldest first, the reverse
  // of the order get() would give.
  EXPECT_EQ(cleared, objects);
  EXPECT_EQ(pool->get_length(), 0);
  for (const auto& o : cleared) EXPECT_EQ(o->destroys, 1);  // returned once, not destroyed by clear
}

TEST_F(VxPoolTest, InstancesAreRegisteredPerElementClass) {
  struct Case {
    const runtime::ClassInfo& info;
    const char* name;
  };
  // The registered name is the pool's own name plus the element's class name with its dots turned
  // into underscores: test.pool.Counted becomes test_pool_Counted.
  for (Case c : {Case{VxPool<vorn::math::VxPoint>::staticClass(), "vorn.util.VxPool_vorn_math_VxPoint"},
                 Case{VxPool<vorn::math::VxRect>::staticClass(), "vorn.util.VxPool_vorn_math_VxRect"},
                 Case{VxPool<Counted>::staticClass(), "vorn.util.VxPool_test_pool_Counted"}}) {
    EXPECT_EQ(c.info.name(), c.name);
    EXPECT_EQ(runtime::findClass(c.name), &c.info);
  }
  EXPECT_EQ(vorn::math::VxPoint::_pool->classInfo().name(), "vorn.util.VxPool_vorn_math_VxPoint");
}

TEST_F(VxPoolTest, ByName) {
  Ref<runtime::Object> p = pool;
  runtime::callMethod(p, "preAllocate", {2});
  EXPECT_EQ(runtime::getField(p, "length").asInt(), 2);
  EXPECT_EQ(runtime::callMethod(p, "get_length").asInt(), 2);
  Ref<Counted> taken = runtime::callMethod(p, "get").as<Counted>();
  ASSERT_TRUE(taken);
  runtime::callMethod(p, "put", {runtime::Dynamic(taken)});
  // Of the two preallocated objects one was taken and put back; this second put is skipped as a
  // duplicate, so the length is 2 and not 3.
  runtime::callMethod(p, "put", {runtime::Dynamic(taken)});
  EXPECT_EQ(pool->get_length(), 2);
  EXPECT_EQ(runtime::getField(p, "_class").asClass(), &Counted::staticClass());
  EXPECT_EQ(runtime::callMethod(p, "clear").asArray()->size(), 2u);
  // The length can be read by name but not written.
  EXPECT_THROW(runtime::setField(p, "length", 1), runtime::Error);

  // An element class of the wrong kind cannot fill the pool.
  runtime::setField(p, "_class", runtime::Dynamic(&vorn::math::VxPoint::staticClass()));
  // The pool was cleared above, so get() has to create an object from _class, and a VxPoint is not
  // a Counted. With an object still pooled, get() would have no need to create one.
  EXPECT_THROW(pool->get(), runtime::Error);
}

}  // namespace
