/*
 * Checks a single animation's own state: its position in the frame list, its timer, its finished
 * and paused flags, and the frame number they lead to. The tests set the shared VxG::elapsed and
 * update the animation directly, without going through a controller. Time adds up until it exceeds
 * the delay, then the position moves on and the remainder is kept, so most expected values follow
 * from sums of step lengths. The last tests cover the pre-rotated kind, which turns an angle into
 * a frame number and uses no time.
 */
#include "vorn/animation/VxAnimation.h"

#include <cmath>
#include <limits>
#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/animation/VxPrerotatedAnimation.h"
#include "vorn/math/VxRandom.h"

using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::animation::VxAnimation;
using vorn::animation::VxAnimationController;
using vorn::animation::VxPrerotatedAnimation;

namespace {

using Frames = std::vector<int32_t>;

// Animations on a controller without a sprite: their own state moves, the
// frame number they would show is curIndex.
class VxAnimationTest : public EngineTest {
 protected:
  // The animation refers to its controller only weakly, so the fixture holds the owner for the
  // whole test.
  Ref<VxAnimation> anim(Frames frames, int32_t rate, bool looped = true) {
    return make<VxAnimation>(owner, "a", std::make_shared<Frames>(std::move(frames)), rate, looped);
  }
  static void step(const Ref<VxAnimation>& a, double seconds) {
    VxG::elapsed = seconds;
    a->update();
  }

  Ref<VxAnimationController> owner = make<VxAnimationController>(nullptr);
};

TEST_F(VxAnimationTest, NewAnimationIsStoppedAndTakesItsDelayFromTheRate) {
  struct Case {
    int32_t rate;
    double delay;
  };
  // The delay is 1 / rate, and a rate of zero or less gives 0; the rate itself is stored as given,
  // even -5.
  for (const Case c : {Case{10, 0.1}, Case{8, 0.125}, Case{0, 0}, Case{-5, 0}}) {
    auto a = anim({1, 2}, c.rate);
    EXPECT_EQ(a->get_frameRate(), c.rate);
    EXPECT_DOUBLE_EQ(a->delay, c.delay) << c.rate;
    EXPECT_TRUE(a->finished);
    EXPECT_TRUE(a->paused);
  }
  auto a = anim({1, 2}, 10);
  // Until it is played, an animation does not even collect time.
  step(a, 1);
  EXPECT_EQ(a->get_curFrame(), 0);
  EXPECT_EQ(a->_frameTimer, 0);
}

TEST_F(VxAnimationTest, LoopedAnimationAdvancesOnlyWhenTheTimerPassesTheDelay) {
  auto a = anim({4, 5, 6}, 10);
  a->play();
  EXPECT_EQ(a->get_curIndex(), 4);
  EXPECT_FALSE(a->finished);
  std::vector<int32_t> shown;
  for (int i = 0; i < 3; ++i) {
    step(a, 0.04);
    shown.push_back(a->get_curIndex());
  }
  // Changes on the third step (0.12 > 0.1), keeping 0.02.
  EXPECT_EQ(shown, (Frames{4, 4, 5}));
  EXPECT_NEAR(a->_frameTimer, 0.02, 1e-12);
  // 0.02 + 0.09 = 0.11 passes the delay and leaves 0.01, which the next 0.1 again brings to 0.11.
  step(a, 0.09);
  EXPECT_EQ(a->get_curIndex(), 6);
  step(a, 0.1);  // after 6 comes 4 again
  EXPECT_EQ(a->get_curIndex(), 4);
  EXPECT_EQ(a->get_curFrame(), 0);
  EXPECT_FALSE(a->finished);

  // A timer exactly at the delay does not advance; only a larger one does.
  auto exact = anim({0, 1, 2}, 8);
  exact->play();
  // At rate 8 the delay is 0.125, which a double holds exactly, so the comparison at the limit is
  // free of rounding.
  step(exact, 0.125);
  EXPECT_EQ(exact->get_curFrame(), 0);
  // The timer reaches 0.25. One advance leaves 0.125, which is not more than the delay, so there
  // is no second one.
  step(exact, 0.125);
  EXPECT_EQ(exact->get_curFrame(), 1);
  EXPECT_EQ(exact->_frameTimer, 0.125);
}

TEST_F(VxAnimationTest, OneLongStepAdvancesSeveralFramesAndKeepsTheRemainder) {
  auto a = anim({0, 1, 2, 3, 4}, 10);
  a->play();
  // Three delays of 0.1 are taken off, leaving 0.05, and the position goes from 0 to 3.
  step(a, 0.35);
  EXPECT_EQ(a->get_curFrame(), 3);
  EXPECT_NEAR(a->_frameTimer, 0.05, 1e-12);
}

TEST_F(VxAnimationTest, OnceOnlyAnimationShowsItsLastFrameForOneDelayThenFinishes) {
  auto a = anim({7, 8, 9}, 10, false);
  a->play();
  // Each of these steps ends with about 0.05 on the timer, so each later 0.1 passes exactly one
  // delay.
  step(a, 0.15);
  EXPECT_EQ(a->get_curIndex(), 8);
  step(a, 0.1);
  EXPECT_EQ(a->get_curIndex(), 9);
  EXPECT_FALSE(a->finished);
  step(a, 0.1);  // passes the last frame's delay
  EXPECT_TRUE(a->finished);
  EXPECT_EQ(a->get_curFrame(), 2);
  EXPECT_EQ(a->get_curIndex(), 9);
  const double timer = a->_frameTimer;
  step(a, 1);  // finished: no more stepping
  EXPECT_EQ(a->_frameTimer, timer);

  // Several delays past the end in one step keep the last frame.
  auto b = anim({7, 8, 9}, 10, false);
  b->play();
  // More than nine delays for a list of three: the position must stop at 2 and not run past the
  // list.
  step(b, 0.95);
  EXPECT_TRUE(b->finished);
  EXPECT_EQ(b->get_curFrame(), 2);
  EXPECT_EQ(b->get_curIndex(), 9);
}

TEST_F(VxAnimationTest, PlayContinuesOrRestartsByForceAndState) {
  auto a = anim({4, 5, 6}, 10);
  a->play();
  step(a, 0.15);
  EXPECT_EQ(a->get_curFrame(), 1);
  a->play();  // running and looped: continues, timer kept
  EXPECT_EQ(a->get_curFrame(), 1);
  EXPECT_NEAR(a->_frameTimer, 0.05, 1e-12);
  a->play(true);
  EXPECT_EQ(a->get_curFrame(), 0);
  EXPECT_EQ(a->_frameTimer, 0);
  a->play(true, 7);  // past the end starts at 0
  EXPECT_EQ(a->get_curFrame(), 0);
  a->play(true, 2);  // the last position as start: finished at once
  EXPECT_TRUE(a->finished);
  EXPECT_EQ(a->get_curIndex(), 6);

  vorn::math::VxRandom::set_globalSeed(42);
  std::vector<bool> seen(3, false);
  for (int i = 0; i < 60; ++i) {
    // A start of -1 draws a random position. The seed fixes the sequence, and sixty draws have to
    // reach all three positions without leaving the list.
    a->play(true, -1);
    ASSERT_GE(a->get_curFrame(), 0);
    ASSERT_LE(a->get_curFrame(), 2);
    seen[static_cast<std::size_t>(a->get_curFrame())] = true;
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));

  // A finished once-only animation restarts from the given position without force.
  auto once = anim({4, 5, 6}, 10, false);
  once->play();
  step(once, 1);
  ASSERT_TRUE(once->finished);
  // Starting at the last position leaves nothing to play, so it is finished at once; starting at 1
  // below leaves one more frame and runs.
  once->play(false, 2);
  EXPECT_EQ(once->get_curFrame(), 2);
  EXPECT_TRUE(once->finished);
  once->play(false, 1);
  EXPECT_EQ(once->get_curFrame(), 1);
  EXPECT_FALSE(once->finished);
  EXPECT_FALSE(once->paused);

  a->restart();
  EXPECT_EQ(a->get_curFrame(), 0);
  EXPECT_FALSE(a->finished);
}

TEST_F(VxAnimationTest, StopAndPauseFreezeFrameAndTimer) {
  auto a = anim({4, 5, 6}, 10);
  a->play();
  step(a, 0.15);
  // Stopping keeps position 1 and the 0.05 already on the timer; it does not rewind.
  a->stop();
  EXPECT_TRUE(a->finished);
  EXPECT_TRUE(a->paused);
  EXPECT_EQ(a->get_curFrame(), 1);
  step(a, 1);
  EXPECT_EQ(a->get_curFrame(), 1);
  EXPECT_NEAR(a->_frameTimer, 0.05, 1e-12);

  a->play();  // looped: continues from where it stopped
  a->paused = true;
  step(a, 1);
  EXPECT_EQ(a->get_curFrame(), 1);
  a->paused = false;
  // 0.05 + 0.06 = 0.11 passes the delay, which 0.06 alone would not.
  step(a, 0.06);  // the kept 0.05 counts
  EXPECT_EQ(a->get_curFrame(), 2);
}

TEST_F(VxAnimationTest, ZeroFrameRateNeverSteps) {
  // A restart with no delay is finished at once and still shows its start frame.
  auto a = anim({3, 4}, 0);
  a->play(true, 1);
  EXPECT_TRUE(a->finished);
  EXPECT_EQ(a->get_curIndex(), 4);
  // With a delay of 0 the timer could never be worked off, so update must not step at all.
  step(a, 5);
  EXPECT_EQ(a->get_curIndex(), 4);
  auto once = anim({3, 4}, -2, false);
  // Once-only and not yet running, so play restarts it even without force, and a restart with no
  // delay is finished at once.
  once->play();
  EXPECT_TRUE(once->finished);
  EXPECT_EQ(once->get_curIndex(), 3);
  step(once, 5);
  EXPECT_EQ(once->get_curIndex(), 3);
  // A looped one continues rather than restarts, so it is not finished, but never steps.
  auto looped = anim({3, 4}, 0);
  looped->play();
  EXPECT_FALSE(looped->finished);
  step(looped, 5);
  EXPECT_EQ(looped->get_curIndex(), 3);
}

TEST_F(VxAnimationTest, PositionsOutsideTheListShowFrameZero) {
  auto a = anim({4, 5, 6}, 10);
  a->play();
  a->set_curFrame(5);  // looped: stored unbounded
  EXPECT_EQ(a->get_curFrame(), 5);
  EXPECT_EQ(a->get_curIndex(), 0);
  // Two delays pass, so 5 becomes 7. The wrap happens on leaving the last position, not by a
  // remainder, so a position already beyond it keeps growing and shows frame 0.
  step(a, 0.25);
  EXPECT_EQ(a->get_curFrame(), 7);
  EXPECT_EQ(a->get_curIndex(), 0);

  auto once = anim({4, 5, 6}, 10, false);
  // A once-only animation limits 9 to its last position, 2, and is finished by it.
  once->set_curFrame(9);
  EXPECT_TRUE(once->finished);
  EXPECT_EQ(once->get_curFrame(), 2);
  EXPECT_EQ(once->get_curIndex(), 6);

  // An empty list: play and step stay at frame 0 without reading past it.
  auto empty = anim({}, 10);
  empty->play(true, -1);
  step(empty, 0.35);
  EXPECT_EQ(empty->get_curIndex(), 0);
}

TEST_F(VxAnimationTest, CloneSharesTheFrameListAndStartsFresh) {
  auto a = anim({4, 5, 6}, 12, false);
  a->play();
  // Moves the original on, with time left on its timer, so that the copy's zeros cannot have come
  // from it.
  step(a, 0.1);
  auto other = make<VxAnimationController>(nullptr);
  auto copy = std::dynamic_pointer_cast<VxAnimation>(a->clone(other));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->parent.lock(), other);
  EXPECT_EQ(copy->name, "a");
  EXPECT_EQ(copy->get_frameRate(), 12);
  EXPECT_FALSE(copy->looped);
  EXPECT_EQ(copy->get_curFrame(), 0);
  EXPECT_TRUE(copy->finished);
  EXPECT_TRUE(copy->paused);
  EXPECT_EQ(copy->_frameTimer, 0);
  // Both hold the same array, so the copy now counts four frames.
  a->_frames->push_back(7);
  EXPECT_EQ(copy->get_numFrames(), 4);

  // Lets go of the original's hold on the list without emptying it, so the copy keeps its four
  // frames.
  a->destroy();
  EXPECT_FALSE(a->_frames);
  EXPECT_TRUE(a->name.empty());
  EXPECT_FALSE(a->parent.lock());
  EXPECT_EQ(copy->get_numFrames(), 4);
}

TEST_F(VxAnimationTest, MembersAreReachableByName) {
  auto a = anim({4, 5, 6}, 10);
  // The property goes through the setter, which works out the delay again: 1 / 4 = 0.25.
  runtime::setProperty(a, "frameRate", runtime::Dynamic(4));
  EXPECT_DOUBLE_EQ(a->delay, 0.25);
  runtime::callMethod(a, "play", {runtime::Dynamic(true), runtime::Dynamic(1)});
  EXPECT_EQ(runtime::getField(a, "curIndex").asInt(), 5);
  EXPECT_EQ(runtime::getField(a, "numFrames").asInt(), 3);
  EXPECT_EQ(runtime::getField(a, "name").asString(), "a");
}

// Pre-rotated copies: the angle picks the nearest copy, floored before the wrap.
TEST_F(VxAnimationTest, PrerotatedAnglesPickTheirFrames) {
  struct Case {
    double baked;
    double angle;
    int32_t frame;
  };
  // The angle is floored, wrapped into one turn, divided by the step and rounded. At step 45, 22.9
  // becomes 22, or 0.49 steps, and gives 0, while 23 is 0.51 and gives 1. 340 is 7.6 steps, which
  // rounds to 8 and wraps to 0.
  const Case cases[] = {
      {10, -90, 27}, {10, 355, 0},   {10, 4.9, 0},   {10, 5, 1},    {10, -0.5, 0}, {45, 22.4, 0},
      {45, 22.9, 0}, {45, 23, 1},    {45, 337.5, 7}, {45, 340, 0},  {45, -45, 7},  {45, 720 + 90, 2},
  };
  for (const Case& c : cases) {
    auto p = make<VxPrerotatedAnimation>(owner, c.baked);
    // Starts from an index no case expects, so that a result of 0 must have been set by the angle.
    p->set_curIndex(-1);
    p->set_angle(c.angle);
    EXPECT_EQ(p->get_curIndex(), c.frame) << c.baked << " " << c.angle;
    // The angle is kept as given, neither floored nor wrapped.
    EXPECT_EQ(p->get_angle(), c.angle);
  }
  EXPECT_EQ(make<VxPrerotatedAnimation>(owner, 45)->rotations, 8);
  EXPECT_EQ(make<VxPrerotatedAnimation>(owner, 10)->rotations, 36);
  // 360 / 7 is about 51.4, and only whole copies count.
  EXPECT_EQ(make<VxPrerotatedAnimation>(owner, 7)->rotations, 51);
  EXPECT_EQ(make<VxPrerotatedAnimation>(owner, 7)->name, "prerotated_animation");
}

TEST_F(VxAnimationTest, PrerotatedWithoutAStepStoresTheAngleOnly) {
  // None of these gives a usable copy: zero and negative steps are ruled out, and 360 / 1000 is
  // less than one. The index set beforehand must stay.
  for (double baked : {0.0, -10.0, 1000.0}) {
    auto p = make<VxPrerotatedAnimation>(owner, baked);
    p->set_curIndex(3);
    EXPECT_EQ(p->set_angle(90), 90);
    EXPECT_EQ(p->get_angle(), 90);
    EXPECT_EQ(p->get_curIndex(), 3) << baked;
  }
  // Non-finite angles give some frame in range and return at once.
  auto p = make<VxPrerotatedAnimation>(owner, 45);
  // Neither value can be wrapped into a turn, and converting either to an integer is undefined in
  // C++, so only the range is checked, not a particular frame.
  for (double angle : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    p->set_angle(angle);
    EXPECT_GE(p->get_curIndex(), 0);
    EXPECT_LT(p->get_curIndex(), 8);
  }
}

}  // namespace
