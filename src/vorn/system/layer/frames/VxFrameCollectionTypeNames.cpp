/*
 * Describes the collection kinds to the reflection runtime, under the base class shared with other
 * enum values.
 */
#include "vorn/system/layer/frames/VxFrameCollectionType.h"

#include "runtime/Reflect.h"

namespace vorn::system::layer::frames {

const runtime::ClassInfo& VxFrameCollectionType::staticClass() {
  static const runtime::ClassInfo info("vorn.system.layer.frames.VxFrameCollectionType",
                                       &util::VxEnumValue::staticClass(), [](runtime::ClassInfo& c) {
                                         // Takes the variables by address, not by value:
                                         // staticInit calls staticClass before it makes the
                                         // values, so on its first run they are still null here.
                                         runtime::ClassBuilder<VxFrameCollectionType>(c)
                                             .staticVar("SINGLE", &VxFrameCollectionType::SINGLE)
                                             .staticVar("SPRITESHEET", &VxFrameCollectionType::SPRITESHEET)
                                             .staticVar("ATLAS", &VxFrameCollectionType::ATLAS)
                                             .staticVar("FONT", &VxFrameCollectionType::FONT);
                                       });
  return info;
}

}  // namespace vorn::system::layer::frames
