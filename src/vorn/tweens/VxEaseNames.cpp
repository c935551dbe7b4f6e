/*
 * Makes the ease constants and functions reachable by name. The constants are bound by address, so
 * a write by name changes the very values the curves read. Each function gets one static member
 * entry with two uses: reading it yields a function value that can be stored in a tween's options,
 * and calling it runs the curve at once.
 */
#include "vorn/tweens/VxEase.h"

#include <cmath>
#include <numbers>
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"

namespace vorn::tweens {

const runtime::ClassInfo& VxEase::staticClass() {
  using runtime::Dynamic;
  using Ease = double (*)(double);
  static const runtime::ClassInfo info("vorn.tweens.VxEase", &runtime::Object::staticClass(), [](runtime::ClassInfo& c) {
    // VxEase cannot be instantiated and does not derive from runtime::Object, so the builder is
    // typed on Object; only static members are added.
    runtime::ClassBuilder<runtime::Object> b(c);
    b.staticVar("PI2", &PI2)
        .staticVar("B1", &B1)
        .staticVar("B2", &B2)
        .staticVar("B3", &B3)
        .staticVar("B4", &B4)
        .staticVar("B5", &B5)
        .staticVar("B6", &B6)
        .staticVar("ELASTIC_AMPLITUDE", &ELASTIC_AMPLITUDE)
        .staticVar("ELASTIC_PERIOD", &ELASTIC_PERIOD);
    // Read by name, a function is a value that tweens call directly; called by
    // name, a missing t counts as 0.
    const std::pair<const char*, Ease> functions[] = {
        {"quadIn", quadIn},       {"quadOut", quadOut},         {"quadInOut", quadInOut},
        {"cubeIn", cubeIn},       {"cubeOut", cubeOut},         {"cubeInOut", cubeInOut},
        {"quartIn", quartIn},     {"quartOut", quartOut},       {"quartInOut", quartInOut},
        {"quintIn", quintIn},     {"quintOut", quintOut},       {"quintInOut", quintInOut},
        {"sineIn", sineIn},       {"sineOut", sineOut},         {"sineInOut", sineInOut},
        {"bounceIn", bounceIn},   {"bounceOut", bounceOut},     {"bounceInOut", bounceInOut},
        {"circIn", circIn},       {"circOut", circOut},         {"circInOut", circInOut},
        {"expoIn", expoIn},       {"expoOut", expoOut},         {"expoInOut", expoInOut},
        {"backIn", backIn},       {"backOut", backOut},         {"backInOut", backInOut},
        {"elasticIn", elasticIn}, {"elasticOut", elasticOut},   {"elasticInOut", elasticInOut},
    };
    // A new ease function must be added to the table above, or it cannot be found by name.
    for (const auto& function : functions) {
      // The lambdas capture this pointer by value, because the table is a local that is gone once
      // registration ends.
      const Ease ease = function.second;
      runtime::MemberInfo m;
      m.name = function.first;
      m.isStatic = true;
      m.get = [ease](runtime::Object*) { return runtime::functionValue(runtime::Callback<double(double)>(ease)); };
      m.call = [ease](runtime::Object*, const runtime::CallArgs& a) { return Dynamic(ease(a.num(0))); };
      c.add(std::move(m));
    }
  });
  return info;
}

}  // namespace vorn::tweens
