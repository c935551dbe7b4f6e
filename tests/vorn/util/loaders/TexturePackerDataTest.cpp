// Texture atlases: reading descriptions into frames (rotated and trimmed ones
// included), refusing malformed ones, and sprites that show atlas frames.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Error.h"
#include "support/GameFrameTest.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/VxState.h"
#include "vorn/animation/VxAnimationController.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/layer/frames/VxFrameType.h"
#include "vorn/util/loaders/CachedGraphics.h"
#include "vorn/util/loaders/TexturePackerData.h"

namespace {

using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxSprite;
using vorn::util::loaders::TextureAtlasFrame;
using vorn::util::loaders::TexturePackerData;

// All three are fully opaque, so drawing them over the background leaves exactly these values and
// rendered pixels can be compared for equality.
constexpr uint32_t kRed = 0xFFE02020u;
constexpr uint32_t kBlue = 0xFF2040E0u;
constexpr uint32_t kGreen = 0xFF20C040u;

// A 32 x 16 atlas of three frames:
// "turned.png", 6 x 3 with a red left end and a blue rest, stored a quarter
//   turn clockwise at (8, 0) as 3 x 6 (its left end is the stored top row);
// "trim.png", a 4 x 2 green block cut from an 8 x 8 frame, where it sat at (2, 3),
//   stored at (16, 0);
// "plain.png", a 4 x 4 blue square at (0, 0).
Ref<BitmapData> atlasImage() {
  // Starts out fully transparent, so sampling beside a stored frame shows up as background, not as
  // one of the colours.
  auto image = make<BitmapData>(32, 16, true, 0u);
  // Writes the turned frame as it is stored, 3 wide and 6 high. Row 0 is red because a clockwise
  // quarter turn takes the left end to the top.
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 3; ++x) image->setPixel32(8 + x, y, y == 0 ? kRed : kBlue);
  image->fillRect({16, 0, 4, 2}, kGreen);
  image->fillRect({0, 0, 4, 4}, kBlue);
  return image;
}

// Even for the rotated entry, w and h give the upright size, 6 by 3, although 3 by 6 pixels are
// stored. In trim.png the w and h of spriteSourceSize are 1 by 1 and disagree with the 4 by 2
// frame, so a reader that used them would fail. The last entry leaves both flags out.
const char* const kAtlas = R"({"frames": [
  {"filename": "turned.png", "frame": {"x": 8, "y": 0, "w": 6, "h": 3}, "rotated": true, "trimmed": false,
   "spriteSourceSize": {"x": 0, "y": 0, "w": 6, "h": 3}, "sourceSize": {"w": 6, "h": 3}},
  {"filename": "trim.png", "frame": {"x": 16, "y": 0, "w": 4, "h": 2}, "rotated": false, "trimmed": true,
   "spriteSourceSize": {"x": 2, "y": 3, "w": 1, "h": 1}, "sourceSize": {"w": 8, "h": 8}},
  {"filename": "plain.png", "frame": {"x": 0, "y": 0, "w": 4, "h": 4},
   "spriteSourceSize": {"x": 0, "y": 0}, "sourceSize": {"w": 4, "h": 4}}
], "meta": {"image": "atlas.png"}})";

// Serves the atlas image and any description texts the test puts in.
class AtlasLibrary : public platform::assets::AssetLibrary {
 public:
  // Looked up on each request, so a test can replace a text and have the next parse read the new
  // one.
  std::map<std::string, std::string> texts;

  bool exists(const std::string& id, std::optional<platform::assets::AssetType>) override {
    return id == "atlas.png" || texts.count(id) > 0;
  }
  bool isLocal(const std::string&, std::optional<platform::assets::AssetType>) override { return true; }
  // Each call paints a new image, so disposing one bitmap cannot spoil a later load.
  Ref<BitmapData> getBitmapData(const std::string& id) override { return id == "atlas.png" ? atlasImage() : nullptr; }
  Ref<platform::utils::ByteArray> getBytes(const std::string& id) override {
    auto found = texts.find(id);
    // An unknown name yields null, the case the parser has to turn into an error.
    if (found == texts.end()) return nullptr;
    auto bytes = make<platform::utils::ByteArray>();
    // Copies the characters without a terminating zero, so the byte count is exactly the text's
    // length.
    bytes->data.assign(found->second.begin(), found->second.end());
    return bytes;
  }
};

class TexturePackerDataTest : public GameFrameTest {
 protected:
  Ref<AtlasLibrary> library = make<AtlasLibrary>();

  void SetUp() override {
    GameFrameTest::SetUp();
    // In place before any test body runs, because making an atlas with a description name reads
    // the text straight away.
    library->texts["atlas.json"] = kAtlas;
    platform::assets::Assets::registerLibrary("default", library);
  }
};

TEST_F(TexturePackerDataTest, TheDescriptionBecomesFramesInItsOrder) {
  auto atlas = make<TexturePackerData>("atlas.json", "atlas.png");
  // Fatal on failure, since the loop below indexes three frames.
  ASSERT_EQ(atlas->frames->size(), 3u);
  struct Want {
    std::string name;
    platform::geom::Rectangle frame;
    bool rotated, trimmed;
    double sourceW, sourceH, offsetX, offsetY;
    int32_t angle;
  };
  // For turned.png the 6 by 3 frame becomes a stored area of 3 by 6, the source size stays 6 by 3,
  // and -90 degrees undoes the clockwise turn.
  const Want want[] = {
      // Rotated: the stored area has the sides exchanged.
      {"turned.png", {8, 0, 3, 6}, true, false, 6, 3, 0, 0, -90},
      // Trimmed: the offset comes from spriteSourceSize's x and y only.
      {"trim.png", {16, 0, 4, 2}, false, true, 8, 8, 2, 3, 0},
      // No flags: both false.
      {"plain.png", {0, 0, 4, 4}, false, false, 4, 4, 0, 0, 0},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    const TextureAtlasFrame& f = *(*atlas->frames)[i];
    const Want& w = want[i];
    EXPECT_EQ(f.name, w.name);
    EXPECT_EQ(f.frame, w.frame) << w.name;
    EXPECT_EQ(f.rotated, w.rotated) << w.name;
    EXPECT_EQ(f.trimmed, w.trimmed) << w.name;
    EXPECT_EQ(f.sourceSize->x, w.sourceW) << w.name;
    EXPECT_EQ(f.sourceSize->y, w.sourceH) << w.name;
    EXPECT_EQ(f.offset->x, w.offsetX) << w.name;
    EXPECT_EQ(f.offset->y, w.offsetY) << w.name;
    EXPECT_EQ(f.additionalAngle, w.angle) << w.name;
  }
  // The atlas shares the cached entry's bitmap instead of holding a second copy of the image.
  EXPECT_EQ(atlas->asset, VxG::bitmap->get("atlas.png")->bitmap);

  // Parsed once: a second parse keeps the same frames.
  const auto first = (*atlas->frames)[0];
  atlas->parseData();
  EXPECT_EQ((*atlas->frames)[0], first);
}

TEST_F(TexturePackerDataTest, AnEmptyFramesListIsReadAgainOnTheNextParse) {
  library->texts["empty.json"] = R"({"frames": []})";
  auto atlas = make<TexturePackerData>("empty.json", "atlas.png");
  EXPECT_TRUE(atlas->frames->empty());
  // An empty list counts as not parsed yet, so this text is read by the next call. A list with
  // frames in it would be kept as it is.
  library->texts["empty.json"] = kAtlas;
  atlas->parseData();
  EXPECT_EQ(atlas->frames->size(), 3u);
}

TEST_F(TexturePackerDataTest, MalformedDescriptionsRaiseAClearErrorAndLeaveNoFrames) {
  // Two valid members spliced into most frame cases, so that the part under test is the only thing
  // wrong with them.
  const std::string good = R"("sourceSize": {"w": 4, "h": 4}, "spriteSourceSize": {"x": 0, "y": 0})";
  // Each message is a fragment to look for, not the full text. The bounds cases add up as follows:
  // x 30 plus width 4 is 34, past 32; a rotated 20 by 2 frame is stored 2 by 20, past the height
  // of 16. The width of 1e300 fits no integer type, so it has to be refused before any conversion.
  // The last text nests 40 arrays, against a limit of 32.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"{\"frames\": [", "is not JSON"},
      {"[1, 2]", "is not a JSON object"},
      {"{\"meta\": {}}", "has no \"frames\" member"},
      {R"({"frames": {"a.png": {}}})", "frames keyed by name are not read"},
      {R"({"frames": [7]})", "frame 0 is not an object"},
      {R"({"frames": [{"filename": "a", "sourceSize": {"w": 4, "h": 4}, "frame": {"w": 1, "h": 1}}]})",
       "frame 0 has no \"spriteSourceSize\" object"},
      {R"({"frames": [{"filename": "a", )" + good + "}]}", "frame 0 has no \"frame\" object"},
      {R"({"frames": [{"filename": 3, )" + good + R"(, "frame": {"w": 1, "h": 1}}]})",
       "\"filename\" that is not a string"},
      {R"({"frames": [{"rotated": "yes", )" + good + R"(, "frame": {"w": 1, "h": 1}}]})",
       "\"rotated\" that is not a boolean"},
      {R"({"frames": [{)" + good + R"(, "frame": {"x": "0", "w": 1, "h": 1}}]})", "\"frame.x\" that is not a number"},
      // Outside the 32 x 16 image, by position, by size, by a negative size,
      // and once turned (the stored area is 2 wide and 20 high).
      {R"({"frames": [{)" + good + R"(, "frame": {"x": 30, "y": 0, "w": 4, "h": 4}}]})", "outside the 32x16 image"},
      {R"({"frames": [{)" + good + R"(, "frame": {"x": 0, "y": 0, "w": 1e300, "h": 4}}]})", "outside the 32x16 image"},
      {R"({"frames": [{)" + good + R"(, "frame": {"x": 4, "y": 4, "w": -2, "h": 4}}]})", "outside the 32x16 image"},
      {R"({"frames": [{"rotated": true, )" + good + R"(, "frame": {"w": 20, "h": 2}}]})", "outside the 32x16 image"},
      {R"({"frames": [{"sourceSize": {"w": 5000, "h": 4}, "spriteSourceSize": {}, "frame": {}}]})",
       "\"sourceSize\" outside 0 to 4096"},
      {R"({"frames": [{"sourceSize": {"w": -1}, "spriteSourceSize": {}, "frame": {}}]})",
       "\"sourceSize\" outside 0 to 4096"},
      {R"({"frames": [{"sourceSize": {}, "spriteSourceSize": {"x": 1e9}, "frame": {}}]})", "offset out of range"},
      {std::string(40, '[') + std::string(40, ']'), "nests deeper than 32 levels"},
  };
  for (const auto& c : cases) {
    library->texts["bad.json"] = c.text;
    // Made without a description name, so the constructor parses nothing. If the constructor
    // threw, there would be no atlas left whose frames could be checked.
    auto atlas = make<TexturePackerData>("", "atlas.png");
    atlas->description = "bad.json";
    try {
      atlas->parseData();
      // Reached only when parsing succeeds. It records the failure without throwing, so the
      // remaining cases still run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const runtime::Error& e) {
      // Searching backwards from position 0 can match only at the start, so this requires the
      // message to begin with the class and the description's name.
      EXPECT_EQ(e.message().rfind("TexturePackerData: \"bad.json\" ", 0), 0u) << e.message();
      EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message() << "\nfor " << c.text;
    }
    // The list must be empty but not null after an error, which also means a later parse will read
    // the description again.
    EXPECT_TRUE(atlas->frames->empty()) << c.text;
  }
}

TEST_F(TexturePackerDataTest, AMissingImageOrDescriptionIsAnError) {
  // Here the constructor itself throws: first for a description the library lacks, then for an
  // image it lacks.
  EXPECT_THROW(make<TexturePackerData>("none.json", "atlas.png"), runtime::Error);
  EXPECT_THROW(make<TexturePackerData>("atlas.json", "none.png"), runtime::Error);
  // Without names there is nothing to read, and nothing is wrong.
  EXPECT_TRUE(make<TexturePackerData>("", "atlas.png")->frames->empty());
}

// Sprites showing the three frames in a whole frame of the game loop.
class AtlasScene : public vorn::VxState {
  VORN_CLASS()
 public:
  Ref<VxSprite> turned, trimmed, plain;

  void create() override {
    // An opaque black background gives the pixels around the sprites one known value, 0xFF000000.
    set_bgColor(0xFF000000u);
    // One atlas serves all three sprites, so the description is parsed once. It must exist before
    // the sprites load from it.
    auto atlas = make<TexturePackerData>("atlas.json", "atlas.png");
    turned = make<VxSprite>(10, 10);
    turned->loadGraphicFromTexture(atlas, false, std::string("turned.png"));
    // The sprites stand 20 apart and the widest frame is 8, so none can cover another's pixels.
    trimmed = make<VxSprite>(30, 10);
    trimmed->loadGraphicFromTexture(atlas, false, std::string("trim.png"));
    plain = make<VxSprite>(50, 10);
    plain->loadRotatedGraphicFromTexture(atlas, "plain.png");
    add(turned);
    add(trimmed);
    add(plain);
  }
};

const runtime::ClassInfo& AtlasScene::staticClass() {
  // A local static is built on the first call, and asking for the parent's class info in its
  // arguments makes sure that one exists first, whatever the order of other statics.
  static const runtime::ClassInfo info("test.AtlasScene", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<AtlasScene>(c).creatable(); });
  return info;
}

TEST_F(TexturePackerDataTest, SpritesShowRotatedAndTrimmedFramesAsTheyWereDrawn) {
  auto scene = startGame<AtlasScene>(3);
  ASSERT_TRUE(scene);
  // The sprite takes in the whole atlas, all three frames, and the name given on loading only
  // selects which one it shows.
  EXPECT_EQ(scene->turned->frames, 3);
  EXPECT_EQ(scene->turned->get_frame()->name, "turned.png");
  EXPECT_EQ(scene->turned->get_frame()->type, vorn::system::layer::frames::VxFrameType::ROTATED);
  // A frame's size is its untrimmed size.
  EXPECT_EQ(scene->turned->frameWidth, 6);
  // Together with the width this is the upright 6 by 3, not the stored 3 by 6. The trimmed sprite
  // likewise reports 8, its full width, instead of the 4 that are stored.
  EXPECT_EQ(scene->turned->frameHeight, 3);
  EXPECT_EQ(scene->trimmed->frameWidth, 8);
  EXPECT_EQ(scene->plain->get_frame()->name, "plain.png");

  // The named reference keeps the rendered bitmap alive for as long as the plain reference below
  // is used.
  const Ref<BitmapData> rendered = harness.renderFrame();
  const BitmapData& frame = *rendered;
  // Turned back upright: 6 wide, 3 high, red at the left end only.
  for (int32_t y = 10; y < 13; ++y) {
    // The stored top row is red, and turning it back by -90 degrees makes it the left column, x =
    // 10. Turned the wrong way, the red would appear at x = 15.
    EXPECT_EQ(worldPixel(frame, 10, y), kRed) << y;
    for (int32_t x = 11; x < 16; ++x) EXPECT_EQ(worldPixel(frame, x, y), kBlue) << x << "," << y;
  }
  // The first pixel to the right, 10 + 6, and the first one below, 10 + 3, are background, so
  // nothing is drawn beyond 6 by 3.
  EXPECT_EQ(worldPixel(frame, 16, 10), 0xFF000000u);
  EXPECT_EQ(worldPixel(frame, 10, 13), 0xFF000000u);
  // Trimmed: the 4 x 2 block sits at (2, 3) inside its 8 x 8 frame.
  EXPECT_EQ(worldPixel(frame, 32, 13), kGreen);
  // The block's last pixel: 30 + 2 + 4 - 1 = 35 across and 10 + 3 + 2 - 1 = 14 down.
  EXPECT_EQ(worldPixel(frame, 35, 14), kGreen);
  // Left, above and right of the block there must be background. A sprite that ignored the trim
  // offset would draw it at (30, 10) instead.
  EXPECT_EQ(worldPixel(frame, 31, 13), 0xFF000000u);
  EXPECT_EQ(worldPixel(frame, 32, 12), 0xFF000000u);
  EXPECT_EQ(worldPixel(frame, 36, 13), 0xFF000000u);
  EXPECT_EQ(worldPixel(frame, 50, 10), kBlue);
  // The opposite corner of the 4 by 4 square, 50 + 3 and 10 + 3, which shows that the unrotated
  // frame is drawn at its full size.
  EXPECT_EQ(worldPixel(frame, 53, 13), kBlue);
}

}  // namespace
