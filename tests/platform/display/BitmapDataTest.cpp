/*
 * Pins the pixel operations of BitmapData: construction limits, single pixels, fills, copies with
 * and without a mask, channel and colour changes, flood fill, cloning and disposal. Most tests run
 * a table of cases, each on a fresh bitmap, so one case cannot affect the next. Small pictures are
 * written as rows of letters: picture turns them into pixels, and rowsOf turns the result back for
 * comparison. Where exact alpha or colour matters, raw ARGB values are compared instead. The
 * change count is used to tell a write from a call that did nothing.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapDataChannel.h"
#include "platform/utils/ByteArray.h"

using platform::make;
using platform::PlatformError;
using platform::Ref;
using platform::display::BitmapData;
using platform::display::BitmapDataChannel;
using platform::geom::ColorTransform;
using platform::geom::Point;
using platform::geom::Rectangle;

namespace {

// Pictures of pixels: '.' is 0; a letter is its code with alpha 0x40 when
// lower case, 0xFF otherwise; '?' marks any other value.
uint32_t pixelOf(char c) {
  // A dot is transparent black, the value picture also fills with, so untouched areas read back as
  // dots.
  if (c == '.') return 0;
  // The letter's code sits in the blue byte: 'a' is 0x40000061 and 'X' is 0xFF000058. The cast to
  // unsigned char is needed because islower is undefined for negative char values.
  return (std::islower(static_cast<unsigned char>(c)) ? 0x40000000u : 0xFF000000u) | uint8_t(c);
}

Ref<BitmapData> picture(const std::vector<std::string>& rows, bool transparent = true) {
  // The first row sets the width, so rows must not be empty. A shorter row leaves zeros at its
  // end; pixels of a longer one fall outside the bitmap and are ignored.
  auto b = make<BitmapData>(int32_t(rows[0].size()), int32_t(rows.size()), transparent, 0);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) b->setPixel32(int32_t(x), int32_t(y), pixelOf(rows[y][x]));
  return b;
}

std::vector<std::string> rowsOf(const BitmapData& b) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < b.get_height(); ++y) {
    std::string row;
    for (int32_t x = 0; x < b.get_width(); ++x) {
      uint32_t v = b.getPixel32(x, y);
      char c = v == 0 ? '.' : char(v & 0xFF);
      // The low byte only suggests a letter; encoding it again and comparing all 32 bits confirms
      // it. 0xFF000061 gives '?', since 'a' must have alpha 0x40, so a wrong alpha cannot pass as
      // a right letter.
      row += pixelOf(c) == v ? c : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

using Rows = std::vector<std::string>;

}  // namespace

TEST(BitmapData, InitFillsAndLimitsTheSize) {
  struct Case {
    int32_t w, h;
    bool transparent;
    int32_t width, height;
    uint32_t pixel;
  };
  // If either side is zero or negative, both reported sizes become 0 and the transparent flag is
  // still kept. An opaque bitmap replaces the alpha of the fill colour with 0xFF.
  const Case cases[] = {
      {3, 2, true, 3, 2, 0x12345678},
      {3, 2, false, 3, 2, 0xFF345678},
      {0, 5, true, 0, 0, 0},
      {-4, 5, true, 0, 0, 0},
      {5, 0, true, 0, 0, 0},
      {0, 20000, true, 0, 0, 0},  // no pixels at all, so no size error
      {16384, 1, true, 16384, 1, 0x12345678},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    auto b = make<BitmapData>(c.w, c.h, c.transparent, 0x12345678u);
    EXPECT_EQ(b->get_width(), c.width);
    EXPECT_EQ(b->get_height(), c.height);
    EXPECT_EQ(b->get_transparent(), c.transparent);
    EXPECT_EQ(b->get_rect(), (Rectangle{0, 0, double(c.width), double(c.height)}));
    EXPECT_EQ(b->getPixel32(0, 0), c.pixel);
    // For an empty bitmap this reads (-1, -1), which is outside and therefore 0, so the same check
    // serves both kinds of case.
    EXPECT_EQ(b->getPixel32(c.width - 1, c.height - 1), c.pixel);
    EXPECT_EQ(b->data() == nullptr, c.width == 0);
  }
  // The first two pairs exceed 16384 on one side. The last two keep both sides within it and fail
  // on area: 8193 x 8192 is 67,117,056 pixels and 16384 x 4097 is 67,125,248.
  const std::pair<int32_t, int32_t> tooLarge[] = {{16385, 1}, {1, 16385}, {8193, 8192}, {16384, 4097}};
  for (auto [w, h] : tooLarge) {
    try {
      make<BitmapData>(w, h);
      ADD_FAILURE() << w << "x" << h << " was accepted";
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.message(), "BitmapData: size too large");
    }
  }
}

TEST(BitmapData, PixelAccessInsideAndOutside) {
  auto b = make<BitmapData>(2, 2, true, 0x80112233u);
  b->setPixel32(1, 0, 0x00ABCDEF);  // alpha 0 keeps its colour
  EXPECT_EQ(b->getPixel32(1, 0), 0x00ABCDEFu);
  EXPECT_EQ(b->getPixel(1, 0), 0xABCDEFu);
  b->setPixel(0, 1, 0xFF445566);  // colour replaced, alpha kept
  EXPECT_EQ(b->getPixel32(0, 1), 0x80445566u);
  EXPECT_EQ(b->getPixel(0, 0), 0x112233u);
  // The last pair would overflow an index computed before the bounds check.
  const std::pair<int32_t, int32_t> outside[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {INT32_MIN, INT32_MAX}};
  for (auto [x, y] : outside) {
    // A write outside must leave the count alone as well as the pixels, since nothing has changed.
    uint64_t before = b->changeCount();
    b->setPixel32(x, y, 0xFFFFFFFF);
    b->setPixel(x, y, 0xFFFFFF);
    EXPECT_EQ(b->getPixel32(x, y), 0u);
    EXPECT_EQ(b->getPixel(x, y), 0u);
    EXPECT_EQ(b->changeCount(), before);
  }
  EXPECT_EQ(rowsOf(*b)[0], "??");  // nothing else was touched
  EXPECT_EQ(b->getPixel32(1, 1), 0x80112233u);

  auto opaque = make<BitmapData>(1, 1, false, 0);
  opaque->setPixel32(0, 0, 0x00123456);
  EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF123456u);
  opaque->setPixel(0, 0, 0x00654321);
  EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF654321u);
}

TEST(BitmapData, FillRectTruncatesThenClips) {
  struct Case {
    Rectangle rect;
    Rows expected;
  };
  // Each of x, y, width and height is truncated toward zero before clipping. In the fourth case,
  // rows -10 up to 1 leave only row 0, and columns 2 up to 102 leave 2 and 3. A width of 0.99
  // becomes 0 and a negative width is empty, so neither fills anything.
  const Case cases[] = {
      {{1, 1, 2, 1}, {"....", ".XX.", "...."}},
      {{0.9, 0.9, 2.9, 1.9}, {"XX..", "....", "...."}},  // (0, 0) to (2, 1)
      {{-1.5, 1, 3, 5}, {"....", "XX..", "XX.."}},       // left -1, right 2
      {{2, -10, 100, 11}, {"..XX", "....", "...."}},
      {{4, 0, 2, 2}, {"....", "....", "...."}},
      {{0, 0, -2, 3}, {"....", "....", "...."}},
      {{0, 0, 0.99, 3}, {"....", "....", "...."}},
  };
  for (const Case& c : cases) {
    auto b = picture({"....", "....", "...."});
    b->fillRect(c.rect, pixelOf('X'));
    EXPECT_EQ(rowsOf(*b), c.expected) << c.rect.x << "," << c.rect.y << "," << c.rect.width << "," << c.rect.height;
  }
  // No blending: a translucent fill replaces; an opaque bitmap forces alpha.
  auto t = make<BitmapData>(1, 1, true, 0xFFFFFFFF);
  t->fillRect(t->get_rect(), 0x10203040);
  EXPECT_EQ(t->getPixel32(0, 0), 0x10203040u);
  auto o = make<BitmapData>(1, 1, false, 0);
  o->fillRect(o->get_rect(), 0x10203040);
  EXPECT_EQ(o->getPixel32(0, 0), 0xFF203040u);
}

TEST(BitmapData, CopyPixelsClipsSourceThenDestination) {
  struct Case {
    Rectangle rect;
    Point dest;
    Rows expected;
  };
  // When the destination is negative, the source start moves instead: with destination (-1, -2)
  // the first pixel kept is 'h' at (1, 2), which lands at (0, 0). The destination point is
  // truncated too, so (0.7, 1.5) means (0, 1).
  const Case cases[] = {
      {{0, 0, 3, 3}, {1, 0}, {".abc", ".def", ".ghi"}},
      // Clipping the source moves the destination by as much.
      {{-1, -1, 3, 3}, {0, 0}, {"....", ".ab.", ".de."}},
      {{0, 0, 3, 3}, {-1, -2}, {"hi..", "....", "...."}},
      {{0.9, 0.9, 2.9, 1.9}, {0.7, 1.5}, {"....", "ab..", "...."}},
      {{2, 2, 5, 5}, {3, 2}, {"....", "....", "...i"}},
      {{1, 1, 0, 5}, {0, 0}, {"....", "....", "...."}},
      {{0, 0, -2, 2}, {0, 0}, {"....", "....", "...."}},
      {{0, 0, 3, 3}, {4, 0}, {"....", "....", "...."}},
      {{3, 0, 3, 3}, {0, 0}, {"....", "....", "...."}},
  };
  auto source = picture({"abc", "def", "ghi"});
  for (const Case& c : cases) {
    auto b = picture({"....", "....", "...."});
    b->copyPixels(source, c.rect, c.dest);
    EXPECT_EQ(rowsOf(*b), c.expected) << c.rect.x << "," << c.rect.y << " -> " << c.dest.x << "," << c.dest.y;
  }
  EXPECT_EQ(rowsOf(*source), (Rows{"abc", "def", "ghi"}));
}

TEST(BitmapData, CopyPixelsKeepsExactValuesUnlessMerging) {
  auto src = make<BitmapData>(2, 1, true, 0);
  // The colour under alpha 0 must survive a plain copy, which rules out storing pixels with colour
  // multiplied by alpha.
  src->setPixel32(0, 0, 0x00123456);
  src->setPixel32(1, 0, 0x80FF0000);
  auto dst = make<BitmapData>(2, 1, true, 0xFF0000FF);
  dst->copyPixels(src, src->get_rect(), Point{0, 0});
  EXPECT_EQ(dst->getPixel32(0, 0), 0x00123456u);
  EXPECT_EQ(dst->getPixel32(1, 0), 0x80FF0000u);

  auto opaque = make<BitmapData>(2, 1, false, 0xFF0000FF);
  opaque->copyPixels(src, src->get_rect(), Point{0, 0});
  // Without merging, an opaque target takes the source colour unblended and only forces alpha to
  // 0xFF.
  EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF123456u);
  EXPECT_EQ(opaque->getPixel32(1, 0), 0xFFFF0000u);

  // Merging composites NORMAL; alpha 0 leaves the destination alone.
  auto merged = make<BitmapData>(2, 1, false, 0xFF0000FF);
  merged->copyPixels(src, src->get_rect(), Point{0, 0}, nullptr, std::nullopt, true);
  EXPECT_EQ(merged->getPixel32(0, 0), 0xFF0000FFu);
  // Alpha 0x80 is 128/255, so red is 255 * 128/255 = 128 (0x80) and the blue beneath keeps 255 *
  // 127/255 = 127 (0x7F).
  EXPECT_EQ(merged->getPixel32(1, 0), 0xFF80007Fu);
  auto mergedT = make<BitmapData>(2, 1, true, 0);
  mergedT->copyPixels(src, src->get_rect(), Point{0, 0}, nullptr, std::nullopt, true);
  // Merging an alpha 0 pixel leaves plain 0 here, whereas the copy above brought its hidden colour
  // along.
  EXPECT_EQ(mergedT->getPixel32(0, 0), 0u);
  EXPECT_EQ(mergedT->getPixel32(1, 0), 0x80FF0000u);
}

TEST(BitmapData, CopyPixelsWithAnAlphaBitmap) {
  auto src = make<BitmapData>(2, 1, true, 0);
  src->setPixel32(0, 0, 0xFF102030);
  src->setPixel32(1, 0, 0xFF405060);
  // Mask alphas are 0, 0x80 and 0xFF from left to right. The source pixels have alpha 0xFF, so
  // without merging the resulting alpha is the mask's own value.
  auto mask = make<BitmapData>(3, 1, true, 0);
  mask->setPixel32(1, 0, 0x80000000);
  mask->setPixel32(2, 0, 0xFF000000);
  struct Case {
    Rectangle rect;
    Point alphaPoint;
    bool merge;
    uint32_t out[3];
  };
  // The mask column is alphaPoint.x plus the source column minus rect.x. In the third case source
  // column 0 reads mask column 0 + 0 - (-1) = 1, hence 0x80. In the merged case red is 0x40 *
  // 128/255 + 255 * 127/255, about 159 (0x9F), and mask alpha 0 leaves the white pixel as it was.
  const Case cases[] = {
      {{0, 0, 2, 1}, {1, 0}, false, {0x80102030, 0xFF405060, 0xFFFFFFFF}},
      // Mask pixels outside the mask count as alpha 0.
      {{0, 0, 2, 1}, {2, 0}, false, {0xFF102030, 0x00405060, 0xFFFFFFFF}},
      // The mask offset follows the unclipped source rectangle.
      {{-1, 0, 3, 1}, {0, 0}, false, {0xFFFFFFFF, 0x80102030, 0xFF405060}},
      {{0, 0, 2, 1}, {0, 0}, true, {0xFFFFFFFF, 0xFF9FA7AF, 0xFFFFFFFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rect.x << " mask at " << c.alphaPoint.x << " merge " << c.merge);
    auto dst = make<BitmapData>(3, 1, true, 0xFFFFFFFF);
    dst->copyPixels(src, c.rect, Point{0, 0}, mask, c.alphaPoint, c.merge);
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(dst->getPixel32(x, 0), c.out[x]) << x;
  }
}

TEST(BitmapData, CopyPixelsWithinOneBitmapOverlapping) {
  struct Case {
    Rows start;
    Rectangle rect;
    Point dest;
    Rows expected;
  };
  // Both directions are needed because no single copy order suits both. Moving right from left to
  // right would turn "abcde" into "aaaaa"; moving left from right to left would smear the other
  // way. The 3 x 3 cases ask the same of rows.
  const Case cases[] = {
      {{"abcde"}, {0, 0, 4, 1}, {1, 0}, {"aabcd"}},
      {{"abcde"}, {1, 0, 4, 1}, {0, 0}, {"bcdee"}},
      {{"abc", "def", "ghi"}, {0, 0, 2, 2}, {1, 1}, {"abc", "dab", "gde"}},
      {{"abc", "def", "ghi"}, {1, 1, 2, 2}, {0, 0}, {"efc", "hif", "ghi"}},
  };
  for (const Case& c : cases) {
    auto b = picture(c.start);
    b->copyPixels(b, c.rect, c.dest);
    EXPECT_EQ(rowsOf(*b), c.expected);
  }
}

TEST(BitmapData, ColorTransformRoundsAndClampsEveryChannel) {
  struct Case {
    ColorTransform ct;
    bool transparent;
    uint32_t out;
  };
  // The bytes of 0x80402010 are alpha 128, red 64, green 32 and blue 16. In the second case red is
  // 32, green 64, blue 24.4 rounded to 24, and alpha 428 clamped to 255. In the third, blue is
  // 16.5 and becomes 17, green is -5 and becomes 0, and red keeps 64 although alpha falls to 0.
  const Case cases[] = {
      {ColorTransform(), true, 0x80402010},
      {ColorTransform(0.5, 2, 1.5, 1, 0, 0, 0.4, 300), true, 0xFF204018},
      // c * m + o exactly half-way rounds up; results below 0 clamp.
      {ColorTransform(1, 0, 1, 0, 0, -5, 0.5, 0), true, 0x00400011},
      {ColorTransform(1, 0, 1, 0, 0, -5, 0.5, 0), false, 0xFF400011},
  };
  for (const Case& c : cases) {
    auto b = make<BitmapData>(2, 1, c.transparent, 0x80402010);
    b->colorTransform(Rectangle{1, 0, 5, 1}, c.ct);
    EXPECT_EQ(b->getPixel32(1, 0), c.out);
    // The rectangle starts at column 1 and is clipped on the right, so column 0 must keep its
    // starting value.
    EXPECT_EQ(b->getPixel32(0, 0), c.transparent ? 0x80402010u : 0xFF402010u);
  }
}

TEST(BitmapData, CopyChannelMovesOneChannel) {
  struct Case {
    uint32_t from, to;
    bool transparent;
    uint32_t out;
  };
  // Channels are named by single flags. A value such as 3 or 0 names no one channel and the call
  // changes nothing. Writing to the alpha of an opaque bitmap has no effect either, because alpha
  // stays 0xFF.
  const Case cases[] = {
      {BitmapDataChannel::RED, BitmapDataChannel::BLUE, true, 0xAABBCC22},
      {BitmapDataChannel::ALPHA, BitmapDataChannel::GREEN, true, 0xAABB11DD},
      {BitmapDataChannel::BLUE, BitmapDataChannel::ALPHA, true, 0x44BBCCDD},
      {BitmapDataChannel::GREEN, BitmapDataChannel::GREEN, true, 0xAABB33DD},
      {BitmapDataChannel::BLUE, BitmapDataChannel::ALPHA, false, 0xFFBBCCDD},
      {BitmapDataChannel::BLUE, BitmapDataChannel::RED, false, 0xFF44CCDD},
      {3, BitmapDataChannel::RED, true, 0xAABBCCDD},
      {BitmapDataChannel::RED, 0, true, 0xAABBCCDD},
  };
  // The four bytes all differ, so the result shows which channel was read.
  auto src = make<BitmapData>(1, 1, true, 0x11223344);
  for (const Case& c : cases) {
    auto dst = make<BitmapData>(1, 1, c.transparent, 0xAABBCCDD);
    dst->copyChannel(src, src->get_rect(), Point{0, 0}, c.from, c.to);
    EXPECT_EQ(dst->getPixel32(0, 0), c.out) << c.from << "->" << c.to;
  }
  // Clipped like copyPixels.
  auto row = make<BitmapData>(2, 1, true, 0);
  row->setPixel32(0, 0, 0xAA);
  row->setPixel32(1, 0, 0xBB);
  auto dst = make<BitmapData>(3, 1, true, 0);
  // Source column -1 does not exist, so destination column 0 stays untouched and column 0 of the
  // source lands in column 1.
  dst->copyChannel(row, Rectangle{-1, 0, 3, 1}, Point{0, 0}, BitmapDataChannel::BLUE, BitmapDataChannel::RED);
  EXPECT_EQ(dst->getPixel32(0, 0), 0u);
  EXPECT_EQ(dst->getPixel32(1, 0), 0x00AA0000u);
  EXPECT_EQ(dst->getPixel32(2, 0), 0x00BB0000u);
  // Within one bitmap.
  row->copyChannel(row, Rectangle{0, 0, 2, 1}, Point{1, 0}, BitmapDataChannel::BLUE, BitmapDataChannel::GREEN);
  // Green takes 0xAA from the left pixel while blue keeps its own 0xBB. The second source pixel
  // would land in column 2 and is dropped.
  EXPECT_EQ(row->getPixel32(1, 0), 0x0000AABBu);
}

TEST(BitmapData, GetPixelsIsARGBRowsOfTheClippedRectangle) {
  auto b = make<BitmapData>(3, 2, true, 0);
  b->setPixel32(1, 0, 0x01020304);
  b->setPixel32(2, 0, 0x05060708);
  b->setPixel32(1, 1, 0x090A0B0C);
  b->setPixel32(2, 1, 0x0D0E0F10);
  // The rectangle comes down to columns 1 and 2 of rows 0 and 1: four pixels of four bytes, alpha
  // first. The position is 0, so a caller can read from the start at once.
  auto bytes = b->getPixels(Rectangle{1.5, -3, 10, 10});
  EXPECT_EQ(bytes->get_position(), 0u);
  EXPECT_EQ(bytes->data, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  // A rectangle wholly outside still yields an array, only an empty one.
  EXPECT_EQ(b->getPixels(Rectangle{5, 0, 1, 1})->get_length(), 0u);
}

TEST(BitmapData, FloodFillTakesTheFourConnectedRegion) {
  struct Case {
    int32_t x, y;
    char colour;
    Rows expected;
  };
  // Regions that touch only at a corner stay separate: from (0, 0) three of the A pixels change,
  // and from (1, 1) the middle B changes alone. Filling with the colour already there must stop
  // early, since painted pixels would go on matching the colour being replaced.
  const Case cases[] = {
      {0, 0, 'C', {"CCB", "CBA", "BAA"}},
      {2, 2, 'C', {"AAB", "ABC", "BCC"}},
      {1, 1, 'C', {"AAB", "ACA", "BAA"}},
      {1, 1, 'B', {"AAB", "ABA", "BAA"}},  // already that colour
      {-1, 0, 'C', {"AAB", "ABA", "BAA"}},
      {0, 3, 'C', {"AAB", "ABA", "BAA"}},
  };
  for (const Case& c : cases) {
    auto b = picture({"AAB", "ABA", "BAA"});
    b->floodFill(c.x, c.y, pixelOf(c.colour));
    EXPECT_EQ(rowsOf(*b), c.expected) << c.x << "," << c.y;
  }
  // Opaque: the colour takes alpha 0xFF, so refilling with its alpha-0 twin changes nothing.
  auto o = make<BitmapData>(2, 1, false, 0xFF123456);
  o->floodFill(0, 0, 0x00ABCDEF);
  EXPECT_EQ(o->getPixel32(1, 0), 0xFFABCDEFu);
  uint64_t before = o->changeCount();
  o->floodFill(0, 0, 0x00ABCDEF);
  EXPECT_EQ(o->changeCount(), before);
}

TEST(BitmapData, FloodFillFollowsALongWindingPath) {
  // Walls on every odd column, open alternately at the bottom and the top: one
  // path of about two million pixels, far past any recursion depth.
  const int32_t n = 2001;
  const uint32_t wall = 0xFF000000, fill = 0xFF00FF00;
  auto b = make<BitmapData>(n, n, true, 0);
  for (int32_t x = 1; x < n; x += 2) {
    // x / 2 numbers the walls from 0: wall 0 at column 1 opens at the bottom, wall 1 at column 3
    // opens at the top, and so on.
    int32_t gap = (x / 2) % 2 == 0 ? n - 1 : 0;
    b->fillRect(Rectangle{double(x), 0, 1, double(n)}, wall);
    b->setPixel32(x, gap, 0);
  }
  b->floodFill(0, 0, fill);
  int64_t filled = 0, walls = 0, other = 0;
  for (int32_t y = 0; y < n; ++y)
    for (int32_t x = 0; x < n; ++x) {
      uint32_t v = b->getPixel32(x, y);
      (v == fill ? filled : v == wall ? walls : other)++;
    }
  EXPECT_EQ(other, 0);
  // There are 1000 walls of 2000 pixels each, one pixel of each being the gap. That leaves
  // 4,004,001 - 2,000,000 = 2,004,001 pixels to fill, and a fill that stopped early would show up
  // in the other count.
  EXPECT_EQ(walls, int64_t(n / 2) * (n - 1));
  EXPECT_EQ(filled, int64_t(n) * n - walls);
}

TEST(BitmapData, CloneIsDeep) {
  auto b = make<BitmapData>(2, 2, false, 0xFF010203);
  auto c = b->clone();
  c->setPixel32(0, 0, 0xFFFFFFFF);
  EXPECT_EQ(b->getPixel32(0, 0), 0xFF010203u);
  EXPECT_EQ(c->get_width(), 2);
  EXPECT_EQ(c->get_height(), 2);
  EXPECT_FALSE(c->get_transparent());
  EXPECT_EQ(c->getPixel32(1, 1), 0xFF010203u);
  // The clone carries the opaque flag as well as the pixels, so later writes to it are still
  // forced to alpha 0xFF.
  c->setPixel32(1, 1, 0x00000000);  // still opaque
  EXPECT_EQ(c->getPixel32(1, 1), 0xFF000000u);
}

TEST(BitmapData, DisposedBitmapActsAsEmptyAndNeverRaises) {
  auto full = picture({"ab", "cd"});
  auto gone = picture({"ab", "cd"});
  gone->dispose();
  EXPECT_EQ(gone->get_width(), 0);
  EXPECT_EQ(gone->get_height(), 0);
  EXPECT_EQ(gone->data(), nullptr);
  EXPECT_EQ(gone->get_rect(), Rectangle{});
  // The calls run in order on the same two bitmaps, so each one also meets whatever the earlier
  // ones left behind. A second dispose is among them and must be harmless.
  const std::vector<std::function<void()>> uses = {
      [&] { EXPECT_EQ(gone->getPixel32(0, 0), 0u); },
      [&] { EXPECT_EQ(gone->getPixel(1, 1), 0u); },
      [&] { gone->setPixel32(0, 0, 1); },
      [&] { gone->setPixel(0, 0, 1); },
      [&] { gone->fillRect(Rectangle{0, 0, 2, 2}, 1); },
      [&] { gone->colorTransform(Rectangle{0, 0, 2, 2}, ColorTransform(2)); },
      [&] { gone->floodFill(0, 0, 1); },
      [&] { gone->copyPixels(full, Rectangle{0, 0, 2, 2}, Point{0, 0}); },
      [&] { gone->copyChannel(full, Rectangle{0, 0, 2, 2}, Point{0, 0}, 1, 2); },
      [&] { full->copyPixels(gone, Rectangle{0, 0, 2, 2}, Point{0, 0}, nullptr, std::nullopt, true); },
      [&] { full->copyChannel(gone, Rectangle{0, 0, 2, 2}, Point{0, 0}, 1, 2); },
      [&] { EXPECT_EQ(gone->getPixels(Rectangle{0, 0, 2, 2})->get_length(), 0u); },
      [&] { EXPECT_EQ(gone->clone()->get_width(), 0); },
      [&] { gone->dispose(); },
      [&] { gone->lock(), gone->unlock(), gone->dumpBits(); },
  };
  for (const auto& use : uses) EXPECT_NO_THROW(use());
  EXPECT_EQ(gone->get_width(), 0);
  // Copies from the disposed bitmap, merged or not, must have left the other one unchanged.
  EXPECT_EQ(rowsOf(*full), (Rows{"ab", "cd"}));
  // A mask that was disposed reads as alpha 0 everywhere.
  full->copyPixels(picture({"xy", "zw"}), Rectangle{0, 0, 2, 2}, Point{0, 0}, gone);
  // A disposed mask is not the same as no mask: passing nullptr would keep the alpha 0x40 of 'x',
  // while here alpha becomes 0 and the colour is still copied.
  EXPECT_EQ(full->getPixel32(0, 0), 0x00000000u | 'x');
}

TEST(BitmapData, EveryChangeRaisesTheChangeCount) {
  auto other = make<BitmapData>(2, 2, true, 0xFF00FF00);
  // Each change gets its own bitmap, which matters for dispose, as it leaves nothing for a later
  // change to act on.
  const std::vector<std::pair<const char*, std::function<void(BitmapData&)>>> changes = {
      {"setPixel", [](BitmapData& b) { b.setPixel(0, 0, 1); }},
      {"setPixel32", [](BitmapData& b) { b.setPixel32(0, 0, 1); }},
      {"fillRect", [](BitmapData& b) { b.fillRect(Rectangle{0, 0, 1, 1}, 1); }},
      {"copyPixels", [&](BitmapData& b) { b.copyPixels(other, Rectangle{0, 0, 1, 1}, Point{}); }},
      {"copyChannel", [&](BitmapData& b) { b.copyChannel(other, Rectangle{0, 0, 1, 1}, Point{}, 2, 1); }},
      {"colorTransform", [](BitmapData& b) { b.colorTransform(Rectangle{0, 0, 1, 1}, ColorTransform(0.5)); }},
      {"floodFill", [](BitmapData& b) { b.floodFill(0, 0, 7); }},
      {"dispose", [](BitmapData& b) { b.dispose(); }},
  };
  for (const auto& [name, change] : changes) {
    auto b = make<BitmapData>(2, 2, true, 0xFFFFFFFF);
    uint64_t before = b->changeCount();
    change(*b);
    // Only a rise is required, not a step of one. The copyChannel case writes 0xFF over 0xFF, so
    // there the count follows the write and not a difference in the pixels.
    EXPECT_GT(b->changeCount(), before) << name;
  }
}
