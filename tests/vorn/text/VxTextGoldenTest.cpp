// Whole frames of the game loop showing text sprites as the game makes them:
// shadowed and outlined, at sizes 8 and 16, aligned left, centred and right,
// over coloured ground. A 160 x 120 game at zoom 4 in a 640 x 480 window,
// compared with tests/golden/vorn/.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "support/GameFrameTest.h"
#include "support/Golden.h"
#include "vorn/VxState.h"
#include "vorn/text/VxText.h"
#include "vorn/text/VxTextAlign.h"
#include "vorn/text/VxTextBorderStyle.h"

using runtime::make;
using runtime::Ref;
using vorn::text::VxText;
using vorn::text::VxTextAlign;
using vorn::text::VxTextBorderStyle;

namespace {

constexpr uint32_t kGround = 0xFF305070u;

constexpr const Ref<VxTextBorderStyle>* kShadow = &VxTextBorderStyle::SHADOW;
constexpr const Ref<VxTextBorderStyle>* kOutline = &VxTextBorderStyle::OUTLINE;
constexpr const Ref<VxTextBorderStyle>* kFast = &VxTextBorderStyle::OUTLINE_FAST;

struct Row {
  double x, y, width;
  const char* text;
  double size;
  const char* align;
  uint32_t color;
  const Ref<VxTextBorderStyle>* style;
  uint32_t borderColor;
  double borderSize;
};

constexpr Row kSmall[] = {
    {5, 4, 150, "Left, shadowed", 8, VxTextAlign::LEFT, 0xFFFFFF, kShadow, 0, 1},
    {5, 18, 150, "Centred, shadowed", 8, VxTextAlign::CENTER, 0xFFE040, kShadow, 0, 1},
    {5, 32, 150, "Right, shadowed", 8, VxTextAlign::RIGHT, 0xFFFFFF, kShadow, 0, 1},
    {5, 50, 150, "Left, outlined", 8, VxTextAlign::LEFT, 0xFFFFFF, kOutline, 0xC02020, 1},
    {5, 64, 150, "Centred, outlined", 8, VxTextAlign::CENTER, 0x000000, kOutline, 0xFFFFFF, 1},
    {5, 78, 150, "Right, outlined", 8, VxTextAlign::RIGHT, 0x40FF80, kOutline, 0x000000, 1},
    // Two lines: each is centred by the field, nothing shifts them.
    {30, 94, 100, "Centred over two lines, fast outline", 8, VxTextAlign::CENTER, 0xFFFFFF, kFast, 0x2040C0, 1},
};

constexpr Row kLarge[] = {
    {4, 0, 152, "Left", 16, VxTextAlign::LEFT, 0xFFFFFF, kShadow, 0, 2},
    {4, 20, 152, "Centre", 16, VxTextAlign::CENTER, 0xFFE040, kShadow, 0, 2},
    {4, 40, 152, "Right", 16, VxTextAlign::RIGHT, 0xFFFFFF, kShadow, 0, 2},
    {4, 60, 152, "Left", 16, VxTextAlign::LEFT, 0xFFFFFF, kOutline, 0xC02020, 2},
    {4, 80, 152, "Centre", 16, VxTextAlign::CENTER, 0x000000, kOutline, 0xFFFFFF, 1},
    {4, 100, 152, "Right", 16, VxTextAlign::RIGHT, 0x40FF80, kFast, 0x000000, 2},
};

// Texts are made, then styled, as the game's screens do; the first draw renders them.
class TextScene : public vorn::VxState {
  VORN_CLASS()
 public:
  static inline std::span<const Row> rows;  // set before the game starts
  std::vector<Ref<VxText>> texts;

  void create() override {
    set_bgColor(kGround);
    for (const Row& r : rows) {
      auto t = make<VxText>(r.x, r.y, r.width);
      t->set_text(r.text);
      t->set_size(r.size);
      t->set_alignment(std::string(r.align));
      t->set_color(r.color);
      t->setBorderStyle(*r.style, r.borderColor, r.borderSize, 1);
      add(t);
      texts.push_back(t);
    }
  }
};

const runtime::ClassInfo& TextScene::staticClass() {
  static const runtime::ClassInfo info("test.TextGoldenScene", &vorn::VxState::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<TextScene>(c).creatable(); });
  return info;
}

using VxTextGoldenTest = GameFrameTest;

TEST_F(VxTextGoldenTest, ShadowedAndOutlinedAtSizeEight) {
  TextScene::rows = kSmall;
  auto scene = startGame<TextScene>(3);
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
  TextScene::rows = kLarge;
  auto scene = startGame<TextScene>(3);
  ASSERT_TRUE(scene);
  for (const auto& t : scene->texts) EXPECT_FALSE(t->dirty) << t->get_text();
  auto frame = harness.renderFrame();
  EXPECT_TRUE(golden::matches(*frame, "vorn/text_size16"));
}

}  // namespace
