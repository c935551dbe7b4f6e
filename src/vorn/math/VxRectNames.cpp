/*
 * Describes the rectangle class to the runtime, so that its fields, edges, pool and methods can be
 * reached by name. The stored values are plain variables, since writing them has no side effect to
 * preserve, unlike a point's x and y. The four edges have no storage and are tied to their
 * accessor pairs, so a write to one by name adjusts position or size as the C++ setter does.
 */
#include "vorn/math/VxRect.h"

#include "runtime/Reflect.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/GeomRecord.h"

namespace vorn::math {

const runtime::ClassInfo& VxRect::staticClass() {
  using runtime::required;
  // Built once, on the first call; later calls return the same object.
  static const runtime::ClassInfo info("vorn.math.VxRect", &Object::staticClass(), [](runtime::ClassInfo& c) {
    // The accessors are virtual, so the member pointers given here still reach a subclass's
    // override. union is a C++ keyword, which is why union_ is registered under an explicit name.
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
        .method(VORN_METHOD(VxRect, get))
        .method(VORN_METHOD(VxRect, weak))
        .method(VORN_METHOD(VxRect, put))
        .method(VORN_METHOD(VxRect, putWeak))
        .method(VORN_METHOD(VxRect, setSize))
        .method(VORN_METHOD(VxRect, set))
        .method(VORN_METHOD(VxRect, copyFrom), required(0))
        .method(VORN_METHOD(VxRect, copyTo), required(0))
        .method(VORN_METHOD(VxRect, copyFromFlash))
        // The platform rectangle given is the record or object given: it is written and handed back.
        .method("copyToFlash",
                [](VxRect& r, const runtime::Dynamic& given) {
                  // The copy made here receives the four values, and writeInto then transfers them
                  // to what the caller passed.
                  auto rect = runtime::castDynamic<platform::geom::Rectangle>(given);
                  return util::geomrecord::writeInto(given, r.copyToFlash(rect));
                })
        .method(VORN_METHOD(VxRect, overlaps), required(0))
        .method(VORN_METHOD(VxRect, containsVxPoint), required(0))
        .method("union", VORN_METHOD(VxRect, union_), required(0))
        .method(VORN_METHOD(VxRect, floor))
        .method(VORN_METHOD(VxRect, ceil))
        .method(VORN_METHOD(VxRect, destroy))
        .method(VORN_METHOD(VxRect, get_left))
        .method(VORN_METHOD(VxRect, set_left))
        .method(VORN_METHOD(VxRect, get_right))
        .method(VORN_METHOD(VxRect, set_right))
        .method(VORN_METHOD(VxRect, get_top))
        .method(VORN_METHOD(VxRect, set_top))
        .method(VORN_METHOD(VxRect, get_bottom))
        .method(VORN_METHOD(VxRect, set_bottom))
        .method(VORN_METHOD(VxRect, toString))
        .creatable(VORN_INIT(VxRect));
  });
  return info;
}

}  // namespace vorn::math
