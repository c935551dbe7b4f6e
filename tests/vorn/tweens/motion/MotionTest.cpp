/*
 * Checks tweens that carry an object along a line, a circle or a curve: where they are at chosen
 * times, how long they run and what length they report. The factories of VxTween set the geometry
 * and put the motion in the fixture's manager, which step() advances; a few tests make a motion
 * themselves and call setMotion, and then no step is needed. The last number given to a factory is
 * a duration, or a speed when the flag after it is false. Lengths of quadratic curves are compared
 * with a numerical integral computed here from the curve's formula.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include "../TweenFixture.h"
#include "runtime/Reflect.h"
#include "vorn/VxObject.h"
#include "vorn/tweens/motion/CircularMotion.h"
#include "vorn/tweens/motion/CubicMotion.h"
#include "vorn/tweens/motion/LinearMotion.h"
#include "vorn/tweens/motion/QuadMotion.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxObject;
using vorn::tweens::VxTween;
using vorn::tweens::motion::CircularMotion;
using vorn::tweens::motion::CubicMotion;
using vorn::tweens::motion::LinearMotion;
using vorn::tweens::motion::Motion;
using vorn::tweens::motion::QuadMotion;

namespace {

constexpr double kPi = std::numbers::pi;

class MotionTest : public TweenFixture<> {
 protected:
  void SetUp() override {
    TweenFixture::SetUp();
    object = make<VxObject>();
  }

  Ref<VxObject> object;  // made in SetUp, once the pools exist

  // The bound object shows the motion's coordinates of the same update.
  void expectPlaced(const Motion& motion) {
    // Compared exactly, since the object should carry the very numbers the motion holds.
    EXPECT_EQ(object->get_x(), motion.x);
    EXPECT_EQ(object->get_y(), motion.y);
  }
};

// The length of a quadratic curve by Simpson's rule over its speed.
double sampledLength(double x0, double y0, double x1, double y1, double x2, double y2) {
  // Simpson's rule needs an even number of intervals. The two ends weigh 1, the points between
  // them 4 and 2 in turn, starting and ending with 4.
  const int n = 20000;
  const auto speed = [&](double t) {
    // The derivative of the curve: 2(1 - t)(P1 - P0) + 2t(P2 - P1).
    const double vx = 2 * (1 - t) * (x1 - x0) + 2 * t * (x2 - x1);
    const double vy = 2 * (1 - t) * (y1 - y0) + 2 * t * (y2 - y1);
    return std::sqrt(vx * vx + vy * vy);
  };
  double sum = speed(0) + speed(1);
  for (int i = 1; i < n; ++i) sum += speed(static_cast<double>(i) / n) * (i % 2 ? 4 : 2);
  // The interval is 1 / n wide, and the rule takes a third of it times the sum.
  return sum / (3.0 * n);
}

TEST_F(MotionTest, LinearMotionMovesTheObjectAndEndsAtTheEndPoint) {
  auto motion = VxTween::linearMotion(object, 0, 0, 10, 0, 1);
  // Already true before the first step: binding the object sets it, not moving it.
  EXPECT_TRUE(object->get_immovable());
  EXPECT_EQ(motion->duration, 1);
  step(0.5);
  EXPECT_EQ(motion->x, 5);
  expectPlaced(*motion);
  Ref<LinearMotion> hold = motion;
  step(0.5);
  EXPECT_EQ(hold->x, 10);
  EXPECT_EQ(object->get_x(), 10);
  // The one-shot ended: out of the list and destroyed, the object still immovable.
  EXPECT_TRUE(manager->_tweens.empty());
  EXPECT_FALSE(hold->_object);
  EXPECT_TRUE(object->get_immovable());
}

TEST_F(MotionTest, SpeedModeTakesTheLengthOverTheSpeed) {
  auto line = VxTween::linearMotion(object, 0, 0, 30, 40, 10, false);
  // The length is the root of 30² + 40², which is 50; at speed 10 that takes 5 s.
  EXPECT_EQ(line->get_distance(), 50);
  EXPECT_EQ(line->duration, 5);

  auto circle = VxTween::circularMotion(nullptr, 0, 0, 5, 0, true, 10, false);
  // A radius of 5 gives a circumference of 10π, covered at 10 a second in π seconds.
  EXPECT_DOUBLE_EQ(circle->duration, kPi);
  EXPECT_DOUBLE_EQ(circle->get_circumference(), 10 * kPi);

  auto curve = VxTween::quadMotion(nullptr, 0, 0, 50, 100, 100, 0, 50, false);
  EXPECT_NEAR(curve->get_distance(), 147.894, 5e-4);
  EXPECT_NEAR(curve->duration, 2.958, 5e-4);
  // Read mid-run, the length is the whole curve's, as the speed mode used.
  step(1);
  EXPECT_NEAR(curve->get_distance() / 50, curve->duration, 1e-12);

  // No length, or no speed.
  auto still = VxTween::linearMotion(object, 3, 3, 3, 3, 10, false);
  // 0 / 10 gives 0 seconds, and the motion is already inactive when the factory returns it.
  EXPECT_EQ(still->duration, 0);
  EXPECT_FALSE(still->active);
  auto stuck = VxTween::linearMotion(nullptr, 0, 0, 10, 0, 0, false);
  steps(4, 1);
  // At speed 0 the motion neither leaves its start nor finishes, however far these steps take the
  // clock.
  EXPECT_EQ(stuck->x, 0);
  EXPECT_FALSE(stuck->finished);
}

TEST_F(MotionTest, ALineWhoseEndIsItsStartEndsAfterItsDurationDelayOrNot) {
  // A delay longer than the duration: the line ends at 1 s all the same and doesn't wait for the 2
  // s to pass.
  auto motion = VxTween::linearMotion(object, 2, 2, 2, 2, 1, true, record({{"startDelay", Dynamic(2)}}));
  Ref<LinearMotion> hold = motion;
  step(0.5);
  EXPECT_EQ(manager->_tweens.size(), 1u);
  step(0.5);  // 1 s since start: at the end point and past the duration
  EXPECT_TRUE(manager->_tweens.empty());
  EXPECT_EQ(hold->executions, 1);
}

TEST_F(MotionTest, CircularMotionStartsAtItsAngleAndTurnsBothWays) {
  struct Case {
    bool clockwise;
    double quarterX;
  };
  // With y growing downwards, angle 90 is the top of the circle, (10, 20 - 4). A quarter turn
  // anticlockwise leads to its left side at x = 6, clockwise to its right side at x = 14.
  for (const Case& c : {Case{false, 10 - 4}, Case{true, 10 + 4}}) {
    SCOPED_TRACE(c.clockwise);
    object = make<VxObject>();
    auto motion = VxTween::circularMotion(object, 10, 20, 4, 90, c.clockwise, 1);
    step(0);  // scale 0: the first update already places the object on the circle
    EXPECT_NEAR(motion->x, 10, 1e-12);
    EXPECT_NEAR(motion->y, 20 - 4, 1e-12);
    expectPlaced(*motion);
    step(0.25);
    // Sines and cosines of quarter turns aren't exact in doubles, hence the tolerance;
    // expectPlaced still compares exactly.
    EXPECT_NEAR(motion->x, c.quarterX, 1e-12);
    EXPECT_NEAR(motion->y, 20, 1e-12);
    expectPlaced(*motion);
    step(0.75);  // a full turn ends where it started
    EXPECT_NEAR(object->get_x(), 10, 1e-12);
    EXPECT_NEAR(object->get_y(), 16, 1e-12);
  }
}

TEST_F(MotionTest, CurvesPassTheirMidpointsAndEnds) {
  auto quad = VxTween::quadMotion(object, 0, 0, 40, 80, 100, 20, 2);
  step(1);
  // At t = 0.5 the weights (1 - t)², 2t(1 - t) and t² are 0.25, 0.5 and 0.25, so x and y are both
  // 45.
  EXPECT_EQ(quad->x, 0.25 * 0 + 0.5 * 40 + 0.25 * 100);
  EXPECT_EQ(quad->y, 0.5 * 80 + 0.25 * 20);
  expectPlaced(*quad);

  auto cubic = VxTween::cubicMotion(object, 0, 0, 30, 90, 70, -30, 100, 10, 2);
  EXPECT_EQ(cubic->duration, 2);  // no speed mode
  step(1);
  // At t = 0.5 the four points weigh 1, 3, 3 and 1 eighths: x is 400 / 8 = 50 and y is 190 / 8 =
  // 23.75.
  EXPECT_DOUBLE_EQ(cubic->x, (0 + 3 * 30 + 3 * 70 + 100) / 8.0);
  EXPECT_DOUBLE_EQ(cubic->y, (0 + 3 * 90 - 3 * 30 + 10) / 8.0);
  // The quad motion has a second left and is bound to the same object, so this holds because the
  // later cubic motion writes after it.
  expectPlaced(*cubic);
  step(1);
  EXPECT_EQ(object->get_x(), 100);
  EXPECT_EQ(object->get_y(), 10);
}

TEST_F(MotionTest, QuadraticLengthsIncludingCurvesOnALine) {
  struct Case {
    // A negative length marks a row without a number worked by hand; sampledLength supplies the
    // expected value there.
    double x0, y0, x1, y1, x2, y2, length;
  };
  // In the row past the end, x(t) = 32t - 22t² peaks at t = 8/11 with 128/11, and the way back to
  // 10 adds 18/11, together 146/11. In the row behind the start, x(t) = 20t² - 10t is lowest at t
  // = 0.25 with -1.25.
  const Case cases[] = {
      {0, 0, 50, 100, 100, 0, -1},
      {0, 0, 100, 0, 100, 100, -1},
      {3, -7, 40, 12, -25, 60, -1},
      {0, 0, 2, 0, 10, 0, 10},     // on a line, control between start and middle: the closed form holds
      {0, 0, 0, 0, 10, 0, 10},     // control at the start
      {0, 0, 5, 0, 10, 0, 10},     // control at the middle: an even pace
      {0, 0, 8, 0, 10, 0, 10},     // control past the middle
      {0, 0, 16, 0, 10, 0, 146.0 / 11},  // past the end: out to 128/11 and back to 10
      {0, 0, -5, 0, 10, 0, 12.5},  // behind the start: back 1.25, then 11.25 forward
      {0, 0, 0, 5, 0, 0, 5},       // end at the start: out 2.5 and back
      {4, 4, 4, 4, 4, 4, 0},       // a point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
    const double expected = c.length >= 0 ? c.length : sampledLength(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2);
    auto motion = make<QuadMotion>();
    motion->setMotion(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2, 1);
    // The tolerance grows with the length, and the added 1 keeps it above zero for the point,
    // whose length is 0.
    EXPECT_NEAR(motion->get_distance(), expected, 1e-9 * (1 + expected));
    // For the rows worked by hand this holds the sampler to known lengths, which is what lets it
    // serve as the reference for the first three.
    EXPECT_NEAR(sampledLength(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2), expected, 1e-6);
  }
  auto corner = make<QuadMotion>();
  corner->setMotion(0, 0, 100, 0, 100, 100, 1);
  EXPECT_NEAR(corner->get_distance(), 162.323, 5e-4);
}

TEST_F(MotionTest, SetMotionAgainReplacesTheGeometryAndRestartsTheClock) {
  auto motion = VxTween::quadMotion(nullptr, 0, 0, 10, 0, 10, 10, 1, true, record({{"type", Dynamic(VxTween::PERSIST)}}));
  // The same corner as the curve of length 162.323, at a tenth of its size.
  EXPECT_NEAR(motion->get_distance(), 16.232, 5e-4);
  step(0.5);
  motion->setMotion(0, 0, 0, 0, 20, 0, 2);
  // With the control point at the start, x = 20t², which runs straight from 0 to 20.
  EXPECT_EQ(motion->get_distance(), 20);
  // Were the first 0.5 s kept, the next step would reach t = 1.5 / 2 = 0.75 and x = 11.25 instead
  // of 5.
  EXPECT_EQ(motion->_secondsSinceStart, 0);
  step(1);
  EXPECT_EQ(motion->x, 5);  // t = 0.5 on the new curve
}

TEST_F(MotionTest, APingPongLineRunsBackOnEveryOtherRun) {
  auto motion = VxTween::linearMotion(object, 0, 0, 8, 0, 1, true, record({{"type", Dynamic(VxTween::PINGPONG)}}));
  std::vector<double> xs;
  for (int i = 0; i < 8; ++i) {
    step(0.5);
    xs.push_back(object->get_x());
  }
  // Two steps make one run, so eight steps are four runs, and each begins where the one before it
  // ended.
  EXPECT_EQ(xs, (std::vector<double>{4, 8, 4, 0, 4, 8, 4, 0}));
  EXPECT_EQ(motion->executions, 4);
}

TEST_F(MotionTest, ByName) {
  const runtime::ClassInfo& tween = VxTween::staticClass();
  auto line = tween.callStatic("linearMotion", {Dynamic(object), Dynamic(0), Dynamic(0), Dynamic(30), Dynamic(40),
                                                Dynamic(10), Dynamic(false)})
                  .as<LinearMotion>();
  ASSERT_TRUE(line);
  EXPECT_EQ(runtime::getField(line, "distance").asFloat(), 50);
  EXPECT_EQ(runtime::getField(line, "duration").asFloat(), 5);
  // A missing duration is 1 and a missing use-duration flag is true.
  auto quad = tween.callStatic("quadMotion", {Dynamic(), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(4)})
                  .as<QuadMotion>();
  ASSERT_TRUE(quad);
  EXPECT_EQ(quad->duration, 1);
  // The line and the curve: a call by name puts its motion in the manager's list as the C++ call
  // does.
  EXPECT_EQ(manager->_tweens.size(), 2u);

  for (const char* name : {"vorn.tweens.motion.Motion", "vorn.tweens.motion.LinearMotion",
                           "vorn.tweens.motion.CircularMotion", "vorn.tweens.motion.QuadMotion",
                           "vorn.tweens.motion.CubicMotion", "vorn.tweens.motion.LinearPath",
                           "vorn.tweens.motion.QuadPath"}) {
    const runtime::ClassInfo* cls = runtime::findClass(name);
    ASSERT_TRUE(cls) << name;
    // Created without arguments, so each of these classes has to be constructible with none.
    EXPECT_TRUE(cls->createInstance()) << name;
  }
  auto circle = make<CircularMotion>();
  runtime::callMethod(circle, "setMotion", {Dynamic(0), Dynamic(0), Dynamic(2), Dynamic(0), Dynamic(true)});
  EXPECT_DOUBLE_EQ(runtime::getField(circle, "circumference").asFloat(), 4 * kPi);
  // The call left the duration out, and it became 1.
  EXPECT_EQ(circle->duration, 1);
  Dynamic added = runtime::callMethod(manager, "add_vorn_tweens_motion_CircularMotion", {Dynamic(circle)});
  EXPECT_EQ(added.as<CircularMotion>(), circle);
  // The method's name carries the class it accepts, so a circle passed to the one for QuadPath
  // raises.
  EXPECT_THROW(runtime::callMethod(manager, "add_vorn_tweens_motion_QuadPath", {Dynamic(circle)}), runtime::Error);
}

}  // namespace
