/*
 * Checks the easing functions against a table of expected results, first by direct C++ calls and
 * then through the reflected class. The table test walks every row at the same five points and
 * compares bit patterns, so a change in the order of arithmetic inside an ease can fail it. The
 * other tests cover input outside 0 to 1, curve constants rewritten at run time, and functions
 * fetched as values by name.
 */
#include "vorn/tweens/VxEase.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"

using runtime::Dynamic;
using vorn::tweens::VxEase;

namespace {

class VxEaseTest : public EngineTest {};

// One row of the table: the function under test, a label for failure messages and its expected
// results. The results must stay in the order of the points array in the test that reads them.
struct EaseCase {
  const char* name;
  double (*ease)(double);
  double at[5];  // at t = 0, 0.25, 0.5, 0.75 and 1
};

// The formulas evaluated independently in the same order, as IEEE doubles
// without contraction; printed so that they read back to the same bits.
const std::vector<EaseCase> kCases = {
    {"quadIn", VxEase::quadIn, {0.0, 0.0625, 0.25, 0.5625, 1.0}},
    {"quadOut", VxEase::quadOut, {0.0, 0.4375, 0.75, 0.9375, 1.0}},
    {"quadInOut", VxEase::quadInOut, {0.0, 0.125, 0.5, 0.875, 1.0}},
    {"cubeIn", VxEase::cubeIn, {0.0, 0.015625, 0.125, 0.421875, 1.0}},
    {"cubeOut", VxEase::cubeOut, {0.0, 0.578125, 0.875, 0.984375, 1.0}},
    {"cubeInOut", VxEase::cubeInOut, {0.0, 0.0625, 0.5, 0.9375, 1.0}},
    {"quartIn", VxEase::quartIn, {0.0, 0.00390625, 0.0625, 0.31640625, 1.0}},
    {"quartOut", VxEase::quartOut, {0.0, 0.68359375, 0.9375, 0.99609375, 1.0}},
    {"quartInOut", VxEase::quartInOut, {0.0, 0.03125, 0.5, 0.96875, 1.0}},
    {"quintIn", VxEase::quintIn, {0.0, 0.0009765625, 0.03125, 0.2373046875, 1.0}},
    {"quintOut", VxEase::quintOut, {0.0, 0.7626953125, 0.96875, 0.9990234375, 1.0}},
    {"quintInOut", VxEase::quintInOut, {0.0, 0.015625, 0.5, 0.984375, 1.0}},
    {"sineIn", VxEase::sineIn, {0.0, 0.07612046748871326, 0.2928932188134524, 0.6173165676349102, 0.9999999999999999}},
    {"sineOut", VxEase::sineOut, {0.0, 0.3826834323650898, 0.7071067811865475, 0.9238795325112867, 1.0}},
    {"sineInOut", VxEase::sineInOut, {0.0, 0.1464466094067262, 0.49999999999999994, 0.8535533905932737, 1.0}},
    {"bounceIn", VxEase::bounceIn, {0.0, 0.02734375, 0.234375, 0.52734375, 1.0}},
    {"bounceOut", VxEase::bounceOut, {0.0, 0.47265625, 0.765625, 0.97265625, 1.0}},
    {"bounceInOut", VxEase::bounceInOut, {0.0, 0.1171875, 0.5, 0.8828125, 1.0}},
    {"circIn", VxEase::circIn, {-0.0, 0.031754163448145745, 0.1339745962155614, 0.3385621722338523, 1.0}},
    {"circOut", VxEase::circOut, {0.0, 0.6614378277661477, 0.8660254037844386, 0.9682458365518543, 1.0}},
    {"circInOut", VxEase::circInOut, {-0.0, 0.0669872981077807, 0.5, 0.9330127018922193, 1.0}},
    {"expoIn", VxEase::expoIn, {0.0009765625, 0.005524271728019903, 0.03125, 0.1767766952966369, 1.0}},
    {"expoOut", VxEase::expoOut, {0.0, 0.8232233047033631, 0.96875, 0.99447572827198, 0.9990234375}},
    {"expoInOut", VxEase::expoInOut, {0.00048828125, 0.015625, 0.5, 0.984375, 0.99951171875}},
    {"backIn", VxEase::backIn, {-0.0, -0.06413656250000001, -0.08769750000000004, 0.1825903124999999, 0.9999999999999998}},
    {"backOut", VxEase::backOut, {2.220446049250313e-16, 0.8174096875000001, 1.0876975, 1.0641365625, 1.0}},
    {"backInOut", VxEase::backInOut, {-0.0, -0.04384875000000002, 0.5000000000000001, 1.04384875, 1.0}},
    {"elasticIn", VxEase::elasticIn, {-0.0009765625, 0.0039062499999999952, 1.1481063742006436e-17, -0.12500000000000003, 1.0}},
    {"elasticOut", VxEase::elasticOut, {0.0, 1.125, 1.0, 0.99609375, 1.0009765625}},
    {"elasticInOut", VxEase::elasticInOut, {5.740531871003218e-18, -0.06250000000000001, 0.5, 1.0625, 1.0}},
};

// Both loops rely on points and EaseCase::at having the same length and order. An exact match is
// intended even where the result looks rounded, such as 0.9999999999999999 for sineIn at 1.
TEST_F(VxEaseTest, EveryEaseGivesExactlyTheFormulaAtAHandfulOfPoints) {
  const double points[5] = {0, 0.25, 0.5, 0.75, 1};
  for (const EaseCase& c : kCases) {
    for (int i = 0; i < 5; ++i) {
      const double got = c.ease(points[i]);
      // Bits, so that a sign of zero or one unit in the last place shows.
      EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(c.at[i]))
          << c.name << "(" << points[i] << ") = " << got << ", expected " << c.at[i];
    }
  }
}

TEST_F(VxEaseTest, SquareRootsOfNegativeArgumentsGiveNotANumber) {
  // Only t outside 0..1 makes them negative.
  EXPECT_TRUE(std::isnan(VxEase::circIn(1.5)));
  // The table's values fit a root of 1 - (t - 1)² here, which at -0.5 is 1 - 2.25 = -1.25.
  EXPECT_TRUE(std::isnan(VxEase::circOut(-0.5)));
  // In the first half the root is of 1 - 4t², which at -1 is -3.
  EXPECT_TRUE(std::isnan(VxEase::circInOut(-1)));
}

TEST_F(VxEaseTest, ConstantsWrittenByNameChangeTheCurvesFromTheNextCall) {
  const runtime::ClassInfo& ease = VxEase::staticClass();
  // Taken before the period changes, so that the next comparison can show the new constant is read
  // at call time and not fixed when the program was built.
  const double before = VxEase::elasticOut(0.3);
  ease.setStatic("ELASTIC_PERIOD", Dynamic(0.3));
  EXPECT_NE(VxEase::elasticOut(0.3), before);
  EXPECT_EQ(VxEase::elasticInOut(0.5), 0.5);  // still joined in the middle
  // Raising B1 to 0.5 moves the end of the first arc past t = 0.45. The result is then 7.5625 *
  // 0.2025, about 1.53, which lies above 1 and so cannot be mistaken for the usual curve.
  ease.setStatic("B1", Dynamic(0.5));
  EXPECT_EQ(VxEase::bounceOut(0.45), 7.5625 * 0.45 * 0.45);  // now on the first arc
  // A constant that was not written reads the same by name as from C++.
  EXPECT_EQ(ease.getStatic("PI2").asFloat(), VxEase::PI2);
}

TEST_F(VxEaseTest, ByNameAFunctionIsAValueTweensCallDirectly) {
  const runtime::ClassInfo& ease = VxEase::staticClass();
  EXPECT_EQ(ease.callStatic("quadOut", {Dynamic(0.5)}).asFloat(), 0.75);
  // expoIn suits this check because it does not start at 0: a missing t has to give 2 to the power
  // -10, which differs from a call that merely returned nothing or zero.
  EXPECT_EQ(ease.callStatic("expoIn").asFloat(), 0.0009765625);  // t missing counts as 0
  EXPECT_EQ(ease.callStatic("expoIn", {Dynamic()}).asFloat(), 0.0009765625);

  const Dynamic value = ease.getStatic("bounceOut");
  // An assertion that stops the test, since the next line calls through this function.
  ASSERT_TRUE(value.asFunction());
  EXPECT_EQ(value.asFunction()->call({Dynamic(0.25)}).asFloat(), 0.47265625);
  // Read back as a typed ease it is the function itself, not a dynamic call.
  EXPECT_TRUE(runtime::callbackOf<double(double)>(value) == runtime::Callback<double(double)>(&VxEase::bounceOut));
}

}  // namespace
