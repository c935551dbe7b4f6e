#include "vorn/math/VxVelocity.h"

#include <cmath>
#include <limits>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/math/VxPoint.h"

using vorn::VxG;
using vorn::math::VxVelocity;

namespace {

class VxVelocityTest : public EngineTest {};

TEST_F(VxVelocityTest, ComputeVelocityCases) {
  struct Case {
    double v, a, d, max, e, expected;
  } cases[] = {
      {10, 0, 100, 0, 0.05, 5},     // drag slows
      {10, 0, 100, 0, 0.2, 0},      // and stops at 0 rather than reversing
      {-10, 0, 100, 0, 0.05, -5},   // from the other side
      {0, 0, 100, 0, 0.05, 0},      // nothing to slow
      {10, 5, 1000, 0, 0.1, 10.5},  // acceleration disables drag
      {50, 0, 0, 20, 0.1, 20},      // limited
      {-50, 0, 0, 20, 0.1, -20},
      {50, 0, 0, 0, 0.1, 50},        // max 0: no limit
      {19, 100, 0, 20, 0.1, 20},     // limit applies after acceleration
      {5, -100, 0, 0, 0.1, -5},      // acceleration may pass through 0
  };
  for (const Case& c : cases) {
    VxG::elapsed = c.e;
    EXPECT_DOUBLE_EQ(VxVelocity::computeVelocity(c.v, c.a, c.d, c.max), c.expected)
        << c.v << " " << c.a << " " << c.d << " " << c.max << " " << c.e;
  }
  // A NaN acceleration takes the acceleration branch.
  VxG::elapsed = 0.1;
  EXPECT_TRUE(std::isnan(VxVelocity::computeVelocity(10, std::numeric_limits<double>::quiet_NaN(), 100, 0)));
}

TEST_F(VxVelocityTest, VelocityFromAngleTakesAPooledPoint) {
  auto p = VxVelocity::velocityFromAngle(90, 10);
  EXPECT_NEAR(p->x, 0, 1e-12);
  EXPECT_DOUBLE_EQ(p->y, 10);
  EXPECT_FALSE(p->_weak);
  EXPECT_FALSE(p->_inPool);
  p->put();
  auto q = VxVelocity::velocityFromAngle(180, 10);
  EXPECT_EQ(q, p);  // the pool handed the same point back
  EXPECT_DOUBLE_EQ(q->x, -10);
  EXPECT_NEAR(q->y, 0, 1e-12);
}

TEST_F(VxVelocityTest, ReachableByName) {
  VxG::elapsed = 0.05;
  auto& info = VxVelocity::staticClass();
  EXPECT_DOUBLE_EQ(info.callStatic("computeVelocity", {10.0, 0.0, 100.0}).asFloat(), 5);  // max missing: 0
}

}  // namespace
