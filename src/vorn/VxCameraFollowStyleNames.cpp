/*
 * Describes the follow-style class for lookup by name, tying each text name to the static variable
 * that holds that value.
 */
#include "vorn/VxCameraFollowStyle.h"

#include "runtime/Reflect.h"

namespace vorn {

const runtime::ClassInfo& VxCameraFollowStyle::staticClass() {
  static const runtime::ClassInfo info("vorn.VxCameraFollowStyle", &util::VxEnumValue::staticClass(), [](runtime::ClassInfo& c) {
    // Registers the variables' addresses, because staticInit calls this function before it assigns
    // the values.
    runtime::ClassBuilder<VxCameraFollowStyle>(c)
        .staticVar("LOCKON", &VxCameraFollowStyle::LOCKON)
        .staticVar("PLATFORMER", &VxCameraFollowStyle::PLATFORMER)
        .staticVar("TOPDOWN", &VxCameraFollowStyle::TOPDOWN)
        .staticVar("TOPDOWN_TIGHT", &VxCameraFollowStyle::TOPDOWN_TIGHT)
        .staticVar("SCREEN_BY_SCREEN", &VxCameraFollowStyle::SCREEN_BY_SCREEN)
        .staticVar("NO_DEAD_ZONE", &VxCameraFollowStyle::NO_DEAD_ZONE);
  });
  return info;
}

}  // namespace vorn
