// The math types' members called by name with and without the arguments
// their C++ signatures give defaults: a left-out argument takes the header's
// default, a left-out one without a default reads as null does (0).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"
#include "support/EngineTest.h"
#include "vorn/math/VxAngle.h"
#include "vorn/math/VxMath.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRandom.h"
#include "vorn/math/VxRect.h"
#include "vorn/math/VxVelocity.h"

namespace {

using bynametest::callStatic;
using bynametest::classNamed;
using runtime::Dynamic;
using runtime::Ref;
using vorn::math::VxPoint;
using vorn::math::VxRect;

class MathCallsByNameTest : public EngineTest {};

// Results are compared in printed form, so one table can hold numbers, booleans, points and rects.
// The number type does not show this way: lerp(2, 4, 0.5) is expected as 3, whether it came back
// as an integer or a float.
std::string text(const Dynamic& v) { return v.toString(); }

// Each row runs one call through reflection and compares its printed result. Neighbouring rows
// often differ by a single argument, so a default shows up as the difference: maxAdd(5, -10, 8)
// sums to -5 and stops at the default minimum 0, while a given minimum of -2 stops it at -2.
TEST_F(MathCallsByNameTest, ArgumentsLeftOutTakeTheHeadersDefaults) {
  struct Case {
    // A label for the failure message, written by hand. It is not parsed, so it has to be kept in
    // step with the call in act.
    const char* call;
    // Wrapped in a function so that the call runs in the loop at the end and not while the table
    // is being built.
    std::function<Dynamic()> act;
    std::string expected;
  };
  // The two equal rows without a tolerance enclose its default: a difference of 0.000001 passes
  // and one of 0.01 does not. In bound, null means no limit on that side, so bound(5, null, 3)
  // gives 3. The VxRandom rows use ranges and chances with a single possible result, such as
  // int(3, 3), which keeps the test repeatable.
  const Case cases[] = {
      // VxMath: statics with and without their defaults.
      {"equal(1, 1.000001)", [] { return callStatic("vorn.math.VxMath", "equal", {1, 1.000001}); }, "true"},
      {"equal(1, 1.01, 0.1)", [] { return callStatic("vorn.math.VxMath", "equal", {1, 1.01, 0.1}); }, "true"},
      {"equal(1, 1.01)", [] { return callStatic("vorn.math.VxMath", "equal", {1, 1.01}); }, "false"},
      {"maxAdd(5, 10, 8)", [] { return callStatic("vorn.math.VxMath", "maxAdd", {5, 10, 8}); }, "8"},
      {"maxAdd(5, -10, 8)", [] { return callStatic("vorn.math.VxMath", "maxAdd", {5, -10, 8}); }, "0"},
      {"maxAdd(5, -10, 8, -2)", [] { return callStatic("vorn.math.VxMath", "maxAdd", {5, -10, 8, -2}); }, "-2"},
      {"bound(5)", [] { return callStatic("vorn.math.VxMath", "bound", {5}); }, "5"},
      {"bound(5, null, 3)", [] { return callStatic("vorn.math.VxMath", "bound", {5, nullptr, 3}); }, "3"},
      {"bound(1, 2)", [] { return callStatic("vorn.math.VxMath", "bound", {1, 2}); }, "2"},
      // No default: a left-out number is 0.
      {"lerp(2, 4)", [] { return callStatic("vorn.math.VxMath", "lerp", {2, 4}); }, "2"},
      {"lerp(2, 4, 0.5)", [] { return callStatic("vorn.math.VxMath", "lerp", {2, 4, 0.5}); }, "3"},
      // Arguments past the last parameter are ignored.
      {"signOf(-3, 9)", [] { return callStatic("vorn.math.VxMath", "signOf", {-3, 9}); }, "-1"},
      // VxPoint and VxRect: statics and methods.
      {"VxPoint.get()", [] { return callStatic("vorn.math.VxPoint", "get", {}); }, "(x: 0 | y: 0)"},
      {"VxPoint.get(3)", [] { return callStatic("vorn.math.VxPoint", "get", {3}); }, "(x: 3 | y: 0)"},
      {"VxPoint.get(3, 4)", [] { return callStatic("vorn.math.VxPoint", "get", {3, 4}); }, "(x: 3 | y: 4)"},
      {"point.add(2)", [] { return runtime::callMethod(VxPoint::get(1, 1), "add", {2}); }, "(x: 3 | y: 1)"},
      {"point.add()", [] { return runtime::callMethod(VxPoint::get(1, 1), "add", {}); }, "(x: 1 | y: 1)"},
      {"point.subtract(1, 2)", [] { return runtime::callMethod(VxPoint::get(1, 1), "subtract", {1, 2}); },
       "(x: 0 | y: -1)"},
      {"point.set(7)", [] { return runtime::callMethod(VxPoint::get(1, 1), "set", {7}); }, "(x: 7 | y: 0)"},
      {"point.copyTo()", [] { return runtime::callMethod(VxPoint::get(5, 6), "copyTo", {}); }, "(x: 5 | y: 6)"},
      {"VxRect.get(1, 2)", [] { return callStatic("vorn.math.VxRect", "get", {1, 2}); },
       "(x: 1 | y: 2 | w: 0 | h: 0)"},
      {"rect.set(1, 2, 3)", [] { return runtime::callMethod(VxRect::get(), "set", {1, 2, 3}); },
       "(x: 1 | y: 2 | w: 3 | h: 0)"},
      {"rect.setSize(4)", [] { return runtime::callMethod(VxRect::get(1, 1, 9, 9), "setSize", {4}); },
       "(x: 1 | y: 1 | w: 4 | h: 0)"},
      // VxAngle: a point argument left out is made.
      {"getPolarCoords(0, 2)", [] { return callStatic("vorn.math.VxAngle", "getPolarCoords", {0, 2}); },
       "(x: 2 | y: 90)"},
      {"getPolarCoords(0, 2, point)",
       [] {
         // Held here so that the returned point can be compared with it. The row yields true when
         // the call hands back the caller's own point instead of a new one; the coordinates are
         // not looked at.
         const Ref<VxPoint> given = VxPoint::get(9, 9);
         const Dynamic out = callStatic("vorn.math.VxAngle", "getPolarCoords", {0, 2, given});
         return Dynamic(out.as<VxPoint>() == given);
       },
       "true"},
      // VxVelocity: a left-out maximum is 0, no limit.
      {"computeVelocity(1, 0, 0)", [] { return callStatic("vorn.math.VxVelocity", "computeVelocity", {1, 0, 0}); },
       "1"},
      // VxRandom: defaults of the ranges.
      {"int(3, 3)", [] { return callStatic("vorn.math.VxRandom", "int", {3, 3}); }, "3"},
      {"float(2, 2)", [] { return callStatic("vorn.math.VxRandom", "float", {2, 2}); }, "2"},
      {"chanceRoll(100)", [] { return callStatic("vorn.math.VxRandom", "chanceRoll", {100}); }, "true"},
      {"chanceRoll(0)", [] { return callStatic("vorn.math.VxRandom", "chanceRoll", {0}); }, "false"},
      {"sign(100)", [] { return callStatic("vorn.math.VxRandom", "sign", {100}); }, "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(text(c.act()), c.expected) << c.call;
}

// Creation by name fills left-out trailing arguments as the static calls do, but it is stricter
// about surplus ones: signOf(-3, 9) above ignores the 9, while a third argument to the point's
// constructor throws.
TEST_F(MathCallsByNameTest, ConstructorsTakeTheirArgumentsWithTheHeadersDefaults) {
  const runtime::ClassInfo& point = classNamed("vorn.math.VxPoint");
  EXPECT_EQ(text(Dynamic(point.createInstance())), "(x: 0 | y: 0)");
  EXPECT_EQ(text(Dynamic(point.createInstance({4}))), "(x: 4 | y: 0)");
  EXPECT_EQ(text(Dynamic(point.createInstance({4, 5}))), "(x: 4 | y: 5)");
  EXPECT_EQ(text(Dynamic(classNamed("vorn.math.VxRect").createInstance({1, 2, 3}))), "(x: 1 | y: 2 | w: 3 | h: 0)");
  // More arguments than the constructor takes are refused.
  EXPECT_THROW(point.createInstance({1, 2, 3}), runtime::Error);
}

// The required count covers the parameters without a default and params covers them all, so equal,
// whose tolerance may be left out, has 2 and 3.
TEST_F(MathCallsByNameTest, TheArityOfEachRegisteredCallIsTheHeaders) {
  const runtime::ClassInfo& math = classNamed("vorn.math.VxMath");
  EXPECT_EQ(math.find("equal")->arity.required, 2);
  EXPECT_EQ(math.find("equal")->arity.params, 3);
  // The required count describes the signature and does not limit calls by name: lerp(2, 4) above
  // passes two arguments and still gets an answer.
  EXPECT_EQ(math.find("lerp")->arity.required, 3);
  EXPECT_EQ(classNamed("vorn.math.VxPoint").find("get")->arity.required, 0);
  EXPECT_EQ(classNamed("vorn.math.VxPoint").constructorArity().params, 2);
}

// A left-out number can be read as 0, but an object has no such neutral value, so leaving it out
// and passing null both raise runtime::Error. The point of getPolarCoords is different: it is
// optional and gets made.
TEST_F(MathCallsByNameTest, AnObjectTheCallUsesMustBeGiven) {
  EXPECT_THROW(runtime::callMethod(VxPoint::get(), "addPoint", {}), runtime::Error);
  EXPECT_THROW(runtime::callMethod(VxPoint::get(), "addPoint", {nullptr}), runtime::Error);
  EXPECT_THROW(runtime::callMethod(VxRect::get(), "copyFrom", {}), runtime::Error);
  // Of another class: refused, not read as null.
  EXPECT_THROW(runtime::callMethod(VxPoint::get(), "addPoint", {Dynamic(VxRect::get())}), runtime::Error);
}

}  // namespace
