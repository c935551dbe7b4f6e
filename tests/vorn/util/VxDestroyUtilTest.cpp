/*
 * Checks the release helpers, which destroy, dispose or return to a pool what they are given and
 * hand back null, so that a caller can release and clear a field in one assignment. Null input is
 * accepted and has no effect. Second references and a shared log show what happened to objects
 * whose field is already cleared.
 */
#include "vorn/util/VxDestroyUtil.h"

#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "vorn/math/VxPoint.h"

using runtime::Ref;
using vorn::math::VxPoint;
using vorn::util::VxDestroyUtil;

namespace {

// Records the order in which its instances are destroyed.
class Logged : public vorn::util::IVxDestroyable {
 public:
  // The log is borrowed, so the string must outlive any call to destroy.
  Logged(std::string name, std::string* log) : name_(std::move(name)), log_(log) {}
  void destroy() override { *log_ += name_; }

 private:
  std::string name_;
  std::string* log_;
};

class Disposable {
 public:
  int disposed = 0;
  void dispose() { ++disposed; }
};

using VxDestroyUtilTest = EngineTest;

TEST_F(VxDestroyUtilTest, SingleObjectsAreReleasedAndTheFieldCleared) {
  std::string log;
  Ref<Logged> field = std::make_shared<Logged>("a", &log);
  field = VxDestroyUtil::destroy(field);
  EXPECT_EQ(field, nullptr);
  EXPECT_EQ(log, "a");
  EXPECT_EQ(VxDestroyUtil::destroy(Ref<Logged>()), nullptr);

  Ref<VxPoint> point = VxPoint::get(1, 2);
  // A second reference is needed to look at the point once the field is null.
  Ref<VxPoint> kept = point;
  point = VxDestroyUtil::put(point);
  EXPECT_EQ(point, nullptr);
  EXPECT_TRUE(kept->_inPool);
  EXPECT_EQ(VxPoint::_pool->get_length(), 1);
  EXPECT_EQ(VxDestroyUtil::put(Ref<VxPoint>()), nullptr);
  EXPECT_EQ(VxPoint::_pool->get_length(), 1);

  auto bitmap = std::make_shared<Disposable>();
  auto held = bitmap;
  bitmap = VxDestroyUtil::dispose(bitmap);
  EXPECT_EQ(bitmap, nullptr);
  EXPECT_EQ(held->disposed, 1);
  EXPECT_EQ(VxDestroyUtil::dispose(Ref<Disposable>()), nullptr);
}

TEST_F(VxDestroyUtilTest, ArraysAreEmptiedFromTheLastElement) {
  std::string log;
  auto array = std::make_shared<std::vector<Ref<Logged>>>(
      std::vector<Ref<Logged>>{std::make_shared<Logged>("a", &log), nullptr, std::make_shared<Logged>("b", &log)});
  // The alias shows that the shared vector itself is emptied, not just the caller's reference
  // dropped.
  auto alias = array;
  EXPECT_EQ(VxDestroyUtil::destroyArray(array), nullptr);
  EXPECT_EQ(log, "ba");
  EXPECT_TRUE(alias->empty());
  EXPECT_EQ(VxDestroyUtil::destroyArray(Ref<std::vector<Ref<Logged>>>()), nullptr);
  EXPECT_EQ(VxDestroyUtil::destroyArray(static_cast<std::vector<Ref<Logged>>*>(nullptr)), nullptr);

  // putArray returns b first, so a is the most recent and comes out first.
  Ref<VxPoint> a = VxPoint::get(1, 0), b = VxPoint::get(2, 0);
  std::vector<Ref<VxPoint>> points{a, nullptr, b};
  EXPECT_EQ(VxDestroyUtil::putArray(&points), nullptr);
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(VxPoint::_pool->get_length(), 2);
  // The pool hands out the last point returned first.
  EXPECT_EQ(VxPoint::get(), a);
  EXPECT_EQ(VxPoint::get(), b);
}

}  // namespace
