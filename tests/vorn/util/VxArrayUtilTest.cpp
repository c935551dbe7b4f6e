/*
 * Checks the array helpers that shorten, remove from and clear arrays in place, first on C++
 * vectors and dynamic arrays, then through their by-name variants. Removal fills the gap with the
 * last element, so the order of the rest is not kept. Elements are matched by identity, and most
 * results are compared with the whole expected array.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/util/VxArrayUtil.h"

using runtime::DynArray;
using runtime::Dynamic;
using runtime::Ref;
using vorn::util::VxArrayUtil;

namespace {

// The value is never set, so two items always have equal contents and can be told apart only as
// objects.
struct Item : runtime::Object {
  int value = 0;
};

class VxArrayUtilTest : public EngineTest {
 protected:
  // Created anew for each test, as the fixture is, so these members are the sole owners at the
  // start. The use count in ClearArray relies on it.
  Ref<Item> a = runtime::make<Item>(), b = runtime::make<Item>(), c = runtime::make<Item>(),
            d = runtime::make<Item>();
};

TEST_F(VxArrayUtilTest, SetLengthOnlyShortens) {
  struct Case {
    int32_t length;
    std::vector<int> expected;
  } cases[] = {
      {-1, {1, 2, 3, 4, 5}}, {5, {1, 2, 3, 4, 5}}, {9, {1, 2, 3, 4, 5}}, {2, {1, 2}}, {0, {}},
  };
  // Each row works on its own copy of the five numbers. A negative length and one of 5 or more
  // change nothing, while 0 is a real length and empties the vector.
  for (const Case& k : cases) {
    std::vector<int> v{1, 2, 3, 4, 5};
    VxArrayUtil::setLength(v, k.length);
    EXPECT_EQ(v, k.expected) << k.length;
  }
}

TEST_F(VxArrayUtilTest, FastSpliceMovesTheLastIntoTheGap) {
  using Items = std::vector<Ref<Item>>;
  struct Case {
    Items in;
    Ref<Item> remove;
    Items expected;
  } cases[] = {
      {{a, b, c, d}, b, {a, d, c}},
      {{a, b, c, d}, d, {a, b, c}},
      {{a, b, a}, a, {a, b}},  // only the first occurrence
      {{a, b, c}, runtime::make<Item>(), {a, b, c}},  // equal contents, not the same object
      {{}, a, {}},
      {{a, nullptr, b, nullptr}, nullptr, {a, nullptr, b}},
  };
  // Not const, because the call changes the row's own vector and returns a reference to that same
  // vector. In the last row null is searched for like an item: the first null is at index 1 and
  // the last null moves into its place.
  for (Case& k : cases) {
    Items& result = VxArrayUtil::fastSplice(k.in, k.remove);
    EXPECT_EQ(&result, &k.in);
    EXPECT_EQ(k.in, k.expected);
  }
}

TEST_F(VxArrayUtilTest, SwapAndPop) {
  std::vector<Ref<Item>> v{a, b, c};
  // The last element c overwrites a and the end is cut off, leaving c, b.
  EXPECT_EQ(&VxArrayUtil::swapAndPop(v, 0), &v);
  EXPECT_EQ(v, (std::vector<Ref<Item>>{c, b}));
  VxArrayUtil::swapAndPop(v, 1);  // the last index keeps nothing else moving
  EXPECT_EQ(v, (std::vector<Ref<Item>>{c}));
}

TEST_F(VxArrayUtilTest, ClearArray) {
  std::vector<Ref<Item>> v{a, b};
  VxArrayUtil::clearArray(v);
  EXPECT_TRUE(v.empty());
  // A count of 1 is the fixture's own reference: the vector has released its share, and the item
  // still exists.
  EXPECT_EQ(a.use_count(), 1);  // dropped, nothing else

  // A null array is accepted without effect. The cast gives the null a type, so that an overload
  // can be chosen.
  VxArrayUtil::clearArray(static_cast<DynArray*>(nullptr), true);

  auto inner = runtime::newArray({Dynamic(b), Dynamic(c)});
  DynArray outer{Dynamic(a), Dynamic(inner)};
  VxArrayUtil::clearArray(outer);
  EXPECT_TRUE(outer.empty());
  EXPECT_EQ(inner->size(), 2u);  // not recursive: the inner array is untouched

  // The first clearing emptied the outer array, so it is filled again before the recursive one.
  outer = {Dynamic(a), Dynamic(inner)};
  // Adds a third level at index 2. The array is fetched before clearing, since afterwards the
  // inner one is empty and no longer leads to it.
  inner->push_back(Dynamic(runtime::newArray({Dynamic(d)})));
  auto deepest = (*inner)[2].asArray();
  VxArrayUtil::clearArray(outer, true);
  EXPECT_TRUE(outer.empty());
  EXPECT_TRUE(inner->empty());
  EXPECT_TRUE(deepest->empty());
}

TEST_F(VxArrayUtilTest, ByNameInstances) {
  const runtime::ClassInfo* cls = runtime::findClass("vorn.util.VxArrayUtil");
  ASSERT_NE(cls, nullptr);
  // Whatever type a name mentions, the variant works on a dynamic array of any values, here plain
  // integers.
  for (const char* name : {"setLength_Int", "setLength_vorn_system_replay_FrameRecord",
                           "setLength_vorn_input_keyboard_VxKey", "setLength_vorn_group_VxTypedGroup_T"}) {
    auto v = runtime::newArray({1, 2, 3});
    cls->callStatic(name, {v, 1});
    EXPECT_EQ(Dynamic(v).toString(), "[1]") << name;
  }
  for (const char* name : {"fastSplice_vorn_text_VxTextFormat", "fastSplice_vorn_util_VxTimer",
                           "fastSplice_vorn_util_VxPath", "fastSplice_vorn_tweens_VxTween"}) {
    auto v = runtime::newArray({Dynamic(a), Dynamic(b), Dynamic(c), Dynamic(d)});
    // Removing b moves d into its place, giving a, d, c, and the result is the very array passed
    // in.
    Dynamic result = cls->callStatic(name, {v, b});
    EXPECT_EQ(result.asArray(), v) << name;
    EXPECT_EQ(*v, (DynArray{Dynamic(a), Dynamic(d), Dynamic(c)})) << name;
  }
  auto v = runtime::newArray({1, 2, 3});
  cls->callStatic("swapAndPop_fastSplice_T", {v, 0});
  EXPECT_EQ(Dynamic(v).toString(), "[3,2]");
  // Two elements are left, so index 2 is one past the end and must be refused.
  EXPECT_THROW(cls->callStatic("swapAndPop_fastSplice_T", {v, 2}), runtime::Error);
  for (const char* name :
       {"clearArray_vorn_util_VxTimer", "clearArray_vorn_util_VxPath", "clearArray_vorn_group_VxTypedGroup_T"}) {
    auto inner = runtime::newArray({1});
    auto outer = runtime::newArray({Dynamic(inner)});
    // The flag asks for the nested array to be cleared too, so both have to be empty afterwards.
    cls->callStatic(name, {outer, true});
    EXPECT_TRUE(outer->empty() && inner->empty()) << name;
    // By name as well, a null array is passed over, here with the recursion flag left out.
    EXPECT_NO_THROW(cls->callStatic(name, {nullptr}));
  }
}

}  // namespace
