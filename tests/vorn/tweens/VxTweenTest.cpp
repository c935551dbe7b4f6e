/*
 * Tests the life of a single tween: its options, delays, direction, ease, ending and cancelling.
 * Most tests make a tween through a factory, which registers it with the published manager, and
 * then drive it with fixed engine steps while callbacks record values or step numbers. The clock
 * counts the delay as well as the run, so a run ends when it reaches duration plus delay, with the
 * start delay used for the first run and the loop delay for later ones. Number tweens stand for
 * the rest because their value shows the progress directly.
 */
#include "vorn/tweens/VxTween.h"

#include <string>
#include <utility>
#include <vector>

#include "TweenFixture.h"
#include "runtime/Error.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/tweens/VxEase.h"
#include "vorn/tweens/misc/NumTween.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Record;
using runtime::Ref;
using vorn::tweens::VxEase;
using vorn::tweens::VxTween;
using vorn::tweens::misc::NumTween;

namespace {

// Taking the parameter as VxTween::Complete turns a plain lambda into the typed callback before it
// is wrapped for a record.
Dynamic completeValue(VxTween::Complete complete) { return runtime::functionValue(complete); }
// The wrapped value keeps the typed ease inside, which is what lets a tween take the C++ function
// back out of its options.
Dynamic easeValue(double (*ease)(double)) { return runtime::functionValue(VxTween::EaseFunction(ease)); }

class VxTweenTest : public TweenFixture<> {
 protected:
  // Compares references, so it tells whether this very object is in the manager's list.
  bool listed(const Ref<VxTween>& tween) const {
    for (const auto& t : manager->_tweens)
      if (t == tween) return true;
    return false;
  }
};

TEST_F(VxTweenTest, OptionsAreResolvedAndATypelessRecordGetsOneShotWrittenIn) {
  auto plain = make<NumTween>();
  EXPECT_EQ(plain->get_type(), VxTween::ONESHOT);
  EXPECT_FALSE(plain->complete);
  EXPECT_FALSE(plain->ease);
  EXPECT_EQ(plain->get_startDelay(), 0);
  EXPECT_EQ(plain->get_loopDelay(), 0);
  EXPECT_FALSE(plain->active);
  EXPECT_EQ(plain->executions, 0);

  // The record is used for two tweens: the first writes the type into it, and the second then
  // reads that written value. Callers who share a record therefore see it change.
  auto shared = record({{"startDelay", Dynamic(0.5)}});
  make<NumTween>(shared);
  EXPECT_EQ(shared->get("type").asInt(), VxTween::ONESHOT);
  EXPECT_EQ(make<NumTween>(shared)->get_type(), VxTween::ONESHOT);

  int completions = 0;
  auto full = make<NumTween>(record({{"type", Dynamic(2.9)},  // converted to an integer
                                      {"complete", completeValue([&](const Ref<VxTween>&) { ++completions; })},
                                      {"ease", easeValue(&VxEase::quadIn)},
                                      {"startDelay", Dynamic(-1.5)},
                                      {"loopDelay", Dynamic(0.25)}}));
  EXPECT_EQ(full->get_type(), VxTween::LOOPING);
  EXPECT_EQ(full->get_startDelay(), 1.5);  // negative delays are stored as their absolute values
  EXPECT_EQ(full->get_loopDelay(), 0.25);
  EXPECT_TRUE(full->ease == VxTween::EaseFunction(&VxEase::quadIn));  // the ease itself, called directly
  // Called by hand to show that the stored callback works without running the tween.
  full->complete(full);
  EXPECT_EQ(completions, 1);
}

// The value 16 is the backward bit. Alone it names no way of ending, so the persisting bit is
// added (16 becomes 17), and 0 becomes the one-shot 8. Other values are kept as given, even the
// combination 3.
TEST_F(VxTweenTest, SetTypeMapsZeroAndBackwardAloneAndSetsTheDirection) {
  struct Case {
    int32_t in, stored;
    bool backward;
  };
  auto tween = make<NumTween>();
  for (const Case& c : {Case{0, 8, false}, Case{16, 17, true}, Case{18, 18, true}, Case{2, 2, false},
                        Case{3, 3, false}, Case{20, 20, true}}) {
    EXPECT_EQ(tween->set_type(c.in), c.stored) << c.in;
    EXPECT_EQ(tween->get_type(), c.stored) << c.in;
    EXPECT_EQ(tween->backward, c.backward) << c.in;
  }
}

TEST_F(VxTweenTest, ALoopingTweenWithDelaysCompletesOnTheRightStepsAndDropsTimeBeyondAnEnd) {
  // Start delay 1, loop delay 0.5, duration 2, steps of 0.4 s: the first run
  // ends when the clock reaches 3 (step 8), every later one when its clock,
  // restarted at 0, reaches 2.5 (7 steps later). Carried time would end the
  // second run at step 14.
  std::vector<std::pair<int, int32_t>> completions;  // step, executions seen by the callback
  std::vector<double> values;
  // Declared outside the loop because the callback captures it by reference to note the step in
  // which it ran.
  int stepNumber = 0;
  auto tween = VxTween::num(
      0, 1, 2,
      record({{"type", Dynamic(VxTween::LOOPING)},
               {"startDelay", Dynamic(1.0)},
               {"loopDelay", Dynamic(0.5)},
               {"complete", completeValue([&](const Ref<VxTween>& t) { completions.push_back({stepNumber, t->executions}); })}}),
      [&](double v) { values.push_back(v); });
  // Step 8 brings the clock to 3.2, and the 0.2 beyond the end is dropped. The next run then
  // reaches 2.4 after six steps, short of 2.5, and 2.8 after seven, which is step 15.
  for (stepNumber = 1; stepNumber <= 30; ++stepNumber) step(0.4);

  // The count is raised before the callback, so the first completion already sees 1.
  EXPECT_EQ(completions, (std::vector<std::pair<int, int32_t>>{{8, 1}, {15, 2}, {22, 3}, {29, 4}}));
  EXPECT_EQ(tween->executions, 4);
  EXPECT_TRUE(tween->active);
  EXPECT_TRUE(listed(tween));
  ASSERT_EQ(values.size(), 30u);
  // The start value is held during the delays; runs end exactly at the end value.
  EXPECT_EQ(values[1], 0);            // clock 0.8 < 1
  EXPECT_NEAR(values[2], 0.1, 1e-12); // clock 1.2
  EXPECT_EQ(values[7], 1);            // step 8 ends the run
  EXPECT_EQ(values[8], 0);            // clock 0.4 of the second run, inside the loop delay
  // The second run uses the loop delay: (0.8 - 0.5) / 2 = 0.15.
  EXPECT_NEAR(values[9], 0.15, 1e-12);
  EXPECT_EQ(values[14], 1);
}

// A backward run gives 1 - ease(t), not ease(1 - t): with quadIn the first quarter gives 1 -
// 0.0625 = 0.9375. A delay of 0.5 covers two steps of 0.25, and the scale stays at the end just
// reached.
TEST_F(VxTweenTest, APingPongRunsForwardThenBackwardAndHoldsItsEndDuringTheLoopDelay) {
  std::vector<int> ends;
  int stepNumber = 0;
  auto tween = VxTween::num(0, 1, 1,
                            record({{"type", Dynamic(VxTween::PINGPONG)},
                                     {"loopDelay", Dynamic(0.5)},
                                     {"ease", easeValue(&VxEase::quadIn)},
                                     {"complete", completeValue([&](const Ref<VxTween>&) { ends.push_back(stepNumber); })}}));
  std::vector<double> scales;
  for (stepNumber = 1; stepNumber <= 13; ++stepNumber) {
    step(0.25);
    scales.push_back(tween->scale);
  }
  EXPECT_EQ(scales, (std::vector<double>{0.0625, 0.25, 0.5625, 1,  // forward
                                         1, 1,                     // waiting after a forward run
                                         0.9375, 0.75, 0.4375, 0,  // backward
                                         0, 0,                     // waiting after a backward run
                                         0.0625}));
  // The first run takes four steps. The second takes six, two of them waiting, and ends at step
  // 10.
  EXPECT_EQ(ends, (std::vector<int>{4, 10}));
  EXPECT_FALSE(tween->backward);

  // The third run ends at step 16, so step 17 is the first of a backward run.
  steps(4, 0.25);  // into the next backward run
  EXPECT_TRUE(tween->backward);
  tween->set_type(VxTween::PINGPONG);  // setting the type resets the direction
  EXPECT_FALSE(tween->backward);
}

TEST_F(VxTweenTest, APersistingTweenStaysListedAndStartRunsItAgainAfterTheLoopDelay) {
  int completions = 0;
  std::vector<double> values;
  auto tween = VxTween::num(0, 10, 1,
                            record({{"type", Dynamic(VxTween::PERSIST)},
                                     {"startDelay", Dynamic(0.25)},
                                     {"loopDelay", Dynamic(0.5)},
                                     {"complete", completeValue([&](const Ref<VxTween>&) { ++completions; })}}),
                            [&](double v) { values.push_back(v); });
  // The start delay is taken off the clock first: (0.5 - 0.25) * 10 = 2.5. At 1.5 the clock is
  // past 1.25 and is set back to exactly that.
  steps(3, 0.5);  // 0.5: 2.5, 1.0: 7.5, 1.5: ends
  EXPECT_EQ(values, (std::vector<double>{2.5, 7.5, 10}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween->active);
  EXPECT_TRUE(tween->finished);
  EXPECT_EQ(tween->_secondsSinceStart, 1.25);  // duration + start delay
  EXPECT_TRUE(listed(tween));
  steps(2, 0.5);
  EXPECT_EQ(values.size(), 3u);  // inactive: not updated

  // A restart sets the clock to 0 but keeps the execution count, and that count selects the loop
  // delay. The value is therefore held at 0 through the first 0.5 seconds.
  EXPECT_EQ(tween->start(), tween);
  steps(3, 0.5);  // the loop delay now, not the start delay
  EXPECT_EQ(values, (std::vector<double>{2.5, 7.5, 10, 0, 5, 10}));
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(tween->executions, 2);
}

TEST_F(VxTweenTest, BackwardTypesPlayFromTheEndToTheStart) {
  std::vector<double> once, looped;
  // With BACKWARD alone the tween persists, so it plays 5 and 0 and then goes inactive while still
  // listed.
  auto persist = VxTween::num(0, 10, 1, record({{"type", Dynamic(VxTween::BACKWARD)}}),
                              [&](double v) { once.push_back(v); });
  // Combined with LOOPING it starts each run again from the end value, keeping its direction,
  // unlike a ping-pong.
  auto loops = VxTween::num(0, 10, 1, record({{"type", Dynamic(VxTween::LOOPING | VxTween::BACKWARD)}}),
                            [&](double v) { looped.push_back(v); });
  steps(4, 0.5);
  EXPECT_EQ(persist->get_type(), VxTween::PERSIST | VxTween::BACKWARD);
  EXPECT_EQ(once, (std::vector<double>{5, 0}));  // then it persists, inactive
  EXPECT_FALSE(persist->active);
  EXPECT_TRUE(listed(persist));
  EXPECT_EQ(looped, (std::vector<double>{5, 0, 5, 0}));
  EXPECT_TRUE(loops->backward);
}

TEST_F(VxTweenTest, AnOvershootingEaseLeavesZeroToOneButARunEndsExactlyAtOne) {
  std::vector<double> scales;
  // backIn dips below 0 at first, about -0.064 at a quarter and -0.088 at half, and the scale is
  // not clamped to 0..1.
  auto tween = VxTween::num(0, 1, 1, record({{"ease", easeValue(&VxEase::backIn)}}));
  for (int i = 0; i < 4; ++i) {
    step(0.25);
    scales.push_back(tween->scale);
  }
  EXPECT_LT(scales[0], 0);
  EXPECT_LT(scales[1], 0);
  EXPECT_EQ(VxEase::backIn(1), 0.9999999999999998);  // the ease itself misses 1 there
  // The final scale is set to 1 and does not come from the ease, so the end value is hit exactly
  // whatever the ease returns there.
  EXPECT_EQ(scales[3], 1);
  EXPECT_FALSE(listed(tween));  // a one-shot, removed at its end

  auto elastic = VxTween::num(0, 1, 1, record({{"ease", easeValue(&VxEase::elasticOut)}}));
  step(0.25);
  EXPECT_EQ(elastic->scale, 1.125);
}

TEST_F(VxTweenTest, AZeroDurationTweenNeverRuns) {
  int calls = 0;
  // The tween is made and listed but does not become active. Code waiting for its completion
  // callback would wait forever, and it remains in the list.
  auto tween = VxTween::num(0, 10, 0, record({{"complete", completeValue([&](const Ref<VxTween>&) { ++calls; })}}),
                            [&](double) { ++calls; });
  steps(5, 0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(tween->active);
  EXPECT_EQ(tween->executions, 0);
  EXPECT_TRUE(listed(tween));
}

TEST_F(VxTweenTest, AnotherTypeValueEndsARunAgainAtEveryLaterStep) {
  int completions = 0;
  // Type 3 matches none of the endings, so the tween is neither removed, stopped nor restarted.
  // Its clock reaches 1 at step 2, and steps 2, 3 and 4 each complete it.
  auto tween = VxTween::num(0, 1, 1,
                            record({{"type", Dynamic(3)},
                                     {"complete", completeValue([&](const Ref<VxTween>&) { ++completions; })}}));
  steps(4, 0.5);
  EXPECT_EQ(completions, 3);
  EXPECT_TRUE(tween->active);
  EXPECT_TRUE(tween->finished);
}

TEST_F(VxTweenTest, CancelStopsWithoutTheCallbackAndDestroysTheTween) {
  int calls = 0;
  auto tween = VxTween::num(0, 1, 1, record({{"complete", completeValue([&](const Ref<VxTween>&) { ++calls; })},
                                              {"ease", easeValue(&VxEase::quadIn)}}),
                            [](double) {});
  step(0.25);
  // Cancelling both removes and destroys: the callbacks are released along with it, so functions
  // that captured other objects no longer hold them through this tween.
  tween->cancel();
  EXPECT_FALSE(tween->active);
  EXPECT_TRUE(tween->finished);
  EXPECT_FALSE(listed(tween));
  EXPECT_FALSE(tween->complete);
  EXPECT_FALSE(tween->ease);
  EXPECT_FALSE(tween->_tweenFunction);
  steps(4, 0.25);
  EXPECT_EQ(calls, 0);
}

TEST_F(VxTweenTest, DelaySettersAndPercentKeepTheProgressOfTheRun) {
  auto tween = VxTween::num(0, 1, 2);
  step(0.5);
  EXPECT_EQ(tween->get_percent(), 0.25);
  // A longer start delay during the first run moves the clock on by the difference.
  EXPECT_EQ(tween->set_startDelay(-1), 1);
  EXPECT_EQ(tween->_secondsSinceStart, 1.5);
  EXPECT_EQ(tween->get_percent(), 0.25);
  // The loop delay touches the clock only once a run has completed.
  EXPECT_EQ(tween->set_loopDelay(3), 3);
  // No value counts as 0. No run has completed yet, so the clock stays at 1.5.
  EXPECT_EQ(tween->set_loopDelay(std::nullopt), 0);
  EXPECT_EQ(tween->_secondsSinceStart, 1.5);

  EXPECT_EQ(tween->set_percent(0.5), 0.5);
  EXPECT_EQ(tween->_secondsSinceStart, 2);  // duration × 0.5 + the run's delay
  tween->setDelays();
  EXPECT_EQ(tween->get_startDelay(), 0);
  EXPECT_EQ(tween->get_loopDelay(), 0);
}

TEST_F(VxTweenTest, WithoutAManagerFactoriesAndCancelRaiseAnError) {
  // SetUp publishes a manager again for each test that uses this fixture, so the null does not
  // carry over to the next one.
  VxTween::manager = nullptr;
  EXPECT_THROW(VxTween::num(0, 1), runtime::Error);
  // Making a tween directly and giving it a run need no manager; only cancelling looks for one.
  auto tween = make<NumTween>();
  tween->tween(0, 1, 1);
  EXPECT_THROW(tween->cancel(), runtime::Error);
}

TEST_F(VxTweenTest, ByNameFactoriesDefaultTheirArgumentsAndSettersAreUsed) {
  const runtime::ClassInfo& cls = VxTween::staticClass();
  std::vector<double> values;
  auto recorder = make<runtime::Function>([&](const runtime::DynArray& a) {
    values.push_back(a[0].asFloat());
    return Dynamic();
  });
  // from 0 (none), to 4, duration missing: 1 second.
  auto tween = cls.callStatic("num", {Dynamic(), Dynamic(4), Dynamic(), Dynamic(), Dynamic(recorder)}).as<NumTween>();
  ASSERT_TRUE(tween);
  EXPECT_EQ(tween->duration, 1);
  steps(2, 0.5);
  EXPECT_EQ(values, (std::vector<double>{2, 4}));

  auto other = cls.callStatic("num", {Dynamic(0), Dynamic(1), Dynamic(2)}).as<NumTween>();
  // The stored type is then ONESHOT and not 0, which shows that a write by name goes through the
  // setter instead of into a bare field.
  runtime::setField(other, "type", Dynamic(0));
  EXPECT_EQ(other->get_type(), VxTween::ONESHOT);
  runtime::setField(other, "percent", Dynamic(0.5));
  EXPECT_EQ(other->_secondsSinceStart, 1);
  runtime::setField(other, "startDelay", Dynamic(-0.5));
  EXPECT_EQ(runtime::getField(other, "startDelay").asFloat(), 0.5);
  // A dynamic completion callback is called with the tween.
  Ref<VxTween> seen;
  runtime::setField(other, "complete", Dynamic(make<runtime::Function>([&](const runtime::DynArray& a) {
                      seen = a[0].as<VxTween>();
                      return Dynamic();
                    })));
  // The clock stood at 1 and the new start delay moved it to 1.5, so of 2.5 seconds one is left:
  // the run ends within these steps.
  steps(4, 0.5);
  EXPECT_EQ(seen, other);
  EXPECT_EQ(cls.getStatic("PINGPONG").asInt(), 4);
}

}  // namespace
