/*
 * Implements a mutable 2D point recycled through a shared pool. A point from get belongs to its
 * holder until put, while one from weak goes back as soon as an operation calls putWeak on it.
 * Changes to a point go through the virtual set_x and set_y, which lets a subclass react to them.
 * staticInit must create the pool before the first get or weak.
 */
#include "vorn/math/VxPoint.h"

#include <cmath>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/math/VxRect.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxStringUtil.h"

namespace vorn::math {

using runtime::Ref;

namespace {

constexpr double kPi = 3.141592653589793;

// The parabolic sine of an angle in [-pi, pi], with one refinement step.
double fastSine(double r) {
  // The two branches mirror each other, so the result keeps the sign of r. At pi/2 the parabola
  // gives 2 - 1 = 1, and the refinement leaves 1 unchanged.
  double s = r < 0 ? 1.27323954 * r + 0.405284735 * r * r : 1.27323954 * r - 0.405284735 * r * r;
  return 0.225 * (s * std::fabs(s) - s) + s;
}

}  // namespace

void VxPoint::init(double x, double y) {
  this->x = 0;
  this->y = 0;
  _weak = false;
  _inPool = false;
  set(x, y);
}

Ref<VxPoint> VxPoint::get(double x, double y) {
  Ref<VxPoint> point = _pool->get();
  point->set(x, y);
  point->_inPool = false;
  // A point that putWeak returned is still marked weak; its new holder must
  // not have it taken back by the first operation it is passed to.
  point->_weak = false;
  return point;
}

Ref<VxPoint> VxPoint::weak(double x, double y) {
  Ref<VxPoint> point = _pool->get();
  point->set(x, y);
  point->_weak = true;
  return point;
}

bool VxPoint::equal(const Ref<VxPoint>& a, const Ref<VxPoint>& b) { return a->x == b->x && a->y == b->y; }

void VxPoint::put() {
  // A second put must do nothing, or the pool would hold the point twice and could give it to two
  // holders.
  if (_inPool) return;
  _inPool = true;
  _pool->putUnsafe(self<VxPoint>());
}

void VxPoint::putWeak() {
  // Points that are not weak are left alone, so an operation can call this on any argument without
  // taking a point from its holder.
  if (!_weak) return;
  // Marked first, so that a later put of this point cannot append it again.
  _inPool = true;
  _pool->put(self<VxPoint>());
}

Ref<VxPoint> VxPoint::set(double x, double y) {
  set_x(x);
  set_y(y);
  return self<VxPoint>();
}

Ref<VxPoint> VxPoint::add(double x, double y) {
  set_x(x + this->x);
  set_y(y + this->y);
  return self<VxPoint>();
}

Ref<VxPoint> VxPoint::addPoint(const Ref<VxPoint>& point) {
  set_x(x + point->x);
  set_y(y + point->y);
  // Released only after both coordinates are read; the caller must not use a weak argument
  // afterwards.
  point->putWeak();
  return self<VxPoint>();
}

Ref<VxPoint> VxPoint::subtract(double x, double y) {
  set_x(this->x - x);
  set_y(this->y - y);
  return self<VxPoint>();
}

Ref<VxPoint> VxPoint::subtractPoint(const Ref<VxPoint>& point) {
  set_x(x - point->x);
  set_y(y - point->y);
  point->putWeak();
  return self<VxPoint>();
}

Ref<VxPoint> VxPoint::copyFrom(const Ref<VxPoint>& point) {
  set_x(point->x);
  set_y(point->y);
  return self<VxPoint>();
}

// A null target is replaced by a pooled point, which the caller then holds and should put back.
Ref<VxPoint> VxPoint::copyTo(Ref<VxPoint> point) {
  if (!point) point = get();
  point->set_x(x);
  point->set_y(y);
  return point;
}

Ref<VxPoint> VxPoint::copyFromFlash(const platform::geom::Point& point) {
  set_x(point.x);
  set_y(point.y);
  return self<VxPoint>();
}

platform::geom::Point& VxPoint::copyToFlash(platform::geom::Point& point) {
  point.x = x;
  point.y = y;
  return point;
}

bool VxPoint::inCoords(double rectX, double rectY, double width, double height) {
  return x >= rectX && x <= rectX + width && y >= rectY && y <= rectY + height;
}

bool VxPoint::inVxRect(const Ref<VxRect>& rect) {
  return x >= rect->x && x <= rect->x + rect->width && y >= rect->y && y <= rect->y + rect->height;
}

double VxPoint::distanceTo(const Ref<VxPoint>& point) {
  double dx = x - point->x;
  double dy = y - point->y;
  // This point may be weak as well, so the differences are already in locals before either point
  // is released.
  putWeak();
  point->putWeak();
  return std::sqrt(dx * dx + dy * dy);
}

Ref<VxPoint> VxPoint::floor() {
  set_x(runtime::floorInt(x));
  set_y(runtime::floorInt(y));
  return self<VxPoint>();
}

Ref<VxPoint> VxPoint::ceil() {
  set_x(runtime::ceilInt(x));
  set_y(runtime::ceilInt(y));
  return self<VxPoint>();
}

// A fast, approximate turn: parabolic sine and cosine instead of the library's.
Ref<VxPoint> VxPoint::rotate(const Ref<VxPoint>& pivot, double angle) {
  // fastSine is valid only from -pi to pi, so the loops below remove whole turns: 270 degrees
  // becomes -90.
  double r = (kPi / 180) * angle;
  while (r < -kPi) r = 2 * kPi + r;
  while (r > kPi) r = r - 2 * kPi;
  double sine = fastSine(r);
  // The cosine is the sine a quarter turn ahead. The sum passes pi by at most pi/2, so one
  // subtraction is enough: 135 degrees becomes 225, then -135.
  double c = r + kPi / 2;
  if (c > kPi) c = c - 2 * kPi;
  double cosine = fastSine(c);

  // Both offsets are taken before set_x changes x, because the new y needs the old one.
  double dx = x - pivot->x;
  double dy = y - pivot->y;
  set_x(cosine * dx - sine * dy + pivot->x);
  set_y(dy * cosine + dx * sine + pivot->y);
  pivot->putWeak();
  return self<VxPoint>();
}

// A fast rational arctangent; 0 degrees points up the screen (towards -y).
double VxPoint::angleBetween(const Ref<VxPoint>& point) {
  double dx = point->x - x;
  double dy = point->y - y;
  double a = 0;
  // Coinciding points would divide zero by zero below; they give 0 instead.
  if (dx != 0 || dy != 0) {
    const double c1 = 0.25 * kPi;
    double ay = std::fabs(dy);
    if (dx >= 0)
      a = c1 - c1 * (dx - ay) / (dx + ay);
    else
      a = 3 * c1 - c1 * (dx + ay) / (ay - dx);
    if (dy < 0) a = -a;
    a = a * (180 / kPi);
    // Turns the zero direction from +x to -y and keeps the result above -180 and up to 180: right
    // is 0 and becomes 90, down is 90 and becomes 180, left is 180 and becomes -90.
    a = a > 90 ? a - 270 : a + 90;
  }
  point->putWeak();
  return a;
}

void VxPoint::destroy() {}

// The moving operations write through this setter and set_y, so an override such as
// VxCallbackPoint's sees each write.
double VxPoint::set_x(double value) { return x = value; }

double VxPoint::set_y(double value) { return y = value; }

std::string VxPoint::toString() const {
  return util::VxStringUtil::getDebugString({util::LabelValuePair::weak("x", x), util::LabelValuePair::weak("y", y)});
}

void VxPoint::staticInit() {
  _pool = runtime::make<util::VxPool<VxPoint>>(&staticClass());
}

}  // namespace vorn::math
