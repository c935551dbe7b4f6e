// Whole frames of the game loop showing text sprites as the game makes them:
// shadowed and outlined, at sizes 8 and 16, aligned left, centred and right,
// over coloured ground. A 160 x 120 game at zoom 4 in a 640 x 480 window,
// compared with tests/golden/vorn/.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/Harness.h"
#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "support/Golden.h"
#include "vorn/VxG.h"
#include "vorn/VxGame.h"
#include "vorn/VxState.h"
#include "vorn/text/VxText.h"
#include "vorn/text/VxTextAlign.h"
#include "vorn/text/VxTextBorderStyle.h"

using platform::Lib;
using platform::backend::headless::Harness;
using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::text::VxText;
using vorn::text::VxTextAlign;
using vorn::text::VxTextBorderStyle;

namespace {

constexpr uint32_t kGround = 0xFF305070u;

// Texts are made, then styled, as the game's screens do; the first draw renders them.
class TextScene : public vorn::VxState {
 public:
  std::vector<Ref<VxText>> texts;

  Ref<VxText> put(double x, double y, double width, const std::string& content, double size, const char* align,
                  uint32_t color, const Ref<VxTextBorderStyle>& style, uint32_t borderColor, double borderSize) {
    auto t = make<VxText>(x, y, width);
    t->set_text(content);
    t->set_size(size);
    t->set_alignment(std::string(align));
    t->set_color(color);
    t->setBorderStyle(style, borderColor, borderSize, 1);
    add(t);
    texts.push_back(t);
    return t;
  }
};

class SmallTextScene : public TextScene {
  VORN_CLASS()
 public:
  void create() override {
    set_bgColor(kGround);
    const auto shadow = VxTextBorderStyle::SHADOW;
    const auto outline = VxTextBorderStyle::OUTLINE;
    put(5, 4, 150, "Left, shadowed", 8, VxTextAlign::LEFT, 0xFFFFFF, shadow, 0, 1);
    put(5, 18, 150, "Centred, shadowed", 8, VxTextAlign::CENTER, 0xFFE040, shadow, 0, 1);
    put(5, 32, 150, "Right, shadowed", 8, VxTextAlign::RIGHT, 0xFFFFFF, shadow, 0, 1);
    put(5, 50, 150, "Left, outlined", 8, VxTextAlign::LEFT, 0xFFFFFF, outline, 0xC02020, 1);
    put(5, 64, 150, "Centred, outlined", 8, VxTextAlign::CENTER, 0x000000, outline, 0xFFFFFF, 1);
    put(5, 78, 150, "Right, outlined", 8, VxTextAlign::RIGHT, 0x40FF80, outline, 0x000000, 1);
    // Two lines: each is centred by the field, nothing shifts them.
    put(30, 94, 100, "Centred over two lines, fast outline", 8, VxTextAlign::CENTER, 0xFFFFFF,
        VxTextBorderStyle::OUTLINE_FAST, 0x2040C0, 1);
  }
};

class LargeTextScene : public TextScene {
  VORN_CLASS()
 public:
  void create() override {
    set_bgColor(kGround);
    const auto shadow = VxTextBorderStyle::SHADOW;
    const auto outline = VxTextBorderStyle::OUTLINE;
    put(4, 0, 152, "Left", 16, VxTextAlign::LEFT, 0xFFFFFF, shadow, 0, 2);
    put(4, 20, 152, "Centre", 16, VxTextAlign::CENTER, 0xFFE040, shadow, 0, 2);
    put(4, 40, 152, "Right", 16, VxTextAlign::RIGHT, 0xFFFFFF, shadow, 0, 2);
    put(4, 60, 152, "Left", 16, VxTextAlign::LEFT, 0xFFFFFF, outline, 0xC02020, 2);
    put(4, 80, 152, "Centre", 16, VxTextAlign::CENTER, 0x000000, outline, 0xFFFFFF, 1);
    put(4, 100, 152, "Right", 16, VxTextAlign::RIGHT, 0x40FF80, VxTextBorderStyle::OUTLINE_FAST, 0x000000, 2);
  }
};

const runtime::ClassInfo& SmallTextScene::staticClass() {
  static const runtime::ClassInfo info("test.SmallTextGoldenScene", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<SmallTextScene>(c).creatable(); });
  return info;
}

const runtime::ClassInfo& LargeTextScene::staticClass() {
  static const runtime::ClassInfo info("test.LargeTextGoldenScene", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<LargeTextScene>(c).creatable(); });
  return info;
}

class VxTextGoldenTest : public EngineTest {
 protected:
  Harness harness;

  void SetUp() override {
    EngineTest::SetUp();
    Lib::create(nullptr, 640, 480, 30, 0, 0, "t");
  }
  void TearDown() override { vorn::initStatics(); }

  template <class Scene>
  Ref<Scene> run() {
    auto game = make<vorn::VxGame>(160, 120, &Scene::staticClass(), 4.0, 30, 30, true);
    Lib::current()->addChild(game);
    harness.frames(3);
    return std::dynamic_pointer_cast<Scene>(VxG::get_state());
  }

  // The colour of world pixel (x, y): the middle of its 4 x 4 block.
  static uint32_t worldPixel(const BitmapData& frame, int32_t x, int32_t y) {
    return frame.getPixel32(x * 4 + 2, y * 4 + 2);
  }
};

TEST_F(VxTextGoldenTest, ShadowedAndOutlinedAtSizeEight) {
  auto scene = run<SmallTextScene>();
  ASSERT_TRUE(scene);
  for (const auto& t : scene->texts) EXPECT_FALSE(t->dirty) << t->get_text();
  EXPECT_EQ(scene->texts.back()->get_textField()->get_numLines(), 2);
  auto frame = harness.renderFrame();
  // The "L" of the first line: its stem at the text's origin (x + 2, y + 2 +
  // row 1), its shadow one pixel down and right, beside it the ground.
  EXPECT_EQ(worldPixel(*frame, 5 + 2, 4 + 3), 0xFFFFFFFFu);
  EXPECT_EQ(worldPixel(*frame, 5 + 3, 4 + 8), 0xFF000000u);  // below the foot
  EXPECT_EQ(worldPixel(*frame, 5 + 1, 4 + 3), kGround);
  EXPECT_TRUE(golden::matches(*frame, "vorn/text_size8"));
}

TEST_F(VxTextGoldenTest, ShadowedAndOutlinedAtSizeSixteen) {
  auto scene = run<LargeTextScene>();
  ASSERT_TRUE(scene);
  for (const auto& t : scene->texts) EXPECT_FALSE(t->dirty) << t->get_text();
  auto frame = harness.renderFrame();
  EXPECT_TRUE(golden::matches(*frame, "vorn/text_size16"));
}

}  // namespace
