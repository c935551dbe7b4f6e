/*
 * Creates the two shared storage kinds that VxFrame and VxRotatedFrame assign in their init
 * methods.
 */
#include "vorn/system/layer/frames/VxFrameType.h"

#include "runtime/Reflect.h"

namespace vorn::system::layer::frames {

void VxFrameType::staticInit() {
  staticClass();
  REGULAR = runtime::make<VxFrameType>(0, "REGULAR");
  ROTATED = runtime::make<VxFrameType>(1, "ROTATED");
}

}  // namespace vorn::system::layer::frames
