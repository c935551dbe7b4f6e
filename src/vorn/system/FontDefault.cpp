#include "vorn/system/FontDefault.h"

#include "runtime/Reflect.h"

namespace vorn::system {

namespace {

constexpr const char* kResourceName = "font_vorn_system__VxAssets_FontDefault";

}  // namespace

std::string FontDefault::resourceName() const { return kResourceName; }

const runtime::ClassInfo& FontDefault::staticClass() {
  static const runtime::ClassInfo info("vorn.system.FontDefault", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<FontDefault>(c)
        .staticProp("resourceName", [] { return runtime::Dynamic(std::string(kResourceName)); })
        .creatable();
  });
  return info;
}

}  // namespace vorn::system
