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
