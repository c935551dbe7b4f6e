/*
 * Checks the number helpers of VxMath at their edges: crossed or absent limits, NaN, negative
 * input, overflow and points exactly on a border. Most tests loop over a small table of inputs and
 * expected results, and the failure message names the input. The last test repeats a selection by
 * name, where left-out arguments, plain records and absent objects have to be handled too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/geom/Rectangle.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/math/VxMath.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRect.h"

using vorn::math::VxMath;
using vorn::math::VxPoint;

namespace {

// Lets the tables below write an absent limit as null.
constexpr std::nullopt_t null = std::nullopt;

}  // namespace

class VxMathTest : public EngineTest {};

TEST_F(VxMathTest, Constants) {
  uint64_t bits;
  // The bits are copied out because the constant is the smallest positive double, whose pattern is
  // 1.
  std::memcpy(&bits, &VxMath::MIN_VALUE_FLOAT, sizeof bits);
  EXPECT_EQ(bits, 1u);
  EXPECT_EQ(VxMath::MAX_VALUE_FLOAT, 1.79e308);
  EXPECT_LT(VxMath::MAX_VALUE_FLOAT, std::numeric_limits<double>::max());
  // One above the lowest int32_t, so its negation still fits.
  EXPECT_EQ(VxMath::MIN_VALUE_INT, -2147483647);
  EXPECT_NE(VxMath::SQUARE_ROOT_OF_TWO, std::sqrt(2.0));
}

TEST_F(VxMathTest, BoundAndInBounds) {
  struct Case {
    double value;
    // An empty optional means no limit on that side.
    std::optional<double> min, max;
    double bounded;
    bool inside;
  } cases[] = {
      {5, 10, 0, 0, false},  // the upper bound is applied last
      {5, null, 3, 3, false},
      {-1, 0, null, 0, false},
      {0, 0, 0, 0, true},  // both ends are inside
      {1, null, null, 1, true},
      {7, 0, 10, 7, true},
  };
  for (const Case& c : cases) {
    // With the crossed limits 10 and 0, the value 5 is first raised to 10 and then cut to 0. No
    // value can be inside such a range.
    EXPECT_EQ(VxMath::bound(c.value, c.min, c.max), c.bounded) << c.value;
    EXPECT_EQ(VxMath::inBounds(c.value, c.min, c.max), c.inside) << c.value;
  }
  // NaN fails every comparison, so neither limit takes hold and it passes through.
  EXPECT_TRUE(std::isnan(VxMath::bound(NAN, 0, 1)));
}

TEST_F(VxMathTest, LerpIsNotLimited) {
  EXPECT_EQ(VxMath::lerp(2, 4, 0.5), 3);
  EXPECT_EQ(VxMath::lerp(2, 4, 2), 6);
  // Compared exactly, so a rearranged formula that rounds differently would fail.
  EXPECT_EQ(VxMath::lerp(0.1, 0.7, 0.3), (0.7 - 0.1) * 0.3 + 0.1);
}

// Halves round upwards, not away from zero: 2.5 gives 3 but -2.5 gives -2. A negative precision
// acts like 0, so 1234.5 with -3 gives 1235 and not a multiple of 1000.
TEST_F(VxMathTest, RoundDecimal) {
  struct Case {
    double value;
    int32_t precision;
    double expected;
  } cases[] = {
      {3.14159, 2, 3.14}, {2.5, 0, 3},  {-2.5, 0, -2}, {1.005, 2, 1},  // 1.005 * 100 is below 100.5
      {1234.5, -3, 1235}, {0.125, 2, 0.13},
  };
  for (const Case& c : cases) EXPECT_EQ(VxMath::roundDecimal(c.value, c.precision), c.expected) << c.value;
}

TEST_F(VxMathTest, GetDecimalsCountsThePrintedDigits) {
  struct Case {
    double n;
    int32_t decimals;
  } cases[] = {{0.125, 3}, {5, 0}, {0.1 + 0.2, 1}, {0.0000001, 0}, {0.00000015, 5}, {-2.75, 2}};
  for (const Case& c : cases) EXPECT_EQ(VxMath::getDecimals(c.n), c.decimals) << c.n;
}

TEST_F(VxMathTest, ComparisonsAndSigns) {
  EXPECT_FALSE(VxMath::equal(1, 1.00001));
  EXPECT_TRUE(VxMath::equal(1, 1.000001));
  // A difference equal to the tolerance still counts as equal.
  EXPECT_TRUE(VxMath::equal(1, 1.5, 0.5));
  EXPECT_FALSE(VxMath::equal(NAN, NAN));

  EXPECT_EQ(VxMath::numericComparison(1, 2), -1);
  EXPECT_EQ(VxMath::numericComparison(2, 1), 1);
  EXPECT_EQ(VxMath::numericComparison(2, 2), 0);
  // NaN is neither less nor greater, so a result of 0 does not prove that the two values are
  // equal.
  EXPECT_EQ(VxMath::numericComparison(NAN, 1), 0);
  EXPECT_EQ(VxMath::numericComparison(1, NAN), 0);

  EXPECT_EQ(VxMath::signOf(0), 1);
  EXPECT_EQ(VxMath::signOf(NAN), 1);
  EXPECT_EQ(VxMath::signOf(-0.1), -1);
  // Zero has sign 1, so it matches positive numbers and not negative ones.
  EXPECT_FALSE(VxMath::sameSign(0, -1));
  EXPECT_TRUE(VxMath::sameSign(0, 5));
  EXPECT_TRUE(VxMath::sameSign(-2, -1));
}

// The fraction is dropped before the test: -3.5 becomes -3 and is odd, while -0.9 becomes 0 and is
// even.
TEST_F(VxMathTest, ParityTruncatesTowardZero) {
  struct Case {
    double n;
    bool odd;
  } cases[] = {{-3.5, true}, {2.9, false}, {-2, false}, {7, true}, {-0.9, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(VxMath::isOdd(c.n), c.odd) << c.n;
    EXPECT_EQ(VxMath::isEven(c.n), !c.odd) << c.n;
  }
}

TEST_F(VxMathTest, MaxAddAndWrapValue) {
  EXPECT_EQ(VxMath::maxAdd(5, 10, 8), 8);
  EXPECT_EQ(VxMath::maxAdd(5, -10, 8), 0);
  EXPECT_EQ(VxMath::maxAdd(5, -10, 8, -2), -2);
  // The sum 6 exceeds the maximum 2 and is cut there; the larger minimum of 10 is then not
  // applied.
  EXPECT_EQ(VxMath::maxAdd(5, 1, 2, 10), 2);  // the maximum is tested first
  EXPECT_EQ(VxMath::maxAdd(2147483647, 1, 100, -100), -100);  // the sum wraps

  struct Case {
    // Results run from 0 to max - 1: 3 + 4 with max 5 gives 2, and 0 - 1 gives 4. Values that
    // start outside the range are brought in too, so -7 gives 3.
    int32_t value, amount, max, expected;
  } cases[] = {{3, 4, 5, 2}, {0, -1, 5, 4}, {-7, 0, 5, 3}, {12, 0, 5, 2}, {4, 0, 5, 4}, {5, 0, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(VxMath::wrapValue(c.value, c.amount, c.max), c.expected) << c.value << "+" << c.amount;
  // No range to wrap into: an error instead of a loop that never ends (a call by
  // name with max missing reads it as 0).
  EXPECT_THROW(VxMath::wrapValue(3, 0, 0), runtime::Error);
  EXPECT_THROW(VxMath::wrapValue(-3, 0, -5), runtime::Error);
  EXPECT_THROW(VxMath::staticClass().callStatic("wrapValue", {3, 1}), runtime::Error);
}

// The same rectangle is tested as loose numbers, as a VxRect and as a platform Rectangle, and all
// three must agree. Its far edges are 1 + 10 = 11 and 2 + 20 = 22, and both belong to it.
TEST_F(VxMathTest, PointTestsIncludeEdges) {
  auto rect = runtime::make<vorn::math::VxRect>();
  rect->x = 1;
  rect->y = 2;
  rect->width = 10;
  rect->height = 20;
  platform::geom::Rectangle plain{1, 2, 10, 20};
  struct Case {
    double x, y;
    bool inside;
  } cases[] = {{1, 2, true}, {11, 22, true}, {11, 10, true}, {5, 22, true},
               {11.001, 10, false}, {5, 22.001, false}, {0.999, 5, false}, {5, 1.999, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(VxMath::pointInCoordinates(c.x, c.y, 1, 2, 10, 20), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(VxMath::pointInVxRect(c.x, c.y, rect), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(VxMath::pointInRectangle(c.x, c.y, plain), c.inside) << c.x << "," << c.y;
  }
}

TEST_F(VxMathTest, VectorsAndDistance) {
  EXPECT_EQ(VxMath::dotProduct(1, 2, 3, 4), 11);
  EXPECT_EQ(VxMath::vectorLength(3, 4), 5);

  auto held = VxPoint::get(0, 0);
  auto weak = VxPoint::weak(3, 4);
  EXPECT_EQ(VxMath::getDistance(held, weak), 5);
  EXPECT_TRUE(weak->_inPool);  // weak points go back to the pool
  EXPECT_FALSE(held->_inPool);
  // The pool gives out the very point that was just returned, so a weak point must not be used
  // after being passed in.
  EXPECT_EQ(VxPoint::get(), weak);
}

TEST_F(VxMathTest, ByName) {
  const runtime::ClassInfo* cls = runtime::findClass("vorn.math.VxMath");
  ASSERT_NE(cls, nullptr);
  // A missing bound is no bound; a missing number reads 0; a missing default takes it.
  EXPECT_EQ(cls->callStatic("bound", {5, nullptr, 3}).asFloat(), 3);
  EXPECT_EQ(cls->callStatic("bound", {-4}).asFloat(), -4);
  EXPECT_TRUE(cls->callStatic("inBounds", {1e9}).asBool());
  EXPECT_EQ(cls->callStatic("lerp", {2, 4}).asFloat(), 2);
  EXPECT_TRUE(cls->callStatic("equal", {1, 1.000001}).asBool());
  EXPECT_EQ(cls->callStatic("maxAdd", {5, -10, 8}).asInt(), 0);
  EXPECT_EQ(cls->callStatic("roundDecimal", {3.14159, 2}).asFloat(), 3.14);

  // By name, a plain record with these four fields serves as the rectangle. Its corner (2, 2) is
  // inside, as in the direct calls.
  auto record = runtime::make<runtime::Record>();
  record->set("x", 0);
  record->set("y", 0);
  record->set("width", 2);
  record->set("height", 2);
  EXPECT_TRUE(cls->callStatic("pointInRectangle", {2, 2, record}).asBool());
  EXPECT_FALSE(cls->callStatic("pointInRectangle", {3, 2, record}).asBool());
  EXPECT_EQ(cls->callStatic("getDistance", {VxPoint::get(1, 1), VxPoint::get(4, 5)}).asFloat(), 5);
  // The second point has no default and cannot be read as 0, so leaving it out is an error.
  EXPECT_THROW(cls->callStatic("getDistance", {VxPoint::get()}), runtime::Error);
  EXPECT_TRUE(cls->getStatic("MAX_VALUE_INT").isNull());  // constants are not answered by name
}
