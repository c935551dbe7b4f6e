#include "vorn/math/VxCallbackPoint.h"

#include "runtime/Reflect.h"

namespace vorn::math {

using runtime::Ref;

void VxCallbackPoint::init(PointCallback setX, PointCallback setY, PointCallback setXY) {
  // The callbacks are still null here, so the base's set calls nothing.
  VxPoint::init(0, 0);
  _setXCallback = setX;
  _setYCallback = setY;
  _setXYCallback = setXY;
  if (setX) {
    if (!_setYCallback) _setYCallback = setX;
    if (!_setXYCallback) _setXYCallback = setX;
  }
}

void VxCallbackPoint::put() {}

Ref<VxPoint> VxCallbackPoint::set(double x, double y) {
  Ref<VxPoint> point = VxPoint::set(x, y);
  if (_setXYCallback) _setXYCallback(point);
  return point;
}

void VxCallbackPoint::destroy() {
  VxPoint::destroy();
  _setXCallback = nullptr;
  _setYCallback = nullptr;
  _setXYCallback = nullptr;
}

double VxCallbackPoint::set_x(double value) {
  x = value;
  if (_setXCallback) _setXCallback(self<VxPoint>());
  return value;
}

double VxCallbackPoint::set_y(double value) {
  y = value;
  if (_setYCallback) _setYCallback(self<VxPoint>());
  return value;
}

void VxCallbackPoint::staticInit() { staticClass(); }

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
