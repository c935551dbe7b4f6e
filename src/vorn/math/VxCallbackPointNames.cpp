#include "vorn/math/VxCallbackPoint.h"

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"

namespace vorn::math {

// By name a callback is a function value called with the point.
const runtime::ClassInfo& VxCallbackPoint::staticClass() {
  static const runtime::ClassInfo info("vorn.math.VxCallbackPoint", &VxPoint::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxCallbackPoint>(c)
        .var("_setXCallback", &VxCallbackPoint::_setXCallback)
        .var("_setYCallback", &VxCallbackPoint::_setYCallback)
        .var("_setXYCallback", &VxCallbackPoint::_setXYCallback);
  });
  return info;
}

}  // namespace vorn::math
