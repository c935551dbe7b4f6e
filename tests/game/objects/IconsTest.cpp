// The fixed sprites: trophy and medal strips and the frames they show, the
// glass and its hit box, the save icon, and the bar frame built column by
// column from its atlas piece.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/control/TmImage.h"
#include "game/objects/BarSprite.h"
#include "game/objects/Coin.h"
#include "game/objects/Glass.h"
#include "game/objects/Medal.h"
#include "game/objects/SaveIcon.h"
#include "game/objects/SimpleBar.h"
#include "game/objects/Torch.h"
#include "game/objects/Trophy.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "support/Bitmaps.h"
#include "support/GameTest.h"
#include "vorn/VxObject.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/math/VxPoint.h"

namespace {

using control::TmImage;
using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxSprite;

class IconsTest : public GameTest {
 protected:
  // Cell `index` of a strip of square cells as high as the strip.
  static Ref<BitmapData> cell(const std::string& frame, int32_t index) {
    Ref<BitmapData> strip = TmImage::image(frame);
    // The height doubles as the cell width, so the left edge is index times height: in the trophy
    // strip, 10 high, cell 5 starts at column 50.
    const int32_t size = strip->get_height();
    // Starts fully transparent and has the size of one frame, so it can be compared directly with
    // the frame a sprite shows.
    auto out = make<BitmapData>(size, size, true, 0u);
    out->copyPixels(strip, platform::geom::Rectangle{static_cast<double>(index * size), 0, static_cast<double>(size),
                                                     static_cast<double>(size)},
                    platform::geom::Point{0, 0});
    return out;
  }
};

TEST_F(IconsTest, EverySpriteKindOwnsItsBitmapAndTheAtlasOnesDrawAtSubPixels) {
  // The table holds functions and not sprites, since the loop needs two separate objects of a kind
  // to see that their bitmaps differ.
  const std::vector<std::pair<std::string, std::function<Ref<VxSprite>()>>> kinds = {
      {"Coin", [] { return make<objects::Coin>(); }},
      {"Torch", [] { return make<objects::Torch>(0.0, 0.0); }},
      {"Trophy", [] { return make<objects::Trophy>(0.0, 0.0); }},
      {"Medal", [] { return make<objects::Medal>(0.0, 0.0); }},
      {"Glass", [] { return make<objects::Glass>(0.0, 0.0, false); }},
      {"SaveIcon", [] { return make<objects::SaveIcon>(0.0, 0.0); }},
      {"BarSprite", [] { return make<objects::BarSprite>(0, 0); }},
      {"SimpleBar", [] { return make<objects::SimpleBar>(0.0, 0.0, 10, 2, 0xFFE5240Fu, nullptr, "x", 0.0, 1.0); }},
  };
  for (const auto& kind : kinds) {
    Ref<VxSprite> a = kind.second(), b = kind.second();
    // The value bar leaves the choice to the camera.
    const std::optional<bool> perfect = kind.first == "SimpleBar" ? std::nullopt : std::optional<bool>(false);
    EXPECT_EQ(a->get_pixelPerfectRender(), perfect) << kind.first;
    ASSERT_TRUE(a->get_pixels()) << kind.first;
    // Compares the references, not the pixels: two sprites of a kind may look alike but must not
    // share one bitmap.
    EXPECT_NE(a->get_pixels(), b->get_pixels()) << kind.first;
  }
}

TEST_F(IconsTest, TrophyAndMedalStripsAndTheFramesTheyShow) {
  auto trophy = make<objects::Trophy>(72, 11);
  EXPECT_EQ(trophy->animation->get_frames(), 9);
  EXPECT_DOUBLE_EQ(trophy->get_width(), 10);
  EXPECT_DOUBLE_EQ(trophy->get_height(), 10);
  EXPECT_EQ(trophy->animation->get_frameIndex(), 0);
  EXPECT_TRUE(bitmaps::same(*trophy->getVxFrameBitmapData(), *cell("trophy", 0)));
  trophy->animation->set_frameIndex(5);
  EXPECT_TRUE(bitmaps::same(*trophy->getVxFrameBitmapData(), *cell("trophy", 5)));
  EXPECT_EQ(trophy->allowCollisions, 0);
  EXPECT_FALSE(trophy->get_moves());
  EXPECT_TRUE(trophy->get_immovable());
  EXPECT_TRUE(trophy->get_alive());

  auto medal = make<objects::Medal>(88, 81);
  // Unlike the trophy, which is alive from the start, a medal stays hidden until it is revived.
  EXPECT_FALSE(medal->get_exists());
  EXPECT_FALSE(medal->get_alive());
  medal->revive();
  EXPECT_EQ(medal->animation->get_frames(), 10);
  EXPECT_DOUBLE_EQ(medal->get_width(), 8);
  // The medal begins at frame 1 because cell 0 of its strip is blank, as the comparison with an
  // empty bitmap below confirms.
  EXPECT_EQ(medal->animation->get_frameIndex(), 1);
  const Ref<BitmapData> ring = cell("medal", 1);
  const Ref<BitmapData> empty = make<BitmapData>(8, 8, true, 0u);
  EXPECT_TRUE(bitmaps::same(*medal->getVxFrameBitmapData(), *ring));
  EXPECT_TRUE(bitmaps::same(*cell("medal", 0), *empty));
  // Without this a blank cell 1 would also pass the comparison with the shown frame, and nothing
  // would prove that a ring is drawn.
  EXPECT_FALSE(bitmaps::same(*ring, *empty));
  EXPECT_EQ(medal->allowCollisions, 0);
  EXPECT_FALSE(medal->get_moves());
}

TEST_F(IconsTest, GlassHitBoxIsTheMiddleFourColumnsWholeOrBroken) {
  Ref<BitmapData> looks[2];
  for (bool broken : {false, true}) {
    auto glass = make<objects::Glass>(100, 48, broken);
    // The flag is the index: 0 keeps the whole pane, 1 the broken one, for the colour checks after
    // the loop.
    looks[broken] = glass->get_pixels();
    EXPECT_EQ(glass->frameWidth, 8) << broken;
    EXPECT_EQ(glass->frameHeight, 24) << broken;
    // Frame and hit box differ here: the picture is 8 wide, the box 4, and the offset of 2 leaves
    // two columns free on either side.
    EXPECT_DOUBLE_EQ(glass->get_width(), 4) << broken;
    EXPECT_DOUBLE_EQ(glass->get_height(), 24) << broken;
    EXPECT_DOUBLE_EQ(glass->offset->x, 2) << broken;
    EXPECT_DOUBLE_EQ(glass->offset->y, 0) << broken;
    EXPECT_TRUE(glass->get_immovable()) << broken;
    EXPECT_FALSE(glass->get_moves()) << broken;
    // The graphic is drawn from x - 2, so the box covers its columns 2 to 5.
    auto probe = make<vorn::VxObject>(0, 60, 1, 1);
    // The probe is one pixel wide and its row 60 lies within the pane's 48 to 72. The box runs
    // from 100 to 104, so at 99 and at 104 the probe just touches an edge, and touching is not a
    // hit.
    const std::vector<std::pair<double, bool>> hits = {{99, false}, {100, true}, {103, true}, {104, false}};
    for (const auto& [px, hit] : hits) {
      probe->set_x(px);
      EXPECT_EQ(glass->overlaps(probe), hit) << broken << " at " << px;
    }
  }
  // This colour occurs in the broken pane and not in the whole one, so the flag really selects
  // another picture and not just another object.
  EXPECT_TRUE(bitmaps::holds(*looks[1], 0xFF4F7FA8u));
  EXPECT_FALSE(bitmaps::holds(*looks[0], 0xFF4F7FA8u));
}

TEST_F(IconsTest, SaveIconStandsOutOfTheWorld) {
  auto icon = make<objects::SaveIcon>(1, 49);
  EXPECT_TRUE(bitmaps::same(*icon->get_pixels(), *TmImage::image("save")));
  EXPECT_DOUBLE_EQ(icon->get_x(), 1);
  EXPECT_DOUBLE_EQ(icon->get_y(), 49);
  EXPECT_TRUE(icon->get_immovable());
  EXPECT_FALSE(icon->get_moves());
  // With no collision sides and no movement of its own, the icon neither blocks nor drifts.
  EXPECT_EQ(icon->allowCollisions, 0);
  EXPECT_TRUE(icon->get_alive());
}

TEST_F(IconsTest, BarFrameIsTheTwoEndsAroundTheMiddleColumnRepeated) {
  auto bar = make<objects::BarSprite>(1, 31);
  const Ref<BitmapData> piece = TmImage::image("bar");
  const Ref<BitmapData> pixels = bar->get_pixels();
  ASSERT_EQ(pixels->get_width(), 158);
  ASSERT_EQ(pixels->get_height(), 8);
  EXPECT_DOUBLE_EQ(bar->get_width(), 158);
  EXPECT_DOUBLE_EQ(bar->get_x(), 1);
  EXPECT_DOUBLE_EQ(bar->get_y(), 31);
  for (int32_t x = 0; x < 158; ++x) {
    // Maps a bar column to its source in the piece: 0 and 1 stay as they are, 2 to 155 repeat
    // column 2, and 156 and 157 take columns 3 and 4. That is 2 + 154 + 2 = 158 columns.
    const int32_t from = x < 2 ? x : x < 156 ? 2 : x - 153;
    for (int32_t y = 0; y < 8; ++y)
      ASSERT_EQ(pixels->getPixel32(x, y), piece->getPixel32(from, y)) << "column " << x << " row " << y;
  }
  // The highlight of the middle column becomes a line along the whole bar.
  EXPECT_EQ(pixels->getPixel32(2, 1) >> 24, 0x80u);
  // Column 155 is the last of the repeated ones, as column 2 is the first; the shift leaves just
  // the alpha, here about half.
  EXPECT_EQ(pixels->getPixel32(155, 1) >> 24, 0x80u);
}

}  // namespace
