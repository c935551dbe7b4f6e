/*
 * Checks what BitmapData::draw leaves in a target bitmap when the source is another bitmap or a
 * display object with children. Each test builds a source of a few pixels, draws it, and compares
 * getPixel32 results with coordinates worked out by hand or with a result reached by a second
 * route. The fixture stops the Context after each test, failed ones included.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Context.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Rasterizer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;
using namespace platform::display;
using geom::ColorTransform;
using geom::Matrix;
using geom::Rectangle;

namespace {

class BitmapDataDraw : public ::testing::Test {
 protected:
  void TearDown() override { Context::stop(); }
};

// Every pixel different, opaque.
Ref<BitmapData> numbered(int w, int h) {
  // Red steps by 40 per column and green by 60 per row, so pixel (2, 1) is 0xFF503C07. Values stay
  // distinct only up to 7 columns and 5 rows; beyond that a product passes 255 and spills into the
  // next channel.
  auto b = make<BitmapData>(w, h, true, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b->setPixel32(x, y, 0xFF000000u | static_cast<uint32_t>(x * 40 << 16 | y * 60 << 8 | 7));
  return b;
}

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

TEST_F(BitmapDataDraw, QuarterTurnsAndMirrorsCopyPixelsExactlySmoothedOrNot) {
  const int w = 5, h = 3;
  auto source = numbered(w, h);
  struct Case {
    const char* name;
    Matrix m;
    int tw, th;
    int (*tx)(int x, int y);
    int (*ty)(int x, int y);
  };
  Matrix turn;  // the documented check: pixel (x, y) lands at (ox + y, oy + w - 1 - x)
  turn.translate(-w / 2.0, -h / 2.0);
  turn.rotate(-M_PI / 2);
  // The centre of pixel (0, 0) goes from (0.5, 0.5) to (-2, -1), turns to (-1, 2) and ends at
  // (2.5, 5.5), which is pixel (2, 5): ox is 2 and oy is 1.
  turn.translate(h / 2.0 + 2, w / 2.0 + 1);
  Matrix back;
  back.rotate(M_PI / 2);
  back.translate(h, 0);
  Matrix mirror(-1, 0, 0, 1, w, 0);
  Matrix half;
  half.rotate(M_PI);
  half.translate(w, h);
  const Case cases[] = {
      {"counter-clockwise with offset", turn, h + 2, w + 1, [](int, int y) { return 2 + y; },
       [](int x, int) { return 1 + 5 - 1 - x; }},
      {"clockwise", back, h, w, [](int, int y) { return 3 - 1 - y; }, [](int x, int) { return x; }},
      {"mirror", mirror, w, h, [](int x, int) { return 5 - 1 - x; }, [](int, int y) { return y; }},
      {"half turn", half, w, h, [](int x, int) { return 5 - 1 - x; }, [](int, int y) { return 3 - 1 - y; }},
  };
  for (const auto& k : cases) {
    // Pixel centres land on pixel centres here, so interpolation has nothing to mix. M_PI is
    // itself rounded, so exact equality also demands that tiny matrix residues do not tint a
    // pixel.
    for (bool smooth : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (smooth ? " smoothed" : ""));
      auto target = make<BitmapData>(k.tw, k.th, true, 0);
      target->draw(source, k.m, std::nullopt, std::nullopt, std::nullopt, smooth);
      int drawn = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          EXPECT_EQ(target->getPixel32(k.tx(x, y), k.ty(x, y)), source->getPixel32(x, y)) << x << "," << y;
          ++drawn;
        }
      EXPECT_EQ(drawn, w * h);
    }
  }
}

TEST_F(BitmapDataDraw, ASourceObjectsOwnPlacementIsIgnoredButItsChildrenKeepTheirs) {
  auto source = make<Sprite>();
  source->set_x(50);
  source->set_scaleX(3);
  source->set_rotation(45);
  source->set_alpha(0.1);
  source->set_visible(false);
  source->set_scrollRect(Rectangle{100, 100, 1, 1});
  source->setColorTransform(ColorTransform(0, 0, 0));
  auto child = make<Shape>();
  child->get_graphics()->beginFill(0xFFFFFF);
  child->get_graphics()->drawRect(1, 1, 2, 2);
  child->set_x(1);
  source->addChild(child);
  source->get_graphics()->beginFill(0x0000FF);
  source->get_graphics()->drawRect(0, 0, 1, 1);

  auto target = make<BitmapData>(6, 6, true, 0);
  target->draw(std::static_pointer_cast<DisplayObject>(source), Matrix(1, 0, 0, 1, 0, 1));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      // The child's square starts at 1 + 1 = 2 across; the draw matrix moves it from row 1 to row
      // 2. The source's own blue pixel moves from (0, 0) to (0, 1).
      uint32_t want = (x >= 2 && x < 4 && y >= 2 && y < 4) ? 0xFFFFFFFF : (x == 0 && y == 1 ? 0xFF0000FF : 0);
      EXPECT_EQ(target->getPixel32(x, y), want) << x << "," << y;
    }
}

TEST_F(BitmapDataDraw, ColourTransformBlendAndClipApplyToWhatIsDrawn) {
  auto source = make<BitmapData>(4, 4, false, 0xFF4080C0);
  auto target = make<BitmapData>(4, 4, false, 0xFF606060);
  ColorTransform ct(0, 1, 1, 0.5);  // red off, half alpha
  // A fractional clip is truncated like every rectangle: columns and rows 1..2.
  target->draw(source, std::nullopt, ct, BlendMode::ADD, Rectangle{1.9, 1.2, 2.9, 2.99});
  // The transform comes before the blend: red enters as 0 and alpha as 0.5, while green and blue
  // keep the source's 0x80 and 0xC0.
  uint32_t blended = Rasterizer::composite(0xFF606060, true, 0, 0x80 / 255.0, 0xC0 / 255.0, 0.5, BlendMode::ADD);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Position and size are truncated separately: 1.9 and 2.9 become 1 and 2, so the right edge
      // is 3, not the 4 that truncating their sum would give.
      bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
      EXPECT_EQ(target->getPixel32(x, y), inside ? blended : 0xFF606060u) << x << "," << y;
    }
  // If the blend equalled the background, the loop above would pass with nothing drawn.
  EXPECT_NE(blended, 0xFF606060u);
}

TEST_F(BitmapDataDraw, SmoothingIsForcedOnEveryBitmapOfTheSource) {
  auto pixels = make<BitmapData>(2, 1, true, 0);
  pixels->setPixel32(0, 0, 0xFF000000);
  pixels->setPixel32(1, 0, 0xFFFFFFFF);
  auto holder = make<Sprite>();
  holder->addChild(make<Bitmap>(pixels, "auto", false));
  auto nearest = make<BitmapData>(8, 1, true, 0);
  auto smoothed = make<BitmapData>(8, 1, true, 0);
  nearest->draw(std::static_pointer_cast<DisplayObject>(holder), Matrix(4, 0, 0, 1, 0, 0));
  smoothed->draw(std::static_pointer_cast<DisplayObject>(holder), Matrix(4, 0, 0, 1, 0, 0), std::nullopt, std::nullopt,
                 std::nullopt, true);
  EXPECT_EQ(nearest->getPixel32(3, 0), 0xFF000000u);
  EXPECT_EQ(nearest->getPixel32(4, 0), 0xFFFFFFFFu);
  // Between the two texel centres (x 2 and 6) the grey rises.
  for (int x = 3; x < 6; ++x) {
    // The source is black and white, so red alone gives the grey level. Pixels 2 to 5 have their
    // centres between the two texel centres, so each must be strictly brighter than the one
    // before.
    uint32_t grey = channel(smoothed->getPixel32(x, 0), 16);
    EXPECT_GT(grey, channel(smoothed->getPixel32(x - 1, 0), 16)) << x;
  }
}

TEST_F(BitmapDataDraw, DrawingABitmapIntoItselfReadsThePixelsAsTheyWereBefore) {
  auto self = numbered(6, 4);
  auto expected = self->clone();
  expected->draw(self->clone(), Matrix(1, 0, 0, 1, 1, 1));
  // Copying in place from the top left would smear: (1, 1) takes (0, 0), then (2, 2) reads the
  // overwritten (1, 1). The expected picture is drawn from a separate clone, where that cannot
  // happen.
  self->draw(self, Matrix(1, 0, 0, 1, 1, 1));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(self->getPixel32(x, y), expected->getPixel32(x, y)) << x << "," << y;
}

TEST_F(BitmapDataDraw, NothingHappensWithoutPixelsOnEitherSide) {
  auto target = make<BitmapData>(2, 2, true, 0x11223344);
  auto gone = make<BitmapData>(2, 2, true, 0xFFFFFFFF);
  gone->dispose();
  target->draw(gone);
  // The empty references are typed so that both overloads, bitmap and display object, meet a null
  // source.
  target->draw(Ref<BitmapData>());
  target->draw(Ref<DisplayObject>());
  EXPECT_EQ(target->getPixel32(1, 1), 0x11223344u);
  gone->draw(target);  // a disposed target never raises
  EXPECT_EQ(gone->get_width(), 0);
}

}  // namespace
