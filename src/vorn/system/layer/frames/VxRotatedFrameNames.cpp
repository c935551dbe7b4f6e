/*
 * Describes VxRotatedFrame to the reflection runtime as a subclass of VxFrame.
 */
#include "vorn/system/layer/frames/VxRotatedFrame.h"

#include "runtime/Number.h"
#include "runtime/Reflect.h"

namespace vorn::system::layer::frames {

using platform::display::BitmapData;

const runtime::ClassInfo& VxRotatedFrame::staticClass() {
  static const runtime::ClassInfo info("vorn.system.layer.frames.VxRotatedFrame", &VxFrame::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         // Adds just the overridden painting method; the fields
                                         // and the cached picture getters are described by the
                                         // parent class passed above.
                                         runtime::ClassBuilder<VxRotatedFrame>(c).method(
                                             VORN_METHOD(VxRotatedFrame, paintOnBitmap));
                                       });
  return info;
}

}  // namespace vorn::system::layer::frames
