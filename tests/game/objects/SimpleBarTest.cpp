// The value bar: its width from the watched field, what it draws when the
// width changes and what it leaves alone when it does not.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/SimpleBar.h"
#include "runtime/Reflect.h"
#include "support/Bitmaps.h"
#include "support/GameTest.h"

namespace {

using objects::SimpleBar;
using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;

// An object with a plain field, a field that can hold null and a read-only
// property, found by name as the screens' fields are.
class Watched : public runtime::Object {
  VORN_CLASS()
 public:
  double level = 0;
  runtime::Dynamic maybe;
  double get_twice() const { return 2 * level; }
};

const runtime::ClassInfo& Watched::staticClass() {
  static const runtime::ClassInfo info("test.BarWatched", &runtime::Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<Watched>(c)
        .var("level", &Watched::level)
        .var("maybe", &Watched::maybe)
        .accessors("twice", &Watched::get_twice);
  });
  return info;
}

constexpr uint32_t kRed = 0xFFE5240Fu;

class SimpleBarTest : public GameTest {
 protected:
  Ref<Watched> watched = make<Watched>();

  Ref<SimpleBar> bar(int32_t width, int32_t height, double min, double max, const std::string& field = "level") {
    return make<SimpleBar>(0.0, 0.0, width, height, kRed, watched, field, min, max);
  }

  // The number of filled columns from the left, every row alike and the rest
  // transparent; -1 for any other picture.
  static int32_t filled(const SimpleBar& b, uint32_t color = kRed) {
    const Ref<BitmapData> p = const_cast<SimpleBar&>(b).get_pixels();
    int32_t n = 0;
    while (n < p->get_width() && p->getPixel32(n, 0) == color) ++n;
    for (int32_t y = 0; y < p->get_height(); ++y)
      for (int32_t x = 0; x < p->get_width(); ++x)
        if (p->getPixel32(x, y) != (x < n ? color : 0u)) return -1;
    return n;
  }
};

TEST_F(SimpleBarTest, WidthRoundsToTheNearestPixelWithinTheRange) {
  struct Case {
    double value;
    int32_t width;
  };
  const std::vector<Case> cases = {{0.75, 80},  {0.7453, 79}, {0.7454, 80}, {1.5, 160},
                                   {9.0, 160},  {0.0, 0},     {-1.0, 0},    {0.0046, 0},
                                   {0.0047, 1}, {1.4953, 159}, {1.4954, 160}};
  for (const Case& c : cases) {
    auto b = bar(160, 10, 0, 1.5);
    watched->level = c.value;
    b->update();
    EXPECT_EQ(b->filledWidth(), c.width) << c.value;
    EXPECT_EQ(filled(*b), c.width) << c.value;
    EXPECT_EQ(b->get_pixels()->get_width(), 160) << c.value;
  }
}

TEST_F(SimpleBarTest, AnEmptiedBarIsClearedAndAnUnchangedWidthDrawsNothing) {
  auto b = bar(156, 6, 0, 10);
  EXPECT_EQ(filled(*b), 0);
  EXPECT_FALSE(b->get_solid());
  EXPECT_FALSE(b->get_moves());
  EXPECT_TRUE(b->get_immovable());

  struct Step {
    double value;
    int32_t width;
    bool redrawn;
  };
  // Under half a pixel of experience left after a level-up shows an empty
  // bar, as does a value below the range; the bitmap keeps the bar's size.
  const std::vector<Step> steps = {{0, 0, false},   {5, 78, true},   {5.01, 78, false}, {10, 156, true},
                                   {0.02, 0, true}, {0.01, 0, false}, {3, 47, true},    {-3, 0, true},
                                   {12, 156, true}, {11, 156, false}};
  for (const Step& s : steps) {
    const Ref<BitmapData> bitmap = b->get_pixels();
    const Ref<BitmapData> before = bitmap->clone();
    watched->level = s.value;
    b->update();
    EXPECT_EQ(filled(*b), s.width) << s.value;
    EXPECT_EQ(b->get_pixels()->get_width(), 156) << s.value;
    EXPECT_EQ(b->get_pixels()->get_height(), 6) << s.value;
    EXPECT_EQ(b->get_pixels(), bitmap) << s.value << ": a redraw goes into the bitmap the bar owns";
    const bool redrawn = b->get_pixels() != bitmap || !bitmaps::same(*bitmap, *before);
    EXPECT_EQ(redrawn, s.redrawn) << s.value;
  }
}

TEST_F(SimpleBarTest, RangeAndColourTakeEffectAtTheNextChangeOfWidth) {
  auto b = bar(156, 6, 0, 10);
  watched->level = 5;
  b->update();
  ASSERT_EQ(filled(*b), 78);

  b->setRange(0, 20);
  EXPECT_EQ(filled(*b), 78);
  b->update();
  EXPECT_EQ(filled(*b), 39);

  b->fillColor = 0xFFF49F17u;
  b->update();
  EXPECT_EQ(filled(*b), 39);
  watched->level = 10;
  b->update();
  EXPECT_EQ(filled(*b, 0xFFF49F17u), 78);
}

TEST_F(SimpleBarTest, TheFieldIsReadByNameAndAnythingMissingReadsAsZero) {
  // Over -1 ... 1 a reading of 0 fills half the bar, 1 all of it.
  watched->level = 0.5;
  auto property = bar(10, 1, -1, 1, "twice");
  property->update();
  EXPECT_EQ(filled(*property), 10);

  watched->maybe = runtime::Dynamic(1.0);
  auto nullable = bar(10, 1, -1, 1, "maybe");
  nullable->update();
  EXPECT_EQ(filled(*nullable), 10);
  watched->maybe = nullptr;
  nullable->update();
  EXPECT_EQ(filled(*nullable), 5);

  auto missing = bar(10, 1, -1, 1, "nothing");
  missing->update();
  EXPECT_EQ(filled(*missing), 5);

  auto orphan = bar(10, 1, -1, 1);
  watched->level = 1;
  orphan->update();
  EXPECT_EQ(filled(*orphan), 10);
  watched = nullptr;  // the bar does not keep its parent alive
  orphan->update();
  EXPECT_EQ(filled(*orphan), 5);

  auto none = make<SimpleBar>(0.0, 0.0, 10, 1, kRed, nullptr, "level", -1.0, 1.0);
  none->update();
  EXPECT_EQ(filled(*none), 5);
}

}  // namespace
