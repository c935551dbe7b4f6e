/*
 * Builds, on the first call of staticClass, the description through which the version's numbers,
 * shared hash and toString are reached by name.
 */
#include "vorn/system/VxVersion.h"

#include "runtime/Reflect.h"

namespace vorn::system {

const runtime::ClassInfo& VxVersion::staticClass() {
  // Being static, it is built once and later calls return the same object.
  static const runtime::ClassInfo info("vorn.system.VxVersion", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxVersion>(c)
        .var("major", &VxVersion::major)
        .var("minor", &VxVersion::minor)
        .var("patch", &VxVersion::patch)
        .staticVar("sha", &VxVersion::sha)
        .method(VORN_METHOD(VxVersion, toString))
        .creatable(VORN_INIT(VxVersion));
  });
  return info;
}

}  // namespace vorn::system
