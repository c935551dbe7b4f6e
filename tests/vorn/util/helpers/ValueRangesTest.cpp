// The value holders of particle launches: defaulting of missing values, text,
// comparison, the points a two-dimensional holder owns, and access by name.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/math/VxCallbackPoint.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/helpers/Bounds.h"
#include "vorn/util/helpers/Range.h"
#include "vorn/util/helpers/RangeBounds.h"
#include "vorn/util/helpers/VxPointRangeBounds.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::math::VxPoint;
using vorn::util::helpers::Bounds;
using vorn::util::helpers::Range;
using vorn::util::helpers::RangeBounds;
using vorn::util::helpers::VxPointRangeBounds;

namespace {

using ValueRangesTest = EngineTest;
using Opt = std::optional<double>;

// Plain values in constructor order, so a case table can write an expected result as one brace
// list.
struct Four {
  double startMin, startMax, endMin, endMax;
};

// Reads through both intervals, so neither start nor end may be null here.
Four valuesOf(const RangeBounds<double>& r) { return {r.start->min, r.start->max, r.end->min, r.end->max}; }

// The cases share these four checks, so the label is what tells a failing case apart in the
// output.
void expectFour(const Four& actual, const Four& expected, const std::string& label) {
  EXPECT_EQ(actual.startMin, expected.startMin) << label;
  EXPECT_EQ(actual.startMax, expected.startMax) << label;
  EXPECT_EQ(actual.endMin, expected.endMin) << label;
  EXPECT_EQ(actual.endMax, expected.endMax) << label;
}

// The eight coordinates in the order of the text form.
std::vector<double> coordinates(const VxPointRangeBounds& r) {
  // Dereferences all four points, which makes it unusable on a destroyed holder, whose points are
  // null.
  return {r.start->min->x, r.start->min->y, r.start->max->x, r.start->max->y,
          r.end->min->x,   r.end->min->y,   r.end->max->x,   r.end->max->y};
}

TEST_F(ValueRangesTest, MissingValuesCopyTheOnesBefore) {
  auto single = make<Bounds<double>>(5.0);
  EXPECT_EQ(single->min, 5);
  EXPECT_EQ(single->max, 5);
  auto reversed = make<Bounds<double>>(5.0, 2.0);  // kept in the given order
  EXPECT_EQ(reversed->min, 5);
  EXPECT_EQ(reversed->max, 2);
  auto range = make<Range<double>>(3.0);
  EXPECT_EQ(range->end, 3);
  // The call returns the range itself, so its result can be read in the same expression.
  EXPECT_EQ(range->set(1, 4)->end, 4);

  // The constructor's missing end maximum copies start.max; set's copies end.min.
  struct Case {
    const char* label;
    double startMin;
    Opt startMax, endMin;
    // The same arguments are tried twice: built is the constructor's result, reset is what set
    // leaves in an existing object.
    Four built, reset;
  } cases[] = {
      {"(1)", 1, {}, {}, {1, 1, 1, 1}, {1, 1, 1, 1}},
      {"(0, 10)", 0, 10, {}, {0, 10, 0, 10}, {0, 10, 0, 0}},
      {"(1, 2, 3)", 1, 2, 3, {1, 2, 3, 2}, {1, 2, 3, 3}},
  };
  // For (1, 2, 3) the constructor takes end.max from start.max, so the end runs from 3 to 2, while
  // set takes it from end.min and gives 3 and 3. For (0, 10) both take end.min from start.min,
  // which leaves end.max at 10 or 0.
  for (const Case& c : cases) {
    auto built = make<RangeBounds<double>>(c.startMin, c.startMax, c.endMin);
    expectFour(valuesOf(*built), c.built, std::string("constructed ") + c.label);
    // No expected row contains a 9, so a component that set fails to write shows up at once.
    auto other = make<RangeBounds<double>>(9.0, 9.0, 9.0, 9.0);
    EXPECT_EQ(other->set(c.startMin, c.startMax, c.endMin), other);
    expectFour(valuesOf(*other), c.reset, std::string("set ") + c.label);
  }
}

TEST_F(ValueRangesTest, PointRangeBoundsFillMissingCoordinatesInWritingOrder) {
  struct Case {
    const char* label;
    std::vector<Opt> args;  // after start.min x
    std::vector<double> expected;
  } cases[] = {
      {"(5)", {}, {5, 5, 5, 5, 5, 5, 5, 5}},
      {"(-100, -100, 100, 100)", {-100, 100, 100}, {-100, -100, 100, 100, -100, -100, -100, -100}},
      {"(1, -, -, -, 7)", {{}, {}, {}, 7}, {1, 1, 1, 1, 7, 1, 7, 1}},
      {"all eight", {2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  // A missing end.min copies start.min coordinate by coordinate. With 7 as end.min.x, end.max.x
  // becomes 7 as well, while end.min.y stays 1 like start.min.y. In the second case end.max is
  // (-100, -100), not start.max's (100, 100), and here the constructor and set agree.
  for (const Case& c : cases) {
    std::vector<Opt> a = c.args;
    // Pads the short lists with empty optionals, which the calls below take as missing values.
    a.resize(7);
    // The first coordinate is required and comes out unchanged, so the table leaves it out of args
    // and it is read from the expected values.
    const double first = c.expected[0];
    auto built = make<VxPointRangeBounds>(first, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
    EXPECT_EQ(coordinates(*built), c.expected) << "constructed " << c.label;
    // Defaults have to overwrite old values too: a coordinate that set merely skipped would still
    // be 9.
    auto other = make<VxPointRangeBounds>(9, 9, 9, 9, 9, 9, 9, 9);
    EXPECT_EQ(other->set(first, a[0], a[1], a[2], a[3], a[4], a[5], a[6]), other);
    EXPECT_EQ(coordinates(*other), c.expected) << "set " << c.label;
  }

  // Every coordinate goes through the point's setters.
  auto holder = make<VxPointRangeBounds>(0);
  int writes = 0;
  auto counting = make<vorn::math::VxCallbackPoint>([&writes](Ref<VxPoint>) { ++writes; });
  // From here on set must write into the point already in place. One setter call for x and one for
  // y give two writes; assigning the fields directly would give none, and swapping in a new point
  // would leave this one without 7 and 8.
  holder->end->max = counting;
  holder->set(1, 2, 3, 4, 5, 6, 7, 8);
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(counting->x, 7);
  EXPECT_EQ(counting->y, 8);
}

TEST_F(ValueRangesTest, TextListsEachLabelWithItsRoundedValue) {
  EXPECT_EQ(make<Bounds<double>>(3.0, 3.0)->toString(), "(min: 3 | max: 3)");
  // Values are rounded to three decimals, so 1.23456 reads 1.235, and whole numbers are written
  // without a decimal point.
  EXPECT_EQ(make<Range<double>>(0.5, 1.23456)->toString(), "(start: 0.5 | end: 1.235)");
  EXPECT_EQ(make<RangeBounds<double>>(1.0, 2.0, 3.0, 4.0)->toString(),
            "(start.min: 1 | start.max: 2 | end.min: 3 | end.max: 4)");
  EXPECT_EQ(make<VxPointRangeBounds>(1, 2, 3, 4, 5, 6, 7, 8)->toString(),
            "(start.min.x: 1 | start.min.y: 2 | start.max.x: 3 | start.max.y: 4 | end.min.x: 5 | end.min.y: 6 | "
            "end.max.x: 7 | end.max.y: 8)");
}

TEST_F(ValueRangesTest, EqualComparesValuesNotObjects) {
  // Each side is a separate object, so comparing references instead of values would fail here.
  EXPECT_TRUE(Bounds<double>::equal(make<Bounds<double>>(1.0, 2.0), make<Bounds<double>>(1.0, 2.0)));
  EXPECT_FALSE(Bounds<double>::equal(make<Bounds<double>>(1.0, 2.0), make<Bounds<double>>(1.0, 3.0)));
  // These values need all 32 bits. The next pair differs only in the lowest one, which a
  // comparison through a 32-bit float would lose.
  EXPECT_TRUE(Range<uint32_t>::equal(make<Range<uint32_t>>(0xFF00FF00u), make<Range<uint32_t>>(0xFF00FF00u)));
  EXPECT_FALSE(Range<uint32_t>::equal(make<Range<uint32_t>>(0xFF00FF00u), make<Range<uint32_t>>(0xFF00FF01u)));
  EXPECT_TRUE(RangeBounds<double>::equal(make<RangeBounds<double>>(1.0, 2.0, 3.0, 4.0),
                                         make<RangeBounds<double>>(1.0, 2.0, 3.0, 4.0)));
  // Only the last value differs, so the comparison has to go through both intervals to the end.
  EXPECT_FALSE(RangeBounds<double>::equal(make<RangeBounds<double>>(1.0, 2.0, 3.0, 4.0),
                                          make<RangeBounds<double>>(1.0, 2.0, 3.0, 5.0)));
  EXPECT_TRUE(VxPointRangeBounds::equal(make<VxPointRangeBounds>(1, 2, 3, 4, 5, 6, 7, 8),
                                        make<VxPointRangeBounds>(1, 2, 3, 4, 5, 6, 7, 8)));
  EXPECT_FALSE(VxPointRangeBounds::equal(make<VxPointRangeBounds>(1, 2, 3, 4, 5, 6, 7, 8),
                                         make<VxPointRangeBounds>(1, 2, 3, 4, 5, 6, 7, 9)));

  // An absent value equals only an absent one.
  using PointBounds = Bounds<Ref<VxPoint>>;
  // The two sides hold different point objects with the same coordinates, so elements that are
  // references must be compared by content as well.
  auto a = make<PointBounds>(VxPoint::get(1, 1)), b = make<PointBounds>(VxPoint::get(1, 1));
  EXPECT_TRUE(PointBounds::equal(a, b));
  // With null on one side only, the answer must be false, reached without reading the null point.
  a->max = nullptr;
  EXPECT_FALSE(PointBounds::equal(a, b));
  b->max = nullptr;
  EXPECT_TRUE(PointBounds::equal(a, b));
}

TEST_F(ValueRangesTest, DestroyGivesTheFourPointsBack) {
  auto holder = make<VxPointRangeBounds>(1, 2, 3, 4, 5, 6, 7, 8);
  // Extra references taken first, because destroy clears the holder's own and the points could not
  // be looked at afterwards.
  Ref<VxPoint> points[] = {holder->start->min, holder->start->max, holder->end->min, holder->end->max};
  // The pool is static and may already hold points from elsewhere, so only the growth by four is
  // checked.
  const int32_t before = VxPoint::_pool->get_length();
  holder->destroy();
  EXPECT_EQ(VxPoint::_pool->get_length(), before + 4);
  for (const auto& p : points) EXPECT_TRUE(p->_inPool);
  ASSERT_TRUE(holder->start && holder->end);  // the intervals stay, empty
  EXPECT_FALSE(holder->start->min || holder->start->max || holder->end->min || holder->end->max);
}

TEST_F(ValueRangesTest, ByNameWritesOnlyBoundsIntoTheIntervals) {
  auto range = make<RangeBounds<double>>(1.0);
  auto replacement = make<Bounds<double>>(4.0, 5.0);
  // The interval object itself is stored, not a copy of its two numbers, as the identity check
  // shows.
  runtime::setField(range, "start", Dynamic(replacement));
  EXPECT_EQ(range->start, replacement);
  // A range of another class is no interval: an Invalid Cast, nothing stored.
  const auto end = range->end;
  EXPECT_THROW(runtime::setField(range, "end", Dynamic(make<Range<double>>(1.0))), runtime::Error);
  EXPECT_EQ(range->end, end);
  // An empty value is accepted where an object of the wrong class is refused, and leaves the
  // interval null.
  runtime::setField(range, "end", Dynamic());
  EXPECT_FALSE(range->end);
  // set by name fills the missing interval again.
  runtime::callMethod(range, "set", {Dynamic(1.0), Dynamic(2.0), Dynamic(3.0)});
  // The omitted end.max follows set's rule, not the constructor's: it copies end.min and becomes 3
  // instead of 2.
  expectFour(valuesOf(*range), {1, 2, 3, 3}, "set by name");
  EXPECT_EQ(runtime::callMethod(range, "toString").asString(),
            "(start.min: 1 | start.max: 2 | end.min: 3 | end.max: 3)");

  auto points = make<VxPointRangeBounds>(0);
  // Empty values stand for skipped arguments and the last three are left off altogether; both
  // count as missing, giving the same result as the typed call with only 1 and 7.
  runtime::callMethod(points, "set", {Dynamic(1.0), Dynamic(), Dynamic(), Dynamic(), Dynamic(7.0)});
  EXPECT_EQ(coordinates(*points), (std::vector<double>{1, 1, 1, 1, 7, 1, 7, 1}));
  EXPECT_TRUE(runtime::findClass("vorn.util.helpers.VxPointRangeBounds")
                  ->callStatic("equal", {Dynamic(points), Dynamic(points)})
                  .asBool());
}

}  // namespace
