#include "vorn/system/replay/MouseRecord.h"

#include "runtime/Reflect.h"

namespace vorn::system::replay {

void MouseRecord::init(int32_t x_, int32_t y_, int32_t button_, int32_t wheel_) {
  x = x_;
  y = y_;
  button = button_;
  wheel = wheel_;
}

const runtime::ClassInfo& MouseRecord::staticClass() {
  static const runtime::ClassInfo info("vorn.system.replay.MouseRecord", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
                                         runtime::ClassBuilder<MouseRecord>(c)
                                             .var("x", &MouseRecord::x)
                                             .var("y", &MouseRecord::y)
                                             .var("button", &MouseRecord::button)
                                             .var("wheel", &MouseRecord::wheel);
                                       });
  return info;
}

}  // namespace vorn::system::replay
