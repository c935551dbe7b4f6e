/*
 * Runs the owner's callbacks when coordinates are written. The base set goes through the virtual
 * setters, so one call to set runs the X, Y and XY callbacks in that order. With only an X
 * callback given, it therefore runs three times.
 */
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

// The base version would hand this object to the shared pool of plain points.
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

}  // namespace vorn::math
