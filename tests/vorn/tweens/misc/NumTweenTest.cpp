/*
 * Drives number tweens with fixed steps and checks the values, the calls to the function and a
 * cancel made from inside it.
 */
#include "vorn/tweens/misc/NumTween.h"

#include <vector>

#include "../TweenFixture.h"

using runtime::Ref;
using vorn::tweens::VxTween;
using vorn::tweens::misc::NumTween;

namespace {

class NumTweenTest : public TweenFixture<> {};

TEST_F(NumTweenTest, TheFunctionReceivesEveryStepsValueAndExactlyTheEndValueLast) {
  std::vector<double> got;
  auto tween = VxTween::num(10, 0, 2, nullptr, [&](double v) { got.push_back(v); });
  EXPECT_EQ(tween->value, 10);
  for (int i = 0; i < 8; ++i) step(0.25);
  // Each step is an eighth of the 2 s run, so the value falls by 10 / 8 = 1.25.
  EXPECT_EQ(got, (std::vector<double>{8.75, 7.5, 6.25, 5, 3.75, 2.5, 1.25, 0}));
  EXPECT_EQ(tween->value, 0);
  step(0.25);
  EXPECT_EQ(got.size(), 8u);  // a one-shot is gone after its end
}

TEST_F(NumTweenTest, WithoutAFunctionOnlyTheValueMovesAndAFunctionMayCancelItsTween) {
  auto quiet = VxTween::num(0, 4, 1);
  step(0.25);
  EXPECT_EQ(quiet->value, 1);

  Ref<NumTween> self;
  int calls = 0;
  // Captured by reference, because self is assigned after num has returned.
  self = VxTween::num(0, 1, 1, nullptr, [&](double) {
    ++calls;
    self->cancel();  // drops the very function that is running
  });
  step(0.25);
  step(0.25);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(self->_tweenFunction);
  EXPECT_EQ(self->executions, 0);
}

}  // namespace
