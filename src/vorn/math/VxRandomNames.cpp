/*
 * Describes the random generator to the runtime, so that scripts of names reach the same
 * class-wide state as direct C++ calls. Draws by name advance the one shared sequence. The seeds
 * are exposed as properties whose setters clamp, while internalSeed is exposed as the bare
 * variable, so a value written there reaches generate unclamped.
 */
#include "vorn/math/VxRandom.h"

#include "runtime/Reflect.h"

namespace vorn::math {

// The lambdas below sit inside a member function, which is what lets them use the private
// pickIndex and globalSeed.
const runtime::ClassInfo& VxRandom::staticClass() {
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.math.VxRandom", &Object::staticClass(), [](runtime::ClassInfo& c) {
    // int and float are C++ keywords, so those two methods carry a trailing underscore in C++ and
    // are given their names here as strings.
    runtime::ClassBuilder<VxRandom>(c)
        .method("int", VORN_METHOD(VxRandom, int_))
        .method("float", VORN_METHOD(VxRandom, float_))
        .method(VORN_METHOD(VxRandom, chanceRoll))
        .method(VORN_METHOD(VxRandom, sign))
        .method(VORN_METHOD(VxRandom, weightedPick))
        .method(VORN_METHOD(VxRandom, color))
        .method(VORN_METHOD(VxRandom, generate))
        .method(VORN_METHOD(VxRandom, rangeBound))
        .method(VORN_METHOD(VxRandom, resetGlobalSeed))
        .method(VORN_METHOD(VxRandom, set_globalSeed))
        .method(VORN_METHOD(VxRandom, get_currentSeed))
        .method(VORN_METHOD(VxRandom, set_currentSeed))
        // The instance for the members of groups of any type: by name any values.
        .staticMethod(
            "getObject_vorn_group_VxTypedGroup_T",
            [](const runtime::DynArray& objects, const std::vector<double>* weights, int32_t start,
               std::optional<int32_t> end) {
              // Repeats the body of the getObject template for dynamic values, sharing pickIndex
              // so that both forms make the same draw for the same arguments.
              const int32_t index = pickIndex(objects.size(), weights, start, end);
              // An index of -1 means an empty list, which yields an empty Dynamic.
              return index < 0 ? Dynamic() : objects[static_cast<std::size_t>(index)];
            },
            runtime::required(0))
        // A plain write stores the Int alone; a property write seeds the generator.
        .staticProp(
            "globalSeed", [] { return Dynamic(globalSeed); },
            [](const Dynamic& v) { globalSeed = runtime::castDynamic<int32_t>(v); },
            [](const Dynamic& v) { set_globalSeed(runtime::castDynamic<int32_t>(v)); })
        .staticProp(
            "currentSeed", [] { return Dynamic(get_currentSeed()); },
            [](const Dynamic& v) { set_currentSeed(runtime::castDynamic<int32_t>(v)); })
        .staticVar("internalSeed", &internalSeed)
        .staticVar("_arrayFloatHelper", &_arrayFloatHelper);
  });
  return info;
}

}  // namespace vorn::math
