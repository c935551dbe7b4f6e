/*
 * Registers the two intervals and four of the methods for use by name, in a descriptor held as a
 * function-local static: it is constructed on the first call, and later calls return the same
 * object.
 */
#include "vorn/util/helpers/VxPointRangeBounds.h"

#include "runtime/Reflect.h"

namespace vorn::util::helpers {

const runtime::ClassInfo& VxPointRangeBounds::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.util.helpers.VxPointRangeBounds", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<VxPointRangeBounds>(c)
            .var("start", &VxPointRangeBounds::start)  // a value that is not a Bounds stores null
            .var("end", &VxPointRangeBounds::end)
            .method(VORN_METHOD(VxPointRangeBounds, set))
            .method(VORN_METHOD(VxPointRangeBounds, toString))
            .method(VORN_METHOD(VxPointRangeBounds, destroy))
            .method(VORN_METHOD(VxPointRangeBounds, equal));
      });
  return info;
}

}  // namespace vorn::util::helpers
