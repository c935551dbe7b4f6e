/*
 * Checks how sounds, bitmaps, fonts and the logo are found and drawn, both through C++ calls and
 * by class name. The fixture registers a recording library as "default", so ids given without a
 * library name end up there and the log shows what was asked. One test replaces it with a plain
 * library to see what a miss gives. The embedded logo and sound tests take another path: they add
 * the engine's resource table first, then compare the built objects with the resource itself.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/geom/Rectangle.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/EngineResources.h"
#include "vorn/system/ASSET_assets_sounds_beep_ogg.h"
#include "vorn/system/FontDefault.h"
#include "vorn/system/GraphicLogo.h"
#include "vorn/system/VxAssets.h"

namespace {

using platform::Lib;
using platform::assets::AssetLibrary;
using platform::assets::Assets;
using platform::assets::AssetType;
using platform::backend::headless::Harness;
using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::system::VxAssets;

// Answers every id and records what it was asked for.
class RecordingLibrary : public AssetLibrary {
 public:
  std::vector<std::string> asked;
  // The log is kept here and not in the getters, so it counts the lookups that reach the library.
  // The asset type is ignored, and the answer is yes for any id.
  bool exists(const std::string& id, std::optional<AssetType>) override {
    asked.push_back(id);
    return true;
  }
  // A new bitmap on each call, so getting the same object twice could only mean that a cache stood
  // in between.
  Ref<BitmapData> getBitmapData(const std::string&) override { return make<BitmapData>(2, 2); }
  Ref<platform::media::Sound> getSound(const std::string&) override { return make<platform::media::Sound>(); }
};

class VxAssetsTest : public EngineTest {
 protected:
  Harness harness;
  Ref<RecordingLibrary> library = make<RecordingLibrary>();

  void SetUp() override {
    EngineTest::SetUp();
    // Registered after the base SetUp and before each test body, so each test starts with an empty
    // log.
    Assets::registerLibrary("default", library);
  }
};

TEST_F(VxAssetsTest, FontNamesAreSetAtStartAndReplaceableByName) {
  EXPECT_EQ(VxAssets::FONT_DEFAULT, "Vorn Pixel Small");
  EXPECT_EQ(VxAssets::FONT_DEBUGGER, "Arial");
  const runtime::ClassInfo* cls = runtime::findClass("vorn.system.VxAssets");
  ASSERT_NE(cls, nullptr);
  // Written by name and then read through the C++ static, which shows that both reach the same
  // variable.
  cls->setStatic("FONT_DEFAULT", runtime::Dynamic("Other"));
  EXPECT_EQ(VxAssets::FONT_DEFAULT, "Other");
  EXPECT_EQ(cls->getStatic("FONT_DEBUGGER").asString(), "Arial");
}

TEST_F(VxAssetsTest, InitRegistersTheEmbeddedDefaultFontOnce) {
  Lib::create(nullptr, 160, 120, 30, 0, 0, "t");
  VxAssets::init();
  VxAssets::init();
  auto fonts = platform::text::Font::enumerateFonts();
  // init ran twice, so a second registration would make this 2. It is an ASSERT because the next
  // line indexes the first font.
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0]->get_fontName(), "Vorn Pixel Small");
  EXPECT_EQ(make<vorn::system::FontDefault>()->resourceName(), "font_vorn_system__VxAssets_FontDefault");
  // A field naming the family lays out with the pixel font: 8 pixels tall.
  auto field = make<platform::text::TextField>();
  field->set_defaultTextFormat(platform::text::TextFormat(VxAssets::FONT_DEFAULT, 8));
  field->set_text("VOLUME");
  EXPECT_GT(field->get_textWidth(), 0);
  EXPECT_EQ(field->get_textHeight(), 8);
}

TEST_F(VxAssetsTest, GetSoundAppendsTheExtensionAndGetBitmapDataBypassesTheCache) {
  Ref<platform::media::Sound> beep = VxAssets::getSound("assets/sounds/beep");
  EXPECT_TRUE(beep);
  // The extension is added without looking at the id, so one that already has it is asked for as
  // "x.ogg.ogg".
  VxAssets::getSound("x.ogg");
  EXPECT_EQ(library->asked, (std::vector<std::string>{"assets/sounds/beep.ogg", "x.ogg.ogg"}));
  // Sounds go through the platform's cache: the same object again, no new question.
  EXPECT_EQ(VxAssets::getSound("assets/sounds/beep"), beep);
  EXPECT_EQ(library->asked.size(), 2u);

  Ref<BitmapData> first = VxAssets::getBitmapData("pic");
  Ref<BitmapData> second = VxAssets::getBitmapData("pic");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  // Neither load may leave an entry behind, which the two different objects alone would not prove.
  EXPECT_EQ(Assets::cache()->getBitmapData("pic"), nullptr);
}

TEST_F(VxAssetsTest, UnknownIdsGiveNothing) {
  // Takes the recording library's place under the same name, so the ids below find no asset and
  // the result must be null, not an error.
  Assets::registerLibrary("default", make<AssetLibrary>());
  EXPECT_EQ(VxAssets::getSound("nothing"), nullptr);
  EXPECT_EQ(VxAssets::getBitmapData("nothing"), nullptr);
}

TEST_F(VxAssetsTest, DrawLogoPaintsFiveShapesOverWhatTheCanvasHolds) {
  auto shape = make<platform::display::Shape>();
  auto& g = *shape->get_graphics();
  // Something already drawn: the logo goes on top and shows it in the notches.
  g.beginFill(0x808080);
  g.drawRect(0, 0, 100, 100);
  g.endFill();
  VxAssets::drawLogo(g);
  auto canvas = make<BitmapData>(100, 100, true, 0);
  canvas->draw(shape);
  struct Probe {
    int x, y;
    uint32_t argb;
  };
  // The centre and the four corners each have a colour of their own. The last four points lie 3 or
  // 4 pixels in from the middle of an edge, where the grey drawn beforehand must still show.
  for (Probe p : {Probe{50, 50, 0xFF00B922}, Probe{5, 5, 0xFFFFC132}, Probe{94, 5, 0xFFF5274E},
                  Probe{5, 94, 0xFF3641FF}, Probe{94, 94, 0xFF04CDFB}, Probe{50, 3, 0xFF808080},
                  Probe{3, 50, 0xFF808080}, Probe{96, 50, 0xFF808080}, Probe{50, 96, 0xFF808080}}) {
    EXPECT_EQ(canvas->getPixel32(p.x, p.y), p.argb) << p.x << "," << p.y;
  }
  // Reachable by name with a canvas.
  auto fresh = make<platform::display::Graphics>();
  runtime::findClass("vorn.system.VxAssets")->callStatic("drawLogo", {runtime::Dynamic(fresh)});
  std::vector<const platform::display::Graphics::Command*> commands;
  fresh->commands(commands);
  EXPECT_FALSE(commands.empty());
}

TEST_F(VxAssetsTest, GraphicLogoTakesTheEmbeddedImageWhateverTheSizeAsked) {
  platform::assets::EmbeddedResources::addTable(vorn::engineResources());
  auto logo = make<vorn::system::GraphicLogo>(7, 3);
  // The 7 by 3 asked for must have no effect. These are ASSERTs because the loops below read 100
  // by 100 pixels.
  ASSERT_EQ(logo->get_width(), 100);
  ASSERT_EQ(logo->get_height(), 100);
  auto decoded = BitmapData::fromBytes(platform::utils::ByteArray::fromResource(vorn::system::GraphicLogo::resourceName));
  bool same = true;
  // Both loops stop at the first difference, so a wrong image gives one failure instead of up to
  // 10,000.
  for (int y = 0; y < 100 && same; ++y)
    for (int x = 0; x < 100 && same; ++x) same = logo->getPixel32(x, y) == decoded->getPixel32(x, y);
  EXPECT_TRUE(same);
  // Made by name as an image class is.
  const runtime::ClassInfo* cls = runtime::findClass("vorn.system.GraphicLogo");
  ASSERT_NE(cls, nullptr);
  // No size is given at all here, and the image is still 100 wide; the cast gives null if the
  // object is no BitmapData.
  auto byName = std::dynamic_pointer_cast<BitmapData>(cls->createInstance());
  ASSERT_TRUE(byName);
  EXPECT_EQ(byName->get_width(), 100);
}

// An embedded sound decodes the program image's bytes where they lie: its
// samples keep them by reference, not a copy.
TEST_F(VxAssetsTest, AnEmbeddedSoundKeepsTheImagesBytesNotACopy) {
  platform::assets::EmbeddedResources::addTable(vorn::engineResources());
  using Beep = vorn::system::ASSET_assets_sounds_beep_ogg;
  auto beep = make<Beep>();
  ASSERT_TRUE(beep->pcm());
  std::span<const std::byte> image = platform::assets::EmbeddedResources::get(Beep::resourceName);
  // Compares addresses, not contents: a copy with equal bytes would fail here. The size check
  // below makes sure that the whole resource is referred to.
  EXPECT_EQ(beep->pcm()->source.data(), reinterpret_cast<const uint8_t*>(image.data()));
  EXPECT_EQ(beep->pcm()->source.size(), image.size());
  EXPECT_GT(beep->get_length(), 0);
}

}  // namespace
