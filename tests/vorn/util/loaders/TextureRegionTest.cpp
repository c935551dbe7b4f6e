/*
 * Checks that regions and atlases refer to a cached graphic without owning it. The first test
 * makes its graphic directly through VxG::bitmap; the second registers a library of fake assets,
 * so that an atlas can load its image by id into the same cache. Both then destroy the user of the
 * graphic and read the bitmap's width again, which must still work.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/ByteArray.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/util/loaders/CachedGraphics.h"
#include "vorn/util/loaders/TexturePackerData.h"
#include "vorn/util/loaders/TextureRegion.h"

namespace {

using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::system::layer::Region;
using vorn::util::loaders::CachedGraphics;
using vorn::util::loaders::TextureAtlasFrame;
using vorn::util::loaders::TexturePackerData;
using vorn::util::loaders::TextureRegion;

// Serves an atlas image and its description.
class EmptyAtlasLibrary : public platform::assets::AssetLibrary {
 public:
  // The two getters below ignore the id they are given, so the ids are told apart only here.
  bool exists(const std::string& id, std::optional<platform::assets::AssetType>) override {
    return id == "atlas.png" || id == "atlas.json";
  }
  bool isLocal(const std::string&, std::optional<platform::assets::AssetType>) override { return true; }
  Ref<BitmapData> getBitmapData(const std::string&) override { return make<BitmapData>(64, 32); }
  // A description without frames.
  Ref<platform::utils::ByteArray> getBytes(const std::string&) override {
    auto bytes = make<platform::utils::ByteArray>();
    const std::string text = R"({"frames": []})";
    bytes->data.assign(text.begin(), text.end());
    return bytes;
  }
};

class TextureRegionTest : public EngineTest {
 protected:
  platform::backend::headless::Harness harness;
};

TEST_F(TextureRegionTest, ASizeBelowOneTakesTheBitmapsAndCloneIsIndependent) {
  Ref<CachedGraphics> g = VxG::bitmap->create(256, 256, 0xFFFFFFFF);
  // No sizes are passed, so the region takes the full 256 by 256, not the 240 by 224 left beyond
  // its start.
  auto region = make<TextureRegion>(g, 16, 32);
  EXPECT_EQ(region->data, g);
  EXPECT_EQ(region->region->startX, 16);
  EXPECT_EQ(region->region->startY, 32);
  EXPECT_EQ(region->region->width, 256);
  EXPECT_EQ(region->region->height, 256);

  // Width and height are judged separately: 40 is kept, while -5 is below one and becomes the
  // bitmap's 256.
  auto sized = make<TextureRegion>(g, 1, 2, 8, 9, 3, 4, 40, -5);
  auto copy = sized->clone();
  EXPECT_EQ(copy->data, g);
  // The clone shares the graphic but needs a Region of its own, or the write to startX below would
  // reach the original too.
  ASSERT_NE(copy->region, sized->region);
  const Region& a = *sized->region;
  const Region& b = *copy->region;
  // The outer parentheses keep the preprocessor from splitting the braced list into several macro
  // arguments at its commas.
  EXPECT_EQ((std::array{b.startX, b.startY, b.tileWidth, b.tileHeight, b.spacingX, b.spacingY, b.width, b.height}),
            (std::array{1, 2, 8, 9, 3, 4, 40, 256}));
  copy->region->startX = 99;
  EXPECT_EQ(a.startX, 1);

  sized->destroy();
  EXPECT_EQ(sized->data, nullptr);
  EXPECT_EQ(sized->region, nullptr);
  EXPECT_EQ(g->bitmap->get_width(), 256);  // the graphic is not the region's to destroy
}

TEST_F(TextureRegionTest, AnAtlasLoadsItsImageThroughTheCacheAndDestroysOnlyItsFrames) {
  // Has to come before the atlas is made, because the atlas finds its image by id.
  platform::assets::Assets::registerLibrary("default", make<EmptyAtlasLibrary>());
  auto atlas = make<TexturePackerData>("atlas.json", "atlas.png");
  EXPECT_EQ(atlas->description, "atlas.json");
  Ref<CachedGraphics> image = VxG::bitmap->get("atlas.png");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(atlas->asset, image->bitmap);

  // The description lists no frames, so one is made by hand. The test's own reference keeps it
  // alive for inspection after the atlas has let go of it.
  auto frame = make<TextureAtlasFrame>();
  frame->name = "hero_1.png";
  frame->sourceSize = vorn::math::VxPoint::get(20, 26);
  atlas->frames->push_back(frame);
  atlas->destroy();
  EXPECT_EQ(atlas->frames, nullptr);
  EXPECT_EQ(frame->name, "");
  EXPECT_EQ(frame->sourceSize, nullptr);
  EXPECT_EQ(atlas->asset, nullptr);
  EXPECT_EQ(VxG::bitmap->get("atlas.png"), image);
  EXPECT_EQ(image->bitmap->get_width(), 64);
}

}  // namespace
