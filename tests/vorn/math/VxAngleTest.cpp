/*
 * Checks angle conversion, limiting, polar and cartesian coordinates and the generated sine and
 * cosine tables, first by direct calls and then by name. The two tables are static members shared
 * by all callers, and each sinCosGenerator call replaces both. The tests that read them therefore
 * generate or assign them first. Exact comparison is used where the order of the arithmetic
 * matters, and a tolerance where rounding is expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/math/VxAngle.h"
#include "vorn/math/VxPoint.h"

using vorn::math::VxAngle;
using vorn::math::VxPoint;

class VxAngleTest : public EngineTest {};

TEST_F(VxAngleTest, Conversions) {
  constexpr double pi = std::numbers::pi;
  EXPECT_EQ(VxAngle::asDegrees(pi), 180);
  EXPECT_EQ(VxAngle::asRadians(30), (pi / 180) * 30);  // factor first, then the product
  EXPECT_EQ(VxAngle::asDegrees(0.3), (180 / pi) * 0.3);
  EXPECT_NEAR(VxAngle::get_TO_DEG() * VxAngle::get_TO_RAD(), 1, 1e-15);
}

TEST_F(VxAngleTest, WrapAndLimit) {
  struct Case {
    // A value past one end jumps to the opposite end and does not carry its excess over: 190 gives
    // -180, not -170. Both ends themselves stay as they are.
    double in, out;
  } wraps[] = {{190, -180}, {540, -180}, {-190, 180}, {180, 180}, {-180, -180}, {45, 45}};
  for (const Case& c : wraps) EXPECT_EQ(VxAngle::wrapAngle(c.in), c.out) << c.in;

  EXPECT_EQ(VxAngle::angleLimit(5, 10, 0), 0);  // the maximum is tested first
  EXPECT_EQ(VxAngle::angleLimit(-5, 0, 10), 0);
  EXPECT_EQ(VxAngle::angleLimit(15, 0, 10), 10);
  EXPECT_EQ(VxAngle::angleLimit(5, 0, 10), 5);
}

TEST_F(VxAngleTest, PolarAndCartesian) {
  auto p = VxAngle::getPolarCoords(0, 1);
  EXPECT_EQ(p->x, 1);
  EXPECT_EQ(p->y, 90);
  auto given = VxPoint::get(7, 7);
  // A point passed in is filled and returned, so no new one is made. The offset (-1, 0) has length
  // 1 and angle 180, stored as x and y.
  EXPECT_EQ(VxAngle::getPolarCoords(-1, 0, given), given);
  EXPECT_EQ(given->x, 1);
  EXPECT_EQ(given->y, 180);

  auto c = VxAngle::getCartesianCoords(2, 90);
  EXPECT_EQ(c->y, 2);
  EXPECT_NEAR(c->x, 0, 1e-15);
  EXPECT_FALSE(c->_inPool);  // taken from the pool for the caller
  EXPECT_EQ(VxAngle::getCartesianCoords(2, 90, given), given);
  EXPECT_EQ(given->x, c->x);
}

TEST_F(VxAngleTest, SinCosGenerator) {
  VxAngle::sinCosGenerator(4);
  std::vector<double> cosExpected{0.2146, -0.7032, -1.1872, -0.9389};
  std::vector<double> sinExpected{1.1685, 0.6163, -0.3161, -1.0536};
  ASSERT_EQ(VxAngle::cosTable.size(), 4u);
  ASSERT_EQ(VxAngle::sinTable.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(VxAngle::cosTable[i], cosExpected[i], 5e-5) << i;
    EXPECT_NEAR(VxAngle::sinTable[i], sinExpected[i], 5e-5) << i;
  }
  // The exact steps: c uses the old s, s uses the new c.
  const double f = (1 * std::numbers::pi) / 4;
  // With f about 0.7854 the first cosine is 1 - 0.7854 = 0.2146, and the first sine is 1 + 0.7854
  // * 0.2146 = 1.1685, as in the rounded lists above.
  const double c0 = 1 - f * 1;
  EXPECT_EQ(VxAngle::cosTable[0], c0);
  EXPECT_EQ(VxAngle::sinTable[0], 1 + f * c0);

  // A copy of the vector, so it keeps its four entries when a length of 0 empties the tables.
  std::vector<double> held = VxAngle::cosTable;
  VxAngle::sinCosGenerator(0);
  EXPECT_TRUE(VxAngle::cosTable.empty());
  EXPECT_TRUE(VxAngle::sinTable.empty());
  EXPECT_EQ(held.size(), 4u);

  // After the length come the starting sine 0, the starting cosine 2 and the frequency 0.5.
  VxAngle::sinCosGenerator(2, 0, 2, 0.5);
  const double g = (0.5 * std::numbers::pi) / 2;
  EXPECT_EQ(VxAngle::cosTable[0], 2 - g * 0);
  EXPECT_EQ(VxAngle::sinTable[0], 0 + g * 2);
}

TEST_F(VxAngleTest, ByName) {
  const runtime::ClassInfo* cls = runtime::findClass("vorn.math.VxAngle");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->getStatic("TO_DEG").asFloat(), VxAngle::get_TO_DEG());
  EXPECT_THROW(cls->setStatic("TO_RAD", 1.0), runtime::Error);  // read only
  cls->callStatic("sinCosGenerator", {3});
  EXPECT_EQ(cls->getStatic("cosTable").asArray()->size(), 3u);
  // Assigning by name converts the runtime array and replaces the C++ table itself, as the next
  // check reads directly.
  cls->setStatic("sinTable", runtime::newArray({1.5, 2.5}));
  EXPECT_EQ(VxAngle::sinTable, (std::vector<double>{1.5, 2.5}));
  EXPECT_EQ(cls->callStatic("wrapAngle", {190}).asFloat(), -180);
  auto p = cls->callStatic("getPolarCoords", {0, 1}).as<VxPoint>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->y, 90);
}
