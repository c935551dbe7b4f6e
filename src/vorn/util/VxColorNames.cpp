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
