/*
 * Exposes the bitmap pool by name. The length and the list ends are bound to the static fields
 * themselves, while _rect is read as a record and has no setter. maxLength has two setters: one
 * writes the field alone, the other goes through set_maxLength and so evicts what no longer fits.
 */
#include "vorn/util/VxBitmapDataPool.h"

#include "runtime/Reflect.h"
#include "vorn/util/GeomRecord.h"

namespace vorn::util {

using runtime::Dynamic;
using runtime::Ref;

const runtime::ClassInfo& VxBitmapDataPool::staticClass() {
  static const runtime::ClassInfo info("vorn.util.VxBitmapDataPool", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c)
        .staticProp(
            "maxLength", [] { return Dynamic(maxLength); }, [](const Dynamic& v) { maxLength = v.asInt(); },
            [](const Dynamic& v) { set_maxLength(v.asInt()); })
        .staticVar("length", &length)
        .staticVar("_head", &_head)
        .staticVar("_tail", &_tail)
        .staticProp("_rect", [] { return geomrecord::toRecord(_rect); })
        .method(VORN_METHOD(VxBitmapDataPool, get))
        .method(VORN_METHOD(VxBitmapDataPool, put))
        .method(VORN_METHOD(VxBitmapDataPool, clear))
        .method(VORN_METHOD(VxBitmapDataPool, set_maxLength));
  });
  return info;
}

}  // namespace vorn::util
