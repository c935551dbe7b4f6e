#include "vorn/system/VxVersion.h"

#include "runtime/Reflect.h"

namespace vorn::system {

// This build carries no hash.
void VxVersion::staticInit() {
  staticClass();
  sha.clear();
}

std::string VxVersion::toString() const {
  std::string text = "Vorn " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  if (!sha.empty()) text += "@" + sha;
  return text;
}

const runtime::ClassInfo& VxVersion::staticClass() {
  static const runtime::ClassInfo info("vorn.system.VxVersion", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<VxVersion>(c)
        .var("major", &VxVersion::major)
        .var("minor", &VxVersion::minor)
        .var("patch", &VxVersion::patch)
        .staticVar("sha", &VxVersion::sha)
        .method("toString", &VxVersion::toString)
        .creatable();
  });
  return info;
}

}  // namespace vorn::system
