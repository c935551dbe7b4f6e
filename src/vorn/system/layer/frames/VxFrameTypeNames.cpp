/*
 * Describes the storage kinds to the reflection runtime as static variables of an enum class.
 */
#include "vorn/system/layer/frames/VxFrameType.h"

#include "runtime/Reflect.h"

namespace vorn::system::layer::frames {

const runtime::ClassInfo& VxFrameType::staticClass() {
  static const runtime::ClassInfo info("vorn.system.layer.frames.VxFrameType", &util::VxEnumValue::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         // Registered by address because staticInit asks for this
                                         // description before it assigns the two values.
                                         runtime::ClassBuilder<VxFrameType>(c)
                                             .staticVar("REGULAR", &VxFrameType::REGULAR)
                                             .staticVar("ROTATED", &VxFrameType::ROTATED);
                                       });
  return info;
}

}  // namespace vorn::system::layer::frames
