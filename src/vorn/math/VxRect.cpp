/*
 * Implements the pooled rectangle: taking and returning instances, copying, edge arithmetic and
 * overlap tests. Only position and size are stored, so right and bottom are computed on each read
 * and setting an edge rewrites the stored values. The changing methods work in place and most
 * return the rectangle itself for chaining. No method here gives a weak argument back to the pool;
 * that is left to the caller. The pool must exist before get, weak, put or putWeak is used.
 */
#include "vorn/math/VxRect.h"

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxStringUtil.h"

namespace vorn::math {

using runtime::Ref;

void VxRect::init(double x, double y, double width, double height) {
  _weak = false;
  _inPool = false;
  this->x = x;
  this->y = y;
  this->width = width;
  this->height = height;
}

// A pooled rectangle still holds the values of its last use, so every field is written again,
// including the two flags.
Ref<VxRect> VxRect::get(double x, double y, double width, double height) {
  Ref<VxRect> rect = _pool->get();
  rect->x = x;
  rect->y = y;
  rect->width = width;
  rect->height = height;
  rect->_inPool = false;
  // A rectangle that putWeak returned is still marked weak; never hand it out so.
  rect->_weak = false;
  return rect;
}

// The weak mark is what lets putWeak return this rectangle; on one from get, putWeak does nothing.
Ref<VxRect> VxRect::weak(double x, double y, double width, double height) {
  Ref<VxRect> rect = _pool->get();
  rect->x = x;
  rect->y = y;
  rect->width = width;
  rect->height = height;
  rect->_weak = true;
  return rect;
}

// A second put is ignored through _inPool, so the same rectangle is not stored twice and handed to
// two owners. After put the caller must drop it, since a later get may reuse it.
void VxRect::put() {
  if (_inPool) return;
  _inPool = true;
  _pool->putUnsafe(self<VxRect>());
}

void VxRect::putWeak() {
  if (!_weak) return;
  // Marked first, so that a later put of this rectangle cannot append it again.
  _inPool = true;
  _pool->put(self<VxRect>());
}

Ref<VxRect> VxRect::setSize(double width, double height) {
  this->width = width;
  this->height = height;
  return self<VxRect>();
}

Ref<VxRect> VxRect::set(double x, double y, double width, double height) {
  this->x = x;
  this->y = y;
  this->width = width;
  this->height = height;
  return self<VxRect>();
}

Ref<VxRect> VxRect::copyFrom(const Ref<VxRect>& rect) {
  x = rect->x;
  y = rect->y;
  width = rect->width;
  height = rect->height;
  return self<VxRect>();
}

// Returns the target and not this rectangle, unlike copyFrom. The target must not be null.
Ref<VxRect> VxRect::copyTo(const Ref<VxRect>& rect) {
  rect->x = x;
  rect->y = y;
  rect->width = width;
  rect->height = height;
  return rect;
}

Ref<VxRect> VxRect::copyFromFlash(const platform::geom::Rectangle& rect) {
  x = rect.x;
  y = rect.y;
  width = rect.width;
  height = rect.height;
  return self<VxRect>();
}

platform::geom::Rectangle& VxRect::copyToFlash(platform::geom::Rectangle& rect) {
  rect.x = x;
  rect.y = y;
  rect.width = width;
  rect.height = height;
  return rect;
}

// Spans 0 to 10 and 10 to 20 do not overlap, since 0 + 10 > 10 is false.
bool VxRect::overlaps(const Ref<VxRect>& rect) {
  return rect->x + rect->width > x && x + width > rect->x && rect->y + rect->height > y && y + height > rect->y;
}

bool VxRect::containsVxPoint(const Ref<VxPoint>& point) {
  return point->x >= x && point->x <= x + width && point->y >= y && point->y <= y + height;
}

Ref<VxRect> VxRect::union_(const Ref<VxRect>& rect) {
  // All four edges are computed before any field is written, because the right and bottom edges
  // depend on the old x and y. Spans 0 to 10 and 5 to 25 give x 0 and width 25.
  double minX = runtime::nanMin(x, rect->x);
  double minY = runtime::nanMin(y, rect->y);
  double maxX = runtime::nanMax(x + width, rect->x + rect->width);
  double maxY = runtime::nanMax(y + height, rect->y + rect->height);
  x = minX;
  y = minY;
  width = maxX - minX;
  height = maxY - minY;
  return self<VxRect>();
}

// Rounds position and size separately, so the right and bottom edges are not simply rounded down:
// x 1.6 with width 2.6 ends at 4.2 before and at 1 + 2 = 3 after.
Ref<VxRect> VxRect::floor() {
  x = runtime::floorInt(x);
  y = runtime::floorInt(y);
  width = runtime::floorInt(width);
  height = runtime::floorInt(height);
  return self<VxRect>();
}

// Here too each value is rounded by itself: x 1.2 with width 2.2 ends at 3.4 before and at 2 + 3 =
// 5 after.
Ref<VxRect> VxRect::ceil() {
  x = runtime::ceilInt(x);
  y = runtime::ceilInt(y);
  width = runtime::ceilInt(width);
  height = runtime::ceilInt(height);
  return self<VxRect>();
}

// Leaves the values as they are and does not return the rectangle to the pool; that takes put.
void VxRect::destroy() {}

double VxRect::get_left() const { return x; }

double VxRect::set_left(double value) {
  // The width must change first, while x is still the old edge. With x 10 and width 20, a left of
  // 15 gives width 15 and the right edge stays at 30.
  width = width - (value - x);
  x = value;
  return value;
}

double VxRect::get_right() const { return x + width; }

// Moves only the right edge: x stays, and a value left of x makes the width negative.
double VxRect::set_right(double value) {
  width = value - x;
  return value;
}

double VxRect::get_top() const { return y; }

double VxRect::set_top(double value) {
  // Uses the old y, so it comes before the write: y 5, height 10 and a top of 8 give height 7,
  // with the bottom still at 15.
  height = height - (value - y);
  y = value;
  return value;
}

double VxRect::get_bottom() const { return y + height; }

double VxRect::set_bottom(double value) {
  height = value - y;
  return value;
}

std::string VxRect::toString() const {
  using util::LabelValuePair;
  return util::VxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y),
                                             LabelValuePair::weak("w", width), LabelValuePair::weak("h", height)});
}

// Must run before the first get or weak. Rectangles taken earlier go into the new pool when put,
// as _pool is read at that moment.
void VxRect::staticInit() {
  _pool = runtime::make<util::VxPool<VxRect>>(&staticClass());
}

}  // namespace vorn::math
