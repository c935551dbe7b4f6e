/*
 * Pins the arithmetic on packed 0xAARRGGBB colours to exact results. Colours are built from RGB,
 * CMYK, HSB and HSL values, read back through getters, changed in place by setters that take the
 * colour by reference, and combined into gradients, harmonies and text. Many tests loop over a
 * table of inputs and expected values. The last test repeats a selection of the calls by name
 * through reflection, where colours travel as signed 32-bit integers and a setter returns the
 * changed colour instead of its argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/util/VxColor.h"

using vorn::util::VxColor;

namespace {

// Colours print as hex so a failing probe is readable.
::testing::AssertionResult sameColor(uint32_t actual, uint32_t expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  char text[64];
  std::snprintf(text, sizeof text, "0x%08X, expected 0x%08X", actual, expected);
  return ::testing::AssertionFailure() << text;
}

}  // namespace

class VxColorTest : public EngineTest {};

// Fractions are scaled by 255 and rounded: 0.5 gives 127.5 and so 0x80, 0.25 gives 63.75 and so
// 0x40. In CMYK a channel is (1 - ink) * (1 - black), so half cyan with half black leaves red at
// 0.25, or 0x40, and green and blue at 0.5, or 0x80.
TEST_F(VxColorTest, Constructors) {
  struct Case {
    const char* what;
    uint32_t actual, expected;
  } cases[] = {
      {"new", VxColor::_new(), 0},
      {"fromInt", VxColor::fromInt(0x80123456u), 0x80123456u},
      {"fromRGB clamps", VxColor::fromRGB(300, -5, 128), 0xFFFF0080u},
      {"fromRGB alpha", VxColor::fromRGB(1, 2, 3, 4), 0x04010203u},
      {"fromRGBFloat rounds halves up", VxColor::fromRGBFloat(0.5, 0.25, 1), 0xFF8040FFu},
      {"fromRGBFloat clamps", VxColor::fromRGBFloat(2, -1, 0, 0.5), 0x80FF0000u},
      {"fromCMYK red", VxColor::fromCMYK(0, 1, 1, 0), 0xFFFF0000u},
      {"fromCMYK half", VxColor::fromCMYK(0.5, 0, 0, 0.5, 0), 0x00408080u},
      {"fromHSB green", VxColor::fromHSB(120, 1, 1), 0xFF00FF00u},
      {"fromHSL red", VxColor::fromHSL(0, 1, 0.5), 0xFFFF0000u},
      // Negative hues are not wrapped: -30 stays in the red sector.
      {"fromHSB -30", VxColor::fromHSB(-30, 1, 1), 0xFFFF0000u},
      {"fromHSB -90 leaves 0", VxColor::fromHSB(-90, 1, 1), 0x00000000u},
      {"fromHSB NaN leaves 0", VxColor::fromHSB(NAN, 1, 1), 0x00000000u},
      {"fromHSB 360", VxColor::fromHSB(360, 1, 1), VxColor::fromHSB(0, 1, 1)},
      {"fromHSB half alpha", VxColor::fromHSB(240, 1, 1, 0.5), 0x800000FFu},
      {"fromHSB grey", VxColor::fromHSB(77, 0, 0.5), 0xFF808080u},
  };
  for (const Case& c : cases) EXPECT_TRUE(sameColor(c.actual, c.expected)) << c.what;
}

TEST_F(VxColorTest, NamedColours) {
  EXPECT_EQ(VxColor::GREEN, 0xFF008000u);
  EXPECT_EQ(VxColor::LIME, 0xFF00FF00u);
  EXPECT_EQ(VxColor::BROWN, 0xFF8B4513u);
  const runtime::ClassInfo* cls = runtime::findClass("vorn.util.VxColor");
  ASSERT_NE(cls, nullptr);
  struct Case {
    const char* name;
    uint32_t value;
  } cases[] = {
      {"TRANSPARENT", 0x00000000u}, {"WHITE", 0xFFFFFFFFu}, {"GRAY", 0xFF808080u},   {"BLACK", 0xFF000000u},
      {"GREEN", 0xFF008000u},       {"LIME", 0xFF00FF00u},  {"YELLOW", 0xFFFFFF00u}, {"ORANGE", 0xFFFFA500u},
      {"RED", 0xFFFF0000u},         {"PURPLE", 0xFF800080u}, {"BLUE", 0xFF0000FFu},  {"BROWN", 0xFF8B4513u},
      {"PINK", 0xFFFFC0CBu},        {"MAGENTA", 0xFFFF00FFu}, {"CYAN", 0xFF00FFFFu},
  };
  // Reflection hands the constants out as signed integers, so the expected value is cast the same
  // way: WHITE is compared as -1.
  for (const Case& c : cases) EXPECT_EQ(cls->getStatic(c.name), runtime::Dynamic(static_cast<int32_t>(c.value))) << c.name;
}

TEST_F(VxColorTest, ColorWheel) {
  std::vector<uint32_t> wheel = VxColor::getHSBColorWheel();
  // The index is the hue in whole degrees, 0 to 359. A wrong size must stop the test here, because
  // indexing a vector past its end is undefined.
  ASSERT_EQ(wheel.size(), 360u);
  EXPECT_TRUE(sameColor(wheel[0], 0xFFFF0000u));
  EXPECT_TRUE(sameColor(wheel[120], 0xFF00FF00u));
  EXPECT_TRUE(sameColor(wheel[240], 0xFF0000FFu));
  EXPECT_TRUE(sameColor(wheel[60], 0xFFFFFF00u));
  for (int i = 0; i < 360; ++i) ASSERT_EQ(wheel[i], VxColor::fromHSB(i, 1, 1)) << i;
  // The integer alpha is read as a fraction: 128 is opaque, 0 transparent.
  EXPECT_EQ(VxColor::get_alpha(VxColor::getHSBColorWheel(128)[17]), 255);
  EXPECT_EQ(VxColor::get_alpha(VxColor::getHSBColorWheel(0)[17]), 0);
}

TEST_F(VxColorTest, ChannelProperties) {
  uint32_t c = 0x80123456u;
  EXPECT_EQ(VxColor::get_alpha(c), 0x80);
  EXPECT_EQ(VxColor::get_red(c), 0x12);
  EXPECT_EQ(VxColor::get_green(c), 0x34);
  EXPECT_EQ(VxColor::get_blue(c), 0x56);
  EXPECT_EQ(VxColor::get_alpha(0xFFFFFFFFu), 255);  // no sign in a channel
  EXPECT_DOUBLE_EQ(VxColor::get_alphaFloat(c), 128 / 255.0);
  EXPECT_EQ(VxColor::get_redFloat(VxColor::WHITE), 1.0);

  // A setter stores the clamped channel but returns its argument as given: 999 comes back while
  // red becomes 0xFF. The checks that follow build on the colour these writes leave, so their
  // order matters.
  EXPECT_EQ(VxColor::set_red(c, 999), 999);
  EXPECT_TRUE(sameColor(c, 0x80FF3456u));
  EXPECT_EQ(VxColor::set_blue(c, -4), -4);
  EXPECT_TRUE(sameColor(c, 0x80FF3400u));
  VxColor::set_alpha(c, 1);
  VxColor::set_green(c, 0xAB);
  EXPECT_TRUE(sameColor(c, 0x01FFAB00u));

  EXPECT_EQ(VxColor::set_greenFloat(c, 0.5), 0.5);
  EXPECT_TRUE(sameColor(c, 0x01FF8000u));
  // Starting from 0x01FF8000, 7 clamps alpha to 0xFF, -1 clamps red to 0 and 0.25 makes blue 0x40,
  // while green keeps its 0x80.
  VxColor::set_alphaFloat(c, 7);
  VxColor::set_redFloat(c, -1);
  VxColor::set_blueFloat(c, 0.25);
  EXPECT_TRUE(sameColor(c, 0xFF008040u));

  EXPECT_EQ(VxColor::to24Bit(0x80123456u), 0x00123456u);
  EXPECT_DOUBLE_EQ(VxColor::maxColor(0x00336699u), 0x99 / 255.0);
  // Alpha takes no part in the minimum: it is 0 here, yet the answer is 0x33.
  EXPECT_DOUBLE_EQ(VxColor::minColor(0x00336699u), 0x33 / 255.0);
  EXPECT_EQ(VxColor::boundChannel(256), 255);
  EXPECT_EQ(VxColor::boundChannel(-1), 0);
  EXPECT_EQ(VxColor::boundChannel(17), 17);
}

TEST_F(VxColorTest, HsbHslAndCmykReads) {
  struct Case {
    uint32_t color;
    double hue, saturation, brightness, lightness;
  } cases[] = {
      {0xFFFF0000u, 0, 1, 1, 0.5},
      {0xFF00FF00u, 120, 1, 1, 0.5},
      {0xFF0000FFu, 240, 1, 1, 0.5},
      {0xFF00FFFFu, 180, 1, 1, 0.5},
      {0xFF808080u, 0, 0, 128 / 255.0, 128 / 255.0},
      {0xFFFFFFFFu, 0, 0, 1, 1},
      {0x00FF00FFu, 300, 1, 1, 0.5},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(VxColor::get_hue(c.color), c.hue, 1e-9) << std::hex << c.color;
    EXPECT_DOUBLE_EQ(VxColor::get_saturation(c.color), c.saturation) << std::hex << c.color;
    EXPECT_DOUBLE_EQ(VxColor::get_brightness(c.color), c.brightness) << std::hex << c.color;
    EXPECT_DOUBLE_EQ(VxColor::get_lightness(c.color), c.lightness) << std::hex << c.color;
  }
  EXPECT_EQ(VxColor::get_hue(0xFF808080u), 0.0);  // exactly, not nearly
  // The value comes from the arctangent form of hue, atan2(sqrt(3) * (G - B), 2R - G - B), here
  // atan2(-176.67, -204) = -139.11 degrees, plus 360. The common six-sector formula gives exactly
  // 220 for this colour, so the two cannot be swapped, although they agree on the pure colours in
  // the table.
  EXPECT_NEAR(VxColor::get_hue(0xFF3366CCu), 220.8933, 1e-4);

  EXPECT_EQ(VxColor::get_hue(VxColor::BLACK), 0.0);
  // Black makes the divisors vanish: saturation is (max - min) / max and cyan is (1 - red - black)
  // / (1 - black), both 0 / 0. Callers get NaN here and not 0.
  EXPECT_TRUE(std::isnan(VxColor::get_saturation(VxColor::BLACK)));
  EXPECT_EQ(VxColor::get_black(VxColor::BLACK), 1.0);
  EXPECT_TRUE(std::isnan(VxColor::get_cyan(VxColor::BLACK)));

  uint32_t orange = 0xFFFF8000u;
  EXPECT_DOUBLE_EQ(VxColor::get_cyan(orange), 0);
  EXPECT_DOUBLE_EQ(VxColor::get_magenta(orange), 1 - 128 / 255.0);
  EXPECT_DOUBLE_EQ(VxColor::get_yellow(orange), 1);
  EXPECT_DOUBLE_EQ(VxColor::get_black(orange), 0);
  // The CMYK read goes back to the same colour.
  EXPECT_TRUE(sameColor(VxColor::fromCMYK(VxColor::get_cyan(0xFF3366CCu), VxColor::get_magenta(0xFF3366CCu),
                                          VxColor::get_yellow(0xFF3366CCu), VxColor::get_black(0xFF3366CCu)),
                        0xFF3366CCu));
}

// A write changes one component of the model and rebuilds the colour from the others, with alpha
// kept. Red is CMYK 0, 1, 1, 0, so taking its yellow to 0 restores blue and gives magenta. Red at
// lightness 0.25 has chroma 0.5 and match 0, which makes the red channel 0x80.
TEST_F(VxColorTest, ModelPropertyWritesKeepTheRest) {
  struct Case {
    const char* what;
    uint32_t color;
    double (*set)(uint32_t&, double);
    double value;
    uint32_t expected;
  } cases[] = {
      {"hue", 0xFFFF0000u, &VxColor::set_hue, 120, 0xFF00FF00u},
      {"hue keeps alpha", 0x40FF0000u, &VxColor::set_hue, 240, 0x400000FFu},
      {"saturation", 0xFFFF0000u, &VxColor::set_saturation, 0, 0xFFFFFFFFu},
      {"brightness", 0x80FF0000u, &VxColor::set_brightness, 0.5, 0x80800000u},
      {"lightness keeps alpha", 0x80FF0000u, &VxColor::set_lightness, 0.25, 0x80800000u},
      {"lightness of white", 0xFFFFFFFFu, &VxColor::set_lightness, 0.5, 0xFF808080u},
      {"black", 0x40FFFFFFu, &VxColor::set_black, 0.5, 0x40808080u},
      {"cyan", 0xFFFFFFFFu, &VxColor::set_cyan, 1, 0xFF00FFFFu},
      {"magenta", 0xFFFFFFFFu, &VxColor::set_magenta, 0.5, 0xFFFF80FFu},
      {"yellow", 0x12FF0000u, &VxColor::set_yellow, 0, 0x12FF00FFu},
  };
  for (const Case& c : cases) {
    // The setter writes through its reference, so it works on a copy of the const row.
    uint32_t color = c.color;
    EXPECT_EQ(c.set(color, c.value), c.value) << c.what;
    EXPECT_TRUE(sameColor(color, c.expected)) << c.what;
  }
}

TEST_F(VxColorTest, WholeColourSetters) {
  uint32_t c = 0x12345678u;
  // With alpha left out the colour turns opaque; the old 0x12 is not kept.
  EXPECT_EQ(VxColor::setRGB(c, 1, 2, 300), 0xFF0102FFu);
  EXPECT_EQ(c, 0xFF0102FFu);
  EXPECT_EQ(VxColor::setRGBFloat(c, 0, 1, 0, 0), 0x0000FF00u);
  EXPECT_EQ(VxColor::setCMYK(c, 0, 0, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(VxColor::setHSL(c, 120, 1, 0.25, 1), 0xFF008000u);
  // Outside the six sectors the colour stays as it was, alpha included.
  c = 0x12345678u;
  EXPECT_EQ(VxColor::setHSB(c, -60, 1, 1, 1), 0x12345678u);
  EXPECT_EQ(VxColor::setHSB(c, INFINITY, 1, 1, 1), 0x12345678u);
  EXPECT_EQ(c, 0x12345678u);
  // The saturation argument is not read; chroma and match decide.
  EXPECT_EQ(VxColor::setHSChromaMatch(c, 60, NAN, 0.5, 0.25, 1), 0xFFBFBF40u);
}

// All four channels, alpha included, follow a + (b - a) * factor, then are cut to an integer and
// clamped. Unlike the float constructors this does not round, so half way from 0 to 255 is 0x7F
// and not 0x80. Factor -1 from 0x80 towards 0xFF gives 128 - 127 = 1. A NaN factor yields 0 in
// every channel.
TEST_F(VxColorTest, Interpolate) {
  struct Case {
    uint32_t a, b;
    double factor;
    uint32_t expected;
  } cases[] = {
      {0xFF000000u, 0xFFFFFFFFu, 0.5, 0xFF7F7F7Fu},  // 127.5 truncates
      {0x00000000u, 0xFFFFFFFFu, 0.5, 0x7F7F7F7Fu},
      {0xFF0000FFu, 0xFFFF0000u, 0.25, 0xFF3F00BFu},
      {0xFF000000u, 0xFFFFFFFFu, 2, 0xFFFFFFFFu},    // extrapolation clamps
      {0xFF808080u, 0xFFFFFFFFu, -1, 0xFF010101u},
      {0xFF000000u, 0xFFFFFFFFu, 1e12, 0xFFFFFFFFu},  // huge values clamp, never wrap
      {0xFF000000u, 0xFFFFFFFFu, NAN, 0x00000000u},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(sameColor(VxColor::interpolate(c.a, c.b, c.factor), c.expected)) << c.factor;
  EXPECT_EQ(VxColor::interpolate(0xFF000000u, 0xFFFFFFFFu), 0xFF7F7F7Fu);  // default factor
}

TEST_F(VxColorTest, Gradient) {
  EXPECT_TRUE(VxColor::gradient(VxColor::RED, VxColor::BLUE, 0).empty());
  EXPECT_TRUE(VxColor::gradient(VxColor::RED, VxColor::BLUE, -3).empty());
  // Step i of n uses the factor i / (n - 1), so three steps sit at 0, 0.5 and 1 and both end
  // colours are included.
  EXPECT_EQ(VxColor::gradient(VxColor::BLACK, VxColor::WHITE, 3),
            (std::vector<uint32_t>{0xFF000000u, 0xFF7F7F7Fu, 0xFFFFFFFFu}));
  // One step has no span to divide: the first colour, whatever the ease does.
  int easeCalls = 0;
  VxColor::EaseFunction nanEase = [&easeCalls](double) {
    ++easeCalls;
    return NAN;
  };
  // The call count shows that the ease is skipped altogether, not merely that its NaN is ignored.
  EXPECT_EQ(VxColor::gradient(0x80112233u, VxColor::WHITE, 1, nanEase), (std::vector<uint32_t>{0x80112233u}));
  EXPECT_EQ(easeCalls, 0);
  VxColor::EaseFunction square = [](double t) { return t * t; };
  // The ease reshapes the factor before interpolation: the middle 0.5 becomes 0.25, and 63.75 is
  // cut to 0x3F in all four channels.
  EXPECT_EQ(VxColor::gradient(0x00000000u, 0xFFFFFFFFu, 3, square),
            (std::vector<uint32_t>{0x00000000u, 0x3F3F3F3Fu, 0xFFFFFFFFu}));
}

// The operands' alphas, such as 0, 0x12 and 0x80, never reach the result, which is 0xFF
// throughout. Multiply scales back by 255: 0x80 times 0x80 is 16384, and 16384 / 255 = 64.25 gives
// 0x40.
TEST_F(VxColorTest, ChannelArithmeticIsOpaque) {
  struct Case {
    const char* what;
    uint32_t actual, expected;
  } cases[] = {
      {"add saturates", VxColor::add(0xFF800000u, 0xFF900000u), 0xFFFF0000u},
      {"add", VxColor::add(0x00010203u, 0x00102030u), 0xFF112233u},
      {"subtract floors at 0", VxColor::subtract(0x00100000u, 0xFF200000u), 0xFF000000u},
      {"subtract", VxColor::subtract(0x00FF8040u, 0x00010101u), 0xFFFE7F3Fu},
      {"multiply white", VxColor::multiply(0x12345678u, 0xFFFFFFFFu), 0xFF345678u},
      {"multiply white first", VxColor::multiply(0x00FFFFFFu, 0x80ABCDEFu), 0xFFABCDEFu},
      {"multiply half", VxColor::multiply(0xFF808080u, 0xFF80FF00u), 0xFF408000u},
  };
  for (const Case& c : cases) EXPECT_TRUE(sameColor(c.actual, c.expected)) << c.what;
}

// The getter's 220.89 is cut to a whole 220 before the turn; with the fraction kept, green would
// come out as 0xA8 and not 0xA6. After the swap saturation is 0.8 and brightness 0.75, so red is
// 0xBF and blue is 0.15 * 255, or 0x26.
TEST_F(VxColorTest, Harmonies) {
  // Hue 220 of this colour wraps to 50 (400 modulo 350), with brightness and
  // saturation swapped.
  EXPECT_TRUE(sameColor(VxColor::getComplementHarmony(0xFF3366CCu), 0xFFBFA626u));
  // Pure red has saturation and brightness 1, so the swap does not show and only the hue moves,
  // from 0 to 180.
  EXPECT_TRUE(sameColor(VxColor::getComplementHarmony(0x80FF0000u), 0x8000FFFFu));

  vorn::util::Harmony analogous = VxColor::getAnalogousHarmony(0x80FF0000u);
  EXPECT_EQ(analogous.original, 0x80FF0000u);
  // The default threshold is 30 degrees each way. Hue 0 less 30 is below zero and wraps by 350 to
  // 320; with a threshold of 60 it becomes 290 in the same way. The colder side, 0 + 30, needs no
  // wrap.
  EXPECT_TRUE(sameColor(analogous.warmer, VxColor::fromHSB(320, 1, 1, 128 / 255.0)));  // not 330
  EXPECT_TRUE(sameColor(analogous.warmer, 0x80FF00AAu));
  EXPECT_TRUE(sameColor(analogous.colder, 0x80FF8000u));
  analogous = VxColor::getAnalogousHarmony(0xFFFF0000u, 60);
  EXPECT_TRUE(sameColor(analogous.warmer, VxColor::fromHSB(290, 1, 1)));
  EXPECT_TRUE(sameColor(analogous.colder, 0xFFFFFF00u));

  vorn::util::Harmony split = VxColor::getSplitComplementHarmony(0xFFFF0000u);
  EXPECT_EQ(split.original, 0xFFFF0000u);
  EXPECT_TRUE(sameColor(split.warmer, 0xFF00FF80u));  // hue 150
  EXPECT_TRUE(sameColor(split.colder, 0xFF0080FFu));  // hue 210

  // The other two colours lie 120 and 240 degrees on, which from hue 0 stays below the wrap.
  vorn::util::TriadicHarmony triadic = VxColor::getTriadicHarmony(0xFFFF0000u);
  EXPECT_EQ(triadic.color1, 0xFFFF0000u);
  EXPECT_TRUE(sameColor(triadic.color2, 0xFF00FF00u));
  EXPECT_TRUE(sameColor(triadic.color3, 0xFF0000FFu));
  EXPECT_NEAR(VxColor::get_hue(triadic.color3), 240, 1e-9);
}

// The first flag includes the alpha digits and the second the 0x prefix. Digits are upper case and
// leading zeros stay, so the width is fixed at six or eight.
TEST_F(VxColorTest, TextForms) {
  EXPECT_EQ(VxColor::toHexString(0xFFFF0000u), "0xFFFF0000");
  EXPECT_EQ(VxColor::toHexString(0x0A0B0C0Du, false, false), "0B0C0D");
  EXPECT_EQ(VxColor::toHexString(0x0A0B0C0Du, true, false), "0A0B0C0D");
  EXPECT_EQ(VxColor::toHexString(0x0A0B0C0Du, false, true), "0x0B0C0D");
  EXPECT_EQ(VxColor::toWebString(0x80FF0000u), "#FF0000");
  EXPECT_EQ(VxColor::toWebString(0x00abcdefu), "#ABCDEF");
  // Fractions are rounded to two decimals and trailing zeros dropped: 220.8933 prints as 220.89
  // and 0.8 stays 0.8.
  EXPECT_EQ(VxColor::getColorInfo(0xFF3366CCu),
            "0xFF3366CC\n"
            "Alpha: 255 Red: 51 Green: 102 Blue: 204\n"
            "Hue: 220.89 Saturation: 0.75 Brightness: 0.8 Lightnes: 0.5");
  // Black's saturation is 0 / 0 and is written as such.
  EXPECT_EQ(VxColor::getColorInfo(0xFF000000u),
            "0xFF000000\n"
            "Alpha: 255 Red: 0 Green: 0 Blue: 0\n"
            "Hue: 0 Saturation: nan Brightness: 0 Lightnes: 0");
}

// The default factor is 0.2. Darkening scales brightness by 1 - factor, so 1 becomes 0.8, or 0xCC.
// Lightening moves lightness that share of the way to 1, from 0.5 to 0.6, which lifts green and
// blue to 0.2, or 0x33. The factor is clamped to 0..1 first, hence black, white and no change in
// the last rows.
TEST_F(VxColorTest, DarkenedLightenedInverted) {
  struct Case {
    const char* what;
    uint32_t actual, expected;
  } cases[] = {
      {"darkened", VxColor::getDarkened(0xFFFF0000u), 0xFFCC0000u},
      {"lightened", VxColor::getLightened(0xFFFF0000u), 0xFFFF3333u},
      {"darkened keeps alpha", VxColor::getDarkened(0x40FF0000u, 0.5), 0x40800000u},
      {"darkened by 2 is black", VxColor::getDarkened(0xFFFF0000u, 2), 0xFF000000u},
      {"lightened by 2 is white", VxColor::getLightened(0xFFFF0000u, 2), 0xFFFFFFFFu},
      {"negative factor is 0", VxColor::getLightened(0xFFFF0000u, -1), 0xFFFF0000u},
      {"inverted", VxColor::getInverted(0x80FF0000u), 0x8000FFFFu},
  };
  for (const Case& c : cases) EXPECT_TRUE(sameColor(c.actual, c.expected)) << c.what;
}

TEST_F(VxColorTest, Equality) {
  EXPECT_TRUE(VxColor::equal(0x12345678u, 0x12345678u));
  EXPECT_FALSE(VxColor::equal(0x12345678u, 0x12345679u));
  EXPECT_FALSE(VxColor::equal(0u));  // absent differs from every colour, 0 too
  EXPECT_TRUE(VxColor::notEqual(0u));
  EXPECT_FALSE(VxColor::notEqual(7u, 7u));
  EXPECT_TRUE(VxColor::notEqual(7u, 8u));
}

TEST_F(VxColorTest, ByName) {
  const runtime::ClassInfo* cls = runtime::findClass("vorn.util.VxColor");
  ASSERT_NE(cls, nullptr);
  using runtime::Dynamic;
  // Expected colours need the same signed form as the reflected results.
  auto color = [](uint32_t c) { return Dynamic(static_cast<int32_t>(c)); };
  EXPECT_EQ(cls->callStatic("fromRGB", {Dynamic(300), Dynamic(-5), Dynamic(128)}), color(0xFFFF0080u));
  EXPECT_EQ(cls->callStatic("_new"), color(0));
  EXPECT_EQ(cls->callStatic("get_red", {color(0x80123456u)}), Dynamic(0x12));
  // A colour by name is a value: the setter hands back the changed colour.
  EXPECT_EQ(cls->callStatic("set_red", {color(0x80123456u), Dynamic(999)}), color(0x80FF3456u));
  EXPECT_EQ(cls->callStatic("set_hue", {color(0xFFFF0000u), Dynamic(120.0)}), color(0xFF00FF00u));
  EXPECT_EQ(cls->callStatic("interpolate", {color(0xFF000000u), color(0xFFFFFFFFu)}), color(0xFF7F7F7Fu));
  EXPECT_EQ(cls->callStatic("toHexString", {color(0xFFFF0000u)}), Dynamic("0xFFFF0000"));
  EXPECT_EQ(cls->callStatic("equal", {color(5)}), Dynamic(false));

  Dynamic harmony = cls->callStatic("getAnalogousHarmony", {color(0xFFFF0000u)});
  ASSERT_TRUE(harmony.asRecord());
  EXPECT_EQ(harmony.asRecord()->get("original"), color(0xFFFF0000u));
  EXPECT_EQ(harmony.asRecord()->get("colder"), color(0xFFFF8000u));
  Dynamic triadic = cls->callStatic("getTriadicHarmony", {color(0xFFFF0000u)});
  ASSERT_TRUE(triadic.asRecord());
  EXPECT_EQ(triadic.asRecord()->get("color2"), color(0xFF00FF00u));

  // A script-style ease takes its argument from an array of dynamic values. It must work like the
  // native one in the gradient test, so the middle step is again 0x3F3F3F3F.
  auto square = runtime::make<runtime::Function>(runtime::Callback<Dynamic(const runtime::DynArray&)>(
      [](const runtime::DynArray& args) { return Dynamic(args[0].asFloat() * args[0].asFloat()); }));
  Dynamic ramp = cls->callStatic("gradient", {color(0), color(0xFFFFFFFFu), Dynamic(3), Dynamic(square)});
  ASSERT_TRUE(ramp.asArray());
  // The size is asserted first because the next line reads element 1.
  ASSERT_EQ(ramp.asArray()->size(), 3u);
  EXPECT_EQ((*ramp.asArray())[1], color(0x3F3F3F3Fu));
  EXPECT_EQ(cls->callStatic("getHSBColorWheel").asArray()->size(), 360u);
}
