/*
 * Creates the four shared collection kinds, replacing earlier ones, so a reference kept from
 * before a second staticInit no longer compares equal.
 */
#include "vorn/system/layer/frames/VxFrameCollectionType.h"

#include "runtime/Reflect.h"

namespace vorn::system::layer::frames {

void VxFrameCollectionType::staticInit() {
  staticClass();
  SINGLE = runtime::make<VxFrameCollectionType>(0, "SINGLE");
  SPRITESHEET = runtime::make<VxFrameCollectionType>(1, "SPRITESHEET");
  ATLAS = runtime::make<VxFrameCollectionType>(2, "ATLAS");
  FONT = runtime::make<VxFrameCollectionType>(3, "FONT");
}

}  // namespace vorn::system::layer::frames
