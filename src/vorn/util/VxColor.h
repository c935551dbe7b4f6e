#pragma once
// The engine's colour: one 32-bit ARGB value (alpha in the top byte) with no
// object behind it. Every operation is static and takes the colour first;
// setters change the colour they are given in place. Channel writes clamp,
// so no operation fails.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Callback.h"
#include "vorn/util/Harmony.h"
#include "vorn/util/TriadicHarmony.h"

namespace runtime {
class ClassInfo;
}

namespace vorn::util {

class VxColor {
 public:
  VxColor() = delete;

  using EaseFunction = runtime::Callback<double(double)>;

  static constexpr uint32_t TRANSPARENT = 0x00000000u;
  static constexpr uint32_t WHITE = 0xFFFFFFFFu;
  static constexpr uint32_t GRAY = 0xFF808080u;
  static constexpr uint32_t BLACK = 0xFF000000u;
  // Half-intensity green; full green is LIME.
  static constexpr uint32_t GREEN = 0xFF008000u;
  static constexpr uint32_t LIME = 0xFF00FF00u;
  static constexpr uint32_t YELLOW = 0xFFFFFF00u;
  static constexpr uint32_t ORANGE = 0xFFFFA500u;
  static constexpr uint32_t RED = 0xFFFF0000u;
  static constexpr uint32_t PURPLE = 0xFF800080u;
  static constexpr uint32_t BLUE = 0xFF0000FFu;
  static constexpr uint32_t BROWN = 0xFF8B4513u;
  static constexpr uint32_t PINK = 0xFFFFC0CBu;
  static constexpr uint32_t MAGENTA = 0xFFFF00FFu;
  static constexpr uint32_t CYAN = 0xFF00FFFFu;

  static const runtime::ClassInfo& staticClass();
  // Registers the class for by-name calls; the named colours are constants.
  static void staticInit();

  // Constructors.
  static uint32_t _new(uint32_t value = 0);
  static uint32_t fromInt(uint32_t value);
  static uint32_t fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
  static uint32_t fromRGBFloat(double red, double green, double blue, double alpha = 1);
  static uint32_t fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
  static uint32_t fromHSB(double hue, double saturation, double brightness, double alpha = 1);
  static uint32_t fromHSL(double hue, double saturation, double lightness, double alpha = 1);
  // Entry i is fromHSB(i, 1, 1, alpha): the integer alpha is taken as a
  // fraction, so every alpha of 1 or more is opaque.
  static std::vector<uint32_t> getHSBColorWheel(int32_t alpha = 255);

  // Whole-colour setters: change color and return it.
  static uint32_t setRGB(uint32_t& color, int32_t red, int32_t green, int32_t blue, int32_t alpha = 255);
  static uint32_t setRGBFloat(uint32_t& color, double red, double green, double blue, double alpha = 1);
  static uint32_t setCMYK(uint32_t& color, double cyan, double magenta, double yellow, double black,
                          double alpha = 1);
  static uint32_t setHSB(uint32_t& color, double hue, double saturation, double brightness, double alpha);
  static uint32_t setHSL(uint32_t& color, double hue, double saturation, double lightness, double alpha);
  // A hue of -60 or less, or one that is not a number, leaves color as it was.
  static uint32_t setHSChromaMatch(uint32_t& color, double hue, double saturation, double chroma, double match,
                                   double alpha);

  // Channels 0..255; a write clamps and yields the value written.
  static int32_t get_red(uint32_t color);
  static int32_t get_green(uint32_t color);
  static int32_t get_blue(uint32_t color);
  static int32_t get_alpha(uint32_t color);
  static int32_t set_red(uint32_t& color, int32_t value);
  static int32_t set_green(uint32_t& color, int32_t value);
  static int32_t set_blue(uint32_t& color, int32_t value);
  static int32_t set_alpha(uint32_t& color, int32_t value);

  // Channels as fractions 0..1.
  static double get_redFloat(uint32_t color);
  static double get_greenFloat(uint32_t color);
  static double get_blueFloat(uint32_t color);
  static double get_alphaFloat(uint32_t color);
  static double set_redFloat(uint32_t& color, double value);
  static double set_greenFloat(uint32_t& color, double value);
  static double set_blueFloat(uint32_t& color, double value);
  static double set_alphaFloat(uint32_t& color, double value);

  // CMYK; the three colour components of black are not a number.
  static double get_cyan(uint32_t color);
  static double get_magenta(uint32_t color);
  static double get_yellow(uint32_t color);
  static double get_black(uint32_t color);
  static double set_cyan(uint32_t& color, double value);
  static double set_magenta(uint32_t& color, double value);
  static double set_yellow(uint32_t& color, double value);
  static double set_black(uint32_t& color, double value);

  // HSB and HSL. Saturation is the HSB one for both models (not a number for
  // black); lightness is written with it as well.
  static double get_hue(uint32_t color);
  static double get_saturation(uint32_t color);
  static double get_brightness(uint32_t color);
  static double get_lightness(uint32_t color);
  static double set_hue(uint32_t& color, double value);
  static double set_saturation(uint32_t& color, double value);
  static double set_brightness(uint32_t& color, double value);
  static double set_lightness(uint32_t& color, double value);

  static uint32_t to24Bit(uint32_t color);
  static double maxColor(uint32_t color);
  static double minColor(uint32_t color);
  static int32_t boundChannel(int32_t value);

  // Arithmetic. The factor is not limited: values beyond 0..1 extrapolate
  // and each channel clamps.
  static uint32_t interpolate(uint32_t color1, uint32_t color2, double factor = 0.5);
  // steps colours from color1 towards color2, eased (identity when absent).
  static std::vector<uint32_t> gradient(uint32_t color1, uint32_t color2, int32_t steps,
                                        const EaseFunction& ease = nullptr);
  // Channel-wise; the results are always opaque.
  static uint32_t multiply(uint32_t lhs, uint32_t rhs);
  static uint32_t add(uint32_t lhs, uint32_t rhs);
  static uint32_t subtract(uint32_t lhs, uint32_t rhs);

  // Harmonies over HSB; each keeps the colour's alpha.
  static uint32_t getComplementHarmony(uint32_t color);
  static Harmony getAnalogousHarmony(uint32_t color, int32_t threshold = 30);
  static Harmony getSplitComplementHarmony(uint32_t color, int32_t threshold = 30);
  static TriadicHarmony getTriadicHarmony(uint32_t color);

  // Text forms, upper-case hexadecimal.
  static std::string toHexString(uint32_t color, bool alpha = true, bool prefix = true);
  static std::string toWebString(uint32_t color);
  static std::string getColorInfo(uint32_t color);

  // factor is limited to 0..1; the given colour is left alone.
  static uint32_t getDarkened(uint32_t color, double factor = 0.2);
  static uint32_t getLightened(uint32_t color, double factor = 0.2);
  static uint32_t getInverted(uint32_t color);

  // An absent second colour differs from every colour.
  static bool equal(uint32_t color, std::optional<uint32_t> other = std::nullopt);
  static bool notEqual(uint32_t color, std::optional<uint32_t> other = std::nullopt);
};

}  // namespace vorn::util
