/*
 * Tests frames mainly by comparing pixels. Source bitmaps get a colour computed from each pixel's
 * position, so an expected picture is a formula that leads from output coordinates back to stored
 * ones. On that base the tests cover painting grid, trimmed and rotated frames, reusing or
 * replacing a target bitmap, and mirrored pictures; the rest check caching, what destroying a
 * frame releases and how a collection treats equal names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/display/BitmapData.h"
#include "support/EngineTest.h"
#include "vorn/math/VxPoint.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/layer/frames/VxFrameType.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/util/loaders/TextureAtlasFrame.h"

using platform::display::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::make;
using runtime::Ref;
using vorn::math::VxPoint;
using vorn::system::layer::TileSheetData;
using vorn::system::layer::frames::VxFrame;
using vorn::system::layer::frames::VxFrameType;
using vorn::system::layer::frames::VxSpriteFrames;
using vorn::util::loaders::TextureAtlasFrame;

namespace {

constexpr uint32_t kClear = 0;
constexpr uint32_t kRed = 0xFFFF0000;

// A distinct opaque colour for every stored pixel, so any misplaced pixel shows.
uint32_t mark(int32_t x, int32_t y) { return 0xFF000000u | (static_cast<uint32_t>(x) << 8) | static_cast<uint32_t>(y); }

// Fills a bitmap with mark(x, y), leaving every pixel with x + y odd
// transparent when `holes` is set.
Ref<BitmapData> markedBitmap(int32_t width, int32_t height, bool holes = false) {
  // The height must not exceed 256 for the colours to stay distinct, because mark gives y the low
  // eight bits: pixel 2, 3 becomes 0xFF000203.
  auto bitmap = make<BitmapData>(width, height, true, 0);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) bitmap->setPixel32(x, y, holes && (x + y) % 2 ? kClear : mark(x, y));
  return bitmap;
}

// Compares every pixel; reports the first difference only.
void expectPixels(const Ref<BitmapData>& bitmap, int32_t width, int32_t height,
                  const std::function<uint32_t(int32_t, int32_t)>& expected) {
  // The size is asserted first, so a disposed or wrongly sized bitmap stops here and is not read
  // pixel by pixel.
  ASSERT_EQ(bitmap->get_width(), width);
  ASSERT_EQ(bitmap->get_height(), height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      if (bitmap->getPixel32(x, y) != expected(x, y)) {
        ADD_FAILURE() << "pixel " << x << ", " << y << " is " << std::hex << bitmap->getPixel32(x, y)
                      << ", expected " << expected(x, y);
        return;
      }
}

// The record is marked as trimmed even when the rectangle fills the source; rotated alone decides
// the additional angle. The rectangle is given as stored, the source size and offset as the
// picture is shown.
Ref<TextureAtlasFrame> atlasFrame(const std::string& name, Rectangle rect, bool rotated, double sourceW,
                                  double sourceH, double offsetX = 0, double offsetY = 0) {
  auto data = make<TextureAtlasFrame>();
  data->name = name;
  data->frame = rect;
  data->rotated = rotated;
  data->trimmed = true;
  data->sourceSize = VxPoint::get(sourceW, sourceH);
  data->offset = VxPoint::get(offsetX, offsetY);
  data->additionalAngle = rotated ? -90 : 0;
  return data;
}

class VxFrameTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Without holes, each source pixel is opaque. The test that needs transparent ones puts its
    // own sheet here.
    sheet = make<TileSheetData>(markedBitmap(64, 32));
  }

  Ref<TileSheetData> sheet;
};

TEST_F(VxFrameTest, NewFrameIsUnregisteredAndRegular) {
  auto frame = make<VxFrame>(sheet);
  // A tile id of -1 and an empty rectangle mark a frame that no sheet has registered yet.
  EXPECT_EQ(frame->tileID, -1);
  EXPECT_EQ(frame->type, VxFrameType::REGULAR);
  EXPECT_FALSE(frame->frame.has_value());
  // The frame holds its sheet weakly, so somebody else has to keep the sheet alive while the frame
  // is used.
  EXPECT_EQ(frame->_tileSheet.lock(), sheet);
}

TEST_F(VxFrameTest, GridFramePaintsItsCellIntoANewBitmap) {
  auto frame = sheet->addSpriteSheetFrame(Rectangle{32, 16, 16, 16}, Point{8, 8});
  auto painted = frame->paintOnBitmap();
  // Output pixel 0, 0 is stored pixel 32, 16, the cell's top left corner.
  expectPixels(painted, 16, 16, [](int32_t x, int32_t y) { return mark(32 + x, 16 + y); });
}

// Painting blends over the target, so a reused bitmap must be cleared first or
// the previous frame shows through the new frame's transparent pixels.
TEST_F(VxFrameTest, ReusedBitmapHoldsExactlyTheNewFrame) {
  // The source needs transparent pixels here, as opaque ones would cover the old contents even
  // without clearing.
  sheet = make<TileSheetData>(markedBitmap(64, 32, /*holes=*/true));
  struct Case {
    const char* what;
    Ref<VxFrame> frame;
    std::function<uint32_t(int32_t, int32_t)> expected;
  };
  auto holed = [](int32_t x, int32_t y) { return (x + y) % 2 ? kClear : mark(x, y); };
  Case cases[] = {
      {"grid cell", sheet->addSpriteSheetFrame(Rectangle{16, 0, 16, 16}, Point{8, 8}),
       [&](int32_t x, int32_t y) { return holed(16 + x, y); }},
      // Stored 16 by 16 at 32, 16; the stored pixel (sx, sy) shows at (sy, 15 - sx).
      {"rotated atlas frame", sheet->addTexturePackerFrame(atlasFrame("r", Rectangle{32, 16, 16, 16}, true, 16, 16)),
       [&](int32_t x, int32_t y) { return holed(32 + 15 - y, 16 + x); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // At this bitmap size mark leaves the red byte at 0, so a red pixel in the result can only be
    // left over from the target.
    auto target = make<BitmapData>(16, 16, true, kRed);
    auto painted = c.frame->paintOnBitmap(target);
    // The target already has the frame's source size, so it is painted in place and returned.
    EXPECT_EQ(painted, target);
    expectPixels(painted, 16, 16, c.expected);
  }
}

TEST_F(VxFrameTest, TrimmedFrameLandsAtItsOffsetInACleanedBitmap) {
  auto frame = sheet->addTexturePackerFrame(atlasFrame("t", Rectangle{5, 4, 10, 12}, false, 16, 16, 3, 2));
  auto target = make<BitmapData>(16, 16, true, kRed);
  auto painted = frame->paintOnBitmap(target);
  EXPECT_EQ(painted, target);
  expectPixels(painted, 16, 16, [](int32_t x, int32_t y) {
    // The 10 by 12 rectangle at offset 3, 2 covers columns 3 to 12 and rows 2 to 13. Output 3, 2
    // is stored 5, 4, and the border around it must be cleared of the red.
    bool inside = x >= 3 && x < 13 && y >= 2 && y < 14;
    return inside ? mark(5 + x - 3, 4 + y - 2) : kClear;
  });
}

TEST_F(VxFrameTest, BitmapOfAnotherSizeIsDisposedAndReplaced) {
  auto frame = sheet->addSpriteSheetFrame(Rectangle{0, 0, 16, 16}, Point{8, 8});
  auto wrong = make<BitmapData>(20, 20, true, kRed);
  // A caller that passes a bitmap gives it up: on a size mismatch it is disposed, so the returned
  // bitmap is the one to use from here on.
  auto painted = frame->paintOnBitmap(wrong);
  EXPECT_NE(painted, wrong);
  EXPECT_EQ(wrong->get_width(), 0);  // disposed
  expectPixels(painted, 16, 16, [](int32_t x, int32_t y) { return mark(x, y); });
}

TEST_F(VxFrameTest, RotatedFrameTurnsBackAQuarterCounterClockwise) {
  // Stored 12 wide and 10 high; it shows 10 wide and 12 high.
  auto frame = sheet->addTexturePackerFrame(atlasFrame("rot", Rectangle{20, 3, 12, 10}, true, 10, 12));
  EXPECT_EQ(frame->type, VxFrameType::ROTATED);
  auto painted = frame->paintOnBitmap();
  EXPECT_EQ(painted->getPixel32(0, 11), mark(20, 3));       // stored top left
  EXPECT_EQ(painted->getPixel32(0, 0), mark(20 + 11, 3));   // stored top right
  // Going up a column walks right through a stored row, and going right walks down the stored
  // rows. Output 9, 0 is therefore stored 31, 12, the bottom right corner.
  expectPixels(painted, 10, 12, [](int32_t x, int32_t y) { return mark(20 + 11 - y, 3 + x); });

  // Inside a larger source image the picture starts at the offset.
  auto offsetFrame = sheet->addTexturePackerFrame(atlasFrame("rot2", Rectangle{20, 3, 12, 10}, true, 14, 15, 3, 2));
  expectPixels(offsetFrame->paintOnBitmap(), 14, 15, [](int32_t x, int32_t y) {
    // The offset counts in the upright picture, so the area is 10 wide and 12 high before it is
    // mapped back. Output 3, 2 comes from stored 31, 3.
    bool inside = x >= 3 && x < 13 && y >= 2 && y < 14;
    return inside ? mark(20 + 11 - (y - 2), 3 + (x - 3)) : kClear;
  });
}

TEST_F(VxFrameTest, MirroredBitmapsFlipThePlainPicture) {
  auto frame = sheet->addSpriteSheetFrame(Rectangle{8, 4, 16, 12}, Point{8, 6});
  auto plain = [](int32_t x, int32_t y) { return mark(8 + x, 4 + y); };
  expectPixels(frame->getBitmap(), 16, 12, plain);
  // In a picture 16 wide and 12 high, column x comes from 15 - x and row y from 11 - y. With both
  // flips, output 0, 0 is stored 23, 15.
  expectPixels(frame->getHReversedBitmap(), 16, 12, [&](int32_t x, int32_t y) { return plain(15 - x, y); });
  expectPixels(frame->getVReversedBitmap(), 16, 12, [&](int32_t x, int32_t y) { return plain(x, 11 - y); });
  expectPixels(frame->getHVReversedBitmap(), 16, 12, [&](int32_t x, int32_t y) { return plain(15 - x, 11 - y); });
}

TEST_F(VxFrameTest, CachedBitmapsLastUntilDropped) {
  auto frame = sheet->addSpriteSheetFrame(Rectangle{0, 0, 16, 16}, Point{8, 8});
  using Getter = Ref<BitmapData> (VxFrame::*)();
  // Pointers to the four getters let the same steps prove that each one caches its picture and
  // builds a new one after a drop.
  Getter getters[] = {&VxFrame::getBitmap, &VxFrame::getHReversedBitmap, &VxFrame::getVReversedBitmap,
                      &VxFrame::getHVReversedBitmap};
  for (Getter get : getters) {
    Ref<BitmapData> first = (frame.get()->*get)();
    EXPECT_EQ((frame.get()->*get)(), first);
    frame->destroyBitmapDatas();
    EXPECT_EQ(first->get_width(), 0);  // disposed
    Ref<BitmapData> second = (frame.get()->*get)();
    // The first picture is still held, so its address cannot be reused and the inequality proves
    // that a new object was made.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->get_width(), 16);
  }
}

TEST_F(VxFrameTest, DestroyReturnsPointsAndDropsPictures) {
  auto frame = sheet->addSpriteSheetFrame(Rectangle{0, 0, 16, 16}, Point{8, 8});
  // Kept so the point can be inspected after the frame has dropped its own reference.
  Ref<VxPoint> size = frame->sourceSize;
  // Fetching a picture fills a cache, which gives destroy something to dispose. It must happen
  // before the pool is counted, so that the difference below comes from destroy alone.
  auto picture = frame->getHReversedBitmap();
  std::size_t pooled = VxPoint::_pool->_pool.size();
  frame->destroy();
  // Three points go back to the pool, the source size among them. Pooled points can be handed out
  // again, so a reference kept past this call must not be used as the frame's size.
  EXPECT_EQ(VxPoint::_pool->_pool.size(), pooled + 3);
  EXPECT_TRUE(size->_inPool);
  EXPECT_EQ(frame->sourceSize, nullptr);
  EXPECT_FALSE(frame->frame.has_value());
  EXPECT_TRUE(frame->_tileSheet.expired());
  EXPECT_EQ(frame->_hReversedBitmapData, nullptr);
  // Destroy disposes the cached picture even though the test still refers to it.
  EXPECT_EQ(picture->get_width(), 0);
  EXPECT_EQ(frame->tileID, 0);  // kept
}

TEST_F(VxFrameTest, CollectionKeepsOrderAndLatestNameWins) {
  auto first = make<VxFrame>(sheet);
  auto second = make<VxFrame>(sheet);
  // Equal names are accepted: the list keeps both frames in the order added, while the hash has
  // one entry for the name and the later frame replaces the earlier.
  first->name = second->name = "same";
  auto collection = make<VxSpriteFrames>("c");
  collection->addFrame(first);
  collection->addFrame(second);
  ASSERT_EQ(collection->frames->size(), 2u);
  EXPECT_EQ((*collection->frames)[0], first);
  EXPECT_EQ(collection->framesHash->at("same"), second);
  // Destroying the collection drops its list and hash but does not destroy the frames in them.
  collection->destroy();
  EXPECT_EQ(collection->frames, nullptr);
  EXPECT_EQ(collection->framesHash, nullptr);
  EXPECT_NE(first->sourceSize, nullptr);  // frames belong to the registry
}

}  // namespace
