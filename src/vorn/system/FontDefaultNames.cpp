/*
 * Builds FontDefault's class record once, on the first staticClass call, which
 * VxAssets::staticInit triggers so that the font can be found by name.
 */
#include "vorn/system/FontDefault.h"

#include "runtime/Reflect.h"

namespace vorn::system {

const runtime::ClassInfo& FontDefault::staticClass() {
  static const runtime::ClassInfo info("vorn.system.FontDefault", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<FontDefault>(c)
        .staticProp("resourceName", [] { return runtime::Dynamic(std::string(kResourceName)); })
        .creatable(VORN_INIT(FontDefault));
  });
  return info;
}

}  // namespace vorn::system
