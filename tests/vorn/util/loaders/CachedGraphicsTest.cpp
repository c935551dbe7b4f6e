/*
 * Follows a cached bitmap entry from creation to disposal: its use count and flags decide when the
 * cache drops it, and its reload source decides whether its pixels can be dumped and fetched
 * again. Entries are made through VxG::bitmap, which files them by key. The asset library used
 * here returns a new bitmap per load, so a reload shows both as another object and as a higher
 * load count. The library and the embedded resources must be registered before an entry is added
 * by asset name or built from an image class.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/EngineResources.h"
#include "vorn/VxG.h"
#include "vorn/system/GraphicLogo.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/Region.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/util/loaders/CachedGraphics.h"
#include "vorn/util/loaders/TextureRegion.h"

namespace {

using platform::assets::AssetLibrary;
using platform::assets::Assets;
using platform::assets::AssetType;
using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::system::layer::Region;
using vorn::util::loaders::CachedGraphics;

// One 24 by 16 image, "sheet"; every load gives a new bitmap.
class SheetLibrary : public AssetLibrary {
 public:
  int32_t loads = 0;
  bool exists(const std::string& id, std::optional<AssetType>) override { return id == "sheet"; }
  bool isLocal(const std::string&, std::optional<AssetType>) override { return true; }
  Ref<BitmapData> getBitmapData(const std::string&) override {
    ++loads;
    // At 24 by 16 the image divides into exactly six tiles of 8 by 8, three across and two down.
    return make<BitmapData>(24, 16, true, 0xFF336699);
  }
};

class CachedGraphicsTest : public EngineTest {
 protected:
  // A member, so it is constructed before SetUp runs and outlives TearDown.
  platform::backend::headless::Harness harness;
  Ref<SheetLibrary> library = make<SheetLibrary>();

  void SetUp() override {
    EngineTest::SetUp();
    Assets::registerLibrary("default", library);
    platform::assets::EmbeddedResources::addTable(vorn::engineResources());  // the image classes' pixels
  }

  // An owner taking (+1) or letting go (-1), as sprites do.
  static void hold(const Ref<CachedGraphics>& g, int32_t delta) { g->set_useCount(g->get_useCount() + delta); }
};

TEST_F(CachedGraphicsTest, ReleasingTheLastUseRemovesTheEntryAndDisposesItsBitmap) {
  Ref<CachedGraphics> g = VxG::bitmap->create(4, 4, 0xFFFFFFFF, false, "g");
  // Held separately because the entry lets go of its bitmap, and a width of 0 on this reference is
  // the proof of disposal.
  Ref<BitmapData> pixels = g->bitmap;
  hold(g, +1);
  EXPECT_EQ(g->get_useCount(), 1);
  // A new entry starts at 0 and is nevertheless cached; falling back to 0 through the setter is
  // what removes it.
  EXPECT_TRUE(VxG::bitmap->checkCache("g"));
  hold(g, -1);
  EXPECT_EQ(g->get_useCount(), 0);
  EXPECT_FALSE(VxG::bitmap->checkCache("g"));
  EXPECT_EQ(pixels->get_width(), 0);
  EXPECT_EQ(g->bitmap, nullptr);
  // Writes on the destroyed entry reach nothing.
  Ref<CachedGraphics> successor = VxG::bitmap->create(1, 1, 0, false, "");
  // Asks for a count of -1 on an entry that is already gone. Its removal must not run again and
  // take another entry out of the cache.
  hold(g, -1);
  EXPECT_TRUE(VxG::bitmap->checkCache(""));
  EXPECT_EQ(successor->bitmap->get_width(), 1);
}

TEST_F(CachedGraphicsTest, PersistentEntriesOutliveTheirCount) {
  Ref<CachedGraphics> g = VxG::bitmap->create(4, 4, 0xFFFFFFFF, false, "g");
  g->persist = true;
  hold(g, +1);
  hold(g, -1);
  // One release too many: the count is not clamped at 0, and a persistent entry stays cached even
  // at -1.
  hold(g, -1);
  EXPECT_EQ(g->get_useCount(), -1);
  EXPECT_EQ(VxG::bitmap->get("g"), g);
  EXPECT_EQ(g->bitmap->get_width(), 4);
}

TEST_F(CachedGraphicsTest, DestroyOnNoUseDecidesWhenAnUnusedEntryGoes) {
  Ref<CachedGraphics> zero = VxG::bitmap->create(1, 1, 0, false, "zero");
  zero->set_destroyOnNoUse(false);
  hold(zero, +1);
  hold(zero, -1);
  EXPECT_TRUE(VxG::bitmap->checkCache("zero"));
  // The count is already 0, so turning the flag on removes the entry at once instead of waiting
  // for another release. The setter returns the new value.
  EXPECT_TRUE(zero->set_destroyOnNoUse(true));
  EXPECT_FALSE(VxG::bitmap->checkCache("zero"));

  Ref<CachedGraphics> below = VxG::bitmap->create(1, 1, 0, false, "below");
  below->set_destroyOnNoUse(false);
  // The count is now -1. The flag's setter acts on exactly 0, so switching it on leaves this entry
  // in the cache.
  hold(below, -1);
  below->set_destroyOnNoUse(true);
  EXPECT_TRUE(VxG::bitmap->checkCache("below"));
  EXPECT_TRUE(below->get_destroyOnNoUse());

  Ref<CachedGraphics> kept = VxG::bitmap->create(1, 1, 0, false, "kept");
  // Persist outranks the flag, although the count is 0 and the entry would otherwise go.
  kept->persist = true;
  kept->set_destroyOnNoUse(true);
  EXPECT_TRUE(VxG::bitmap->checkCache("kept"));
}

TEST_F(CachedGraphicsTest, ByNameTheCountAndFlagRunTheirSettersOnlyAsProperties) {
  Ref<CachedGraphics> g = VxG::bitmap->create(1, 1, 0, false, "g");
  // setField stores the value without running the setter, so a count of 0 written this way removes
  // nothing.
  runtime::setField(g, "useCount", Dynamic(0));
  EXPECT_TRUE(VxG::bitmap->checkCache("g"));
  runtime::setField(g, "destroyOnNoUse", Dynamic(false));
  // setProperty does run the setter. The count is 0, so the entry goes as it would in a typed
  // call.
  runtime::setProperty(g, "destroyOnNoUse", Dynamic(true));
  EXPECT_FALSE(VxG::bitmap->checkCache("g"));

  Ref<CachedGraphics> h = VxG::bitmap->create(1, 1, 0, false, "h");
  runtime::setProperty(h, "useCount", Dynamic(0));
  EXPECT_FALSE(VxG::bitmap->checkCache("h"));

  // The list mixes stored fields with computed properties; both kinds must answer to their names
  // for access by name to work.
  for (const char* name : {"key", "bitmap", "assetsKey", "assetsClass", "data", "persist", "destroyOnNoUse", "isDumped",
                           "canBeDumped", "tilesheet", "useCount", "_tilesheet"})
    EXPECT_TRUE(runtime::hasField(g, name)) << name;
}

TEST_F(CachedGraphicsTest, OnlyEntriesWithAReloadSourceAreDumped) {
  // Made from a colour, so there is nowhere to load it from again. Dumping it would lose the
  // pixels for good, hence dump does nothing.
  Ref<CachedGraphics> made = VxG::bitmap->create(2, 2, 0xFF00FF00);
  EXPECT_FALSE(made->get_canBeDumped());
  made->dump();
  EXPECT_FALSE(made->isDumped);
  EXPECT_EQ(made->bitmap->getPixel32(0, 0), 0xFF00FF00u);

  // Without a reload source undump keeps the old bitmap and only clears the flag.
  made->isDumped = true;
  Ref<BitmapData> before = made->bitmap;
  made->undump();
  EXPECT_FALSE(made->isDumped);
  EXPECT_EQ(made->bitmap, before);

  // A class whose instance is not a bitmap gives none; the entry keeps its own.
  made->assetsClass = &vorn::system::frontEnds::BitmapFrontEnd::staticClass();
  EXPECT_EQ(made->getBitmapFromSystem(), nullptr);
  made->assetsClass = &vorn::system::GraphicLogo::staticClass();
  // Built from the embedded pixels registered in SetUp, and returned without replacing the entry's
  // own bitmap.
  Ref<BitmapData> logo = made->getBitmapFromSystem();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->get_width(), 100);
}

TEST_F(CachedGraphicsTest, ContextLossRebuildsTheRegistryOnAReloadedBitmapWithTheSameTileIds) {
  Ref<CachedGraphics> g = VxG::bitmap->add(Dynamic("sheet"));
  auto registry = g->get_tilesheet();
  // The registry is built on the first request and the same one is returned afterwards, which
  // keeps its frames shared.
  EXPECT_EQ(g->get_tilesheet(), registry);
  // Fetched before the context is lost, so the loop at the end looks at the very frame objects
  // that existing users would hold.
  const auto& frames = *registry->getSpriteSheetFrames(make<Region>(0, 0, 8, 8, 0, 0, 24, 16))->frames;
  ASSERT_EQ(frames.size(), 6u);
  // Holding the old sheet keeps its address in use, so the inequality check below cannot be upset
  // by a new sheet at the same place.
  const auto oldSheet = registry->tileSheet;
  const int32_t oldTiles = oldSheet->get_numTiles();

  g->dump();
  ASSERT_TRUE(g->isDumped);
  const int32_t loads = library->loads;
  // The entry is dumped, so its pixels are loaded once for the rebuild, and it ends up marked as
  // dumped again. The registry object survives; only its tile sheet and bitmap are replaced.
  g->onContext();
  EXPECT_EQ(library->loads, loads + 1);
  EXPECT_TRUE(g->isDumped);
  EXPECT_EQ(g->get_tilesheet(), registry);
  EXPECT_NE(registry->tileSheet, oldSheet);
  EXPECT_EQ(registry->tileSheet->get_numTiles(), oldTiles);
  EXPECT_EQ(registry->tileSheet->get_bitmap(), g->bitmap);
  EXPECT_EQ(registry->bitmap, g->bitmap);
  // Frames keep their tile numbers, so the new sheet must receive its tiles in the old order: 0 to
  // 5, with every name still leading to the same frame.
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i]->tileID, static_cast<int32_t>(i));
    EXPECT_EQ(registry->getFrame(frames[i]->name), frames[i]);
  }
}

TEST_F(CachedGraphicsTest, TheFirstRegistryOfADumpedEntryIsMadeOnAReloadedBitmap) {
  Ref<CachedGraphics> g = VxG::bitmap->add(Dynamic("sheet"));
  Ref<BitmapData> first = g->bitmap;
  g->dump();
  // A tile sheet needs pixels, so this first request has to reload them before building, yet the
  // entry still counts as dumped.
  auto registry = g->get_tilesheet();
  EXPECT_NE(g->bitmap, first);
  EXPECT_EQ(registry->bitmap, g->bitmap);
  EXPECT_TRUE(g->isDumped);
}

TEST_F(CachedGraphicsTest, RegionForAFrameTruncatesItsRectangle) {
  Ref<CachedGraphics> g = VxG::bitmap->create(32, 20, 0xFFFFFFFF, false, "g");
  // Fractions are cut off, not rounded: x 2.75 becomes 2 and width 10.5 becomes 10. Each number is
  // cut on its own, so the region ends at 12 while the rectangle ends at 13.25.
  auto frame = g->get_tilesheet()->addSpriteSheetFrame({2.75, 3, 10.5, 4}, platform::geom::Point{0, 0});
  auto region = g->getRegionForFrame(frame->name);
  EXPECT_EQ(region->data, g);
  EXPECT_EQ(region->region->startX, 2);
  EXPECT_EQ(region->region->startY, 3);
  EXPECT_EQ(region->region->width, 10);
  EXPECT_EQ(region->region->height, 4);

  // An unknown frame name is no error: the result covers the whole 32 by 20 bitmap, with a tile
  // size of 0.
  auto whole = g->getRegionForFrame("no such frame")->region;
  EXPECT_EQ(whole->startX, 0);
  EXPECT_EQ(whole->startY, 0);
  EXPECT_EQ(whole->width, 32);
  EXPECT_EQ(whole->height, 20);
  EXPECT_EQ(whole->tileWidth, 0);
  EXPECT_EQ(whole->tileHeight, 0);
}

TEST_F(CachedGraphicsTest, DestroyReleasesWhatTheEntryOwnsAndKeepsItsFlags) {
  Ref<CachedGraphics> g = VxG::bitmap->add(Dynamic(&vorn::system::GraphicLogo::staticClass()));
  Ref<BitmapData> pixels = g->bitmap;
  g->data = make<vorn::util::loaders::TexturePackerData>("", "");
  // Gives the atlas data a frame, so destroy has a filled list to tear down.
  g->data->frames->push_back(make<vorn::util::loaders::TextureAtlasFrame>());
  // This reference and the registry's are taken now because the entry nulls its own, and the test
  // must see that the objects themselves were destroyed.
  auto data = g->data;
  auto registry = g->get_tilesheet();
  g->persist = true;
  g->set_useCount(3);
  // An explicit destroy goes ahead despite persist and a count of 3; those two only govern
  // automatic removal, and both keep their values.
  g->destroy();
  EXPECT_EQ(pixels->get_width(), 0);
  EXPECT_EQ(g->bitmap, nullptr);
  EXPECT_EQ(g->data, nullptr);
  EXPECT_EQ(data->frames, nullptr);
  EXPECT_EQ(g->_tilesheet, nullptr);
  EXPECT_EQ(registry->tileSheet, nullptr);
  EXPECT_EQ(g->key, "");
  EXPECT_EQ(g->assetsClass, nullptr);
  EXPECT_FALSE(g->get_canBeDumped());
  EXPECT_TRUE(g->persist);
  EXPECT_EQ(g->get_useCount(), 3);
}

}  // namespace
