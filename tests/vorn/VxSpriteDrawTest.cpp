// Sprite drawing: the quad records a sprite appends to its cameras' batches,
// the on-screen test, the default image, and whole frames of the game loop.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VxSpriteFixture.h"
#include "platform/Lib.h"
#include "platform/display/Tilesheet.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Reflect.h"
#include "vorn/VxCameraFollowStyle.h"
#include "vorn/VxGame.h"
#include "vorn/VxObject.h"
#include "vorn/VxState.h"
#include "vorn/system/frontEnds/CameraFrontEnd.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/util/loaders/CachedGraphics.h"

using platform::display::BitmapData;
using platform::display::BlendMode;
using platform::display::Tilesheet;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using vorn::VxCamera;
using vorn::VxG;
using vorn::VxSprite;

namespace {

class VxSpriteDrawTest : public VxSpriteFixture {
 protected:
  // A 16 x 16 sprite at (10, 20) on a made graphic, drawn once into a fresh batch list.
  Ref<VxSprite> square() {
    auto s = sprite(10, 20);
    s->makeGraphic(16, 16, 0xFF336699u);
    return s;
  }
  // Empties the camera's batches first, so the returned values belong to this one draw call.
  std::vector<double> drawn(const Ref<VxSprite>& s) {
    camera->clearDrawStack();
    s->draw();
    return records();
  }
};

// Exact comparison would fail here: the cosine of M_PI / 2 is a tiny non-zero number in floating
// point.
constexpr double kNear = 1e-12;

void expectRecord(const std::vector<double>& got, const std::vector<double>& want, const std::string& label) {
  // A size mismatch returns from this helper before the loop can read past the end, but the
  // calling test goes on.
  ASSERT_EQ(got.size(), want.size()) << label;
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], kNear) << label << " value " << i;
}

// A record's position is the centre of the tile, not its corner: the plain sprite at (10, 20) with
// a 16 x 16 frame lands at (18, 28). Flips do not move that centre; they change signs in the
// matrix.
TEST_F(VxSpriteDrawTest, QuadRecordsOfPlainFlippedTurnedScaledAndTintedSprites) {
  const double s2 = std::sqrt(0.5);
  struct Case {
    std::string label;
    // A plain function pointer, so the setup lambdas capture nothing and reach the camera through
    // the sprite.
    void (*setUp)(VxSprite&);
    std::vector<double> record;  // x, y, then the matrix (tile id and alpha checked apart)
  };
  const std::vector<Case> cases = {
      {"plain", [](VxSprite&) {}, {18, 28, 1, 0, 0, 1}},
      {"flipX", [](VxSprite& s) { s.set_flipX(true); }, {18, 28, -1, 0, 0, 1}},
      // The pivot mirrors with the frame: 10 + 3 + 5, and the frame still covers x 10 to 26.
      {"flipX origin (3, 5)",
       [](VxSprite& s) {
         s.set_flipX(true);
         s.origin->set(3, 5);
       },
       {18, 28, -1, 0, 0, 1}},
      {"flipY", [](VxSprite& s) { s.set_flipY(true); }, {18, 28, 1, 0, 0, -1}},
      {"angle 90", [](VxSprite& s) { s.set_angle(90); }, {18, 28, std::cos(M_PI / 2), 1, -1, std::cos(M_PI / 2)}},
      // Turned about the pivot (3, 5): the tile centre (8, 8) lies (5, 3) from it, turned to (-3, 5).
      {"angle 90 origin (3, 5)",
       [](VxSprite& s) {
         s.set_angle(90);
         s.origin->set(3, 5);
       },
       {10 + 3 - 3, 20 + 5 + 5, std::cos(M_PI / 2), 1, -1, std::cos(M_PI / 2)}},
      {"angle 45 flipX",
       [](VxSprite& s) {
         // The flip negates the first two matrix values and leaves the last two: from (s2, s2,
         // -s2, s2) for the turn alone to (-s2, -s2, -s2, s2).
         s.set_angle(45);
         s.set_flipX(true);
       },
       {18, 28, -s2, -s2, -s2, s2}},
      {"scale (2, 3) origin (0, 0)",
       [](VxSprite& s) {
         // The pivot is the top left corner here, so scaling carries the tile centre from (8, 8)
         // to (16, 24) away from it.
         s.scale->set(2, 3);
         s.origin->set(0, 0);
       },
       {10 + 16, 20 + 24, 2, 0, 0, 3}},
      {"offset and scroll",
       [](VxSprite& s) {
         s.offset->set(2, 1);
         s.scrollFactor->set(0.5, 0);
         // The scroll counts through the factor: 8 * 0.5 takes 4 from x, and 40 * 0 takes nothing
         // from y. The offset then takes 2 and 1, giving (12, 27).
         s.get_cameras()->at(0)->scroll->set(8, 40);
       },
       {18 - 2 - 4, 28 - 1, 1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    // The camera is shared by all cases and one of them scrolls it, so each starts by putting it
    // back.
    camera->scroll->set(0, 0);
    auto s = square();
    c.setUp(*s);
    std::vector<double> got = drawn(s);
    // An untinted record has eight values: x, y, tile id, four for the matrix and alpha. The
    // assertion guards the indexing below.
    ASSERT_EQ(got.size(), 8u) << c.label;
    EXPECT_EQ(got[2], s->get_frame()->tileID) << c.label;
    EXPECT_EQ(got[7], 1) << c.label;
    expectRecord({got[0], got[1], got[3], got[4], got[5], got[6]}, c.record, c.label);
  }
}

// A tint adds red, green and blue between the matrix and alpha, so the record grows from 8 values
// to 11. Alpha is the product of the sprite's and the camera's: 0.5 * 0.5 = 0.25.
TEST_F(VxSpriteDrawTest, TintAlphaAndBlendChooseTheBatchAndItsLayout) {
  auto tinted = square();
  tinted->set_color(0xFF8000);
  tinted->set_alpha(0.5);
  camera->set_alpha(0.5);
  std::vector<double> got = drawn(tinted);
  expectRecord(got, {18, 28, double(tinted->get_frame()->tileID), 1, 0, 0, 1, 1, 128 / 255.0, 0, 0.25}, "tinted");
  EXPECT_TRUE(camera->get_headOfDrawStack()->colored);

  // Same graphic: plain, tinted, added and smoothed sprites each need their own batch.
  auto plain = square();
  auto added = square();
  added->set_blend(BlendMode::ADD);
  auto smooth = square();
  smooth->antialiasing = true;
  camera->clearDrawStack();
  // The plain sprite is drawn twice in a row so that one batch is seen to take both records, 2 * 8
  // = 16 values.
  for (const auto& s : {plain, plain, tinted, added, smooth}) s->draw();
  std::vector<std::pair<int32_t, int32_t>> batches;  // (blending, floats)
  for (auto item = camera->get_headOfDrawStack(); item; item = item->next)
    batches.emplace_back(item->blending | (item->antialiasing ? 1 : 0), item->position);
  EXPECT_EQ(batches, (std::vector<std::pair<int32_t, int32_t>>{
                         {0, 16}, {0, 11}, {Tilesheet::TILE_BLEND_ADD, 8}, {1, 8}}));

  // A sprite of alpha 0 appends nothing and is not even given a graphic.
  auto hidden = sprite();
  hidden->set_alpha(0);
  EXPECT_TRUE(drawn(hidden).empty());
  EXPECT_FALSE(hidden->get_cachedGraphics());
}

TEST_F(VxSpriteDrawTest, EveryVisibleCameraThatSeesTheSpriteGetsOneRecord) {
  auto second = make<VxCamera>(0, 0, 40, 40, 1);
  auto hiddenCam = make<VxCamera>(0, 0, 160, 120, 1);
  hiddenCam->set_visible(false);
  cameras->push_back(second);
  cameras->push_back(hiddenCam);
  // At this scroll the sprite spans -90 to -74 on the second camera's screen.
  second->scroll->set(100, 0);  // the sprite lies left of this one's view

  auto s = square();
  s->set_color(0x00FF00);
  for (const auto& cam : *cameras) cam->clearDrawStack();
  s->draw();
  // The sprite is tinted, so one record is 11 values.
  EXPECT_EQ(camera->get_headOfDrawStack()->position, 11);
  // A camera that receives nothing still has a batch at its head, with position 0, so the count is
  // read there rather than testing for null.
  EXPECT_EQ(second->get_headOfDrawStack()->position, 0);
  EXPECT_EQ(hiddenCam->get_headOfDrawStack()->position, 0);
  // Unscrolled, the sprite spans 10 to 26 and fits the 40 wide view.
  second->scroll->set(0, 0);
  second->clearDrawStack();
  s->draw();
  EXPECT_EQ(second->get_headOfDrawStack()->position, 11);
}

TEST_F(VxSpriteDrawTest, PixelPerfectCamerasFloorThePositionBeforeTheOrigin) {
  auto s = square();
  s->set_x(10.6);
  camera->pixelPerfectRender = true;
  // The position is floored, not rounded: 10.6 becomes 10, where rounding would give 11 and a
  // record at 19.
  EXPECT_EQ(drawn(s)[0], 10 + 8);
  camera->pixelPerfectRender = false;
  EXPECT_DOUBLE_EQ(drawn(s)[0], 10.6 + 8);
  // The sprite's own setting wins over the camera's.
  s->set_pixelPerfectRender(true);
  // The camera's setting is still false here, so the flooring comes from the sprite.
  EXPECT_EQ(drawn(s)[0], 10 + 8);
}

TEST_F(VxSpriteDrawTest, OnScreenTestCoversTheTurnedFrameAndCountsTouchingEdges) {
  auto s = square();
  struct Case {
    double x, angle, scale;
    bool onScreen;
  };
  // 16 wide: right edge at 0 still counts; a turned frame reaches 8 * sqrt 2 from its centre.
  for (Case c : {Case{-16, 0, 1, true}, Case{-16.5, 0, 1, false}, Case{160, 0, 1, true}, Case{160.5, 0, 1, false},
                 Case{-19, 45, 1, true}, Case{-20, 45, 1, false}, Case{-30, 0, 2, true}, Case{-31, 0, 2, false}}) {
    // Turned or scaled frames are tested by a circle through their corners. At angle 45 the radius
    // is 8 * 1.414 = 11.31: from x -19 the centre is at -11 and reaches 0.31, from -20 it falls
    // short. At scale 2 the radius is 22.63 even without a turn, so x -30, with its centre at -22,
    // still counts although the frame's own edge ends at -6.
    s->set_x(c.x);
    s->set_angle(c.angle);
    s->scale->set(c.scale, c.scale);
    EXPECT_EQ(s->isOnScreen(), c.onScreen) << c.x << " " << c.angle << " " << c.scale;
  }
  // Off screen means no record.
  s->set_x(-100);
  EXPECT_TRUE(drawn(s).empty());
}

// The turn is already in the pixels of the chosen frame, so turning the quad as well would apply
// it twice.
TEST_F(VxSpriteDrawTest, BakedRotationsDrawUnturnedWithTheFrameTheAngleChose) {
  auto s = sprite(10, 20);
  s->loadRotatedGraphic(Dynamic(make<BitmapData>(10, 12, true, 0xFFFF0000u)), 16, -1, false, false,
                        std::string("baked"));
  EXPECT_TRUE(s->isSimpleRender());
  s->set_angle(90);
  s->update();  // the pre-rotated animation picks the frame for the angle
  // Sixteen frames cover the circle in steps of 22.5 degrees, so 90 degrees is index 4.
  EXPECT_EQ(s->get_frame(), (*s->framesData->frames)[4]);
  std::vector<double> got = drawn(s);
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got[2], s->get_frame()->tileID);
  expectRecord({got[3], got[4], got[5], got[6]}, {1, 0, 0, 1}, "baked");
}

TEST_F(VxSpriteDrawTest, ASpriteWithoutAGraphicDrawsTheDefaultImage) {
  auto s = sprite(4, 4);
  // Creating the sprite loads nothing; the default image arrives with the first draw.
  EXPECT_FALSE(s->get_cachedGraphics());
  std::vector<double> got = drawn(s);
  ASSERT_TRUE(s->get_cachedGraphics());
  EXPECT_EQ(s->get_cachedGraphics()->key, "vorn._VxSprite.GraphicDefault");
  EXPECT_EQ(s->frameWidth, 16);
  EXPECT_EQ(s->frameHeight, 16);
  EXPECT_EQ(s->origin->x, 8);
  EXPECT_EQ(s->origin->y, 8);
  // The position is (4, 4) plus half of the 16 x 16 image, which gives (12, 12).
  expectRecord(got, {12, 12, double(s->get_frame()->tileID), 1, 0, 0, 1, 1}, "default");

  // The resource is decoded separately, so the sprite's pixels are compared with the source and
  // not with a cached copy of themselves.
  auto decoded = BitmapData::fromBytes(
      platform::utils::ByteArray::fromResource(vorn::vxsprite::GraphicDefault::resourceName));
  auto pixels = s->get_pixels();
  ASSERT_EQ(pixels->get_width(), 16);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(pixels->getPixel32(x, y), decoded->getPixel32(x, y)) << x << "," << y;
  // Whatever size is asked for, the class gives the image.
  EXPECT_EQ(make<vorn::vxsprite::GraphicDefault>(3, 40)->get_width(), 16);
}

// The same follow is run on a sprite and on a plain object of equal place and size, and the
// results are subtracted. Whatever the following itself does cancels out, leaving the lead: a move
// of 5 times the lead factor of 2 is 10.
TEST_F(VxSpriteDrawTest, TheCameraLeadAppliesToSpritesOnly) {
  auto follow = [&](const Ref<vorn::VxObject>& target) {
    auto cam = make<VxCamera>(0, 0, 160, 120, 1);
    cam->follow(target, vorn::VxCameraFollowStyle::LOCKON);
    cam->followLead->set(2, 0);
    VxG::elapsed = 1.0 / 30;
    // Gives the camera a target position to measure the next move from.
    cam->update();
    target->set_x(target->get_x() + 5);
    cam->update();
    return cam->scroll->x;
  };
  auto s = square();
  // Matches the size of the plain object, so both targets have the same middle.
  s->setSize(16, 16);
  auto plain = make<vorn::VxObject>(10, 20, 16, 16);
  EXPECT_DOUBLE_EQ(follow(s) - follow(plain), 10);
}

// Whole frames: sprites drawn by a state through the game loop.
class SpriteScene : public vorn::VxState {
  VORN_CLASS()
 public:
  // Static, because the game creates the state from its class info and the tests have no instance
  // to ask.
  static inline Ref<VxSprite> left, right, brush, unloaded;
  void create() override {
    left = make<VxSprite>(10, 10);
    left->makeGraphic(8, 8, 0xFF0000FFu);
    right = make<VxSprite>(40, 10);
    right->makeGraphic(8, 8, 0xFF0000FFu);  // shares the entry of the left one
    // Never added to the state, so it is not drawn; it serves as a source for stamping.
    brush = make<VxSprite>();
    brush->makeGraphic(4, 4, 0xFFFF0000u);
    // Left without a graphic, so its first draw has to fall back to the default image.
    unloaded = make<VxSprite>(80, 60);
    add(left);
    add(right);
    add(unloaded);
  }
};

// Marked creatable because the game receives the class info and not an object.
const runtime::ClassInfo& SpriteScene::staticClass() {
  static const runtime::ClassInfo info("test.SpriteScene", &vorn::VxState::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<SpriteScene>(c).creatable();
  });
  return info;
}

class VxSpriteFrameTest : public EngineTest {
 protected:
  // A member initialiser, so the harness exists before SetUp runs, with tile calls logged for the
  // batch test.
  platform::backend::headless::Harness harness{[] {
    platform::backend::headless::HeadlessConfig config;
    config.logTileCalls = true;
    return config;
  }()};

  void SetUp() override {
    EngineTest::SetUp();
    platform::Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
    auto game = make<vorn::VxGame>(160, 120, &SpriteScene::staticClass(), 4.0, 30, 30, true);
    platform::Lib::current()->addChild(game);
    // One frame is run here so that create has filled the static sprites before a test reads them.
    harness.frame(34);
  }
  void TearDown() override {
    // Statics outlive the fixture, so the references are dropped by hand before the engine's own
    // statics are set up again.
    SpriteScene::left = SpriteScene::right = SpriteScene::brush = SpriteScene::unloaded = nullptr;
    vorn::initStatics();
  }
  // A pixel of the world as the window shows it (4 x enlarged).
  uint32_t world(int32_t x, int32_t y) { return harness.renderFrame()->getPixel32(x * 4 + 2, y * 4 + 2); }
};

// World (41, 11) is pixel (1, 1) of the right sprite. The 4 x 4 stamp on the left sprite covers
// pixels 1 to 4 of the graphic both share, so (1, 1) turns red on both and (5, 5), world (45, 15),
// stays blue.
TEST_F(VxSpriteFrameTest, StampingASharedGraphicShowsOnEverySpriteInTheNextFrame) {
  EXPECT_EQ(world(41, 11), 0xFF0000FFu);
  SpriteScene::left->stamp(SpriteScene::brush, 1, 1);
  // The stamp changes the bitmap; another frame has to be drawn before the window shows it.
  harness.frame(34);
  EXPECT_EQ(world(41, 11), 0xFFFF0000u) << "the other sprite on the same graphic";
  EXPECT_EQ(world(11, 11), 0xFFFF0000u);
  EXPECT_EQ(world(45, 15), 0xFF0000FFu) << "outside the stamp";
}

TEST_F(VxSpriteFrameTest, TheFramesBatchesAreOneCallPerGraphicWithTheDefaultImageForTheUnloaded) {
  harness.frame(34);
  const auto& calls = harness.tileCalls();
  std::vector<int32_t> counts;
  for (const auto& call : calls)
    if (call.flags & Tilesheet::TILE_TRANS_2x2) counts.push_back(call.count);
  // The two squares share one graphic, so their records go out in a single call of 2 * 8 values,
  // and the default image takes a second call of 8.
  EXPECT_EQ(counts, (std::vector<int32_t>{16, 8}));
  EXPECT_EQ(SpriteScene::unloaded->get_cachedGraphics()->key, "vorn._VxSprite.GraphicDefault");
  // The image's first opaque pixel lands at its place from where the sprite stands.
  auto decoded = BitmapData::fromBytes(
      platform::utils::ByteArray::fromResource(vorn::vxsprite::GraphicDefault::resourceName));
  // Counts pixels row by row, so column and row are the remainder and quotient by 16. The bound of
  // 256 ends the search if no pixel is opaque.
  int32_t at = 0;
  while (at < 256 && decoded->getPixel32(at % 16, at / 16) >> 24 != 0xFF) ++at;
  ASSERT_LT(at, 256) << "the default image has opaque pixels";
  // An opaque pixel is used because it hides the background, so the window must show exactly its
  // colour.
  EXPECT_EQ(world(80 + at % 16, 60 + at / 16), decoded->getPixel32(at % 16, at / 16));
}

}  // namespace
