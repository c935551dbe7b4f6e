#include "vorn/math/VxPoint.h"

#include <cmath>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/math/VxRect.h"
#include "vorn/util/GeomRecord.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxStringUtil.h"

namespace vorn::math {

using runtime::Ref;

namespace {

// A platform point given by name: a record of x and y, which must be there.
platform::geom::Point geomArg(const runtime::Dynamic& value) {
  if (value.isNull()) throw runtime::Error("Null Object Reference");
  std::optional<platform::geom::Point> point = util::geomrecord::pointFrom(value);
  if (!point) throw runtime::Error("Invalid Cast");
  return *point;
}

}  // namespace

const runtime::ClassInfo& VxPoint::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.math.VxPoint", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxPoint>(c)
        .prop("x", &VxPoint::x, &VxPoint::set_x)
        .prop("y", &VxPoint::y, &VxPoint::set_y)
        .var("_weak", &VxPoint::_weak)
        .var("_inPool", &VxPoint::_inPool)
        .staticVar("_pool", &VxPoint::_pool)
        .staticMethod("get", [](const CallArgs& a) { return Dynamic(get(a.num(0), a.num(1))); })
        .staticMethod("weak", [](const CallArgs& a) { return Dynamic(weak(a.num(0), a.num(1))); })
        .staticMethod("equal",
                      [](const CallArgs& a) { return Dynamic(equal(a.obj<VxPoint>(0), a.obj<VxPoint>(1))); })
        .method("put", &VxPoint::put)
        .method("putWeak", &VxPoint::putWeak)
        .method("set", [](VxPoint& p, const CallArgs& a) { return Dynamic(p.set(a.num(0), a.num(1))); })
        .method("add", [](VxPoint& p, const CallArgs& a) { return Dynamic(p.add(a.num(0), a.num(1))); })
        .method("addPoint", [](VxPoint& p, const CallArgs& a) { return Dynamic(p.addPoint(a.obj<VxPoint>(0))); })
        .method("subtract", [](VxPoint& p, const CallArgs& a) { return Dynamic(p.subtract(a.num(0), a.num(1))); })
        .method("subtractPoint",
                [](VxPoint& p, const CallArgs& a) { return Dynamic(p.subtractPoint(a.obj<VxPoint>(0))); })
        .method("copyFrom", [](VxPoint& p, const CallArgs& a) { return Dynamic(p.copyFrom(a.obj<VxPoint>(0))); })
        .method("copyTo", [](VxPoint& p, const CallArgs& a) { return Dynamic(p.copyTo(a.obj<VxPoint>(0))); })
        .method("copyFromFlash",
                [](VxPoint& p, const CallArgs& a) { return Dynamic(p.copyFromFlash(geomArg(a[0]))); })
        .method("copyToFlash",
                [](VxPoint& p, const CallArgs& a) {
                  // The record given is the platform value: it is written and handed back.
                  platform::geom::Point value = geomArg(a[0]);
                  p.copyToFlash(value);
                  runtime::Ref<runtime::Record> record = a[0].asRecord();
                  record->set("x", value.x);
                  record->set("y", value.y);
                  return Dynamic(record);
                })
        .method("inCoords",
                [](VxPoint& p, const CallArgs& a) {
                  return Dynamic(p.inCoords(a.num(0), a.num(1), a.num(2), a.num(3)));
                })
        .method("inVxRect", [](VxPoint& p, const CallArgs& a) { return Dynamic(p.inVxRect(a.obj<VxRect>(0))); })
        .method("distanceTo",
                [](VxPoint& p, const CallArgs& a) { return Dynamic(p.distanceTo(a.obj<VxPoint>(0))); })
        .method("floor", &VxPoint::floor)
        .method("ceil", &VxPoint::ceil)
        .method("rotate",
                [](VxPoint& p, const CallArgs& a) { return Dynamic(p.rotate(a.obj<VxPoint>(0), a.num(1))); })
        .method("angleBetween",
                [](VxPoint& p, const CallArgs& a) { return Dynamic(p.angleBetween(a.obj<VxPoint>(0))); })
        .method("destroy", &VxPoint::destroy)
        .method("set_x", [](VxPoint& p, const CallArgs& a) { return Dynamic(p.set_x(a.num(0))); })
        .method("set_y", [](VxPoint& p, const CallArgs& a) { return Dynamic(p.set_y(a.num(0))); })
        .method("toString", &VxPoint::toString)
        .creatable();
  });
  return info;
}

}  // namespace vorn::math
