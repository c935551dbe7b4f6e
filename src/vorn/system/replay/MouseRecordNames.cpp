/*
 * Describes the mouse sample to the reflection runtime, with its four fields open by name.
 */
#include "vorn/system/replay/MouseRecord.h"

#include "runtime/Reflect.h"

namespace vorn::system::replay {

const runtime::ClassInfo& MouseRecord::staticClass() {
  static const runtime::ClassInfo info("vorn.system.replay.MouseRecord", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         // Registration order here is separate from the text
                                         // order: FrameRecord writes and reads x, y, button and
                                         // wheel by position, so changing this list does not alter
                                         // saved replays.
                                         runtime::ClassBuilder<MouseRecord>(c)
                                             .var("x", &MouseRecord::x)
                                             .var("y", &MouseRecord::y)
                                             .var("button", &MouseRecord::button)
                                             .var("wheel", &MouseRecord::wheel);
                                       });
  return info;
}

}  // namespace vorn::system::replay
