#include "vorn/math/VxRect.h"

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/GeomRecord.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxStringUtil.h"

namespace vorn::math {

using runtime::Ref;

namespace {

// A platform rectangle given by name: a record of x, y, width and height,
// which must be there.
platform::geom::Rectangle geomArg(const runtime::Dynamic& value) {
  if (value.isNull()) throw runtime::Error("Null Object Reference");
  std::optional<platform::geom::Rectangle> rect = util::geomrecord::rectFrom(value);
  if (!rect) throw runtime::Error("Invalid Cast");
  return *rect;
}

}  // namespace

void VxRect::init(double x, double y, double width, double height) {
  _weak = false;
  _inPool = false;
  this->x = x;
  this->y = y;
  this->width = width;
  this->height = height;
}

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

Ref<VxRect> VxRect::weak(double x, double y, double width, double height) {
  Ref<VxRect> rect = _pool->get();
  rect->x = x;
  rect->y = y;
  rect->width = width;
  rect->height = height;
  rect->_weak = true;
  return rect;
}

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

bool VxRect::overlaps(const Ref<VxRect>& rect) {
  return rect->x + rect->width > x && x + width > rect->x && rect->y + rect->height > y && y + height > rect->y;
}

bool VxRect::containsVxPoint(const Ref<VxPoint>& point) {
  return point->x >= x && point->x <= x + width && point->y >= y && point->y <= y + height;
}

Ref<VxRect> VxRect::union_(const Ref<VxRect>& rect) {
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

Ref<VxRect> VxRect::floor() {
  x = runtime::floorInt(x);
  y = runtime::floorInt(y);
  width = runtime::floorInt(width);
  height = runtime::floorInt(height);
  return self<VxRect>();
}

Ref<VxRect> VxRect::ceil() {
  x = runtime::ceilInt(x);
  y = runtime::ceilInt(y);
  width = runtime::ceilInt(width);
  height = runtime::ceilInt(height);
  return self<VxRect>();
}

void VxRect::destroy() {}

double VxRect::get_left() const { return x; }

double VxRect::set_left(double value) {
  width = width - (value - x);
  x = value;
  return value;
}

double VxRect::get_right() const { return x + width; }

double VxRect::set_right(double value) {
  width = value - x;
  return value;
}

double VxRect::get_top() const { return y; }

double VxRect::set_top(double value) {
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

void VxRect::staticInit() {
  _pool = runtime::make<util::VxPool<VxRect>>(&staticClass());
}

const runtime::ClassInfo& VxRect::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.math.VxRect", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxRect>(c)
        .var("x", &VxRect::x)
        .var("y", &VxRect::y)
        .var("width", &VxRect::width)
        .var("height", &VxRect::height)
        .var("_weak", &VxRect::_weak)
        .var("_inPool", &VxRect::_inPool)
        .accessors("left", &VxRect::get_left, &VxRect::set_left)
        .accessors("right", &VxRect::get_right, &VxRect::set_right)
        .accessors("top", &VxRect::get_top, &VxRect::set_top)
        .accessors("bottom", &VxRect::get_bottom, &VxRect::set_bottom)
        .staticVar("_pool", &VxRect::_pool)
        .staticMethod("get",
                      [](const CallArgs& a) { return Dynamic(get(a.num(0), a.num(1), a.num(2), a.num(3))); })
        .staticMethod("weak",
                      [](const CallArgs& a) { return Dynamic(weak(a.num(0), a.num(1), a.num(2), a.num(3))); })
        .method("put", &VxRect::put)
        .method("putWeak", &VxRect::putWeak)
        .method("setSize", [](VxRect& r, const CallArgs& a) { return Dynamic(r.setSize(a.num(0), a.num(1))); })
        .method("set",
                [](VxRect& r, const CallArgs& a) {
                  return Dynamic(r.set(a.num(0), a.num(1), a.num(2), a.num(3)));
                })
        .method("copyFrom", [](VxRect& r, const CallArgs& a) { return Dynamic(r.copyFrom(a.obj<VxRect>(0))); })
        .method("copyTo", [](VxRect& r, const CallArgs& a) { return Dynamic(r.copyTo(a.obj<VxRect>(0))); })
        .method("copyFromFlash",
                [](VxRect& r, const CallArgs& a) { return Dynamic(r.copyFromFlash(geomArg(a[0]))); })
        .method("copyToFlash",
                [](VxRect& r, const CallArgs& a) {
                  // The record given is the platform value: it is written and handed back.
                  platform::geom::Rectangle value = geomArg(a[0]);
                  r.copyToFlash(value);
                  runtime::Ref<runtime::Record> record = a[0].asRecord();
                  record->set("x", value.x);
                  record->set("y", value.y);
                  record->set("width", value.width);
                  record->set("height", value.height);
                  return Dynamic(record);
                })
        .method("overlaps", [](VxRect& r, const CallArgs& a) { return Dynamic(r.overlaps(a.obj<VxRect>(0))); })
        .method("containsVxPoint",
                [](VxRect& r, const CallArgs& a) { return Dynamic(r.containsVxPoint(a.obj<VxPoint>(0))); })
        .method("union", [](VxRect& r, const CallArgs& a) { return Dynamic(r.union_(a.obj<VxRect>(0))); })
        .method("floor", &VxRect::floor)
        .method("ceil", &VxRect::ceil)
        .method("destroy", &VxRect::destroy)
        .method("get_left", &VxRect::get_left)
        .method("set_left", [](VxRect& r, const CallArgs& a) { return Dynamic(r.set_left(a.num(0))); })
        .method("get_right", &VxRect::get_right)
        .method("set_right", [](VxRect& r, const CallArgs& a) { return Dynamic(r.set_right(a.num(0))); })
        .method("get_top", &VxRect::get_top)
        .method("set_top", [](VxRect& r, const CallArgs& a) { return Dynamic(r.set_top(a.num(0))); })
        .method("get_bottom", &VxRect::get_bottom)
        .method("set_bottom", [](VxRect& r, const CallArgs& a) { return Dynamic(r.set_bottom(a.num(0))); })
        .method("toString", &VxRect::toString)
        .creatable();
  });
  return info;
}

}  // namespace vorn::math
