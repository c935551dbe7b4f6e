/*
 * Exercises the graphics cache behind VxG::bitmap: how a key is derived from a size and colour, an
 * asset id, an image class or a bitmap, when a request shares an existing entry, and when entries
 * are dropped, disposed or reloaded. The fixture registers a small in-memory image library as the
 * default one and adds the engine's embedded images, so both sources of pixels are at hand. Within
 * a test, the keys taken by earlier lines decide what later lines get, so reordering calls changes
 * the expected suffixes. Some tests go straight to _cache, to count entries or to plant a null
 * one.
 */
#include <gtest/gtest.h>

#include <map>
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
using vorn::util::loaders::CachedGraphics;
using vorn::util::loaders::TextureRegion;

// Images by id, each load a new bitmap of the given size and colour.
class ImageLibrary : public AssetLibrary {
 public:
  struct Image {
    int32_t width;
    int32_t height;
    uint32_t color;
  };
  std::map<std::string, Image> images;
  // Counts calls of getBitmapData, which lets a test tell a real reload from an answer out of a
  // cache.
  int32_t loads = 0;

  // The asset type is ignored: an id is present or absent whatever kind is asked for.
  bool exists(const std::string& id, std::optional<AssetType>) override { return images.count(id) > 0; }
  bool isLocal(const std::string&, std::optional<AssetType>) override { return true; }
  Ref<BitmapData> getBitmapData(const std::string& id) override {
    ++loads;
    // at() throws std::out_of_range for an id not in the map, so an unknown id has to be turned
    // away through exists() before it gets here.
    const Image& i = images.at(id);
    return make<BitmapData>(i.width, i.height, true, i.color);
  }
};

class BitmapFrontEndTest : public EngineTest {
 protected:
  platform::backend::headless::Harness harness;
  // Kept as a member as well as registered, so tests can read the load count of the very object
  // that Assets uses.
  Ref<ImageLibrary> library = make<ImageLibrary>();

  void SetUp() override {
    EngineTest::SetUp();
    // Opaque green, 24 by 16. The size divides into 3 columns and 2 rows of 8 by 8 frames, or 2
    // columns of width 12, which the key cases below use.
    library->images["body"] = {24, 16, 0xFF00FF00};
    Assets::registerLibrary("default", library);
    platform::assets::EmbeddedResources::addTable(vorn::engineResources());  // the image classes' pixels
  }

  static Ref<BitmapData> twoFrames() {
    // Frame 0 red, frame 1 blue, 16 by 16 each.
    auto bitmap = make<BitmapData>(32, 16, true, 0xFFFF0000);
    // Covers columns 16 to 31, so a probe at (20, 3) must read blue in a faithful copy.
    bitmap->fillRect({16, 0, 16, 16}, 0xFF0000FF);
    return bitmap;
  }
};

TEST_F(BitmapFrontEndTest, CreateSharesBySizeAndColourAndPrintsTheColourSigned) {
  Ref<CachedGraphics> first = VxG::bitmap->create(16, 16, 0xFFFF0000);
  // The colour is printed as a signed 32-bit number: 0xFFFF0000 is 4294901760, and subtracting
  // 4294967296 gives -65536.
  EXPECT_EQ(first->key, "16x16:-65536");
  EXPECT_EQ(VxG::bitmap->create(16, 16, 0xFFFF0000), first);
  EXPECT_EQ(first->bitmap->get_width(), 16);
  EXPECT_EQ(first->bitmap->getPixel32(15, 15), 0xFFFF0000u);

  Ref<CachedGraphics> unique = VxG::bitmap->create(16, 16, 0xFFFF0000, true);
  // The trailing 0 is the unique counter appended to the taken key "16x16:-65536", not another
  // digit of the colour.
  EXPECT_EQ(unique->key, "16x16:-655360");
  EXPECT_NE(unique->bitmap, first->bitmap);
  // With the top bit set the number turns negative: 2164260863 - 4294967296 = -2130706433. With it
  // clear, as in the next case, the value prints as it is.
  EXPECT_EQ(VxG::bitmap->create(4, 2, 0x80FFFFFF)->key, "4x2:-2130706433");
  EXPECT_EQ(VxG::bitmap->create(4, 2, 0x00FFFFFF)->key, "4x2:16777215");

  // A given key is used as it stands; an existing entry comes back unchanged.
  Ref<CachedGraphics> named = VxG::bitmap->create(8, 8, 0xFFFFFFFF, true, "mine");
  EXPECT_EQ(named->key, "mine");
  // The key alone decides here: neither the other size and colour nor the unique flag produces a
  // second entry, and the bitmap stays 8 wide.
  EXPECT_EQ(VxG::bitmap->create(2, 2, 0xFF000000, true, "mine"), named);
  EXPECT_EQ(named->bitmap->get_width(), 8);
}

TEST_F(BitmapFrontEndTest, UniqueKeysCountFromZeroAndNullMappingsAreAbsent) {
  auto& cache = *VxG::bitmap;
  // A free base name comes back bare; a counter is appended only once the name is taken.
  EXPECT_EQ(cache.getUniqueKey(), "pixels");
  cache.create(1, 1, 0, false, "pixels");
  cache.create(1, 1, 0, false, "pixels0");
  // Both "pixels" and "pixels0" are occupied by now, so the count moves on to 1.
  EXPECT_EQ(cache.getUniqueKey(), "pixels1");
  cache.create(1, 1, 0, false, "text");
  EXPECT_EQ(cache.getUniqueKey("text"), "text0");

  // Planted directly to show that a key mapped to null counts as free: lookups miss it,
  // getUniqueKey hands it out unsuffixed and create fills it with a real entry.
  cache._cache["ghost"] = nullptr;
  EXPECT_FALSE(cache.checkCache("ghost"));
  EXPECT_EQ(cache.get("ghost"), nullptr);
  EXPECT_EQ(cache.getUniqueKey("ghost"), "ghost");
  EXPECT_EQ(cache.create(3, 3, 0, false, "ghost")->bitmap->get_width(), 3);
  // Removing no key at all, or one that is not there, must leave the other entries alone.
  cache.remove(std::nullopt);
  cache.remove("absent");
  EXPECT_TRUE(cache.checkCache("text"));
}

TEST_F(BitmapFrontEndTest, KeysOfAssetsClassesAndGivenKeys) {
  struct Case {
    int32_t frameWidth, frameHeight, spacingX, spacingY;
    const char* key;
  };
  // The frame size and spacing enter the key as soon as one frame dimension is non-zero. With both
  // at 0 the spacing of 1 has no frames to separate, and the plain "body" key is used.
  const Case cases[] = {
      {8, 8, 1, 1, "bodyFrameSize:8_8_Spacing:1_1"},
      {0, 0, 1, 1, "body"},
      {0, 8, 1, 1, "bodyFrameSize:0_8_Spacing:1_1"},
      {12, 0, 2, 0, "bodyFrameSize:12_0_Spacing:2_0"},
  };
  for (const Case& c : cases) {
    Ref<CachedGraphics> entry =
        VxG::bitmap->addWithSpaces(Dynamic("body"), c.frameWidth, c.frameHeight, c.spacingX, c.spacingY);
    ASSERT_NE(entry, nullptr) << c.key;
    EXPECT_EQ(entry->key, c.key);
    EXPECT_EQ(VxG::bitmap->get(c.key), entry);
  }
  // Only the unspaced image can be reloaded from its id.
  EXPECT_EQ(VxG::bitmap->get("body")->assetsKey, "body");
  EXPECT_EQ(VxG::bitmap->get("bodyFrameSize:8_8_Spacing:1_1")->assetsKey, "");
  // Frame width 0: one column as wide as the source, spacing below each of the two rows.
  Ref<BitmapData> tall = VxG::bitmap->get("bodyFrameSize:0_8_Spacing:1_1")->bitmap;
  EXPECT_EQ(tall->get_width(), 24 + 1);
  EXPECT_EQ(tall->get_height(), 16 + 2);
  // Column 23 is the last source column. Rows 0 to 7 hold the first frame, row 8 is its gap and
  // row 9 is the first line of the second frame, hence green at 9 and transparent at 8.
  EXPECT_EQ(tall->getPixel32(23, 9), 0xFF00FF00u);
  EXPECT_EQ(tall->getPixel32(23, 8), 0u);

  // An image class is keyed by its qualified name, and the entry remembers the class, so its
  // pixels can be made again later.
  Ref<CachedGraphics> logo = VxG::bitmap->add(Dynamic(&vorn::system::GraphicLogo::staticClass()));
  EXPECT_EQ(logo->key, "vorn.system.GraphicLogo");
  EXPECT_EQ(logo->assetsClass, &vorn::system::GraphicLogo::staticClass());
  EXPECT_EQ(logo->bitmap->get_width(), 100);

  Ref<CachedGraphics> uniqueBody = VxG::bitmap->add(Dynamic("body"), true);
  // "body" is already taken by the loop above, so the unique entry gets a counter. It also carries
  // no asset id, unlike the shared entry.
  EXPECT_EQ(uniqueBody->key, "body0");
  EXPECT_EQ(uniqueBody->assetsKey, "");
  EXPECT_EQ(VxG::bitmap->addWithSpaces(Dynamic("body"), 8, 8, 1, 1, true, "given")->key, "given");
  // A given key already present wins over unique.
  EXPECT_EQ(VxG::bitmap->add(Dynamic("body"), true, "given")->key, "given");
}

TEST_F(BitmapFrontEndTest, SpacedCopyPutsTheGapAfterEveryWholeFrame) {
  // 35 columns hold two whole frames of 16 and leave 3 over, coloured yellow so that they would
  // show up if copied.
  auto source = make<BitmapData>(35, 16, true, 0xFFFF0000);
  source->fillRect({16, 0, 16, 16}, 0xFF0000FF);
  source->fillRect({32, 0, 3, 16}, 0xFFFFFF00);  // beyond the last whole frame
  Ref<BitmapData> spaced = VxG::bitmap->addWithSpaces(Dynamic(source), 16, 16, 1, 1)->bitmap;
  // The gaps are added to the full source size: 35 / 16 gives 2 columns and so 2 gaps, while the
  // single row adds 1 to the height of 16.
  ASSERT_EQ(spaced->get_width(), 35 + 2);
  ASSERT_EQ(spaced->get_height(), 17);
  // Layout of the result: frame 0 in columns 0 to 15, a gap at 16, frame 1 in columns 17 to 32, a
  // gap at 33. The last column, 36, stays transparent because the yellow remainder is not carried
  // over.
  EXPECT_EQ(spaced->getPixel32(15, 15), 0xFFFF0000u);
  EXPECT_EQ(spaced->getPixel32(16, 0), 0u);
  EXPECT_EQ(spaced->getPixel32(17, 0), 0xFF0000FFu);
  EXPECT_EQ(spaced->getPixel32(32, 15), 0xFF0000FFu);
  EXPECT_EQ(spaced->getPixel32(33, 0), 0u);
  EXPECT_EQ(spaced->getPixel32(36, 0), 0u);
  EXPECT_EQ(spaced->getPixel32(0, 16), 0u);
  EXPECT_EQ(source->getPixel32(32, 0), 0xFFFFFF00u);  // the source is left as it was
}

TEST_F(BitmapFrontEndTest, BitmapsAreKeyedByTheEntryHoldingThem) {
  Ref<BitmapData> a = twoFrames();
  // A bare bitmap has neither an id nor a class name to build on, so its key starts from "pixels".
  Ref<CachedGraphics> entry = VxG::bitmap->add(Dynamic(a));
  EXPECT_EQ(entry->key, "pixels");
  EXPECT_EQ(entry->bitmap, a);  // shared, not copied
  // The second request finds the entry by the bitmap object it holds, so no "pixels0" appears yet.
  EXPECT_EQ(VxG::bitmap->add(Dynamic(a)), entry);
  EXPECT_EQ(VxG::bitmap->getCacheKeyFor(a), std::optional<std::string>("pixels"));
  EXPECT_EQ(VxG::bitmap->getCacheKeyFor(a->clone()), std::nullopt);  // identity, not pixels

  // A bitmap held by an entry takes that entry's key as its base.
  EXPECT_EQ(VxG::bitmap->addWithSpaces(Dynamic(a), 16, 16)->key, "pixelsFrameSize:16_16_Spacing:1_1");

  Ref<CachedGraphics> copy = VxG::bitmap->add(Dynamic(a), true);
  // The unique request clones the pixels and takes the next free name; the blue at (20, 3) shows
  // that the content came along.
  EXPECT_EQ(copy->key, "pixels0");
  EXPECT_NE(copy->bitmap, a);
  EXPECT_EQ(copy->bitmap->getPixel32(20, 3), 0xFF0000FFu);
}

TEST_F(BitmapFrontEndTest, DifferentBitmapsWithTheSameFrameSizeGetEntriesOfTheirOwn) {
  Ref<BitmapData> red = make<BitmapData>(32, 16, true, 0xFFFF0000);
  Ref<BitmapData> blue = make<BitmapData>(32, 16, true, 0xFF0000FF);
  // Neither bitmap is held by an entry, so both start from the base "pixels" and would meet at the
  // same key. Sharing by that key alone would hand the blue caller red pixels.
  Ref<CachedGraphics> first = VxG::bitmap->addWithSpaces(Dynamic(red), 16, 16);
  Ref<CachedGraphics> second = VxG::bitmap->addWithSpaces(Dynamic(blue), 16, 16);
  ASSERT_NE(first, second);
  EXPECT_EQ(first->key, "pixelsFrameSize:16_16_Spacing:1_1");
  // This is "Spacing:1_1" with the counter 0 appended, not a vertical spacing of 10.
  EXPECT_EQ(second->key, "pixelsFrameSize:16_16_Spacing:1_10");
  EXPECT_EQ(first->bitmap->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(second->bitmap->getPixel32(0, 0), 0xFF0000FFu);
}

TEST_F(BitmapFrontEndTest, EntriesRegionsAndUnsupportedGraphics) {
  Ref<CachedGraphics> entry = VxG::bitmap->add(Dynamic(twoFrames()), false, "hero");
  // Taken after the first add, so that adding the entry itself can be shown to leave the cache's
  // size unchanged.
  const size_t before = VxG::bitmap->_cache.size();
  EXPECT_EQ(VxG::bitmap->add(Dynamic(entry)), entry);
  EXPECT_EQ(VxG::bitmap->_cache.size(), before);

  Ref<CachedGraphics> spaced = VxG::bitmap->addWithSpaces(Dynamic(entry), 16, 16);
  EXPECT_EQ(spaced->key, "heroFrameSize:16_16_Spacing:1_1");
  // Two frames of 16 with a gap of 1 after each: 32 + 2 = 34.
  EXPECT_EQ(spaced->bitmap->get_width(), 34);
  Ref<CachedGraphics> cloned = VxG::bitmap->add(Dynamic(entry), true);
  EXPECT_EQ(cloned->key, "hero0");
  EXPECT_NE(cloned->bitmap, entry->bitmap);

  auto region = make<TextureRegion>(entry, 16, 0);
  // A region resolves to the whole entry it refers to; its offset of 16 plays no part in the
  // lookup.
  EXPECT_EQ(VxG::bitmap->add(Dynamic(region)), entry);
  EXPECT_EQ(VxG::bitmap->addWithSpaces(Dynamic(region), 8, 8)->key, "heroFrameSize:8_8_Spacing:1_1");

  // The arguments below must give null without leaving a half-made entry behind, which the size
  // comparison at the end confirms.
  const size_t now = VxG::bitmap->_cache.size();
  EXPECT_EQ(VxG::bitmap->add(Dynamic()), nullptr);
  EXPECT_EQ(VxG::bitmap->add(Dynamic(3)), nullptr);
  EXPECT_EQ(VxG::bitmap->add(Dynamic(make<runtime::Record>())), nullptr);
  EXPECT_EQ(VxG::bitmap->add(Dynamic(&vorn::VxG::staticClass())), nullptr);  // not an image class
  EXPECT_EQ(VxG::bitmap->add(Dynamic("no such image")), nullptr);
  EXPECT_EQ(VxG::bitmap->_cache.size(), now);
}

TEST_F(BitmapFrontEndTest, RemoveDropsTheAssetCacheEntryAndDestroysTheGraphic) {
  // Loading through Assets first puts "body" in the platform's cache. Without this the later check
  // that remove evicts it would pass without proving anything.
  Ref<BitmapData> shared = Assets::getBitmapData("body");  // now in the platform's cache
  ASSERT_NE(Assets::cache()->getBitmapData("body"), nullptr);
  Ref<CachedGraphics> entry = VxG::bitmap->add(Dynamic("body"));
  // Held separately because remove clears entry->bitmap, and the disposed pixels could not be
  // inspected otherwise.
  Ref<BitmapData> pixels = entry->bitmap;
  EXPECT_NE(pixels, shared);  // loaded past the platform's cache

  VxG::bitmap->remove("body");
  EXPECT_FALSE(VxG::bitmap->checkCache("body"));
  EXPECT_EQ(Assets::cache()->getBitmapData("body"), nullptr);
  EXPECT_EQ(pixels->get_width(), 0);  // disposed
  EXPECT_EQ(entry->bitmap, nullptr);
  EXPECT_EQ(entry->key, "");
}

TEST_F(BitmapFrontEndTest, ClearCacheKeepsPersistentEntriesAndClearUnusedKeepsWhatMayStay) {
  // Requested before clearing, so that the same object can be looked for afterwards. It lives
  // outside _cache, which is why only "kept" is counted below.
  Ref<CachedGraphics> white = VxG::bitmap->get_whitePixel();
  Ref<CachedGraphics> kept = VxG::bitmap->create(1, 1, 1, false, "kept");
  kept->persist = true;
  Ref<CachedGraphics> dropped = VxG::bitmap->create(1, 1, 2, false, "dropped");
  // Keeps the bitmap reachable after its entry is destroyed; a width of 0 then shows that it was
  // disposed.
  Ref<BitmapData> droppedPixels = dropped->bitmap;
  VxG::bitmap->clearCache();
  EXPECT_EQ(VxG::bitmap->_cache.size(), 1u);
  EXPECT_EQ(VxG::bitmap->get("kept"), kept);
  EXPECT_EQ(droppedPixels->get_width(), 0);
  EXPECT_EQ(VxG::bitmap->get_whitePixel(), white);
  EXPECT_EQ(white->bitmap->get_width(), 2);
  // Resetting the engine clears the cache the same way.
  VxG::bitmap->create(1, 1, 3, false, "also dropped");
  VxG::reset();
  EXPECT_FALSE(VxG::bitmap->checkCache("also dropped"));
  EXPECT_EQ(VxG::bitmap->get("kept"), kept);

  Ref<CachedGraphics> used = VxG::bitmap->create(1, 1, 0, false, "used");
  // The three entries made here and "kept" from above each test one reason to stay or go: a
  // positive use count, destroyOnNoUse switched off, a count below zero, and the persist flag.
  used->set_useCount(1);
  Ref<CachedGraphics> held = VxG::bitmap->create(1, 1, 0, false, "held");
  held->set_destroyOnNoUse(false);
  Ref<CachedGraphics> negative = VxG::bitmap->create(1, 1, 0, false, "negative");
  runtime::setField(negative, "useCount", -1);  // stored directly: the entry stays until clearUnused
  VxG::bitmap->create(1, 1, 0, false, "unused");
  // A count of -1 is treated like 0: the entry goes unless persist or destroyOnNoUse protects it.
  VxG::bitmap->clearUnused();
  EXPECT_TRUE(VxG::bitmap->checkCache("used"));
  EXPECT_TRUE(VxG::bitmap->checkCache("held"));
  EXPECT_TRUE(VxG::bitmap->checkCache("kept"));
  EXPECT_FALSE(VxG::bitmap->checkCache("negative"));
  EXPECT_FALSE(VxG::bitmap->checkCache("unused"));
}

TEST_F(BitmapFrontEndTest, WhitePixelIsOneTileOfTheTopLeftPixel) {
  Ref<CachedGraphics> white = VxG::bitmap->get_whitePixel();
  EXPECT_EQ(VxG::bitmap->get_whitePixel(), white);
  EXPECT_EQ(white->key, "whitePixel");
  EXPECT_TRUE(white->persist);
  // The entry has a key but is not filed under it, so looking up "whitePixel" by name misses.
  EXPECT_FALSE(VxG::bitmap->checkCache("whitePixel"));
  ASSERT_EQ(white->bitmap->get_width(), 2);
  ASSERT_EQ(white->bitmap->get_height(), 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 2; ++x) EXPECT_EQ(white->bitmap->getPixel32(x, y), 0xFFFFFFFFu);
  auto sheet = white->get_tilesheet()->tileSheet;
  // The bitmap is 2 by 2, yet the single tile covers only the 1 by 1 area at the origin.
  ASSERT_EQ(sheet->get_numTiles(), 1);
  platform::geom::Rectangle r = sheet->getTileRect(0);
  EXPECT_TRUE(r.equals({0, 0, 1, 1}));
  // A later request for the same rectangle and centre meets the same tile.
  EXPECT_EQ(sheet->addTileRectID({0, 0, 1, 1}, platform::geom::Point{0, 0}), 0);
  // By name, reading the property runs the getter.
  EXPECT_EQ(runtime::getField(VxG::bitmap, "whitePixel").as<CachedGraphics>(), white);
}

TEST_F(BitmapFrontEndTest, DumpAndContextRestoreReloadableEntriesOnly) {
  Ref<CachedGraphics> body = VxG::bitmap->add(Dynamic("body"));
  Ref<CachedGraphics> logo = VxG::bitmap->add(Dynamic(&vorn::system::GraphicLogo::staticClass()));
  // Made from a colour, so there is no id or class to load it from again; the spaced logo below is
  // derived and likewise cannot be reloaded as it stands.
  Ref<CachedGraphics> plain = VxG::bitmap->create(2, 2, 0xFF123456);
  Ref<CachedGraphics> framedLogo =
      VxG::bitmap->addWithSpaces(Dynamic(&vorn::system::GraphicLogo::staticClass()), 50, 50);
  VxG::bitmap->dumpCache();
  EXPECT_TRUE(body->isDumped);
  EXPECT_TRUE(logo->isDumped);
  EXPECT_FALSE(plain->isDumped);
  EXPECT_FALSE(framedLogo->isDumped);

  // Holding the old bitmaps keeps their addresses in use, so a differing pointer afterwards really
  // means a new bitmap.
  const Ref<BitmapData> oldBody = body->bitmap;
  const Ref<BitmapData> oldLogo = logo->bitmap;
  const int32_t loadsBefore = library->loads;
  VxG::bitmap->onContext();
  // Exactly one load: "body" comes through the library, while the logo is rebuilt from its class.
  EXPECT_EQ(library->loads, loadsBefore + 1);
  EXPECT_NE(body->bitmap, oldBody);
  EXPECT_EQ(body->bitmap->getPixel32(0, 0), 0xFF00FF00u);
  EXPECT_NE(logo->bitmap, oldLogo);
  EXPECT_EQ(logo->bitmap->get_width(), 100);
  // Restoring the pixels does not lift the dumped state.
  EXPECT_TRUE(body->isDumped);
  EXPECT_TRUE(logo->isDumped);
  EXPECT_EQ(plain->bitmap->getPixel32(1, 1), 0xFF123456u);
  // 100 wide in two columns of 50, plus a gap after each: still the spaced copy, not the plain
  // logo.
  EXPECT_EQ(framedLogo->bitmap->get_width(), 102);
}

TEST_F(BitmapFrontEndTest, OperationsAnswerByName) {
  // A Dynamic integer is signed, so the colour 0xFFFF0000 is passed as -65536. The unique flag and
  // key are left out and take their defaults.
  Dynamic made = runtime::callMethod(VxG::bitmap, "create", {Dynamic(16), Dynamic(16), Dynamic(-65536)});
  EXPECT_EQ(made.as<CachedGraphics>()->key, "16x16:-65536");
  EXPECT_EQ(runtime::callMethod(VxG::bitmap, "getUniqueKey", {Dynamic("16x16:-65536")}).asString(),
            "16x16:-655360");
  // The spacing is omitted here, and the resulting key shows that it defaults to 1 by 1.
  Dynamic spaced = runtime::callMethod(VxG::bitmap, "addWithSpaces", {Dynamic("body"), Dynamic(8), Dynamic(8)});
  EXPECT_EQ(spaced.as<CachedGraphics>()->key, "bodyFrameSize:8_8_Spacing:1_1");
  // By name the cache reads as a record under the same keys, handing back the same entry object
  // that create returned.
  Ref<runtime::Record> cache = runtime::getField(VxG::bitmap, "_cache").asRecord();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->get("16x16:-65536").as<CachedGraphics>(), made.as<CachedGraphics>());
  runtime::callMethod(VxG::bitmap, "remove", {Dynamic("16x16:-65536")});
  EXPECT_FALSE(runtime::callMethod(VxG::bitmap, "checkCache", {Dynamic("16x16:-65536")}).asBool());
}

}  // namespace
