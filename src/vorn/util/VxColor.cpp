#include "vorn/util/VxColor.h"

#include <cmath>
#include <type_traits>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/math/VxMath.h"

namespace vorn::util {

using runtime::CallArgs;
using runtime::Dynamic;
using vorn::math::VxMath;

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kPi = 3.141592653589793;

int32_t channelAt(uint32_t color, int shift) { return static_cast<int32_t>((color >> shift) & 0xFFu); }

uint32_t withChannel(uint32_t color, int shift, int32_t value) {
  return (color & ~(0xFFu << shift)) | (static_cast<uint32_t>(VxColor::boundChannel(value)) << shift);
}

// A double channel value to 0..255. The limits are applied before the
// conversion, so huge, infinite and NaN values end in a valid channel
// (NaN as 0) instead of wrapping.
int32_t clampChannel(double value) {
  if (!(value > 0)) return 0;
  if (value >= 255) return 255;
  return runtime::toInt(value);
}

// A fraction 0..1 to a channel, halves rounded up.
int32_t floatChannel(double fraction) { return clampChannel(std::floor(fraction * 255 + 0.5)); }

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

uint32_t VxColor::fromHSB(double hue, double saturation, double brightness, double alpha) {
  uint32_t color = 0;
  return setHSB(color, hue, saturation, brightness, alpha);
}

uint32_t VxColor::fromHSL(double hue, double saturation, double lightness, double alpha) {
  uint32_t color = 0;
  return setHSL(color, hue, saturation, lightness, alpha);
}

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
  auto part = [black](double ink) { return clampChannel(std::floor((1 - ink) * (1 - black) * 255 + 0.5)); };
  color = pack(floatChannel(alpha), part(cyan), part(magenta), part(yellow));
  return color;
}

uint32_t VxColor::setHSB(uint32_t& color, double hue, double saturation, double brightness, double alpha) {
  double chroma = brightness * saturation;
  return setHSChromaMatch(color, hue, saturation, chroma, brightness - chroma, alpha);
}

uint32_t VxColor::setHSL(uint32_t& color, double hue, double saturation, double lightness, double alpha) {
  double chroma = (1 - std::fabs(2 * lightness - 1)) * saturation;
  return setHSChromaMatch(color, hue, saturation, chroma, lightness - chroma / 2, alpha);
}

uint32_t VxColor::setHSChromaMatch(uint32_t& color, double hue, double /*saturation*/, double chroma, double match,
                                   double alpha) {
  // Negative hues are not wrapped: fmod keeps the sign, so -60 and below
  // fall outside the six sectors.
  double h = std::fmod(hue, 360) / 60;
  double sector = std::trunc(h);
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
    return color;  // also NaN
  }
  color = pack(floatChannel(alpha), floatChannel(r), floatChannel(g), floatChannel(b));
  return color;
}

int32_t VxColor::get_red(uint32_t color) { return channelAt(color, 16); }
int32_t VxColor::get_green(uint32_t color) { return channelAt(color, 8); }
int32_t VxColor::get_blue(uint32_t color) { return channelAt(color, 0); }
int32_t VxColor::get_alpha(uint32_t color) { return channelAt(color, 24); }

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
double VxColor::get_cyan(uint32_t color) {
  return (1 - get_redFloat(color) - get_black(color)) / get_brightness(color);
}
double VxColor::get_magenta(uint32_t color) {
  return (1 - get_greenFloat(color) - get_black(color)) / get_brightness(color);
}
double VxColor::get_yellow(uint32_t color) {
  return (1 - get_blueFloat(color) - get_black(color)) / get_brightness(color);
}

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
  double angle = std::atan2(kSqrt3 * (g - b), 2 * r - g - b);
  if (angle == 0) return 0;
  double hue = angle * 180 / kPi;
  return hue < 0 ? hue + 360 : hue;
}

double VxColor::get_saturation(uint32_t color) {
  double max = maxColor(color);
  return (max - minColor(color)) / max;
}

double VxColor::get_brightness(uint32_t color) { return maxColor(color); }

double VxColor::get_lightness(uint32_t color) { return (maxColor(color) + minColor(color)) / 2; }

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
    double t = static_cast<double>(i) / (steps - 1);
    ramp.push_back(interpolate(color1, color2, ease ? ease(t) : t));
  }
  return ramp;
}

uint32_t VxColor::multiply(uint32_t lhs, uint32_t rhs) {
  auto product = [](int32_t a, int32_t b) { return clampChannel(std::floor(a / 255.0 * (b / 255.0) * 255 + 0.5)); };
  return pack(255, product(get_red(lhs), get_red(rhs)), product(get_green(lhs), get_green(rhs)),
              product(get_blue(lhs), get_blue(rhs)));
}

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
  harmony.warmer = fromHSB(VxMath::wrapValue(hue, runtime::wrapNeg(threshold), 350), s, b, a);
  harmony.colder = fromHSB(VxMath::wrapValue(hue, threshold, 350), s, b, a);
  return harmony;
}

Harmony VxColor::getSplitComplementHarmony(uint32_t color, int32_t threshold) {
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
  factor = VxMath::bound(factor, 0.0, 1.0);
  uint32_t result = color;
  return setHSL(result, get_hue(color), get_saturation(color), get_lightness(color) * (1 - factor),
                get_alphaFloat(color));
}

uint32_t VxColor::getLightened(uint32_t color, double factor) {
  factor = VxMath::bound(factor, 0.0, 1.0);
  uint32_t result = color;
  double lightness = get_lightness(color);
  return setHSL(result, get_hue(color), get_saturation(color), lightness + (1 - lightness) * factor,
                get_alphaFloat(color));
}

uint32_t VxColor::getInverted(uint32_t color) { return color ^ 0xFFFFFFu; }

bool VxColor::equal(uint32_t color, std::optional<uint32_t> other) { return other && *other == color; }

bool VxColor::notEqual(uint32_t color, std::optional<uint32_t> other) { return !equal(color, other); }

namespace {

uint32_t colorArg(const CallArgs& a, std::size_t i, uint32_t fallback = 0) {
  return static_cast<uint32_t>(a.integer(i, static_cast<int32_t>(fallback)));
}

Dynamic colorValue(uint32_t color) { return Dynamic(static_cast<int32_t>(color)); }

Dynamic colorList(const std::vector<uint32_t>& colors) {
  auto array = runtime::newArray();
  array->reserve(colors.size());
  for (uint32_t color : colors) array->push_back(colorValue(color));
  return Dynamic(array);
}

Dynamic harmonyRecord(const Harmony& harmony) {
  auto record = runtime::make<runtime::Record>();
  record->set("original", colorValue(harmony.original));
  record->set("warmer", colorValue(harmony.warmer));
  record->set("colder", colorValue(harmony.colder));
  return Dynamic(record);
}

Dynamic triadicRecord(const TriadicHarmony& harmony) {
  auto record = runtime::make<runtime::Record>();
  record->set("color1", colorValue(harmony.color1));
  record->set("color2", colorValue(harmony.color2));
  record->set("color3", colorValue(harmony.color3));
  return Dynamic(record);
}

VxColor::EaseFunction easeArg(const Dynamic& value) {
  runtime::Ref<runtime::Function> fn = value.asFunction();
  if (!fn) return nullptr;
  return [fn](double t) { return fn->call({Dynamic(t)}).asFloat(); };
}

// A colour by name is a value, so a setter cannot change the caller's
// colour: by name, setters return the changed colour instead.
template <class V>
using Setter = V (*)(uint32_t&, V);

template <class V>
Dynamic setBy(Setter<V> setter, const CallArgs& a) {
  uint32_t color = colorArg(a, 0);
  if constexpr (std::is_same_v<V, double>)
    setter(color, a.num(1));
  else
    setter(color, a.integer(1));
  return colorValue(color);
}

}  // namespace

const runtime::ClassInfo& VxColor::staticClass() {
  static const runtime::ClassInfo info("vorn.util.VxColor", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object> b(c);
    struct Named {
      const char* name;
      uint32_t value;
    };
    static constexpr Named kNamed[] = {
        {"TRANSPARENT", TRANSPARENT}, {"WHITE", WHITE}, {"GRAY", GRAY},       {"BLACK", BLACK},
        {"GREEN", GREEN},             {"LIME", LIME},   {"YELLOW", YELLOW},   {"ORANGE", ORANGE},
        {"RED", RED},                 {"PURPLE", PURPLE}, {"BLUE", BLUE},     {"BROWN", BROWN},
        {"PINK", PINK},               {"MAGENTA", MAGENTA}, {"CYAN", CYAN},
    };
    for (const Named& named : kNamed) {
      uint32_t value = named.value;
      b.staticProp(named.name, [value] { return colorValue(value); });
    }

    b.staticMethod("_new", [](const CallArgs& a) { return colorValue(_new(colorArg(a, 0))); })
        .staticMethod("fromInt", [](const CallArgs& a) { return colorValue(fromInt(colorArg(a, 0))); })
        .staticMethod("fromRGB",
                      [](const CallArgs& a) {
                        return colorValue(fromRGB(a.integer(0), a.integer(1), a.integer(2), a.integer(3, 255)));
                      })
        .staticMethod("fromRGBFloat",
                      [](const CallArgs& a) {
                        return colorValue(fromRGBFloat(a.num(0), a.num(1), a.num(2), a.num(3, 1)));
                      })
        .staticMethod("fromCMYK",
                      [](const CallArgs& a) {
                        return colorValue(fromCMYK(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4, 1)));
                      })
        .staticMethod("fromHSB",
                      [](const CallArgs& a) { return colorValue(fromHSB(a.num(0), a.num(1), a.num(2), a.num(3, 1))); })
        .staticMethod("fromHSL",
                      [](const CallArgs& a) { return colorValue(fromHSL(a.num(0), a.num(1), a.num(2), a.num(3, 1))); })
        .staticMethod("getHSBColorWheel",
                      [](const CallArgs& a) { return colorList(getHSBColorWheel(a.integer(0, 255))); })
        .staticMethod("setRGB",
                      [](const CallArgs& a) {
                        uint32_t color = colorArg(a, 0);
                        return colorValue(setRGB(color, a.integer(1), a.integer(2), a.integer(3), a.integer(4, 255)));
                      })
        .staticMethod("setRGBFloat",
                      [](const CallArgs& a) {
                        uint32_t color = colorArg(a, 0);
                        return colorValue(setRGBFloat(color, a.num(1), a.num(2), a.num(3), a.num(4, 1)));
                      })
        .staticMethod("setCMYK",
                      [](const CallArgs& a) {
                        uint32_t color = colorArg(a, 0);
                        return colorValue(setCMYK(color, a.num(1), a.num(2), a.num(3), a.num(4), a.num(5, 1)));
                      })
        .staticMethod("setHSB",
                      [](const CallArgs& a) {
                        uint32_t color = colorArg(a, 0);
                        return colorValue(setHSB(color, a.num(1), a.num(2), a.num(3), a.num(4)));
                      })
        .staticMethod("setHSL",
                      [](const CallArgs& a) {
                        uint32_t color = colorArg(a, 0);
                        return colorValue(setHSL(color, a.num(1), a.num(2), a.num(3), a.num(4)));
                      })
        .staticMethod("setHSChromaMatch", [](const CallArgs& a) {
          uint32_t color = colorArg(a, 0);
          return colorValue(setHSChromaMatch(color, a.num(1), a.num(2), a.num(3), a.num(4), a.num(5)));
        });

    struct IntProperty {
      const char* name;
      int32_t (*get)(uint32_t);
      Setter<int32_t> set;
    };
    static constexpr IntProperty kChannels[] = {
        {"red", &get_red, &set_red},
        {"green", &get_green, &set_green},
        {"blue", &get_blue, &set_blue},
        {"alpha", &get_alpha, &set_alpha},
    };
    for (const IntProperty& p : kChannels) {
      auto get = p.get;
      auto set = p.set;
      b.staticMethod(std::string("get_") + p.name, [get](const CallArgs& a) { return Dynamic(get(colorArg(a, 0))); });
      b.staticMethod(std::string("set_") + p.name, [set](const CallArgs& a) { return setBy(set, a); });
    }
    struct FloatProperty {
      const char* name;
      double (*get)(uint32_t);
      Setter<double> set;
    };
    static constexpr FloatProperty kFloats[] = {
        {"redFloat", &get_redFloat, &set_redFloat},
        {"greenFloat", &get_greenFloat, &set_greenFloat},
        {"blueFloat", &get_blueFloat, &set_blueFloat},
        {"alphaFloat", &get_alphaFloat, &set_alphaFloat},
        {"cyan", &get_cyan, &set_cyan},
        {"magenta", &get_magenta, &set_magenta},
        {"yellow", &get_yellow, &set_yellow},
        {"black", &get_black, &set_black},
        {"hue", &get_hue, &set_hue},
        {"saturation", &get_saturation, &set_saturation},
        {"brightness", &get_brightness, &set_brightness},
        {"lightness", &get_lightness, &set_lightness},
    };
    for (const FloatProperty& p : kFloats) {
      auto get = p.get;
      auto set = p.set;
      b.staticMethod(std::string("get_") + p.name, [get](const CallArgs& a) { return Dynamic(get(colorArg(a, 0))); });
      b.staticMethod(std::string("set_") + p.name, [set](const CallArgs& a) { return setBy(set, a); });
    }

    b.staticMethod("to24Bit", [](const CallArgs& a) { return colorValue(to24Bit(colorArg(a, 0))); })
        .staticMethod("maxColor", [](const CallArgs& a) { return Dynamic(maxColor(colorArg(a, 0))); })
        .staticMethod("minColor", [](const CallArgs& a) { return Dynamic(minColor(colorArg(a, 0))); })
        .staticMethod("boundChannel", [](const CallArgs& a) { return Dynamic(boundChannel(a.integer(0))); })
        .staticMethod("interpolate",
                      [](const CallArgs& a) {
                        return colorValue(interpolate(colorArg(a, 0), colorArg(a, 1), a.num(2, 0.5)));
                      })
        .staticMethod("gradient",
                      [](const CallArgs& a) {
                        return colorList(gradient(colorArg(a, 0), colorArg(a, 1), a.integer(2), easeArg(a[3])));
                      })
        .staticMethod("multiply",
                      [](const CallArgs& a) { return colorValue(multiply(colorArg(a, 0), colorArg(a, 1))); })
        .staticMethod("add", [](const CallArgs& a) { return colorValue(add(colorArg(a, 0), colorArg(a, 1))); })
        .staticMethod("subtract",
                      [](const CallArgs& a) { return colorValue(subtract(colorArg(a, 0), colorArg(a, 1))); })
        .staticMethod("getComplementHarmony",
                      [](const CallArgs& a) { return colorValue(getComplementHarmony(colorArg(a, 0))); })
        .staticMethod("getAnalogousHarmony",
                      [](const CallArgs& a) {
                        return harmonyRecord(getAnalogousHarmony(colorArg(a, 0), a.integer(1, 30)));
                      })
        .staticMethod("getSplitComplementHarmony",
                      [](const CallArgs& a) {
                        return harmonyRecord(getSplitComplementHarmony(colorArg(a, 0), a.integer(1, 30)));
                      })
        .staticMethod("getTriadicHarmony",
                      [](const CallArgs& a) { return triadicRecord(getTriadicHarmony(colorArg(a, 0))); })
        .staticMethod("toHexString",
                      [](const CallArgs& a) {
                        return Dynamic(toHexString(colorArg(a, 0), a.boolean(1, true), a.boolean(2, true)));
                      })
        .staticMethod("toWebString", [](const CallArgs& a) { return Dynamic(toWebString(colorArg(a, 0))); })
        .staticMethod("getColorInfo", [](const CallArgs& a) { return Dynamic(getColorInfo(colorArg(a, 0))); })
        .staticMethod("getDarkened",
                      [](const CallArgs& a) { return colorValue(getDarkened(colorArg(a, 0), a.num(1, 0.2))); })
        .staticMethod("getLightened",
                      [](const CallArgs& a) { return colorValue(getLightened(colorArg(a, 0), a.num(1, 0.2))); })
        .staticMethod("getInverted", [](const CallArgs& a) { return colorValue(getInverted(colorArg(a, 0))); })
        .staticMethod("equal",
                      [](const CallArgs& a) {
                        auto other = a.has(1) ? std::optional(colorArg(a, 1)) : std::nullopt;
                        return Dynamic(equal(colorArg(a, 0), other));
                      })
        .staticMethod("notEqual", [](const CallArgs& a) {
          auto other = a.has(1) ? std::optional(colorArg(a, 1)) : std::nullopt;
          return Dynamic(notEqual(colorArg(a, 0), other));
        });
  });
  return info;
}

}  // namespace vorn::util
