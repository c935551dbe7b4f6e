/*
 * Lets the runtime reach the flicker's fields, pool and methods by name through a single class
 * description. The first call of staticClass builds it and later calls return the same object.
 * Fields are handed over as member pointers, while the map of bound flickers, keyed by raw object
 * pointers, goes through a getter that builds an array.
 */
#include "vorn/effects/VxFlicker.h"

#include <memory>
#include "runtime/Error.h"
#include "runtime/NativeFunction.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/util/VxTimer.h"

namespace vorn::effects {

using runtime::Dynamic;
using runtime::Ref;
using util::VxTimer;

const runtime::ClassInfo& VxFlicker::staticClass() {
  using runtime::required;
  // The argument Object::staticClass() is evaluated first, so the parent's description exists
  // before this one is constructed.
  static const runtime::ClassInfo info("vorn.effects.VxFlicker", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxFlicker>(c)
        .var("object", &VxFlicker::object)
        .var("endVisibility", &VxFlicker::endVisibility)
        .var("timer", &VxFlicker::timer)
        .var("completionCallback", &VxFlicker::completionCallback)
        .var("progressCallback", &VxFlicker::progressCallback)
        .var("duration", &VxFlicker::duration)
        .var("interval", &VxFlicker::interval)
        .staticVar("_pool", &VxFlicker::_pool)
        // By name the map reads as a list of [object, flicker] pairs.
        .staticProp("_boundObjects",
                    [] {
                      auto pairs = runtime::newArray();
                      // Each read copies the map into a new array, so changing that array binds or
                      // unbinds nothing. The order of the pairs is unspecified, as with any
                      // unordered_map.
                      for (const auto& entry : _boundObjects) {
                        auto pair = runtime::newArray();
                        pair->push_back(Dynamic(entry.second->object));
                        pair->push_back(Dynamic(entry.second));
                        pairs->push_back(Dynamic(pair));
                      }
                      return Dynamic(pairs);
                    })
        .method(VORN_METHOD(VxFlicker, destroy))
        .method(VORN_METHOD(VxFlicker, start), required(0))
        .method(VORN_METHOD(VxFlicker, stop))
        .method(VORN_METHOD(VxFlicker, release))
        .method(VORN_METHOD(VxFlicker, flickerProgress))
        .method(VORN_METHOD(VxFlicker, flicker), required(0))
        .method(VORN_METHOD(VxFlicker, isFlickering))
        .method(VORN_METHOD(VxFlicker, stopFlickering))
        .creatable();
  });
  return info;
}

}  // namespace vorn::effects
