#include "vorn/math/VxRandom.h"

#include <cmath>
#include <utility>

#include "platform/utils/Random.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/math/VxMath.h"
#include "vorn/util/VxColor.h"

namespace vorn::math {

using runtime::CallArgs;
using runtime::Dynamic;
using runtime::toInt;

namespace {

std::optional<std::vector<double>> floatsArg(const CallArgs& a, std::size_t i) {
  if (!a.has(i)) return std::nullopt;
  return runtime::fromDynamic<std::vector<double>>(a[i]);
}

}  // namespace

const runtime::ClassInfo& VxRandom::staticClass() {
  static const runtime::ClassInfo info("vorn.math.VxRandom", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxRandom>(c)
        .staticMethod("int",
                      [](const CallArgs& a) {
                        auto excludes = a.has(2) ? std::optional(runtime::fromDynamic<std::vector<int32_t>>(a[2]))
                                                 : std::nullopt;
                        return Dynamic(int_(a.integer(0, 0), a.integer(1, 2147483647), excludes ? &*excludes : nullptr));
                      })
        .staticMethod("float",
                      [](const CallArgs& a) {
                        auto excludes = floatsArg(a, 2);
                        return Dynamic(float_(a.num(0, 0), a.num(1, 1), excludes ? &*excludes : nullptr));
                      })
        .staticMethod("chanceRoll", [](const CallArgs& a) { return Dynamic(chanceRoll(a.num(0, 50))); })
        .staticMethod("sign", [](const CallArgs& a) { return Dynamic(sign(a.num(0, 50))); })
        .staticMethod("weightedPick",
                      [](const CallArgs& a) {
                        return Dynamic(weightedPick(runtime::fromDynamic<std::vector<double>>(a[0])));
                      })
        .staticMethod("color",
                      [](const CallArgs& a) {
                        return Dynamic(color(a.optNum(0), a.optNum(1), a.optNum(2), a.boolean(3)));
                      })
        .staticMethod("generate", [](const CallArgs&) { return Dynamic(generate()); })
        .staticMethod("rangeBound", [](const CallArgs& a) { return Dynamic(rangeBound(a.integer(0))); })
        .staticMethod("resetGlobalSeed", [](const CallArgs&) { return Dynamic(resetGlobalSeed()); })
        .staticMethod("set_globalSeed", [](const CallArgs& a) { return Dynamic(set_globalSeed(a.integer(0))); })
        .staticMethod("get_currentSeed", [](const CallArgs&) { return Dynamic(get_currentSeed()); })
        .staticMethod("set_currentSeed", [](const CallArgs& a) { return Dynamic(set_currentSeed(a.integer(0))); })
        .staticMethod("getObject_vorn_group_VxTypedGroup_T",
                      [](const CallArgs& a) {
                        const runtime::DynArray& objects = a.requireArray(0);
                        auto weights = floatsArg(a, 1);
                        int32_t index = pickIndex(objects.size(), weights ? &*weights : nullptr, a.integer(2),
                                                  a.has(3) ? std::optional<int32_t>(a.integer(3)) : std::nullopt);
                        return index < 0 ? Dynamic() : objects[static_cast<std::size_t>(index)];
                      })
        // A plain write stores the Int alone; a property write seeds the generator.
        .staticProp(
            "globalSeed", [] { return Dynamic(globalSeed); },
            [](const Dynamic& v) { globalSeed = runtime::castDynamic<int32_t>(v); },
            [](const Dynamic& v) { set_globalSeed(runtime::castDynamic<int32_t>(v)); })
        .staticProp(
            "currentSeed", [] { return Dynamic(get_currentSeed()); },
            [](const Dynamic& v) { set_currentSeed(runtime::castDynamic<int32_t>(v)); })
        .staticVar("internalSeed", &internalSeed)
        .staticProp(
            "_arrayFloatHelper",
            [] { return _arrayFloatHelper ? runtime::toDynamic(*_arrayFloatHelper) : Dynamic(); },
            [](const Dynamic& v) {
              if (v.isNull())
                _arrayFloatHelper.reset();
              else
                _arrayFloatHelper = runtime::castDynamic<std::vector<double>>(v);
            });
  });
  return info;
}

}  // namespace vorn::math
