/*
 * Describes the point class to the runtime, so that its fields, pool and methods can be reached by
 * name. The description is built in one function-local static and shared by later callers. Reads
 * of x and y go to the fields, while writes are routed through the virtual setters, which keeps
 * the rule that subclasses see each change.
 */
#include "vorn/math/VxPoint.h"

#include "runtime/Reflect.h"
#include "vorn/math/VxRect.h"
#include "vorn/util/GeomRecord.h"

namespace vorn::math {

const runtime::ClassInfo& VxPoint::staticClass() {
  using runtime::required;
  // Built on the first call only, so the returned reference stays valid and the same for later
  // calls.
  static const runtime::ClassInfo info("vorn.math.VxPoint", &Object::staticClass(), [](runtime::ClassInfo& c) {
    // x and y use prop with a setter, not var as _weak and _inPool do: a plain var would let a
    // write by name bypass set_x and set_y.
    runtime::ClassBuilder<VxPoint>(c)
        .prop("x", &VxPoint::x, &VxPoint::set_x)
        .prop("y", &VxPoint::y, &VxPoint::set_y)
        .var("_weak", &VxPoint::_weak)
        .var("_inPool", &VxPoint::_inPool)
        .staticVar("_pool", &VxPoint::_pool)
        .method(VORN_METHOD(VxPoint, get))
        .method(VORN_METHOD(VxPoint, weak))
        .method(VORN_METHOD(VxPoint, equal), required(0, 1))
        .method(VORN_METHOD(VxPoint, put))
        .method(VORN_METHOD(VxPoint, putWeak))
        .method(VORN_METHOD(VxPoint, set))
        .method(VORN_METHOD(VxPoint, add))
        .method(VORN_METHOD(VxPoint, addPoint), required(0))
        .method(VORN_METHOD(VxPoint, subtract))
        .method(VORN_METHOD(VxPoint, subtractPoint), required(0))
        .method(VORN_METHOD(VxPoint, copyFrom), required(0))
        .method(VORN_METHOD(VxPoint, copyTo))
        .method(VORN_METHOD(VxPoint, copyFromFlash))
        // The platform point given is the record or object given: it is written and handed back.
        .method("copyToFlash",
                [](VxPoint& p, const runtime::Dynamic& given) {
                  // This is a local copy, so filling it leaves the given value untouched until
                  // writeInto carries the result back.
                  auto point = runtime::castDynamic<platform::geom::Point>(given);
                  return util::geomrecord::writeInto(given, p.copyToFlash(point));
                })
        .method(VORN_METHOD(VxPoint, inCoords))
        .method(VORN_METHOD(VxPoint, inVxRect), required(0))
        .method(VORN_METHOD(VxPoint, distanceTo), required(0))
        .method(VORN_METHOD(VxPoint, floor))
        .method(VORN_METHOD(VxPoint, ceil))
        .method(VORN_METHOD(VxPoint, rotate), required(0))
        .method(VORN_METHOD(VxPoint, angleBetween), required(0))
        .method(VORN_METHOD(VxPoint, destroy))
        .method(VORN_METHOD(VxPoint, set_x))
        .method(VORN_METHOD(VxPoint, set_y))
        .method(VORN_METHOD(VxPoint, toString))
        .creatable(VORN_INIT(VxPoint));
  });
  return info;
}

}  // namespace vorn::math
