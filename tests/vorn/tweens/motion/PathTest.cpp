/*
 * Checks tweens that follow a list of points, along straight segments or along quadratic curves
 * that share their end points. A build turns the points into a table of cumulative shares of the
 * length, from 0 to 1 (_pointT or _curveT), and the updates run by that table, so a point added
 * later has no effect until setMotion or updatePath builds again. A path owns pooled copies of its
 * points and gives them back when the manager destroys it. The tests mostly step the clock and
 * compare the bound object's position with a written track.
 */
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../TweenFixture.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxPoint.h"
#include "vorn/tweens/motion/LinearPath.h"
#include "vorn/tweens/motion/QuadPath.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxObject;
using vorn::math::VxPoint;
using vorn::tweens::VxTween;
using vorn::tweens::motion::LinearPath;
using vorn::tweens::motion::QuadPath;

namespace {

using XY = std::pair<double, double>;
using Track = std::vector<XY>;

class PathTest : public TweenFixture<> {
 protected:
  void SetUp() override {
    TweenFixture::SetUp();
    object = make<VxObject>();
  }

  Ref<VxObject> object;  // made in SetUp, once the pools exist

  static std::vector<Ref<VxPoint>> points(std::initializer_list<XY> xy) {
    std::vector<Ref<VxPoint>> made;
    for (const XY& p : xy) made.push_back(VxPoint::get(p.first, p.second));
    return made;
  }
  // The object's position after each of `count` steps of `seconds`, against
  // the expected track.
  void expectTrack(double seconds, const Track& expected) {
    // The length of expected sets the number of steps. The clock isn't reset, so a second call
    // carries on where the first stopped.
    for (std::size_t i = 0; i < expected.size(); ++i) {
      step(seconds);
      EXPECT_NEAR(object->get_x(), expected[i].first, 1e-9) << "step " << i;
      EXPECT_NEAR(object->get_y(), expected[i].second, 1e-9) << "step " << i;
    }
  }
  static std::string messageOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const runtime::Error& e) {
      return e.what();
    }
    // None of the path errors has this text, so a call that doesn't raise fails the comparison.
    return "no error";
  }
};

TEST_F(PathTest, ALinearPathThroughThreePointsKeepsAnEvenPace) {
  const auto given = points({{0, 0}, {30, 40}, {30, 100}});
  auto path = VxTween::linearPath(object, given, 2);
  EXPECT_EQ(path->distance, 110);
  // The segments are 50 and 60 long, 110 together, so the middle point lies at 50 / 110 of the
  // way.
  EXPECT_EQ(path->_pointT, (std::vector<double>{0, 50.0 / 110, 1}));
  EXPECT_EQ(path->_speed, 55);
  EXPECT_TRUE(object->get_immovable());
  // At 55 a second the first step covers 27.5 of the first 50, giving (16.5, 22). The second step
  // ends at 55, which is 5 into the vertical segment: (30, 45).
  expectTrack(0.5, {{16.5, 22}, {30, 45}, {30, 72.5}, {30, 100}});
  EXPECT_TRUE(manager->_tweens.empty());

  auto bySpeed = VxTween::linearPath(nullptr, given, 55, false);
  // 110 / 55 = 2 s, the same run as above given by its speed.
  EXPECT_EQ(bySpeed->duration, 2);
  EXPECT_EQ(bySpeed->_speed, 55);
  // The path made copies: changing the caller's points changes nothing.
  EXPECT_NE(bySpeed->points[1], given[1]);
  given[1]->set(-1, -1);
  EXPECT_EQ(bySpeed->points[1]->x, 30);
}

TEST_F(PathTest, TwoPointsMoveLikeALine) {
  auto path = VxTween::linearPath(object, points({{10, 0}, {10, 40}}), 1);
  expectTrack(0.25, {{10, 10}, {10, 20}, {10, 30}, {10, 40}});
}

TEST_F(PathTest, BackwardLoopingAndPingPongRunsPickTheirSegmentAnew) {
  const auto zigzag = points({{0, 0}, {10, 0}, {10, 10}});
  auto backward = VxTween::linearPath(object, zigzag, 1, true, record({{"type", Dynamic(VxTween::BACKWARD)}}));
  // A backward run begins at the last point, index 2 of the three.
  EXPECT_EQ(backward->_index, 2);
  // The two segments are 20 long together, so a quarter of a second covers 5 units.
  expectTrack(0.25, {{10, 5}, {10, 0}, {5, 0}, {0, 0}});

  object = make<VxObject>();
  auto looping = VxTween::linearPath(object, zigzag, 1, true, record({{"type", Dynamic(VxTween::LOOPING)}}));
  // The third step is the first of a new run: it starts over from (0, 0) and reaches the corner
  // again.
  expectTrack(0.5, {{10, 0}, {10, 10}, {10, 0}, {10, 10}});
  EXPECT_EQ(looping->executions, 2);
  EXPECT_EQ(looping->_index, 0);  // restarted at the first segment

  object = make<VxObject>();
  auto pingPong = VxTween::linearPath(object, zigzag, 1, true, record({{"type", Dynamic(VxTween::PINGPONG)}}));
  // Four steps reach the end and four lead back; the ninth goes forward again. The corner has to
  // be passed correctly both ways.
  expectTrack(0.25, {{5, 0}, {10, 0}, {10, 5}, {10, 10}, {10, 5}, {10, 0}, {5, 0}, {0, 0}, {5, 0}});
}

TEST_F(PathTest, PointsThatCoincideGiveNumbersNotNaN) {
  // A segment of no length, and a whole path of no length run with a duration.
  auto stutter = VxTween::linearPath(object, points({{0, 0}, {0, 0}, {8, 0}}), 1);
  // Time 0 falls on the segment of no length, where dividing the distance covered by the segment's
  // length would be 0 / 0.
  step(0);
  EXPECT_EQ(object->get_x(), 0);
  expectTrack(0.5, {{4, 0}, {8, 0}});

  object = make<VxObject>();
  VxTween::linearPath(object, points({{3, 4}, {3, 4}}), 1);
  // Here the total length is 0 too, so shares of it can't be had by plain division; the object has
  // to stay at (3, 4).
  expectTrack(0.5, {{3, 4}, {3, 4}});

  object = make<VxObject>();
  // The first curve is a point; the second has its control point at its end.
  VxTween::quadPath(object, points({{3, 4}, {3, 4}, {3, 4}, {9, 4}, {9, 4}}), 1);
  step(0);
  EXPECT_EQ(object->get_x(), 3);
  // The first curve takes no share of the time, so the second has the whole run: x = 9 - 6(1 -
  // t)², which is 5.625 at t = 0.25.
  expectTrack(0.25, {{5.625, 4}, {7.5, 4}, {8.625, 4}, {9, 4}});
}

TEST_F(PathTest, AQuadPathSharesItsLengthBetweenItsCurves) {
  auto path = VxTween::quadPath(object, points({{0, 0}, {50, 100}, {100, 0}, {150, -100}, {200, 0}}), 4);
  // Five points give (5 - 1) / 2 = 2 curves, with (100, 0) as the end of one and the start of the
  // other.
  EXPECT_EQ(path->_numSegs, 2);
  // The second curve mirrors the first, so both are equally long and meet at half.
  EXPECT_EQ(path->_curveT, (std::vector<double>{0, 0.5, 1}));
  EXPECT_NEAR(path->_distance, 2 * 147.894, 1e-3);
  EXPECT_NEAR(path->_speed, path->_distance / 4, 1e-12);
  // Within a curve the curve's own parameter: t 0.5 of the first is its top at (50, 50).
  expectTrack(1, {{50, 50}, {100, 0}, {150, -50}, {200, 0}});

  object = make<VxObject>();
  auto bySpeed = VxTween::quadPath(object, points({{0, 0}, {5, 0}, {10, 0}}), 5, false,
                                   record({{"type", Dynamic(VxTween::BACKWARD)}}));
  EXPECT_EQ(bySpeed->duration, 2);
  expectTrack(1, {{5, 0}, {0, 0}});  // backward: from the last point to the first
}

TEST_F(PathTest, PathErrorsAndPointLookUp) {
  const std::string linearError = "A LinearPath must have at least 2 points to operate.";
  const std::string quadError =
      "A QuadPath must have at least 3 points to operate and number of points must be a odd.";
  EXPECT_EQ(messageOf([&] { VxTween::linearPath(object, points({{1, 1}}), 1); }), linearError);
  EXPECT_EQ(messageOf([&] { VxTween::linearPath(object, {}, 1); }), linearError);
  EXPECT_EQ(messageOf([&] { VxTween::quadPath(object, points({{0, 0}}), 1); }), quadError);
  // Every curve after the first adds a control point and an end point. Four points leave the
  // second curve without its end.
  EXPECT_EQ(messageOf([&] { VxTween::quadPath(object, points({{0, 0}, {1, 1}, {2, 0}, {3, 1}}), 1); }), quadError);
  EXPECT_TRUE(manager->_tweens.empty());  // a path that raised is not handed to the manager

  // The check comes before anything changes.
  auto line = make<LinearPath>();
  line->addPoint(5, 5);
  line->duration = 7;
  EXPECT_THROW(line->setMotion(3), runtime::Error);
  EXPECT_EQ(line->duration, 7);

  auto empty = make<QuadPath>();
  EXPECT_EQ(messageOf([&] { empty->getPoint(0); }), "No points have been added to the path yet.");
  EXPECT_EQ(messageOf([&] { make<LinearPath>()->getPoint(); }), "No points have been added to the path yet.");
  auto three = make<LinearPath>();
  three->addPoint(0, 0)->addPoint(1, 0)->addPoint(2, 0);
  // The index is taken as a remainder: 5 % 3 = 2. C++ keeps the sign, so -1 % 3 stays -1, and that
  // gives null.
  EXPECT_EQ(three->getPoint(5), three->points[2]);
  EXPECT_EQ(three->getPoint(-1), nullptr);
  EXPECT_EQ(three->getPoint(-3), three->points[0]);  // a remainder of 0 is not negative
}

TEST_F(PathTest, PointsAddedLaterWaitForTheNextBuildAndNothingIsReadPastTheTables) {
  auto path = VxTween::linearPath(object, points({{0, 0}, {10, 0}}), 1, true,
                                  record({{"type", Dynamic(VxTween::LOOPING)}}));
  path->addPoint(10, 10);
  // The table still covers two points, so the run ends at (10, 0) and doesn't go on to the third.
  expectTrack(0.5, {{5, 0}, {10, 0}});
  path->setMotion(2);
  EXPECT_EQ(path->_pointT, (std::vector<double>{0, 0.5, 1}));
  // Now 20 units take 2 s; after 1.5 s the object is 15 along, 5 into the second segment.
  expectTrack(1.5, {{10, 5}});

  auto quad = VxTween::quadPath(nullptr, points({{0, 0}, {5, 5}, {10, 0}}), 1);
  quad->addPoint(20, 0);  // an even count: the old table still runs
  step(0.5);
  EXPECT_EQ(quad->x, 5);
  // The rebuild does look at the count, finds four points and raises.
  EXPECT_THROW(quad->updatePath(), runtime::Error);
}

TEST_F(PathTest, DestroyReturnsThePointsToThePool) {
  auto path = VxTween::linearPath(object, points({{0, 0}, {10, 0}, {20, 0}}), 1);
  step(0.5);
  // A second list of references, because the path empties its own when it is destroyed.
  std::vector<Ref<VxPoint>> owned = path->points;
  // Read after the path has taken its points, so the difference below is what the cancel puts
  // back.
  const int32_t pooled = VxPoint::_pool->get_length();
  path->cancel();  // the manager destroys it
  EXPECT_EQ(VxPoint::_pool->get_length(), pooled + 3);
  for (const Ref<VxPoint>& point : owned) EXPECT_TRUE(point->_inPool);
  EXPECT_TRUE(path->points.empty());
  // References to points that are back in the pool must go, or the path would still reach points
  // handed out to someone else.
  EXPECT_FALSE(path->_last);
  EXPECT_FALSE(path->_prevPoint);
  EXPECT_FALSE(path->_nextPoint);

  auto quad = VxTween::quadPath(nullptr, points({{0, 0}, {5, 5}, {10, 0}}), 1);
  step(0.5);
  const int32_t before = VxPoint::_pool->get_length();
  quad->cancel();
  EXPECT_EQ(VxPoint::_pool->get_length(), before + 3);
  EXPECT_FALSE(quad->_a);
}

TEST_F(PathTest, ByName) {
  const runtime::ClassInfo& tween = VxTween::staticClass();
  auto list = runtime::newArray();
  for (const auto& p : points({{0, 0}, {30, 40}, {30, 100}})) list->push_back(Dynamic(p));
  auto path = tween.callStatic("linearPath", {Dynamic(object), Dynamic(list), Dynamic(55), Dynamic(false)})
                  .as<LinearPath>();
  ASSERT_TRUE(path);
  EXPECT_EQ(path->duration, 2);
  EXPECT_EQ(runtime::getField(path, "distance").asFloat(), 110);
  EXPECT_EQ(runtime::getField(path, "points").asArray()->size(), 3u);
  // No list: no points, so the path refuses to run.
  EXPECT_THROW(tween.callStatic("quadPath", {Dynamic(object), Dynamic()}), runtime::Error);

  auto quad = make<QuadPath>();
  // Adds (0, 0), (10, 10) and (20, 0): i % 2 lifts the middle one.
  for (int i = 0; i < 3; ++i) runtime::callMethod(quad, "addPoint", {Dynamic(i * 10), Dynamic(i % 2 * 10)});
  runtime::callMethod(quad, "setMotion", {});
  EXPECT_EQ(quad->duration, 1);
  const double length = runtime::callMethod(quad, "getCurveLength", {Dynamic(quad->_points[0]), Dynamic(quad->_points[1]),
                                                                     Dynamic(quad->_points[2])})
                            .asFloat();
  // With a single curve the total is that curve's length, so the two match exactly.
  EXPECT_EQ(length, quad->_distance);
  EXPECT_EQ(runtime::callMethod(manager, "add_vorn_tweens_motion_QuadPath", {Dynamic(quad)}).as<QuadPath>(), quad);
}

}  // namespace
