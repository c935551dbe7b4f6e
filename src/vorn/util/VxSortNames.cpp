/*
 * Makes the sort orders and comparators reachable by name.
 */
#include "vorn/util/VxSort.h"

#include "runtime/Reflect.h"

namespace vorn::util {

const runtime::ClassInfo& VxSort::staticClass() {
  using runtime::Dynamic;
  using runtime::Ref;
  static const runtime::ClassInfo info("vorn.util.VxSort", nullptr, [](runtime::ClassInfo& c) {
    // VxSort has a deleted constructor and no runtime base class, so the parent is null and the
    // builder is given Object instead.
    runtime::ClassBuilder<runtime::Object>(c)
        .staticProp("ASCENDING", [] { return Dynamic(ASCENDING); })
        .staticProp("DESCENDING", [] { return Dynamic(DESCENDING); })
        .method(VORN_METHOD(VxSort, byValues))
        // Objects of any class by name: their "y" members.
        .staticMethod(
            "byY",
            [](int32_t order, const Ref<runtime::Object>& object1, const Ref<runtime::Object>& object2) {
              // The template byY needs a compile-time type, so this looks the field up instead.
              // With ASCENDING and y of 10 and 20 the result is -1, first object first.
              return byValues(order, runtime::getField(object1, "y").asFloat(),
                              runtime::getField(object2, "y").asFloat());
            },
            runtime::required(1, 2));
  });
  return info;
}

}  // namespace vorn::util
