/*
 * Builds the run-time description of the colour class, through which its constants and operations
 * can be reached by name instead of by a compiled call. Constants become read-only properties,
 * channel and model accessors become get_ and set_ methods generated from tables, and the
 * remaining operations are registered directly. Colours travel as plain integers, so a changed
 * colour comes back as a result and not through the argument. Harmony results pass through the two
 * converters, which must be declared before the registrations that use them.
 */
#include "vorn/util/VxColor.h"

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/util/Harmony.h"
#include "vorn/util/TriadicHarmony.h"

// By name a colour is an Int, and a harmony a record of its colours.
template <>
struct runtime::ToDynamic<vorn::util::Harmony> {
  // Builds a new record per conversion, so changing it does not touch the harmony it came from.
  // The keys are what by-name callers look up, so renaming one breaks them even though this still
  // compiles.
  static Dynamic convert(const vorn::util::Harmony& harmony) {
    auto record = make<Record>();
    record->set("original", toDynamic(harmony.original));
    record->set("warmer", toDynamic(harmony.warmer));
    record->set("colder", toDynamic(harmony.colder));
    return Dynamic(record);
  }
};
template <>
struct runtime::ToDynamic<vorn::util::TriadicHarmony> {
  // Same scheme for three colours, with keys that follow the field names.
  static Dynamic convert(const vorn::util::TriadicHarmony& harmony) {
    auto record = make<Record>();
    record->set("color1", toDynamic(harmony.color1));
    record->set("color2", toDynamic(harmony.color2));
    record->set("color3", toDynamic(harmony.color3));
    return Dynamic(record);
  }
};

namespace vorn::util {

namespace {

// A colour by name is a value, so a property setter cannot change the
// caller's colour: by name, the setters return the changed colour instead.
template <class V>
auto setterByName(V (*setter)(uint32_t&, V)) {
  // The colour parameter is a local copy that the setter writes into; its own result, the channel
  // value, is dropped. For example, set_red by name on 0xFF000000 with 300 clamps to 255 and
  // returns 0xFFFF0000, where the direct call returns 255.
  return [setter](uint32_t color, V value) {
    setter(color, value);
    return color;
  };
}

}  // namespace

const runtime::ClassInfo& VxColor::staticClass() {
  // A function-local static: constructed on the first call, and the same object is returned from
  // then on.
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
      // The getter holds its own copy of the number, as it is called long after the loop variable
      // has gone.
      b.staticProp(named.name, [value] { return runtime::toDynamic(value); });
    }

    b.method(VORN_METHOD(VxColor, _new))
        .method(VORN_METHOD(VxColor, fromInt))
        .method(VORN_METHOD(VxColor, fromRGB))
        .method(VORN_METHOD(VxColor, fromRGBFloat))
        .method(VORN_METHOD(VxColor, fromCMYK))
        .method(VORN_METHOD(VxColor, fromHSB))
        .method(VORN_METHOD(VxColor, fromHSL))
        .method(VORN_METHOD(VxColor, getHSBColorWheel))
        // The whole-colour setters return the changed colour.
        .method(VORN_METHOD(VxColor, setRGB))
        .method(VORN_METHOD(VxColor, setRGBFloat))
        .method(VORN_METHOD(VxColor, setCMYK))
        .method(VORN_METHOD(VxColor, setHSB))
        .method(VORN_METHOD(VxColor, setHSL))
        .method(VORN_METHOD(VxColor, setHSChromaMatch));

    struct IntProperty {
      const char* name;
      int32_t (*get)(uint32_t);
      int32_t (*set)(uint32_t&, int32_t);
    };
    static constexpr IntProperty kChannels[] = {
        {"red", &get_red, &set_red},
        {"green", &get_green, &set_green},
        {"blue", &get_blue, &set_blue},
        {"alpha", &get_alpha, &set_alpha},
    };
    // Getters take the colour by value and register as they are; setters need a reference, hence
    // the wrapper.
    for (const IntProperty& p : kChannels) {
      b.staticMethod(std::string("get_") + p.name, p.get);
      b.staticMethod(std::string("set_") + p.name, setterByName(p.set));
    }
    // Kept apart from the integer table because the function pointer types differ; setterByName
    // deduces its value type from them.
    struct FloatProperty {
      const char* name;
      double (*get)(uint32_t);
      double (*set)(uint32_t&, double);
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
      b.staticMethod(std::string("get_") + p.name, p.get);
      // The row "hue" gives get_hue and set_hue; the latter takes a double but returns the colour
      // as an integer.
      b.staticMethod(std::string("set_") + p.name, setterByName(p.set));
    }

    // These take their colours by value, so none needs the wrapper.
    b.method(VORN_METHOD(VxColor, to24Bit))
        .method(VORN_METHOD(VxColor, maxColor))
        .method(VORN_METHOD(VxColor, minColor))
        .method(VORN_METHOD(VxColor, boundChannel))
        .method(VORN_METHOD(VxColor, interpolate))
        .method(VORN_METHOD(VxColor, gradient))
        .method(VORN_METHOD(VxColor, multiply))
        .method(VORN_METHOD(VxColor, add))
        .method(VORN_METHOD(VxColor, subtract))
        .method(VORN_METHOD(VxColor, getComplementHarmony))
        .method(VORN_METHOD(VxColor, getAnalogousHarmony))
        .method(VORN_METHOD(VxColor, getSplitComplementHarmony))
        .method(VORN_METHOD(VxColor, getTriadicHarmony))
        .method(VORN_METHOD(VxColor, toHexString))
        .method(VORN_METHOD(VxColor, toWebString))
        .method(VORN_METHOD(VxColor, getColorInfo))
        .method(VORN_METHOD(VxColor, getDarkened))
        .method(VORN_METHOD(VxColor, getLightened))
        .method(VORN_METHOD(VxColor, getInverted))
        .method(VORN_METHOD(VxColor, equal))
        .method(VORN_METHOD(VxColor, notEqual));
  });
  return info;
}

}  // namespace vorn::util
