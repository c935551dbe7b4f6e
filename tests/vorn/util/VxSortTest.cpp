/*
 * Checks that the sort comparators return -1, 0 or 1 with the sign decided by the order argument,
 * both in direct calls and in a call by class and method name.
 */
#include "vorn/util/VxSort.h"

#include <cmath>
#include <limits>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"

using vorn::util::VxSort;

namespace {

class VxSortTest : public EngineTest {};

struct HasY {
  double y;
};

TEST_F(VxSortTest, ByValuesTable) {
  // NaN is neither below nor above 2, so both NaN rows expect 0, whichever side holds it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int32_t order;
    double a, b;
    int32_t want;
  } cases[] = {{-1, 1, 2, -1}, {-1, 2, 1, 1}, {1, 1, 2, 1}, {1, 2, 2, 0}, {1, nan, 2, 0}, {-1, 2, nan, 0}};
  for (const Case& c : cases) EXPECT_EQ(VxSort::byValues(c.order, c.a, c.b), c.want) << c.a << " " << c.b;
}

TEST_F(VxSortTest, ByYAndByName) {
  auto low = std::make_shared<HasY>(HasY{1});
  auto high = std::make_shared<HasY>(HasY{5});
  EXPECT_EQ(VxSort::byY(VxSort::ASCENDING, low, high), -1);
  EXPECT_EQ(VxSort::byY(VxSort::DESCENDING, low, high), 1);

  // Order 1 with 2 before 1 gives -1, the mirror of the table's row for 1 and 2.
  const runtime::ClassInfo* cls = runtime::findClass("vorn.util.VxSort");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->callStatic("byValues", {runtime::Dynamic(1), runtime::Dynamic(2.0), runtime::Dynamic(1.0)}).asInt(),
            -1);
}

}  // namespace
