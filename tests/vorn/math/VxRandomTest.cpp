/*
 * Pins the draws of VxRandom, a generator that multiplies its state by 48271 and takes the
 * remainder by 2147483647. The state is the static internalSeed, and integers, floats, weighted
 * picks, objects and colors all advance it. Many expectations depend on how many draws came
 * before, so the tests need state 1 at the start and set the seed again where they want to repeat
 * a draw. Checks on internalSeed show which calls take a draw and which leave the state alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/utils/Random.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/math/VxRandom.h"

using vorn::math::VxRandom;

namespace {

// The modulus of the generator. Dividing a state by it gives the fraction q that the ranged draws
// scale.
constexpr double kM = 2147483647;

// The n-th state after state 1, stepped in exact integer arithmetic.
double stateAfter(int n) {
  uint64_t s = 1;
  // A state is below 2^31, so the product stays under about 1.04e14 and fits easily in 64 bits.
  for (int i = 0; i < n; ++i) s = s * 48271 % 2147483647;
  return static_cast<double>(s);
}

struct Token : runtime::Object {
  int id = 0;
};

}  // namespace

class VxRandomTest : public EngineTest {};

TEST_F(VxRandomTest, SequenceFromStateOne) {
  EXPECT_EQ(VxRandom::generate(), 48271);
  // 48271 * 48271 = 2330089441, and subtracting the modulus once leaves 182605794.
  EXPECT_EQ(VxRandom::generate(), static_cast<double>(48271ull * 48271 % 2147483647));
  for (int n = 3; n <= 1000; ++n) ASSERT_EQ(VxRandom::generate(), stateAfter(n)) << n;
  EXPECT_EQ(VxRandom::get_currentSeed(), static_cast<int32_t>(stateAfter(1000)));
}

TEST_F(VxRandomTest, StepIsTheFloatingRemainderForAnyState) {
  // States stored by name are not bounded and may be fractional or negative.
  for (double s : {1.0, 2147483646.0, 1234567890.0, 0.0, 1.5, -3.0, 2147483647.0, 5e9, 0.25}) {
    VxRandom::internalSeed = s;
    // fmod keeps the sign and the fraction: -3 gives -144813 and 0.25 gives 12067.75. Both 0 and
    // 2147483647 give 0, a state the generator cannot leave by stepping.
    EXPECT_EQ(VxRandom::generate(), std::fmod(s * 48271, kM)) << s;
  }
}

TEST_F(VxRandomTest, DefaultDraws) {
  // Without bounds int_ returns the new state itself, unscaled, while float_ returns it divided by
  // the modulus.
  EXPECT_EQ(VxRandom::int_(), 48271);
  VxRandom::set_globalSeed(1);
  EXPECT_EQ(VxRandom::float_(), 48271 / kM);
  VxRandom::set_globalSeed(1);
  EXPECT_EQ(VxRandom::int_(0, 2147483647), 48271);  // explicit defaults take the same path
}

TEST_F(VxRandomTest, EqualBoundsDrawNothing) {
  EXPECT_EQ(VxRandom::int_(5, 5), 5);
  EXPECT_EQ(VxRandom::float_(2.5, 2.5), 2.5);
  // Still the first value of the sequence, so the two calls above took no draw.
  EXPECT_EQ(VxRandom::int_(), 48271);
}

TEST_F(VxRandomTest, IntBoundsInEitherOrder) {
  // q is about 0.0000225 here, so floor(1 + 10 * q) = 1 whichever bound comes first.
  EXPECT_EQ(VxRandom::int_(10, 1), 1);
  VxRandom::set_currentSeed(1);
  EXPECT_EQ(VxRandom::int_(1, 10), 1);
  for (int i = 0; i < 2000; ++i) {
    int32_t v = VxRandom::int_(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 3);
  }
  // floor(lo + span * q) for the state after 48271
  double q = stateAfter(2) / kM;
  VxRandom::set_currentSeed(48271);
  // Both ends count, so the span is 100 + 100 + 1 = 201. With q about 0.08503 the sum is -82.91,
  // which floors to -83; truncation would give -82.
  EXPECT_EQ(VxRandom::int_(-100, 100), static_cast<int32_t>(std::floor(-100 + 201 * q)));
}

TEST_F(VxRandomTest, IntExcludesDrawAgain) {
  std::vector<int32_t> excludes{0, 1, 2};
  std::set<int32_t> seen;
  // Three of the four values are excluded, so a draw repeats until it yields 3.
  for (int i = 0; i < 200; ++i) seen.insert(VxRandom::int_(0, 3, &excludes));
  EXPECT_EQ(seen, std::set<int32_t>{3});
  // An empty list takes the excluding path: the default range spans 2^32,
  // which wraps to a negative span.
  std::vector<int32_t> none;
  VxRandom::set_currentSeed(1);
  // 2147483647 - 0 + 1 wraps to -2147483648. The product is just below -48271, so the floor is
  // -48272.
  EXPECT_EQ(VxRandom::int_(0, 2147483647, &none), static_cast<int32_t>(std::floor(48271 / kM * -2147483648.0)));
}

TEST_F(VxRandomTest, FloatRangesAndExcludes) {
  double q = 48271 / kM;
  EXPECT_EQ(VxRandom::float_(2, 6), (6.0 - 2.0) * q + 2);
  VxRandom::set_currentSeed(1);
  // Exchanged by sum and difference.
  double t = 0.3 + 0.1, hi = t - 0.1, lo = t - hi;
  EXPECT_EQ(VxRandom::float_(0.3, 0.1), (hi - lo) * q + lo);

  VxRandom::set_currentSeed(1);
  // Excludes exactly the value the first draw yields, so the result has to come from the second
  // state.
  std::vector<double> excludes{4 * q + 2};
  EXPECT_EQ(VxRandom::float_(2, 6, &excludes), 4 * (stateAfter(2) / kM) + 2);
}

TEST_F(VxRandomTest, Seeding) {
  struct Case {
    // Seeds are bounded to 1..2147483646, which keeps out 0 and the modulus, both of which lead to
    // a state stuck at 0. The 12345 entry must stay last, since a check after the loop expects it
    // as the global seed.
    int32_t in, stored;
  } cases[] = {{0, 1}, {-5, 1}, {2147483647, 2147483646}, {2147483646, 2147483646}, {12345, 12345}};
  for (const Case& c : cases) {
    EXPECT_EQ(VxRandom::set_globalSeed(c.in), c.stored);
    EXPECT_EQ(VxRandom::get_globalSeed(), c.stored);
    EXPECT_EQ(VxRandom::internalSeed, c.stored);
  }
  EXPECT_EQ(VxRandom::set_currentSeed(-1), 1);
  EXPECT_EQ(VxRandom::get_globalSeed(), 12345);  // the current seed leaves the global one alone
  EXPECT_EQ(VxRandom::get_currentSeed(), 1);
}

TEST_F(VxRandomTest, ResetTakesThePlatformSource) {
  // The pushed values are used in order: 0.5 * 2147483647 = 1073741823.5 is cut to 1073741823,
  // then 0.0 gives 0.
  platform::utils::Random::push(0.5);
  platform::utils::Random::push(0.0);
  EXPECT_EQ(VxRandom::resetGlobalSeed(), 1073741823);
  EXPECT_EQ(VxRandom::get_currentSeed(), 1073741823);
  EXPECT_EQ(VxRandom::resetGlobalSeed(), 1);  // 0 is bounded up
}

TEST_F(VxRandomTest, ChanceAndSignDrawOnceEvenWhenCertain) {
  EXPECT_TRUE(VxRandom::chanceRoll(100));
  EXPECT_EQ(VxRandom::internalSeed, stateAfter(1));
  EXPECT_FALSE(VxRandom::chanceRoll(0));
  EXPECT_EQ(VxRandom::internalSeed, stateAfter(2));
  EXPECT_EQ(VxRandom::sign(100), 1);
  EXPECT_EQ(VxRandom::sign(0), -1);
  // Two rolls and two signs make four steps, although each outcome was certain.
  EXPECT_EQ(VxRandom::internalSeed, stateAfter(4));
}

TEST_F(VxRandomTest, WeightedPick) {
  EXPECT_EQ(VxRandom::weightedPick({0, 0}), 0);
  EXPECT_EQ(VxRandom::internalSeed, 1.0);  // a zero total draws nothing
  int ones = 0;
  const int n = 4000;
  // The pick is an index, 0 or 1, so the sum counts how often the weight 3 won; 3 / (1 + 3) =
  // 0.75. The start state is fixed, so the count is the same on each run.
  for (int i = 0; i < n; ++i) ones += VxRandom::weightedPick({1, 3});
  EXPECT_NEAR(ones / double(n), 0.75, 0.03);
  EXPECT_EQ(VxRandom::weightedPick({0, 0, 5}), 2);
}

TEST_F(VxRandomTest, GetObject) {
  std::vector<runtime::Ref<Token>> none;
  EXPECT_EQ(VxRandom::getObject(none), nullptr);
  EXPECT_EQ(VxRandom::internalSeed, 1.0);

  std::vector<runtime::Ref<Token>> tokens;
  for (int i = 0; i < 5; ++i) tokens.push_back(runtime::make<Token>());
  // Both ends are included and may come in either order.
  for (auto [start, end] : {std::pair{2, 3}, std::pair{3, 2}}) {
    std::set<Token*> seen;
    for (int i = 0; i < 200; ++i) seen.insert(VxRandom::getObject(tokens, nullptr, start, end).get());
    EXPECT_EQ(seen, (std::set<Token*>{tokens[2].get(), tokens[3].get()})) << start << "," << end;
  }
  // The static helper keeps the weights of the last pick: without given weights, a 1 for each of
  // the two candidates.
  EXPECT_EQ(VxRandom::_arrayFloatHelper, (std::vector<double>{1, 1}));

  // Out-of-range indexes are bounded; weights shorter than the objects cut the end.
  std::vector<double> weights{0, 0, 1};
  // -4 is bounded to 0 and 99 to the last index. Three weights then limit the choice to the first
  // three tokens, and only the third has a weight above 0.
  EXPECT_EQ(VxRandom::getObject(tokens, &weights, -4, 99), tokens[2]);
  EXPECT_EQ(VxRandom::_arrayFloatHelper, (std::vector<double>{0, 0, 1}));
}

TEST_F(VxRandomTest, Color) {
  EXPECT_EQ(VxRandom::color(), 0);
  EXPECT_EQ(VxRandom::internalSeed, 1.0);
  EXPECT_EQ(VxRandom::color(std::nullopt, std::nullopt, 300), int32_t(0xFF000000));  // alpha limited

  for (int i = 0; i < 50; ++i) {
    // The cast to unsigned keeps the later shift by 24 from spreading the sign bit.
    uint32_t c = static_cast<uint32_t>(VxRandom::color(0xFF000000, 0xFFFFFFFF));
    ASSERT_EQ(c >> 24, 0xFFu);
    uint32_t g = static_cast<uint32_t>(VxRandom::color(0xFF000000, 0xFFFFFFFF, std::nullopt, true));
    ASSERT_EQ((g >> 16) & 0xFF, (g >> 8) & 0xFF);
    ASSERT_EQ((g >> 8) & 0xFF, g & 0xFF);
  }
  // Red, green, blue, then alpha, each drawn only when its bounds differ.
  VxRandom::set_currentSeed(1);
  // Red is 0x10 in both bounds and takes no draw, so green, blue and alpha use states 1, 2 and 3.
  // Blue, for example, is floor(65 * 0.08503) = 5.
  int32_t c = VxRandom::color(0x00100000, 0x20108040);
  EXPECT_EQ(VxRandom::internalSeed, stateAfter(3));
  auto drawn = [](int n, int lo, int hi) { return int(std::floor(lo + (hi - lo + 1) * (stateAfter(n) / kM))); };
  EXPECT_EQ(c, drawn(3, 0, 0x20) << 24 | 0x10 << 16 | drawn(1, 0, 0x80) << 8 | drawn(2, 0, 0x40));
}

TEST_F(VxRandomTest, ByName) {
  const runtime::ClassInfo* cls = runtime::findClass("vorn.math.VxRandom");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->callStatic("int").asInt(), 48271);
  EXPECT_EQ(cls->callStatic("float", {2.0, 2.0}).asFloat(), 2.0);
  EXPECT_EQ(cls->callStatic("int", {0, 3, runtime::newArray({0, 1, 2})}).asInt(), 3);

  cls->setStatic("globalSeed", 77);  // a plain write leaves the state alone
  EXPECT_EQ(VxRandom::get_globalSeed(), 77);
  EXPECT_NE(VxRandom::internalSeed, 77);
  // The third argument makes the write go through the setter, which bounds 0 to 1 and also sets
  // the state.
  cls->setStatic("globalSeed", 0, true);
  EXPECT_EQ(VxRandom::internalSeed, 1.0);
  // This one needs no such flag: a plain write by name is already bounded, from -9 to 1.
  cls->setStatic("currentSeed", -9);
  EXPECT_EQ(cls->getStatic("currentSeed").asInt(), 1);
  cls->setStatic("internalSeed", 0.0);  // stored unbounded
  EXPECT_EQ(VxRandom::internalSeed, 0.0);

  auto objects = runtime::newArray({"a", "b", "c"});
  // Start and end are both 1, so "b" is the only candidate and the helper holds a single weight.
  EXPECT_EQ(cls->callStatic("getObject_vorn_group_VxTypedGroup_T", {objects, nullptr, 1, 1}).asString(), "b");
  EXPECT_EQ(cls->getStatic("_arrayFloatHelper").toString(), "[1]");
  EXPECT_TRUE(cls->callStatic("getObject_vorn_group_VxTypedGroup_T", {runtime::newArray()}).isNull());
  // The end index is an Int: a NaN given by name reads as -2147483648 and is
  // bounded to the first object, never to a huge weight list.
  EXPECT_EQ(cls->callStatic("getObject_vorn_group_VxTypedGroup_T", {objects, nullptr, 0, std::nan("")}).asString(),
            "a");
}
