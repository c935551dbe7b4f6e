// The small text types: format ranges, border styles and alignment names.

#include "vorn/text/VxTextFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/Reflect.h"
#include "VxTextFixture.h"
#include "vorn/text/VxText.h"
#include "vorn/text/VxTextAlign.h"
#include "vorn/text/VxTextBorderStyle.h"

using runtime::make;
using vorn::text::VxText;
using vorn::text::VxTextBorderStyle;
using vorn::text::VxTextFormat;

namespace {

// Covers the small types around VxText: what a range stores, which alignment names convert and how
// border styles are identified. The fixture is needed because one test makes a real sprite.
class VxTextFormatTest : public VxTextFixture {};

TEST_F(VxTextFormatTest, ConstructionKeepsColoursAt24BitsAndBoundsOnlyFromZero) {
  // Each row gives the constructor's arguments, then what must be stored. The top byte of a colour
  // is cut off, so 0x80FF0000 becomes 0xFF0000, and a missing colour reads as 0. A bound of -5
  // becomes -1, while 0 is kept as a real position.
  struct Case {
    const char* name;
    std::optional<uint32_t> font, border;
    std::optional<bool> bold, italic;
    int32_t start, end;
    uint32_t color, borderColor;
    int32_t wantStart, wantEnd;
  } cases[] = {
      {"nothing given: black", std::nullopt, std::nullopt, std::nullopt, std::nullopt, -1, -1, 0, 0, -1, -1},
      {"alpha bytes dropped", 0xFF336699u, 0x80FF0000u, true, false, -1, -1, 0x336699, 0xFF0000, -1, -1},
      {"start and end 0", 0x123456u, std::nullopt, std::nullopt, true, 0, 0, 0x123456, 0, 0, 0},
      {"negative bounds stay -1", std::nullopt, 0x00FF00u, false, std::nullopt, -5, -5, 0, 0x00FF00, -1, -1},
      {"a stretch", std::nullopt, std::nullopt, std::nullopt, std::nullopt, 3, 8, 0, 0, 3, 8},
  };
  for (const Case& c : cases) {
    auto f = make<VxTextFormat>(c.font, c.bold, c.italic, c.border, c.start, c.end);
    ASSERT_TRUE(f->format) << c.name;
    // The format holds its colour as a signed number, unlike the range's own borderColor, hence
    // the cast.
    EXPECT_EQ(f->format->color, static_cast<int32_t>(c.color)) << c.name;
    EXPECT_EQ(f->format->bold, c.bold) << c.name;
    EXPECT_EQ(f->format->italic, c.italic) << c.name;
    // What the constructor takes no argument for must stay unset, not become zero or false.
    EXPECT_FALSE(f->format->font || f->format->size || f->format->align || f->format->underline) << c.name;
    EXPECT_EQ(f->borderColor, c.borderColor) << c.name;
    EXPECT_EQ(f->start, c.wantStart) << c.name;
    EXPECT_EQ(f->end, c.wantEnd) << c.name;
  }
}

TEST_F(VxTextFormatTest, DestroyDropsOnlyTheFormat) {
  auto f = make<VxTextFormat>(0x112233u, true, std::nullopt, 0x445566u, 2, 4);
  f->destroy();
  EXPECT_FALSE(f->format);
  EXPECT_EQ(f->borderColor, 0x445566u);
  EXPECT_EQ(f->start, 2);
  EXPECT_EQ(f->end, 4);
  // The dropped format also reads as null by name.
  EXPECT_TRUE(runtime::getField(f, "format").isNull());
}

TEST_F(VxTextFormatTest, OnlyTheFourExactAlignmentNamesConvert) {
  auto t = make<VxText>();
  struct Case {
    std::optional<std::string> in;
    std::optional<std::string> out;
  } cases[] = {
      {"left", "left"},   {"center", "center"}, {"right", "right"}, {"justify", "justify"},
      {"Center", {}},     {"CENTER", {}},       {" center", {}},    {"middle", {}},
      {"", {}},           {std::nullopt, {}},
  };
  // A missing name has no text to print, so the failure message uses a placeholder for it.
  for (const Case& c : cases)
    EXPECT_EQ(t->convertTextAlignmentFromString(c.in), c.out) << c.in.value_or("(none)");
  // The constant is a C string, so the characters are compared and not the addresses.
  EXPECT_STREQ(vorn::text::VxTextAlign::CENTER, "center");
  EXPECT_EQ(runtime::findClass("vorn.text.VxTextAlign")->getStatic("RIGHT").asString(), "right");
}

TEST_F(VxTextFormatTest, BorderStylesAreSharedValuesWithIndexAndName) {
  // The order matters: each style's position here must equal its index, and names below follows
  // the same order.
  const runtime::Ref<VxTextBorderStyle> styles[] = {VxTextBorderStyle::NONE, VxTextBorderStyle::SHADOW,
                                                     VxTextBorderStyle::OUTLINE, VxTextBorderStyle::OUTLINE_FAST};
  const char* names[] = {"NONE", "SHADOW", "OUTLINE", "OUTLINE_FAST"};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(styles[i]);
    EXPECT_EQ(styles[i]->index, i);
    EXPECT_EQ(styles[i]->toString(), std::string("VxTextBorderStyle.") + names[i]);
    auto byName = runtime::findClass("vorn.text.VxTextBorderStyle")->getStatic(names[i]);
    // The lookup by name must yield the very same object, since styles are compared by reference.
    EXPECT_EQ(byName.as<VxTextBorderStyle>(), styles[i]);
  }
}

}  // namespace
