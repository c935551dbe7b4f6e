/*
 * Builds the shared follow-style objects, each from its own index and name.
 */
#include "vorn/VxCameraFollowStyle.h"

#include "runtime/Reflect.h"

namespace vorn {

void VxCameraFollowStyle::staticInit() {
  staticClass();
  // Running this again replaces the objects, so a style kept from before no longer compares equal.
  LOCKON = runtime::make<VxCameraFollowStyle>(0, "LOCKON");
  PLATFORMER = runtime::make<VxCameraFollowStyle>(1, "PLATFORMER");
  TOPDOWN = runtime::make<VxCameraFollowStyle>(2, "TOPDOWN");
  TOPDOWN_TIGHT = runtime::make<VxCameraFollowStyle>(3, "TOPDOWN_TIGHT");
  SCREEN_BY_SCREEN = runtime::make<VxCameraFollowStyle>(4, "SCREEN_BY_SCREEN");
  NO_DEAD_ZONE = runtime::make<VxCameraFollowStyle>(5, "NO_DEAD_ZONE");
}

}  // namespace vorn
