/*
 * Registers the two fields and toString for use by name; the function-local static builds the
 * class description once, on the first call.
 */
#include "vorn/util/VxEnumValue.h"

#include "runtime/Reflect.h"

namespace vorn::util {

const runtime::ClassInfo& VxEnumValue::staticClass() {
  static const runtime::ClassInfo info("vorn.util.VxEnumValue", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxEnumValue>(c)
        .var("index", &VxEnumValue::index)
        .var("name", &VxEnumValue::name)
        .method(VORN_METHOD(VxEnumValue, toString));
  });
  return info;
}

}  // namespace vorn::util
