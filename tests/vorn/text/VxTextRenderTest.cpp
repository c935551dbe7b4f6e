// Rendering a text sprite into its bitmap: border passes per style, size and
// quality, the centred-line shift, filter margins, bitmap reuse, format
// ranges and the alpha transform.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/BitmapFilter.h"
#include "platform/text/TextField.h"
#include "support/Golden.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/text/VxTextAlign.h"
#include "vorn/text/VxTextBorderStyle.h"
#include "vorn/text/VxTextFormat.h"
#include "VxTextFixture.h"

using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::text::VxText;
using vorn::text::VxTextAlign;
using vorn::text::VxTextBorderStyle;
using vorn::text::VxTextFormat;

namespace {

using Offset = std::pair<int32_t, int32_t>;
using Offsets = std::set<Offset>;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;

// Where each pass of an outline at distance d is drawn.
Offsets ring(int32_t d) { return {{-d, -d}, {0, -d}, {d, -d}, {d, 0}, {d, d}, {0, d}, {-d, d}, {-d, 0}}; }
Offsets diagonals(int32_t d) { return {{-d, -d}, {d, -d}, {d, d}, {-d, d}}; }
Offsets join(std::initializer_list<Offsets> parts) {
  Offsets all;
  for (const Offsets& p : parts) all.insert(p.begin(), p.end());
  return all;
}

// The pixels of one colour, relative to (ox, oy).
Offsets pixelsOf(const BitmapData& b, uint32_t argb, int32_t ox, int32_t oy) {
  Offsets found;
  for (int32_t y = 0; y < b.get_height(); ++y)
    for (int32_t x = 0; x < b.get_width(); ++x)
      if (b.getPixel32(x, y) == argb) found.insert({x - ox, y - oy});
  return found;
}

class VxTextRenderTest : public VxTextFixture {};

// "  ." at size 8: the full stop is one pixel, at (10, 7) of the bitmap, so
// every border draw leaves exactly one pixel where it was drawn.
TEST_F(VxTextRenderTest, BorderPassesPerStyleSizeAndQuality) {
  struct Case {
    const char* name;
    Ref<VxTextBorderStyle> style;
    double size, quality;
    Offsets drawnAt;
  } cases[] = {
      {"none", VxTextBorderStyle::NONE, 3, 1, {}},
      {"unset style", nullptr, 3, 1, {}},
      {"game shadow", VxTextBorderStyle::SHADOW, 1, 1, {{1, 1}}},
      {"shadow 3", VxTextBorderStyle::SHADOW, 3, 1, {{1, 1}, {2, 2}, {3, 3}}},
      {"shadow 3 at half quality", VxTextBorderStyle::SHADOW, 3, 0.5, {{3, 3}}},
      {"shadow 2 at quality 0", VxTextBorderStyle::SHADOW, 2, 0, {{2, 2}}},
      {"outline 1", VxTextBorderStyle::OUTLINE, 1, 1, ring(1)},
      {"outline 3", VxTextBorderStyle::OUTLINE, 3, 1, join({ring(1), ring(2), ring(3)})},
      {"outline 3 at half quality", VxTextBorderStyle::OUTLINE, 3, 0.5, ring(3)},
      {"outline 4 at half quality", VxTextBorderStyle::OUTLINE, 4, 0.5, join({ring(2), ring(4)})},
      {"outline of size 0 lies under the text", VxTextBorderStyle::OUTLINE, 0, 1, {}},
      {"fast outline 2", VxTextBorderStyle::OUTLINE_FAST, 2, 1, join({diagonals(1), diagonals(2)})},
      {"fast outline 3 at a third", VxTextBorderStyle::OUTLINE_FAST, 3, 1.0 / 3, diagonals(3)},
  };
  for (const Case& c : cases) {
    auto t = text(40, "  .");
    t->setBorderStyle(c.style, 0xFF0000, c.size, c.quality);
    t->calcFrame();
    const BitmapData& b = pixels(t);
    EXPECT_EQ(b.get_width(), 40) << c.name;
    EXPECT_EQ(b.get_height(), 8 + 4) << c.name;
    EXPECT_EQ(pixelsOf(b, kWhite, 10, 7), (Offsets{{0, 0}})) << c.name;
    EXPECT_EQ(pixelsOf(b, kRed, 10, 7), c.drawnAt) << c.name;
  }
}

TEST_F(VxTextRenderTest, ShadowOffsetSaysWhereTheTextLands) {
  auto t = text(40, "  .");
  t->setBorderStyle(VxTextBorderStyle::SHADOW, 0xFF0000, 2, 1);
  t->shadowOffset->set(0, 0);
  t->calcFrame();
  // The text covers the last pass; the first shows beside it.
  EXPECT_EQ(pixelsOf(pixels(t), kWhite, 10, 7), (Offsets{{2, 2}}));
  EXPECT_EQ(pixelsOf(pixels(t), kRed, 10, 7), (Offsets{{1, 1}}));
}

// Columns holding any inked pixel.
std::vector<int32_t> inkedColumns(const BitmapData& b) {
  std::vector<int32_t> columns;
  for (int32_t x = 0; x < b.get_width(); ++x)
    for (int32_t y = 0; y < b.get_height(); ++y)
      if (b.getPixel32(x, y) >> 24) {
        columns.push_back(x);
        break;
      }
  return columns;
}

TEST_F(VxTextRenderTest, ASingleCentredLineIsShiftedByWholePixels) {
  // "Coins: 99" is 41 pixels wide: floor((100 - 41) / 2) = 29.
  auto left = text(100, "Coins: 99");
  left->calcFrame();
  auto centred = text(100, "Coins: 99");
  centred->set_alignment(std::string(VxTextAlign::CENTER));
  ASSERT_EQ(centred->get_textField()->get_textWidth(), 41);
  centred->calcFrame();
  std::vector<int32_t> expected = inkedColumns(pixels(left));
  for (int32_t& x : expected) x += 29;
  EXPECT_EQ(inkedColumns(pixels(centred)), expected);
  EXPECT_EQ(centred->get_textField()->getTextFormat().align, "left");

  // Two lines: the platform centres each one and nothing else moves.
  auto twoLines = text(100, "Coins: 99\nab");
  twoLines->set_alignment(std::string(VxTextAlign::CENTER));
  twoLines->calcFrame();
  auto field = make<platform::text::TextField>();
  platform::text::TextFormat format;
  format.size = 8;
  format.color = 0xFFFFFF;
  format.align = "center";
  field->set_defaultTextFormat(format);
  field->set_wordWrap(true);
  field->set_text("Coins: 99\nab");
  auto direct = make<BitmapData>(100, pixels(twoLines).get_height(), true, 0u);
  direct->draw(std::static_pointer_cast<platform::display::DisplayObject>(field));
  EXPECT_EQ(pixelsOf(pixels(twoLines), kWhite, 0, 0), pixelsOf(*direct, kWhite, 0, 0));
  EXPECT_FALSE(pixelsOf(*direct, kWhite, 0, 0).empty());
}

TEST_F(VxTextRenderTest, FilterIncrementsWidenTheBitmapAndCentreTheText) {
  auto plain = text(40, "  .");
  plain->calcFrame();
  auto filtered = text(40, "  .");
  filtered->addFilter(make<platform::display::BitmapFilter>(), 10, 6);
  filtered->calcFrame();
  EXPECT_EQ(pixels(filtered).get_width(), pixels(plain).get_width() + 10);
  EXPECT_EQ(pixels(filtered).get_height(), pixels(plain).get_height() + 6);
  EXPECT_EQ(pixelsOf(pixels(filtered), kWhite, 10, 7), (Offsets{{5, 3}}));
  EXPECT_EQ(filtered->get_textField()->get_filters().size(), 1u);
}

TEST_F(VxTextRenderTest, TheBitmapIsReusedWhileItsSizeHoldsAndRemadeUnderTheSameKey) {
  auto t = text(0, "ab");  // sizes itself to its text
  const std::string key = t->get_cachedGraphics()->key;
  const Ref<BitmapData> first = t->get_cachedGraphics()->bitmap;
  EXPECT_EQ(first->get_width(), 10 + 4);

  t->set_text("ba");  // the same laid-out size: cleared and drawn again
  t->calcFrame();
  EXPECT_EQ(t->get_cachedGraphics()->bitmap, first);
  auto again = text(0, "ba");
  EXPECT_EQ(pixelsOf(*first, kWhite, 0, 0), pixelsOf(pixels(again), kWhite, 0, 0));

  t->set_text("abcdef");
  t->calcFrame();
  const Ref<BitmapData> second = t->get_cachedGraphics()->bitmap;
  EXPECT_NE(second, first);
  EXPECT_EQ(first->get_width(), 0);  // the old bitmap was disposed
  EXPECT_EQ(second->get_width(), t->get_textField()->get_textWidth() + 4);
  EXPECT_EQ(t->get_cachedGraphics()->key, key);
  EXPECT_EQ(VxG::bitmap->get(key), t->get_cachedGraphics());
  EXPECT_EQ(t->frameHeight, second->get_height());
  EXPECT_EQ(t->get_frame()->sourceSize->x, second->get_width());
}

TEST_F(VxTextRenderTest, AnEmptyTextRendersNothingAndCleansTheSprite) {
  auto t = text(40, "ab");
  const int32_t height = pixels(t).get_height();
  t->set_text("");
  ASSERT_TRUE(t->dirty);
  t->calcFrame();
  EXPECT_FALSE(t->dirty);
  EXPECT_EQ(pixels(t).get_height(), height);  // no text height: the size holds
  EXPECT_TRUE(pixelsOf(pixels(t), kWhite, 0, 0).empty());
}

TEST_F(VxTextRenderTest, RangesTakeTheirOwnColoursInTheTextAndBorderPasses) {
  // Two full stops, 2 pixels apart; the second is a range.
  auto t = text(60, "  ..");
  t->setBorderStyle(VxTextBorderStyle::SHADOW, 0xFF0000, 1, 1);
  t->addFormat(make<VxTextFormat>(0x00FF00u, std::nullopt, std::nullopt, 0x0000FFu), 3, 4);
  t->calcFrame();
  const BitmapData& b = pixels(t);
  EXPECT_EQ(b.getPixel32(10, 7), kWhite);
  EXPECT_EQ(b.getPixel32(11, 8), kRed);
  EXPECT_EQ(b.getPixel32(12, 7), 0xFF00FF00u);
  EXPECT_EQ(b.getPixel32(13, 8), 0xFF0000FFu);

  // A range that starts at or past the end stops the ranges after it, even
  // one that would fit: after removing the first of three, the list is out of order.
  auto u = text(60, "  ...");
  auto a = make<VxTextFormat>(0x00FF00u);
  u->addFormat(a, 0, 1);
  u->addFormat(make<VxTextFormat>(0x00FF00u), 9, 10);
  u->addFormat(make<VxTextFormat>(0x0000FFu), 3, 4);
  u->removeFormat(a);  // leaves 9, then 3
  u->calcFrame();
  EXPECT_EQ(pixels(u).getPixel32(12, 7), kWhite);
}

TEST_F(VxTextRenderTest, AlphaLivesInTheColourTransformAndTheFramePixels) {
  auto t = text(40, "  .");
  t->set_alpha(0.5);
  EXPECT_TRUE(t->dirty);
  EXPECT_TRUE(t->useColorTransform);
  ASSERT_TRUE(t->colorTransform);
  EXPECT_EQ(t->colorTransform->alphaMultiplier, 0.5);
  EXPECT_EQ(t->colorTransform->redMultiplier, 1);
  t->calcFrame(true);
  ASSERT_TRUE(t->framePixels);
  EXPECT_EQ(t->framePixels->get_width(), pixels(t).get_width());
  EXPECT_EQ(t->framePixels->getPixel32(10, 7), 0x80FFFFFFu);
  EXPECT_EQ(pixels(t).getPixel32(10, 7), kWhite);  // the bitmap itself stays opaque

  t->set_alpha(1);
  EXPECT_FALSE(t->useColorTransform);
  EXPECT_EQ(t->colorTransform->alphaMultiplier, 1);
  t->calcFrame(true);
  EXPECT_EQ(t->framePixels->getPixel32(10, 7), kWhite);
}

}  // namespace
