#include "vorn/util/VxSort.h"

#include "runtime/Reflect.h"

namespace vorn::util {

const runtime::ClassInfo& VxSort::staticClass() {
  using runtime::CallArgs;
  using runtime::Dynamic;
  static const runtime::ClassInfo info("vorn.util.VxSort", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c)
        .staticProp("ASCENDING", [] { return Dynamic(ASCENDING); })
        .staticProp("DESCENDING", [] { return Dynamic(DESCENDING); })
        .staticMethod("byValues",
                      [](const CallArgs& a) { return Dynamic(byValues(a.integer(0), a.num(1), a.num(2))); })
        .staticMethod("byY", [](const CallArgs& a) {
          // Objects by name: their "y" fields.
          runtime::Ref<runtime::Object> o1 = a.require<runtime::Object>(1);
          runtime::Ref<runtime::Object> o2 = a.require<runtime::Object>(2);
          return Dynamic(byValues(a.integer(0), runtime::getField(o1, "y").asFloat(),
                                  runtime::getField(o2, "y").asFloat()));
        });
  });
  return info;
}

}  // namespace vorn::util
