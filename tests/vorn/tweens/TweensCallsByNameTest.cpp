// The tweens called by name with and without the arguments their C++
// signatures give defaults, and made by name with their options record.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"
#include "vorn/tweens/TweenFixture.h"
#include "vorn/math/VxPoint.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/tweens/misc/AngleTween.h"
#include "vorn/tweens/misc/NumTween.h"
#include "vorn/tweens/motion/LinearPath.h"
#include "vorn/tweens/motion/QuadPath.h"

namespace tweens_calls_by_name {

using bynametest::callStatic;
using bynametest::classNamed;
using runtime::callMethod;
using runtime::Dynamic;
using runtime::getField;
using vorn::tweens::VxTween;

class TweensCallsByNameTest : public TweenFixture<> {};

constexpr const char* kTween = "vorn.tweens.VxTween";

// Each case holds its call as a lambda, so nothing runs until the loop at the end. Results are
// compared as text through toString, which lets one table cover durations and delays alike.
TEST_F(TweensCallsByNameTest, ArgumentsLeftOutTakeTheHeadersDefaults) {
  struct Case {
    const char* call;
    std::function<Dynamic()> act;
    std::string expected;
  };
  // The duration is read through reflection because the calls return different tween classes, and
  // this works for whichever one comes back.
  const auto durationOf = [](const Dynamic& tween) { return getField(tween.asObject(), "duration"); };
  const Case cases[] = {
      {"num(0, 10)", [&] { return durationOf(callStatic(kTween, "num", {0, 10})); }, "1"},
      {"num(0, 10, 2)", [&] { return durationOf(callStatic(kTween, "num", {0, 10, 2})); }, "2"},
      {"color(null)", [&] { return durationOf(callStatic(kTween, "color", {Dynamic()})); }, "1"},
      {"angle(null, 0, 90, 3)", [&] { return durationOf(callStatic(kTween, "angle", {Dynamic(), 0, 90, 3})); }, "3"},
      // Without useDuration the fifth argument is a speed.
      {"linearMotion(null, 0, 0, 10, 0)",
       [&] { return durationOf(callStatic(kTween, "linearMotion", {Dynamic(), 0, 0, 10, 0})); }, "1"},
      {"linearMotion(null, 0, 0, 10, 0, 20, false)",
       [&] { return durationOf(callStatic(kTween, "linearMotion", {Dynamic(), 0, 0, 10, 0, 20, false})); }, "0.5"},
      {"linearPath(null, [a, b], 5, false)",
       [&] {
         // The two points lie 10 apart and the third argument is a speed here, because useDuration
         // is false: 10 / 5 gives the expected 2.
         auto points = runtime::newArray({Dynamic(vorn::math::VxPoint::get(0, 0)),
                                          Dynamic(vorn::math::VxPoint::get(0, 10))});
         return durationOf(callStatic(kTween, "linearPath", {Dynamic(), Dynamic(points), 5, false}));
       },
       "2"},
      {"tween.setDelays() clears both",
       [] {
         // The tween starts with a delay of 0.25 so that the expected 0 can only come from the
         // call overwriting it with its default.
         auto tween = VxTween::num(0, 1, 1, record({{"startDelay", 0.25}}));
         callMethod(tween, "setDelays", {});
         return Dynamic(tween->get_startDelay());
       },
       "0"},
      {"tween.setDelays(0.5)",
       [] {
         auto tween = VxTween::num(0, 1);
         callMethod(tween, "setDelays", {0.5});
         return Dynamic(tween->get_startDelay());
       },
       "0.5"},
      {"path.setMotion() after two points",
       [] {
         // The points are 5 apart (a 3-4-5 triangle), yet the expected duration is 1, so the
         // default is a time and does not depend on the length of the path.
         auto path = runtime::make<vorn::tweens::motion::LinearPath>();
         callMethod(path, "addPoint", {0, 0});
         callMethod(path, "addPoint", {3, 4});
         callMethod(path, "setMotion", {});
         return Dynamic(path->duration);
       },
       "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.act().toString(), c.expected) << c.call;
}

// Each class is constructed three ways: without an argument, with a record, and with a number.
// LOOPING differs from the one-shot default, so the second check fails if the record is ignored.
TEST_F(TweensCallsByNameTest, EveryTweenIsMadeByNameWithItsOptions) {
  for (const char* name :
       {"vorn.tweens.misc.VarTween", "vorn.tweens.misc.NumTween", "vorn.tweens.misc.AngleTween",
        "vorn.tweens.misc.ColorTween", "vorn.tweens.motion.LinearMotion", "vorn.tweens.motion.CircularMotion",
        "vorn.tweens.motion.QuadMotion", "vorn.tweens.motion.CubicMotion", "vorn.tweens.motion.LinearPath",
        "vorn.tweens.motion.QuadPath"}) {
    // The name is looked up at run time, so a class missing from the registry fails here even
    // though the C++ type compiles.
    const runtime::ClassInfo& cls = classNamed(name);
    EXPECT_EQ(getField(cls.createInstance({}), "type").asInt(), VxTween::ONESHOT) << name;
    auto made = cls.createInstance({Dynamic(record({{"type", VxTween::LOOPING}}))});
    EXPECT_EQ(getField(made, "type").asInt(), VxTween::LOOPING) << name;
    // The options argument must be a record; a plain number raises an error and is not treated as
    // missing options.
    EXPECT_THROW(cls.createInstance({Dynamic(3)}), runtime::Error) << name;
  }
}

TEST_F(TweensCallsByNameTest, AnObjectTheCallUsesMustBeGiven) {
  auto path = runtime::make<vorn::tweens::motion::QuadPath>();
  // Only the first of the two points is passed. A left-out object has no usable default, unlike
  // the numbers above, so the call raises an error.
  EXPECT_THROW(callMethod(path, "getCurveLength", {Dynamic(vorn::math::VxPoint::get())}), runtime::Error);
  // A tween of another class is refused by the typed add.
  EXPECT_THROW(callMethod(manager, "add_vorn_tweens_misc_NumTween", {Dynamic(VxTween::angle(nullptr, 0, 1))}),
               runtime::Error);
}

}  // namespace tweens_calls_by_name
