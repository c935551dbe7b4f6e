#include "vorn/math/VxCallbackPoint.h"

#include "runtime/Reflect.h"

namespace vorn::math {

using runtime::Ref;
using runtime::Dynamic;

namespace {

using runtime::Dynamic;

// By name a callback is a function value called with the point.
Dynamic callbackToDynamic(const VxCallbackPoint::PointCallback& callback) {
  if (!callback) return Dynamic();
  return Dynamic(runtime::make<runtime::Function>(runtime::Callback<Dynamic(const runtime::DynArray&)>(
      [callback](const runtime::DynArray& args) {
        callback(args.empty() ? nullptr : args[0].as<VxPoint>());
        return Dynamic();
      })));
}

VxCallbackPoint::PointCallback callbackFromDynamic(const Dynamic& value) {
  Ref<runtime::Function> function = runtime::castDynamic<Ref<runtime::Function>>(value);
  if (!function) return nullptr;
  return [function](Ref<VxPoint> point) { function->call({Dynamic(point)}); };
}

template <VxCallbackPoint::PointCallback VxCallbackPoint::*Field>
void addCallback(runtime::ClassBuilder<VxCallbackPoint>& builder, const char* name) {
  builder.accessors(
      name, [](VxCallbackPoint& p) { return callbackToDynamic(p.*Field); },
      [](VxCallbackPoint& p, const Dynamic& v) { p.*Field = callbackFromDynamic(v); });
}

}  // namespace

const runtime::ClassInfo& VxCallbackPoint::staticClass() {
  static const runtime::ClassInfo info("vorn.math.VxCallbackPoint", &VxPoint::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxCallbackPoint> builder(c);
    addCallback<&VxCallbackPoint::_setXCallback>(builder, "_setXCallback");
    addCallback<&VxCallbackPoint::_setYCallback>(builder, "_setYCallback");
    addCallback<&VxCallbackPoint::_setXYCallback>(builder, "_setXYCallback");
  });
  return info;
}

}  // namespace vorn::math
