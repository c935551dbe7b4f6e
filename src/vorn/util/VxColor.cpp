/*
 * Converts and combines 32-bit colours with alpha in the top byte, then red, green and blue.
 * Setters of whole colour models end in pack, single-channel setters in withChannel, and both
 * bound what they store to 0..255. The HSB and HSL setters share setHSChromaMatch. Getters derive
 * a model's values afresh from the packed channels, so what is read back has been through 8-bit
 * rounding. Harmonies, darkening and lightening read a colour with these getters and build a new
 * one.
 */
#include "vorn/util/VxColor.h"

#include <cmath>

#include "runtime/Number.h"
#include "vorn/math/VxMath.h"

namespace vorn::util {

using vorn::math::VxMath;

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kPi = 3.141592653589793;

int32_t channelAt(uint32_t color, int shift) { return static_cast<int32_t>((color >> shift) & 0xFFu); }

// Clears the channel's eight bits, then puts the bounded value there: 300 into the green of
// 0xFF102030 gives 0xFF10FF30.
uint32_t withChannel(uint32_t color, int shift, int32_t value) {
  return (color & ~(0xFFu << shift)) | (static_cast<uint32_t>(VxColor::boundChannel(value)) << shift);
}

// A double channel value to 0..255. The limits are applied before the
// conversion, so huge, infinite and NaN values end in a valid channel
// (NaN as 0) instead of wrapping.
int32_t clampChannel(double value) {
  // Written as a negation because NaN fails the comparison and must land here.
  if (!(value > 0)) return 0;
  if (value >= 255) return 255;
  return runtime::toInt(value);
}

// A fraction 0..1 to a channel, halves rounded up.
int32_t floatChannel(double fraction) { return clampChannel(std::floor(fraction * 255 + 0.5)); }

// Bounding before the shift keeps a negative or too large channel from spilling into its
// neighbours; add and subtract rely on it.
uint32_t pack(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
  return static_cast<uint32_t>(VxColor::boundChannel(alpha)) << 24 |
         static_cast<uint32_t>(VxColor::boundChannel(red)) << 16 |
         static_cast<uint32_t>(VxColor::boundChannel(green)) << 8 | static_cast<uint32_t>(VxColor::boundChannel(blue));
}

std::string hex2(int32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text += kDigits[(value >> 4) & 0xF];
  text += kDigits[value & 0xF];
  return text;
}

// Two decimals for the colour description; a NaN (the saturation of black)
// stays NaN instead of going through the Int rounding.
std::string infoNumber(double value) {
  if (!std::isfinite(value)) return runtime::formatFloat(value);
  return runtime::formatFloat(VxMath::roundDecimal(value, 2));
}

int32_t hueInt(uint32_t color) { return runtime::toInt(VxColor::get_hue(color)); }

}  // namespace

void VxColor::staticInit() { staticClass(); }

uint32_t VxColor::_new(uint32_t value) { return value; }

uint32_t VxColor::fromInt(uint32_t value) { return value; }

uint32_t VxColor::fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  uint32_t color = 0;
  return setRGB(color, red, green, blue, alpha);
}

uint32_t VxColor::fromRGBFloat(double red, double green, double blue, double alpha) {
  uint32_t color = 0;
  return setRGBFloat(color, red, green, blue, alpha);
}

uint32_t VxColor::fromCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
  uint32_t color = 0;
  return setCMYK(color, cyan, magenta, yellow, black, alpha);
}

// The start value 0 shows through when setHSChromaMatch leaves the colour alone: a hue of -90
// returns 0, transparent black.
uint32_t VxColor::fromHSB(double hue, double saturation, double brightness, double alpha) {
  uint32_t color = 0;
  return setHSB(color, hue, saturation, brightness, alpha);
}

uint32_t VxColor::fromHSL(double hue, double saturation, double lightness, double alpha) {
  uint32_t color = 0;
  return setHSL(color, hue, saturation, lightness, alpha);
}

// alpha is a fraction here although an int: 0 gives a transparent wheel, 1 or more an opaque one.
// Entry i has hue i degrees.
std::vector<uint32_t> VxColor::getHSBColorWheel(int32_t alpha) {
  std::vector<uint32_t> wheel;
  wheel.reserve(360);
  for (int32_t i = 0; i < 360; ++i) wheel.push_back(fromHSB(i, 1, 1, alpha));
  return wheel;
}

uint32_t VxColor::setRGB(uint32_t& color, int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  color = pack(alpha, red, green, blue);
  return color;
}

uint32_t VxColor::setRGBFloat(uint32_t& color, double red, double green, double blue, double alpha) {
  color = pack(floatChannel(alpha), floatChannel(red), floatChannel(green), floatChannel(blue));
  return color;
}

uint32_t VxColor::setCMYK(uint32_t& color, double cyan, double magenta, double yellow, double black,
                          double alpha) {
  // Ink and black both take light away: ink 0.5 with black 0.2 leaves 0.5 * 0.8 = 0.4, channel
  // 102.
  auto part = [black](double ink) { return clampChannel(std::floor((1 - ink) * (1 - black) * 255 + 0.5)); };
  color = pack(floatChannel(alpha), part(cyan), part(magenta), part(yellow));
  return color;
}

uint32_t VxColor::setHSB(uint32_t& color, double hue, double saturation, double brightness, double alpha) {
  // Chroma is the span between the largest and smallest channel, match the smallest one.
  // Brightness 0.8 and saturation 0.5 give chroma 0.4 and match 0.4, so the channels run from 0.4
  // to 0.8.
  double chroma = brightness * saturation;
  return setHSChromaMatch(color, hue, saturation, chroma, brightness - chroma, alpha);
}

uint32_t VxColor::setHSL(uint32_t& color, double hue, double saturation, double lightness, double alpha) {
  // The span is widest at lightness 0.5 and closes to nothing at 0 and 1. Lightness 0.75 at full
  // saturation gives chroma 0.5 and match 0.5, so the channels run from 0.5 to 1.
  double chroma = (1 - std::fabs(2 * lightness - 1)) * saturation;
  return setHSChromaMatch(color, hue, saturation, chroma, lightness - chroma / 2, alpha);
}

// Splits the wheel into six sectors of 60 degrees; in each, one channel is at the top, one at
// match, and mid moves between them. Hue 210 with chroma 0.4 and match 0.4 gives h 3.5, sector 3,
// mid 0.4 * 0.5 + 0.4 = 0.6 and top 0.8, so red 102, green 153 and blue 204.
uint32_t VxColor::setHSChromaMatch(uint32_t& color, double hue, double /*saturation*/, double chroma, double match,
                                   double alpha) {
  // Negative hues are not wrapped: fmod keeps the sign, so -60 and below
  // fall outside the six sectors.
  double h = std::fmod(hue, 360) / 60;
  double sector = std::trunc(h);
  // The inner fmod makes mid rise through even sectors and fall through odd ones, so neighbouring
  // sectors meet without a jump.
  double mid = chroma * (1 - std::fabs(std::fmod(h, 2) - 1)) + match;
  double top = chroma + match;
  double r, g, b;
  if (sector == 0) {
    r = top, g = mid, b = match;
  } else if (sector == 1) {
    r = mid, g = top, b = match;
  } else if (sector == 2) {
    r = match, g = top, b = mid;
  } else if (sector == 3) {
    r = match, g = mid, b = top;
  } else if (sector == 4) {
    r = mid, g = match, b = top;
  } else if (sector == 5) {
    r = top, g = match, b = mid;
  } else {
    // The colour, its alpha included, stays as it was.
    return color;  // also NaN
  }
  color = pack(floatChannel(alpha), floatChannel(r), floatChannel(g), floatChannel(b));
  return color;
}

int32_t VxColor::get_red(uint32_t color) { return channelAt(color, 16); }
int32_t VxColor::get_green(uint32_t color) { return channelAt(color, 8); }
int32_t VxColor::get_blue(uint32_t color) { return channelAt(color, 0); }
int32_t VxColor::get_alpha(uint32_t color) { return channelAt(color, 24); }

// Returns the value as given, not as stored: 300 stores 255 and returns 300. The other channel
// setters do the same.
int32_t VxColor::set_red(uint32_t& color, int32_t value) {
  color = withChannel(color, 16, value);
  return value;
}
int32_t VxColor::set_green(uint32_t& color, int32_t value) {
  color = withChannel(color, 8, value);
  return value;
}
int32_t VxColor::set_blue(uint32_t& color, int32_t value) {
  color = withChannel(color, 0, value);
  return value;
}
int32_t VxColor::set_alpha(uint32_t& color, int32_t value) {
  color = withChannel(color, 24, value);
  return value;
}

// Dividing by 255 pairs with floatChannel, which turns the fraction back into the same channel
// value.
double VxColor::get_redFloat(uint32_t color) { return get_red(color) / 255.0; }
double VxColor::get_greenFloat(uint32_t color) { return get_green(color) / 255.0; }
double VxColor::get_blueFloat(uint32_t color) { return get_blue(color) / 255.0; }
double VxColor::get_alphaFloat(uint32_t color) { return get_alpha(color) / 255.0; }

double VxColor::set_redFloat(uint32_t& color, double value) {
  color = withChannel(color, 16, floatChannel(value));
  return value;
}
double VxColor::set_greenFloat(uint32_t& color, double value) {
  color = withChannel(color, 8, floatChannel(value));
  return value;
}
double VxColor::set_blueFloat(uint32_t& color, double value) {
  color = withChannel(color, 0, floatChannel(value));
  return value;
}
double VxColor::set_alphaFloat(uint32_t& color, double value) {
  color = withChannel(color, 24, floatChannel(value));
  return value;
}

double VxColor::get_black(uint32_t color) { return 1 - get_brightness(color); }
// Amounts to (largest channel - red) / largest channel: 0x336699 has brightness 0.6 and black 0.4,
// so cyan is (1 - 0.2 - 0.4) / 0.6, about 0.67. For black this is 0 / 0, NaN.
double VxColor::get_cyan(uint32_t color) {
  return (1 - get_redFloat(color) - get_black(color)) / get_brightness(color);
}
double VxColor::get_magenta(uint32_t color) {
  return (1 - get_greenFloat(color) - get_black(color)) / get_brightness(color);
}
double VxColor::get_yellow(uint32_t color) {
  return (1 - get_blueFloat(color) - get_black(color)) / get_brightness(color);
}

// The getters are evaluated before setCMYK writes the colour, so they see the old value. From
// black their NaN ends as channel 0 and the colour stays black.
double VxColor::set_cyan(uint32_t& color, double value) {
  setCMYK(color, value, get_magenta(color), get_yellow(color), get_black(color), get_alphaFloat(color));
  return value;
}
double VxColor::set_magenta(uint32_t& color, double value) {
  setCMYK(color, get_cyan(color), value, get_yellow(color), get_black(color), get_alphaFloat(color));
  return value;
}
double VxColor::set_yellow(uint32_t& color, double value) {
  setCMYK(color, get_cyan(color), get_magenta(color), value, get_black(color), get_alphaFloat(color));
  return value;
}
double VxColor::set_black(uint32_t& color, double value) {
  setCMYK(color, get_cyan(color), get_magenta(color), get_yellow(color), value, get_alphaFloat(color));
  return value;
}

double VxColor::get_hue(uint32_t color) {
  double r = get_redFloat(color), g = get_greenFloat(color), b = get_blueFloat(color);
  // Treats red, green and blue as directions 120 degrees apart and takes the angle of their sum:
  // pure green gives atan2(1.73, -1), 120 degrees. Greys have both arguments 0 and give hue 0.
  double angle = std::atan2(kSqrt3 * (g - b), 2 * r - g - b);
  if (angle == 0) return 0;
  double hue = angle * 180 / kPi;
  // atan2 covers -180 to 180: pure blue comes out at -120 and becomes 240.
  return hue < 0 ? hue + 360 : hue;
}

double VxColor::get_saturation(uint32_t color) {
  double max = maxColor(color);
  // Black has max 0, and 0 / 0 gives NaN; setHSB and setHSL carry it into the channels, where
  // clampChannel makes it 0.
  return (max - minColor(color)) / max;
}

double VxColor::get_brightness(uint32_t color) { return maxColor(color); }

double VxColor::get_lightness(uint32_t color) { return (maxColor(color) + minColor(color)) / 2; }

// Alpha passes through unchanged. A grey has saturation 0, so a new hue leaves it the same grey.
double VxColor::set_hue(uint32_t& color, double value) {
  setHSB(color, value, get_saturation(color), get_brightness(color), get_alphaFloat(color));
  return value;
}
double VxColor::set_saturation(uint32_t& color, double value) {
  setHSB(color, get_hue(color), value, get_brightness(color), get_alphaFloat(color));
  return value;
}
double VxColor::set_brightness(uint32_t& color, double value) {
  setHSB(color, get_hue(color), get_saturation(color), value, get_alphaFloat(color));
  return value;
}
double VxColor::set_lightness(uint32_t& color, double value) {
  setHSL(color, get_hue(color), get_saturation(color), value, get_alphaFloat(color));
  return value;
}

uint32_t VxColor::to24Bit(uint32_t color) { return color & 0xFFFFFFu; }

double VxColor::maxColor(uint32_t color) {
  double r = get_redFloat(color), g = get_greenFloat(color), b = get_blueFloat(color);
  double m = r > g ? r : g;
  return m > b ? m : b;
}

double VxColor::minColor(uint32_t color) {
  double r = get_redFloat(color), g = get_greenFloat(color), b = get_blueFloat(color);
  double m = r < g ? r : g;
  return m < b ? m : b;
}

int32_t VxColor::boundChannel(int32_t value) { return value > 255 ? 255 : value < 0 ? 0 : value; }

uint32_t VxColor::interpolate(uint32_t color1, uint32_t color2, double factor) {
  // Signed ints let b - a go negative for a falling channel: from 200 to 100 at 0.25 gives 175. A
  // factor outside 0..1 goes past the ends until the clamp stops it.
  auto mix = [factor](int32_t a, int32_t b) { return clampChannel(a + (b - a) * factor); };
  return pack(mix(get_alpha(color1), get_alpha(color2)), mix(get_red(color1), get_red(color2)),
              mix(get_green(color1), get_green(color2)), mix(get_blue(color1), get_blue(color2)));
}

std::vector<uint32_t> VxColor::gradient(uint32_t color1, uint32_t color2, int32_t steps, const EaseFunction& ease) {
  std::vector<uint32_t> ramp;
  if (steps <= 0) return ramp;
  // One step has no span to divide (0 / 0): it is the first colour.
  if (steps == 1) {
    ramp.push_back(color1);
    return ramp;
  }
  ramp.reserve(static_cast<std::size_t>(steps));
  for (int32_t i = 0; i < steps; ++i) {
    // Dividing by steps - 1 puts the last step exactly on 1: five steps give 0, 0.25, 0.5, 0.75
    // and 1. An ease may return values beyond 0..1, which interpolate clamps per channel.
    double t = static_cast<double>(i) / (steps - 1);
    ramp.push_back(interpolate(color1, color2, ease ? ease(t) : t));
  }
  return ramp;
}

uint32_t VxColor::multiply(uint32_t lhs, uint32_t rhs) {
  // 255 leaves the other factor as it is, and 128 by 128 gives 64. The result is opaque whatever
  // the alphas of the inputs.
  auto product = [](int32_t a, int32_t b) { return clampChannel(std::floor(a / 255.0 * (b / 255.0) * 255 + 0.5)); };
  return pack(255, product(get_red(lhs), get_red(rhs)), product(get_green(lhs), get_green(rhs)),
              product(get_blue(lhs), get_blue(rhs)));
}

// pack stops the sums at 255, so 200 + 100 is stored as 255; the input alphas are ignored.
uint32_t VxColor::add(uint32_t lhs, uint32_t rhs) {
  return pack(255, get_red(lhs) + get_red(rhs), get_green(lhs) + get_green(rhs), get_blue(lhs) + get_blue(rhs));
}

uint32_t VxColor::subtract(uint32_t lhs, uint32_t rhs) {
  return pack(255, get_red(lhs) - get_red(rhs), get_green(lhs) - get_green(rhs), get_blue(lhs) - get_blue(rhs));
}

uint32_t VxColor::getComplementHarmony(uint32_t color) {
  // Brightness and saturation change places here, unlike the other harmonies.
  return fromHSB(VxMath::wrapValue(hueInt(color), 180, 350), get_brightness(color), get_saturation(color),
                 get_alphaFloat(color));
}

Harmony VxColor::getAnalogousHarmony(uint32_t color, int32_t threshold) {
  int32_t hue = hueInt(color);
  double s = get_saturation(color), b = get_brightness(color), a = get_alphaFloat(color);
  Harmony harmony;
  harmony.original = color;
  // wrapNeg stands in place of a unary minus, which is undefined for the smallest int32.
  harmony.warmer = fromHSB(VxMath::wrapValue(hue, runtime::wrapNeg(threshold), 350), s, b, a);
  harmony.colder = fromHSB(VxMath::wrapValue(hue, threshold, 350), s, b, a);
  return harmony;
}

Harmony VxColor::getSplitComplementHarmony(uint32_t color, int32_t threshold) {
  // Both neighbours are placed about this opposite hue, not about the given colour's.
  int32_t opposite = VxMath::wrapValue(hueInt(color), 180, 350);
  double s = get_saturation(color), b = get_brightness(color), a = get_alphaFloat(color);
  Harmony harmony;
  harmony.original = color;
  harmony.warmer = fromHSB(VxMath::wrapValue(opposite, runtime::wrapNeg(threshold), 350), s, b, a);
  harmony.colder = fromHSB(VxMath::wrapValue(opposite, threshold, 350), s, b, a);
  return harmony;
}

TriadicHarmony VxColor::getTriadicHarmony(uint32_t color) {
  double s = get_saturation(color), b = get_brightness(color), a = get_alphaFloat(color);
  TriadicHarmony harmony;
  harmony.color1 = color;
  harmony.color2 = fromHSB(VxMath::wrapValue(hueInt(color), 120, 359), s, b, a);
  // Must follow color2, whose hue is read back from its packed channels and so brings its rounding
  // along.
  harmony.color3 = fromHSB(VxMath::wrapValue(hueInt(harmony.color2), 120, 359), s, b, a);
  return harmony;
}

std::string VxColor::toHexString(uint32_t color, bool alpha, bool prefix) {
  std::string text = prefix ? "0x" : "";
  if (alpha) text += hex2(get_alpha(color));
  return text + hex2(get_red(color)) + hex2(get_green(color)) + hex2(get_blue(color));
}

std::string VxColor::toWebString(uint32_t color) { return "#" + toHexString(color, false, false); }

std::string VxColor::getColorInfo(uint32_t color) {
  using runtime::formatInt;
  std::string text = toHexString(color, true, true) + "\n";
  text += "Alpha: " + formatInt(get_alpha(color)) + " Red: " + formatInt(get_red(color)) +
          " Green: " + formatInt(get_green(color)) + " Blue: " + formatInt(get_blue(color)) + "\n";
  text += "Hue: " + infoNumber(get_hue(color)) + " Saturation: " + infoNumber(get_saturation(color)) +
          " Brightness: " + infoNumber(get_brightness(color)) + " Lightnes: " + infoNumber(get_lightness(color));
  return text;
}

uint32_t VxColor::getDarkened(uint32_t color, double factor) {
  // The bound keeps the new lightness between 0 and the old one: 0.6 at factor 0.5 becomes 0.3,
  // and factor 1 gives black.
  factor = VxMath::bound(factor, 0.0, 1.0);
  uint32_t result = color;
  return setHSL(result, get_hue(color), get_saturation(color), get_lightness(color) * (1 - factor),
                get_alphaFloat(color));
}

uint32_t VxColor::getLightened(uint32_t color, double factor) {
  factor = VxMath::bound(factor, 0.0, 1.0);
  uint32_t result = color;
  double lightness = get_lightness(color);
  // Covers the given part of the way to 1: 0.4 at factor 0.5 becomes 0.4 + 0.6 * 0.5 = 0.7.
  return setHSL(result, get_hue(color), get_saturation(color), lightness + (1 - lightness) * factor,
                get_alphaFloat(color));
}

// Flips the low 24 bits, so a colour channel c becomes 255 - c and alpha stays: 0xFF336699 gives
// 0xFFCC9966, and a second call restores it.
uint32_t VxColor::getInverted(uint32_t color) { return color ^ 0xFFFFFFu; }

// An empty other equals no colour, so notEqual is then true.
bool VxColor::equal(uint32_t color, std::optional<uint32_t> other) { return other && *other == color; }

bool VxColor::notEqual(uint32_t color, std::optional<uint32_t> other) { return !equal(color, other); }

}  // namespace vorn::util
